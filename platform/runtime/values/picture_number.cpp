// Number pictures: sign, fill, width, grouping, decimal separator and places.

#include <string>
#include <string_view>

#include "platform/runtime/values/picture_internal.h"

namespace qv::picture_detail {
namespace {

// The whole digits with a separator between groups of three.
void appendGrouped(std::string& out, std::string_view digits, char grouping) {
    if (grouping == 0 || digits.size() <= 3) {
        out.append(digits);
        return;
    }
    const std::size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out.append(digits.substr(0, lead));
    for (std::size_t i = lead; i < digits.size(); i += 3) {
        out.push_back(grouping);
        out.append(digits.substr(i, 3));
    }
}

std::size_t groupSeparators(std::size_t wholeDigits, char grouping) {
    return grouping == 0 || wholeDigits <= 3 ? 0 : (wholeDigits - 1) / 3;
}

}  // namespace

int numberWidth(const NumberPicture& p) {
    return p.size;
}

std::string formatNumber(const Decimal& value, const NumberPicture& p) {
    const Decimal rounded = value.rounded(p.places);
    if (rounded.isZero() && p.blankWhenZero) {
        return blanks(p.size);
    }
    const bool negative = rounded.sign() < 0;
    // The digits of the value rounded to the picture's places: whole part and decimals apart.
    const std::string plain = rounded.abs().toString();
    const std::size_t point = plain.find('.');
    const std::string_view whole = std::string_view(plain).substr(0, point);
    const std::string_view decimals =
        p.places > 0 ? std::string_view(plain).substr(point + 1) : std::string_view{};
    const std::size_t digits = whole.size() + groupSeparators(whole.size(), p.grouping) +
                               (p.places > 0 && p.decimal != 0 ? 1 : 0) + decimals.size();
    // A negative number always shows its sign: where the picture puts it, else in front.
    std::string_view before, after;
    if (p.leadingSign == '(') {
        before = negative ? "(" : " ";
        after = negative ? ")" : " ";
    } else if (p.trailingSign == '-' && p.leadingSign != '-') {
        after = negative ? "-" : " ";
    } else if (negative) {
        before = "-";
    }
    const int used = codePointCount(p.currencyBefore) + codePointCount(before) +
                     static_cast<int>(digits) + codePointCount(after) +
                     codePointCount(p.currencyAfter);
    if (used > p.size) {
        return std::string(static_cast<std::size_t>(p.size), '#');
    }
    const auto pad = static_cast<std::size_t>(p.size - used);
    std::string out;
    out.reserve(pad + p.currencyBefore.size() + before.size() + digits + after.size() +
                p.currencyAfter.size());
    if (p.fill == '0' || p.fill == '*') {
        // Fill characters go between the sign (and currency) and the digits.
        out.append(p.currencyBefore).append(before).append(pad, p.fill);
    } else if (p.fill == '_' && !p.currencyBefore.empty()) {
        // With a fill the currency stays fixed at the left.
        out.append(p.currencyBefore).append(pad, ' ').append(before);
    } else {
        out.append(pad, ' ').append(p.currencyBefore).append(before);
    }
    appendGrouped(out, whole, p.grouping);
    if (p.places > 0 && p.decimal != 0) {
        out.push_back(p.decimal);
    }
    out.append(decimals).append(after).append(p.currencyAfter);
    return out;
}

namespace {

[[noreturn]] void notANumber(std::string_view text) {
    throw PictureError("not a number: \"" + std::string(text) + "\"");
}

// Removes the currency texts the picture shows, wherever they stand.
std::string withoutCurrency(std::string text, const NumberPicture& p) {
    for (const std::string& c : {p.currencyBefore, p.currencyAfter}) {
        if (c.empty()) {
            continue;
        }
        for (std::size_t at = text.find(c); at != std::string::npos; at = text.find(c)) {
            text.erase(at, c.size());
        }
    }
    return text;
}

}  // namespace

std::string deformatNumber(std::string_view typed, const NumberPicture& p) {
    const std::string text = withoutCurrency(std::string(trimBlanks(typed)), p);
    // The decimal separator of the picture; the other of point and comma is taken as one
    // too when the picture does not group with it, so "12.5" and "12,5" both read in a
    // field with a decimal comma and blank grouping.
    const char other = p.decimal == ',' ? '.' : ',';
    const bool otherIsDecimal = p.decimal != 0 && p.grouping != other;
    bool negative = false, point = false, anyDigit = false;
    std::string plain;
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // With hyphen grouping a hyphen between digits groups; elsewhere it is the sign.
        const bool groupingHyphen = c == '-' && p.grouping == '-' && i > 0 &&
                                    isDigit(text[i - 1]) && i + 1 < text.size() &&
                                    isDigit(text[i + 1]);
        if (isDigit(c)) {
            plain.push_back(c);
            anyDigit = true;
        } else if (p.decimal != 0 && (c == p.decimal || (otherIsDecimal && c == other))) {
            if (point) {
                notANumber(typed);
            }
            point = true;
            plain.push_back('.');
        } else if (!groupingHyphen && (c == '-' || c == '(' || c == ')')) {
            negative = negative || c != ')';
        } else if (c == p.grouping || c == ' ' || c == '+') {
            continue;
        } else {
            notANumber(typed);
        }
    }
    if (!anyDigit) {
        if (!plain.empty() || negative) {
            notANumber(typed);
        }
        return "0";
    }
    Decimal value;
    try {
        value = Decimal::fromText(plain);
    } catch (const std::exception&) {
        notANumber(typed);
    }
    if (p.decimal == 0 && p.places > 0) {
        // An implied point: the last `places` digits are the decimals.
        value = Decimal::fromParts(value.mantissa(), p.places);
    }
    if (negative) {
        value = -value;
    }
    return value.rounded(p.places).toPlainString();
}

}  // namespace qv::picture_detail
