#include "settlements/settlements.h"

#include "framework/dispatch/report_registry.h"
#include "framework/routers/option_window_registry.h"
#include "settlements/wezwanie.h"

namespace qv::settlements {

void registerSettlementReports() {
    framework::registerReportProcedure("Wezwanie_Rap",
                                       framework::ReportPreviewDocument(Wezwanie_Rap));
}

}  // namespace qv::settlements
