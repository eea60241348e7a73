#include "settlements/settlement_report.h"

#include <cmath>
#include <cstdlib>

namespace qv::settlements {

Decimal amountOf(const std::string& text) {
    if (text.empty()) {
        return Decimal(0).rounded(2);
    }
    if (auto value = Decimal::parse(text)) {
        return value->rounded(2);
    }
    return Decimal::fromDouble(std::strtod(text.c_str(), nullptr), 2);
}

std::int64_t wholeOf(const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    return static_cast<std::int64_t>(std::llround(std::strtod(text.c_str(), nullptr)));
}

std::string clipped(std::string_view text) {
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return std::string(text);
}

std::string trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    return clipped(text);
}

}  // namespace qv::settlements
