// The registers' places in the QD dispatcher.

#include "framework/dispatch/report_registry.h"
#include "registers_exports/rejestr_vat.h"
#include "registers_exports/rejestr_vat_war.h"

namespace qv::registers {

// Hands the dispatcher the two print procedures under fixed text names, each behind a small
// wrapper that passes the one-byte preview flag on, and then has the option windows registered
// too.
void registerRegisterReports() {
    framework::registerReportProcedure(
        "RejestrSprzedazy_Rap",
        framework::ReportPreview([](std::uint8_t preview) { RejestrSprzedazy_Rap(preview); }));
    framework::registerReportProcedure(
        "REJESTRZAKUPU_RAP",
        framework::ReportPreview([](std::uint8_t preview) { REJESTRZAKUPU_RAP(preview); }));
    registerRegisterWindows();
}

}  // namespace qv::registers
