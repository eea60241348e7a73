#include "platform/vorrun/text_services.h"

#include "platform/db/collation.h"
#include "platform/vorrun/text_functions.h"

namespace qv::vorrun {
namespace {

struct MazoviaLetter {
    char32_t letter;
    unsigned char code;
};

constexpr MazoviaLetter kMazovia[] = {
    {U'ą', 0x86}, {U'ć', 0x8D}, {U'ę', 0x91}, {U'ł', 0x92}, {U'ń', 0xA4}, {U'ó', 0xA2},
    {U'ś', 0x9E}, {U'ź', 0xA6}, {U'ż', 0xA7}, {U'Ą', 0x8F}, {U'Ć', 0x95}, {U'Ę', 0x90},
    {U'Ł', 0x9C}, {U'Ń', 0xA5}, {U'Ó', 0xA3}, {U'Ś', 0x98}, {U'Ź', 0xA0}, {U'Ż', 0xA1},
};

char mazovia(char32_t letter) {
    if (letter < 0x80) {
        return static_cast<char>(letter);
    }
    for (const MazoviaLetter& entry : kMazovia) {
        if (entry.letter == letter) {
            return static_cast<char>(entry.code);
        }
    }
    return '?';
}

}  // namespace

std::string REPLACEPROC(std::string_view text, std::string_view search,
                        std::string_view replacement) {
    return REPLACEPROC2(text, search, replacement);
}

std::uint8_t POBIERZLINIE(std::string_view text, std::string& line, std::int32_t n) {
    line.clear();
    if (n < 1) {
        return 0;
    }
    std::int32_t number = 1;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (number == n) {
            line =
                std::string(text.substr(start, end == std::string_view::npos ? end : end - start));
            return 1;
        }
        if (end == std::string_view::npos) {
            return 0;
        }
        start =
            end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
        if (start >= text.size()) {
            return 0;  // a line break at the very end starts no further line
        }
        ++number;
    }
}

std::string WINDOWSTOMAZOVIA(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        out += mazovia(qv::db::decodeUtf8(text, pos));
    }
    return out;
}

}  // namespace qv::vorrun
