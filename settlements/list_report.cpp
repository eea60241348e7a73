/*
 * Makes one line of a multi-line text, so that a CR LF pair leaves exactly one blank: "a\r\nb"
 * becomes "a b".
 */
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

}  // namespace qv::settlements
