#pragma once
// Texts as the run time handles them.

#include <string>
#include <string_view>

namespace qv {

// The text without its trailing blanks (the run time's CLIP), as a view of the same characters.
// A blank text gives an empty view of the same text, never a view without characters behind it
// (a database call reads that as NULL).
inline std::string_view clippedView(std::string_view text) {
    const auto end = text.find_last_not_of(' ');
    return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

// The same, as a text of its own.
inline std::string clipped(std::string_view text) {
    return std::string(clippedView(text));
}

// The text in lower case, the Polish letters too (Ą to ą … Ż to ż); every other character as it
// is. Blanks are kept.
std::string lowerCase(std::string_view text);

}  // namespace qv
