#pragma once
// The printed layouts of the customer order (201) and the supplier order (202).

#include "platform/runtime/report/layout.h"

namespace qv::orders {

const report::Layout& zamowienieOdOdbiorcyLayout();
const report::Layout& zamowienieDoDostawcyLayout();

}  // namespace qv::orders
