#include "platform/runtime/values/dates.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <mutex>
#include <utility>

namespace qv {
namespace {

// Days since 1 January 1970 of a proleptic Gregorian date (the well-known civil-days
// computation on 400-year eras).
constexpr std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

constexpr CivilDate civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return CivilDate{static_cast<int>(y + (m <= 2 ? 1 : 0)), static_cast<int>(m),
                     static_cast<int>(d)};
}

// Day number = days since 1970 + this offset (1 January 1801 is day 4).
constexpr std::int64_t kOffset = kFirstDayNumber - daysFromCivil(1801, 1, 1);

static_assert(daysFromCivil(1900, 1, 1) + kOffset == kDay1900);
static_assert(daysFromCivil(9999, 12, 31) + kOffset == kLastDayNumber);

std::mutex& nowMutex() {
    static std::mutex m;
    return m;
}

NowSource& currentSource() {
    static NowSource source;
    return source;
}

Now readNow() {
    NowSource source;
    {
        std::lock_guard lock(nowMutex());
        source = currentSource();
    }
    return source ? source() : systemNow();
}

}  // namespace

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<DayNumber> toDayNumber(int year, int month, int day) {
    if (year < 1801 || year > 9999 || day < 1 || day > daysInMonth(year, month)) {
        return std::nullopt;
    }
    return static_cast<DayNumber>(
        daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kOffset);
}

std::optional<DayNumber> toDayNumber(const CivilDate& date) {
    return toDayNumber(date.year, date.month, date.day);
}

std::optional<CivilDate> toCivilDate(DayNumber day) {
    if (day < kFirstDayNumber || day > kLastDayNumber) {
        return std::nullopt;
    }
    return civilFromDays(day - kOffset);
}

int dayOfWeek(DayNumber day) {
    // Day 4 (1 January 1801) was a Thursday; day numbers are 0 on a Sunday modulo 7.
    int r = day % 7;
    return r < 0 ? r + 7 : r;
}

std::optional<ClockTime> toClockTime(int hour, int minute, int second, int hundredths) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        hundredths < 0 || hundredths > 99) {
        return std::nullopt;
    }
    return ((hour * 60 + minute) * 60 + second) * 100 + hundredths + 1;
}

std::optional<TimeOfDay> toTimeOfDay(ClockTime time) {
    if (time < 1 || time > kClockPerDay) {
        return std::nullopt;
    }
    int t = time - 1;
    return TimeOfDay{t / 360000, t / 6000 % 60, t / 100 % 60, t % 100};
}

Now systemNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto centis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000 / 10;
    Now n;
    n.day = toDayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday).value_or(0);
    n.time = toClockTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59),
                         static_cast<int>(centis))
                 .value_or(0);
    return n;
}

DayNumber today() {
    return readNow().day;
}
ClockTime clockNow() {
    return readNow().time;
}

ScopedNow::ScopedNow(NowSource source) {
    std::lock_guard lock(nowMutex());
    previous_ = std::exchange(currentSource(), std::move(source));
}

ScopedNow::ScopedNow(DayNumber day, ClockTime time)
    : ScopedNow(NowSource([day, time] {
          return Now{day, time};
      })) {}

ScopedNow::~ScopedNow() {
    std::lock_guard lock(nowMutex());
    currentSource() = std::move(previous_);
}

}  // namespace qv
