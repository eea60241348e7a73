#pragma once
// The printed layout of the order fulfilment specification: A4 portrait, the company header
// with its logo IMAGE1, the title with the order's number and the customer, the positions table
// in the column box BOX3 (number, name with its continuation and index lines, ordered quantity,
// unit, fulfilled quantity, then the price columns: price before discount, discount, unit price,
// value), the totals in BOX2 and BOX4, the serial-code specification (delivered and still to
// deliver), the signatures and the page band with the program's footer STRING7 at the foot.

#include "orders/order_layout_parts.h"
#include "platform/runtime/report/layout.h"

namespace qv::orders {

const report::Layout& specyfikacjaRealizacjiLayout();
// What the specification's printout changes in its layout when it opens.
const layout::OrderLayoutNames& specyfikacjaRealizacjiNames();

}  // namespace qv::orders
