#pragma once
// The WNT correction (report 49): the correction of a purchase invoice, above all of an
// intra-Community acquisition invoice. The company stands under "Nabywca/płatnik", the supplier
// under "Sprzedawca" (the variant can swap them); the positions before and after the
// correction carry their prices and net values in the document's currency and their VAT and
// gross values in złoty, each block with its other tax-base components at the document's rate
// and the invoice's cumulative value in złoty; then the value of the correction by rate and
// the amount to pay with the rate line. It prints one set, in GLO:ILOSCKOPII copies, with the
// fixed line about the acquisition under its title; its variants are edited in the correcting
// VAT invoice's option window.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/report/layout.h"

namespace qv::farmer_eu_invoices {

// The report procedure: the preview flag and the correction (under "QD_WZk" a warehouse
// document of it).
void FakturaKorygujacaWNT_Rap(std::uint8_t preview, double document);

// The printed layout.
const report::Layout& fakturaKorWntLayout();

// The title (50 characters): "Faktura VAT korygująca nr " and the number, "Zwrot do paragonu
// nr " for a receipt's correction ("PRk"), "Faktura Korygująca Wewnętrzna WNT nr " for a
// currency correction of an "FZUE" invoice, "Faktura VAT-MP korygująca nr " for the cash method
// whatever else; the text printout spells "korygujĄca".
struct KorWntTitle {
    std::string_view signature;           // of the correction's own type
    std::string_view correctedSignature;  // of the corrected invoice's type
    bool foreignCurrency = false;
    bool cashMethod = false;
    bool textMode = false;
    std::string_view numer;
};
std::string korWntTitle(const KorWntTitle& title);

}  // namespace qv::farmer_eu_invoices
