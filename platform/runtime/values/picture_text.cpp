// String, pattern and key-in pictures.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/runtime/values/picture_internal.h"

namespace qv::picture_detail {
namespace {

bool isDigitCell(const std::string& cell) {
    return cell == "#" || cell == "<";
}
bool isDigitChar(const std::string& c) {
    return c.size() == 1 && c[0] >= '0' && c[0] <= '9';
}

// The first `width` characters of a text, split as codePoints() splits it.
std::string_view cutTo(std::string_view text, int width) {
    std::size_t end = 0;
    for (int i = 0; i < width && end < text.size(); ++i) {
        end += codePointLength(text, end);
    }
    return text.substr(0, end);
}

int digitPlaces(const PatternPicture& p) {
    int n = 0;
    for (const std::string& cell : p.cells) {
        n += isDigitCell(cell) ? 1 : 0;
    }
    return n;
}

[[noreturn]] void doesNotFit(std::string_view text, std::string_view what) {
    throw PictureError("\"" + std::string(text) + "\" does not fit the " + std::string(what));
}

}  // namespace

std::string formatString(std::string_view text, const StringPicture& p) {
    const std::string_view shown = cutTo(text, p.width);
    std::string out;
    const int pad = std::max(0, p.width - codePointCount(shown));
    out.reserve(shown.size() + static_cast<std::size_t>(pad));
    out.append(shown);
    out.append(static_cast<std::size_t>(pad), ' ');
    return out;
}

std::string deformatString(std::string_view text, const StringPicture& p) {
    return std::string(cutTo(text, p.width));
}

std::string formatPattern(const Decimal& value, const PatternPicture& p) {
    // Patterns show whole numbers: decimals are dropped.
    const Decimal whole = value.truncated(0);
    const int width = static_cast<int>(p.cells.size());
    if (whole.isZero() && p.blankWhenZero) {
        return blanks(width);
    }
    std::string digits = whole.abs().toString();
    const int places = digitPlaces(p);
    if (static_cast<int>(digits.size()) > places) {
        return std::string(static_cast<std::size_t>(width), '#');
    }
    digits.insert(0, static_cast<std::size_t>(places) - digits.size(), '0');
    std::string out = whole.sign() < 0 ? "-" : "";
    std::size_t next = 0;
    bool shown = false;  // a digit (or a # place) has been written
    for (const std::string& cell : p.cells) {
        if (!isDigitCell(cell)) {
            out += cell;
            continue;
        }
        const char d = digits[next++];
        shown = shown || d != '0' || cell == "#";
        out.push_back(shown ? d : ' ');
    }
    return out;
}

std::string deformatPattern(std::string_view typed, const PatternPicture& p) {
    if (trimBlanks(typed).empty()) {
        return "0";  // nothing typed, or a zero shown blank
    }
    const std::vector<std::string> chars = codePoints(typed);
    if (chars.size() > p.cells.size()) {
        doesNotFit(typed, "pattern");  // wider than the pattern: a sign or a digit too many
    }
    std::string digits;
    if (chars.size() == p.cells.size()) {
        // Typed over the pattern: the digit places hold the number.
        for (std::size_t i = 0; i < chars.size(); ++i) {
            if (!isDigitCell(p.cells[i])) {
                if (chars[i] != p.cells[i]) {
                    doesNotFit(typed, "pattern");
                }
            } else if (isDigitChar(chars[i])) {
                digits += chars[i];
            } else if (chars[i] != " ") {
                doesNotFit(typed, "pattern");
            }
        }
    } else {
        // Digits alone, perhaps with some of the pattern's own characters: before the first
        // digit only those the pattern shows before its first digit place.
        const auto firstPlace = std::find_if(p.cells.begin(), p.cells.end(), isDigitCell);
        for (const std::string& c : chars) {
            const auto known = digits.empty() ? firstPlace : p.cells.end();
            if (isDigitChar(c)) {
                digits += c;
            } else if (c != " " && std::find(p.cells.begin(), known, c) == known) {
                doesNotFit(typed, "pattern");
            }
        }
        if (static_cast<int>(digits.size()) > digitPlaces(p)) {
            doesNotFit(typed, "pattern");
        }
    }
    try {
        return digits.empty() ? "0" : Decimal::fromText(digits).toPlainString();
    } catch (const std::exception&) {
        doesNotFit(typed, "number");  // more digits than a number holds
    }
}

namespace {

// What one key-in place shows for the character typed into it, and whether it suits the
// place. A digit place blank while leading zero shows a leading zero as a blank.
struct Placed {
    std::string shown;
    bool fits = true;
};

Placed placeKeyIn(KeyCell kind, const std::string& c, bool& significant) {
    switch (kind) {
        case KeyCell::Digit:
            return {c, isDigitChar(c)};
        case KeyCell::DigitBlank: {
            const bool fits = isDigitChar(c) || c == " ";
            const bool blank = c == " " || (c == "0" && !significant);
            significant = significant || (fits && !blank);
            return {blank ? std::string(1, ' ') : c, fits};
        }
        case KeyCell::Letter:
            return {c, isLetterCodePoint(c)};
        case KeyCell::Upper:
            return {upperCodePoint(c), isLetterCodePoint(c)};
        case KeyCell::Lower:
            return {lowerCodePoint(c), isLetterCodePoint(c)};
        default:
            return {c, true};
    }
}

// Places where a blank means that nothing more was typed.
bool endsWhenBlank(KeyCell kind) {
    return kind == KeyCell::Digit || kind == KeyCell::Letter || kind == KeyCell::Upper ||
           kind == KeyCell::Lower;
}

// Lays text over a key-in picture: picture characters are put in (and skipped in the text
// when it already has them), input places take the next typed character; places left over
// show blanks. Strict: every character must suit its place, a blank where a character is
// needed ends the typed text (only blanks may follow in the places), and nothing may be left
// over.
std::string fitKeyIn(std::string_view text, const KeyInPicture& p, bool strict) {
    const std::vector<std::string> in = codePoints(text);
    std::size_t i = 0;
    std::string out;
    bool significant = false;  // a digit other than a leading zero in this run of digits
    bool ended = false;        // a blank stood where a character was needed
    for (const auto& cell : p.cells) {
        if (cell.kind == KeyCell::Stop) {
            if (i >= in.size()) {
                return out;
            }
            continue;
        }
        if (cell.kind == KeyCell::Literal) {
            out += cell.literal;
            if (i < in.size() && in[i] == cell.literal) {
                ++i;
            }
            significant = false;
            continue;
        }
        if (i >= in.size()) {
            out += ' ';
            continue;
        }
        const std::string& c = in[i++];
        if (strict && (ended || endsWhenBlank(cell.kind)) && c == " ") {
            ended = true;
            out += ' ';
            continue;
        }
        const Placed placed = placeKeyIn(cell.kind, c, significant);
        if (strict && (ended || !placed.fits)) {
            doesNotFit(text, "key-in picture");
        }
        out += placed.shown;
    }
    if (strict && i < in.size()) {
        doesNotFit(text, "key-in picture");
    }
    return out;
}

bool isZeroText(std::string_view text) {
    std::string_view t = trimBlanks(text);
    return t.empty() || t == "0";
}

}  // namespace

int keyInWidth(const KeyInPicture& p) {
    int n = 0;
    for (const auto& cell : p.cells) {
        n += cell.kind == KeyCell::Stop ? 0 : 1;
    }
    return n;
}

std::string formatKeyIn(std::string_view text, const KeyInPicture& p) {
    if (p.blankWhenZero && isZeroText(text)) {
        return blanks(keyInWidth(p));
    }
    return fitKeyIn(text, p, false);
}

std::string deformatKeyIn(std::string_view text, const KeyInPicture& p) {
    if (p.blankWhenZero && trimBlanks(text).empty()) {
        return blanks(keyInWidth(p));  // what the field shows for no value
    }
    return fitKeyIn(text, p, true);
}

}  // namespace qv::picture_detail
