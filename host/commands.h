#pragma once
// The host's commands. Each writes its results to out, its complaints to err, and returns
// the process exit code.

#include <filesystem>
#include <ostream>
#include <string>

#include "host/arguments.h"

namespace qv::host {

// demo [--db FILE]: creates the demo database when missing and shows what it holds.
int runDemo(const Arguments& arguments, std::ostream& out, std::ostream& err);
// sql --db FILE "statement": one T-SQL statement, rows tab-separated.
int runSql(const Arguments& arguments, std::ostream& out, std::ostream& err);
// email USAGE --db FILE --mark "select ..." ...: the mail window (EMAIL) on the records the
// statement marks, and the messages it left in the outbox.
int runEmail(const Arguments& arguments, std::ostream& out, std::ostream& err);

// demo-db --db FILE [--scale N] [--seed S]: generates a new demo database and times it.
int runDemoDb(const Arguments& arguments, std::ostream& out, std::ostream& err);

// report ID --db FILE [--mode ...] ...: runs a report through its print-configuration window
// with the working context given.
int runReport(const Arguments& arguments, std::ostream& out, std::ostream& err);
// options ID --db FILE [--variant N] ...: edits a variant of a report in its option window.
int runOptions(const Arguments& arguments, std::ostream& out, std::ostream& err);

// choose CONTEXT --db FILE [--list CONTEXT] [--document N] ...: the report choice of a place
// (WYBIERZ_RAPORT) and what it ran.
int runChoose(const Arguments& arguments, std::ostream& out, std::ostream& err);
// call NAME [ARG...] --db FILE ...: one exported entry that only the application calls.
int runCall(const Arguments& arguments, std::ostream& out, std::ostream& err);
// The entries call knows, by name, comma-separated.
std::string callEntries();

// contractor-filter get|set FILE: the contractor filter group to or from an XML file.
int runContractorFilter(const Arguments& arguments, std::ostream& out, std::ostream& err);

// contractors --db FILE [--choose] [--word WORD] ...: the contractor list (Kontrahent2_Brw) and
// what its caller reads afterwards.
int runContractors(const Arguments& arguments, std::ostream& out, std::ostream& err);

// group-print USAGE --db FILE --mark "select ..." ...: the marked documents printed in one batch
// (WYDRUKGRUPOWY) and every print it made.
int runGroupPrint(const Arguments& arguments, std::ostream& out, std::ostream& err);
// catalogue [--old] --db FILE [--script FILE] ...: the report catalogue (ZESTAWIENIA2 or
// ZESTAWIENIA2_OLD), what its runs output and the user's own list afterwards.
int runCatalogue(const Arguments& arguments, std::ostream& out, std::ostream& err);

// wizard start|new|open ID --db FILE [--script FILE] ...: the report wizard's start window or
// workbench, and what was saved.
int runWizard(const Arguments& arguments, std::ostream& out, std::ostream& err);

// The demo database next to the build's output: <build>/demo.db for <build>/host/quorvane.
std::filesystem::path defaultDemoDatabase();

}  // namespace qv::host
