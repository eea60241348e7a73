#pragma once
// Starts the CUPS programs (lp, lpstat) through the operating-system services, with an
// argument vector, never through a shell, and collects their output.

#include <string>
#include <vector>

namespace qv::kit::detail {

struct ProgramResult {
    bool started = false;  // false when the program could not be started (not installed)
    int exitCode = -1;
    std::string output;  // standard output, when asked for
};

// Runs args[0] (looked up in PATH) and waits for it. With captureOutput its standard output
// is collected, and the program runs with messages in the C locale (through `env LC_ALL=C`)
// so that the output can be read; its error messages go to ours.
ProgramResult runProgram(const std::vector<std::string>& args, bool captureOutput);

}  // namespace qv::kit::detail
