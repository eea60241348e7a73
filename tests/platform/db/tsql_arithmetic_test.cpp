// The bridge's integer arithmetic at the edges of bigint and of the datetime range: a
// result the server computes comes back exact, one it cannot hold is its overflow or
// out-of-range error, never a wrapped or garbled value.

#include <gtest/gtest.h>

#include <string>

#include "platform/db/sqlite_connection.h"
#include "tests/platform/db/db_test_util.h"

namespace qv::db {
namespace {

using testing::readAll;
using testing::Rows;

// These texts are compared whole with what the failing statement reports, so a change in the
// bridge's wording must be repeated here.
constexpr const char* kBigintOverflow =
    "Arithmetic overflow error converting expression to data type bigint.";
constexpr const char* kIntOverflow =
    "Arithmetic overflow error converting expression to data type int.";
constexpr const char* kDatetimeOutOfRange =
    "The conversion to datetime resulted in an out-of-range value.";

// W has no declared type, so integers and reals stay as inserted and can be mixed in one set.
// ZESTAW picks the set: 1 sums to one past the largest bigint, 6 to one below the smallest, 2 and
// 3 stay inside the range, 4 mixes reals with two largest bigints, and 5 holds only a null. The
// other tables are there for the server routines called in the last test; ADRESY_KONTRAHENTA stays
// empty.
constexpr const char* kFixture = R"sql(
create table LICZBY (ZESTAW integer, W);
insert into LICZBY values
  (1, 9223372036854775807), (1, 1),
  (2, 9223372036854775807), (2, -1),
  (3, -9223372036854775808), (3, 0), (6, -9223372036854775808), (6, -1),
  (4, 1.5), (4, 2.25), (4, 9223372036854775807), (4, 9223372036854775807),
  (5, null);
create table KONTRAHENT (ID_KONTRAHENTA integer primary key, NAZWA_PELNA text collate TSQL,
  NIP text collate TSQL, SYM_KRAJU text collate TSQL, KOD_POCZTOWY text collate TSQL,
  MIEJSCOWOSC text collate TSQL, ULICA_LOKAL text collate TSQL, WOJEWODZTWO text collate TSQL);
insert into KONTRAHENT values
  (1, 'Firma', '111', 'PL', '00-001', 'Warszawa', 'Prosta 1', 'mazowieckie');
create table ADRESY_KONTRAHENTA (ID_ADRESU integer primary key, ID_KONTRAHENTA integer,
  DATA integer, NAZWA_PELNA text collate TSQL, NIP text collate TSQL, SYM_KRAJU text collate TSQL,
  KOD_POCZTOWY text collate TSQL, MIEJSCOWOSC text collate TSQL, ULICA_LOKAL text collate TSQL,
  WOJEWODZTWO text collate TSQL);
create table ZAZNACZONE (UZYCIE integer, ID_SESJI integer, ID integer);
insert into ZAZNACZONE values (120, 5, 1);
)sql";

// A statement of one value: either the text it reads or the error it fails with.
struct Case {
    // Only the pointer is kept, so SQL built at run time must live in a named string for as long
    // as the cases are used.
    const char* sql;
    const char* result;  // nullptr: the statement fails
    // Must be set whenever result is null, because check builds its comparison from it.
    const char* error = nullptr;
};

class TsqlArithmetic : public ::testing::Test {
  protected:
    // A new database for each test, so nothing one test does to the tables reaches another.
    void SetUp() override {
        db = SqliteConnection::open(":memory:");
        db->executeNative(kFixture);
    }

    // Expects exactly one row of one column, or a failure whose whole message matches. Both kinds
    // of mismatch are recorded without stopping, with the SQL in the message, so the cases after a
    // wrong one still run. An error counts whether it comes when the statement is prepared or
    // while its row is read, since readAll does both inside the try.
    void check(const Case& c) {
        try {
            Rows rows = readAll(*db, c.sql);
            if (c.result == nullptr) {
                // A statement that should have failed may also have returned no rows, so the first
                // value is read only if there is one.
                ADD_FAILURE() << c.sql << ": no error, read " << (rows.empty() ? "" : rows[0][0]);
            } else {
                EXPECT_EQ(rows, (Rows{{c.result}})) << c.sql;
            }
        } catch (const Error& e) {
            if (c.result != nullptr) {
                ADD_FAILURE() << c.sql << ": " << e.what();
            } else {
                EXPECT_EQ(std::string(e.what()), c.error) << c.sql;
            }
        }
    }

    std::unique_ptr<SqliteConnection> db;
};

TEST_F(TsqlArithmetic, OperatorsAtTheEdgesOfBigint) {
    // The smallest bigint has no positive counterpart, so subtracting it overflows from 0 upwards
    // but not below: -5 minus it is 9223372036854775803, and -1 minus it is exactly the largest
    // bigint. Dividing it by -1 overflows for the same reason. Its remainder by -1 is still 0,
    // which needs care because that operation is undefined in C++. A remainder takes the sign of
    // the dividend, so % 10 gives -8.
    const Case cases[] = {
        {"select 9223372036854775807 - 1", "9223372036854775806"},
        {"select -9223372036854775807 - 1", "-9223372036854775808"},
        {"select 5 - (-9223372036854775807-1)", nullptr, kBigintOverflow},
        {"select -5 - (-9223372036854775807-1)", "9223372036854775803"},
        {"select -1 - (-9223372036854775807-1)", "9223372036854775807"},
        {"select 0 - (-9223372036854775807-1)", nullptr, kBigintOverflow},
        {"select -9223372036854775807 - 2", nullptr, kBigintOverflow},
        {"select 9223372036854775807 + 1", nullptr, kBigintOverflow},
        {"select -9223372036854775808 / -1", nullptr, kBigintOverflow},
        {"select (-9223372036854775807-1) / -1", nullptr, kBigintOverflow},
        {"select -9223372036854775807 / -1", "9223372036854775807"},
        {"select -9223372036854775808 / 1", "-9223372036854775808"},
        {"select -9223372036854775808 / 2", "-4611686018427387904"},
        {"select -9223372036854775808 % -1", "0"},
        {"select -9223372036854775808 % 10", "-8"},
    };
    for (const auto& c : cases) {
        check(c);
    }
}

// Products and negatives past bigint, and past int where the server takes an int; chains
// that switch between + and - many times; the range of smalldatetime.
TEST_F(TsqlArithmetic, ProductsNegativesChainsAndSmalldatetime) {
    // 1 + 2 - 1 + 2 - 1 ...: forty switches in a statement, and in a call.
    std::string chain = "1";
    // Each turn adds 2 and takes 1 away, so twenty turns take the value from 1 to 21.
    for (int k = 0; k < 20; ++k) {
        chain += " + 2 - 1";
    }
    // Both texts are named locals because the cases below keep only their c_str() pointers.
    const std::string switches = "select " + chain;
    const std::string inCall = "select isnull(abs(" + chain + "), 0)";
    // The same limit is reported in three ways, according to whether the source was a text, a
    // datetime or a plain number.
    constexpr const char* kSmallFromText =
        "The conversion of a varchar data type to a smalldatetime data type resulted in an "
        "out-of-range value.";
    constexpr const char* kSmallFromDatetime =
        "The conversion from datetime data type to smalldatetime data type resulted in a "
        "smalldatetime overflow error.";
    constexpr const char* kSmallOverflow =
        "Arithmetic overflow error converting expression to data type smalldatetime.";
    // 3037000499 is the largest integer whose square fits a bigint. Minus 2^62 times 2 fits while
    // plus 2^62 times 2 does not, because the range reaches one further below zero. 65536 * 65536
    // and 46341 * 46341 fit a bigint but not an int, so they fail only where an int is taken. An
    // integer base keeps power an integer: power(2, -1) is 0, power(2.0, -1) is 0.5. Smalldatetime
    // rounds to the minute before the range check, so 23:59:29 on its last day is kept and
    // 23:59:30 goes past the end.
    const Case cases[] = {
        {"select 3037000499 * 3037000499", "9223372030926249001"},
        {"select 3037000500 * 3037000500", nullptr, kBigintOverflow},
        {"select 4611686018427387904 * 2", nullptr, kBigintOverflow},
        {"select -4611686018427387904 * 2", "-9223372036854775808"},
        {"select (-9223372036854775807-1) * -1", nullptr, kBigintOverflow},
        {"select w * w from liczby where zestaw = 1 and w > 1", nullptr, kBigintOverflow},
        {"select -(-9223372036854775807-1)", nullptr, kBigintOverflow},
        {"select -w from liczby where zestaw = 3 and w < 0", nullptr, kBigintOverflow},
        {"select -(9223372036854775807)", "-9223372036854775807"},
        // Where the server takes an int, the product or negative must fit an int.
        {"select cast(65536 * 65536 as int)", nullptr, kIntOverflow},
        {"select dateadd(day, 46341 * 46341, 0)", nullptr, kIntOverflow},
        {"select cast(-(-2147483647-1) as int)", nullptr, kIntOverflow},
        {"select cast(-(-2147483647) as int)", "2147483647"},
        {"select power(2, -1)", "0"},
        {"select power(-2, -3)", "0"},
        {"select power(1, -5)", "1"},
        {"select power(-1, -3)", "-1"},
        {"select power(-1, -2)", "1"},
        {"select power(0, -1)", nullptr, "An invalid floating point operation occurred."},
        {"select power(2.0, -1)", "0.5"},
        {switches.c_str(), "21"},
        {inCall.c_str(), "21"},
        {"select convert(smalldatetime, '1900-01-01')", "1900-01-01 00:00:00.000"},
        {"select convert(smalldatetime, '2079-06-06 23:59:29')", "2079-06-06 23:59:00.000"},
        {"select convert(smalldatetime, '2079-06-06 23:59:30')", nullptr, kSmallFromText},
        {"select convert(smalldatetime, '1899-12-31 23:59:29')", nullptr, kSmallFromText},
        {"select convert(smalldatetime, 65535)", "2079-06-06 00:00:00.000"},
        {"select convert(smalldatetime, 65536)", nullptr, kSmallOverflow},
        {"select convert(smalldatetime, -1)", nullptr, kSmallOverflow},
        {"select convert(smalldatetime, 1e300)", nullptr, kSmallOverflow},
        {"select cast(convert(datetime, '1753-01-01') as smalldatetime)", nullptr,
         kSmallFromDatetime},
        {"select convert(smalldatetime, convert(datetime, '2100-01-01'))", nullptr,
         kSmallFromDatetime},
        {"select convert(datetime, '2100-01-01')", "2100-01-01 00:00:00.000"},
    };
    for (const auto& c : cases) {
        check(c);
    }
    // A numeric text is converted before multiplying, and null carries through. The space in "-
    // -5" matters, since two dashes together would start a comment.
    EXPECT_EQ(readAll(*db, "select '6' * 7, 2.5 * 2, null * 7, - -5, -(2.5)"),
              (Rows{{"42", "5.0", "<null>", "5", "-2.5"}}));
}

// Integer powers are held to the last digit: 3 to the 39th is 4052555153018976267, far beyond the
// 2^53 up to which a double holds every integer. Minus 2 to the 63rd is exactly the smallest
// bigint, while 2 to the 63rd is one too many. An exponent of 9223372036854775807 also means the
// result cannot be reached by multiplying once per step.
TEST_F(TsqlArithmetic, RoundAndPowerStayExactOrOverflow) {
    // Halves go away from zero, so 1250 to hundreds is 1300 and -1250 is -1300; a third argument
    // of 1 cuts instead. The largest bigint would round to ...810 and overflows, while cutting
    // gives ...800. At place -19 the half is 5000000000000000000: one less gives 0, and that value
    // itself would become 10^19, which does not fit. At -20 the half lies beyond every bigint, so
    // the result is 0. The double nearest 2.675 lies slightly below it, yet the expected result is
    // 2.68, so rounding follows the decimal value.
    const Case cases[] = {
        {"select round(9223372036854775807, -1)", nullptr, kBigintOverflow},
        {"select round(9223372036854775804, -1)", "9223372036854775800"},
        {"select round(9223372036854775807, -1, 1)", "9223372036854775800"},
        {"select round(-9223372036854775808, -1)", nullptr, kBigintOverflow},
        {"select round(-9223372036854775804, -1)", "-9223372036854775800"},
        {"select round(-9223372036854775808, -1, 1)", "-9223372036854775800"},
        {"select round(1250, -2)", "1300"},
        {"select round(-1250, -2)", "-1300"},
        {"select round(1249, -2)", "1200"},
        // A place past the number's digits: nothing left, unless it rounds up past bigint.
        {"select round(4999999999999999999, -19)", "0"},
        {"select round(5000000000000000000, -19)", nullptr, kBigintOverflow},
        {"select round(-9223372036854775808, -20)", "0"},
        {"select round(9223372036854775807, -2147483648)", "0"},
        {"select round(1234, 2147483647)", "1234"},
        {"select round(1.5, 2147483648)", nullptr, kIntOverflow},
        {"select round(1.5, 1e300)", nullptr, kBigintOverflow},
        {"select round(2.5, 400)", "2.5"},
        {"select round(2.675, 2)", "2.68"},
        // Large whole amounts stay whole; a true half of a large one still goes up.
        {"select round(1400960000.0, 0)", "1400960000.0"},
        {"select round(5000001.0, 2)", "5000001.0"},
        {"select round(-5000001.0, 2)", "-5000001.0"},
        {"select round(123456789.125, 2)", "123456789.13"},
        {"select power(2, 62)", "4611686018427387904"},
        {"select power(-2, 63)", "-9223372036854775808"},
        {"select power(3, 39)", "4052555153018976267"},
        {"select power(2, 63)", nullptr, kBigintOverflow},
        {"select power(10, 19)", nullptr, kBigintOverflow},
        {"select power(-1, 9223372036854775807)", "-1"},
        {"select power(0, 0)", "1"},
        {"select power(2.0, 3)", "8.0"},
    };
    for (const auto& c : cases) {
        check(c);
    }
    // Reals rounded where a double has no digits left, or where all of them lie below.
    EXPECT_EQ(readAll(*db, "select round(1e307, 2) = 1e307, round(1e307, 2, 1) = 1e307"),
              (Rows{{"1", "1"}}));
    // 10 to the 400th is more than a double can hold, so scaling by it directly would give
    // infinity or not-a-number instead of 0.0.
    EXPECT_EQ(readAll(*db, "select round(123.456, -400), round(123.456, -400, 1)"),
              (Rows{{"0.0", "0.0"}}));
}

// Numbers convert to dates as days counted from 1900-01-01. The accepted range runs from -53690,
// which is 1753-01-01, to the end of day 2958463, which is 9999-12-31; their distance is 2958463 +
// 53690 = 3012153 days.
TEST_F(TsqlArithmetic, ConversionsToIntegersAndDates) {
    // As a double, 9223372036854775807.0 becomes 2^63 and is out of range, while
    // -9223372036854775808.0 is exact and fits. Fractions are cut before the int check, so
    // 2147483647.9 passes and 2147483648.0 does not. 1e999 as a number overflows, but as a text it
    // fails as unreadable. In dateadd the count is checked as an int first: 9223372036854775807
    // years is an int overflow, while 2147483647 months fits an int and fails on the resulting
    // date. 8099 years from 1900 lands on the last year, 9999.
    const Case cases[] = {
        {"select convert(bigint, -9223372036854775808.0)", "-9223372036854775808"},
        {"select convert(bigint, 9223372036854775807.0)", nullptr, kBigintOverflow},
        {"select convert(bigint, 9.2e18)", "9200000000000000000"},
        {"select convert(bigint, -1e300)", nullptr, kBigintOverflow},
        {"select convert(bigint, '1e999')", nullptr,
         "Conversion failed when converting the varchar value '1e999' to data type bigint."},
        {"select convert(bigint, 1e999)", nullptr, kBigintOverflow},
        {"select convert(int, 2147483647.9)", "2147483647"},
        {"select convert(int, -2147483648.9)", "-2147483648"},
        {"select convert(int, 2147483648.0)", nullptr, kIntOverflow},
        {"select cast(-2147483649 as int)", nullptr, kIntOverflow},
        {"select convert(date, -1e300)", nullptr, kDatetimeOutOfRange},
        {"select convert(date, 1e300)", nullptr, kDatetimeOutOfRange},
        {"select convert(time, 1e300)", nullptr, kDatetimeOutOfRange},
        {"select convert(date, -53691)", nullptr, kDatetimeOutOfRange},
        {"select convert(date, -53690)", "1753-01-01"},
        {"select convert(date, 2958463.5)", "9999-12-31"},
        {"select convert(datetime, 2958464)", nullptr, kDatetimeOutOfRange},
        {"select convert(varchar(10), convert(date, 2958463), 104)", "31.12.9999"},
        {"select datepart(year, -1e300)", nullptr, kDatetimeOutOfRange},
        {"select year(1e300)", nullptr, kDatetimeOutOfRange},
        {"select datediff(day, 0, 9223372036854775807)", nullptr, kDatetimeOutOfRange},
        {"select datediff(day, -53690, 2958463)", "3012153"},
        {"select dateadd(day, 1, 1e300)", nullptr, kDatetimeOutOfRange},
        {"select dateadd(year, 9223372036854775807, 0)", nullptr, kIntOverflow},
        {"select dateadd(month, 2147483647, 0)", nullptr, kDatetimeOutOfRange},
        {"select dateadd(month, -2147483648, 0)", nullptr, kDatetimeOutOfRange},
        {"select dateadd(year, 8099, 0)", "9999-01-01 00:00:00.000"},
        {"select dateadd(day, 2147483647, 0)", nullptr, kDatetimeOutOfRange},
        {"select convert(datetime, '2024-01-15') + 1e300", nullptr, kDatetimeOutOfRange},
        {"select convert(datetime, '2024-01-15') - 9223372036854775807", nullptr,
         kDatetimeOutOfRange},
        // The shape of a datetime with no such date is a text like any other.
        {"select '2024-13-45 00:00:00.000' / 2", nullptr,
         "Conversion failed when converting the varchar value '2024-13-45 00:00:00.000' to data "
         "type int."},
    };
    for (const auto& c : cases) {
        check(c);
    }
}

TEST_F(TsqlArithmetic, LengthsAndPositionsPastBigint) {
    // Length and position arguments are cut to whole numbers, so substring('abc', 2.9, 1.9) reads
    // one character from position 2. One that does not fit a bigint is an error, even where a
    // negative or huge length would otherwise have a plain answer. Starting at the smallest bigint
    // for the largest length ends before position 1 and gives an empty text. A count that does fit
    // is accepted however large: left returns the whole text, and replicate stops at 8000
    // characters, which also keeps it from trying to build the full result.
    const Case cases[] = {
        {"select substring('abc', 1e300, 1)", nullptr, kBigintOverflow},
        {"select substring('abc', 2, 1e300)", nullptr, kBigintOverflow},
        {"select substring('abc', -1e300, 1)", nullptr, kBigintOverflow},
        {"select substring('abc', 2.9, 1.9)", "b"},
        {"select substring('abc', -9223372036854775808, 9223372036854775807)", ""},
        {"select left('abc', 1e300)", nullptr, kBigintOverflow},
        {"select left('abc', 9223372036854775807)", "abc"},
        {"select left('abc', 2.9)", "ab"},
        {"select right('abc', -1e300)", nullptr, kBigintOverflow},
        {"select replicate('ab', 1e300)", nullptr, kBigintOverflow},
        {"select replicate('ab', 2.5)", "abab"},
        {"select replicate('', 9223372036854775807)", ""},
        {"select len(replicate('ab', 9223372036854775807))", "8000"},
        {"select space(1e19)", nullptr, kBigintOverflow},
        {"select charindex('b', 'abc', 1e300)", nullptr, kBigintOverflow},
        {"select charindex('b', 'abc', 9223372036854775807)", "0"},
        {"select str(1.5, 1e300)", nullptr, kBigintOverflow},
        {"select char(-1e300)", nullptr, kBigintOverflow},
    };
    for (const auto& c : cases) {
        check(c);
    }
}

TEST_F(TsqlArithmetic, AverageKeepsItsSumExact) {
    // The sum must fit a bigint even when the average would: set 1 averages 2^62 but its sum is
    // 2^63, so it fails. Set 2 sums to 9223372036854775806 and halves to 4611686018427387903, a
    // digit a double sum would lose. In set 4 the two integers alone overflow, but the reals make
    // the sum a real of about 1.8e19, and a quarter of that is above 4.6e18. Nulls are not
    // counted, so set 5 has no average.
    const Case cases[] = {
        {"select avg(w) from liczby where zestaw = 1", nullptr, kBigintOverflow},
        {"select avg(w) from liczby where zestaw = 2", "4611686018427387903"},
        {"select avg(w) from liczby where zestaw = 3", "-4611686018427387904"},
        {"select avg(w) from liczby where zestaw = 6", nullptr, kBigintOverflow},
        // With a real among them the average is a real, whatever the integers sum to.
        {"select avg(w) > 4.6e18 from liczby where zestaw = 4", "1"},
        {"select avg(w) from liczby where zestaw = 5", "<null>"},
    };
    for (const auto& c : cases) {
        check(c);
    }
    // Groups each keep their own state.
    EXPECT_EQ(readAll(*db,
                      "select zestaw, avg(w) from liczby where zestaw in (2, 3, 5) group by "
                      "zestaw order by zestaw"),
              (Rows{{"2", "4611686018427387903"}, {"3", "-4611686018427387904"}, {"5", "<null>"}}));
}

TEST_F(TsqlArithmetic, ServerRoutinesTakeIntArguments) {
    // 4294967297 is 2^32 + 1 and would become 1, an existing id, if it were merely narrowed to 32
    // bits, so the error shows that the range is checked. Here 1e300 is an int overflow, unlike in
    // substring, where it is reported for bigint. A text of digits too long for an int overflows,
    // while 'abc' fails as a conversion. 1.9 is cut to 1 and the blanks around ' 1 ' are ignored,
    // so both find the one KONTRAHENT row. The last case matches the single row put into
    // ZAZNACZONE.
    const Case cases[] = {
        {"select id_kontrahenta from dbo.QF_Func_AdresKontrahenta(1e300, 81000)", nullptr,
         kIntOverflow},
        {"select id_kontrahenta from dbo.QF_Func_AdresKontrahenta(1, -1e300)", nullptr,
         kIntOverflow},
        {"select id_kontrahenta from dbo.QF_Func_AdresKontrahenta(4294967297, 81000)", nullptr,
         kIntOverflow},
        {"select id_kontrahenta from dbo.QF_Func_AdresKontrahenta('abc', 81000)", nullptr,
         "Conversion failed when converting the varchar value 'abc' to data type int."},
        {"select id_kontrahenta from dbo.QF_Func_AdresKontrahenta('99999999999999999999', 1)",
         nullptr, kIntOverflow},
        {"select id_kontrahenta from dbo.QF_Func_AdresKontrahenta(1.9, 81000)", "1"},
        {"select id_kontrahenta from dbo.QF_Func_AdresKontrahenta(' 1 ', 2147483647)", "1"},
        {"select dbo.QZ_Func_CzyZaznaczony(120, 5, -1e300)", nullptr, kIntOverflow},
        {"select dbo.QZ_Func_CzyZaznaczony(120, 5, 1)", "1"},
    };
    for (const auto& c : cases) {
        check(c);
    }
}

}  // namespace
}  // namespace qv::db
