#pragma once
// Format pictures: how the system shows numbers, dates, times and texts, and how it reads
// typed text back.
//
// A picture is the run time's token, with or without its leading "@":
//   numbers   n[currency][sign][fill]size[grouping][places][sign][currency][B]
//             "n-14_`2" (leading minus, blank grouping, decimal comma, 2 places, 14 wide),
//             "N-12", "n7.4", "n3", "@n9"; too wide a number prints as '#' over the width
//   dates     d<n>[separator][B]   "d17" (short date of the Polish locale, dd.mm.yyyy),
//             "d6" dd/mm/yyyy, "d06" zero-filled, "d6." with points …; the value is a day number
//   times     t<n>[separator][B]   "t4" hh:mm:ss, "t7" short time (hh:mm); the value is a
//             clock value (hundredths of a second after midnight plus one)
//   strings   s<width>             "s50"
//   patterns  P…P[B]               "P#.##.#P": # a digit, < a digit blank while leading zero,
//             anything else printed as it stands; the value is a whole number
//   key-in    K…K[B]               # digit, < digit blank while leading zero, @ letter,
//             ^ upper-case letter, _ lower-case letter, ? any character, \ next one literal,
//             | the text may stop here
// Values are given as text: a number in plain decimal form ("-1234.5"), a day number, a
// clock value, or the text itself; blank text counts as zero. Typed overloads take Decimal,
// whole numbers and doubles.
//
// Errors: an unknown or malformed picture, a value that is not a number where a number is
// needed, and typed text that does not fit the picture throw PictureError.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/runtime/values/decimal.h"

namespace qv {

class PictureError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// What kind of value a picture shows.
enum class PictureKind { None, Number, Date, Time, String, Pattern, KeyIn };

// The text of a value shown through a picture. An empty picture returns the value as is.
std::string formatPicture(std::string_view value, std::string_view picture);
std::string formatPicture(const Decimal& value, std::string_view picture);
std::string formatPicture(std::int64_t value, std::string_view picture);
std::string formatPicture(double value, std::string_view picture);
template <typename T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool> &&
         !std::is_same_v<T, std::int64_t>) std::string
    formatPicture(T value, std::string_view picture) {
    return formatPicture(static_cast<std::int64_t>(value), picture);
}

namespace picture_detail {
struct ParsedPicture;
}

// A picture read once, to show many values through it without reading it again for each:
// what a report field keeps. Copies share the parsed form.
class Picture {
  public:
    // The empty picture: values are shown as they are.
    Picture();
    // Throws PictureError when the picture is malformed.
    explicit Picture(std::string_view picture);

    PictureKind kind() const;
    // As formatPicture with this picture.
    std::string format(std::string_view value) const;
    std::string format(const Decimal& value) const;
    std::string format(std::int64_t value) const;
    std::string format(double value) const;

  private:
    std::shared_ptr<const picture_detail::ParsedPicture> parsed_;
};

// The value typed as `text` into a field with this picture, in the form formatPicture takes:
// numbers as plain decimal text without trailing zero decimals ("-1234.5", "0"), dates as a
// day number ("0" when blank), times as a clock value ("0" when blank), pattern values as a
// whole number, strings as typed (cut to the width), key-in texts filled out with the
// picture's own characters. Throws PictureError when the text does not fit the picture: for
// a number, characters the picture does not show, a text wider than the picture, a value too
// large for it or a sign it does not show (README.md: "What reads back").
std::string deformatPicture(std::string_view text, std::string_view picture);
// As deformatPicture, but nullopt for text that does not fit (still throws for a bad picture).
std::optional<std::string> tryDeformatPicture(std::string_view text, std::string_view picture);

// What kind of value a picture shows; throws PictureError for a malformed picture.
PictureKind pictureKind(std::string_view picture);

// The number of characters a picture's text takes (its width), 0 for an empty picture.
int pictureWidth(std::string_view picture);

}  // namespace qv
