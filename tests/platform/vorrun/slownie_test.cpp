#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/rbnf.h>

#include <string>

#include "platform/vorrun/text_functions.h"

namespace {

using qv::vorrun::liczbaSlownie;
using qv::vorrun::SLOWNIE;

// The words ICU's Polish spell-out rules give for a whole number.
std::string icuWords(std::int64_t value) {
    static UErrorCode status = U_ZERO_ERROR;
    static icu::RuleBasedNumberFormat format(icu::URBNF_SPELLOUT, icu::Locale("pl"), status);
    EXPECT_TRUE(U_SUCCESS(status));
    icu::UnicodeString text;
    format.format(static_cast<int64_t>(value), text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

struct Case {
    double amount;
    const char* words;
};

// Plural boundaries of złoty and grosz, checked whole against hand-written Polish.
const Case kCases[] = {
    {1, "jeden złoty zero groszy"},
    {2, "dwa złote zero groszy"},
    {4, "cztery złote zero groszy"},
    {5, "pięć złotych zero groszy"},
    {11, "jedenaście złotych zero groszy"},
    {12, "dwanaście złotych zero groszy"},
    {14, "czternaście złotych zero groszy"},
    {21, "dwadzieścia jeden złotych zero groszy"},
    {22, "dwadzieścia dwa złote zero groszy"},
    {25, "dwadzieścia pięć złotych zero groszy"},
    {100, "sto złotych zero groszy"},
    {101, "sto jeden złotych zero groszy"},
    {1000, "tysiąc złotych zero groszy"},
    {1001, "tysiąc jeden złotych zero groszy"},
    {2000, "dwa tysiące złotych zero groszy"},
    {5000, "pięć tysięcy złotych zero groszy"},
    {12345.67, "dwanaście tysięcy trzysta czterdzieści pięć złotych sześćdziesiąt siedem groszy"},
    {1000000, "milion złotych zero groszy"},
    {0.01, "zero złotych jeden grosz"},
    {0.02, "zero złotych dwa grosze"},
    {0.12, "zero złotych dwanaście groszy"},
    {0.22, "zero złotych dwadzieścia dwa grosze"},
    {0, "zero złotych zero groszy"},
    {1.005, "jeden złoty jeden grosz"},
    {-3.5, "minus trzy złote pięćdziesiąt groszy"},
};

TEST(Slownie, PluralFormsAtEveryBoundary) {
    for (const Case& c : kCases) {
        EXPECT_EQ(SLOWNIE(c.amount), c.words) << c.amount;
    }
}

TEST(Slownie, IntegerWordsAgreeWithIcuSpellOut) {
    const std::int64_t values[] = {
        0,      1,       2,       4,       5,          11,        12,
        14,     21,      22,      25,      100,        101,       112,
        1000,   1001,    2000,    5000,    12345,      22000,     212000,
        999999, 1000000, 2000000, 5000000, 1000000000, 123456789, 2000000000000LL};
    for (std::int64_t v : values) {
        EXPECT_EQ(liczbaSlownie(v), icuWords(v)) << v;
    }
    for (std::int64_t v = 0; v < 3000; v += 7) {
        ASSERT_EQ(liczbaSlownie(v), icuWords(v)) << v;
    }
}

TEST(Slownie, CurrencySymbolFollowsTheAmountWithGroszeAsFraction) {
    EXPECT_EQ(SLOWNIE(123.45, "EUR"), "sto dwadzieścia trzy EUR 45/100");
    EXPECT_EQ(SLOWNIE(2, "USD  "), "dwa USD 00/100");
    EXPECT_EQ(SLOWNIE(2, "   "), "dwa złote zero groszy");  // a blank symbol means none
}

}  // namespace
