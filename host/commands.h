#pragma once
// The host's commands. Each writes its results to out, its complaints to err, and returns
// the process exit code.

#include <filesystem>
#include <ostream>

#include "host/arguments.h"

namespace qv::host {

// demo [--db FILE]: creates the demo database when missing and shows what it holds.
int runDemo(const Arguments& arguments, std::ostream& out, std::ostream& err);
// sql --db FILE "statement": one T-SQL statement, rows tab-separated.
int runSql(const Arguments& arguments, std::ostream& out, std::ostream& err);
// demo-db --db FILE [--scale N] [--seed S]: generates a new demo database and times it.
int runDemoDb(const Arguments& arguments, std::ostream& out, std::ostream& err);

// report ID --db FILE [--mode ...] ...: runs a report through its print-configuration window
// with the working context given.
int runReport(const Arguments& arguments, std::ostream& out, std::ostream& err);
// options ID --db FILE [--variant N] ...: edits a variant of a report in its option window.
int runOptions(const Arguments& arguments, std::ostream& out, std::ostream& err);

// contractor-filter get|set FILE: the contractor filter group to or from an XML file.
int runContractorFilter(const Arguments& arguments, std::ostream& out, std::ostream& err);

// The demo database next to the build's output: <build>/demo.db for <build>/host/quorvane.
std::filesystem::path defaultDemoDatabase();

}  // namespace qv::host
