// Date and time pictures, with the Polish month names and the Polish short and long forms
// standing for the Windows locale forms (d17, d18, t7, t8).

#include <array>
#include <string>
#include <vector>

#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/picture_internal.h"
#include "platform/runtime/values/text.h"

namespace qv::picture_detail {
namespace {

// Turns day numbers and clock values into display text and reads typed dates and times back into
// such numbers, written as decimal text. Formatting breaks the number into calendar or clock parts
// and joins them by format number. Reading drops the blanks at both ends, collects runs of digits
// and letters, assigns them to parts by the picture's order and converts them back, throwing
// PictureError when that fails. A value without a date or time is shown as blanks of the picture's
// width, and blank text reads back as "0". Dates typed with a short year or none also depend on
// today's date.
constexpr std::array<const char*, 12> kMonthShort = {"sty", "lut", "mar", "kwi", "maj", "cze",
                                                     "lip", "sie", "wrz", "paź", "lis", "gru"};
// The three month tables are indexed by month minus one and must keep the same order, because
// monthOfWord compares a word with the same index in all three.
constexpr std::array<const char*, 12> kMonthName = {
    "styczeń", "luty",     "marzec",   "kwiecień",    "maj",      "czerwiec",
    "lipiec",  "sierpień", "wrzesień", "październik", "listopad", "grudzień"};
// The long date says "5 marca 2024": the month in the genitive.
constexpr std::array<const char*, 12> kMonthGenitive = {
    "stycznia", "lutego",   "marca",    "kwietnia",     "maja",      "czerwca",
    "lipca",    "sierpnia", "września", "października", "listopada", "grudnia"};

// The remainder lets a full year be passed as well as a day or month: 2024 gives "24" and 2005
// gives "05".
std::string two(int v) {
    std::string s = std::to_string(v % 100);
    return s.size() < 2 ? "0" + s : s;
}

// The first number of a picture: two places, zero- or blank-filled as the picture says.
std::string lead(int v, bool zeroFilled) {
    std::string s = std::to_string(v);
    if (s.size() < 2) {
        s.insert(0, 1, zeroFilled ? '0' : ' ');
    }
    return s;
}

std::string four(int year) {
    std::string s = std::to_string(year);
    return s.size() < 4 ? std::string(4 - s.size(), '0') + s : s;
}

// Does not return, so callers go on as if their check had passed. They pass the text as typed,
// before trimming, so the message quotes it exactly.
[[noreturn]] void notADate(std::string_view text) {
    throw PictureError("not a date: \"" + std::string(text) + "\"");
}

[[noreturn]] void notATime(std::string_view text) {
    throw PictureError("not a time: \"" + std::string(text) + "\"");
}

// Needs a month of 1 to 12, since it indexes the name tables. The zero-fill choice reaches just
// the parts written with lead(); those written with two() or four() have their zeros in either
// case. The order of the parts here has to agree with orderOf, or a shown date would not read back
// as the same date.
std::string dateText(const CivilDate& c, const DatePicture& p) {
    const std::string s(1, p.separator);
    const bool z = p.zeroFilled;
    const int m = c.month - 1;
    switch (p.format) {
        case 1:
            return lead(c.month, z) + s + two(c.day) + s + two(c.year);
        case 2:
            return lead(c.month, z) + s + two(c.day) + s + four(c.year);
        case 3:
            return std::string(kMonthShort[m]) + " " + lead(c.day, z) + "," + four(c.year);
        case 4:
            return std::string(kMonthName[m]) + " " + lead(c.day, z) + ", " + four(c.year);
        case 5:
            return lead(c.day, z) + s + two(c.month) + s + two(c.year);
        case 6:
            return lead(c.day, z) + s + two(c.month) + s + four(c.year);
        case 7:
            return lead(c.day, z) + " " + kMonthShort[m] + " " + two(c.year);
        case 8:
            return lead(c.day, z) + " " + kMonthShort[m] + " " + four(c.year);
        case 9:
            return two(c.year) + s + two(c.month) + s + two(c.day);
        case 10:
            return four(c.year) + s + two(c.month) + s + two(c.day);
        case 11:
            return two(c.year) + two(c.month) + two(c.day);
        case 12:
            return four(c.year) + two(c.month) + two(c.day);
        case 13:
            return lead(c.month, z) + s + two(c.year);
        case 14:
            return lead(c.month, z) + s + four(c.year);
        case 15:
            return two(c.year) + s + two(c.month);
        case 16:
            return four(c.year) + s + two(c.month);
        // Formats 17 and 18 stand for locale forms, so both ignore the picture's separator and its
        // zero fill.
        case 17:
            return two(c.day) + "." + two(c.month) + "." + four(c.year);
        default:
            return std::to_string(c.day) + " " + kMonthGenitive[m] + " " + four(c.year);
    }
}

// The month (1..12) a word names: full, genitive or its first three letters; 0 if none.
int monthOfWord(std::string_view word) {
    const std::string w = lowerCase(word);
    for (int i = 0; i < 12; ++i) {
        if (w == kMonthShort[i] || w == kMonthName[i] || w == kMonthGenitive[i]) {
            return i + 1;
        }
    }
    return 0;
}

struct Tokens {
    std::vector<std::string> numbers;
    std::vector<std::string> words;
};

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
// Bytes from 0x80 up count as letters so that a UTF-8 letter such as the "ź" in "paź" does not
// split the word.
bool isLetterByte(char c) {
    auto u = static_cast<unsigned char>(c);
    return std::isalpha(u) || u >= 0x80;
}

// Keeps numbers and words in two separate lists, each in typed order, so how they were interleaved
// is lost. Other characters just end a run, which is why "17-12-2026" and "17.12.2026" give the
// same tokens whatever separator the picture has. "5marca" splits into the number 5 and the word
// "marca".
Tokens tokenize(std::string_view text) {
    Tokens t;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t j = i;
        if (isAsciiDigit(text[i])) {
            while (j < text.size() && isAsciiDigit(text[j])) {
                ++j;
            }
            t.numbers.emplace_back(text.substr(i, j - i));
        } else if (isLetterByte(text[i])) {
            while (j < text.size() && isLetterByte(text[j])) {
                ++j;
            }
            t.words.emplace_back(text.substr(i, j - i));
        } else {
            j = i + 1;
        }
        i = j;
    }
    return t;
}

// Runs of seven or more digits become 1000000, so std::stoi is not handed a number too large for
// it, which would throw something other than PictureError. Leading zeros count towards the length.
int toInt(const std::string& digits) {
    return digits.size() > 6 ? 1000000 : std::stoi(digits);
}

// Falls back to 2000 if today's day number has no calendar date.
int currentYear() {
    return toCivilDate(today()).value_or(CivilDate{2000, 1, 1}).year;
}

// A year typed with one or two digits, placed in the picture's hundred-year window: by
// default the next 19 and the previous 80 years around today.
int fullYear(const std::string& digits, const DatePicture& p) {
    int y = toInt(digits);
    if (digits.size() > 2) {
        return y;
    }
    const int current = currentYear();
    int future = 19;
    if (p.direction == '>') {
        future = p.range;
    } else if (p.direction == '<') {
        // The window holds a hundred years including the current one, so reaching back p.range
        // years leaves 99 - p.range ahead.
        future = 99 - p.range;
    }
    int last = current + future;
    // Picks the latest year not after `last` that ends in the typed digits. With 2024 as the
    // current year and the default window, last is 2043: 85 steps back 58 years to 1985, 43 stays
    // 2043, and 44 steps back 99 to 1944.
    int candidate = last - ((last - y) % 100 + 100) % 100;
    return candidate;
}

enum class Order { MDY, DMY, YMD, MY, YM };

// Groups the format numbers by the order in which dateText writes their parts; a format added
// there needs its place here too.
Order orderOf(int format) {
    if (format <= 4) {
        return Order::MDY;
    }
    if (format <= 8 || format >= 17) {
        return Order::DMY;
    }
    if (format <= 12) {
        return Order::YMD;
    }
    return format <= 14 ? Order::MY : Order::YM;
}

// Splits one run of digits typed without separators ("17122026", "240315") into parts.
std::vector<std::string> splitCompact(const std::string& run, Order order) {
    auto cut = [&](std::vector<std::size_t> widths) {
        std::vector<std::string> parts;
        std::size_t at = 0;
        for (std::size_t w : widths) {
            parts.push_back(run.substr(at, w));
            at += w;
        }
        return parts;
    };
    const std::size_t n = run.size();
    switch (order) {
        case Order::MDY:
        case Order::DMY:
            if (n == 8 || n == 6) {
                // The year takes what is left after day and month, so "17122026" gives 17, 12,
                // 2026 and "171226" gives 17, 12, 26.
                return cut({2, 2, n - 4});
            }
            if (n == 4) {
                // Four digits are day and month without a year; deformatDate then fills in the
                // current one.
                return cut({2, 2});
            }
            break;
        case Order::YMD:
            if (n == 8 || n == 6) {
                return cut({n - 4, 2, 2});
            }
            break;
        case Order::MY:
            if (n == 6 || n == 4) {
                return cut({2, n - 2});
            }
            break;
        case Order::YM:
            if (n == 6 || n == 4) {
                return cut({n - 2, 2});
            }
            break;
    }
    // A run of another length stays whole and becomes the first part of the order, so a lone "5"
    // can still be a day or a month.
    return {run};
}

struct DateParts {
    std::string day, month, year;
    std::size_t taken = 0;  // how many of the typed numbers they took
};

// The typed numbers in the picture's order of day, month and year; a month given by name
// takes no number, and pictures without a day read the first of the month.
DateParts takeParts(const std::vector<std::string>& numbers, Order order, bool monthByName) {
    std::string_view sequence;
    switch (order) {
        case Order::MDY:
            sequence = "mdy";
            break;
        case Order::DMY:
            sequence = "dmy";
            break;
        case Order::YMD:
            sequence = "ymd";
            break;
        case Order::MY:
            sequence = "my";
            break;
        case Order::YM:
            sequence = "ym";
            break;
    }
    DateParts parts;
    for (const char part : sequence) {
        // Once the numbers run out, the remaining parts stay empty for the caller to judge. With a
        // named month, "5 marca 2024" in day-month-year order gives day 5 and year 2024.
        if ((part == 'm' && monthByName) || parts.taken == numbers.size()) {
            continue;
        }
        std::string& slot = part == 'd' ? parts.day : part == 'm' ? parts.month : parts.year;
        slot = numbers[parts.taken++];
    }
    if (order == Order::MY || order == Order::YM) {
        parts.day.assign(1, '1');
    }
    return parts;
}

}  // namespace

int dateWidth(const DatePicture& p) {
    // Indexed by format number, with entry 0 as filler. Widths count characters, not bytes, and
    // the named-month forms allow for the longest name: "17 października 2024" takes 20.
    static constexpr std::array<int, 19> kWidths = {0,  8, 10, 11, 20, 8, 10, 9,  11, 8,
                                                    10, 6, 8,  5,  7,  5, 7,  10, 20};
    return kWidths[static_cast<std::size_t>(p.format)];
}

std::string formatDate(long long day, const DatePicture& p) {
    std::optional<CivilDate> c;
    // The range is checked on the wide value, before the cast to DayNumber could change it.
    if (day >= kFirstDayNumber && day <= kLastDayNumber) {
        c = toCivilDate(static_cast<DayNumber>(day));
    }
    if (!c) {
        return blanks(dateWidth(p));  // no date (0) or none the calendar has
    }
    return dateText(*c, p);
}

std::string deformatDate(std::string_view typed, const DatePicture& p) {
    const std::string_view text = trimBlanks(typed);
    if (text.empty()) {
        return "0";
    }
    Tokens t = tokenize(text);
    const Order order = orderOf(p.format);
    int month = 0;
    if (!t.words.empty()) {
        // The size test comes first, so a second word is refused without looking up the first.
        if (t.words.size() > 1 || (month = monthOfWord(t.words[0])) == 0) {
            notADate(typed);
        }
    }
    // With a named month a single number is already one part and must not be cut up.
    if (t.numbers.size() == 1 && month == 0) {
        t.numbers = splitCompact(t.numbers[0], order);
    }
    const DateParts parts = takeParts(t.numbers, order, month != 0);
    // Numbers left over, a missing day or a missing month are errors; a missing year is not.
    // Month-and-year pictures pass the day test because takeParts set the day to 1.
    if (parts.taken != t.numbers.size() || parts.day.empty() ||
        (month == 0 && parts.month.empty())) {
        notADate(typed);
    }
    const int year = parts.year.empty() ? currentYear() : fullYear(parts.year, p);
    std::optional<DayNumber> day =
        toDayNumber(year, month != 0 ? month : toInt(parts.month), toInt(parts.day));
    if (!day) {
        notADate(typed);
    }
    return std::to_string(*day);
}

int timeWidth(const TimePicture& p) {
    static constexpr std::array<int, 9> kWidths = {0, 5, 4, 7, 8, 6, 10, 5, 8};
    return kWidths[static_cast<std::size_t>(p.format)];
}

std::string formatTime(long long time, const TimePicture& p) {
    // Values from 1, which is midnight, up to a hundred days are shown.
    if (time <= 0 || time > 100LL * kClockPerDay) {
        return blanks(timeWidth(p));  // no time
    }
    // Past midnight the hours go on counting (an elapsed time of more than a day).
    const long long t = time - 1;
    // An hour is 360000 hundredths and a minute 6000. Clock value 6300001 gives t = 6300000, so 17
    // hours, 30 minutes and 0 seconds; leftover hundredths are dropped, not rounded.
    const int h = static_cast<int>(t / 360000);
    const int m = static_cast<int>(t / 6000 % 60);
    const int sec = static_cast<int>(t / 100 % 60);
    const std::string s(1, p.separator);
    // Hours 0 and 12 both show as 12, and 13 shows as 1. Hours past a day wrap here and in the
    // AM/PM choice, so hour 36 shows as 12 PM.
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    const char* xm = h % 24 >= 12 ? "PM" : "AM";
    switch (p.format) {
        case 1:
            return lead(h, p.zeroFilled) + s + two(m);
        case 2:
            return lead(h, true) + two(m);
        case 3:
            return lead(h12, p.zeroFilled) + s + two(m) + xm;
        case 4:
            return lead(h, p.zeroFilled) + s + two(m) + s + two(sec);
        case 5:
            return lead(h, true) + two(m) + two(sec);
        case 6:
            return lead(h12, p.zeroFilled) + s + two(m) + s + two(sec) + xm;
        case 7:
            return lead(h, true) + ":" + two(m);
        default:
            return lead(h, true) + ":" + two(m) + ":" + two(sec);
    }
}

// The picture is not consulted: "5:30 pm" reads the same through a 24-hour picture as through a
// 12-hour one.
std::string deformatTime(std::string_view typed, const TimePicture&) {
    const std::string_view text = trimBlanks(typed);
    if (text.empty()) {
        return "0";
    }
    Tokens t = tokenize(text);
    int shift = -1;  // -1: a 24-hour time; 0: AM; 12: PM
    if (!t.words.empty()) {
        const std::string w = lowerCase(t.words.back());
        if (t.words.size() > 1 || (w != "am" && w != "pm" && w != "a" && w != "p")) {
            notATime(typed);
        }
        shift = w[0] == 'p' ? 12 : 0;
    }
    std::vector<std::string> parts = t.numbers;
    if (parts.size() == 1 && parts[0].size() > 2) {
        // "1730" or "173005" typed without separators
        const std::string run = parts[0];
        if (run.size() != 4 && run.size() != 6 && run.size() != 3 && run.size() != 5) {
            notATime(typed);
        }
        // An odd length means a one-digit hour: "930" gives 9 and 30, "93005" gives 9, 30 and 05.
        const std::size_t hourDigits = run.size() % 2 == 0 ? 2 : 1;
        parts = {run.substr(0, hourDigits), run.substr(hourDigits, 2)};
        if (run.size() > hourDigits + 2) {
            parts.push_back(run.substr(hourDigits + 2, 2));
        }
    }
    if (parts.empty() || parts.size() > 4) {
        notATime(typed);
    }
    // Parts not typed stay zero, so "17" reads as 17:00:00.
    int v[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Tested after a compact run has been cut up, so it catches long parts typed with
        // separators, such as "17:305".
        if (parts[i].size() > 2) {
            notATime(typed);
        }
        v[i] = toInt(parts[i]);
    }
    if (shift >= 0) {
        if (v[0] < 1 || v[0] > 12) {
            notATime(typed);
        }
        // The remainder turns 12 into 0 before the shift: 12 am becomes 0, 12 pm becomes 12 and 5
        // pm becomes 17.
        v[0] = v[0] % 12 + shift;
    }
    std::optional<ClockTime> clock = toClockTime(v[0], v[1], v[2], v[3]);
    if (!clock) {
        notATime(typed);
    }
    return std::to_string(*clock);
}

}  // namespace qv::picture_detail
