// Number pictures: sign, fill, width, grouping, decimal separator and places.

#include <string>

#include "platform/runtime/values/picture_internal.h"

namespace qv::picture_detail {
namespace {

// Whole digits with a separator between groups of three.
std::string grouped(const std::string& digits, char grouping) {
    if (grouping == 0 || digits.size() <= 3) {
        return digits;
    }
    std::string out;
    std::size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out.append(digits, 0, lead);
    for (std::size_t i = lead; i < digits.size(); i += 3) {
        out.push_back(grouping);
        out.append(digits, i, 3);
    }
    return out;
}

// The digits of a non-negative value rounded to the picture's places: whole part and
// decimals apart.
void splitDigits(const Decimal& rounded, int places, std::string& whole, std::string& decimals) {
    std::string text = rounded.abs().toString();
    if (places == 0) {
        whole = text;
        decimals.clear();
        return;
    }
    std::size_t point = text.find('.');
    whole = text.substr(0, point);
    decimals = text.substr(point + 1);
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
    std::string whole, decimals;
    splitDigits(rounded, p.places, whole, decimals);
    std::string digits = grouped(whole, p.grouping);
    if (p.places > 0) {
        if (p.decimal != 0) {
            digits.push_back(p.decimal);
        }
        digits += decimals;
    }
    // A negative number always shows its sign: where the picture puts it, else in front.
    std::string before, after;
    if (p.leadingSign == '(') {
        before = negative ? "(" : " ";
        after = negative ? ")" : " ";
    } else if (p.trailingSign == '-' && p.leadingSign != '-') {
        after = negative ? "-" : " ";
    } else if (negative) {
        before = "-";
    }
    const int used = codePointCount(p.currencyBefore) + codePointCount(before) +
                     static_cast<int>(digits.size()) + codePointCount(after) +
                     codePointCount(p.currencyAfter);
    if (used > p.size) {
        return std::string(static_cast<std::size_t>(p.size), '#');
    }
    const int pad = p.size - used;
    if (p.fill == '0' || p.fill == '*') {
        // Fill characters go between the sign (and currency) and the digits.
        return p.currencyBefore + before + std::string(static_cast<std::size_t>(pad), p.fill) +
               digits + after + p.currencyAfter;
    }
    if (p.fill == '_' && !p.currencyBefore.empty()) {
        // With a fill the currency stays fixed at the left.
        return p.currencyBefore + blanks(pad) + before + digits + after + p.currencyAfter;
    }
    return blanks(pad) + p.currencyBefore + before + digits + after + p.currencyAfter;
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
