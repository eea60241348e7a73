// The check journal run from the host on the demo database: its PDF shows the title of the
// check run and as many numbered findings as the journal holds, counted apart with SQLite.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/run_program.h"

namespace {

namespace fs = std::filesystem;

using qv::testing::ProgramResult;
using qv::testing::runProgram;

// Runs the report program as a separate process and compares the text of the PDF it writes with a
// count read straight from the database. The suite setup makes one work directory, named after the
// process id, and one demo database in it, which the cases share. Each case then prints one
// journal into its own output directory, turns the PDF into text with pdftotext and looks for the
// title, the performer and the numbered lines. The setup has to come first, because the database
// path and the working directory of the runs both derive from work_.
class JournalHost : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        work_ = fs::temp_directory_path() / ("qv_journal_host_" + std::to_string(getpid()));
        fs::create_directories(work_);
        ASSERT_EQ(host({"demo-db", "--db", database().string()}).exitCode, 0);
    }
    static void TearDownTestSuite() { fs::remove_all(work_); }
    static fs::path database() { return work_ / "demo.db"; }
    // The list is taken by value, so the program's path can be put in front of it before it is
    // moved on.
    static ProgramResult host(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), QV_HOST_BINARY);
        return runProgram(std::move(arguments), work_);
    }

    // The findings of a journal, counted with a join of the test's own.
    static long long findings(int journal) {
        sqlite3* db = nullptr;
        // Read-only, so the count can neither create nor change the database. EXPECT is used
        // because ASSERT cannot stand in a function that returns a value.
        EXPECT_EQ(sqlite3_open_v2(database().c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        const std::string sql =
            "select count(*) from TOVARIX_ZAPIS_DZIENNIKA_KONTROLI e, "
            "TOVARIX_DOKUMENTY_DO_KONTROLI f, TOVARIX_FUNKCJA_KONTROLI fn, "
            "TOVARIX_KATEGORIA_KONTROLI c where f.ID_ZAPISU_DZIENNIKA = e.ID_ZAPISU_DZIENNIKA and "
            "fn.ID_FUNKCJI_KONTROLI = e.ID_FUNKCJI_KONTROLI and c.ID_KATEGORII = fn.ID_KATEGORII "
            "and e.ID_DZIENNIKA = " +
            std::to_string(journal);
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK);
        // Without a row the result is -1, which the caller's lower bound rejects.
        const long long count =
            sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
        // The statement goes before the connection, since sqlite3_close refuses to close while a
        // statement is open.
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return count;
    }

    static inline fs::path work_;
};

// The numbered findings of the text ("   12. Rekord ..."), pages' form feeds not counting.
long long numberedFindings(const std::string& text) {
    // The whole line must match: five or more blanks, digits, a dot, a blank, then text. A path
    // number such as "1.1. Faktury" fails because a digit follows its first dot.
    static const std::regex finding(R"(^\f?\s{5,}\d+\.\s+\S.*$)");
    long long count = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        count += std::regex_match(line, finding) ? 1 : 0;
    }
    return count;
}

struct JournalCase {
    int journal;
    const char* title;
    const char* performedBy;
};

class JournalRun : public JournalHost, public ::testing::WithParamInterface<JournalCase> {};

TEST_P(JournalRun, PdfShowsTheTitleAndEveryFinding) {
    const JournalCase c = GetParam();
    const fs::path out = work_ / ("out" + std::to_string(c.journal));
    const ProgramResult result = host({"report", "210", "--db", database().string(), "--document",
                                       std::to_string(c.journal), "--out", out.string()});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    const std::string text =
        runProgram({"pdftotext", "-layout", (out / "podglad-0001.pdf").string(), "-"}, work_).out;
    EXPECT_NE(text.find(c.title), std::string::npos) << text;
    EXPECT_NE(text.find(c.performedBy), std::string::npos) << text;
    const long long expected = findings(c.journal);
    // Without this floor an empty journal would pass, as zero would equal zero.
    EXPECT_GT(expected, 10);
    EXPECT_EQ(numberedFindings(text), expected) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Demo, JournalRun,
    ::testing::Values(
        JournalCase{1, "Raport kontroli danych Tovarix dla Windows z dnia 2026-11-30 18:42",
                    "Kontrola wykonana przez Administrator"},
        JournalCase{2, "Raport naprawy danych Tovarix dla Windows z dnia 2026-12-01 07:15",
                    "Naprawa wykonana przez Anna Nowak"}),
    [](const auto& info) { return "journal" + std::to_string(info.param.journal); });

}  // namespace
