#pragma once
// The operating system's services the library calls: the current and temporary
// directories, starting programs, opening files with the desktop's program, sleeping.
// They sit behind one interface, selected per process, so that tests can put a recording
// stand-in in place and assert what the library asked for.

#include <string>
#include <vector>

namespace qv::os {

// A program to start. arguments[0] names the program: with a '/' it is a path, without
// one it is looked up in PATH. Every argument reaches the program as it is; no shell sees
// them.
struct ProgramStart {
    std::vector<std::string> arguments;
    // Wait for the program to end and give its exit code; otherwise start it and go on.
    bool wait = true;
    // When not empty, the program's standard output goes to this file (created or
    // truncated); otherwise it shares ours.
    std::string standardOutputFile;
};

class Os {
  public:
    virtual ~Os() = default;

    // The current directory, without a trailing slash (except for "/" itself).
    virtual std::string currentDirectory() = 0;
    // Throws std::system_error naming the directory when it cannot be made current.
    virtual void setCurrentDirectory(const std::string& directory) = 0;
    // The directory for temporary files, with a trailing slash: $TMPDIR when it is set,
    // otherwise /tmp/.
    virtual std::string temporaryDirectory() = 0;

    // Starts a program. Waiting, gives its exit code (128 + the signal's number when a
    // signal ended it); not waiting, gives 0 once it has started. Throws
    // std::system_error naming the program when it cannot be started (not found, not
    // executable, the output file cannot be made) or the argument list is empty.
    virtual int startProgram(const ProgramStart& start) = 0;
    // Opens a file with the program the desktop has for it (xdg-open), not waiting.
    // Throws std::system_error when the opener cannot be started.
    virtual void openDocument(const std::string& path) = 0;

    // Sleeps for at least the given milliseconds (nothing for 0 or less).
    virtual void sleepMs(int milliseconds) = 0;
};

// The services in use in this process: the real ones unless a stand-in was set.
Os& osServices();
// Puts services in place for the whole process (nullptr: the real ones again) and gives
// back the ones that were in use (nullptr for the real ones). The caller keeps them alive
// while they are in place.
Os* setOsServices(Os* services);

// Puts services in place for as long as it lives, then restores the earlier ones.
class ScopedOsServices {
  public:
    explicit ScopedOsServices(Os& services) : previous_(setOsServices(&services)) {}
    ~ScopedOsServices() { setOsServices(previous_); }
    ScopedOsServices(const ScopedOsServices&) = delete;
    ScopedOsServices& operator=(const ScopedOsServices&) = delete;

  private:
    Os* previous_;
};

// The real services of this machine.
class SystemOs : public Os {
  public:
    std::string currentDirectory() override;
    void setCurrentDirectory(const std::string& directory) override;
    std::string temporaryDirectory() override;
    int startProgram(const ProgramStart& start) override;
    void openDocument(const std::string& path) override;
    void sleepMs(int milliseconds) override;
};

}  // namespace qv::os
