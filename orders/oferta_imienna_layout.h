#pragma once
// The printed layout of the named offer: A4 portrait, the company header, "Oferta imienna" for
// the customer ("DLA"), the positions table (number, name with its continuation and index lines,
// quantity, unit, then the price columns: price before discount, discount in percent with its
// sign, unit price, value), the totals, the serial-code specification "Specyfikacja
// egzemplarzy", the signatures and the page band with the program's footer at the foot.

#include "orders/order_layout_parts.h"
#include "platform/runtime/report/layout.h"

namespace qv::orders {

const report::Layout& ofertaImiennaLayout();
// What the offer's printout changes in its layout when it opens.
const layout::OrderLayoutNames& ofertaImiennaNames();

}  // namespace qv::orders
