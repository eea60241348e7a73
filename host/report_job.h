#pragma once
// One report run of the host: which report, on which database, for which working context,
// and where its output goes.

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

namespace qv::host {

enum class ReportMode { Preview, Print, Email };

struct ReportJob {
    int report = 11;
    std::filesystem::path database;
    ReportMode mode = ReportMode::Preview;
    std::int32_t from = 0;  // day numbers; 0 = no limit / open end
    std::int32_t to = 0;
    std::int32_t company = 1;
    std::int32_t user = 1;
    std::int32_t copies = 1;
    std::filesystem::path out;     // the instance folder: previews, printer files, e-mail
    std::filesystem::path script;  // the user's answers; empty = every window's default
    std::string databaseVersion;   // printed in the footers
};

// Runs the report; writes where its output went to out, failures to err. Returns the exit code.
int runReportJob(const ReportJob& job, std::ostream& out, std::ostream& err);

}  // namespace qv::host
