// The stock and stocktaking reports, registered with the dispatchers under the names of the
// QD and QF tables.

#include "stock/stock.h"

namespace qv::stock {

void registerStock() {}

}  // namespace qv::stock
