// The host's report and demo commands, run as a separate program on a demo database: where the
// preview, the printed job and the e-mail message end up, and the command-line mistakes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a program with an argument vector (no shell); its output goes to files in `work`.
Result runProgram(std::vector<std::string> words, const fs::path& work) {
    const fs::path outFile = work / "stdout.txt";
    const fs::path errFile = work / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<char*> argv;
    for (auto& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    Result result;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = readFile(outFile);
    result.err = readFile(errFile);
    return result;
}

class HostReportTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        work_ = new fs::path(fs::temp_directory_path() /
                             ("qv_host_report_test_" + std::to_string(getpid())));
        fs::create_directories(*work_);
        ASSERT_EQ(host({"demo-db", "--db", database().string()}).exitCode, 0);
    }
    static void TearDownTestSuite() {
        fs::remove_all(*work_);
        delete work_;
    }
    static fs::path database() { return *work_ / "demo.db"; }
    static fs::path out(const std::string& name) { return *work_ / name; }
    static Result host(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), QV_HOST_BINARY);
        return runProgram(std::move(arguments), *work_);
    }
    static std::string pdfText(const fs::path& pdf) {
        return runProgram({"pdftotext", "-layout", pdf.string(), "-"}, *work_).out;
    }

    static fs::path* work_;
};

fs::path* HostReportTest::work_ = nullptr;

TEST_F(HostReportTest, PreviewWritesAPdfOfTheRanking) {
    const Result result = host({"report", "52", "--db", database().string(), "--from", "2025-01-01",
                                "--to", "2025-12-31", "--out", out("preview").string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const fs::path pdf = out("preview") / "podglad-0001.pdf";
    EXPECT_NE(result.out.find(pdf.string()), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Response: 2"), std::string::npos) << result.out;
    const std::string text = pdfText(pdf);
    for (const char* expected : {"Najlepsi dostawcy", "Hurtownia Mazur", "01.01.2025 - 31.12.2025",
                                 "PODSUMOWANIE", "Strona"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
}

TEST_F(HostReportTest, PrintReachesTheFilePrinterWithTheCopies) {
    const Result result = host({"report", "11", "--db", database().string(), "--mode", "print",
                                "--copies", "3", "--out", out("print").string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("3 copies"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Response: 1"), std::string::npos) << result.out;
    const std::string log = readFile(out("print") / "drukarka" / "wydruki.txt");
    EXPECT_NE(log.find("wydruk-0001.pdf\tDrukarka plikowa\t3\t"), std::string::npos) << log;
}

TEST_F(HostReportTest, EmailLeavesTheUnsentMessage) {
    const Result result = host({"report", "11", "--db", database().string(), "--mode", "email",
                                "--out", out("email").string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(out("email") / "VH")) {
        files.push_back(entry.path());
    }
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".eml");
    EXPECT_NE(result.out.find("E-mail message: " + files[0].string()), std::string::npos)
        << result.out;
    EXPECT_NE(readFile(files[0]).find("raport.rtf"), std::string::npos);
}

TEST_F(HostReportTest, ACompanyWithoutRowsIsNothingToPreview) {
    const Result result = host({"report", "11", "--db", database().string(), "--company", "7",
                                "--out", out("none").string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("Nothing to Preview."), std::string::npos) << result.out;
    EXPECT_FALSE(fs::exists(out("none") / "podglad-0001.pdf"));
}

TEST_F(HostReportTest, DemoRunsTheBestCustomersToAPreview) {
    const Result result =
        host({"demo", "--db", database().string(), "--out", out("demo").string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const fs::path pdf = out("demo") / "podglad-0001.pdf";
    EXPECT_NE(result.out.find("Hurtownia Mazur"), std::string::npos);
    EXPECT_NE(result.out.find(pdf.string()), std::string::npos) << result.out;
    EXPECT_NE(pdfText(pdf).find("Najlepsi odbiorcy"), std::string::npos);
}

TEST_F(HostReportTest, CommandLineMistakesAreRefused) {
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        const char* says;
    };
    const std::string db = database().string();
    const std::vector<Case> cases = {
        {{"report", "11", "--db", db, "--mode", "fax"}, 2, "--mode must be"},
        {{"report", "11", "--db", db, "--from", "2025-13-01"}, 2, "--from needs a date"},
        {{"report", "11", "--db", db, "--copies", "0"}, 2, "--copies"},
        {{"report", "12", "--db", db}, 2, "report 12 cannot be run"},
        {{"report", "11"}, 2, "--db"},
        {{"report", "11", "--db", (*work_ / "missing.db").string()}, 1, "no database"},
    };
    for (const auto& c : cases) {
        const Result result = host(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.says;
        EXPECT_NE((result.out + result.err).find(c.says), std::string::npos)
            << c.says << ": " << result.out << result.err;
    }
    EXPECT_FALSE(fs::exists(*work_ / "missing.db"));
}

}  // namespace
