#include "finance/finance.h"

#include "finance/kompensata.h"
#include "finance/rej_oper_fin.h"
#include "framework/dispatch/report_registry.h"

namespace qv::finance {

void registerFinanceReports() {
    framework::registerReportProcedure("K_Rap", framework::ReportPreviewDocument(K_Rap));
    framework::registerReportProcedure("RejOperFin_Rap", framework::ReportPreview(RejOperFin_Rap));
}

}  // namespace qv::finance
