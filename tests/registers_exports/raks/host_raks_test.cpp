// The RAKS exports run from the host on the demo database, as a person runs them: report 34
// through its print window, the file prompt, the date range and the two pickers, report 36 with
// a list filter; the tables read back with dbfread, the settlement postings' amounts against a
// plain SQLite sum of the documents marked as posted, and the two entries the application calls.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/host/run_program.h"

namespace {

namespace fs = std::filesystem;
using qv::testing::runProgram;

class HostRaksTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        work_ = fs::temp_directory_path() / ("qv_host_raks_" + std::to_string(getpid()));
        fs::create_directories(work_);
        ASSERT_EQ(host({"demo-db", "--db", database().string()}).exitCode, 0);
    }
    static void TearDownTestSuite() { fs::remove_all(work_); }
    static fs::path database() { return work_ / "demo.db"; }
    static qv::testing::ProgramResult host(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), QV_HOST_BINARY);
        return runProgram(std::move(arguments), work_);
    }
    static fs::path script(const std::string& name, const std::string& text) {
        const fs::path path = work_ / name;
        std::ofstream(path) << text;
        return path;
    }
    // A value the sqlite3 library reads from the database; the texts' collation compares
    // them as bytes here (the demo's codes are plain ASCII).
    static std::string sql(const std::string& statement) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(database().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_create_collation(db, "TSQL", SQLITE_UTF8, nullptr,
                                 [](void*, int la, const void* a, int lb, const void* b) {
                                     const int n = la < lb ? la : lb;
                                     const int c = std::memcmp(a, b, static_cast<std::size_t>(n));
                                     return c != 0 ? c : la - lb;
                                 });
        sqlite3_stmt* stmt = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db, statement.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0) != nullptr) {
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return out;
    }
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
        const auto result = runProgram({"/usr/bin/python3", code.string(), table.string()}, work_);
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

    static inline fs::path work_;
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
    const fs::path table = work_ / "raks.dbf";
    ASSERT_TRUE(fs::exists(table)) << result.out;
    const std::string posted =
        sql("select printf('%.2f', sum(WARTOSC_BRUTTO)) || ' ' || count(*) from DOKUMENT_HANDLOWY "
            "where DOK_ZAKSIEGOWANY=1");
    // Exactly the documents of the period, of the first company, ordinary ones.
    EXPECT_EQ(posted, sql("select printf('%.2f', sum(WARTOSC_BRUTTO)) || ' ' || count(*) from "
                          "DOKUMENT_HANDLOWY a where a.ID_FIRMY=1 and a.DOK_HANDLOWY=1 and "
                          "a.TRYBREJESTRACJI=0 and a.DATA_WYSTAWIENIA between 82243 and 82273 "
                          "and exists (select 1 from INTER_DOKH_VAT v where "
                          "v.ID_DOKUMENTU_HANDLOWEGO=a.ID_DOKUMENTU_HANDLOWEGO) and "
                          "a.ID_TYPU <> (select min(ID_TYPU) from TYP_DOKUMENTU_HANDLOWEGO where "
                          "ID_FIRMY=1 and SYGNATURA='PR')"));
    const auto read =
        dbfread(table,
                "'%.2f %d' % (sum(x['KWOTA'] for x in r if x['RODZ_TRANS'] == '7' and "
                "x['ROZL_WN'] != x['ROZL_MA']), len([x for x in r if x['RODZ_TRANS'] == '7' and "
                "x['ROZL_WN'] != x['ROZL_MA']]))");
    if (!read) {
        GTEST_SKIP() << "python3-dbfread is not installed";
    }
    EXPECT_EQ(*read, posted);
    EXPECT_NE(sql("select count(*) from DOKUMENT_FINANSOWY where DOK_ZAKSIEGOWANY=1"), "0");
}

TEST_F(HostRaksTest, Report36WritesTheListsDocuments) {
    const fs::path commands = script("hurt.txt",
                                     "key F9\ntype ?NazwaPliku hurt.dbf\npress ?Zatwierdz\nanswer\n"
                                     "press ?CLOSE\n");
    const auto result = host({"report", "36", "--db", database().string(), "--filter",
                              "DOKH:DATA_WYSTAWIENIA >= 82243", "--script", commands.string(),
                              "--out", (work_ / "out36").string()});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    const fs::path table = work_ / "hurt.dbf";
    ASSERT_TRUE(fs::exists(table)) << result.out;
    const std::string documents =
        sql("select count(*) from DOKUMENT_HANDLOWY where ID_FIRMY=1 and DOK_HANDLOWY=1 and "
            "TRYBREJESTRACJI=0 and TYP_DOKUMENTU='s' and DATA_WYSTAWIENIA >= 82243");
    const auto read = dbfread(table, "len(set(x['NR_DOKUM'] for x in r))");
    if (!read) {
        GTEST_SKIP() << "python3-dbfread is not installed";
    }
    EXPECT_EQ(*read, documents);
    EXPECT_EQ(sql("select count(*) from DOKUMENT_HANDLOWY where DOK_ZAKSIEGOWANY=1 and "
                  "DATA_WYSTAWIENIA >= 82243 and ID_FIRMY=1 and TYP_DOKUMENTU='s'"),
              documents);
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
