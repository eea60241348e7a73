// The stock and stocktaking reports, registered with the dispatchers under the names of the
// QD and QF tables.

#include "stock/stock.h"

#include "stock/stan_magazynu_war.h"

namespace qv::stock {

void registerStock() {
    registerStanMagazynuWar();
}

}  // namespace qv::stock
