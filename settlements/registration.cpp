/*
 * Ties the names of the settlement reports and their option windows to the functions that run
 * them, so the framework can start them by text. Nota_Rap takes a settlement id besides the
 * preview flag and is wrapped in ReportPreviewDocument, whereas the lists declared with the flag
 * alone go through ReportPreview.
 */
#include "settlements/settlements.h"

#include "framework/dispatch/report_registry.h"
#include "framework/routers/option_window_registry.h"
#include "settlements/listy.h"
#include "settlements/nota.h"
#include "settlements/rozrachunki.h"
#include "settlements/saldo.h"
#include "settlements/wezwanie.h"

namespace qv::settlements {

// Has to run before any of these names is looked up. For the note and both lists the text equals
// what procedureName() returns, so rename them together.
void registerSettlementReports() {
    framework::registerReportProcedure("Nota_Rap", framework::ReportPreviewDocument(Nota_Rap));
    framework::registerReportProcedure("Wezwanie_Rap",
                                       framework::ReportPreviewDocument(Wezwanie_Rap));
    framework::registerReportProcedure("Rozrachunki_skrocone_Rap",
                                       framework::ReportPreview(Rozrachunki_skrocone_Rap));
    framework::registerReportProcedure("Rozrachunki_bilansowka_szczeg_Rap",
                                       framework::ReportPreview(Rozrachunki_bilansowka_szczeg_Rap));
    framework::registerReportProcedure("Rozrachunki_bilansowka_RapOld",
                                       framework::ReportPreview(Rozrachunki_bilansowka_RapOld));
    framework::registerReportProcedure("Saldo_rozliczen_Rap",
                                       framework::ReportPreview(Saldo_rozliczen_Rap));
    framework::registerReportProcedure("crm_listazadan", framework::ReportPreview(crm_listazadan));
    framework::registerReportProcedure("ListaKontrahentow_Rap",
                                       framework::ReportPreview(ListaKontrahentow_Rap));
    // Option windows are registered as plain function pointers, so they must share one signature.
    framework::registerOptionWindow("ListaKontrahentow_War", &ListaKontrahentow_War);
    framework::registerOptionWindow("Nota_War", &Nota_War);
    framework::registerOptionWindow("SaldaRozliczWariantOkno", &SaldaRozliczWariantOkno);
    framework::registerOptionWindow("Wezwanie_War", &Wezwanie_War);
}

}  // namespace qv::settlements
