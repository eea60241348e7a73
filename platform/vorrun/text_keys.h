#pragma once
// Texts as the database compares them (case and trailing blanks ignored), for keys kept in
// memory, and texts cut as the system cuts them.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/db/collation.h"
#include "platform/runtime/values/text.h"

namespace qv::vorrun::detail {

struct TextLess {
    bool operator()(const std::string& a, const std::string& b) const {
        return qv::db::compareText(a, b) < 0;
    }
};

// At most `characters` UTF-8 characters of the text.
inline std::string cutTo(std::string_view text, std::size_t characters) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if ((static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80) {
            if (count == characters) {
                return std::string(text.substr(0, pos));
            }
            ++count;
        }
    }
    return std::string(text);
}

}  // namespace qv::vorrun::detail
