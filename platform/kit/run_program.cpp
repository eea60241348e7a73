#include "platform/kit/run_program.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/os/os.h"

namespace qv::kit::detail {
namespace {

// What env answers when it cannot find or run the program it was given.
constexpr int kEnvNotFound = 127;
constexpr int kEnvNotExecutable = 126;

std::string uniqueOutputFile(os::Os& services) {
    static std::atomic<unsigned> counter{0};
    return services.temporaryDirectory() + "qv-kit-" + std::to_string(::getpid()) + "-" +
           std::to_string(counter.fetch_add(1)) + ".out";
}

std::string readAndRemove(const std::string& file) {
    std::string text;
    {
        std::ifstream in(file, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return text;
}

}  // namespace

ProgramResult runProgram(const std::vector<std::string>& args, bool captureOutput) {
    ProgramResult result;
    if (args.empty() || args.front().empty()) {
        return result;
    }
    os::Os& services = os::osServices();
    os::ProgramStart start;
    if (captureOutput) {
        start.arguments = {"env", "LC_ALL=C"};
        start.standardOutputFile = uniqueOutputFile(services);
    }
    start.arguments.insert(start.arguments.end(), args.begin(), args.end());
    try {
        result.exitCode = services.startProgram(start);
    } catch (const std::system_error&) {
        if (captureOutput) {
            readAndRemove(start.standardOutputFile);
        }
        return result;
    }
    if (captureOutput) {
        result.output = readAndRemove(start.standardOutputFile);
        if (result.exitCode == kEnvNotFound || result.exitCode == kEnvNotExecutable) {
            return ProgramResult{};
        }
    }
    result.started = true;
    return result;
}

}  // namespace qv::kit::detail
