#include "platform/db/demo/calendar.h"

namespace qv::db::demo {
namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian calendar).
constexpr long long daysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2 ? 1 : 0;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Constant-initialised, so that it holds its value before any other file's static is made.
constexpr long long kEpoch1900 = daysFromCivil(1900, 1, 1);

}  // namespace

int dayNumber(int year, int month, int day) {
    return static_cast<int>(
        daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpoch1900 +
        36163);
}

int weekday(int number) {
    // 1900-01-01 was a Monday.
    return ((number - 36163) % 7 + 7) % 7;
}

void yearMonth(int number, int& year, int& month) {
    long long z = number - 36163 + kEpoch1900 + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (month <= 2 ? 1 : 0));
}

}  // namespace qv::db::demo
