/*
 * Drops leading spaces by moving the view's start, then lets clipped make the string from the
 * rest.
 */
#include "settlements/settlement_report.h"
#include "platform/runtime/values/text.h"

#include <cmath>
#include <cstdlib>

namespace qv::settlements {

std::string trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    return clipped(text);
}

}  // namespace qv::settlements
