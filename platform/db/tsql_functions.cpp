#include "platform/db/tsql_functions.h"

#include <sqlite3.h>
#include <unicode/uchar.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/collation.h"
#include "platform/db/result_channel.h"
#include "platform/db/sqlite_cursor.h"
#include "platform/db/tsql_dates.h"
#include "platform/runtime/values/text.h"

namespace qv::db {
namespace {

// ---- values ------------------------------------------------------------------------

std::string_view textOf(sqlite3_value* v) {
    const auto* text = sqlite3_value_text(v);
    if (text == nullptr) {
        return {};
    }
    return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_value_bytes(v))};
}

bool isNullValue(sqlite3_value* v) {
    return sqlite3_value_type(v) == SQLITE_NULL;
}

bool anyNull(int argc, sqlite3_value** argv) {
    for (int k = 0; k < argc; ++k) {
        if (isNullValue(argv[k])) {
            return true;
        }
    }
    return false;
}

struct Number {
    bool isInt = true;
    std::int64_t i = 0;
    double d = 0;
    double real() const { return isInt ? static_cast<double>(i) : d; }
};

// Reads a text as the server converts it to a number: blanks around, a sign, digits with
// an optional decimal point and exponent.
std::optional<Number> parseNumber(std::string_view text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    std::size_t last = text.find_last_not_of(" \t");
    std::string_view s = text.substr(first, last - first + 1);
    std::string_view digits = s;
    if (!digits.empty() && digits[0] == '+') {
        digits.remove_prefix(1);
    }
    Number n;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n.i);
    if (ec == std::errc{} && p == digits.data() + digits.size()) {
        return n;
    }
    n.isInt = false;
    std::string copy(digits);
    char* end = nullptr;
    n.d = std::strtod(copy.c_str(), &end);
    if (copy.empty() || end != copy.c_str() + copy.size() ||
        copy.find_first_of("xXnN") != std::string::npos) {
        return std::nullopt;
    }
    return n;
}

struct FunctionError {
    std::string message;
};

FunctionError arithmeticOverflow(std::string_view type) {
    return {"Arithmetic overflow error converting expression to data type " + std::string(type) +
            "."};
}

FunctionError datetimeOutOfRange() {
    return {"The conversion to datetime resulted in an out-of-range value."};
}

// The whole part of a real, as the server truncates it to an integer; nullopt when it
// lies outside bigint (NaN and infinities too). 2^63 itself is a double, so the bounds
// are exact.
std::optional<std::int64_t> wholePart(double d) {
    constexpr double kLimit = 9223372036854775808.0;
    if (!(d >= -kLimit && d < kLimit)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(d);
}

std::string conversionFailed(std::string_view text, const char* type) {
    return conversionFailedText(text, type);
}

// The number of a text (a datetime counts its days); any other text is the server's
// conversion error.
Number numberOfText(std::string_view text, const char* type) {
    if (isDateTimeText(text)) {
        if (auto days = parseDateText(text)) {
            return Number{false, 0, *days};
        }
    }
    auto n = parseNumber(text);
    if (!n) {
        throw FunctionError{conversionFailed(text, type)};
    }
    return *n;
}

// The number of a value; a text that is not a number is the server's conversion error.
Number numberOf(sqlite3_value* v, const char* type = "int") {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return Number{true, sqlite3_value_int64(v), 0};
        case SQLITE_FLOAT:
            return Number{false, 0, sqlite3_value_double(v)};
        default:
            return numberOfText(textOf(v), type);
    }
}

double checkedDays(double days) {
    if (!isServerDateTime(days)) {
        throw datetimeOutOfRange();
    }
    return days;
}

// A datetime: a number counts days since 1900-01-01, a text is read as a date. Either
// lies within the server's datetime range.
double daysOfText(std::string_view text, int style) {
    auto days = parseDateText(text, style);
    if (!days) {
        throw FunctionError{
            "Conversion failed when converting date and/or time from character string."};
    }
    return *days;
}

double daysOf(sqlite3_value* v, int style = 0) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return checkedDays(static_cast<double>(sqlite3_value_int64(v)));
        case SQLITE_FLOAT:
            return checkedDays(sqlite3_value_double(v));
        default:
            return daysOfText(textOf(v), style);
    }
}

void resultText(sqlite3_context* ctx, std::string_view text) {
    sqlite3_result_text(ctx, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void resultDateTime(sqlite3_context* ctx, double days) {
    resultText(ctx, formatDateTime(checkedDays(days)));
}

bool isTextValue(sqlite3_value* v) {
    int type = sqlite3_value_type(v);
    return type == SQLITE_TEXT || type == SQLITE_BLOB;
}

// True for the text form of a date without time: yyyy-mm-dd.
bool isDateOnlyValue(sqlite3_value* v) {
    if (!isTextValue(v)) {
        return false;
    }
    std::string_view text = textOf(v);
    return text.size() == 10 && text[4] == '-' && text[7] == '-' &&
           isDateTimeText(std::string(text) + " 00:00:00.000");
}

bool isDateTimeValue(sqlite3_value* v) {
    return isTextValue(v) && isDateTimeText(textOf(v));
}

// Wraps a function body so that a FunctionError becomes the statement's error.
template <void (*Body)(sqlite3_context*, int, sqlite3_value**)>
void guarded(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    try {
        Body(ctx, argc, argv);
    } catch (const FunctionError& e) {
        sqlite3_result_error(ctx, e.message.c_str(), -1);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// ---- code points -------------------------------------------------------------------

std::vector<char32_t> codePoints(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    std::size_t pos = 0;
    while (pos < s.size()) {
        out.push_back(decodeUtf8(s, pos));
    }
    return out;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string fromCodePoints(const std::vector<char32_t>& cps, std::size_t begin, std::size_t end) {
    std::string out;
    for (std::size_t k = begin; k < end && k < cps.size(); ++k) {
        appendUtf8(out, cps[k]);
    }
    return out;
}

std::size_t characterCount(std::string_view s) {
    std::size_t count = 0;
    for (char c : s) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

// The text of any value as the server converts it to varchar.
std::string textForm(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return std::to_string(sqlite3_value_int64(v));
        case SQLITE_FLOAT: {
            std::string out;
            appendReal(out, sqlite3_value_double(v));
            return out;
        }
        default:
            return std::string(textOf(v));
    }
}

// An integer argument: a real is truncated; one outside bigint is the server's overflow.
std::int64_t intArgument(sqlite3_value* v) {
    Number n = numberOf(v);
    if (n.isInt) {
        return n.i;
    }
    auto whole = wholePart(n.d);
    if (!whole) {
        throw arithmeticOverflow("bigint");
    }
    return *whole;
}

// An argument the server declares int (round's length, dateadd's number).
int int32Argument(sqlite3_value* v) {
    std::int64_t n = intArgument(v);
    if (n < std::numeric_limits<std::int32_t>::min() ||
        n > std::numeric_limits<std::int32_t>::max()) {
        throw arithmeticOverflow("int");
    }
    return static_cast<int>(n);
}

// ---- operators ---------------------------------------------------------------------

std::int64_t checkedAdd(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    if (__builtin_add_overflow(a, b, &r)) {
        throw arithmeticOverflow("bigint");
    }
    return r;
}

std::int64_t checkedSub(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    if (__builtin_sub_overflow(a, b, &r)) {
        throw arithmeticOverflow("bigint");
    }
    return r;
}

std::int64_t checkedMul(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    if (__builtin_mul_overflow(a, b, &r)) {
        throw arithmeticOverflow("bigint");
    }
    return r;
}

// The running value of a chain of + or - (a + b + c is one call): a number, or a text, which
// may hold a datetime.
struct Operand {
    int type = SQLITE_INTEGER;  // SQLITE_INTEGER, SQLITE_FLOAT or SQLITE_TEXT
    Number number;
    std::string text;
};

Operand operandOf(sqlite3_value* v) {
    Operand o;
    o.type = isTextValue(v) ? SQLITE_TEXT : sqlite3_value_type(v);
    if (o.type == SQLITE_TEXT) {
        o.text = textOf(v);
    } else {
        o.number = numberOf(v);
    }
    return o;
}

Operand numberOperand(Number n) {
    Operand o;
    o.type = n.isInt ? SQLITE_INTEGER : SQLITE_FLOAT;
    o.number = n;
    return o;
}

Operand dateTimeOperand(double days) {
    Operand o;
    o.type = SQLITE_TEXT;
    o.text = formatDateTime(checkedDays(days));
    return o;
}

bool isDateTimeOperand(const Operand& o) {
    return o.type == SQLITE_TEXT && isDateTimeText(o.text);
}

Number numberOfOperand(const Operand& o) {
    return o.type == SQLITE_TEXT ? numberOfText(o.text, "int") : o.number;
}

double daysOfOperand(const Operand& o) {
    return o.type == SQLITE_TEXT ? daysOfText(o.text, 0) : checkedDays(o.number.real());
}

// acc + b as the server adds: two texts join, a datetime moves by days, numbers add.
void addInto(Operand& acc, sqlite3_value* b) {
    if (acc.type == SQLITE_TEXT && isTextValue(b)) {
        acc.text += textOf(b);
        return;
    }
    if (isDateTimeOperand(acc) || isDateTimeValue(b)) {
        acc = dateTimeOperand(daysOfOperand(acc) + daysOf(b));
        return;
    }
    const Number x = numberOfOperand(acc);
    const Number y = numberOf(b);
    acc = numberOperand(x.isInt && y.isInt ? Number{true, checkedAdd(x.i, y.i), 0}
                                           : Number{false, 0, x.real() + y.real()});
}

// acc - b: a datetime moves back by days, numbers subtract.
void subtractInto(Operand& acc, sqlite3_value* b) {
    if (isDateTimeOperand(acc)) {
        acc = dateTimeOperand(daysOfOperand(acc) - daysOf(b));
        return;
    }
    const Number x = numberOfOperand(acc);
    const Number y = numberOf(b);
    acc = numberOperand(x.isInt && y.isInt ? Number{true, checkedSub(x.i, y.i), 0}
                                           : Number{false, 0, x.real() - y.real()});
}

void resultOperand(sqlite3_context* ctx, const Operand& o) {
    if (o.type == SQLITE_TEXT) {
        resultText(ctx, o.text);
    } else if (o.number.isInt) {
        sqlite3_result_int64(ctx, o.number.i);
    } else {
        sqlite3_result_double(ctx, o.number.d);
    }
}

using ChainStep = void (*)(Operand&, sqlite3_value*);

// The operands of a chain, left to right, each after the first taken in by its own step; NULL
// anywhere gives NULL.
template <class StepOf>
void foldChain(sqlite3_context* ctx, int argc, sqlite3_value** argv, StepOf stepOf) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    Operand acc = operandOf(argv[0]);
    for (int k = 1; k < argc; ++k) {
        stepOf(k)(acc, argv[k]);
    }
    resultOperand(ctx, acc);
}

// a + b + c ... and a - b - c ...
template <ChainStep Step>
void tsqlChain(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    foldChain(ctx, argc, argv, [](int) { return Step; });
}

// a + b - c ...: the first argument holds the operators ("+-"), one for each operand after
// the first.
void tsqlMixedChain(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const std::string signs(textOf(argv[0]));
    if (signs.size() + 2 != static_cast<std::size_t>(argc) ||
        signs.find_first_not_of("+-") != std::string::npos) {
        throw FunctionError{"tsql_addsub: the operators do not match the operands."};
    }
    foldChain(ctx, argc - 1, argv + 1, [&signs](int k) -> ChainStep {
        return signs[static_cast<std::size_t>(k - 1)] == '+' ? addInto : subtractInto;
    });
}

// a * b: integers stay exact within bigint, past it the server's overflow.
void tsqlMul(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const Number x = numberOf(argv[0]);
    const Number y = numberOf(argv[1]);
    if (x.isInt && y.isInt) {
        sqlite3_result_int64(ctx, checkedMul(x.i, y.i));
    } else {
        sqlite3_result_double(ctx, x.real() * y.real());
    }
}

// -a: the smallest bigint has no negative within bigint.
void tsqlNeg(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const Number x = numberOf(argv[0]);
    if (x.isInt) {
        sqlite3_result_int64(ctx, checkedSub(0, x.i));
    } else {
        sqlite3_result_double(ctx, -x.d);
    }
}

const char* kDivideByZero = "Divide by zero error encountered.";

void tsqlDiv(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    Number x = numberOf(argv[0]);
    Number y = numberOf(argv[1]);
    if (y.real() == 0) {
        throw FunctionError{kDivideByZero};
    }
    if (x.isInt && y.isInt) {
        if (y.i == -1) {
            // The one quotient that leaves bigint: the smallest value over -1.
            sqlite3_result_int64(ctx, checkedSub(0, x.i));
        } else {
            sqlite3_result_int64(ctx, x.i / y.i);
        }
    } else {
        sqlite3_result_double(ctx, x.real() / y.real());
    }
}

void tsqlMod(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    Number x = numberOf(argv[0]);
    Number y = numberOf(argv[1]);
    if (y.real() == 0) {
        throw FunctionError{kDivideByZero};
    }
    if (x.isInt && y.isInt) {
        sqlite3_result_int64(ctx, y.i == -1 ? 0 : x.i % y.i);
    } else {
        sqlite3_result_double(ctx, std::fmod(x.real(), y.real()));
    }
}

// ---- rounding ----------------------------------------------------------------------

// Rounds half away from zero as decimal arithmetic does, so that 2.675 rounds to 2.68
// although its binary value lies just below.
double roundDecimal(double x, int places) {
    double scale = std::pow(10.0, places);
    double s = x * scale;
    if (!std::isfinite(s)) {
        return x;  // so large that it has no digits at those places
    }
    if (scale == 0) {
        return 0;  // every digit lies below the place rounded to
    }
    double floor = std::floor(s);
    double fraction = s - floor;
    // A half shows in binary as a hair above or below .5; the hair grows with the number, but
    // never to a thousandth of a unit in an amount a report rounds (below 10^12), so a whole
    // number stays whole however large.
    double tolerance = std::min(1e-9 * std::max(1.0, std::fabs(s)), 1e-3);
    double r;
    if (std::fabs(fraction - 0.5) < tolerance) {
        r = s >= 0 ? floor + 1 : floor;
    } else {
        r = std::round(s);
    }
    return r / scale;
}

double truncateDecimal(double x, int places) {
    double scale = std::pow(10.0, places);
    double s = x * scale;
    if (!std::isfinite(s)) {
        return x;
    }
    if (scale == 0) {
        return 0;
    }
    return std::trunc(s) / scale;
}

// An integer rounded (or cut) to places below 0, counted wide: the result must still be
// a bigint, as round(9223372036854775807, -1) is not.
std::int64_t roundInteger(std::int64_t x, int places, bool truncate) {
    if (places >= 0) {
        return x;
    }
    if (places < -38) {
        return 0;  // 10^39 is past any bigint and past the wide type
    }
    __int128 unit = 1;
    for (int k = 0; k < -places; ++k) {
        unit *= 10;
    }
    __int128 rest = x % unit;
    __int128 rounded = x - rest;
    if (!truncate && (rest < 0 ? -rest : rest) * 2 >= unit) {
        rounded += x >= 0 ? unit : -unit;
    }
    if (rounded < std::numeric_limits<std::int64_t>::min() ||
        rounded > std::numeric_limits<std::int64_t>::max()) {
        throw arithmeticOverflow("bigint");
    }
    return static_cast<std::int64_t>(rounded);
}

void tsqlRound(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    Number x = numberOf(argv[0], "float");
    int places = int32Argument(argv[1]);
    bool truncate = argc > 2 && intArgument(argv[2]) != 0;
    if (x.isInt) {
        sqlite3_result_int64(ctx, roundInteger(x.i, places, truncate));
    } else {
        sqlite3_result_double(ctx,
                              truncate ? truncateDecimal(x.d, places) : roundDecimal(x.d, places));
    }
}

template <double (*F)(double)>
void wholeNumber(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    Number x = numberOf(argv[0], "float");
    if (x.isInt) {
        sqlite3_result_int64(ctx, x.i);
        return;
    }
    double r = F(x.d);
    if (std::fabs(r) < 9e18) {
        sqlite3_result_int64(ctx, static_cast<std::int64_t>(r));
    } else {
        sqlite3_result_double(ctx, r);
    }
}

double floorOf(double x) {
    return std::floor(x);
}
double ceilOf(double x) {
    return std::ceil(x);
}

void tsqlSign(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    Number x = numberOf(argv[0], "float");
    if (x.isInt) {
        sqlite3_result_int64(ctx, (x.i > 0) - (x.i < 0));
    } else {
        sqlite3_result_double(ctx, (x.d > 0) - (x.d < 0));
    }
}

// An integer to a whole power, exact, by squaring; past bigint is the server's overflow.
// A square is taken only when a higher bit still needs it, so it never overflows where
// the power itself would not.
std::int64_t integerPower(std::int64_t base, std::int64_t exponent) {
    std::int64_t result = 1;
    while (exponent > 0) {
        if ((exponent & 1) != 0) {
            result = checkedMul(result, base);
        }
        exponent >>= 1;
        if (exponent > 0) {
            base = checkedMul(base, base);
        }
    }
    return result;
}

// An integer to a negative power keeps the integer type: the fraction is cut to 0, and only
// 1 and -1 keep a whole value. 0 has no negative power.
std::int64_t negativePower(std::int64_t base, std::int64_t exponent) {
    if (base == 0) {
        throw FunctionError{"An invalid floating point operation occurred."};
    }
    if (base == 1) {
        return 1;
    }
    if (base == -1) {
        return (exponent & 1) != 0 ? -1 : 1;
    }
    return 0;
}

void tsqlPower(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    Number x = numberOf(argv[0], "float");
    Number y = numberOf(argv[1], "float");
    if (x.isInt && y.isInt && y.i >= 0) {
        sqlite3_result_int64(ctx, integerPower(x.i, y.i));
    } else if (x.isInt && y.isInt) {
        sqlite3_result_int64(ctx, negativePower(x.i, y.i));
    } else {
        sqlite3_result_double(ctx, std::pow(x.real(), y.real()));
    }
}

// ---- convert and cast --------------------------------------------------------------

enum class TypeClass { Text, Integer, Bit, Real, Decimal, DateTime, Date, Time };

TypeClass typeClass(std::string_view type) {
    if (type == "varchar" || type == "nvarchar" || type == "char" || type == "nchar" ||
        type == "text" || type == "ntext" || type == "sysname") {
        return TypeClass::Text;
    }
    if (type == "int" || type == "bigint" || type == "smallint" || type == "tinyint") {
        return TypeClass::Integer;
    }
    if (type == "bit") {
        return TypeClass::Bit;
    }
    if (type == "float" || type == "real") {
        return TypeClass::Real;
    }
    if (type == "decimal" || type == "numeric" || type == "money" || type == "smallmoney") {
        return TypeClass::Decimal;
    }
    if (type == "date") {
        return TypeClass::Date;
    }
    if (type == "time") {
        return TypeClass::Time;
    }
    return TypeClass::DateTime;
}

std::string cutText(std::string text, std::int64_t length, bool pad) {
    if (length < 0) {
        return text;
    }
    auto n = static_cast<std::size_t>(length);
    std::size_t count = characterCount(text);
    if (count > n) {
        auto cps = codePoints(text);
        return fromCodePoints(cps, 0, n);
    }
    if (pad) {
        text.append(n - count, ' ');
    }
    return text;
}

void convertToText(sqlite3_context* ctx, std::string_view type, sqlite3_value* length,
                   sqlite3_value* value, sqlite3_value* style) {
    std::int64_t n =
        isNullValue(length) ? 30 : std::min<sqlite3_int64>(sqlite3_value_int64(length), 8000);
    bool pad = type == "char" || type == "nchar";
    std::string text;
    int s = isNullValue(style) ? 0 : static_cast<int>(sqlite3_value_int64(style));
    if (isDateOnlyValue(value) && s != 0 && s != 100 && s != 20 && s != 120 && s != 21 &&
        s != 121 && s != 23 && s != 126) {
        // A date (as convert(date, …) gives it) in a day-month style.
        auto formatted = formatDateStyle(daysOf(value), s);
        if (!formatted) {
            throw FunctionError{std::to_string(s) + " is not a valid style number."};
        }
        text = *formatted;
    } else if (isDateTimeValue(value)) {
        auto formatted = formatDateStyle(daysOf(value), s);
        if (!formatted) {
            throw FunctionError{std::to_string(s) + " is not a valid style number."};
        }
        text = *formatted;
    } else {
        text = textForm(value);
        // A number that does not fit shows as an asterisk, as on the server.
        if (!isTextValue(value) && n >= 0 && characterCount(text) > static_cast<std::size_t>(n)) {
            resultText(ctx, "*");
            return;
        }
    }
    resultText(ctx, cutText(std::move(text), n, pad));
}

void checkIntegerRange(std::int64_t v, std::string_view type) {
    std::int64_t low = std::numeric_limits<std::int64_t>::min();
    std::int64_t high = std::numeric_limits<std::int64_t>::max();
    if (type == "int") {
        low = INT32_MIN;
        high = INT32_MAX;
    } else if (type == "smallint") {
        low = INT16_MIN;
        high = INT16_MAX;
    } else if (type == "tinyint") {
        low = 0;
        high = 255;
    }
    if (v < low || v > high) {
        throw arithmeticOverflow(type);
    }
}

void convertToInteger(sqlite3_context* ctx, std::string_view type, sqlite3_value* value) {
    std::int64_t result;
    if (isDateTimeValue(value)) {
        // A datetime becomes the nearest whole day, as the server rounds it.
        result = static_cast<std::int64_t>(std::floor(daysOf(value) + 0.5));
    } else if (isTextValue(value)) {
        auto n = parseNumber(textOf(value));
        if (!n || !n->isInt) {
            throw FunctionError{conversionFailed(textOf(value), std::string(type).c_str())};
        }
        result = n->i;
    } else {
        Number n = numberOf(value);
        auto whole = n.isInt ? n.i : wholePart(n.d);  // truncates, as the server
        if (!whole) {
            throw arithmeticOverflow(type);
        }
        result = *whole;
    }
    checkIntegerRange(result, type);
    sqlite3_result_int64(ctx, result);
}

void convertToDecimal(sqlite3_context* ctx, std::string_view type, sqlite3_value* scaleValue,
                      sqlite3_value* value) {
    int scale = 0;
    if (type == "money" || type == "smallmoney") {
        scale = 4;
    } else if (!isNullValue(scaleValue)) {
        scale = static_cast<int>(sqlite3_value_int64(scaleValue));
    }
    Number n = numberOf(value, std::string(type).c_str());
    if (n.isInt) {
        sqlite3_result_int64(ctx, n.i);
        return;
    }
    double rounded = roundDecimal(n.d, scale);
    if (scale == 0 && std::fabs(rounded) < 9e18) {
        sqlite3_result_int64(ctx, static_cast<std::int64_t>(rounded));
    } else {
        sqlite3_result_double(ctx, rounded);
    }
}

// Days rounded to the minute as a smalldatetime, which holds 1900-01-01 00:00 to 2079-06-06
// (day 65535) 23:59; outside, the server's error for the kind of value converted.
double smallDateTime(sqlite3_value* value, double days) {
    constexpr double kLastMinute = 65536.0 * 1440.0 - 1.0;
    const double minutes = std::round(days * 1440.0);
    if (minutes >= 0 && minutes <= kLastMinute) {
        return minutes / 1440.0;
    }
    if (isDateTimeValue(value)) {
        throw FunctionError{
            "The conversion from datetime data type to smalldatetime data type resulted in a "
            "smalldatetime overflow error."};
    }
    if (isTextValue(value)) {
        throw FunctionError{
            "The conversion of a varchar data type to a smalldatetime data type resulted in an "
            "out-of-range value."};
    }
    throw arithmeticOverflow("smalldatetime");
}

void tsqlConvert(sqlite3_context* ctx, int, sqlite3_value** argv) {
    std::string_view type = textOf(argv[0]);
    sqlite3_value* length = argv[1];
    sqlite3_value* scale = argv[2];
    sqlite3_value* value = argv[3];
    sqlite3_value* style = argv[4];
    if (isNullValue(value)) {
        sqlite3_result_null(ctx);
        return;
    }
    switch (typeClass(type)) {
        case TypeClass::Text:
            convertToText(ctx, type, length, value, style);
            return;
        case TypeClass::Integer:
            convertToInteger(ctx, type, value);
            return;
        case TypeClass::Bit:
            sqlite3_result_int(ctx, numberOf(value, "bit").real() != 0 ? 1 : 0);
            return;
        case TypeClass::Real:
            sqlite3_result_double(ctx, numberOf(value, "float").real());
            return;
        case TypeClass::Decimal:
            convertToDecimal(ctx, type, scale, value);
            return;
        case TypeClass::DateTime:
        case TypeClass::Date:
        case TypeClass::Time: {
            int s = isNullValue(style) ? 0 : static_cast<int>(sqlite3_value_int64(style));
            // A number past the datetime range is past smalldatetime's too, and said so.
            double days = type == "smalldatetime" && !isTextValue(value) ? numberOf(value).real()
                                                                         : daysOf(value, s);
            if (typeClass(type) == TypeClass::Date) {
                resultText(ctx, formatDateTime(std::floor(days)).substr(0, 10));
            } else if (typeClass(type) == TypeClass::Time) {
                resultText(ctx, formatDateTime(days).substr(11));
            } else if (type == "smalldatetime") {
                resultText(ctx, formatDateTime(smallDateTime(value, days)));
            } else {
                resultDateTime(ctx, days);
            }
            return;
        }
    }
}

// ---- dates -------------------------------------------------------------------------

void tsqlGetdate(sqlite3_context* ctx, int, sqlite3_value**) {
    const auto* clock = static_cast<const Clock*>(sqlite3_user_data(ctx));
    auto now = (clock != nullptr && *clock) ? (*clock)() : std::chrono::system_clock::now();
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch());
    std::time_t seconds = static_cast<std::time_t>(millis.count() / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    CivilDateTime v{local.tm_year + 1900,
                    local.tm_mon + 1,
                    local.tm_mday,
                    local.tm_hour,
                    local.tm_min,
                    local.tm_sec,
                    static_cast<int>(millis.count() % 1000)};
    resultDateTime(ctx, toServerDays(v));
}

long long dayIndex(double days) {
    return static_cast<long long>(std::floor(days + 1e-9));
}

long long millisOf(double days) {
    return std::llround(days * 86400000.0);
}

long long floorDiv(long long a, long long b) {
    long long q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

long long datePartValue(std::string_view part, double days) {
    CivilDateTime v = fromServerDays(days);
    if (part == "year") {
        return v.year;
    }
    if (part == "quarter") {
        return (v.month - 1) / 3 + 1;
    }
    if (part == "month") {
        return v.month;
    }
    if (part == "day") {
        return v.day;
    }
    if (part == "dayofyear") {
        return dayIndex(days) - dayIndex(toServerDays({v.year, 1, 1, 0, 0, 0, 0})) + 1;
    }
    if (part == "weekday") {
        // 1900-01-01 was a Monday; Sunday is day 1 as with the server's default.
        return (dayIndex(days) % 7 + 7 + 1) % 7 + 1;
    }
    if (part == "week") {
        long long jan1 = dayIndex(toServerDays({v.year, 1, 1, 0, 0, 0, 0}));
        return floorDiv(dayIndex(days) + 1, 7) - floorDiv(jan1 + 1, 7) + 1;
    }
    if (part == "hour") {
        return v.hour;
    }
    if (part == "minute") {
        return v.minute;
    }
    if (part == "second") {
        return v.second;
    }
    return v.millisecond;
}

void tsqlDatepart(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int64(ctx, datePartValue(textOf(argv[0]), daysOf(argv[1])));
}

template <int Which>
void tsqlYmd(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    CivilDateTime v = fromServerDays(daysOf(argv[0]));
    sqlite3_result_int(ctx, Which == 0 ? v.year : (Which == 1 ? v.month : v.day));
}

void tsqlDatediff(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc != 3) {
        throw FunctionError{"datediff takes three arguments"};
    }
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    std::string_view part = textOf(argv[0]);
    double a = daysOf(argv[1]);
    double b = daysOf(argv[2]);
    CivilDateTime x = fromServerDays(a);
    CivilDateTime y = fromServerDays(b);
    long long result;
    // The server counts the boundaries crossed between the two values.
    if (part == "year") {
        result = y.year - x.year;
    } else if (part == "quarter") {
        result = (y.year * 4 + (y.month - 1) / 3) - (x.year * 4 + (x.month - 1) / 3);
    } else if (part == "month") {
        result = (y.year * 12 + y.month) - (x.year * 12 + x.month);
    } else if (part == "day" || part == "dayofyear" || part == "weekday") {
        result = dayIndex(b) - dayIndex(a);
    } else if (part == "week") {
        result = floorDiv(dayIndex(b) + 1, 7) - floorDiv(dayIndex(a) + 1, 7);
    } else if (part == "hour") {
        result = floorDiv(millisOf(b), 3600000) - floorDiv(millisOf(a), 3600000);
    } else if (part == "minute") {
        result = floorDiv(millisOf(b), 60000) - floorDiv(millisOf(a), 60000);
    } else if (part == "second") {
        result = floorDiv(millisOf(b), 1000) - floorDiv(millisOf(a), 1000);
    } else {
        result = millisOf(b) - millisOf(a);
    }
    sqlite3_result_int64(ctx, result);
}

// The month count of an int number of years, quarters or months stays far inside long
// long; a year past the server's range is its overflow, before any day is counted.
double addMonths(double days, long long months) {
    CivilDateTime v = fromServerDays(days);
    long long total = v.year * 12LL + (v.month - 1) + months;
    long long year = floorDiv(total, 12);
    if (year < 1753 || year > 9999) {
        throw datetimeOutOfRange();
    }
    v.year = static_cast<int>(year);
    v.month = static_cast<int>(total - year * 12) + 1;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (v.year % 4 == 0 && v.year % 100 != 0) || v.year % 400 == 0;
    int last = kDays[v.month - 1] + (v.month == 2 && leap ? 1 : 0);
    v.day = std::min(v.day, last);  // 31 January plus a month is the end of February
    return toServerDays(v);
}

void tsqlDateadd(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc != 3) {
        throw FunctionError{"dateadd takes three arguments"};
    }
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    std::string_view part = textOf(argv[0]);
    long long n = int32Argument(argv[1]);
    double d = daysOf(argv[2]);
    double result;
    if (part == "year") {
        result = addMonths(d, n * 12);
    } else if (part == "quarter") {
        result = addMonths(d, n * 3);
    } else if (part == "month") {
        result = addMonths(d, n);
    } else if (part == "week") {
        result = d + 7.0 * static_cast<double>(n);
    } else if (part == "hour") {
        result = d + static_cast<double>(n) / 24.0;
    } else if (part == "minute") {
        result = d + static_cast<double>(n) / 1440.0;
    } else if (part == "second") {
        result = d + static_cast<double>(n) / 86400.0;
    } else if (part == "millisecond") {
        result = d + static_cast<double>(n) / 86400000.0;
    } else {
        result = d + static_cast<double>(n);
    }
    resultDateTime(ctx, result);
}

// ---- text --------------------------------------------------------------------------

void tsqlLen(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    std::string text = textForm(argv[0]);
    sqlite3_result_int64(ctx, static_cast<std::int64_t>(characterCount(qv::clippedView(text))));
}

std::int64_t lengthArgument(sqlite3_value* v, const char* function) {
    std::int64_t n = intArgument(v);
    if (n < 0) {
        throw FunctionError{std::string("Invalid length parameter passed to the ") + function +
                            " function."};
    }
    return n;
}

void tsqlLeft(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    auto n = static_cast<std::size_t>(lengthArgument(argv[1], "left"));
    auto cps = codePoints(textForm(argv[0]));
    resultText(ctx, fromCodePoints(cps, 0, n));
}

void tsqlRight(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    auto n = static_cast<std::size_t>(lengthArgument(argv[1], "right"));
    auto cps = codePoints(textForm(argv[0]));
    std::size_t begin = n >= cps.size() ? 0 : cps.size() - n;
    resultText(ctx, fromCodePoints(cps, begin, cps.size()));
}

void tsqlSubstring(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    auto cps = codePoints(textForm(argv[0]));
    std::int64_t start = intArgument(argv[1]);
    std::int64_t length = lengthArgument(argv[2], "substring");
    // Positions start..start+length-1, cut to the text (a start below 1 eats length).
    std::int64_t first = std::max<std::int64_t>(start, 1);
    // One past the last position, counted wide so that no length overflows.
    __int128 wideEnd = static_cast<__int128>(start) + length;
    auto end = static_cast<std::int64_t>(
        std::min<__int128>(wideEnd, static_cast<__int128>(cps.size()) + 1));
    if (end <= first) {
        resultText(ctx, "");
        return;
    }
    resultText(ctx, fromCodePoints(cps, static_cast<std::size_t>(first - 1),
                                   static_cast<std::size_t>(end - 1)));
}

bool sameLetters(const std::vector<char32_t>& text, std::size_t at,
                 const std::vector<char32_t>& what) {
    if (at + what.size() > text.size()) {
        return false;
    }
    for (std::size_t k = 0; k < what.size(); ++k) {
        if (letterWeight(text[at + k]) != letterWeight(what[k])) {
            return false;
        }
    }
    return true;
}

void tsqlCharindex(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    auto what = codePoints(textForm(argv[0]));
    auto text = codePoints(textForm(argv[1]));
    std::int64_t start = argc > 2 ? std::max<std::int64_t>(intArgument(argv[2]), 1) : 1;
    if (what.empty()) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    for (auto at = static_cast<std::size_t>(start - 1); at < text.size(); ++at) {
        if (sameLetters(text, at, what)) {
            sqlite3_result_int64(ctx, static_cast<std::int64_t>(at + 1));
            return;
        }
    }
    sqlite3_result_int(ctx, 0);
}

void tsqlReplace(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    auto text = codePoints(textForm(argv[0]));
    auto what = codePoints(textForm(argv[1]));
    std::string replacement = textForm(argv[2]);
    if (what.empty()) {
        resultText(ctx, fromCodePoints(text, 0, text.size()));
        return;
    }
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        if (sameLetters(text, at, what)) {
            out += replacement;
            at += what.size();
        } else {
            appendUtf8(out, text[at]);
            ++at;
        }
    }
    resultText(ctx, out);
}

template <bool Left>
void tsqlTrim(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    std::string text = textForm(argv[0]);
    std::string_view view = text;
    if (Left) {
        std::size_t first = view.find_first_not_of(' ');
        view = first == std::string_view::npos ? std::string_view{} : view.substr(first);
    } else {
        view = qv::clippedView(view);
    }
    resultText(ctx, view);
}

void tsqlSpace(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    std::int64_t n = intArgument(argv[0]);
    if (n < 0) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, std::string(static_cast<std::size_t>(std::min<std::int64_t>(n, 8000)), ' '));
}

void tsqlReplicate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    std::string text = textForm(argv[0]);
    std::int64_t n = intArgument(argv[1]);
    if (n < 0) {
        sqlite3_result_null(ctx);
        return;
    }
    std::string out;
    for (std::int64_t k = 0; k < n && out.size() < 8000 && !text.empty(); ++k) {
        out += text;
    }
    resultText(ctx, out);
}

void tsqlStr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    double x = numberOf(argv[0], "float").real();
    // The server's texts are at most 8000 characters.
    std::int64_t length = std::min<std::int64_t>(argc > 1 ? intArgument(argv[1]) : 10, 8000);
    std::int64_t decimals = argc > 2 ? std::clamp<std::int64_t>(intArgument(argv[2]), 0, 16) : 0;
    if (length <= 0) {
        sqlite3_result_null(ctx);
        return;
    }
    // Fewer decimals when the text would not fit; asterisks when the whole part does not.
    for (std::int64_t d = decimals; d >= 0; --d) {
        char buffer[400];
        int n = std::snprintf(buffer, sizeof buffer, "%.*f", static_cast<int>(d),
                              roundDecimal(x, static_cast<int>(d)));
        if (n <= length) {
            std::string out(static_cast<std::size_t>(length - n), ' ');
            out.append(buffer, static_cast<std::size_t>(n));
            resultText(ctx, out);
            return;
        }
    }
    resultText(ctx, std::string(static_cast<std::size_t>(length), '*'));
}

template <bool Upper>
void tsqlCase(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    std::string text = textForm(argv[0]);
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        auto c = static_cast<unsigned char>(text[pos]);
        if (c < 0x80) {
            out += static_cast<char>(Upper ? std::toupper(c) : std::tolower(c));
            ++pos;
            continue;
        }
        char32_t cp = decodeUtf8(text, pos);
        appendUtf8(out, static_cast<char32_t>(Upper ? u_toupper(static_cast<UChar32>(cp))
                                                    : u_tolower(static_cast<UChar32>(cp))));
    }
    resultText(ctx, out);
}

void tsqlChar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    std::int64_t n = intArgument(argv[0]);
    if (n < 0 || n > 255) {
        sqlite3_result_null(ctx);
        return;
    }
    std::string out;
    appendUtf8(out, static_cast<char32_t>(n));
    resultText(ctx, out);
}

void tsqlAscii(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    std::string text = textForm(argv[0]);
    if (text.empty()) {
        sqlite3_result_null(ctx);
        return;
    }
    std::size_t pos = 0;
    sqlite3_result_int64(ctx, static_cast<std::int64_t>(decodeUtf8(text, pos)));
}

// ---- like --------------------------------------------------------------------------

class LikeMatcher {
  public:
    LikeMatcher(std::vector<char32_t> pattern, std::optional<char32_t> escape)
        : p_(std::move(pattern)), escape_(escape) {}

    bool matches(const std::vector<char32_t>& s) const {
        // Greedy matching with one backtrack point per %, as glob matchers do.
        std::size_t si = 0;
        std::size_t pi = 0;
        std::size_t starP = std::string::npos;
        std::size_t starS = 0;
        while (si < s.size()) {
            if (pi < p_.size() && p_[pi] == U'%') {
                starP = ++pi;
                starS = si;
                continue;
            }
            std::size_t next = pi;
            if (pi < p_.size() && one(pi, s[si], next)) {
                pi = next;
                ++si;
                continue;
            }
            if (starP == std::string::npos) {
                return false;
            }
            pi = starP;
            si = ++starS;
        }
        while (pi < p_.size() && p_[pi] == U'%') {
            ++pi;
        }
        return pi == p_.size();
    }

  private:
    // Matches one pattern element at pi against c; next receives the following element.
    bool one(std::size_t pi, char32_t c, std::size_t& next) const {
        char32_t p = p_[pi];
        if (escape_ && p == *escape_ && pi + 1 < p_.size()) {
            next = pi + 2;
            return letterWeight(p_[pi + 1]) == letterWeight(c);
        }
        if (p == U'_') {
            next = pi + 1;
            return true;
        }
        if (p == U'[') {
            std::size_t close = pi + 1;
            if (close < p_.size() && p_[close] == U'^') {
                ++close;
            }
            if (close < p_.size() && p_[close] == U']') {
                ++close;
            }
            while (close < p_.size() && p_[close] != U']') {
                ++close;
            }
            if (close < p_.size()) {
                next = close + 1;
                return inSet(pi + 1, close, c);
            }
        }
        next = pi + 1;
        return letterWeight(p) == letterWeight(c);
    }

    bool inSet(std::size_t begin, std::size_t end, char32_t c) const {
        bool negate = p_[begin] == U'^';
        if (negate) {
            ++begin;
        }
        std::uint32_t w = letterWeight(c);
        bool found = false;
        for (std::size_t k = begin; k < end && !found; ++k) {
            if (k + 2 < end && p_[k + 1] == U'-') {
                found = letterWeight(p_[k]) <= w && w <= letterWeight(p_[k + 2]);
                k += 2;
            } else {
                found = letterWeight(p_[k]) == w;
            }
        }
        return found != negate;
    }

    std::vector<char32_t> p_;
    std::optional<char32_t> escape_;
};

void tsqlLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    // Trailing blanks of the value do not count; those of the pattern do.
    std::string value = textForm(argv[0]);
    auto text = codePoints(qv::clippedView(value));
    auto pattern = codePoints(textForm(argv[1]));
    std::optional<char32_t> escape;
    if (argc > 2) {
        auto e = codePoints(textForm(argv[2]));
        if (e.size() != 1) {
            throw FunctionError{"The invalid escape character was specified in a LIKE predicate."};
        }
        escape = e[0];
    }
    sqlite3_result_int(ctx, LikeMatcher(std::move(pattern), escape).matches(text) ? 1 : 0);
}

// ---- avg ---------------------------------------------------------------------------

// The server's avg keeps the type of its values: integers average to an integer
// (truncated) and their sum must stay a bigint; anything else averages to a real. NULLs do
// not count.
struct Average {
    long double sum = 0;
    std::int64_t integerSum = 0;
    std::int64_t count = 0;
    bool sawReal = false;
    bool overflow = false;
};

// SQLite hands the state over zeroed, which is a fresh Average, but aligned for 8 bytes
// only, less than a long double needs: the room asked for leaves space to align it. A
// later call asking for no room finds the same block, so the same place in it.
Average* averageState(sqlite3_context* ctx, bool create) {
    constexpr std::size_t kRoom = sizeof(Average) + alignof(Average);
    void* raw = sqlite3_aggregate_context(ctx, create ? static_cast<int>(kRoom) : 0);
    if (raw == nullptr) {
        return nullptr;
    }
    std::size_t space = kRoom;
    return static_cast<Average*>(std::align(alignof(Average), sizeof(Average), raw, space));
}

void averageStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNullValue(argv[0])) {
        return;
    }
    Average* a = averageState(ctx, true);
    if (a == nullptr) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    try {
        Number n = numberOf(argv[0], "float");
        if (n.isInt) {
            a->overflow = a->overflow || __builtin_add_overflow(a->integerSum, n.i, &a->integerSum);
        } else {
            a->sawReal = true;
        }
        a->sum += n.real();
        ++a->count;
    } catch (const FunctionError& e) {
        sqlite3_result_error(ctx, e.message.c_str(), -1);
    }
}

void averageFinal(sqlite3_context* ctx) {
    const Average* a = averageState(ctx, false);
    if (a == nullptr || a->count == 0) {
        sqlite3_result_null(ctx);
        return;
    }
    if (a->sawReal) {
        sqlite3_result_double(ctx, static_cast<double>(a->sum / a->count));
    } else if (a->overflow) {
        sqlite3_result_error(ctx, arithmeticOverflow("bigint").message.c_str(), -1);
    } else {
        sqlite3_result_int64(ctx, a->integerSum / a->count);
    }
}

// ---- registration ------------------------------------------------------------------

struct Definition {
    const char* name;
    int argc;
    void (*body)(sqlite3_context*, int, sqlite3_value**);
    bool deterministic;
};

}  // namespace

void registerTsqlFunctions(sqlite3* db, const Clock* clock) {
    static const Definition kFunctions[] = {
        {"tsql_add", -1, guarded<tsqlChain<addInto>>, true},
        {"tsql_sub", -1, guarded<tsqlChain<subtractInto>>, true},
        {"tsql_addsub", -1, guarded<tsqlMixedChain>, true},
        {"tsql_mul", 2, guarded<tsqlMul>, true},
        {"tsql_neg", 1, guarded<tsqlNeg>, true},
        {"tsql_div", 2, guarded<tsqlDiv>, true},
        {"tsql_mod", 2, guarded<tsqlMod>, true},
        {"tsql_round", 2, guarded<tsqlRound>, true},
        {"tsql_round", 3, guarded<tsqlRound>, true},
        {"tsql_floor", 1, guarded<wholeNumber<floorOf>>, true},
        {"tsql_ceiling", 1, guarded<wholeNumber<ceilOf>>, true},
        {"tsql_sign", 1, guarded<tsqlSign>, true},
        {"tsql_power", 2, guarded<tsqlPower>, true},
        {"tsql_convert", 5, guarded<tsqlConvert>, true},
        {"tsql_datediff", -1, guarded<tsqlDatediff>, true},
        {"tsql_dateadd", -1, guarded<tsqlDateadd>, true},
        {"tsql_datepart", 2, guarded<tsqlDatepart>, true},
        {"tsql_year", 1, guarded<tsqlYmd<0>>, true},
        {"tsql_month", 1, guarded<tsqlYmd<1>>, true},
        {"tsql_day", 1, guarded<tsqlYmd<2>>, true},
        {"tsql_len", 1, guarded<tsqlLen>, true},
        {"tsql_left", 2, guarded<tsqlLeft>, true},
        {"tsql_right", 2, guarded<tsqlRight>, true},
        {"tsql_substring", 3, guarded<tsqlSubstring>, true},
        {"tsql_charindex", 2, guarded<tsqlCharindex>, true},
        {"tsql_charindex", 3, guarded<tsqlCharindex>, true},
        {"tsql_replace", 3, guarded<tsqlReplace>, true},
        {"tsql_ltrim", 1, guarded<tsqlTrim<true>>, true},
        {"tsql_rtrim", 1, guarded<tsqlTrim<false>>, true},
        {"tsql_space", 1, guarded<tsqlSpace>, true},
        {"tsql_replicate", 2, guarded<tsqlReplicate>, true},
        {"tsql_str", 1, guarded<tsqlStr>, true},
        {"tsql_str", 2, guarded<tsqlStr>, true},
        {"tsql_str", 3, guarded<tsqlStr>, true},
        {"tsql_upper", 1, guarded<tsqlCase<true>>, true},
        {"tsql_lower", 1, guarded<tsqlCase<false>>, true},
        {"tsql_char", 1, guarded<tsqlChar>, true},
        {"tsql_ascii", 1, guarded<tsqlAscii>, true},
        {"tsql_like", 2, guarded<tsqlLike>, true},
        {"tsql_like", 3, guarded<tsqlLike>, true},
    };
    for (const auto& f : kFunctions) {
        int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        sqlite3_create_function_v2(db, f.name, f.argc, flags, nullptr, f.body, nullptr, nullptr,
                                   nullptr);
    }
    sqlite3_create_function_v2(db, "tsql_avg", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               nullptr, averageStep, averageFinal, nullptr);
    sqlite3_create_function_v2(db, "tsql_getdate", 0, SQLITE_UTF8, const_cast<Clock*>(clock),
                               guarded<tsqlGetdate>, nullptr, nullptr, nullptr);
}

}  // namespace qv::db
