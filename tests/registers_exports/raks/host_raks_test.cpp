// The RAKS exports run from the host on the demo database, as a person runs them: report 34
// through its print window, the file prompt, the date range and the two pickers, report 36 with
// a list filter; the tables read back with dbfread, the settlement postings' amounts against a
// plain SQLite sum of the documents marked as posted, the rate fields of the net postings
// against the documents' VAT rows, and the two entries the application calls.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/registers_exports/export_host_fixture.h"

namespace {

namespace fs = std::filesystem;

class HostRaksTest : public qv::testing::ExportHostFixture {
  protected:
    static void SetUpTestSuite() { openWork("qv_host_raks"); }

    // What dbfread makes of a table: Python's printout of `expression` over the records `r`;
    // nothing when the reader is not installed.
    static std::optional<std::string> dbfread(const fs::path& table,
                                              const std::string& expression) {
        const fs::path code = script("read.py",
                                     "import sys\ntry:\n    import dbfread\nexcept "
                                     "ImportError:\n    sys.exit(77)\nr = list("
                                     "dbfread.DBF(sys.argv[1], encoding='cp437'))\n"
                                     "print(" +
                                         expression + ")\n");
        const auto result = python({code.string(), table.string()});
        if (result.exitCode == 77) {
            return std::nullopt;
        }
        EXPECT_EQ(result.exitCode, 0) << result.err;
        std::string out = result.out;
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) {
            out.pop_back();
        }
        return out;
    }
};

TEST_F(HostRaksTest, Report34WritesThePostingsOfTheMarkedDocuments) {
    const fs::path commands =
        script("raks.txt",
               "key F9\nwindow \"Eksport dokumentów do programu RAKS\"\ntype ?NazwaPliku raks.dbf\n"
               "press ?Zatwierdz\nwindow \"Zakres dat\"\ndefault\nwindow Kasy\ndefault\n"
               "window \"Rachunki firmy\"\ndefault\nanswer\npress ?CLOSE\n");
    const auto result =
        host({"report", "34", "--db", database().string(), "--from", "2026-03-01", "--to",
              "2026-03-31", "--script", commands.string(), "--out", (work_ / "out34").string()});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("Zakończono generację pliku wymiany."), std::string::npos);
    // A bare name goes under the output folder, and the host names the file written.
    const fs::path table = work_ / "out34" / "raks.dbf";
    ASSERT_TRUE(fs::exists(table)) << result.out;
    EXPECT_NE(result.out.find("Export file: " + table.string() + "\n"), std::string::npos)
        << result.out;
    EXPECT_EQ(result.out.find("output nothing"), std::string::npos) << result.out;
    const std::string posted = sqlite(
        "select printf('%.2f', sum(WARTOSC_BRUTTO)) || ' ' || count(*) from DOKUMENT_HANDLOWY "
        "where DOK_ZAKSIEGOWANY=1");
    // Exactly the documents of the period, of the first company, ordinary ones.
    const std::string wybrane =
        "a.ID_FIRMY=1 and a.DOK_HANDLOWY=1 and a.TRYBREJESTRACJI=0 and a.DATA_WYSTAWIENIA "
        "between 82243 and 82273 and a.ID_TYPU <> (select min(ID_TYPU) from "
        "TYP_DOKUMENTU_HANDLOWEGO where ID_FIRMY=1 and SYGNATURA='PR')";
    EXPECT_EQ(posted, sqlite("select printf('%.2f', sum(WARTOSC_BRUTTO)) || ' ' || count(*) from "
                             "DOKUMENT_HANDLOWY a where " +
                             wybrane +
                             " and exists (select 1 from INTER_DOKH_VAT v where "
                             "v.ID_DOKUMENTU_HANDLOWEGO=a.ID_DOKUMENTU_HANDLOWEGO)"));
    // Every VAT row in the rate fields of its net posting, today's rates too.
    const auto sumy = sumyStawek("raks", table);
    if (!sumy) {
        GTEST_SKIP() << "python3-dbfread is not installed";
    }
    EXPECT_EQ(*sumy, wierszeVat(wybrane));
    const auto read =
        dbfread(table,
                "'%.2f %d' % (sum(x['KWOTA'] for x in r if x['RODZ_TRANS'] == '7' and "
                "x['ROZL_WN'] != x['ROZL_MA']), len([x for x in r if x['RODZ_TRANS'] == '7' and "
                "x['ROZL_WN'] != x['ROZL_MA']]))");
    if (!read) {
        GTEST_SKIP() << "python3-dbfread is not installed";
    }
    EXPECT_EQ(*read, posted);
    EXPECT_NE(sqlite("select count(*) from DOKUMENT_FINANSOWY where DOK_ZAKSIEGOWANY=1"), "0");
}

TEST_F(HostRaksTest, Report36WritesTheListsDocuments) {
    const fs::path commands = script("hurt.txt",
                                     "key F9\ntype ?NazwaPliku hurt.dbf\npress ?Zatwierdz\nanswer\n"
                                     "press ?CLOSE\n");
    const auto result = host({"report", "36", "--db", database().string(), "--filter",
                              "DOKH:DATA_WYSTAWIENIA >= 82243", "--script", commands.string(),
                              "--out", (work_ / "out36").string()});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    const fs::path table = work_ / "out36" / "hurt.dbf";
    ASSERT_TRUE(fs::exists(table)) << result.out;
    const std::string documents = sqlite(
        "select count(*) from DOKUMENT_HANDLOWY where ID_FIRMY=1 and DOK_HANDLOWY=1 and "
        "TRYBREJESTRACJI=0 and TYP_DOKUMENTU='s' and DATA_WYSTAWIENIA >= 82243");
    const auto read = dbfread(table, "len(set(x['NR_DOKUM'] for x in r))");
    if (!read) {
        GTEST_SKIP() << "python3-dbfread is not installed";
    }
    EXPECT_EQ(*read, documents);
    EXPECT_EQ(sqlite("select count(*) from DOKUMENT_HANDLOWY where DOK_ZAKSIEGOWANY=1 and "
                     "DATA_WYSTAWIENIA >= 82243 and ID_FIRMY=1 and TYP_DOKUMENTU='s'"),
              documents);
}

// A file-size limit (RLIMIT_FSIZE, set by the shell before the host starts) is an ordinary
// write error: the stop box names the target, the host exits 1, no temporary file stays, an
// older file keeps its content and nothing is marked as posted.
TEST_F(HostRaksTest, FileSizeLimitIsAWriteErrorThatLeavesNothingBehind) {
    const fs::path out = work_ / "limit";
    fs::create_directories(out);
    const fs::path table = out / "hurt.dbf";
    {
        std::ofstream older(table, std::ios::binary);
        older << "older";
    }
    const std::string postedBefore =
        sqlite("select count(*) from DOKUMENT_HANDLOWY where DOK_ZAKSIEGOWANY=1");
    const fs::path commands = script("limit.txt",
                                     "key F9\ntype ?NazwaPliku hurt.dbf\npress ?Zatwierdz\n"
                                     "answer Yes\nanswer\npress ?CLOSE\n");
    // 64 blocks of 512 bytes: far below the table, above the host's own output.
    const auto result = qv::testing::runProgram(
        {"/bin/sh", "-c", "ulimit -f 64 && exec \"$@\"", "sh", QV_HOST_BINARY, "report", "36",
         "--db", database().string(), "--filter", "DOKH:DATA_WYSTAWIENIA >= 80000", "--script",
         commands.string(), "--out", out.string()},
        work_);
    EXPECT_EQ(result.exitCode, 1) << result.out << result.err;
    EXPECT_NE(result.out.find(table.string() + ": File too large"), std::string::npos)
        << result.out;
    for (const auto& entry : fs::directory_iterator(out)) {
        EXPECT_FALSE(entry.path().filename().string().starts_with(".hurt.dbf"))
            << entry.path();  // no temporary file
    }
    EXPECT_EQ(qv::testing::readWholeFile(table), "older");
    EXPECT_EQ(sqlite("select count(*) from DOKUMENT_HANDLOWY where DOK_ZAKSIEGOWANY=1"),
              postedBefore);
}

// A run that showed a stop box exits 1: a report whose statement failed (the register) and an
// export that stopped (report 34's pass query); neither names an export file.
TEST_F(HostRaksTest, FailedReportAndFailedExportExit1) {
    const fs::path broken = copyOfDatabase("bez_widoku.db");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(broken.c_str(), &db), SQLITE_OK);
        const int rc = sqlite3_exec(db, "drop view INTER_DOKH_VAT_V", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK);
    }
    const fs::path commands =
        script("broken34.txt",
               "key F9\nwindow \"Eksport dokumentów do programu RAKS\"\ntype ?NazwaPliku b.dbf\n"
               "press ?Zatwierdz\nwindow \"Zakres dat\"\ndefault\nwindow Kasy\ndefault\n"
               "window \"Rachunki firmy\"\ndefault\nanswer\npress ?CLOSE\n");
    const std::vector<std::vector<std::string>> runs = {
        {"report", "10", "--db", broken.string(), "--out", (work_ / "broken10").string()},
        {"report", "34", "--db", broken.string(), "--from", "2026-03-01", "--to", "2026-03-31",
         "--script", commands.string(), "--out", (work_ / "broken34").string()},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run[1]);
        const auto result = host(run);
        EXPECT_EQ(result.exitCode, 1) << result.out << result.err;
        EXPECT_NE(result.out.find("no such table: INTER_DOKH_VAT_V"), std::string::npos)
            << result.out;
        EXPECT_NE(result.err.find("failed"), std::string::npos) << result.err;
        EXPECT_EQ(result.out.find("Export file:"), std::string::npos) << result.out;
    }
    EXPECT_FALSE(fs::exists(work_ / "broken34" / "b.dbf"));
}

TEST_F(HostRaksTest, TheEntriesTheApplicationCalls) {
    const auto window =
        host({"call", "REJESTRDORAKSA_WAR", "34", "0", "--db", database().string(), "--script",
              script("war.txt", "type ?NAZWAWARIANTU Nowy\npress ?OK\n").string()});
    EXPECT_EQ(window.exitCode, 0) << window.out << window.err;
    EXPECT_NE(window.out.find("Variant: Nowy"), std::string::npos) << window.out;
    const auto prompt =
        host({"call", "REJESTRDORAKSA_PRE", "x.dbf", "--db", database().string(), "--script",
              script("pre.txt", "type ?NazwaPliku inny.dbf\npress ?Zatwierdz\n").string()});
    EXPECT_EQ(prompt.exitCode, 0) << prompt.out << prompt.err;
    EXPECT_NE(prompt.out.find("Response: 1\nFile: inny.dbf"), std::string::npos) << prompt.out;
}

}  // namespace
