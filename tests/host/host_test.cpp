// The quorvane command line, run as a separate program on a demo database it generates.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/host/host_fixture.h"

namespace {

namespace fs = std::filesystem;

using Result = qv::testing::ProgramResult;
using qv::testing::contains;

// Runs the built host as a separate program and judges each run by its exit code, its two output
// streams and what is left in the database or on disk. The suite shares one work folder and one
// generated demo database, so tests that set out to change rows take their own copy first and
// compare a query's printed rows before and after. Refusals are checked from both sides: the
// message must appear, and the data or files must stay as they were.
class HostTest : public qv::testing::HostFixture {
  protected:
    // The seed is fixed because tests below compare literal demo rows, such as company names, and
    // one builds a second database from the same 42 to compare with this one.
    static void SetUpTestSuite() { makeWork("qv_host_test", "42"); }
};

TEST_F(HostTest, SqlPrintsTheRowsTabSeparated) {
    // The order by fixes the row order, so the whole output can be compared as one string,
    // including the newline after the last row.
    const Result result =
        host({"sql", "--db", database().string(), "select ID_FIRMY, NAZWA from FIRMA order by 1"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "1\tHurtownia Mazur\n2\tPH Wisła\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(HostTest, SqlTakesTheSystemsTransactSql) {
    // The database is SQLite, which has no top, no two-argument isnull and no nolock hint, and
    // whose + adds numbers instead of joining text. The expected row therefore appears only if the
    // statement is translated first. The brackets inside the string literals must come through
    // that translation unchanged.
    const Result result = host({"sql", "--db", database().string(),
                                "select top 1 isnull(NAZWA, '') + ' [' + SYMBOL + ']' from "
                                "MAGAZYN with (nolock) where ID_FIRMY = 2"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "Magazyn główny Kraków [MG]\n");
}

TEST_F(HostTest, SqlReportsTheDriversErrorAndFails) {
    const Result result =
        host({"sql", "--db", database().string(), "select NIE_MA_TAKIEJ from KONTRAHENT"});
    EXPECT_NE(result.exitCode, 0);
    EXPECT_EQ(result.out, "");
    // The unknown column's name in the error stream shows that the driver's own message gets
    // through, not just a general failure.
    EXPECT_NE(result.err.find("NIE_MA_TAKIEJ"), std::string::npos) << result.err;
}

// A list's condition or order that brings a statement of its own is refused before anything of
// the report's statement runs: the database stays as it was and no file is written.
TEST_F(HostTest, AListConditionWithASecondStatementIsRefused) {
    const fs::path db = copyOfDatabase("hostile.db");
    // One row of three figures, so that a single comparison covers every injected statement: a
    // delete changes the count of RAPORT, while the update changes the count of zero totals and
    // the sum.
    const std::string state =
        "select (select count(*) from RAPORT), (select count(*) from DOKUMENT_HANDLOWY where "
        "WARTOSC_BRUTTO=0), (select sum(WARTOSC_BRUTTO) from DOKUMENT_HANDLOWY)";
    const std::string before = rows(db, state);
    // The second statement comes in through each of the three options that carry SQL text:
    // --filter, --order and --filtersql. The last run repeats --filtersql on a report whose script
    // goes on to name an output file, which gives the check for a written file something to look
    // for.
    const std::vector<std::vector<std::string>> runs = {
        {"report", "10", "--context", "ListaDH", "--filter",
         "1=1; update DOKUMENT_HANDLOWY set WARTOSC_BRUTTO=0; --"},
        {"report", "10", "--context", "ListaDH", "--order", "1; delete from RAPORT; --"},
        {"report", "10", "--context", "ListaDH", "--filtersql", "+ 1=1; delete from RAPORT; --"},
        {"report", "36", "--filter", "DOKH:DATA_WYSTAWIENIA >= 82243", "--filtersql",
         "+ 1=1; delete from RAPORT; --", "--script",
         writeFile("hostile36.txt",
                   "key F9\ntype ?NazwaPliku hostile.dbf\npress ?Zatwierdz\nanswer\n"
                   "press ?CLOSE\n")
             .string()},
    };
    // Taken by value because the loop appends the shared options to each run.
    for (std::vector<std::string> run : runs) {
        run.insert(run.end(), {"--db", db.string(), "--out", (work_ / "hostile").string()});
        const Result result = host(run);
        EXPECT_TRUE(contains(result.out, "A cursor runs one statement")) << result.out;
        // Four arguments were appended, so size() - 5 is the last one of the run itself. The first
        // run grows from 6 to 10 arguments and index 5 is its condition; for report 36 it is the
        // script's path.
        EXPECT_EQ(rows(db, state), before) << run[1] << " " << run[run.size() - 5];
    }
    EXPECT_FALSE(fs::exists(work_ / "hostile.dbf"));
}

// The marks of the command line are written in one transaction: thousands of ids at once, and
// a failure midway leaves the user's earlier marks as they were.
TEST_F(HostTest, MarksAreWrittenInOneTransaction) {
    const fs::path db = copyOfDatabase("marks.db");
    // Count, lowest and highest id together tell the sets used here apart: the two earlier marks
    // read 2, 7, 8 and the full set reads 6000, 1, 6000.
    const std::string marks =
        "select count(*), min(ID), max(ID) from ZAZNACZONE where UZYCIE=120 "
        "and ID_SESJI=1";
    // Clears the session's marks and leaves exactly 7 and 8, the earlier marks that the failed run
    // has to preserve.
    ASSERT_EQ(host({"sql", "--db", db.string(),
                    "delete from ZAZNACZONE where ID_SESJI=1; insert into ZAZNACZONE (UZYCIE, "
                    "ID_SESJI, ID) values (120, 1, 7), (120, 1, 8)"})
                  .exitCode,
              0);
    std::string many = "120=";
    // Builds one argument of the form 120=1,2,3 and so on up to 6000, with a comma before every id
    // but the first.
    for (int id = 1; id <= 6000; ++id) {
        many += (id > 1 ? "," : "") + std::to_string(id);
    }
    {
        // The trigger is stored in the database file, so it also fires for the host's own
        // connection in another process. raise(abort) undoes only the statement that failed, not
        // earlier ones in the same transaction, so 7 and 8 survive only if the host rolls the
        // whole transaction back.
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(db.string().c_str(), &raw), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(raw,
                               "create trigger no_5000 before insert on ZAZNACZONE when new.ID = "
                               "5000 begin select raise(abort, 'mark 5000 refused'); end",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Closed before the host runs, so that this process holds no connection to the file
        // meanwhile.
        sqlite3_close(raw);
    }
    const Result failed = host(
        {"report", "10", "--db", db.string(), "--mark", many, "--out", (work_ / "marks").string()});
    EXPECT_NE(failed.exitCode, 0);
    EXPECT_TRUE(contains(failed.err, "mark 5000 refused")) << failed.err;
    // Neither the new ids before 5000 nor a removal of the old marks may remain.
    EXPECT_EQ(rows(db, marks), "2\t7\t8\n");

    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(db.string().c_str(), &raw), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(raw, "drop trigger no_5000", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
    }
    // The time limit guards the single transaction as well: committing 6000 rows one by one would
    // mean a separate wait for the disk on each.
    const auto start = std::chrono::steady_clock::now();
    // Id 17 is now given three times. The expected count stays 6000, so repeated ids must not fail
    // the run or add rows.
    const Result done = host({"report", "10", "--db", db.string(), "--mark", many + ",17,17",
                              "--out", (work_ / "marks").string()});
    EXPECT_EQ(done.exitCode, 0) << done.err;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(rows(db, marks), "6000\t1\t6000\n");
}

TEST_F(HostTest, SqlBatchIsAllOrNothing) {
    const fs::path db = copyOfDatabase("batch.db");
    const std::string count = "select count(*) from GRUPAUZYTKOWNIKOW where ID_GRUPY in (90, 91)";
    // The first statement is valid and the second names an unknown column, so the insert has
    // already succeeded when the batch fails.
    const Result failed = host({"sql", "--db", db.string(),
                                "insert into GRUPAUZYTKOWNIKOW (ID_GRUPY, NAZWA) values (90, 'A'); "
                                "select NIE_MA from FIRMA"});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_NE(failed.err.find("NIE_MA"), std::string::npos) << failed.err;
    EXPECT_EQ(rows(db, count), "0\n") << "the first statement's change is taken back";

    // The select reads the row inserted just before it in the same batch. The count of 1
    // afterwards shows that 91 was kept and that 90 did not come back.
    const Result done = host({"sql", "--db", db.string(),
                              "insert into GRUPAUZYTKOWNIKOW (ID_GRUPY, NAZWA) values (91, 'B'); "
                              "select NAZWA from GRUPAUZYTKOWNIKOW where ID_GRUPY = 91"});
    EXPECT_EQ(done.exitCode, 0) << done.err;
    EXPECT_EQ(done.out, "B\n");
    EXPECT_EQ(rows(db, count), "1\n");
}

TEST_F(HostTest, SqlOnAMissingFileFailsWithoutCreatingIt) {
    // SQLite's plain open creates a missing file, so a failing exit code alone would not show that
    // the disk was left untouched.
    const fs::path missing = work_ / "missing.db";
    const Result result = host({"sql", "--db", missing.string(), "select 1"});
    EXPECT_NE(result.exitCode, 0);
    EXPECT_FALSE(fs::exists(missing));
}

TEST_F(HostTest, DemoDbRefusesAnExistingFileAndLeavesItAlone) {
    const auto before = fs::file_size(database());
    const Result result = host({"demo-db", "--db", database().string()});
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.err.find("already exists"), std::string::npos) << result.err;
    EXPECT_EQ(fs::file_size(database()), before);
}

TEST_F(HostTest, DemoDbWithTheSameSeedGivesTheSameData) {
    const fs::path copy = work_ / "again.db";
    ASSERT_EQ(host({"demo-db", "--db", copy.string(), "--seed", "42"}).exitCode, 0);
    const std::string query =
        "select count(*), sum(WARTOSC_BRUTTO), max(NUMER) from DOKUMENT_HANDLOWY";
    const Result first = host({"sql", "--db", database().string(), query});
    const Result second = host({"sql", "--db", copy.string(), query});
    // Without this check two failed queries, both with empty output, would pass as equal data.
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
}

TEST_F(HostTest, DemoCreatesTheDatabaseWhenMissingAndSummarisesIt) {
    // The folder sub does not exist yet either, so the command has to create it along with the
    // database.
    const fs::path file = work_ / "sub" / "main.db";
    const Result result = host({"demo", "--db", file.string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(fs::exists(file));
    for (const char* text : {"Created the demo database", "Hurtownia Mazur", "PH Wisła",
                             "Document positions: ", "Settlements: "}) {
        EXPECT_NE(result.out.find(text), std::string::npos) << text << "\n" << result.out;
    }
    // The footer prints the demo database's own version.
    const fs::path pdf = file.parent_path() / "demo-wydruki" / "podglad-0001.pdf";
    ASSERT_TRUE(fs::exists(pdf)) << result.out;
    // The program directory of the runs holds the Crystal report file the catalogue installed.
    EXPECT_TRUE(
        fs::exists(file.parent_path() / "demo-wydruki" / "Raporty" / "SprzedazRegiony.rpt"));
    // The dash makes pdftotext write to its standard output, where the test reads it.
    const Result text = qv::testing::runProgram({"pdftotext", pdf.string(), "-"}, work_);
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("Wydrukowano z programu Tovarix dla Windows (wersja 8.61.0)"),
              std::string::npos)
        << text.out;

    // Unlike demo-db, which refuses an existing file, demo must accept it on a second run and not
    // report creating it again.
    const Result again = host({"demo", "--db", file.string()});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.out.find("Created"), std::string::npos);
}

TEST_F(HostTest, HelpListsEveryCommand) {
    const Result result = host({"--help"});
    EXPECT_EQ(result.exitCode, 0);
    // The leading newline and two blanks tie an entry to the start of a help line, so a mention of
    // the command inside other text does not count. FILTRRAPORTU may stand anywhere.
    for (const char* command :
         {"\n  demo [", "\n  report ID", "\n  options ID", "\n  choose CONTEXT", "\n  call NAME",
          "\n  demo-db --db", "\n  sql --db", "\n  --help", "\n  --glo NAME=VALUE",
          "FILTRRAPORTU"}) {
        EXPECT_NE(result.out.find(command), std::string::npos) << command << "\n" << result.out;
    }
}

// GMime and the libraries under it (GIO, GObject, GPGME) are loaded with the first e-mail
// message only: linked into the host, they would cost every run their loading at start-up.
TEST_F(HostTest, TheHostStartsWithoutTheMailLibraries) {
    const Result result = qv::testing::runProgram({"ldd", QV_HOST_BINARY}, work_);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Proves that ldd gave a real list of libraries; with an empty one the absences checked next
    // would mean nothing.
    EXPECT_NE(result.out.find("libsqlite3"), std::string::npos) << result.out;
    for (const char* library : {"libgmime", "libgio", "libgobject", "libgpgme"}) {
        EXPECT_EQ(result.out.find(library), std::string::npos) << library << "\n" << result.out;
    }
}

TEST_F(HostTest, CommandLineMistakesAreRefused) {
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        const char* says;
    };
    const std::vector<Case> cases = {
        {{}, 2, "no command"},
        {{"drukuj"}, 2, "unknown command: drukuj"},
        {{"sql", "--db"}, 2, "--db needs a value"},
        {{"sql", "select 1"}, 2, "usage"},
        {{"demo-db", "--db", "x.db", "--scale", "0"}, 2, "--scale must be"},
        {{"demo-db", "--db", "x.db", "--seed", "abc"}, 2, "--seed needs a whole number"},
        {{"report", "11", "--db", "x.db", "--out", ""}, 2, "--out needs a folder"},
        {{"demo", "--db", "x.db", "--out", ""}, 2, "--out needs a folder"},
    };
    for (const auto& c : cases) {
        const Result result = host(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.says;
        // Both streams are searched together, so the test does not fix which of them carries the
        // message.
        EXPECT_NE((result.out + result.err).find(c.says), std::string::npos)
            << c.says << ": " << result.out << result.err;
    }
    // The name x.db is relative, so both the test's own current folder and the work folder are
    // checked for a stray file.
    EXPECT_FALSE(fs::exists("x.db"));
    EXPECT_FALSE(fs::exists(work_ / "x.db"));
}

TEST_F(HostTest, UnknownUserIsRefusedAndNothingIsWritten) {
    const fs::path out = work_ / "nikt";
    fs::remove_all(work_ / "wydruki");  // where options keeps its settings
    const std::string settings = "select count(*) from INTER_RAPORT_UZYTKOWNIK";
    const std::string before = rows(database(), settings);
    const std::vector<std::vector<std::string>> commands = {
        {"report", "11", "--db", database().string(), "--user", "999", "--out", out.string(),
         "--mode", "print", "--copies", "2"},
        {"options", "11", "--db", database().string(), "--user", "999"},
    };
    for (const auto& command : commands) {
        const Result result = host(command);
        EXPECT_EQ(result.exitCode, 1) << command[0];
        EXPECT_NE(result.err.find("no user 999"), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(work_ / "wydruki"));
    EXPECT_EQ(rows(database(), settings), before);
}

TEST_F(HostTest, OptionsKeepTheRightToChangeVariants) {
    const fs::path db = copyOfDatabase("rights.db");
    // User 4 may only run the ranking, user 5 not even that.
    ASSERT_EQ(host({"sql", "--db", db.string(),
                    "insert into UZYTKOWNIK (ID_UZYTKOWNIKA, NAZWA, ADMINISTRATOR) values "
                    "(4, 'Kasa', 0), (5, 'Gość', 0); "
                    "insert into UZYTKOWNIKGRUPY values (4, 2), (5, 3); "
                    "insert into DOSTEPDORAPORTOW values (2, 11, 2), (3, 11, 0)"})
                  .exitCode,
              0);
    const std::string variant =
        rows(db,
             "select ID_WARIANTU from WARIANT where ID_RAPORTU = 11 and NAZWA = 'Pierwsza "
             "dziesiątka'");
    ASSERT_FALSE(variant.empty());
    // Drops the newline that ends the printed row. The assertion above matters here, because on an
    // empty string size() - 1 would wrap around.
    const std::string id = variant.substr(0, variant.size() - 1);
    // Covers the parameters of every variant in a fixed order, so a change saved to the wrong
    // variant would show as well.
    const std::string parameters = "select KLUCZ, WARTOSC from WARIANT_PARAMETR order by 1, 2";
    const std::string before = rows(db, parameters);
    // One script serves all three users. Since the administrator's run with it succeeds, the two
    // refusals come from the user's rights and not from a faulty step.
    const fs::path script = writeFile("top3.txt", "type ?PAR:TOP 3\npress ?OK\n");
    for (const char* user : {"4", "5"}) {
        SCOPED_TRACE(user);
        const Result result = host({"options", "11", "--db", db.string(), "--variant", id, "--user",
                                    user, "--script", script.string()});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.err.find("Nie masz odpowiednich uprawnień aby edytować wariant raportu!"),
                  std::string::npos)
            << result.err;
        EXPECT_EQ(rows(db, parameters), before);
    }
    // The administrator saves the same script's change.
    const Result saved = host({"options", "11", "--db", db.string(), "--variant", id, "--user", "1",
                               "--script", script.string()});
    EXPECT_EQ(saved.exitCode, 0) << saved.err;
    EXPECT_NE(saved.out.find("Variant: Pierwsza dziesiątka (id " + id + ")"), std::string::npos)
        << saved.out;
    EXPECT_NE(rows(db, parameters), before);
}

TEST_F(HostTest, HostileRunsEndWithAClearError) {
    const fs::path out = work_ / "wrogie";
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> environment;
        // A string rather than a literal pointer, because the last case puts its message together
        // from a path at run time.
        std::string says;
    };
    // One hour against a limit of 60000 ms: the wait has to be refused, not begun, or the test
    // would hang.
    const fs::path longWait = writeFile("wait.txt", "key F9\nwait 3600000\n");
    const fs::path missingTemp = work_ / "no-such-temp";
    // /dev/zero never ends, so the script's length must be limited while reading; its file size
    // would tell nothing. The last case sets TMPDIR for the host's process alone.
    const std::vector<Case> cases = {
        {{"--script", "/dev/zero"}, {}, "the script /dev/zero is longer than 1048576 bytes"},
        {{"--script", longWait.string()}, {}, "longest wait, 60000 ms"},
        {{}, {"TMPDIR=" + missingTemp.string()}, missingTemp.string() + " (TMPDIR) does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        std::vector<std::string> arguments = {"report", "11",        "--db", database().string(),
                                              "--out",  out.string()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const Result result = host(arguments, c.environment);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        // The output folder must not exist after any case, so each refusal has to come before the
        // run prepares its output.
        EXPECT_FALSE(fs::exists(out));
    }
}

TEST_F(HostTest, ARefusedRunTellsTheReportsResponse) {
    // The invoice printed from a warehouse document that belongs to no trade document: the
    // printout refuses, while its print window completes.
    const std::string issue = value(
        "select min(ID_DOK_MAGAZYNOWEGO) from DOKUMENT_MAGAZYNOWY where "
        "isnull(ID_DOKUMENTU_HANDLOWEGO, 0) = 0 and isnull(ID_FZAL_ORG, 0) = 0");
    ASSERT_FALSE(issue.empty());
    const Result result = host({"report", "1", "--db", database().string(), "--context", "QD_WZ",
                                "--document", issue, "--out", (work_ / "refused").string()});
    // A report that declines to print still counts as a completed run: the exit code is 0 and the
    // refusal is told by the response in the output.
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(contains(result.out,
                         "Wybrany dokument magazynowy nie jest powiązany z żadnym dokumentem "
                         "handlowym!"))
        << result.out;
    EXPECT_TRUE(contains(result.out, "Report 1 output nothing.\nResponse: 2 (cancelled)\n"))
        << result.out;
    // The counterpart of the next test, where the line does appear because no context is given.
    EXPECT_FALSE(contains(result.out, "Launch context:")) << "the context was given";
}

TEST_F(HostTest, WithoutAContextTheReportRunsFromItsCataloguePlace) {
    const Result ranking = host({"report", "11", "--db", database().string(), "--mode", "print",
                                 "--out", (work_ / "place").string()});
    ASSERT_EQ(ranking.exitCode, 0) << ranking.err;
    EXPECT_TRUE(contains(ranking.out,
                         "Launch context: ANAL_SPRZ (the report's first place in the catalogue)\n"))
        << ranking.out;
    // The context found in the catalogue must also reach the report as its variable, not only the
    // message about it.
    EXPECT_TRUE(contains(ranking.out,
                         "\"$Raport_KontekstUruchomienia\", \"varchar(50)\", "
                         "\"ANAL_SPRZ\")"))
        << ranking.out;
    // The invoice has no place in the catalogue: it runs without a launch context.
    const Result invoice = host({"report", "1", "--db", database().string(), "--document",
                                 value("select min(ID_DOKUMENTU_HANDLOWEGO) from "
                                       "DOKUMENT_HANDLOWY where TYP_DOKUMENTU = 's'"),
                                 "--out", (work_ / "no-place").string()});
    ASSERT_EQ(invoice.exitCode, 0) << invoice.err;
    EXPECT_TRUE(
        contains(invoice.out, "Launch context: none (the report is not in the catalogue)\n"))
        << invoice.out;
}

}  // namespace
