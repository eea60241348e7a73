#include "platform/os/recording_os.h"

#include <cerrno>
#include <system_error>

namespace qv::os {

RecordingOs::RecordingOs() {
    SystemOs system;
    current = system.currentDirectory();
    temporary = system.temporaryDirectory();
}

std::string RecordingOs::currentDirectory() {
    return current;
}

void RecordingOs::setCurrentDirectory(const std::string& directory) {
    directoryChanges.push_back(directory);
    current = directory;
}

std::string RecordingOs::temporaryDirectory() {
    return temporary;
}

int RecordingOs::startProgram(const ProgramStart& start) {
    startedPrograms.push_back(start);
    const std::string program = start.arguments.empty() ? std::string() : start.arguments.front();
    if (program.empty() || missingPrograms.count(program) != 0) {
        throw std::system_error(program.empty() ? EINVAL : ENOENT, std::generic_category(),
                                "cannot start program " + program);
    }
    auto code = exitCodes.find(program);
    return start.wait && code != exitCodes.end() ? code->second : 0;
}

void RecordingOs::openDocument(const std::string& path) {
    openedDocuments.push_back(path);
}

void RecordingOs::sleepMs(int milliseconds) {
    sleeps.push_back(milliseconds);
}

}  // namespace qv::os
