#pragma once
// The report run: the family dispatchers that map a report id to the report procedure printing
// it and lock the printed document afterwards, and the run routine of the print-configuration
// window that checks the right to the report and hands it to its dispatcher or to the report
// wizard.
//
// Report ids 1-100 belong to EXECQDRAP, 101-200 to EXECQFRAP, 201-300 to EXECQZRAP and
// 301-400 to EXECVRRAP. An id the family does not list, or whose procedure is not registered
// (report_registry.h), runs nothing and shows nothing.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "framework/report/email_prepared.h"
#include "platform/runtime/windows/events.h"
#include "platform/temba/globals.h"

namespace qv::win {
class Window;
}

namespace qv::framework {

// The dispatchers (exported). The called procedure leaves its response in GLOBALRESPONSE.
// After a printout that completed (response 1), or an e-mail run whose message was prepared,
// the document is locked when the family's configuration switch ("s") is "Tak".
void EXECQDRAP(double reportId, double documentId, std::uint8_t preview);
void EXECQFRAP(double reportId, double documentId, std::uint8_t preview);
void EXECQZRAP(double reportId, double documentId, std::uint8_t preview);
void EXECVRRAP(double reportId, double documentId, std::uint8_t preview);

using Dispatcher = void (*)(double reportId, double documentId, std::uint8_t preview);
// The dispatcher of a report id's range; nullptr outside 1-400.
Dispatcher dispatcherFor(double reportId);

// The run time's printer settings: the printer the next printout goes to (empty = the
// system's default printer) and the copies the printer itself is asked to make. One per
// process, as the run time has it.
struct RuntimePrinter {
    std::string device;
    int copies = 1;
};
RuntimePrinter& runtimePrinter();

// The session printer mapping of the terminal-server library (VRDCOLL): the name a printer has
// in the current session. Here every session is the console, so the name comes back as it was;
// the call is recorded in the sibling call log.
std::string GETPRINTNAMEINSESSION(std::string_view printer);

// The event the run routine posts after a run to the window the user is back in: the
// print-configuration window while it stays open, else the window that opened it.
inline constexpr int kRearmEvent = win::event::User + 1;

// What the print-configuration window hands its run routine.
struct RunRequest {
    double reportId = 0;
    double documentId = 0;
    std::int32_t kind = 0;                   // RAPORT.CRYSTAL: 0 built-in, 3 report wizard
    std::string printer;                     // the user's printer setting
    temba::PARAMETRYRPORTUG keptParameters;  // the report parameters at window start
    // The window the user is back in after the run: it gets the re-arming event (none: no
    // event).
    win::Window* rearm = nullptr;
    win::Window* owner = nullptr;  // owner of the wizard's windows
    // Wraps the report's own run (after the rights, the printer and the parameters are
    // settled), e.g. to put the chosen printer in place for the report; without it the report
    // simply runs.
    std::function<void(const std::function<void()>& run)> aroundReport;
};

// The response the last report run on this thread left in GLOBALRESPONSE (the report
// procedure's or the report wizard's), kept for a caller that reads it after the print window
// has put its own response there; 0 when no run set one.
int& lastReportResponse();

// Runs the report: 1 when the user has no right to it (told so), 0 when it ran (whatever the
// report did).
std::uint8_t runSelectedReport(const RunRequest& request, std::uint8_t preview);

}  // namespace qv::framework
