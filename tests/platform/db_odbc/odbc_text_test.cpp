// The texts the ODBC backend rewrites: numbers from drivers, passwords, the FreeTDS
// character set request.

#include <gtest/gtest.h>

#include "platform/db/odbc/odbc_text.h"

namespace {

using qv::db::odbc::NumberKind;

TEST(OdbcNumberTextTest, NumbersTakeTheLibrarysForm) {
    struct Case {
        const char* driver;
        NumberKind kind;
        const char* expected;
    };
    const Case cases[] = {
        // SQL Server money and decimal texts.
        {"12.3400", NumberKind::Exact, "12.34"},
        {"5.0000", NumberKind::Exact, "5.0"},
        {"-0.0000", NumberKind::Exact, "0.0"},
        {".50", NumberKind::Exact, "0.5"},
        {"-.5", NumberKind::Exact, "-0.5"},
        {"1234567890123456789.1234567890", NumberKind::Exact, "1234567890123456789.123456789"},
        {"42", NumberKind::Exact, "42"},
        {"  -7 ", NumberKind::Exact, "-7"},
        // Drivers that format for a locale.
        {"1 234,50", NumberKind::Exact, "1234.5"},
        {"1,234.50", NumberKind::Exact, "1234.5"},
        {"1.234.567,8", NumberKind::Exact, "1234567.8"},
        {"12,5", NumberKind::Exact, "12.5"},
        // float and real: the shortest text of the value, always with a point.
        {"5", NumberKind::Approximate, "5.0"},
        {"0.10000000000000001", NumberKind::Approximate, "0.1"},
        {"1.5E+10", NumberKind::Approximate, "15000000000.0"},
        {"-2.5e-3", NumberKind::Approximate, "-0.0025"},
        {"-0", NumberKind::Approximate, "0.0"},
        // Not numbers, or not number columns: unchanged.
        {"NaN", NumberKind::Approximate, "NaN"},
        {"12ab", NumberKind::Exact, "12ab"},
        {"", NumberKind::Exact, ""},
        {"12.3400", NumberKind::None, "12.3400"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qv::db::odbc::normaliseNumber(c.driver, c.kind), c.expected) << c.driver;
    }
}

TEST(OdbcNumberTextTest, RealsReadAsBinaryTakeTheirShortestText) {
    EXPECT_EQ(qv::db::odbc::realText(0.1F), "0.1") << "a real is not widened to a double's digits";
    EXPECT_EQ(qv::db::odbc::realText(7.0), "7.0");
    EXPECT_EQ(qv::db::odbc::realText(-0.0), "0.0");
    EXPECT_EQ(qv::db::odbc::realText(-1.0 / 0.0), "-Inf");
}

TEST(OdbcSecretsTest, PasswordValuesAreHidden) {
    const std::pair<const char*, const char*> cases[] = {
        {"DSN=x;UID=sa;PWD=abc;Database=d", "DSN=x;UID=sa;PWD=***;Database=d"},
        {"Server=s;Password = {a;b}}c};UID=u", "Server=s;Password = ***;UID=u"},
        {"pwd=tail", "pwd=***"},
        {"Login failed: PWD=abc def\nnext line", "Login failed: PWD=***\nnext line"},
        // Keys that merely end in the same letters are not passwords.
        {"OldPwd=keep;UID=u", "OldPwd=keep;UID=u"},
        {"no secret here", "no secret here"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(qv::db::odbc::hideSecrets(text), expected) << text;
    }

    // A driver message that quotes the password without its key.
    const auto passwords = qv::db::odbc::passwordsOf("UID=u;PWD={Tajne;1};Password=abc");
    EXPECT_EQ(passwords, (std::vector<std::string>{"Tajne;1"})) << "too short to search for: abc";
    EXPECT_EQ(qv::db::odbc::hideSecrets("near 'Tajne;1' and 'Tajne;1'", passwords),
              "near '***' and '***'");
}

TEST(OdbcConnectionTextTest, ValuesAndTheUtf8RequestForFreeTds) {
    EXPECT_EQ(qv::db::odbc::connectionTextValue("uid=u; PWD = {x;y}};z} ;DSN=d", "pwd"), "x;y};z");
    EXPECT_EQ(qv::db::odbc::connectionTextValue("DSN=d", "UID"), "");

    const std::pair<const char*, const char*> cases[] = {
        {"Driver=FreeTDS;Server=s;", "Driver=FreeTDS;Server=s;ClientCharset=UTF-8"},
        {"Driver={/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so};Server=s",
         "Driver={/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so};Server=s;ClientCharset=UTF-8"},
        {"Driver=FreeTDS;ClientCharset=CP1250", "Driver=FreeTDS;ClientCharset=CP1250"},
        {"Driver=SQLite3;Database=x.db", "Driver=SQLite3;Database=x.db"},
        {"DSN=tovarix", "DSN=tovarix"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(qv::db::odbc::withUtf8Request(text), expected) << text;
    }
}

}  // namespace
