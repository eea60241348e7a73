// Number pictures: sign, fill, width, grouping, decimal separator and places.

#include <algorithm>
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
    // Rounded to the picture's places; a value with fewer places gets its zeros written out
    // (made wider, its mantissa could overflow although every digit would fit).
    const Decimal rounded = value.scale() > p.places ? value.rounded(p.places) : value;
    if (rounded.isZero() && p.blankWhenZero) {
        return blanks(p.size);
    }
    const bool negative = rounded.sign() < 0;
    // The digits of the value at the picture's places: whole part and decimals apart, the
    // decimals it lacks written out as zeros.
    const Decimal::Text text = rounded.abs().text();
    const std::string_view plain = text.view();
    const std::size_t point = plain.find('.');
    const std::string_view whole = plain.substr(0, point);
    const std::string_view decimals =
        point == std::string_view::npos ? std::string_view{} : plain.substr(point + 1);
    const auto zeros = static_cast<std::size_t>(std::max(0, p.places - rounded.scale()));
    const std::size_t digits = whole.size() + groupSeparators(whole.size(), p.grouping) +
                               (p.places > 0 && p.decimal != 0 ? 1 : 0) + decimals.size() + zeros;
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
    out.append(decimals).append(zeros, '0').append(after).append(p.currencyAfter);
    return out;
}

namespace {

[[noreturn]] void notANumber(std::string_view text) {
    throw PictureError("not a number: \"" + std::string(text) + "\"");
}

[[noreturn]] void doesNotFit(std::string_view text, std::string_view why) {
    throw PictureError("\"" + std::string(text) +
                       "\" does not fit the picture: " + std::string(why));
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Takes `affix` (blanks around it aside) off the front or the back of the text.
bool takePrefix(std::string_view& text, std::string_view affix) {
    affix = trimBlanks(affix);
    if (affix.empty() || !text.starts_with(affix)) {
        return false;
    }
    text = trimBlanks(text.substr(affix.size()));
    return true;
}

bool takeSuffix(std::string_view& text, std::string_view affix) {
    affix = trimBlanks(affix);
    if (affix.empty() || !text.ends_with(affix)) {
        return false;
    }
    text = trimBlanks(text.substr(0, text.size() - affix.size()));
    return true;
}

// One of `marks` at the front (or back) of the text, taken off; 0 when there is none.
char takeFirst(std::string_view& text, std::string_view marks) {
    if (text.empty() || marks.find(text.front()) == std::string_view::npos) {
        return 0;
    }
    const char c = text.front();
    text = trimBlanks(text.substr(1));
    return c;
}

char takeLast(std::string_view& text, std::string_view marks) {
    if (text.empty() || marks.find(text.back()) == std::string_view::npos) {
        return 0;
    }
    const char c = text.back();
    text = trimBlanks(text.substr(0, text.size() - 1));
    return c;
}

// Whether the marks around a number make it negative, by the signs the picture shows:
// parentheses for "(…)", a minus in front or behind for a minus picture, none for a picture
// without a sign. A plus in front is allowed anywhere.
bool negativeBySign(char front, char back, const NumberPicture& p, std::string_view typed) {
    if (front == '+') {
        if (back != 0) {
            notANumber(typed);
        }
        return false;
    }
    if (front == 0 && back == 0) {
        return false;
    }
    if (p.leadingSign == '(') {
        if (front != '(' || back != ')') {
            doesNotFit(typed, "negative numbers are shown in parentheses");
        }
        return true;
    }
    if (p.leadingSign == '-' || p.trailingSign == '-') {
        if ((front == '-') == (back == '-') || front == '(' || back == ')') {
            doesNotFit(typed, "one minus sign before or after the number");
        }
        return true;
    }
    doesNotFit(typed, "the picture has no sign");
}

// Plain decimal text ("1234.5") of the digits a picture shows: the whole part grouped as the
// picture groups it (three digits to a group after the first), then its decimal mark and the
// decimals. The other of point and comma is a decimal mark too when the picture does not
// group with it.
std::string plainDigits(std::string_view body, const NumberPicture& p, std::string_view typed) {
    const char other = p.decimal == ',' ? '.' : ',';
    const bool otherIsDecimal = p.decimal != 0 && p.grouping != other;
    // With an implied point the decimals close the last group.
    const std::size_t lastGroup = 3 + static_cast<std::size_t>(p.decimal == 0 ? p.places : 0);
    std::string plain;
    std::size_t group = 0;  // digits since the last grouping character
    bool grouped = false, point = false, anyDigit = false;
    for (const char c : body) {
        if (isDigit(c)) {
            plain.push_back(c);
            ++group;
            anyDigit = true;
        } else if (c == p.grouping && !point) {
            if (group == 0 || (grouped && group != 3)) {
                doesNotFit(typed, "digits grouped by threes");
            }
            grouped = true;
            group = 0;
        } else if (p.decimal != 0 && (c == p.decimal || (otherIsDecimal && c == other)) && !point) {
            if (grouped && group != 3) {
                doesNotFit(typed, "digits grouped by threes");
            }
            point = true;
            plain.push_back('.');
        } else {
            notANumber(typed);
        }
    }
    if (!anyDigit) {
        notANumber(typed);
    }
    if (grouped && !point && group != lastGroup) {
        doesNotFit(typed, "digits grouped by threes");
    }
    return plain;
}

Decimal readDecimal(std::string plain, const NumberPicture& p, std::string_view typed) {
    if (p.decimal == 0 && p.places > 0) {
        // An implied point: the last `places` digits are the decimals.
        const auto places = static_cast<std::size_t>(p.places);
        plain.insert(0, places + 1 - std::min(plain.size(), places + 1), '0');
        plain.insert(plain.size() - places, 1, '.');
    }
    if (plain.find('.') != std::string::npos) {
        // Zero decimals change nothing; a picture may show more of them than a number holds.
        plain.erase(plain.find_last_not_of('0') + 1);
        if (plain.back() == '.') {
            plain.pop_back();
        }
    }
    Decimal value;
    try {
        value = Decimal::fromText(plain.empty() ? "0" : plain);
    } catch (const std::exception&) {
        doesNotFit(typed, "too many digits");
    }
    // No more places than the field holds.
    return value.scale() > p.places ? value.rounded(p.places) : value;
}

}  // namespace

std::string deformatNumber(std::string_view typed, const NumberPicture& p) {
    std::string_view text = trimBlanks(typed);
    if (text.empty()) {
        return "0";
    }
    if (codePointCount(text) > p.size) {
        doesNotFit(typed, "wider than the picture");
    }
    // The picture writes currency, sign, fill, digits, sign, currency; a sign typed outside
    // the currency is taken as well.
    const bool currencyFirst = takePrefix(text, p.currencyBefore);
    const char front = takeFirst(text, "-(+");
    if (!currencyFirst) {
        takePrefix(text, p.currencyBefore);
    }
    const bool currencyLast = takeSuffix(text, p.currencyAfter);
    const char back = takeLast(text, "-)");
    if (!currencyLast) {
        takeSuffix(text, p.currencyAfter);
    }
    const bool negative = negativeBySign(front, back, p, typed);
    if (p.fill == '*') {
        text.remove_prefix(std::min(text.size(), text.find_first_not_of('*')));
    }
    Decimal value = readDecimal(plainDigits(text, p, typed), p, typed);
    if (negative) {
        value = -value;
    }
    if (formatNumber(value, p).find_first_not_of('#') == std::string::npos) {
        doesNotFit(typed, "too large for the picture");
    }
    return value.toPlainString();
}

}  // namespace qv::picture_detail
