#include "orders/specyfikacja_realizacji_layout.h"

#include "framework/printout/layout_kit.h"
#include "orders/offer_layout_parts.h"

namespace qv::orders {

// The name takes 30 characters a line. The fulfilled quantity stands left of the prices, so
// that it stays in the table without them. The serial codes' caption prints plain until the
// printout makes it bold italic for the lists.
const report::Layout& specyfikacjaRealizacjiLayout() {
    static const report::Layout layout = offer::offerLayout(
        {2100,
         {{{2350, 610}, "STRING_ZAMOWIONO", "Zamówiono", "ILOSC_ZAM", "@s15"},
          {{2960, 400}, "STRING_JM", "J. m.", "POZZV:JEDNOSTKA", "@s10", report::Align::Center},
          {{3360, offer::kNarrowTable - 3360},
           "STRING_ZREALIZOWANO",
           "Zrealizowano",
           "ILOSC_ZRE",
           "@s15"}}},
        {"dnia", "Zamawiający", true}, framework::printout::arial(9, true));
    return layout;
}

}  // namespace qv::orders
