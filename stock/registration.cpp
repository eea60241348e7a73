// The stock and stocktaking reports, registered with the dispatchers under the names of the
// QD and QF tables.

#include "framework/dispatch/report_registry.h"
#include "framework/routers/option_window_registry.h"
#include "stock/analiza_plynnosci.h"
#include "stock/przecena_rap.h"
#include "stock/stan_magazynu_rap.h"
#include "stock/stan_magazynu_war.h"
#include "stock/stock.h"
#include "stock/stocktaking.h"

namespace qv::stock {

// Binds the names of the stock reports and option windows to the functions that carry them out.
// Report procedures are wrapped in an adapter first, while option windows are handed over
// directly. The adapter has to suit the procedure's parameters: Przecena_Rap takes the preview
// flag and then the document's id, and goes through ReportPreviewDocument.
void registerStock() {
    framework::registerReportProcedure("StanMagazynu_Rap",
                                       framework::ReportDocumentPreview(StanMagazynu_Rap));
    registerStanMagazynuWar();
    framework::registerReportProcedure("Przecena_Rap",
                                       framework::ReportPreviewDocument(Przecena_Rap));
    // The window's name is separate from its report's name, so each needs its own registration.
    framework::registerOptionWindow("Przecena_War", Przecena_War);
    framework::registerReportProcedure("SpisZNatury_Rap",
                                       framework::ReportPreviewDocument(SpisZNatury_Rap));
    framework::registerReportProcedure("SpisArkusz_Rap",
                                       framework::ReportPreviewDocument(SpisArkusz_Rap));
    framework::registerReportProcedure("Inwentaryzacyjny_Rap",
                                       framework::ReportPreviewDocument(Inwentaryzacyjny_Rap));
    framework::registerReportProcedure("InwentaryzacyjnyPo_Rap",
                                       framework::ReportPreviewDocument(InwentaryzacyjnyPo_Rap));
    // One window function serves reports 121, 122 and 123, and tells the stocktaking sheet apart
    // by the report id it receives.
    framework::registerOptionWindow("Remanent_War", &Remanent_War);
    framework::registerReportProcedure("AnalizaPlynnosci_Rap",
                                       framework::ReportPreviewDocument(AnalizaPlynnosci_Rap));
    framework::registerOptionWindow("AnalizaPlynnosci_War", AnalizaPlynnosci_War);
}

}  // namespace qv::stock
