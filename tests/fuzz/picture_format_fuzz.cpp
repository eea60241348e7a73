// Pictures on any picture text and value: "picture\nvalue". A picture shows the value or throws
// PictureError (a bad picture, a value that is not a number); it never crashes or throws anything
// else. The picture read once (what report fields keep) shows exactly what formatPicture shows,
// and a number shows the same whether it comes as text or as a Decimal.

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
    (void)qv::pictureWidth(picture);
    (void)qv::tryDeformatPicture(value, picture);
    return 0;
}
