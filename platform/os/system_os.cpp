#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/os/os.h"

extern char** environ;

namespace qv::os {

namespace {

std::atomic<Os*> currentServices{nullptr};

[[noreturn]] void fail(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

// A file descriptor, closed when it goes.
class UniqueFd {
  public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int get() const { return fd_; }

  private:
    int fd_ = -1;
};

// What the new process does to its descriptors before the program runs.
class FileActions {
  public:
    FileActions() { posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_;
};

std::vector<char*> argumentVector(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    return argv;
}

// Waits for a child; its exit code, or 128 + the signal that ended it.
int waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            fail(errno, "cannot wait for process " + std::to_string(pid));
        }
    }
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    return WEXITSTATUS(status);
}

// Starts a program nobody waits for without leaving a zombie behind: an intermediate
// process starts it and ends at once, so the program is handed to init, which reaps it.
// The intermediate's exit code carries posix_spawnp's error to us.
void startDetached(const char* program, posix_spawn_file_actions_t* actions, char** argv) {
    pid_t intermediate = ::fork();
    if (intermediate < 0) {
        fail(errno, std::string("cannot start program ") + program);
    }
    if (intermediate == 0) {
        pid_t pid = 0;
        int error = posix_spawnp(&pid, program, actions, nullptr, argv, environ);
        ::_exit(error);
    }
    int error = waitFor(intermediate);
    if (error != 0) {
        fail(error, std::string("cannot start program ") + program);
    }
}

// The file that takes the program's standard output, or -1 when it keeps ours.
int openOutput(const ProgramStart& start) {
    if (start.standardOutputFile.empty()) {
        return -1;
    }
    int fd =
        ::open(start.standardOutputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        fail(errno, "cannot write " + start.standardOutputFile + ", the output of " +
                        start.arguments.front());
    }
    return fd;
}

}  // namespace

Os& osServices() {
    static SystemOs system;
    Os* services = currentServices.load();
    return services != nullptr ? *services : system;
}

Os* setOsServices(Os* services) {
    return currentServices.exchange(services);
}

std::string SystemOs::currentDirectory() {
    return std::filesystem::current_path().string();
}

void SystemOs::setCurrentDirectory(const std::string& directory) {
    if (::chdir(directory.c_str()) != 0) {
        fail(errno, "cannot make " + directory + " the current directory");
    }
}

std::string SystemOs::temporaryDirectory() {
    const char* fromEnvironment = std::getenv("TMPDIR");
    std::string directory =
        fromEnvironment != nullptr && *fromEnvironment != '\0' ? fromEnvironment : "/tmp";
    if (directory.back() != '/') {
        directory += '/';
    }
    return directory;
}

int SystemOs::startProgram(const ProgramStart& start) {
    if (start.arguments.empty() || start.arguments.front().empty()) {
        fail(EINVAL, "no program to start");
    }
    const std::string& program = start.arguments.front();
    FileActions actions;
    UniqueFd output(openOutput(start));
    if (output.get() >= 0) {
        posix_spawn_file_actions_adddup2(actions.get(), output.get(), STDOUT_FILENO);
    }
    std::vector<char*> argv = argumentVector(start.arguments);
    if (!start.wait) {
        startDetached(program.c_str(), actions.get(), argv.data());
        return 0;
    }
    pid_t pid = 0;
    int error = posix_spawnp(&pid, program.c_str(), actions.get(), nullptr, argv.data(), environ);
    if (error != 0) {
        fail(error, "cannot start program " + program);
    }
    return waitFor(pid);
}

void SystemOs::openDocument(const std::string& path) {
    if (path.empty()) {
        fail(EINVAL, "no file to open");
    }
    // A name starting with '-' would read as an option of the opener.
    std::string argument = path.front() == '-' ? "./" + path : path;
    startProgram({{"xdg-open", argument}, false, {}});
}

void SystemOs::sleepMs(int milliseconds) {
    if (milliseconds <= 0) {
        return;
    }
    timespec remaining{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
    while (::nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
}

}  // namespace qv::os
