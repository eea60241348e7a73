// The WNT correction (report 49): the corrections' printout with its row.

#include "farmer_eu_invoices/faktura_kor_wnt_rap.h"

namespace qv::farmer_eu_invoices {

void FakturaKorygujacaWNT_Rap(std::uint8_t preview, double document) {
    printCorrection(kFakturaKorygujacaWnt, preview, document);
}

}  // namespace qv::farmer_eu_invoices
