// The customer order and the supplier order: the core with their rows and layouts.

#include "orders/order_printout.h"
#include "orders/orders.h"
#include "orders/zamowienie_layout.h"

namespace qv::orders {

void Zamowienie_od_odbiorcy(std::uint8_t preview) {
    OrderPrintout(preview, kZamowienieOdOdbiorcy, zamowienieOdOdbiorcyLayout()).run();
}

void Zamowienie_do_dostawcy(std::uint8_t preview) {
    OrderPrintout(preview, kZamowienieDoDostawcy, zamowienieDoDostawcyLayout()).run();
}

}  // namespace qv::orders
