#pragma once
// Small text helpers of the wizard: blanks cut, searches as the run time's INSTRING makes them.

#include <string>
#include <string_view>

#include "platform/runtime/values/text.h"

namespace qv::wizard {

// Without leading and trailing blanks.
inline std::string trimmed(std::string_view text) {
    const auto begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(begin, text.find_last_not_of(' ') - begin + 1));
}

inline bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Whether the text holds any of the parts.
inline bool containsAny(std::string_view text, std::initializer_list<std::string_view> parts) {
    for (std::string_view part : parts) {
        if (contains(text, part)) {
            return true;
        }
    }
    return false;
}

}  // namespace qv::wizard
