// The operating-system services: real programs started with argument vectors, exit codes,
// directories, and the recording stand-in that tests of the library use.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/os/os.h"
#include "platform/os/recording_os.h"

namespace fs = std::filesystem;
using qv::os::ProgramStart;
using qv::os::RecordingOs;
using qv::os::SystemOs;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A private folder for one test, removed afterwards.
class TempFolder {
  public:
    TempFolder() {
        path_ = fs::temp_directory_path() /
                ("qv_os_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Sets an environment variable for the scope of a test.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SystemOsTest, ArgumentsReachTheProgramAsTheyAreWithNoShellBetween) {
    TempFolder folder;
    fs::path output = folder.path() / "out.txt";
    const std::vector<std::string> awkward = {"two words",     "\"quoted\"", "'single'", "$HOME",
                                              "a;echo hacked", "`id`",       "$(id)",    "*",
                                              "back\\slash",   "",           "zażółć"};
    ProgramStart start;
    start.arguments = {"printf", "[%s]\n"};
    start.arguments.insert(start.arguments.end(), awkward.begin(), awkward.end());
    start.standardOutputFile = output;

    EXPECT_EQ(SystemOs().startProgram(start), 0);
    std::string expected;
    for (const std::string& argument : awkward) {
        expected += "[" + argument + "]\n";
    }
    EXPECT_EQ(readFile(output), expected);

    // The output file is truncated, not appended to.
    start.arguments = {"/usr/bin/printf", "again"};
    SystemOs().startProgram(start);
    EXPECT_EQ(readFile(output), "again");
}

TEST(SystemOsTest, WaitedProgramsGiveTheirExitCode) {
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{"true"}, 0},
        {{"false"}, 1},
        {{"sh", "-c", "exit 7"}, 7},
        {{"sh", "-c", "kill -TERM $$"}, 128 + SIGTERM},
    };
    for (const auto& [arguments, code] : cases) {
        EXPECT_EQ(SystemOs().startProgram({arguments, true, {}}), code) << arguments.back();
    }
}

TEST(SystemOsTest, ProgramsThatCannotStartAreReportedByName) {
    TempFolder folder;
    const ProgramStart cases[] = {
        {{"qv-no-such-program", "x"}, true, {}},
        {{"qv-no-such-program", "x"}, false, {}},
        {{(folder.path() / "missing").string()}, true, {}},
        {{"true"}, true, (folder.path() / "no" / "such" / "folder.txt").string()},
        {{}, true, {}},
    };
    for (const ProgramStart& start : cases) {
        try {
            SystemOs().startProgram(start);
            ADD_FAILURE() << "started " << (start.arguments.empty() ? "" : start.arguments[0]);
        } catch (const std::system_error& error) {
            if (!start.arguments.empty()) {
                EXPECT_NE(std::string(error.what()).find(start.arguments[0]), std::string::npos)
                    << error.what();
            }
        }
    }
}

TEST(SystemOsTest, ProgramNotWaitedForRunsOnAndLeavesNoZombie) {
    // The program waits for a gate file that we make only after the start returned; a
    // start that waited for it would see it give up after five seconds instead.
    TempFolder folder;
    fs::path gate = folder.path() / "gate";
    fs::path output = folder.path() / "late.txt";
    const std::string script =
        "i=0; while [ ! -e \"$1\" ] && [ $i -lt 500 ]; do sleep 0.01; i=$((i+1)); done; "
        "if [ -e \"$1\" ]; then printf done; else printf 'gave up'; fi";
    EXPECT_EQ(SystemOs().startProgram(
                  {{"sh", "-c", script, "sh", gate.string()}, false, output.string()}),
              0);
    EXPECT_EQ(readFile(output), "");
    std::ofstream(gate) << "open";
    std::string seen;
    for (int i = 0; i < 1000 && seen.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        seen = readFile(output);
    }
    EXPECT_EQ(seen, "done");
    // The program was never a child of ours that someone would have to reap.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST(SystemOsTest, DocumentsOpenWithTheDesktopOpenerGivenThePathAsOneArgument) {
    // A stand-in xdg-open first in PATH writes down the arguments it was given.
    TempFolder folder;
    fs::path record = folder.path() / "opened.txt";
    fs::path opener = folder.path() / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nprintf '[%s]' \"$@\" >> '" << record.string() << "'\n";
    fs::permissions(opener, fs::perms::owner_all);
    std::string path = folder.path().string() + ":" + std::getenv("PATH");
    ScopedEnv searchPath("PATH", path.c_str());

    SystemOs().openDocument("/tmp/raport 1;rm -rf x.pdf");
    SystemOs().openDocument("-faktura.pdf");
    std::string seen;
    for (int i = 0; i < 500 && std::count(seen.begin(), seen.end(), ']') < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        seen = readFile(record);
    }
    EXPECT_NE(seen.find("[/tmp/raport 1;rm -rf x.pdf]"), std::string::npos) << seen;
    EXPECT_NE(seen.find("[./-faktura.pdf]"), std::string::npos) << seen;
    EXPECT_THROW(SystemOs().openDocument(""), std::system_error);
}

TEST(SystemOsTest, CurrentDirectoryIsSetAndRestored) {
    TempFolder folder;
    SystemOs os;
    const std::string saved = os.currentDirectory();
    const std::string target = fs::canonical(folder.path()).string();

    os.setCurrentDirectory(target);
    EXPECT_EQ(os.currentDirectory(), target);
    EXPECT_TRUE(fs::equivalent(fs::current_path(), folder.path()));
    EXPECT_THROW(os.setCurrentDirectory(target + "/missing"), std::system_error);
    EXPECT_EQ(os.currentDirectory(), target) << "a failed change leaves the directory as it was";

    os.setCurrentDirectory(saved);
    EXPECT_EQ(os.currentDirectory(), saved);
}

TEST(SystemOsTest, TemporaryDirectoryEndsInASlash) {
    const std::pair<const char*, const char*> cases[] = {
        {"/var/tmp", "/var/tmp/"},
        {"/srv/temp/", "/srv/temp/"},
        {"", "/tmp/"},
        {nullptr, "/tmp/"},
    };
    for (const auto& [tmpdir, expected] : cases) {
        ScopedEnv env("TMPDIR", tmpdir);
        EXPECT_EQ(SystemOs().temporaryDirectory(), expected) << (tmpdir ? tmpdir : "unset");
    }
}

TEST(SystemOsTest, SleepLastsAtLeastTheTimeAsked) {
    auto begin = std::chrono::steady_clock::now();
    SystemOs().sleepMs(30);
    EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(30));
}

TEST(RecordingOsTest, StandsInForTheProcessAndRecordsWhatWasAsked) {
    const std::string realDirectory = fs::current_path().string();
    RecordingOs fake;
    fake.exitCodes["notepad"] = 3;
    fake.missingPrograms.insert("Lumrex.exe");
    {
        qv::os::ScopedOsServices scope(fake);
        qv::os::Os& os = qv::os::osServices();
        EXPECT_EQ(os.startProgram({{"notepad", "a b.txt"}, true, {}}), 3);
        EXPECT_EQ(os.startProgram({{"notepad", "c.txt"}, false, {}}), 0);
        EXPECT_THROW(os.startProgram({{"Lumrex.exe", "\"x\""}, false, {}}), std::system_error);
        os.openDocument("/tmp/wiadomosc.eml");
        os.setCurrentDirectory("/nowhere");
        EXPECT_EQ(os.currentDirectory(), "/nowhere");
        os.sleepMs(250);
    }
    EXPECT_NE(dynamic_cast<SystemOs*>(&qv::os::osServices()), nullptr);
    EXPECT_EQ(fs::current_path().string(), realDirectory) << "the fake changes nothing real";

    ASSERT_EQ(fake.startedPrograms.size(), 3U);
    EXPECT_EQ(fake.startedPrograms[0].arguments, (std::vector<std::string>{"notepad", "a b.txt"}));
    EXPECT_TRUE(fake.startedPrograms[0].wait);
    EXPECT_FALSE(fake.startedPrograms[1].wait);
    EXPECT_EQ(fake.startedPrograms[2].arguments[0], "Lumrex.exe");
    EXPECT_EQ(fake.openedDocuments, (std::vector<std::string>{"/tmp/wiadomosc.eml"}));
    EXPECT_EQ(fake.directoryChanges, (std::vector<std::string>{"/nowhere"}));
    EXPECT_EQ(fake.sleeps, (std::vector<int>{250}));
}

}  // namespace
