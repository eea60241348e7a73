#pragma once
// Starts an outside program (lp, lpstat) with an argument vector, never through a shell,
// and collects what it wrote.

#include <string>
#include <vector>

namespace qv::kit::detail {

struct ProgramResult {
    bool started = false;  // false when the program could not be started (not installed)
    int exitCode = -1;     // -1 when it did not end normally
    std::string output;    // standard output
    std::string errors;    // standard error
};

// Runs args[0] (looked up in PATH) with the arguments, messages in the C locale so that the
// output can be read, and waits for it to end.
ProgramResult runProgram(const std::vector<std::string>& args);

}  // namespace qv::kit::detail
