#pragma once
// What the harnesses share: a broken promise of the code under test ends the run the way a
// crash does, so that libFuzzer keeps the input and reports it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace qv::fuzz {

// Prints what went wrong and aborts (libFuzzer saves the input as a crash).
[[noreturn]] inline void fail(const std::string& what) {
    std::fprintf(stderr, "\n*** fuzz check failed: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

inline void check(bool condition, const std::string& what) {
    if (!condition) {
        fail(what);
    }
}

// The input as text.
inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The first `count` lines of the input (without their line ends; missing ones empty) and the
// rest of it after them, untouched.
struct Lines {
    std::vector<std::string_view> lines;
    std::string_view rest;
};

inline Lines splitLines(std::string_view text, std::size_t count) {
    Lines out;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        out.lines.push_back(line);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    }
    out.rest = text;
    return out;
}

// Whether the text is well-formed UTF-8 (the form every text takes inside the program).
inline bool isUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = c < 0x80           ? 1
                             : (c >> 5) == 0x6  ? 2
                             : (c >> 4) == 0xE  ? 3
                             : (c >> 3) == 0x1E ? 4
                                                : 0;
        if (length == 0 || i + length > text.size() || (length == 2 && c < 0xC2)) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        if (length >= 3) {
            unsigned second = static_cast<unsigned char>(text[i + 1]);
            bool overlong = (c == 0xE0 && second < 0xA0) || (c == 0xF0 && second < 0x90);
            bool surrogate = c == 0xED && second >= 0xA0;
            bool tooLarge = c > 0xF4 || (c == 0xF4 && second >= 0x90);
            if (overlong || surrogate || tooLarge) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

// A text quoted for a failure message, with control bytes shown as escapes.
inline std::string shown(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '"' || c == '\\') {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", u);
            out += buffer;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace qv::fuzz
