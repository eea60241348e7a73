// The stock and stocktaking reports, registered with the dispatchers under the names of the
// QD and QF tables.

#include "framework/dispatch/report_registry.h"
#include "framework/routers/option_window_registry.h"
#include "stock/przecena_rap.h"
#include "stock/stan_magazynu_rap.h"
#include "stock/stock.h"

namespace qv::stock {

void registerStock() {
    framework::registerReportProcedure("StanMagazynu_Rap",
                                       framework::ReportDocumentPreview(StanMagazynu_Rap));
    framework::registerReportProcedure("Przecena_Rap",
                                       framework::ReportPreviewDocument(Przecena_Rap));
    framework::registerOptionWindow("Przecena_War", Przecena_War);
}

}  // namespace qv::stock
