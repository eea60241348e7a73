#pragma once
// Texts as the run time handles them.

#include <string>
#include <string_view>

namespace qv {

// The text without its trailing blanks (the run time's CLIP).
inline std::string clipped(std::string_view text) {
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

}  // namespace qv
