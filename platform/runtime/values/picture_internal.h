#pragma once
// The parsed forms of the pictures and the formatting of each kind; private to the values
// library (picture.h is the public face).

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/picture.h"

namespace qv::picture_detail {

struct NumberPicture {
    std::string currencyBefore;
    std::string currencyAfter;
    char leadingSign = 0;   // '-' or '('
    char trailingSign = 0;  // '-' or ')'
    char fill = 0;          // '0', '_' (blank) or '*'; 0 when none
    int size = 0;
    char grouping = 0;   // ',', '.', ' ', '-'; 0 for none
    char decimal = '.';  // '.', ','; 0 for an implied point ("v")
    int places = 0;
    bool blankWhenZero = false;
};

struct DatePicture {
    int format = 0;  // 1..18
    bool zeroFilled = false;
    char separator = '/';
    char direction = 0;  // '>' or '<' for two-digit years typed in, 0 for the default window
    int range = 80;
    bool blankWhenZero = false;
};

struct TimePicture {
    int format = 0;  // 1..8
    bool zeroFilled = false;
    char separator = ':';
    bool blankWhenZero = false;
};

struct StringPicture {
    int width = 0;
};

struct PatternPicture {
    std::vector<std::string> cells;  // one code point each; "#" and "<" are digit places
    bool blankWhenZero = false;
};

enum class KeyCell { Digit, DigitBlank, Letter, Upper, Lower, Any, Stop, Literal };
struct KeyInPicture {
    struct Cell {
        KeyCell kind;
        std::string literal;  // the character of a Literal cell
    };
    std::vector<Cell> cells;
    bool blankWhenZero = false;
};

using Parsed = std::variant<std::monostate, NumberPicture, DatePicture, TimePicture, StringPicture,
                            PatternPicture, KeyInPicture>;

// The parsed form as a Picture holds it.
struct ParsedPicture {
    Parsed parsed;
};

// Parses a picture (with or without "@"); throws PictureError when it is malformed.
Parsed parse(std::string_view picture);
// The same, from a small per-thread cache of recently used pictures.
const Parsed& parseCached(std::string_view picture);

std::string formatNumber(const Decimal& value, const NumberPicture& p);
std::string deformatNumber(std::string_view text, const NumberPicture& p);
int numberWidth(const NumberPicture& p);

std::string formatDate(long long day, const DatePicture& p);
std::string deformatDate(std::string_view text, const DatePicture& p);
int dateWidth(const DatePicture& p);

std::string formatTime(long long time, const TimePicture& p);
std::string deformatTime(std::string_view text, const TimePicture& p);
int timeWidth(const TimePicture& p);

std::string formatString(std::string_view text, const StringPicture& p);
std::string deformatString(std::string_view text, const StringPicture& p);

std::string formatPattern(const Decimal& value, const PatternPicture& p);
std::string deformatPattern(std::string_view text, const PatternPicture& p);

std::string formatKeyIn(std::string_view text, const KeyInPicture& p);
std::string deformatKeyIn(std::string_view text, const KeyInPicture& p);
int keyInWidth(const KeyInPicture& p);

// UTF-8 helpers.
// Bytes of the character that starts at `at`: its lead byte and the continuation bytes that
// follow it, as many as the lead byte announces. A broken sequence ends at the first byte
// that does not continue it, and a stray continuation byte is a character of its own, so
// that text split into characters joins back into the same text however it is cut.
inline std::size_t codePointLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t announced = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::size_t length = 1;
    while (length < announced && at + length < text.size() &&
           (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) {
        ++length;
    }
    return length;
}
std::vector<std::string> codePoints(std::string_view text);
int codePointCount(std::string_view text);
std::string_view trimBlanks(std::string_view text);
std::string blanks(int count);
// Case of one character: ASCII letters and the Polish letters.
std::string lowerCodePoint(const std::string& c);
std::string upperCodePoint(const std::string& c);
bool isLetterCodePoint(const std::string& c);

}  // namespace qv::picture_detail
