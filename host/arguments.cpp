/*
 * Splits the command line into a command, options and free words, and turns option texts into
 * numbers and absolute paths when a command asks for them. parseArguments stores each option
 * twice: in a map where the last one wins, read by option() and the typed readers, and in a list
 * in the order given, read by values(). Splitting does not check the values, so a bad number
 * raises UsageError only once it is read.
 */
#include "host/arguments.h"

#include <charconv>

namespace qv::host {
namespace {

// The whole text must be the number: "12x" stops at the x and is refused, as are an empty text, a
// leading space or "+", and a value too large for T.
template <class T>
T parseNumber(const std::string& name, const std::string& text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        throw UsageError("--" + name + " needs a whole number, not \"" + text + "\"");
    }
    return value;
}

}  // namespace

std::optional<std::string> Arguments::option(const std::string& name) const {
    const auto found = options.find(name);
    if (found == options.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::vector<std::string> Arguments::values(const std::string& name) const {
    std::vector<std::string> found;
    for (const auto& [givenName, value] : given) {
        if (givenName == name) {
            found.push_back(value);
        }
    }
    return found;
}

long long Arguments::number(const std::string& name, long long fallback, long long low,
                            long long high) const {
    const auto text = option(name);
    if (!text) {
        // The fallback is not checked against the range, so a caller can pick one outside it to
        // mean "not given": runCall asks for "report" from 1 up with fallback 0.
        return fallback;
    }
    const auto value = parseNumber<long long>(name, *text);
    if (value < low || value > high) {
        throw UsageError("--" + name + " must be between " + std::to_string(low) + " and " +
                         std::to_string(high));
    }
    return value;
}

std::uint64_t Arguments::unsignedNumber(const std::string& name, std::uint64_t fallback) const {
    const auto text = option(name);
    return text ? parseNumber<std::uint64_t>(name, *text) : fallback;
}

std::filesystem::path Arguments::folder(const std::string& name,
                                        const std::filesystem::path& fallback) const {
    const auto text = option(name);
    if (text && text->empty()) {
        throw UsageError("--" + name + " needs a folder, not an empty name");
    }
    return std::filesystem::absolute(text ? std::filesystem::path(*text) : fallback);
}

// Unlike number(), gives one message for a malformed text and for a value out of range.
long long wholeNumber(const std::string& text, const std::string& what, long long low,
                      long long high) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || value < low ||
        value > high) {
        throw UsageError(what + " must be a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high) + ", not \"" + text + "\"");
    }
    return value;
}

Arguments parseArguments(int argc, const char* const* argv) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--help" || word == "-h") {
            arguments.command = "help";
            // Words after the help switch are not looked at, so a mistake there cannot hide the
            // help.
            return arguments;
        }
        if (word == "--choose" || word == "--old" || word == "--text-mode") {
            // The options that are switches: they take no value.
            const std::string name = word.substr(2);
            arguments.options.insert_or_assign(name, std::string(1, '1'));
            arguments.given.emplace_back(name, std::string(1, '1'));
        } else if (word.starts_with("--") && word.size() > 2) {
            if (i + 1 >= argc) {
                throw UsageError(word + " needs a value");
            }
            const std::string name = word.substr(2);
            // The next word is the value whatever it looks like: "--out --db" gives "out" the
            // value "--db". The index moves on here, so the line below reads the same word.
            arguments.options[name] = argv[++i];
            arguments.given.emplace_back(name, argv[i]);
        } else if (arguments.command.empty()) {
            // The first plain word is the command, wherever the options stand. A bare "--" also
            // counts as a plain word.
            arguments.command = word;
        } else {
            arguments.free.push_back(word);
        }
    }
    return arguments;
}

}  // namespace qv::host
