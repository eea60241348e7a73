#pragma once
// The printed layout of the named offer: A4 portrait, the company header, "Oferta imienna" for
// the customer ("DLA"), the positions table (number, name with its continuation and index
// lines, quantity, unit, then price before discount, discount with its sign, unit price,
// value), the totals, the serial codes under "Specyfikacja egzemplarzy", the signatures and the
// page band with the program's footer STRING7 at the foot of each page.

#include "platform/runtime/report/layout.h"

namespace qv::orders {

const report::Layout& ofertaImiennaLayout();

}  // namespace qv::orders
