#include "platform/runtime/values/dates.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(DayNumbers, KnownDaysOfTheCalendar) {
    EXPECT_EQ(toDayNumber(1900, 1, 1), 36163);
    EXPECT_EQ(toDayNumber(1801, 1, 1), 4);
    EXPECT_EQ(toDayNumber(9999, 12, 31), kLastDayNumber);
    EXPECT_EQ(toCivilDate(36163), (CivilDate{1900, 1, 1}));
    EXPECT_EQ(toCivilDate(4), (CivilDate{1801, 1, 1}));
    EXPECT_EQ(toCivilDate(kOpenEndDay), (CivilDate{2074, 10, 11}));
    // outside the calendar the system knows
    EXPECT_FALSE(toCivilDate(0));
    EXPECT_FALSE(toCivilDate(3));
    EXPECT_FALSE(toCivilDate(kLastDayNumber + 1));
    EXPECT_FALSE(toDayNumber(1800, 12, 31));
    EXPECT_FALSE(toDayNumber(10000, 1, 1));
}

TEST(DayNumbers, LeapYearsAndImpossibleDates) {
    struct Case {
        int year;
        bool leap;
    } cases[] = {{1900, false}, {2000, true},  {2024, true}, {2023, false},
                 {1800, false}, {2100, false}, {2400, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(isLeapYear(c.year), c.leap) << c.year;
    }
    EXPECT_FALSE(toDayNumber(1900, 2, 29));
    EXPECT_TRUE(toDayNumber(2000, 2, 29));
    EXPECT_EQ(*toDayNumber(1900, 3, 1) - *toDayNumber(1900, 2, 28), 1);
    EXPECT_EQ(*toDayNumber(2000, 3, 1) - *toDayNumber(2000, 2, 28), 2);
    EXPECT_FALSE(toDayNumber(2024, 4, 31));
    EXPECT_FALSE(toDayNumber(2024, 13, 1));
    EXPECT_FALSE(toDayNumber(2024, 0, 1));
    EXPECT_FALSE(toDayNumber(2024, 1, 0));
}

TEST(DayNumbers, EveryDayOfTheCalendarRoundTrips) {
    CivilDate expected{1801, 1, 1};
    for (DayNumber day = kFirstDayNumber; day <= kLastDayNumber; ++day) {
        std::optional<CivilDate> c = toCivilDate(day);
        ASSERT_TRUE(c) << day;
        ASSERT_EQ(*c, expected) << day;
        ASSERT_EQ(toDayNumber(*c), day);
        // the next calendar day
        if (++expected.day > daysInMonth(expected.year, expected.month)) {
            expected.day = 1;
            if (++expected.month > 12) {
                expected.month = 1;
                ++expected.year;
            }
        }
    }
}

TEST(DayNumbers, DayOfWeekStartsOnSunday) {
    EXPECT_EQ(dayOfWeek(36163), 1);                      // 1 January 1900, a Monday
    EXPECT_EQ(dayOfWeek(*toDayNumber(2024, 3, 17)), 0);  // Sunday
    EXPECT_EQ(dayOfWeek(*toDayNumber(2024, 3, 16)), 6);  // Saturday
    EXPECT_EQ(dayOfWeek(4), 4);                          // 1 January 1801, a Thursday
}

TEST(ClockTimes, HundredthsAfterMidnightPlusOne) {
    EXPECT_EQ(toClockTime(0, 0, 0, 0), 1);
    EXPECT_EQ(toClockTime(23, 59, 59, 99), kClockPerDay);
    EXPECT_EQ(toClockTime(17, 30, 0), 6300001);
    EXPECT_EQ(toTimeOfDay(6300001), (TimeOfDay{17, 30, 0, 0}));
    EXPECT_EQ(toTimeOfDay(kClockPerDay), (TimeOfDay{23, 59, 59, 99}));
    EXPECT_FALSE(toTimeOfDay(0));
    EXPECT_FALSE(toTimeOfDay(kClockPerDay + 1));
    EXPECT_FALSE(toClockTime(24, 0, 0));
    EXPECT_FALSE(toClockTime(12, 60, 0));
    EXPECT_FALSE(toClockTime(12, 0, 0, 100));
    for (ClockTime t = 1; t <= kClockPerDay; t += 997) {
        TimeOfDay tod = *toTimeOfDay(t);
        ASSERT_EQ(toClockTime(tod.hour, tod.minute, tod.second, tod.hundredths), t);
    }
}

TEST(Now, TestsFixTodayAndTheClockAndNestingRestores) {
    const DayNumber day = *toDayNumber(2026, 12, 17);
    {
        ScopedNow fixed(day, 6300001);
        EXPECT_EQ(today(), day);
        EXPECT_EQ(clockNow(), 6300001);
        {
            ScopedNow inner(day + 1, 1);
            EXPECT_EQ(today(), day + 1);
        }
        EXPECT_EQ(today(), day);
    }
    // back on the system clock: a real date and time
    EXPECT_TRUE(toCivilDate(today()));
    EXPECT_TRUE(toTimeOfDay(clockNow()));
}

}  // namespace
}  // namespace qv
