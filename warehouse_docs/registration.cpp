// The warehouse document printouts and their option windows, registered with the dispatchers
// and the option-window routers.

#include "framework/dispatch/report_registry.h"
#include "framework/routers/option_window_registry.h"
#include "warehouse_docs/analiza_produkcji_rap.h"
#include "warehouse_docs/pz_rap.h"
#include "warehouse_docs/pz_zbiorcze_rap.h"
#include "warehouse_docs/ro_rap.h"
#include "warehouse_docs/wykaz_dok_mag_war.h"
#include "warehouse_docs/wz_rap.h"
#include "warehouse_docs/wz_zbiorcze_rap.h"
#include "warehouse_docs/zlecenie_produkcyjne_rap.h"

namespace qv::warehouse_docs {

// The string is the name a printout or window is looked up by, so it stays spelled exactly as
// listed: PZ_Zbiorcze_Rap but WZ_ZbiorczeRap, with the underscores in different places. The
// wrapper fits the parameter list of the procedure: ReportPreviewFlagsDocument serves ones like
// PZ_Zbiorcze_Rap, which take the preview, two flags and the document id, and
// ReportPreviewDocument serves ones like RO_Rap, which take the preview and the id. A new printout
// needs the wrapper that matches its signature.
void registerWarehouseDocuments() {
    framework::registerReportProcedure("WZ_Rap", framework::ReportPreviewFlagsDocument(WZ_Rap));
    framework::registerOptionWindow("WZ_War", WZ_War);
    framework::registerReportProcedure("PZ_Rap", framework::ReportPreviewFlagsDocument(PZ_Rap));
    framework::registerOptionWindow("PZ_War", PZ_War);
    framework::registerOptionWindow("WZK_WAR", WZK_WAR);
    // No option window of its own goes with this one, because the collective receipt uses the
    // variants of PZ_War.
    framework::registerReportProcedure("PZ_Zbiorcze_Rap",
                                       framework::ReportPreviewFlagsDocument(PZ_Zbiorcze_Rap));
    framework::registerReportProcedure(
        "ZlecenieProdukcyjne_Rap", framework::ReportPreviewDocument(ZlecenieProdukcyjne_Rap));
    framework::registerOptionWindow("ZlecenieProdukcyjne_War", ZlecenieProdukcyjne_War);
    framework::registerReportProcedure("ANALIZAPRODUKCJI_RAP",
                                       framework::ReportDocumentPreview(ANALIZAPRODUKCJI_RAP));
    framework::registerOptionWindowByValue("WykazDokMag_War", WykazDokMag_War);
    framework::registerReportProcedure("RO_Rap", framework::ReportPreviewDocument(RO_Rap));
    framework::registerOptionWindow("RO_War", RO_War);
    framework::registerReportProcedure("WZ_ZbiorczeRap",
                                       framework::ReportPreviewDocument(WZ_ZbiorczeRap));
    framework::registerOptionWindow("WZ_ZbiorczeWar", WZ_ZbiorczeWar);
}

}  // namespace qv::warehouse_docs
