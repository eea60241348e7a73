// The registers' places in the QD dispatcher (text mode through TEXPRIN) and their option
// windows in the QD router.

#include "framework/dispatch/report_registry.h"
#include "framework/report/texprin_printer.h"
#include "registers_exports/rejestr_do_raksa.h"
#include "registers_exports/rejestr_do_vemora.h"
#include "registers_exports/rejestr_vat.h"
#include "registers_exports/rejestr_vat_war.h"

namespace qv::registers {

void registerRegisterReports() {
    framework::registerReportProcedure(
        "RejestrSprzedazy_Rap", framework::ReportPreview([](std::uint8_t preview) {
            RejestrSprzedazy_Rap(preview, &framework::texprinPrinter());
        }));
    framework::registerReportProcedure("REJESTRZAKUPU_RAP",
                                       framework::ReportPreview([](std::uint8_t preview) {
                                           REJESTRZAKUPU_RAP(preview, &framework::texprinPrinter());
                                       }));
    registerRegisterWindows();
    registerRaksExports();
    registerVemorExports();
}

}  // namespace qv::registers
