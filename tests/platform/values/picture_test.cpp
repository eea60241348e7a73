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

TEST(NumberPictures, DeformatReadsBackWhatFormatWrote) {
    struct Pic {
        const char* picture;
        int places;
    } pictures[] = {{"n-14_`2", 2}, {"N-12", 0},    {"n10_`4", 4},    {"@n9", 0},
                    {"n(10.2)", 2}, {"n9.2-", 2},   {"n$12.2", 2},    {"n_9`2", 2},
                    {"n-09", 0},    {"N-16_`2", 2}, {"n12`2~ zł~", 2}};
    for (const auto& p : pictures) {
        for (const char* v : {"0", "1", "-1", "1234.5", "-98765.4321", "0.05", "-0.5"}) {
            std::string shown = formatPicture(std::string_view(v), p.picture);
            if (shown.find('#') != std::string::npos) {
                continue;  // too wide for this picture: nothing to read back
            }
            std::string expected = Decimal::fromText(v).rounded(p.places).toPlainString();
            EXPECT_EQ(deformatPicture(shown, p.picture), expected)
                << v << " shown as \"" << shown << "\" through " << p.picture;
        }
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

TEST(DatePictures, EveryDayReadsBack) {
    const DayNumber from = *toDayNumber(1900, 1, 1), to = *toDayNumber(2100, 12, 31);
    for (const char* picture : {"d17", "d6", "d2", "d10", "d12", "d18", "d8"}) {
        for (DayNumber d = from; d <= to; ++d) {
            std::string shown = formatPicture(std::int64_t{d}, picture);
            ASSERT_EQ(deformatPicture(shown, picture), std::to_string(d))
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
    for (const char* picture : {"t1", "t3", "t4", "t6", "t7", "t8", "t04", "t5"}) {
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
                            "K##", "E12.1", "n~zł"}) {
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
