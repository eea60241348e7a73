// Pictures read back what they show: "picture\nvalue" (UTF-8 texts), within what each kind of
// picture can show (platform/runtime/values/README.md, "What reads back"):
//   numbers   the text read back is the value rounded to the picture's places (not for what
//             shows as '#', nor for a negative value through a picture without a sign);
//   dates     a picture with a four-digit year and a day reads back the same day; any date
//             picture reads back a day it shows the same way;
//   times     a clock value of one day reads back a value shown the same way;
//   strings   read back as shown (cut to the width and filled with blanks);
//   patterns  a value from 0 that fits reads back a value shown the same way;
//   key-in    a text the picture takes reads back as shown.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/picture.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using qv::Decimal;
using qv::PictureKind;
using qv::fuzz::check;
using qv::fuzz::shown;

// The largest clock value of a day: 23:59:59.99.
constexpr std::int64_t kLastClock = 8640000;

std::optional<Decimal> number(std::string_view text) {
    try {
        return Decimal::parse(text);
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

// The value as the picture shows it, or nothing when the picture cannot show it.
std::optional<std::string> shownBy(std::string_view value, std::string_view picture) {
    try {
        return qv::formatPicture(value, picture);
    } catch (const qv::PictureError&) {
        return std::nullopt;
    }
}

// A number picture without a sign reads no negative number at all ("-1" through a picture
// whose currency text is "-" reads 1).
bool hasSign(std::string_view picture) {
    for (std::string_view typed : {"-1", "(1)"}) {
        std::optional<std::string> read = qv::tryDeformatPicture(typed, picture);
        if (read && read->starts_with('-')) {
            return true;
        }
    }
    return false;
}

// A number or pattern value too wide for its picture shows as '#' over the width.
bool tooWide(PictureKind kind, const std::string& text) {
    return (kind == PictureKind::Number && text.find('#') != std::string::npos) ||
           (kind == PictureKind::Pattern && !text.empty() &&
            text.find_first_not_of('#') == std::string::npos);
}

// Whether the value is one the picture's kind promises to read back.
bool promised(PictureKind kind, std::string_view value, std::string_view picture) {
    std::optional<Decimal> n = number(value);
    switch (kind) {
        case PictureKind::Number:
            return n && (n->sign() >= 0 || hasSign(picture));
        case PictureKind::Date:
            return n && n->scale() == 0 && n->abs() <= Decimal(qv::kLastDayNumber);
        case PictureKind::Time:
            return n && n->scale() == 0 && n->sign() >= 0 && *n <= Decimal(kLastClock);
        case PictureKind::Pattern:
            return n && n->sign() >= 0;
        case PictureKind::KeyIn:
            return qv::tryDeformatPicture(value, picture).has_value();
        default:
            return true;
    }
}

// The number read back is the value rounded to the places the picture shows: it shows the same,
// and it is the value rounded to its own places (so it neither gained nor lost a digit).
void checkNumber(std::string_view value, const std::string& text, const std::string& back,
                 std::string_view picture, const std::string& where) {
    std::optional<Decimal> read = number(back);
    check(read.has_value(), "reads back as no number: " + where);
    check(qv::formatPicture(*read, picture) == text,
          "reads back a number shown otherwise: " + where);
    check(*read == number(value)->rounded(read->scale()),
          "reads back a number that is not the value rounded: " + where);
}

// A date picture with a four-digit year and a day reads back the very day.
void checkDate(std::string_view value, const std::string& text, const std::string& back,
               std::string_view picture, const std::string& where) {
    auto day = static_cast<qv::DayNumber>(number(value)->toInt64());
    std::optional<qv::CivilDate> date = qv::toCivilDate(day);
    if (!date || text.find(std::to_string(date->year)) == std::string::npos || date->year < 1000) {
        return;
    }
    bool showsTheDay = shownBy(std::to_string(day - 1), picture) != text &&
                       shownBy(std::to_string(day + 1), picture) != text;
    check(!showsTheDay || back == std::to_string(day), "reads back another day: " + where);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto input = qv::fuzz::splitLines(qv::fuzz::asText(data, size), 2);
    std::string_view picture = input.lines[0];
    std::string_view value = input.lines[1];
    if (!qv::fuzz::isUtf8(picture) || !qv::fuzz::isUtf8(value)) {
        return 0;  // texts are UTF-8 inside the program
    }
    PictureKind kind{};
    try {
        kind = qv::pictureKind(picture);
    } catch (const qv::PictureError&) {
        return 0;
    }
    std::optional<std::string> text = shownBy(value, picture);
    if (!text || tooWide(kind, *text) || !promised(kind, value, picture)) {
        return 0;
    }
    std::string where =
        "picture " + shown(picture) + ", value " + shown(value) + ", shown " + shown(*text);
    std::optional<std::string> back = qv::tryDeformatPicture(*text, picture);
    check(back.has_value(), "what the picture shows does not read back: " + where);
    where += ", read back " + shown(*back);
    switch (kind) {
        case PictureKind::Number:
            checkNumber(value, *text, *back, picture, where);
            return 0;
        case PictureKind::String:
        case PictureKind::KeyIn:
            check(*back == *text, "does not read back as shown: " + where);
            return 0;
        case PictureKind::Date:
            checkDate(value, *text, *back, picture, where);
            break;
        default:
            break;
    }
    std::optional<std::string> again = shownBy(*back, picture);
    check(again == text,
          "what reads back shows " + shown(again.value_or("(error)")) + ": " + where);
    return 0;
}
