// The WNT correction (report 49) on the corrections' core.

#include "farmer_eu_invoices/faktura_kor_wnt_rap.h"

#include <string>

#include "platform/runtime/values/text.h"
#include "platform/temba/fixed_text.h"

namespace qv::farmer_eu_invoices {

std::string korWntTitle(const KorWntTitle& t) {
    const std::string word = t.textMode ? "korygujĄca" : "korygująca";
    const std::string numer = clipped(t.numer);
    std::string title = t.signature == "PRk" ? "Zwrot do paragonu nr " + numer
                                             : "Faktura VAT " + word + " nr " + numer;
    if (t.foreignCurrency && t.correctedSignature == "FZUE") {
        title = std::string("Faktura Korygująca Wewnętrzna WNT") + " nr " + numer;
    }
    if (t.cashMethod) {
        title = "Faktura VAT-MP " + word + " nr " + numer;
    }
    return temba::cutString(title, 50);
}

}  // namespace qv::farmer_eu_invoices
