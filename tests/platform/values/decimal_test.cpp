#include "platform/runtime/values/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace qv {
namespace {

Decimal d(const char* text) {
    return Decimal::fromText(text);
}

TEST(Decimal, SumsOfDecimalFractionsAreExact) {
    EXPECT_EQ(d("0.1") + d("0.2"), d("0.3"));
    EXPECT_EQ((d("0.1") + d("0.2")).toString(), "0.3");
    Decimal total;
    for (int i = 0; i < 1000; ++i) {
        total += d("0.01");
    }
    EXPECT_EQ(total.toString(), "10.00");
}

TEST(Decimal, ArithmeticKeepsScalesAndSigns) {
    struct Case {
        const char* a;
        char op;
        const char* b;
        const char* expected;
    } cases[] = {
        {"1.5", '+', "2.25", "3.75"},
        {"1.5", '-', "2.25", "-0.75"},
        {"-1.5", '-', "-1.5", "0.0"},
        {"12.50", '*', "3", "37.50"},
        {"-0.5", '*', "0.25", "-0.125"},
        {"1.10", '*', "1.10", "1.2100"},
        // exact products wider than 64 bits
        {"1234567890123456789", '*', "12345678901234567.89",
         "15241578753238836750190519987501905.21"},
        {"10", '/', "4", "2.5"},
        {"-2", '/', "3", "-0.666666666667"},
        {"1", '/', "8", "0.125"},
    };
    for (const auto& c : cases) {
        Decimal a = d(c.a), b = d(c.b);
        Decimal r = c.op == '+' ? a + b : c.op == '-' ? a - b : c.op == '*' ? a * b : a / b;
        EXPECT_EQ(r.toString(), c.expected) << c.a << ' ' << c.op << ' ' << c.b;
    }
}

TEST(Decimal, DivisionRoundsToTheAskedPlaces) {
    EXPECT_EQ(Decimal::divide(d("1"), d("3"), 2).toString(), "0.33");
    EXPECT_EQ(Decimal::divide(d("2"), d("3"), 2).toString(), "0.67");
    EXPECT_EQ(Decimal::divide(d("-2"), d("3"), 2).toString(), "-0.67");
    EXPECT_EQ(Decimal::divide(d("1"), d("8"), 2).toString(), "0.13");
    EXPECT_EQ(Decimal::divide(d("1.000000"), d("0.000001"), 0).toString(), "1000000");
    // very many places on both sides still come out exact
    EXPECT_EQ(Decimal::divide(d("0.000000000000000000000000000001"),
                              d("0.000000000000000000000000000003"), 30)
                  .toString(),
              "0.333333333333333333333333333333");
    EXPECT_THROW(d("1") / d("0.00"), std::domain_error);
    EXPECT_THROW(Decimal::divide(d("1"), Decimal(), 2), std::domain_error);
}

TEST(Decimal, RoundsHalfAwayFromZeroOnBothSides) {
    struct Case {
        const char* value;
        int places;
        const char* expected;
    } cases[] = {
        {"2.345", 2, "2.35"},      {"-2.345", 2, "-2.35"}, {"2.3449", 2, "2.34"},
        {"-2.3449", 2, "-2.34"},   {"0.5", 0, "1"},        {"-0.5", 0, "-1"},
        {"0.49", 0, "0"},          {"-0.005", 2, "-0.01"}, {"-0.004", 2, "0.00"},
        {"999.995", 2, "1000.00"}, {"1.5", 3, "1.500"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(d(c.value).rounded(c.places).toString(), c.expected)
            << c.value << " to " << c.places;
    }
    EXPECT_EQ(d("-2.349").truncated(2).toString(), "-2.34");
}

TEST(Decimal, TextRoundTripAndRejectedText) {
    for (const char* text : {"0", "-1234.50", "0.001", "123456789012345678901234567890.12345678",
                             "-99999999999999999999999999999999999999"}) {
        EXPECT_EQ(d(text).toString(), text);
    }
    EXPECT_EQ(d(" -12.50 ").toString(), "-12.50");
    EXPECT_EQ(d("+.5").toString(), "0.5");
    EXPECT_EQ(d("1.5e-3").toString(), "0.0015");
    EXPECT_EQ(d("2E+3").toString(), "2000");
    EXPECT_EQ(d("").toString(), "0");
    EXPECT_EQ(d("-1234.500").toPlainString(), "-1234.5");
    EXPECT_EQ(d("100").toPlainString(), "100");
    for (const char* bad : {"abc", "1.2.3", "--1", "1 2", "1,5", ".", "-", "1e"}) {
        EXPECT_FALSE(Decimal::parse(bad)) << bad;
        EXPECT_THROW(Decimal::fromText(bad), std::invalid_argument) << bad;
    }
    EXPECT_FALSE(Decimal::parse(""));
    EXPECT_THROW(d("123456789012345678901234567890123456789"), std::overflow_error);
    EXPECT_THROW(d("99999999999999999999999999999999999999") + d("1"), std::overflow_error);
    EXPECT_THROW(d("10000000000000000000") * d("10000000000000000000"), std::overflow_error);
}

TEST(Decimal, FromDoubleUsesTheShortestDecimalForm) {
    EXPECT_EQ(Decimal::fromDouble(0.1).toString(), "0.1");
    EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2).toString(), "0.30000000000000004");
    EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2, 2).toString(), "0.30");
    // 2.675 is stored a hair below; its decimal form still rounds up
    EXPECT_EQ(Decimal::fromDouble(2.675, 2).toString(), "2.68");
    EXPECT_EQ(Decimal::fromDouble(-2.675, 2).toString(), "-2.68");
    EXPECT_EQ(Decimal::fromDouble(1e20).toString(), "100000000000000000000");
    EXPECT_EQ(Decimal::fromDouble(-1234.5).toDouble(), -1234.5);
    EXPECT_THROW(Decimal::fromDouble(std::numeric_limits<double>::infinity()),
                 std::invalid_argument);
    EXPECT_THROW(Decimal::fromDouble(std::nan("")), std::invalid_argument);
}

TEST(Decimal, ComparesByValueWhateverTheScale) {
    EXPECT_EQ(d("1.50"), d("1.5"));
    EXPECT_LT(d("-1"), d("0.5"));
    EXPECT_LT(d("-2.5"), d("-2.49"));
    EXPECT_GT(d("10"), d("9.999999999999999999999999999999"));
    EXPECT_EQ(d("0.00"), Decimal());
    EXPECT_EQ(d("-12.99").toInt64(), -12);
}

}  // namespace
}  // namespace qv
