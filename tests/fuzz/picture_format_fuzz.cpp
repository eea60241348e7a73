// Pictures on any picture text and value: "picture\nvalue". A picture shows the value or throws
// PictureError (a bad picture, a value that is not a number); it never crashes or throws anything
// else. The picture read once (what report fields keep) shows exactly what formatPicture shows,
// a number shows the same whether it comes as text or as a Decimal, and what a picture shows
// (of a UTF-8 value) fits the picture's width.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/picture.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using qv::fuzz::check;
using qv::fuzz::shown;

std::optional<std::string> formatted(std::string_view value, std::string_view picture) {
    try {
        return qv::formatPicture(value, picture);
    } catch (const qv::PictureError&) {
        return std::nullopt;
    }
}

std::optional<std::string> formattedOnce(std::string_view value, const qv::Picture& picture) {
    try {
        return picture.format(value);
    } catch (const qv::PictureError&) {
        return std::nullopt;
    }
}

std::optional<qv::Decimal> number(std::string_view text) {
    try {
        return qv::Decimal::parse(text);
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

// Values shown wider than the picture by design: an elapsed time longer than a day (as many
// hours as it holds) and a negative value through a pattern (a minus in front of it).
bool widerByDesign(qv::PictureKind kind, std::string_view value) {
    std::optional<qv::Decimal> n = number(value);
    switch (kind) {
        case qv::PictureKind::Time:
            return !n || n->abs() > qv::Decimal(8640000);
        case qv::PictureKind::Pattern:
            return !n || n->sign() < 0;
        default:
            return false;
    }
}

// Characters of a UTF-8 text.
int characters(std::string_view text) {
    int count = 0;
    for (char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

// A picture's text takes its width: numbers, texts and patterns exactly, dates and times with
// month names or a short key-in text at most.
void checkWidth(qv::PictureKind kind, const std::string& text, std::string_view picture,
                const std::string& where) {
    if (kind == qv::PictureKind::None) {
        return;
    }
    int width = qv::pictureWidth(picture);
    bool exact = kind == qv::PictureKind::Number || kind == qv::PictureKind::String ||
                 kind == qv::PictureKind::Pattern;
    int shownWidth = characters(text);
    check(exact ? shownWidth == width : shownWidth <= width,
          "shows " + std::to_string(shownWidth) + " characters through a picture " +
              std::to_string(width) + " wide: " + where);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto input = qv::fuzz::splitLines(qv::fuzz::asText(data, size), 2);
    std::string_view picture = input.lines[0];
    std::string_view value = input.lines[1];
    std::string where = "picture " + shown(picture) + ", value " + shown(value);

    std::optional<std::string> text = formatted(value, picture);
    std::optional<qv::Picture> once;
    try {
        once.emplace(picture);
    } catch (const qv::PictureError&) {
        check(!text, "a picture refused when read once shows a value: " + where);
        return 0;
    }
    check(once->kind() == qv::pictureKind(picture), "two kinds of one picture: " + where);
    std::optional<std::string> textOnce = formattedOnce(value, *once);
    check(text == textOnce, "the picture read once shows " + shown(textOnce.value_or("(error)")) +
                                " and formatPicture " + shown(text.value_or("(error)")) + ": " +
                                where);
    if (once->kind() == qv::PictureKind::Number && text) {
        if (std::optional<qv::Decimal> n = number(value)) {
            std::string typed = qv::formatPicture(*n, picture);
            check(typed == *text,
                  "a Decimal shows " + shown(typed) + ", its text " + shown(*text) + ": " + where);
        }
    }
    if (text && qv::fuzz::isUtf8(value) && !widerByDesign(once->kind(), value)) {
        checkWidth(once->kind(), *text, picture, where);
    }
    (void)qv::tryDeformatPicture(value, picture);
    return 0;
}
