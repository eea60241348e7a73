// The named offer: the core with its row and layout. It prints graphically whatever the print
// mode, names the print job "Tovarix -Oferta imienna" and sets the e-mail's recipient and
// subject when it opens.

#include "orders/oferta_imienna_layout.h"
#include "orders/order_printout.h"
#include "orders/orders.h"

namespace qv::orders {

void Oferta_imienna_rap(std::uint8_t preview) {
    OrderPrintout(preview, kOfertaImienna, ofertaImiennaLayout()).run();
}

}  // namespace qv::orders
