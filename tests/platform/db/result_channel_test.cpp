#include "platform/db/result_channel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <thread>

#include "platform/db/sqlite_connection.h"

namespace qv::db {
namespace {

class ResultChannels : public ::testing::Test {
  protected:
    void SetUp() override {
        auto connection = SqliteConnection::open(":memory:");
        connection->executeNative(
            "create table t (id integer, nazwa text collate TSQL);"
            "insert into t values (1, 'jeden'), (2, 'dwa'), (3, null);");
        db = std::shared_ptr<SqliteConnection>(std::move(connection));
        setCurrentConnection(db);
    }
    void TearDown() override {
        VAX().close();
        VAX1().close();
        VAX2().close();
        setCurrentConnection(nullptr);
    }
    std::shared_ptr<SqliteConnection> db;
};

TEST_F(ResultChannels, ReadRowsAsTextsOnTheCurrentConnection) {
    ResultChannel& vax = VAX();
    vax.open("select id, nazwa, id * 1.5 from t order by id");
    std::vector<std::string> seen;
    while (vax.next()) {
        seen.push_back(vax.value(0) + "|" + vax.value(1) + "|" + vax.value(2));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1|jeden|1.5", "2|dwa|3.0", "3||4.5"}));
    EXPECT_EQ(vax.value(0), "");  // after the end the values are empty
    EXPECT_FALSE(vax.next());
}

TEST_F(ResultChannels, CutColumnsToTheirWidthsInCharacters) {
    const std::string polish(1200, 'x');
    std::string select = "select replicate('ż', 1200)";
    for (int k = 1; k < 60; ++k) {
        select += ", replicate('ą', 1200)";
    }
    VAX2().open(select);
    ASSERT_TRUE(VAX2().next());
    EXPECT_EQ(VAX2().columnCount(), 50);
    auto characters = [](const std::string& s) { return s.size() / 2; };  // two bytes each
    EXPECT_EQ(characters(VAX2().value(0)), 1000u);
    EXPECT_EQ(characters(VAX2().value(1)), 500u);
    EXPECT_EQ(characters(VAX2().value(4)), 500u);
    EXPECT_EQ(characters(VAX2().value(5)), 100u);
    EXPECT_EQ(characters(VAX2().value(49)), 100u);
    EXPECT_EQ(VAX2().value(50), "");

    VAX().open(select);
    ASSERT_TRUE(VAX().next());
    EXPECT_EQ(VAX().columnCount(), 22);
    EXPECT_EQ(characters(VAX().value(21)), 1000u);
    EXPECT_EQ(VAX().value(22), "");
}

TEST_F(ResultChannels, StayIndependentWhenOpenTogether) {
    VAX().open("select id from t order by id");
    VAX1().open("select nazwa from t where id = 2");
    VAX2().open("select id from t order by id desc");
    ASSERT_TRUE(VAX().next());
    ASSERT_TRUE(VAX1().next());
    ASSERT_TRUE(VAX2().next());
    ASSERT_TRUE(VAX().next());
    EXPECT_EQ(VAX().value(0), "2");
    EXPECT_EQ(VAX1().value(0), "dwa");
    EXPECT_EQ(VAX2().value(0), "3");
    EXPECT_FALSE(VAX1().next());
    EXPECT_TRUE(VAX().next());
    EXPECT_EQ(VAX().value(0), "3");
}

TEST_F(ResultChannels, EachThreadHasItsOwn) {
    VAX().open("select id from t order by id");
    ASSERT_TRUE(VAX().next());
    std::string other;
    std::thread thread([&] {
        auto connection = std::shared_ptr<Connection>(SqliteConnection::open(":memory:"));
        VAX().open("select 'inny'", connection);
        other = VAX().next() ? VAX().value(0) : "";
        VAX().close();
    });
    thread.join();
    EXPECT_EQ(other, "inny");
    EXPECT_EQ(VAX().value(0), "1");
    ASSERT_TRUE(VAX().next());
    EXPECT_EQ(VAX().value(0), "2");
}

TEST_F(ResultChannels, ThreadsShareTheCurrentConnection) {
    db->executeNative(
        "create table n (i integer);"
        "with recursive c(i) as (select 1 union all select i + 1 from c where i < 2000) "
        "insert into n select i from c;");
    std::vector<long long> sums(4);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < sums.size(); ++t) {
        threads.emplace_back([&sums, t] {
            for (int round = 0; round < 10; ++round) {
                VAX().open("select i, i * 2 from n where i % 2 = " + std::to_string(t % 2));
                while (VAX().next()) {
                    sums[t] += std::stoll(VAX().value(0));
                }
                VAX().close();
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Odd numbers 1..1999 sum to 1,000,000, even ones 2..2000 to 1,001,000; ten rounds each.
    EXPECT_EQ(sums, (std::vector<long long>{10010000, 10000000, 10010000, 10000000}));
}

TEST_F(ResultChannels, ReportTheDriverErrorAndCloseOnFailure) {
    VAX().open("select id from t");
    ASSERT_TRUE(VAX().next());
    EXPECT_THROW(VAX().open("select nic from nie_ma"), Error);
    EXPECT_FALSE(VAX().isOpen());
    EXPECT_EQ(VAX().value(0), "");
    VAX().open("select 10 / (id - 2) from t");
    ASSERT_TRUE(VAX().next());
    EXPECT_THROW(VAX().next(), Error);
    EXPECT_FALSE(VAX().isOpen());
}

TEST(CurrentConnection, MissingIsAnError) {
    setCurrentConnection(nullptr);
    EXPECT_THROW(currentConnection(), Error);
    EXPECT_THROW(VAX().open("select 1"), Error);
}

// Every reading of a row value as a number goes through these two: a text that is no plain
// decimal number fails as the server's conversion does, never as 0 or as its first digits.
TEST(RowValues, AmountsAndWholeNumbersOfTheRowsTexts) {
    struct Case {
        const char* text;
        const char* amount;  // nullptr: refused
        std::int64_t whole;
    };
    for (const Case& c :
         {Case{"", "0", 0}, Case{"   ", "0", 0}, Case{"12.345", "12.35", 12},
          Case{"-12.345", "-12.35", -12}, Case{"12.7", "12.70", 12}, Case{"-12.7", "-12.70", -12},
          Case{"1e3", "1000.00", 1000}, Case{"  5 ", "5.00", 5}, Case{"7", "7.00", 7},
          Case{"12,5", nullptr, 0}, Case{"abc", nullptr, 0}, Case{"12abc", nullptr, 0},
          Case{"1.5.2", nullptr, 0}}) {
        SCOPED_TRACE(c.text);
        if (c.amount == nullptr) {
            const std::string expected = "Conversion failed when converting the varchar value '" +
                                         std::string(c.text) + "' to data type ";
            try {
                amountValue(c.text);
                ADD_FAILURE() << "amount read";
            } catch (const Error& e) {
                EXPECT_EQ(e.what(), expected + "numeric.");
            }
            try {
                wholeValue(c.text);
                ADD_FAILURE() << "whole number read";
            } catch (const Error& e) {
                EXPECT_EQ(e.what(), expected + "int.");
            }
            continue;
        }
        EXPECT_EQ(amountValue(c.text), Decimal::fromText(c.amount));
        EXPECT_EQ(wholeValue(c.text), c.whole);
    }
    EXPECT_EQ(amountValue("2.34567", 3), Decimal::fromText("2.346"));
    EXPECT_EQ(amountValue("2.34567", kAsWritten).scale(), 5);
    EXPECT_THROW(amountValue("1e300"), std::overflow_error);
    EXPECT_THROW(wholeValue("1e30"), std::overflow_error);
}

// A channel's row reads its values the same way, so a refused text stops the reader there too.
TEST_F(ResultChannels, RowValuesRefuseTextThatIsNoNumber) {
    VAX().open("select '12,5', '12.5', null");
    ASSERT_TRUE(VAX().next());
    EXPECT_THROW(VAX().amount(0), Error);
    EXPECT_EQ(VAX().amount(1), Decimal::fromText("12.50"));
    EXPECT_EQ(VAX().whole(2), 0);
}

// Every text enters a statement through one quoting; what it reads back is the text itself.
TEST_F(ResultChannels, SqlTextDoublesEveryApostrophe) {
    struct Case {
        const char* text;
        const char* literal;
    };
    for (const Case& c : {Case{"", "''"}, Case{"O'Neil", "'O''Neil'"}, Case{"'", "''''"},
                          Case{"'''", "''''''''"}, Case{"a''b", "'a''''b'"},
                          Case{"x' or '1'='1", "'x'' or ''1''=''1'"}, Case{"Łódź ", "'Łódź '"}}) {
        EXPECT_EQ(sqlText(c.text), c.literal) << c.text;
        const std::string inside(c.literal);
        EXPECT_EQ(sqlTextInside(c.text), inside.substr(1, inside.size() - 2)) << c.text;
        VAX().open("select " + sqlText(c.text));
        ASSERT_TRUE(VAX().next());
        EXPECT_EQ(VAX().value(0), c.text);
    }
}

// Ids and day numbers enter statements as the server converts a number into an integer column:
// cut toward zero, never rounded, never an exponent, never "nan".
TEST(SqlNumber, WholeNumbersAsTheServerConvertsThem) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c : {Case{0, "0"}, Case{-0.0, "0"}, Case{77, "77"}, Case{12.7, "12"},
                          Case{-12.7, "-12"}, Case{0.5, "0"}, Case{123456789012.0, "123456789012"},
                          Case{9007199254740993.0, "9007199254740992"},
                          Case{-9223372036854775808.0, "-9223372036854775808"}}) {
        EXPECT_EQ(sqlNumber(c.value), c.text) << c.value;
    }
    for (double refused :
         {std::nan(""), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity(), 1e300, -1e300, 9223372036854775808.0}) {
        try {
            sqlNumber(refused);
            ADD_FAILURE() << refused << " written";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Arithmetic overflow error converting expression to data type bigint.")
                << refused;
        }
    }
}

// The id written finds the row the server's own conversion of the literal finds.
TEST_F(ResultChannels, SqlNumberFindsTheRowTheServerFinds) {
    VAX().open("select id from t where id = " + sqlNumber(2.7));
    ASSERT_TRUE(VAX().next());
    EXPECT_EQ(VAX().value(0), "2");
    VAX().open("select id from t where id = cast(2.7 as int)");
    ASSERT_TRUE(VAX().next());
    EXPECT_EQ(VAX().value(0), "2");
}

}  // namespace
}  // namespace qv::db
