#pragma once
// One report run of the host: which report, on which database, for which working context,
// and how the print-configuration window is answered.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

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
    WorkingContext context;
    std::filesystem::path script;  // the user's answers; empty = the host answers for the mode
};

// The window steps the host takes for a mode when no script is given: the copies typed in and
// the mode's key (F9 preview, F10 print, Ctrl+E e-mail). The window still open afterwards is
// closed (HostScreen).
std::string windowSteps(ReportMode mode, std::optional<int> copies);

// Runs the report through the print-configuration window; writes what the user saw, where the
// output went and the window's response to out, failures to err. Returns the exit code.
int runReportJob(const ReportJob& job, std::ostream& out, std::ostream& err);

}  // namespace qv::host
