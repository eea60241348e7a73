/*
 * Keeps a record of program starts, those that worked and those that failed with a system error,
 * and prints the records with passwords masked.
 */
#include "host/programs.h"

#include <system_error>

#include "framework/runners/runners.h"

namespace qv::host {
namespace {

// Makes the ends of an argument visible, even an empty one: a"b becomes "a\"b".
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

}  // namespace

int RecordingSystemOs::startProgram(const os::ProgramStart& start) {
    // The arguments are copied before the attempt; failure stays empty unless the start throws,
    // and printPrograms reads empty as started.
    ProgramRun run{start.arguments, {}};
    try {
        const int code = system_.startProgram(start);
        programs_.push_back(std::move(run));
        return code;
    } catch (const std::system_error& error) {
        run.failure = error.what();
        programs_.push_back(std::move(run));
        // Rethrown after recording, so the caller still meets the failure.
        throw;
    }
}

void printPrograms(const std::vector<ProgramRun>& programs, std::ostream& out) {
    for (const ProgramRun& program : programs) {
        const std::string name = program.arguments.empty() ? "" : program.arguments.front();
        out << "Program: " << framework::withoutPassword(name) << "\n";
        // Starts at 1 because argument 0 is the name already printed.
        for (std::size_t i = 1; i < program.arguments.size(); ++i) {
            out << "  argument " << i << ": "
                << quoted(framework::withoutPassword(program.arguments[i])) << "\n";
        }
        if (program.failure.empty()) {
            out << "  started\n";
        } else {
            out << "  not started: " << framework::withoutPassword(program.failure) << "\n";
        }
    }
}

}  // namespace qv::host
