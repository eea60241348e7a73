#pragma once
// The small text steps every warehouse document printout takes on the columns it reads: trailing
// blanks cut, a blank test, a number from a column's text (zero when it is none) and a text on
// one line.

#include <string>
#include <string_view>

#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/text.h"

namespace qv::warehouse_docs {

// True when the text is empty or only blanks.
inline bool blank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// The text after as many blanks as it lacks of `width` letters (a two-byte letter counts as one,
// as in the text copy).
inline std::string rightInLetters(const std::string& text, std::size_t width) {
    std::size_t letters = 0;
    for (unsigned char c : text) {
        letters += (c & 0xC0) != 0x80 ? 1 : 0;
    }
    return std::string(width > letters ? width - letters : 0, ' ') + text;
}

// Every CR LF of a text as one blank.
inline std::string oneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += ' ';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace qv::warehouse_docs
