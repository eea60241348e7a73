// The turnover, activity and ranking analyses, registered with the dispatchers under the names
// of the QD table.

#include "analyses/aktywnosc.h"
#include "analyses/analyses.h"
#include "analyses/historia_choosers.h"
#include "analyses/historia_war.h"
#include "analyses/ranking_rap.h"
#include "analyses/ranking_towarow.h"
#include "analyses/ranking_war.h"
#include "analyses/vr_drs_pozycje.h"
#include "analyses/wykaz_dok.h"
#include "analyses/wyniki.h"
#include "analyses/wyniki_war.h"
#include "analyses/zestaw_dok_mag.h"
#include "analyses/zestawienie_ilosc_wartosc.h"
#include "analyses/zwroty.h"
#include "framework/dispatch/report_registry.h"
#include "framework/routers/option_window_registry.h"

namespace qv::analyses {

// Pairs names with functions; no report or window runs here. The names are plain strings that the
// compiler can't compare with the functions, so renaming a function leaves its registered name as
// it was. Report procedures are wrapped in an adapter that passes on the preview flag, option
// windows are handed over as function pointers. The call has to come before a dispatcher looks up
// one of these names.
void registerAnalyses() {
    framework::registerReportProcedure("ZestawienieIloscWartosc_Rap",
                                       framework::ReportPreview(ZestawienieIloscWartosc_Rap));
    framework::registerOptionWindow("ZestIloscWart_War", &ZestIloscWart_War);
    // The registered name and the function differ in letter case; the string is the name given to
    // the dispatcher.
    framework::registerReportProcedure("Wyniki_Rap", framework::ReportPreview(WYNIKI_RAP));
    framework::registerReportProcedure("ZestawDokMag_Rap",
                                       framework::ReportPreview(ZestawDokMag_Rap));
    framework::registerOptionWindow("ZestawDokMag_War", &ZestawDokMag_War);
    // The lambda gives the adapter a callable with the preview flag as its one parameter and
    // returns nothing.
    framework::registerReportProcedure(
        "ZwrotyDoOdbiorcow",
        framework::ReportPreview([](std::uint8_t preview) { ZwrotyDoOdbiorcow(preview); }));
    framework::registerReportProcedure("WykazDokMag_Rap",
                                       framework::ReportPreview(WykazDokMag_Rap));
    framework::registerReportProcedure("WykazDokHandl_Rap",
                                       framework::ReportPreview(WykazDokHandl_Rap));
    framework::registerOptionWindow("PrzychSum_War", &PrzychSum_War);
    // This window and RankingTowarow_War go through the by-value registration, the other option
    // windows here through registerOptionWindow. A new window needs the call that fits its
    // parameters; Ranking_War, which takes its variant id by reference, belongs to the second
    // group.
    framework::registerOptionWindowByValue("RozchSum_War", &RozchSum_War);
    framework::registerReportProcedure("RankingTowarow_Rap",
                                       framework::ReportPreview(RankingTowarow_Rap));
    framework::registerOptionWindowByValue("RankingTowarow_War", &RankingTowarow_War);
    framework::registerReportProcedure("PRZYCHODYSUMARYCZNE_PRE",
                                       framework::ReportPreview(PRZYCHODYSUMARYCZNE_PRE));
    framework::registerReportProcedure("ROZCHODYSUMARYCZNE_PRE",
                                       framework::ReportPreview(ROZCHODYSUMARYCZNE_PRE));
    framework::registerOptionWindow("Ranking_War", &Ranking_War);
    framework::registerOptionWindow("Obrot_Pracownika_War", &Obrot_Pracownika_War);
    framework::registerReportProcedure("Aktywnosc_Rap", framework::ReportPreview(Aktywnosc_Rap));
    framework::registerReportProcedure("Ranking_Rap", framework::ReportPreview(Ranking_Rap));
    framework::registerReportProcedure("Obrot_Pracownika_Rap",
                                       framework::ReportPreview(Obrot_Pracownika_Rap));
    // The sales buffers; Rap4 stands in the VR table after a second 303 and is never reached.
    framework::registerReportProcedure("VR_drs_pozycje_Rap1",
                                       framework::ReportPreviewDocument(VR_drs_pozycje_Rap1));
    // The document adapter is for functions that take a document id after the preview flag. Rap2
    // and Rap3 use that id as the read-out; Rap1 and Rap4 share the signature and ignore it.
    framework::registerReportProcedure("VR_drs_pozycje_Rap2",
                                       framework::ReportPreviewDocument(VR_drs_pozycje_Rap2));
    framework::registerReportProcedure("VR_drs_pozycje_Rap3",
                                       framework::ReportPreviewDocument(VR_drs_pozycje_Rap3));
    framework::registerReportProcedure("VR_drs_pozycje_Rap4",
                                       framework::ReportPreviewDocument(VR_drs_pozycje_Rap4));
    // Registered as an option window in spite of the ending of its name, which elsewhere in this
    // list goes with report procedures.
    framework::registerOptionWindow("Zwroty_Rap", &Zwroty_Rap);
    framework::registerOptionWindow("Wyniki_War", &Wyniki_War);
}

}  // namespace qv::analyses
