/*
 * Gives the shared offer builder the named offer's own parts: the name width, the quantity and
 * unit columns, and a header without the client's order number.
 */
#include "orders/oferta_imienna_layout.h"

#include "framework/printout/layout_kit.h"
#include "orders/offer_layout_parts.h"

namespace qv::orders {

// The name takes 35 characters a line.
const report::Layout& ofertaImiennaLayout() {
    // The columns join up: the name ends at 250 + 2450 = 2700, the quantity at 3500.
    static const report::Layout layout =
        offer::offerLayout({2450,
                            {{{2700, 800}, "STRING_ILOSC", "Ilość", "ILOSC_ZAM", "@s15"},
                             {{3500, offer::kNarrowTable - 3500},
                              "STRING_JM",
                              "J. miary",
                              "POZZV:JEDNOSTKA",
                              "@s10",
                              report::Align::Center}}},
                           {"Dnia", "DLA", false}, framework::printout::arial(9, true, true));
    return layout;
}

}  // namespace qv::orders
