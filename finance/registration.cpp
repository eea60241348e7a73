/*
 * Ties the finance reports and their option windows to the names under which the framework looks
 * them up. Nothing prints here; the registered functions run later, when one of those names is
 * asked for.
 */
#include "finance/finance.h"

#include "finance/kompensata.h"
#include "finance/kpkw.h"
#include "finance/przelew.h"
#include "finance/raport_kas_bank.h"
#include "finance/rej_oper_fin.h"
#include "finance/zestawienie_kas_bank.h"
#include "framework/dispatch/report_registry.h"
#include "framework/routers/option_window_registry.h"

namespace qv::finance {

void registerFinanceReports() {
    // The wrapper has to fit the signature: RaportKasBank_Rap takes a preview value and a report
    // id and goes through ReportPreviewDocument, while RejOperFin_Rap takes the preview value
    // alone and goes through ReportPreview.
    framework::registerReportProcedure("KPKW_Rap", framework::ReportPreviewDocument(KPKW_Rap));
    framework::registerOptionWindow("KPKW_War", KPKW_War);
    framework::registerReportProcedure("PrzelewWgTypu",
                                       framework::ReportPreviewDocument(PrzelewWgTypu));
    framework::registerOptionWindow("Przelew_War", Przelew_War);
    framework::registerReportProcedure("K_Rap", framework::ReportPreviewDocument(K_Rap));
    framework::registerReportProcedure("RaportKasBank_Rap",
                                       framework::ReportPreviewDocument(RaportKasBank_Rap));
    framework::registerOptionWindow("RapKasBank_War", RapKasBank_War);
    framework::registerReportProcedure("RejOperFin_Rap", framework::ReportPreview(RejOperFin_Rap));
    framework::registerReportProcedure("ZestawienieKasBank_Rap",
                                       framework::ReportPreview(ZestawienieKasBank_Rap));
}

}  // namespace qv::finance
