// The report's progress window drawn on standard error when that is a terminal: the host run
// under a pseudo-terminal shows the window's title, rows and per cent in place and clears the
// line at the end; with standard error in a file nothing of it is written.

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <regex>
#include <string>
#include <vector>

#include "host/progress_line.h"
#include "platform/runtime/windows/window.h"
#include "tests/host/host_fixture.h"

namespace {

namespace fs = std::filesystem;
using qv::testing::contains;

constexpr std::string_view kClearLine = "\r\x1b[K";

class ProgressTest : public qv::testing::HostFixture {
  protected:
    static void SetUpTestSuite() { makeWork("qv_host_progress_test", "42"); }

    // The host with standard error on a pseudo-terminal (standard output in a file): what the
    // terminal received.
    static std::string onTerminal(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), QV_HOST_BINARY);
        std::vector<char*> argv;
        for (auto& word : arguments) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        const std::string outFile = (work_ / "stdout.txt").string();
        int master = -1;
        const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
        if (pid == 0) {
            const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out < 0 || ::dup2(out, 1) < 0 || ::chdir(work_.c_str()) != 0) {
                ::_exit(126);
            }
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        std::string seen;
        if (pid < 0) {
            ADD_FAILURE() << "no pseudo-terminal";
            return seen;
        }
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n > 0) {
                seen.append(buffer, static_cast<std::size_t>(n));
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                break;  // EIO once the host and its terminal are gone
            }
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(master);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << seen;
        return seen;
    }

    static std::vector<std::string> salesRegister(const std::string& out) {
        return {"report",    "10",         "--db",   database().string(),
                "--context", "REJ_DOK",    "--from", "2025-01-01",
                "--to",      "2025-12-31", "--out",  (work_ / out).string()};
    }
};

TEST_F(ProgressTest, ATerminalSeesTheWindowDrawnInPlaceAndClearedAtTheEnd) {
    const std::string seen = onTerminal(salesRegister("terminal"));
    // Each drawing starts at the line's beginning and clears what an earlier one left.
    const std::regex drawing(
        "\r(Generating Report|Printing Report)(  [0-9]+(/[0-9]+)?)?  "
        "([0-9]{1,3})%\x1b\\[K");
    std::vector<int> percents;
    for (auto it = std::sregex_iterator(seen.begin(), seen.end(), drawing);
         it != std::sregex_iterator(); ++it) {
        percents.push_back(std::stoi((*it)[4].str()));
    }
    ASSERT_FALSE(percents.empty()) << seen;
    for (std::size_t i = 1; i < percents.size(); ++i) {
        EXPECT_LE(percents[i - 1], percents[i]) << seen;
    }
    EXPECT_LE(percents.back(), 100);
    // The last drawing is cleared, and nothing but drawings and their clearing is written.
    EXPECT_TRUE(seen.ends_with(kClearLine)) << seen;
    EXPECT_EQ(
        std::regex_replace(std::regex_replace(seen, drawing, ""), std::regex("\r\x1b\\[K"), ""), "")
        << seen;
    // The report's own output is unchanged on standard output and in the output folder.
    EXPECT_TRUE(contains(qv::testing::readWholeFile(work_ / "stdout.txt"), "Response: 1"));
    EXPECT_TRUE(fs::exists(work_ / "terminal" / "podglad-0001.pdf"));
}

TEST_F(ProgressTest, StandardErrorInAFileGetsNoDrawing) {
    const Result result = host(salesRegister("file"));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(contains(result.out, "Response: 1")) << result.out;
}

// What the line shows of a window: only a visible working window with a progress bar, its rows
// as the bar's count says and the per cent of the bar's range.
TEST(ProgressLineTest, TheLineOfAWindow) {
    using qv::win::Kind;
    struct Case {
        const char* what;
        bool hidden;
        int timer;
        bool bar;
        const char* count;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"working", false, 1, true, "120/400", "Generating Report  120/400  30%"},
        {"no count yet", false, 1, true, nullptr, "Generating Report  30%"},
        {"hidden in group printing", true, 1, true, "1", ""},
        {"not working", false, 0, true, "1", ""},
        {"no bar", false, 1, false, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qv::win::Window window("Generating Report", "Progress");
        window.add(Kind::String, "?PROGRESS:USERSTRING");
        if (c.bar) {
            const int bar = window.add(Kind::Progress, "?PROGRESS:THERMOMETER");
            window.control(bar).low = 100;
            window.control(bar).high = 300;
            window.setValue(bar, "160");
            if (c.count != nullptr) {
                window.control(bar).extra["count"] = c.count;
            }
        }
        window.setTimer(c.timer);
        window.setHidden(c.hidden);
        EXPECT_EQ(qv::host::ProgressLine::text(window), "") << "a closed window";
        window.open();
        EXPECT_EQ(qv::host::ProgressLine::text(window), c.line);
        window.close();
    }
}

}  // namespace
