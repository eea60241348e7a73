// The quorvane command line, run as a separate program on a demo database it generates.

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/run_program.h"

namespace {

namespace fs = std::filesystem;

using Result = qv::testing::ProgramResult;

class HostTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        work_ = fs::temp_directory_path() / ("qv_host_test_" + std::to_string(getpid()));
        fs::create_directories(work_);
        const Result made = host({"demo-db", "--db", database().string(), "--seed", "42"});
        ASSERT_EQ(made.exitCode, 0) << made.err;
        ASSERT_NE(made.out.find("Generated"), std::string::npos) << made.out;
    }
    static void TearDownTestSuite() { fs::remove_all(work_); }
    static fs::path database() { return work_ / "demo.db"; }
    static Result host(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), QV_HOST_BINARY);
        return qv::testing::runProgram(std::move(arguments), work_);
    }
    static inline fs::path work_;
};

TEST_F(HostTest, SqlPrintsTheRowsTabSeparated) {
    const Result result =
        host({"sql", "--db", database().string(), "select ID_FIRMY, NAZWA from FIRMA order by 1"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "1\tHurtownia Mazur\n2\tPH Wisła\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(HostTest, SqlTakesTheSystemsTransactSql) {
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
    EXPECT_NE(result.err.find("NIE_MA_TAKIEJ"), std::string::npos) << result.err;
}

TEST_F(HostTest, SqlOnAMissingFileFailsWithoutCreatingIt) {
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
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
}

TEST_F(HostTest, DemoCreatesTheDatabaseWhenMissingAndSummarisesIt) {
    const fs::path file = work_ / "sub" / "main.db";
    const Result result = host({"demo", "--db", file.string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(fs::exists(file));
    for (const char* text : {"Created the demo database", "Hurtownia Mazur", "PH Wisła",
                             "Document positions: ", "Settlements: "}) {
        EXPECT_NE(result.out.find(text), std::string::npos) << text << "\n" << result.out;
    }
    const Result again = host({"demo", "--db", file.string()});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.out.find("Created"), std::string::npos);
}

TEST_F(HostTest, HelpListsEveryCommand) {
    const Result result = host({"--help"});
    EXPECT_EQ(result.exitCode, 0);
    for (const char* command : {"\n  demo [", "\n  report ID", "\n  options ID", "\n  demo-db --db",
                                "\n  sql --db", "\n  --help"}) {
        EXPECT_NE(result.out.find(command), std::string::npos) << command << "\n" << result.out;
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
    };
    for (const auto& c : cases) {
        const Result result = host(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.says;
        EXPECT_NE((result.out + result.err).find(c.says), std::string::npos)
            << c.says << ": " << result.out << result.err;
    }
    EXPECT_FALSE(fs::exists("x.db"));
}

}  // namespace
