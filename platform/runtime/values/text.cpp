#include "platform/runtime/values/text.h"

#include "platform/runtime/values/picture_internal.h"

namespace qv {

std::string lowerCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const std::string& c : picture_detail::codePoints(text)) {
        out += picture_detail::lowerCodePoint(c);
    }
    return out;
}

}  // namespace qv
