#pragma once
// The host's command line: a command, its options (--name value) and free arguments.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace qv::host {

// A command line the host cannot use; the text says why.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct Arguments {
    std::string command;
    std::map<std::string, std::string> options;  // without the leading "--"; the last one given
    // Every option in the order given, for those that may come more than once.
    std::vector<std::pair<std::string, std::string>> given;
    std::vector<std::string> free;

    std::optional<std::string> option(const std::string& name) const;
    // Every value of an option given more than once, in order (none when absent).
    std::vector<std::string> values(const std::string& name) const;
    // A whole number option within [low, high]; fallback when absent.
    long long number(const std::string& name, long long fallback, long long low,
                     long long high) const;
    std::uint64_t unsignedNumber(const std::string& name, std::uint64_t fallback) const;
    // A folder option as an absolute path (the run time joins it to other paths); fallback
    // when absent. An empty name is refused.
    std::filesystem::path folder(const std::string& name,
                                 const std::filesystem::path& fallback) const;
};

// A whole number within [low, high] given as a free argument; `what` names it in the error.
long long wholeNumber(const std::string& text, const std::string& what, long long low,
                      long long high);

// Splits argv. Every option takes a value but the switches --choose, --old and --text-mode;
// "--help" and "-h" become the command "help". Throws UsageError for an option without its value.
Arguments parseArguments(int argc, const char* const* argv);

}  // namespace qv::host
