#pragma once
// One run of the library by the host: which entry, on which database, for which working and
// launch context, and how the print-configuration window is answered.

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "host/arguments.h"
#include "host/session.h"

namespace qv::host {

enum class ReportMode { Preview, Print, Email };

struct ReportJob {
    int report = 11;
    double document = 0;  // handed to the report unchanged
    std::filesystem::path database;
    ReportMode mode = ReportMode::Preview;
    // The copies typed into the window; nothing = the copies the user's settings keep.
    std::optional<int> copies;
    // "Wydruk tekstowy" chosen in the window (GLO:DRUKUJTEKSTOWO 2), which keeps the choice in
    // the report's variant as it does for a user.
    bool textMode = false;
    WorkingContext context;
    std::filesystem::path script;  // the user's answers; empty = the host answers for the mode
    // Without a script: what the host answers before the print window (e.g. "answer Yes").
    std::string firstSteps;
};

// What a job calls in the library and what the host says about it afterwards.
struct LibraryCall {
    std::function<void()> entry;
    // What the entry chose or gave, told after the user's transcript; may be empty.
    std::function<void(std::ostream&)> tell;
    // Names the run when it output nothing: "Report 11", "The choice".
    std::string what;
    // When a report ran and output nothing (it refused, or had nothing to print), the response
    // told is the report's, not the entry's own (the print window's, which completes all the
    // same).
    bool reportResponse = false;
};

// The options every command that runs a report shares (--db, --document, --mode, --copies,
// --text-mode, --from, --to, --company, --user, --out, --script and the launch context). `command`
// names the command in errors. Throws UsageError.
ReportJob reportJobOf(const Arguments& arguments, const std::string& command);

// "Export file: NAME" when the run's export wrote its file (GLO's export name, cleared before
// the run, names a file that is there). Returns whether it did.
bool tellExportFile(std::ostream& out);

// The window steps the host takes for a mode when no script is given: the copies typed in, the
// text mode chosen, and the mode's key (F9 preview, F10 print, Ctrl+E e-mail). The window
// still open afterwards is closed (HostScreen).
std::string windowSteps(ReportMode mode, std::optional<int> copies, bool textMode = false);

// Runs a call of the library in a session of the job. Writes what the user saw and answered,
// what the call told, the outside programs started (the connection's password masked), the
// sibling libraries' fiscal and slot calls, where the output went and the response to out,
// failures to err. Returns the exit code: 1 when the run failed (an error, a stop box shown, an
// e-mail not written).
int runLibraryJob(const ReportJob& job, const LibraryCall& call, std::ostream& out,
                  std::ostream& err);

// Runs the report through the print-configuration window (EXECRAP) with the launch context
// given on the command line; without one, from the report's first place in the catalogue (told
// as "Launch context: ..."), as the catalogue runs it.
int runReportJob(const ReportJob& job, std::ostream& out, std::ostream& err);

// The sibling libraries' calls a run made that the user may want to see: the fiscal printer
// (VRFPRN) and the user slots (VORDEF), under "Sibling libraries:", one line each:
// "  VORDEF:SLOTY_RUN("XGWW1", 11, 0, 0)". Nothing when there were none.
void printSiblingCalls(std::ostream& out);

// "Chosen: report 11 "Najlepsi odbiorcy" (built-in)" for the report in the calling thread's
// RAPORT buffer, "No report was chosen." when it is empty.
void tellChosenReport(std::ostream& out);

// A day number from a "YYYY-MM-DD" option; 0 when absent. Throws UsageError.
std::int32_t dayNumberOption(const Arguments& arguments, const std::string& name);

}  // namespace qv::host
