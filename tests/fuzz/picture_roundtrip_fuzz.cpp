// Pictures read back what they show: "picture\nvalue". For a number, the text a picture shows
// reads back (deformatPicture) as the value rounded to the picture's places; for a date with a
// four-digit year, as the same day. Whatever a picture shows reads back to a value it shows
// the same way.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/picture.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using qv::Decimal;
using qv::fuzz::check;
using qv::fuzz::shown;

std::optional<Decimal> number(std::string_view text) {
    try {
        return Decimal::parse(text);
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

// The value as the picture takes it, or nothing when the picture cannot show it.
std::optional<std::string> shownBy(std::string_view value, std::string_view picture) {
    try {
        return qv::formatPicture(value, picture);
    } catch (const qv::PictureError&) {
        return std::nullopt;
    }
}

// A number read back is the value rounded to the places the picture shows: its text shows the
// same, and it is the value rounded to its own places (so it neither gained nor lost a digit).
void checkNumber(const Decimal& value, const std::string& text, const std::string& back,
                 std::string_view picture, const std::string& where) {
    std::optional<Decimal> read = number(back);
    check(read.has_value(), "reads back as no number " + shown(back) + ": " + where);
    check(qv::formatPicture(*read, picture) == text,
          "reads back " + shown(back) + ", which shows differently: " + where);
    check(*read == value.rounded(read->scale()),
          "reads back " + shown(back) + ", not the value rounded: " + where);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto input = qv::fuzz::splitLines(qv::fuzz::asText(data, size), 2);
    std::string_view picture = input.lines[0];
    std::string_view value = input.lines[1];
    qv::PictureKind kind{};
    try {
        kind = qv::pictureKind(picture);
    } catch (const qv::PictureError&) {
        return 0;
    }
    std::optional<std::string> text = shownBy(value, picture);
    if (!text || text->find('#') != std::string::npos) {
        return 0;  // not shown, or too wide for the picture
    }
    std::string where =
        "picture " + shown(picture) + ", value " + shown(value) + ", shown " + shown(*text);
    std::optional<std::string> back = qv::tryDeformatPicture(*text, picture);
    check(back.has_value(), "what the picture shows does not read back: " + where);
    where += ", read back " + shown(*back);
    if (kind == qv::PictureKind::Number) {
        if (std::optional<Decimal> n = number(value)) {
            checkNumber(*n, *text, *back, picture, where);
        }
        return 0;
    }
    std::optional<std::string> again = shownBy(*back, picture);
    check(again == text,
          "what reads back shows " + shown(again.value_or("(error)")) + ": " + where);
    return 0;
}
