#pragma once
// Dates as day numbers and times as clock values, as the system stores them.
//
// A day number counts days so that day 4 is 1 January 1801 and 36163 is 1 January 1900;
// valid dates run to 31 December 9999. 0 means "no date"; 99999 (the open end of a range)
// is an ordinary day number here. A clock value is hundredths of a second after midnight
// plus one: 1 is midnight, 8640000 is 23:59:59.99, 0 means "no time".
//
// today() and clockNow() read the system clock in local time unless a test has put its own
// source in place with ScopedNow.

#include <cstdint>
#include <functional>
#include <optional>

namespace qv {

using DayNumber = std::int32_t;
using ClockTime = std::int32_t;

inline constexpr DayNumber kFirstDayNumber = 4;       // 1 January 1801
inline constexpr DayNumber kDay1900 = 36163;          // 1 January 1900
inline constexpr DayNumber kLastDayNumber = 2994626;  // 31 December 9999
inline constexpr DayNumber kOpenEndDay = 99999;
inline constexpr ClockTime kClockPerDay = 8640000;  // hundredths of a second in a day

struct CivilDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);

// The day number of a calendar date; nullopt when the date does not exist or lies outside
// 1 January 1801 .. 31 December 9999.
std::optional<DayNumber> toDayNumber(int year, int month, int day);
std::optional<DayNumber> toDayNumber(const CivilDate& date);
// The calendar date of a day number; nullopt outside kFirstDayNumber..kLastDayNumber.
std::optional<CivilDate> toCivilDate(DayNumber day);
// Day of the week: 0 Sunday, 1 Monday … 6 Saturday.
int dayOfWeek(DayNumber day);

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int hundredths = 0;
    friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

// The clock value of a time of day; nullopt for a time that does not exist.
std::optional<ClockTime> toClockTime(int hour, int minute, int second, int hundredths = 0);
// The time of day of a clock value; nullopt for 0, negatives and values past a day.
std::optional<TimeOfDay> toTimeOfDay(ClockTime time);

// What "now" is: a day number and a clock value.
struct Now {
    DayNumber day = 0;
    ClockTime time = 0;
};
using NowSource = std::function<Now()>;

DayNumber today();
ClockTime clockNow();
// The system clock in local time.
Now systemNow();

// Puts a source of "now" in place for as long as it lives (tests fix the date with it).
// Sources nest: the previous one comes back when this one ends.
class ScopedNow {
  public:
    explicit ScopedNow(NowSource source);
    // A fixed moment.
    ScopedNow(DayNumber day, ClockTime time);
    ~ScopedNow();
    ScopedNow(const ScopedNow&) = delete;
    ScopedNow& operator=(const ScopedNow&) = delete;

  private:
    NowSource previous_;
};

}  // namespace qv
