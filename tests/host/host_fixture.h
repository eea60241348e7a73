#pragma once
// The tests of the quorvane command line: a work folder of the suite's own with a demo database
// the host generates, and the host run there as a separate program.

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/host/run_program.h"

namespace qv::testing {

class HostFixture : public ::testing::Test {
  protected:
    using Result = ProgramResult;

    // Makes the work folder /tmp/<name>_<pid> and the demo database of the seed in it.
    static void makeWork(const std::string& name, const std::string& seed) {
        work_ = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()));
        std::filesystem::create_directories(work_);
        const Result made = host({"demo-db", "--db", database().string(), "--seed", seed});
        ASSERT_EQ(made.exitCode, 0) << made.err;
        ASSERT_NE(made.out.find("Generated"), std::string::npos) << made.out;
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(work_); }

    static std::filesystem::path database() { return work_ / "demo.db"; }
    static Result host(std::vector<std::string> arguments,
                       const std::vector<std::string>& environment = {}) {
        arguments.insert(arguments.begin(), QV_HOST_BINARY);
        return runProgram(std::move(arguments), work_, environment);
    }
    // The rows of a statement on a database, as the sql command prints them.
    static std::string rows(const std::filesystem::path& db, const std::string& statement) {
        const Result result = host({"sql", "--db", db.string(), statement});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return result.out;
    }
    // The first value of a statement on the suite's database.
    static std::string value(const std::string& statement) {
        const std::string text = rows(database(), statement);
        return text.substr(0, text.find_first_of("\t\n"));
    }
    // A copy of the demo database for a test that changes it.
    static std::filesystem::path copyOfDatabase(const std::string& name) {
        const std::filesystem::path copy = work_ / name;
        std::filesystem::copy_file(database(), copy,
                                   std::filesystem::copy_options::overwrite_existing);
        return copy;
    }
    static std::filesystem::path writeFile(const std::string& name, const std::string& text) {
        const std::filesystem::path file = work_ / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    static inline std::filesystem::path work_;
};

inline bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace qv::testing
