// The order printouts, registered with the dispatchers under the names of the order table.

#include "framework/dispatch/report_registry.h"
#include "orders/historia_zamowien.h"
#include "orders/lista_zamowien.h"
#include "orders/order_option_window.h"
#include "orders/orders.h"
#include "orders/stan_zamowien_dla_asort.h"

namespace qv::orders {

// Ties each procedure name to its entry function. The string is the key under which the entry is
// registered, so it must stay equal to the name in the order table even if the C++ function is
// renamed. The ReportPreview wrapper fits entries that take the preview flag.
void registerOrders() {
    framework::registerReportProcedure("Zamowienie_od_odbiorcy",
                                       framework::ReportPreview(Zamowienie_od_odbiorcy));
    framework::registerReportProcedure("Zamowienie_do_dostawcy",
                                       framework::ReportPreview(Zamowienie_do_dostawcy));
    framework::registerReportProcedure("Oferta_imienna_rap",
                                       framework::ReportPreview(Oferta_imienna_rap));
    framework::registerReportProcedure("Specyfikacja_realizacji_rap",
                                       framework::ReportPreview(Specyfikacja_realizacji_rap));
    // One registration covers both the pro-forma invoice and the order confirmation, since the
    // entry chooses between them by an option at run time.
    framework::registerReportProcedure("FakturaPROForma_Rap",
                                       framework::ReportPreview(FakturaPROForma_Rap));
    framework::registerReportProcedure("Lista_zamowien_rap",
                                       framework::ReportPreview(Lista_zamowien_rap));
    framework::registerReportProcedure("Stan_zamowien_dla_asort",
                                       framework::ReportPreview(Stan_zamowien_dla_asort));
    framework::registerReportProcedure("Historia_zamowien",
                                       framework::ReportPreview(Historia_zamowien));
    // The option windows are registered in the same call, so start-up code needs no second step
    // for them.
    registerOrderWindows();
}

}  // namespace qv::orders
