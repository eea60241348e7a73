// The host's log of a text-mode run: every call the report made of the text printer, one a
// line, in texprin.log of the output folder, and no such log claimed by a graphic run; and a
// demo invoice printed in text mode (--text-mode) to each output.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/run_program.h"

namespace {

namespace fs = std::filesystem;

using qv::testing::ProgramResult;
using qv::testing::readWholeFile;
using qv::testing::runProgram;

// Runs the host program as a child process on a fresh demo database and checks what its text-mode
// reports tell on the output and leave in their output folder. SetUp has the program itself make
// the database in a folder of its own, and the tests then call host() for further commands on that
// file. Each later step builds on the exit code of the one before, so a failed command stops the
// test before its files are read. The tests of one process use the same folder path, which is why
// TearDown removes it.
class HostTextLog : public ::testing::Test {
  protected:
    void SetUp() override {
        work_ = fs::temp_directory_path() / ("qv_host_text_log_" + std::to_string(getpid()));
        fs::create_directories(work_);
        // A fatal failure here makes GoogleTest skip the test's body, so no test runs without its
        // database.
        ASSERT_EQ(host({"demo-db", "--db", database()}).exitCode, 0);
    }
    void TearDown() override { fs::remove_all(work_); }
    std::string database() const { return (work_ / "demo.db").string(); }
    ProgramResult host(std::vector<std::string> arguments) const {
        // The program's path has to come first, ahead of the arguments of the command.
        arguments.insert(arguments.begin(), QV_HOST_BINARY);
        return runProgram(std::move(arguments), work_);
    }
    fs::path script(const std::string& steps) const {
        const fs::path file = work_ / "steps.txt";
        // The unnamed stream is closed at the end of this statement, so the steps are on disk
        // before the path is handed to the program.
        std::ofstream(file) << steps;
        return file;
    }
    fs::path work_;
};

TEST_F(HostTextLog, ATextModeRunWritesTheTextPrintersCallsToTheOutputFolder) {
    // The check journal's printout offers the text modes once its definition says so.
    ASSERT_EQ(host({"sql", "--db", database(),
                    "update RAPORT set TRYBY_TEKSTOWE = 2 where ID_RAPORTU = 210"})
                  .exitCode,
              0);
    const fs::path out = work_ / "wydruki";
    const ProgramResult text = host(
        {"report", "210", "--db", database(), "--document", "1", "--out", out.string(), "--script",
         script("press ?GLO:DRUKUJTEKSTOWO:Radio3\nkey F9\nwindow Drukuj\npress ?CLOSE\n")
             .string()});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    const fs::path log = out / "texprin.log";
    EXPECT_NE(text.out.find("Text printer calls: " + log.string() + "\n"), std::string::npos)
        << text.out;

    std::istringstream lines(readWholeFile(log));
    std::vector<std::string> calls;
    for (std::string line; std::getline(lines, line);) {
        calls.push_back(line);
    }
    // The opening call, the closing view and at least one call between them.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls.front(), "INICJUJRAPORTTXT()");
    // The opening call is not in this pattern, so a second one further down fails. A band's call
    // may end in up to four values, each a digit or blank: ("NAGLOWEK", 140, 300, 1, ) matches.
    static const std::regex call(
        R"(^(ANALIZUJRAPORTTXT\("[A-Z_0-9]+", (100|140), \d+(, \d?){0,4}\)|LINIARAPORTUTXT\(\)|)"
        R"(VIEWRAPORTTXT\(\d\)|DRUKUJRAPORTTXT\(".*", [13], ".*"\))$)");
    for (std::size_t k = 1; k < calls.size(); ++k) {
        EXPECT_TRUE(std::regex_match(calls[k], call)) << calls[k];
    }
    // Shown from the preview, as the preview button asks.
    EXPECT_EQ(calls.back(), "VIEWRAPORTTXT(0)");

    // A graphic run claims no text calls.
    const ProgramResult graphic = host({"report", "210", "--db", database(), "--document", "1",
                                        "--out", (work_ / "graficzny").string()});
    ASSERT_EQ(graphic.exitCode, 0) << graphic.err;
    EXPECT_EQ(graphic.out.find("Text printer calls"), std::string::npos) << graphic.out;
    // This run has an output folder of its own; in the first run's folder the log would still be
    // there.
    EXPECT_FALSE(fs::exists(work_ / "graficzny" / "texprin.log"));
}

TEST_F(HostTextLog, TextModeMakesTheInvoicesTextPrintoutForEachOutput) {
    const ProgramResult found =
        host({"sql", "--db", database(),
              "select min(d.ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY d join "
              "TYP_DOKUMENTU_HANDLOWEGO t on t.ID_TYPU = d.ID_TYPU where d.ID_FIRMY = 1 and "
              "t.SYGNATURA = 'FV' and d.ID_FZAL_ORG = 0 and d.TRYBREJESTRACJI = 0"});
    ASSERT_EQ(found.exitCode, 0) << found.err;
    // The id is the first line of the query's output.
    const std::string document = found.out.substr(0, found.out.find('\n'));
    ASSERT_FALSE(document.empty());
    struct Case {
        const char* mode;
        const char* file;  // in the output folder
    };
    for (const Case& c : {Case{"preview", "podglad-0001.txt"},
                          Case{"print", "drukarka/wydruk-0001.txt"}, Case{"email", ""}}) {
        SCOPED_TRACE(c.mode);
        const fs::path out = work_ / c.mode;
        const ProgramResult run = host({"report", "1", "--db", database(), "--document", document,
                                        "--text-mode", "--mode", c.mode, "--out", out.string()});
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        std::string text;
        // An empty file name marks the e-mail case, whose path is taken from the program's output.
        if (*c.file != 0) {
            EXPECT_NE(run.out.find("Response: 1"), std::string::npos) << run.out;
            EXPECT_NE(run.out.find((out / c.file).string()), std::string::npos) << run.out;
            text = readWholeFile(out / c.file);
        } else {
            const auto at = run.out.find("E-mail message: ");
            ASSERT_NE(at, std::string::npos) << run.out;
            // "E-mail message: " is 16 characters long, and the path runs from there to the end of
            // the line.
            text = readWholeFile(run.out.substr(at + 16, run.out.find('\n', at) - at - 16));
            EXPECT_NE(text.find(".txt"), std::string::npos) << "the text is attached";
            continue;
        }
        // A printer's plain text: CP1250, CR LF, no line wider than 140 columns.
        EXPECT_NE(text.find("Faktura VAT nr"), std::string::npos) << text;
        // The byte B3 is the CP1250 letter; in UTF-8 it would be two bytes and the search would
        // fail.
        EXPECT_NE(text.find("Nazwa towaru lub us\xB3ugi"), std::string::npos) << text;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            ASSERT_TRUE(!line.empty() && line.back() == '\r') << line;
            // getline takes off the LF and leaves the CR, so 140 columns make 141 bytes; a blank
            // line is a lone CR.
            EXPECT_LE(line.size(), 141u) << line;
        }
    }
}

}  // namespace
