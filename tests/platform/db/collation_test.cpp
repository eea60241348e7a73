#include "platform/db/collation.h"

#include <gtest/gtest.h>

namespace qv::db {
namespace {

int sign(int value) {
    return (value > 0) - (value < 0);
}

TEST(CompareText, FollowsServerDefaultCollation) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"abc", "ABC", 0},        // case ignored
        {"ą", "Ą", 0},            // Polish letters too
        {"Żółć", "żÓŁĆ", 0},      //
        {"ą", "a", 1},            // accents kept apart, Polish letter after its base
        {"ą", "b", -1},           // and before the next letter
        {"ł", "l", 1},            //
        {"ł", "m", -1},           //
        {"ź", "ż", -1},           // Polish alphabet order: ź before ż
        {"ż", "z", 1},            //
        {"abc  ", "abc", 0},      // trailing blanks ignored
        {"  abc", "abc", -1},     // leading blanks count
        {"", "   ", 0},           //
        {"ab", "abc", -1},        //
        {"Zebra", "apple", 1},    // case does not decide order
        {"éclair", "Éclair", 0},  // other accents fold case as well
        {"e", "é", -1},           //
        {"Kowalski", "kowalska", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sign(compareText(c.a, c.b)), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(sign(compareText(c.b, c.a)), -c.expected) << c.b << " vs " << c.a;
    }
}

// A datetime arrives as its text; a compact date literal beside it is read as the server reads
// it, as a datetime, whatever its date setting.
TEST(CompareText, ReadsACompactDateLiteralBesideADatetimeAsADatetime) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"2026-03-31 23:59:59.000", "20260331 23:59:59", 0},  // the last second of the day is in
        {"2026-03-31 23:59:59.500", "20260331 23:59:59", 1},  //
        {"2026-03-01 00:00:00.000", "20260301", 0},           // a day alone is its midnight
        {"2026-03-01 00:00:00.000", "20260301 00:00:00", 0},  //
        {"2026-02-28 23:59:59.000", "20260301 00:00:00", -1},
        {"2026-04-01 00:00:00.000", "20260331 23:59:59", 1},
        {"2026-03-15 10:00:00.000", "20260315 10:01", -1},  // minutes without seconds
        // Not a date beside a datetime, or no datetime beside it: compared as text.
        {"2026-03-15 10:00:00.000", "20261315", -1},  // no 13th month: '-' before '1'
        {"2026-03-15 10:00:00.000", "123456789", 1},  // a number, no date
        {"20260315", "20260316 00:00:00", -1},
        {"2026-03-15", "20260315", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sign(compareText(c.a, c.b)), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(sign(compareText(c.b, c.a)), -c.expected) << c.b << " vs " << c.a;
    }
}

TEST(CompareText, BrokenUtf8ComparesWithoutReadingPastTheEnd) {
    const std::string cut = std::string("ab\xC4", 3);  // first byte of 'ą' only
    EXPECT_NE(compareText(cut, "ab"), 0);
    EXPECT_EQ(compareText(cut, cut), 0);
}

}  // namespace
}  // namespace qv::db
