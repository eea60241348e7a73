#pragma once
// The printed layout of the order fulfilment specification: A4 portrait, the company header
// with its logo IMAGE1, "Specyfikacja realizacji zamówienia nr …" for the customer, the
// positions table in the column box BOX3 (number, name with its continuation and index lines,
// ordered quantity ILOSC_ZAM, unit, fulfilled quantity ILOSC_ZRE, then price before discount,
// discount, unit price, value), the totals in BOX2 and BOX4, the serial codes (delivered and
// still to deliver), the signatures and the page band with the program's footer STRING7.

#include "platform/runtime/report/layout.h"

namespace qv::orders {

const report::Layout& specyfikacjaRealizacjiLayout();

}  // namespace qv::orders
