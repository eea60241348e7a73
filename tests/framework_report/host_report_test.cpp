// The host's report, options and demo commands, run as a separate program on a demo database:
// the print-configuration window answered for the mode or by a script, where the preview, the
// printed job and the e-mail message end up, a variant edited in its option window and used,
// and the command-line mistakes.

#include <gtest/gtest.h>
#include <sqlite3.h>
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

using Result = qv::testing::ProgramResult;
using qv::testing::readWholeFile;
using qv::testing::runProgram;

// Runs the host program as a child process and checks its exit code, its output and the files it
// leaves. The suite makes one working folder with one demo database, and the tests share both, so
// a row one test changes is there for the tests after it. Each test gives its reports output
// folders of their own under that folder, which lets it take a missing printer list or preview as
// proof that nothing was printed or shown. Scripts written into the same folder answer the windows
// in place of a user.
class HostReportTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The process id keeps two runs at the same time out of each other's folder.
        work_ = fs::temp_directory_path() / ("qv_host_report_test_" + std::to_string(getpid()));
        fs::create_directories(work_);
        // The folder has to exist by now, since the database is created inside it. Every later
        // command that names this database relies on this one having succeeded.
        ASSERT_EQ(host({"demo-db", "--db", database().string()}).exitCode, 0);
    }
    static void TearDownTestSuite() { fs::remove_all(work_); }
    static fs::path database() { return work_ / "demo.db"; }
    static fs::path out(const std::string& name) { return work_ / name; }
    // Takes the arguments by value because the program's path is put in front of them; callers
    // start with the command, such as "report" or "sql".
    static Result host(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), QV_HOST_BINARY);
        return runProgram(std::move(arguments), work_);
    }
    // The "-" sends the text to standard output, where the result's out picks it up. The -layout
    // option keeps the columns of a row on one line with spaces between them, which rankingPlaces
    // needs to recognise a row.
    static std::string pdfText(const fs::path& pdf) {
        return runProgram({"pdftotext", "-layout", pdf.string(), "-"}, work_).out;
    }
    // The stream is a temporary, so the file is flushed and closed at the end of that statement,
    // before the host is started to read it. A name used twice replaces the earlier script.
    static fs::path script(const std::string& name, const std::string& steps) {
        const fs::path file = work_ / name;
        std::ofstream(file) << steps;
        return file;
    }

    // Static because the suite's set-up and the path helpers are static too; empty until
    // SetUpTestSuite fills it, so no helper may be called earlier.
    static inline fs::path work_;
};

// The ranking's place numbers, in the order printed ("   3    PPHU ...   17 195,97  3,57").
std::vector<int> rankingPlaces(const std::string& text) {
    // A row is an indented whole number, at least two spaces, a name, then an amount and a share,
    // both with two decimals after a comma. In the example above, 3 is captured, the name part
    // runs on through "17 19", "5,97" ends the amount and "3,57" is the share. A line that does
    // not start with a number, such as a heading, is passed over.
    static const std::regex row(R"(^\s+(\d+)\s{2,}\S.*\d,\d\d\s+\d+,\d\d\s*$)");
    std::vector<int> places;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_match(line, match, row)) {
            places.push_back(std::stoi(match[1]));
        }
    }
    return places;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(HostReportTest, PreviewModePressesF9AndClosesTheWindow) {
    // No --mode is given, so this also fixes the preview as what the command does by default.
    const Result result = host({"report", "52", "--db", database().string(), "--from", "2025-01-01",
                                "--to", "2025-12-31", "--out", out("preview").string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const fs::path pdf = out("preview") / "podglad-0001.pdf";
    EXPECT_TRUE(contains(result.out, pdf.string())) << result.out;
    // The two steps are looked for as one string, so the close must follow F9 directly.
    EXPECT_TRUE(contains(result.out, "  key F9\n  close\n")) << result.out;
    // Closing after the preview must not print: the window's default button is Print.
    EXPECT_FALSE(contains(result.out, "Printed")) << result.out;
    EXPECT_FALSE(fs::exists(out("preview") / "drukarka" / "wydruki.txt"));
    const std::string text = pdfText(pdf);
    // The period is given as 2025-01-01 and 2025-12-31 on the command line but must be printed day
    // first.
    for (const char* expected : {"Najlepsi dostawcy", "Hurtownia Mazur", "01.01.2025 - 31.12.2025",
                                 "PODSUMOWANIE", "Strona"}) {
        EXPECT_TRUE(contains(text, expected)) << expected << "\n" << text;
    }
}

TEST_F(HostReportTest, PrintModeTypesTheCopiesAndPressesF10) {
    const Result result = host({"report", "11", "--db", database().string(), "--mode", "print",
                                "--copies", "3", "--out", out("print").string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // One string for both steps: the copies have to be typed before F10 starts the print.
    EXPECT_TRUE(contains(result.out, "type ?INTRAPUZY:IL_KOPII 3\n  key F10\n")) << result.out;
    EXPECT_TRUE(contains(result.out, "3 copies")) << result.out;
    EXPECT_TRUE(contains(result.out, "Response: 1")) << result.out;
    const std::string log = readWholeFile(out("print") / "drukarka" / "wydruki.txt");
    // The list separates its fields with tabs. The tab after the 3 makes it the whole field, so 30
    // copies would not match. Three copies are one job with a count of 3, hence no second file in
    // the check below.
    EXPECT_TRUE(contains(log, "wydruk-0001.pdf\tDrukarka plikowa\t3\t")) << log;
    EXPECT_EQ(log.find("wydruk-0002"), std::string::npos) << "printed once only\n" << log;
    EXPECT_FALSE(fs::exists(out("print") / "podglad-0001.pdf"));
}

TEST_F(HostReportTest, EmailModeLeavesTheUnsentMessage) {
    const Result result = host({"report", "11", "--db", database().string(), "--mode", "email",
                                "--out", out("email").string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(contains(result.out, "  key Ctrl+E\n")) << result.out;
    std::vector<fs::path> files;
    // The message's file name is not known beforehand, so the folder is searched by extension. A
    // folder that was never made throws here and fails the test.
    for (const auto& entry : fs::directory_iterator(out("email") / "VH")) {
        if (entry.path().extension() == ".eml") {
            files.push_back(entry.path());
        }
    }
    // Must stop the test when it fails, as files[0] is read next.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(contains(result.out, "E-mail message: " + files[0].string())) << result.out;
    EXPECT_TRUE(contains(readWholeFile(files[0]), "raport.rtf"));
    EXPECT_FALSE(fs::exists(out("email") / "drukarka" / "wydruki.txt"));
}

TEST_F(HostReportTest, AnEmailMessageNotWrittenIsAFailure) {
    // The instance's VH is a file, so the message's folder cannot be made.
    fs::create_directories(out("email-blocked"));
    std::ofstream(out("email-blocked") / "VH") << "plik";
    const Result result = host({"report", "11", "--db", database().string(), "--mode", "email",
                                "--out", out("email-blocked").string()});
    // A message that cannot be written ends with 1, unlike a report that outputs nothing, which
    // ends with 0.
    EXPECT_EQ(result.exitCode, 1) << result.out;
    EXPECT_TRUE(contains(result.err, "The e-mail message was not written: ")) << result.err;
    EXPECT_TRUE(contains(result.out, "Nie można zapisać wiadomości e-mail.")) << result.out;
    EXPECT_FALSE(contains(result.out, "E-mail message: ")) << result.out;
    // The file standing in the way must come through with its content unchanged.
    EXPECT_EQ(readWholeFile(out("email-blocked") / "VH"), "plik");
}

TEST_F(HostReportTest, AVariantThatCannotBeUsedPrintsNothing) {
    // A variant whose Top no LONG holds; and the same variant in a copy of the database that
    // lost its parameter table.
    const std::string db = database().string();
    // The Top given here, 99999999999, is beyond 2147483647, the largest signed 32-bit number. The
    // value is stored as text, so the database takes it and the trouble shows only when the report
    // reads it.
    for (const char* statement :
         {"insert into WARIANT (ID_WARIANTU, ID_RAPORTU, NAZWA) values (9001, 11, 'Za duży')",
          "insert into WARIANT_PARAMETR (ID_WARIANTU, KLUCZ, WARTOSC) values (9001, 'TopOK', "
          "'1'), (9001, 'Top', '99999999999')"}) {
        ASSERT_EQ(host({"sql", "--db", db, statement}).exitCode, 0) << statement;
    }
    const fs::path broken = work_ / "bez_parametrow.db";
    // Copied after the inserts, so that the copy holds variant 9001 as well and the same script
    // can choose it there.
    fs::copy_file(database(), broken, fs::copy_options::overwrite_existing);
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(broken.c_str(), &handle), SQLITE_OK);
    const int dropped =
        sqlite3_exec(handle, "drop table WARIANT_PARAMETR", nullptr, nullptr, nullptr);
    // Closed before the result of the drop is checked, so a failed check leaves no open handle,
    // and before the host opens the file.
    sqlite3_close(handle);
    ASSERT_EQ(dropped, SQLITE_OK);

    const fs::path choose = script("too-big.txt", "choose ?NAZWA_WARIANTU \"Za duży\"\nkey F10\n");
    struct Case {
        std::string database;
        const char* says;
    };
    for (const Case& c : {Case{db, "\"Top\" (99999999999) jest poza zakresem"},
                          Case{broken.string(), "no such table: WARIANT_PARAMETR"}}) {
        // The database's stem names the folder, giving variant-demo and variant-bez_parametrow, so
        // neither case sees the other's files.
        const fs::path folder = out("variant-" + fs::path(c.database).stem().string());
        const Result result = host({"report", "11", "--db", c.database, "--script", choose.string(),
                                    "--out", folder.string()});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_TRUE(contains(result.out, c.says)) << result.out;
        EXPECT_TRUE(contains(result.out, "output nothing.")) << result.out;
        EXPECT_FALSE(fs::exists(folder / "drukarka" / "wydruki.txt"));
    }
    // The demo database is shared, so the variant is taken out again, its parameters before the
    // variant they belong to. The broken copy needs no such care, as it goes with the working
    // folder.
    ASSERT_EQ(
        host({"sql", "--db", db, "delete from WARIANT_PARAMETR where ID_WARIANTU = 9001"}).exitCode,
        0);
    ASSERT_EQ(host({"sql", "--db", db, "delete from WARIANT where ID_WARIANTU = 9001"}).exitCode,
              0);
}

TEST_F(HostReportTest, TheScriptWinsOverTheMode) {
    // The script presses F9 while --mode print would press F10. A preview without any F10 in the
    // output shows that the mode's own steps were not played as well.
    const fs::path steps = script("preview.txt", "window Drukuj\nkey F9\npress ?CLOSE\n");
    const Result result = host({"report", "11", "--db", database().string(), "--mode", "print",
                                "--script", steps.string(), "--out", out("scripted").string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(fs::exists(out("scripted") / "podglad-0001.pdf")) << result.out;
    EXPECT_FALSE(contains(result.out, "key F10")) << result.out;
    EXPECT_FALSE(fs::exists(out("scripted") / "drukarka" / "wydruki.txt"));
}

TEST_F(HostReportTest, ReportsThatOutputNothingSaySo) {
    struct Case {
        std::vector<std::string> arguments;
        const char* says;
    };
    const std::string db = database().string();
    // User 3 loses the administrator's rights and its group the right to the ranking.
    for (const char* statement :
         {"update UZYTKOWNIK set ADMINISTRATOR = 0 where ID_UZYTKOWNIKA = 3",
          "update DOSTEPDORAPORTOW set RODZAJ_DOSTEPU = 0 where ID_RAPORTU = 11 and ID_GRUPY in "
          "(select ID_GRUPY from UZYTKOWNIKGRUPY where ID_UZYTKOWNIKA = 3)"}) {
        // These changes are not undone; the tests that follow share the database but do not run as
        // user 3.
        ASSERT_EQ(host({"sql", "--db", db, statement}).exitCode, 0) << statement;
    }
    // Each case must end with its --out folder, because the loop below takes the last argument as
    // the place to look for files.
    const std::vector<Case> cases = {
        // Not in the catalogue: the window warns and does not open.
        {{"report", "999", "--db", db, "--out", out("none-999").string()},
         "Brak podanego raportu!"},
        // In the catalogue but without a printout built here.
        {{"report", "12", "--db", db, "--mode", "print", "--out", out("none-12").string()},
         "key F10"},
        // A user without the right to the report.
        {{"report", "11", "--db", db, "--user", "3", "--mode", "print", "--out",
          out("none-user3").string()},
         "Nie masz odpowiednich uprawnień"},
        // A company without sales.
        {{"report", "11", "--db", db, "--company", "7", "--out", out("none-7").string()},
         "Nothing to Preview."},
    };
    for (const auto& c : cases) {
        const Result result = host(c.arguments);
        ASSERT_EQ(result.exitCode, 0) << c.says << ": " << result.err;
        EXPECT_TRUE(contains(result.out, c.says)) << result.out;
        // The response has to follow on the very next line, so both are matched as one string.
        EXPECT_TRUE(contains(result.out, "output nothing.\nResponse: ")) << result.out;
        const fs::path folder = c.arguments.back();
        EXPECT_FALSE(fs::exists(folder / "podglad-0001.pdf")) << c.says;
        EXPECT_FALSE(fs::exists(folder / "drukarka" / "wydruki.txt")) << c.says;
    }
}

TEST_F(HostReportTest, AVariantMadeInItsOptionWindowLimitsTheRanking) {
    // Names the variant, presses TOPOK, types 3 as the limit and saves with OK.
    const fs::path edit = script("top3.txt",
                                 "window \"Edycja wariantu\"\n"
                                 "type ?NAZWAWARIANTU \"Trzy najlepsze\"\n"
                                 "press ?PAR:TOPOK\n"
                                 "type ?PAR:TOP 3\n"
                                 "press ?OK\n");
    const Result made =
        host({"options", "11", "--db", database().string(), "--script", edit.string()});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const Result saved = host({"sql", "--db", database().string(),
                               "select ID_WARIANTU from WARIANT where ID_RAPORTU = 11 and "
                               "NAZWA = 'Trzy najlepsze'"});
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    ASSERT_FALSE(saved.out.empty()) << made.out;
    // The first line of the query's output is the id: "12\n" gives "12". It is read from the
    // database so that the id the options command reports can be compared with the one stored.
    const std::string id = saved.out.substr(0, saved.out.find('\n'));
    EXPECT_TRUE(contains(made.out, "Variant: Trzy najlepsze (id " + id + ")")) << made.out;

    // The same ranking, printed with the first variant and with the new one chosen.
    const Result whole = host({"report", "11", "--db", database().string(), "--mode", "print",
                               "--out", out("ranking-all").string()});
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    const fs::path choose = script("choose.txt",
                                   "choose ?NAZWA_WARIANTU \"Trzy najlepsze\"\n"
                                   "key F10\n");
    const Result top = host({"report", "11", "--db", database().string(), "--script",
                             choose.string(), "--out", out("ranking-top").string()});
    ASSERT_EQ(top.exitCode, 0) << top.err;
    const auto all = rankingPlaces(pdfText(out("ranking-all") / "drukarka" / "wydruk-0001.pdf"));
    const auto three = rankingPlaces(pdfText(out("ranking-top") / "drukarka" / "wydruk-0001.pdf"));
    // With three rows or fewer in the full ranking, a limit of 3 would change nothing and the next
    // check would prove nothing.
    ASSERT_GT(all.size(), 3u);
    EXPECT_EQ(three, (std::vector<int>{1, 2, 3})) << top.out;
}

TEST_F(HostReportTest, OptionsSaysWhatCameOfTheWindow) {
    const std::string db = database().string();
    // The receipt (5) has no option window.
    const Result noWindow = host({"options", "5", "--db", db});
    EXPECT_EQ(noWindow.exitCode, 0) << noWindow.err;
    // Compared whole, so no window step or other line may appear besides this message.
    EXPECT_EQ(noWindow.out, "Report 5 has no option window.\n");

    const fs::path cancel = script("cancel.txt", "press ?CANCEL\n");
    // Cancelling is an ordinary end with exit code 0, whereas asking for a variant that does not
    // exist, below, is a failure with 1.
    const Result cancelled = host({"options", "11", "--db", db, "--script", cancel.string()});
    EXPECT_EQ(cancelled.exitCode, 0) << cancelled.err;
    EXPECT_TRUE(contains(cancelled.out, "The variant was not saved.")) << cancelled.out;

    const Result missing = host({"options", "11", "--db", db, "--variant", "999999"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(contains(missing.err, "report 11 has no variant 999999")) << missing.err;
}

TEST_F(HostReportTest, DemoRunsTheBestCustomersThroughTheWindowToAPreview) {
    const Result result =
        host({"demo", "--db", database().string(), "--out", out("demo").string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const fs::path pdf = out("demo") / "podglad-0001.pdf";
    EXPECT_TRUE(contains(result.out, "Hurtownia Mazur"));
    // The preview's path is expected on the line just before the F9 step.
    EXPECT_TRUE(contains(result.out, pdf.string() + "\n  key F9\n")) << result.out;
    EXPECT_TRUE(contains(pdfText(pdf), "Najlepsi odbiorcy"));
}

TEST_F(HostReportTest, CommandLineMistakesAreRefused) {
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        const char* says;
    };
    const std::string db = database().string();
    const std::string missing = (work_ / "missing.db").string();
    // Exit code 2 stands for arguments that are missing or malformed, such as month 13 or 0
    // copies; 1 stands for well-formed arguments that name a database or script that is not there.
    const std::vector<Case> cases = {
        {{"report", "11", "--db", db, "--mode", "fax"}, 2, "--mode must be"},
        {{"report", "11", "--db", db, "--from", "2025-13-01"}, 2, "--from needs a date"},
        {{"report", "11", "--db", db, "--copies", "0"}, 2, "--copies"},
        {{"report", "jedenaście", "--db", db}, 2, "the report id must be a whole number"},
        {{"report", "11"}, 2, "--db"},
        {{"report", "11", "--db", missing}, 1, "no database"},
        {{"report", "11", "--db", db, "--script", (work_ / "none.txt").string()},
         1,
         "no script file"},
        {{"options", "11"}, 2, "--db"},
        {{"options", "11", "--db", db, "--variant", "x"}, 2, "--variant needs a whole number"},
        {{"options", "11", "--db", missing}, 1, "no database"},
    };
    for (const auto& c : cases) {
        const Result result = host(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.says;
        // Both streams are joined, so a case need not say which of them carries its message.
        EXPECT_TRUE(contains(result.out + result.err, c.says))
            << c.says << ": " << result.out << result.err;
    }
    // SQLite can create a file when it opens a path that does not exist; the refused commands must
    // not have left an empty database behind.
    EXPECT_FALSE(fs::exists(missing));
}

}  // namespace
