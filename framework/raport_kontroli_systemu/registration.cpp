#include "framework/dispatch/report_registry.h"
#include "framework/raport_kontroli_systemu/raport_kontroli_systemu.h"
#include "framework/routers/option_window_registry.h"

namespace qv::framework {

void registerRaportKontroliSystemu() {
    registerReportProcedure("RaportKontroliSystemu_Rap",
                            ReportPreviewDocument([](std::uint8_t preview, double journal) {
                                RaportKontroliSystemu_Rap(preview, journal);
                            }));
    registerOptionWindow("RaportKontroliSystemu_War", &RaportKontroliSystemu_War);
}

}  // namespace qv::framework
