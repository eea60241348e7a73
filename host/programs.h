#pragma once
// The programs a run of the library starts (the outside report runners): the system's services
// with each start request kept, so that the host can say what ran and what could not start.

#include <ostream>
#include <string>
#include <vector>

#include "platform/os/os.h"

namespace qv::host {

struct ProgramRun {
    std::vector<std::string> arguments;  // arguments[0] names the program
    std::string failure;                 // why it could not start; empty when it started
};

// The machine's services, keeping every program start asked of them.
class RecordingSystemOs final : public os::Os {
  public:
    std::string currentDirectory() override { return system_.currentDirectory(); }
    void setCurrentDirectory(const std::string& directory) override {
        system_.setCurrentDirectory(directory);
    }
    std::string temporaryDirectory() override { return system_.temporaryDirectory(); }
    int startProgram(const os::ProgramStart& start) override;
    void openDocument(const std::string& path) override { system_.openDocument(path); }
    void sleepMs(int milliseconds) override { system_.sleepMs(milliseconds); }

    const std::vector<ProgramRun>& programs() const { return programs_; }

  private:
    os::SystemOs system_;
    std::vector<ProgramRun> programs_;
};

// "Program: NAME" with one line per argument, in double quotes (a quote or backslash inside
// escaped with a backslash), then "  started" or "  not started: REASON". The connection's
// password never shows: every text passes through withoutPassword.
void printPrograms(const std::vector<ProgramRun>& programs, std::ostream& out);

}  // namespace qv::host
