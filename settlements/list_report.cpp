#include "settlements/list_report.h"

#include "platform/vorrun/text_functions.h"

namespace qv::settlements {

std::string withoutLineBreaks(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\r') {
            out += ' ';
        } else if (c != '\n') {
            out += c;
        }
    }
    return out;
}

std::string Wrap::next() {
    if (line_ <= 0) {
        return {};
    }
    std::int32_t asked = line_;
    std::string out = vorrun::PODZIELLINIE(text_, asked, width_);
    line_ = asked > 0 ? line_ + 1 : 0;
    return out;
}

}  // namespace qv::settlements
