#pragma once
// A stand-in for the operating system's services that starts and opens nothing: it
// records what it was asked to do and answers as a test tells it to.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/os/os.h"

namespace qv::os {

class RecordingOs : public Os {
  public:
    // Starts with the real current and temporary directories.
    RecordingOs();

    std::string currentDirectory() override;
    void setCurrentDirectory(const std::string& directory) override;
    std::string temporaryDirectory() override;
    int startProgram(const ProgramStart& start) override;
    void openDocument(const std::string& path) override;
    void sleepMs(int milliseconds) override;

    // What was asked, in order.
    std::vector<ProgramStart> startedPrograms;
    std::vector<std::string> openedDocuments;
    std::vector<std::string> directoryChanges;
    std::vector<int> sleeps;

    // How it answers. The current directory changes only here, not in the process.
    std::string current;
    std::string temporary;
    // Exit codes by program (the first argument) for waited starts; 0 for the others.
    std::map<std::string, int> exitCodes;
    // Programs whose start fails as for a program that is not there.
    std::set<std::string> missingPrograms;
};

}  // namespace qv::os
