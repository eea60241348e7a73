#include "platform/runtime/values/picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/runtime/values/dates.h"

namespace qv {
namespace {

struct Case {
    const char* value;
    const char* picture;
    const char* expected;
};

TEST(NumberPictures, FormatTable) {
    const Case cases[] = {
        // the system's own money and quantity pictures
        {"-1234567.891", "n-14_`2", " -1 234 567,89"},
        {"0", "n-14_`2", "          0,00"},
        {"", "n-14_`2", "          0,00"},
        {"1234.5", "@n-8_`2", "1 234,50"},
        {"-1234567.891", "@N16_`4", " -1 234 567,8910"},
        {"1234.5", "N-12", "       1,235"},
        {"-1234.5", "N-12", "      -1,235"},
        {"50", "n3", " 50"},
        {"100", "N3", "100"},
        {"1.5", "n7.4", " 1.5000"},
        {"1234567", "@n9", "1,234,567"},
        // rounding half away from zero, and a carry into a new group
        {"2.345", "@n9.2", "     2.35"},
        {"-2.345", "@n-9.2", "    -2.35"},
        {"999.995", "n-8.2", "1,000.00"},
        {"-0.004", "n10_`2", "      0,00"},
        {"0.5", "n5.2", " 0.50"},
        // too wide for the picture
        {"12345678901234", "n-14_`2", "##############"},
        {"-999.995", "n-8.2", "########"},
        {"2105", "n7.4", "#######"},
        {"1234", "n3", "###"},
        // grouping, fill and decimal separators
        {"1234567", "n9.", "1.234.567"},
        {"4550000", "n_9", "  4550000"},
        {"45", "n09", "000000045"},
        {"-45", "n-09", "-00000045"},
        {"4550.75", "n9.`2", " 4.550,75"},
        {"4550.75", "n9..2", " 4.550,75"},  // a point groups: the comma is the decimal mark
        {"4550.75", "n12`2", "    4.550,75"},
        {"4550.75", "n_9`2", "  4550,75"},
        {"4550.75", "n9-.2", " 4-550.75"},
        // signs, currency and blank when zero
        {"0", "n-9.2B", "         "},
        {"-2347.25", "n(10.2)", "(2,347.25)"},
        {"2347.25", "n(10.2)", " 2,347.25 "},
        {"-2347.25", "n9.2-", "2,347.25-"},
        {"2347.25", "n$9.2", "$2,347.25"},
        {"1234.5", "n12`2~ zł~", " 1.234,50 zł"},
        {"-5", "n5", "   -5"},
        // an implied decimal point
        {"12.34", "n6v2", "  1234"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatPicture(std::string_view(c.value), c.picture), c.expected)
            << c.value << " through " << c.picture;
    }
}

TEST(NumberPictures, TypedValues) {
    EXPECT_EQ(formatPicture(Decimal::fromText("1234.5"), "n-14_`2"), "      1 234,50");
    EXPECT_EQ(formatPicture(1234, "N-12"), "       1,234");
    EXPECT_EQ(formatPicture(std::int64_t{-5}, "n-5"), "   -5");
    EXPECT_EQ(formatPicture(0.1 + 0.2, "n10.2"), "      0.30");
    EXPECT_EQ(formatPicture(2.675, "n6.2"), "  2.68");
    EXPECT_EQ(formatPicture(-2.675, "n-6.2"), " -2.68");
    EXPECT_THROW(formatPicture(std::nan(""), "n9"), PictureError);
    EXPECT_THROW(formatPicture(std::string_view("12x"), "n9"), PictureError);
    EXPECT_EQ(formatPicture(std::string_view("12x"), ""), "12x");
}

TEST(NumberPictures, Deformat) {
    const Case cases[] = {
        {"1 234,5", "n-14_`2", "1234.5"},
        {"1234.5", "n-14_`2", "1234.5"},  // a point typed into a decimal-comma field
        {" -1 234 567,89", "n-14_`2", "-1234567.89"},
        {"1,234.50", "n12.2", "1234.5"},
        {" -12 ", "n-9", "-12"},
        {"(2,347.25)", "n(10.2)", "-2347.25"},
        {"2,347.25-", "n9.2-", "-2347.25"},
        {"$2,347.25", "n$9.2", "2347.25"},
        {"1.234,50 zł", "n12`2~ zł~", "1234.5"},
        {"", "n9", "0"},
        {"12345", "n7v2", "123.45"},
        {" 4-550.75", "n9-.2", "4550.75"},  // hyphens grouping digits are not signs
        {"-4-550.75", "n-10-.2", "-4550.75"},
        {"1.235", "n9.2", "1.24"},  // no more places than the field holds
    };
    for (const auto& c : cases) {
        EXPECT_EQ(deformatPicture(c.value, c.picture), c.expected)
            << c.value << " through " << c.picture;
    }
    for (const Case& bad : {Case{"12a", "n9", ""}, Case{"1,2,3", "n12`2", ""}, Case{"-", "n-9", ""},
                            Case{"#######", "n7.4", ""}}) {
        EXPECT_THROW(deformatPicture(bad.value, bad.picture), PictureError) << bad.value;
        EXPECT_FALSE(tryDeformatPicture(bad.value, bad.picture)) << bad.value;
    }
}

// Every value a number picture can show reads back as itself: signed pictures take negative
// values too, pictures without a sign only the others (they show a negative value with a
// minus, but a field without a sign cannot take one).
TEST(NumberPictures, ReadBackWhatTheyShow) {
    const struct {
        const char* picture;
        int places;
        bool takesNegative;
    } pictures[] = {
        {"n9.", 0, false},     {"n-12.2", 2, true},      {"n12`2", 2, false},
        {"@n9.2", 2, false},   {"N3", 0, false},         {"n7.4", 4, false},
        {"n-14_`2", 2, true},  {"N-12", 0, true},        {"n10_`4", 4, false},
        {"@n9", 0, false},     {"n(10.2)", 2, true},     {"n9.2-", 2, true},
        {"n$12.2", 2, false},  {"n_9`2", 2, false},      {"n-09", 0, true},
        {"N-16_`2", 2, true},  {"n-12`2~ zł~", 2, true}, {"n*9", 0, false},
        {"n-*12.2", 2, true},  {"n9..2", 2, false},      {"n-7v2", 2, true},
        {"n-12-.2", 2, true},  {"n_12_", 0, false},      {"n9`", 0, false},
        {"n$(14.2)", 2, true}, {"n-9.2B", 2, true},      {"n-~PLN ~12`2", 2, true},
        {"n9v2", 2, false},    {"n-9-.2-", 2, true},     {"n-60.20", 20, true},
    };
    const char* const values[] = {
        "0",       "1",        "7",          "9.5",          "10",
        "0.05",    "0.995",    "999",        "999.995",      "1000",
        "9999",    "12345.67", "999999",     "1000000",      "1234567",
        "9999999", "99999999", "1234567.89", "123456789012", "123456789012345678901234567.891"};
    for (const auto& p : pictures) {
        int readBack = 0;
        for (const char* magnitude : values) {
            for (const bool negative : {false, true}) {
                Decimal value = Decimal::fromText(magnitude);
                value = value.scale() > p.places ? value.rounded(p.places) : value;
                value = negative ? -value : value;
                const std::string shown = formatPicture(value, p.picture);
                if (shown.find_first_not_of('#') == std::string::npos) {
                    EXPECT_FALSE(tryDeformatPicture(shown, p.picture)) << p.picture;
                } else if (value.sign() < 0 && !p.takesNegative) {
                    EXPECT_FALSE(tryDeformatPicture(shown, p.picture))
                        << "\"" << shown << "\" through " << p.picture;
                } else {
                    EXPECT_EQ(tryDeformatPicture(shown, p.picture), value.toPlainString())
                        << value << " shown as \"" << shown << "\" through " << p.picture;
                    ++readBack;
                }
            }
        }
        EXPECT_GE(readBack, 8) << p.picture;
    }
}

// Grouping characters are what the picture says they are; a text wider than the picture, a
// value too large for it and a sign it does not show are refused.
TEST(NumberPictures, TypedTextReadAsThePictureShowsIt) {
    const Case read[] = {
        {"9.999", "n9.", "9999"},
        {"1.234.567", "n9.", "1234567"},
        {"9,5", "n9.", "10"},  // the comma is the decimal mark of a picture grouping with points
        {"1.234,5", "n9..2", "1234.5"},
        {"12,345", "n9", "12345"},
        {"12345", "n9", "12345"},
        {"0001234", "n-14_`2", "1234"},
        {"999", "N3", "999"},
        {"+5", "n5", "5"},
        {"5-", "n-9", "-5"},
        {"-5", "n9.2-", "-5"},
        {"PLN -1.234,50", "n-~PLN ~14`2", "-1234.5"},
        {"-PLN 1.234,50", "n-~PLN ~14`2", "-1234.5"},
        {"***45", "n*9", "45"},
        {".5", "n9.2", "0.5"},
    };
    for (const auto& c : read) {
        EXPECT_EQ(tryDeformatPicture(c.value, c.picture), c.expected)
            << c.value << " through " << c.picture;
    }
    const Case refused[] = {
        {"1.5", "n9.", "a group of one digit"},
        {"12,5", "n9", "a group of two digits"},
        {"1,2345", "n9", "a group of four digits"},
        {",123", "n9", "a group without digits"},
        {"1 234", "n9", "blanks do not group here"},
        {"1234", "N3", "wider than the picture"},
        {"99999", "n3", "wider than the picture"},
        {"1e9", "n3", "no exponents"},
        {"1000", "n3", "too large"},
        {"10000000", "n9.", "too large once grouped"},
        {"-5", "n5", "no sign in the picture"},
        {"-0", "n9", "no sign in the picture"},
        {"(5)", "n-9", "parentheses in a minus picture"},
        {"-5", "n(10.2)", "a minus in a parentheses picture"},
        {"(5", "n(10.2)", "an unclosed parenthesis"},
        {"-5-", "n-9", "two minus signs"},
        {"+-5", "n-9", "two signs"},
        {"5*", "n*9", "a fill after the digits"},
        {"1,234.5", "n9v2", "a point in an implied-point picture"},
        {"123456789012345678901234567890123456789", "n-60", "more digits than a number holds"},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(tryDeformatPicture(c.value, c.picture))
            << c.value << " through " << c.picture << ": " << c.expected;
    }
}

std::string day(int y, int m, int d) {
    return std::to_string(*toDayNumber(y, m, d));
}

TEST(DatePictures, FormatTable) {
    const std::string march5 = day(2024, 3, 5);
    const std::string oct31 = day(2025, 10, 31);
    const struct {
        std::string value;
        const char* picture;
        const char* expected;
    } cases[] = {
        {"36163", "d17", "01.01.1900"},  {"36163", "@D17", "01.01.1900"},
        {march5, "d17", "05.03.2024"},   {march5, "d6", " 5/03/2024"},
        {march5, "d06", "05/03/2024"},   {march5, "d6.", " 5.03.2024"},
        {march5, "d1", " 3/05/24"},      {march5, "d2-", " 3-05-2024"},
        {march5, "d5_", " 5 03 24"},     {march5, "d6`", " 5,03,2024"},
        {march5, "d3", "mar  5,2024"},   {march5, "d4", "marzec  5, 2024"},
        {march5, "d8", " 5 mar 2024"},   {march5, "d10", "2024/03/05"},
        {march5, "d12", "20240305"},     {march5, "d14", " 3/2024"},
        {march5, "d18", "5 marca 2024"}, {oct31, "d18", "31 października 2025"},
        {oct31, "d7", "31 paź 25"},      {"0", "d17", "          "},
        {"0", "d6B", "          "},      {"", "d17", "          "},
        {"3", "d17", "          "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatPicture(c.value, c.picture), c.expected)
            << c.value << " through " << c.picture;
    }
    EXPECT_EQ(formatPicture(36163, "d17"), "01.01.1900");
}

TEST(DatePictures, Deformat) {
    ScopedNow now(*toDayNumber(2026, 12, 17), 1);
    const Case cases[] = {
        {"05.03.2024", "d17", nullptr},   {"5.3.2024", "d17", nullptr},
        {"05032024", "d17", nullptr},     {" 5/03/2024", "d6", nullptr},
        {"5/3/24", "d6", nullptr},        {"3/5/2024", "d2", nullptr},
        {"2024-03-05", "d10-", nullptr},  {"240305", "d11", nullptr},
        {"5 marca 2024", "d18", nullptr}, {"MARZEC 5, 2024", "d4", nullptr},
        {"5 mar 24", "d7", nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(deformatPicture(c.value, c.picture), day(2024, 3, 5))
            << c.value << " through " << c.picture;
    }
    // two-digit years: the previous 80 and the next 19 years around today (2026)
    EXPECT_EQ(deformatPicture("1/1/45", "d6"), day(2045, 1, 1));
    EXPECT_EQ(deformatPicture("1/1/46", "d6"), day(1946, 1, 1));
    EXPECT_EQ(deformatPicture("1/1/50", "d6>30"), day(2050, 1, 1));
    EXPECT_EQ(deformatPicture("1/1/57", "d6>30"), day(1957, 1, 1));
    EXPECT_EQ(deformatPicture("03/2024", "d14"), day(2024, 3, 1));
    EXPECT_EQ(deformatPicture("", "d17"), "0");
    for (const char* bad : {"31.02.2024", "1.13.2024", "5.3.2024.1", "jutro", "5 xyz 2024"}) {
        EXPECT_THROW(deformatPicture(bad, "d17"), PictureError) << bad;
    }
}

// A date reads back as itself through every picture, within what the picture shows: a year
// of two digits is read into the hundred years around today, and a picture without the day
// reads the first of the month.
TEST(DatePictures, EveryFormReadsBack) {
    ScopedNow now(*toDayNumber(2026, 12, 17), 1);
    const DayNumber windowFrom = *toDayNumber(1946, 1, 1), windowTo = *toDayNumber(2045, 12, 31);
    for (const char* picture :
         {"d1",  "d2",  "d3",  "d4",  "d5",  "d6",   "d7",   "d8",   "d9",  "d10",
          "d11", "d12", "d13", "d14", "d15", "d16",  "d17",  "d18",  "d06", "d6.",
          "d2-", "d5_", "d6`", "d01", "d08", "d014", "d10.", "d13-", "d6B"}) {
        const int format = std::stoi(std::string(picture).substr(picture[1] == '0' ? 2 : 1));
        const bool twoDigitYear = format % 2 == 1 && format <= 15 && format != 3;
        const bool noDay = format >= 13 && format <= 16;
        const DayNumber from = twoDigitYear ? windowFrom : kFirstDayNumber;
        const DayNumber to = twoDigitYear ? windowTo : kLastDayNumber;
        for (DayNumber d = from; d <= to; d += twoDigitYear ? 3 : 97) {
            const CivilDate c = *toCivilDate(d);
            const DayNumber expected = noDay ? *toDayNumber(c.year, c.month, 1) : d;
            const std::string shown = formatPicture(std::int64_t{d}, picture);
            ASSERT_EQ(tryDeformatPicture(shown, picture), std::to_string(expected))
                << shown << " through " << picture;
        }
    }
}

TEST(TimePictures, FormatTable) {
    const std::string t1730 = std::to_string(*toClockTime(17, 30, 0));
    const std::string t0905 = std::to_string(*toClockTime(9, 5, 3, 42));
    const std::string midnight = std::to_string(*toClockTime(0, 0, 0));
    const struct {
        std::string value;
        const char* picture;
        const char* expected;
    } cases[] = {
        {t1730, "t1", "17:30"},
        {t1730, "t4", "17:30:00"},
        {t1730, "t3", " 5:30PM"},
        {t1730, "t7", "17:30"},
        {t0905, "t4", " 9:05:03"},
        {t0905, "t04", "09:05:03"},
        {t0905, "t7", "09:05"},
        {t0905, "t8", "09:05:03"},
        {t0905, "t2", "0905"},
        {t0905, "t5", "090503"},
        {t0905, "t4.", " 9.05.03"},
        {t0905, "t6", " 9:05:03AM"},
        {midnight, "t3", "12:00AM"},
        {midnight, "t4", " 0:00:00"},
        {"0", "t4", "        "},
        {"0", "t7B", "     "},
        // an elapsed time of 5.23 seconds, shown as the clock value it makes
        {"523", "t4", " 0:00:05"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatPicture(c.value, c.picture), c.expected)
            << c.value << " through " << c.picture;
    }
}

TEST(TimePictures, DeformatAndRoundTrip) {
    const std::string t1730 = std::to_string(*toClockTime(17, 30, 0));
    for (const Case& c : {Case{"17:30", "t7", nullptr}, Case{"5:30PM", "t3", nullptr},
                          Case{"5:30 pm", "t1", nullptr}, Case{"1730", "t2", nullptr},
                          Case{"17.30.00", "t4.", nullptr}}) {
        EXPECT_EQ(deformatPicture(c.value, c.picture), t1730) << c.value;
    }
    EXPECT_EQ(deformatPicture("12:00AM", "t3"), "1");
    EXPECT_EQ(deformatPicture("", "t4"), "0");
    for (const char* bad : {"25:00", "12:61", "13:00PM", "ab", "1:2:3:4:5"}) {
        EXPECT_THROW(deformatPicture(bad, "t4"), PictureError) << bad;
    }
    for (const char* picture :
         {"t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t04", "t01.", "t4-", "t6_", "t3`"}) {
        const bool seconds = std::string(picture).find_first_of("4568") != std::string::npos;
        for (ClockTime t = 1; t <= kClockPerDay; t += seconds ? 100 : 6000) {
            std::string shown = formatPicture(std::int64_t{t}, picture);
            ASSERT_EQ(deformatPicture(shown, picture), std::to_string(t))
                << shown << " through " << picture;
        }
    }
}

TEST(StringPictures, CutAndFillToTheWidth) {
    EXPECT_EQ(formatPicture(std::string_view("abc"), "s5"), "abc  ");
    EXPECT_EQ(formatPicture(std::string_view("abc"), "@s2"), "ab");
    // widths count letters, not bytes
    EXPECT_EQ(formatPicture(std::string_view("zażółć gęślą"), "s6"), "zażółć");
    EXPECT_EQ(formatPicture(std::string_view("łą"), "S4"), "łą  ");
    EXPECT_EQ(deformatPicture("zażółć gęślą", "s8"), "zażółć g");
    EXPECT_EQ(formatPicture(std::int64_t{42}, "s4"), "42  ");
    // what a string picture shows reads back unchanged
    for (const char* text : {"", "abc", "zażółć gęślą jaźń", "  x  ",
                             "\x80\x80"
                             "abc",
                             "ab\xc5"}) {
        const std::string shown = formatPicture(std::string_view(text), "s8");
        EXPECT_EQ(deformatPicture(shown, "s8"), shown) << text;
    }
}

TEST(PatternPictures, FormatAndDeformat) {
    const Case cases[] = {
        {"2105", "P#.##.#P", "2.10.5"},
        {"7854555", "P###/###-####P", "000/785-4555"},
        {"103159", "P<#/##/##P", "10/31/59"},
        {"30159", "P<#/##/##P", " 3/01/59"},
        {"530", "p<#:##PMp", " 5:30PM"},
        {"112", "P4##A-#P", "411A-2"},
        {"12.9", "P###P", "012"},
        {"123456", "P##-##P", "#####"},
        {"0", "P##-##PB", "     "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatPicture(std::string_view(c.value), c.picture), c.expected)
            << c.value << " through " << c.picture;
    }
    EXPECT_EQ(deformatPicture("2.10.5", "P#.##.#P"), "2105");
    EXPECT_EQ(deformatPicture("000/785-4555", "P###/###-####P"), "7854555");
    EXPECT_EQ(deformatPicture(" 3/01/59", "P<#/##/##P"), "30159");
    EXPECT_EQ(deformatPicture("7854555", "P###/###-####P"), "7854555");
    EXPECT_EQ(deformatPicture("", "P###P"), "0");
    EXPECT_THROW(deformatPicture("2x10.5", "P#.##.#P"), PictureError);
    EXPECT_THROW(deformatPicture("123456", "P##-##P"), PictureError);
}

// Whole numbers that fit a pattern read back as themselves; a negative number, shown with a
// minus in front of the pattern, is refused rather than read without its sign.
TEST(PatternPictures, ReadBackWhatTheyShow) {
    for (const char* picture : {"P#.##.#P", "P<#/##/##P", "P###/###-####P", "p<#:##PMp", "P4##A-#P",
                                "P##-##PB", "P<<<<P"}) {
        for (std::int64_t v = 0; v < 10'000'000; v = v * 3 + 7) {
            const std::string shown = formatPicture(v, picture);
            if (shown.find_first_not_of('#') == std::string::npos) {
                continue;
            }
            EXPECT_EQ(tryDeformatPicture(shown, picture), std::to_string(v))
                << shown << " through " << picture;
            EXPECT_FALSE(tryDeformatPicture(formatPicture(-v - 1, picture), picture)) << picture;
        }
    }
    EXPECT_FALSE(tryDeformatPicture("-12", "P##-##P"));
    EXPECT_EQ(tryDeformatPicture("(12", "P(###)P"), "12");
    EXPECT_THROW(deformatPicture(std::string(40, '9'), "P" + std::string(40, '#') + "P"),
                 PictureError);
}

TEST(KeyInPictures, FormatAndDeformat) {
    EXPECT_EQ(formatPicture(std::string_view("1234567890"), "K###-###-####K"), "123-456-7890");
    EXPECT_EQ(deformatPicture("abc12", "K^^^-##K"), "ABC-12");
    EXPECT_EQ(deformatPicture("ABC-12", "K^^^-##K"), "ABC-12");
    EXPECT_EQ(deformatPicture("XYZ", "k__\\#_k"), "xy#z");
    EXPECT_EQ(deformatPicture("ŁÓdź", "K____K"), "łódź");
    EXPECT_EQ(deformatPicture("AB", "K^^|-##K"), "AB");
    EXPECT_EQ(deformatPicture("AB12", "K^^|-##K"), "AB-12");
    EXPECT_EQ(deformatPicture("007", "K<<#K"), "  7");
    EXPECT_EQ(deformatPicture("a?1", "K???K"), "a?1");
    for (const char* bad : {"ab312", "ABC-123", "A1C-12"}) {
        EXPECT_THROW(deformatPicture(bad, "K^^^-##K"), PictureError) << bad;
    }
    EXPECT_EQ(formatPicture(std::string_view("0"), "K###KB"), "   ");
}

// What a key-in picture shows reads back unchanged, a text typed short of the picture too;
// a blank before more typed characters is refused.
TEST(KeyInPictures, ReadBackWhatTheyShow) {
    const struct {
        const char* text;
        const char* picture;
    } cases[] = {
        {"1234567890", "K###-###-####K"},
        {"12", "K###-###-####K"},
        {"abc12", "K^^^-##K"},
        {"007", "K<<#K"},
        {"AB", "K^^|-##K"},
        {"AB12", "K^^|-##K"},
        {"żółw", "K@@@@K"},
        {"0", "K(###)KB"},
        {"", "K(###)K"},
        {"a b", "K???K"},
    };
    for (const auto& c : cases) {
        const std::string shown = formatPicture(std::string_view(c.text), c.picture);
        EXPECT_EQ(tryDeformatPicture(shown, c.picture), shown)
            << c.text << " shown as \"" << shown << "\" through " << c.picture;
    }
    // a broken UTF-8 sequence is cut where it breaks, never joined with the next character
    EXPECT_EQ(formatPicture(std::string_view("\xff"), "K?\x05K"), "\xff\x05");
    EXPECT_EQ(deformatPicture("\xff\x05", "K?\x05K"), "\xff\x05");
    EXPECT_FALSE(tryDeformatPicture("1 3", "K###K"));
    EXPECT_FALSE(tryDeformatPicture("A B", "K@@@K"));
}

TEST(Pictures, KindWidthAndBadPictures) {
    EXPECT_EQ(pictureKind("@n-14_`2"), PictureKind::Number);
    EXPECT_EQ(pictureKind("d17"), PictureKind::Date);
    EXPECT_EQ(pictureKind("T4"), PictureKind::Time);
    EXPECT_EQ(pictureKind("@s20"), PictureKind::String);
    EXPECT_EQ(pictureKind("P#.##.#P"), PictureKind::Pattern);
    EXPECT_EQ(pictureKind("K##K"), PictureKind::KeyIn);
    EXPECT_EQ(pictureKind(""), PictureKind::None);
    EXPECT_EQ(pictureWidth("n-14_`2"), 14);
    EXPECT_EQ(pictureWidth("d17"), 10);
    EXPECT_EQ(pictureWidth("t7"), 5);
    EXPECT_EQ(pictureWidth("@s50"), 50);
    EXPECT_EQ(pictureWidth("P#.##.#P"), 6);
    EXPECT_EQ(pictureWidth("K^^|-##K"), 5);
    for (const char* bad : {"x9", "n", "n-", "n(9.2", "n9.2zz", "d19", "d", "t9", "s", "s5x", "P##",
                            "K##", "E12.1", "n~zł", "K\xff|\xb0K", "n9~\xc5~"}) {
        EXPECT_THROW(formatPicture(std::string_view("1"), bad), PictureError) << bad;
        EXPECT_THROW(tryDeformatPicture("1", bad), PictureError) << bad;
    }
}

// A picture read once shows every kind of value exactly as formatPicture does.
TEST(Pictures, PictureReadOnceShowsWhatFormatPictureShows) {
    for (const char* text :
         {"@n-14_`2", "n(10.2)", "n$9.2", "d17", "t4", "@s5", "P#.##.#P", "K##-##K", ""}) {
        const Picture picture(text);
        EXPECT_EQ(picture.kind(), pictureKind(text)) << text;
        for (const char* value : {"1234.5", "-2", "0", ""}) {
            EXPECT_EQ(picture.format(std::string_view(value)),
                      formatPicture(std::string_view(value), text))
                << value << " through " << text;
            const Decimal number = Decimal::fromText(value);
            EXPECT_EQ(picture.format(number), formatPicture(number, text)) << text;
        }
        EXPECT_EQ(picture.format(std::int64_t{45000}), formatPicture(std::int64_t{45000}, text));
        EXPECT_EQ(picture.format(-12.345), formatPicture(-12.345, text)) << text;
    }
    EXPECT_EQ(Picture().format(std::string_view("abc ")), "abc ");
    EXPECT_THROW(Picture("n"), PictureError);
    EXPECT_THROW(Picture("@s20").format(std::nan("")), PictureError);
}

}  // namespace
}  // namespace qv
