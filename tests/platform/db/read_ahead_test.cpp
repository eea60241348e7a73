// A long statement's rows read ahead on a thread of their own: the same rows in the same order
// as stepped one by one, a failed step in its place after the rows before it, an early end
// that stops the reading, and the connection usable for other statements all the while.

#include <gtest/gtest.h>

#include <string>

#include "platform/db/sqlite_connection.h"
#include "platform/db/sqlite_cursor.h"
#include "platform/db/transaction.h"

namespace qv::db {
namespace {

constexpr int kRows = 5000;  // well past the rows stepped on the caller's thread

class ReadAhead : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = SqliteConnection::open(":memory:");
        db_->executeNative(
            "create table T (ID integer primary key, NAZWA text, KWOTA real);"
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 5000) "
            "insert into T select i, case when i % 7 = 0 then null else 'Łódź ' || i end, "
            "i / 4.0 from n;"
            "create table LOG (ID integer)");
    }

    static bool readsAhead(const Cursor& cursor) {
        const auto* sqlite = dynamic_cast<const SqliteCursor*>(&cursor);
        return sqlite != nullptr && sqlite->readsAhead();
    }

    std::unique_ptr<SqliteConnection> db_;
};

TEST_F(ReadAhead, GivesEveryRowInOrderWithItsTextsAndNulls) {
    auto cursor = db_->run("select ID, NAZWA, KWOTA from T order by ID");
    int count = 0;
    std::string text;
    while (cursor->next()) {
        ++count;
        const std::string id = std::to_string(count);
        ASSERT_EQ(cursor->text(0), id);
        ASSERT_EQ(cursor->isNull(1), count % 7 == 0) << count;
        cursor->textInto(1, text);
        ASSERT_EQ(text, count % 7 == 0 ? "" : "Łódź " + id);
        static const char* const kQuarters[] = {".0", ".25", ".5", ".75"};
        ASSERT_EQ(cursor->text(2), std::to_string(count / 4) + kQuarters[count % 4]);
    }
    EXPECT_EQ(count, kRows);
    EXPECT_TRUE(readsAhead(*cursor));
    EXPECT_FALSE(cursor->next());
    EXPECT_EQ(cursor->text(0), "");
    EXPECT_TRUE(cursor->isNull(0));
}

TEST_F(ReadAhead, AFailedStepComesAfterTheRowsBeforeIt) {
    // The bridge refuses a division by zero as the server does: at the row that meets it.
    auto cursor = db_->run("select ID, 10 / (ID - 3000) from T order by ID");
    int count = 0;
    try {
        while (cursor->next()) {
            ++count;
        }
        FAIL() << "no error after " << count << " rows";
    } catch (const Error& error) {
        EXPECT_EQ(count, 2999);
        EXPECT_NE(std::string(error.what()).find("zero"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(readsAhead(*cursor));
    EXPECT_FALSE(cursor->next());
}

TEST_F(ReadAhead, OtherStatementsRunBetweenTheRows) {
    auto cursor = db_->run("select ID from T order by ID");
    int count = 0;
    while (cursor->next()) {
        ++count;
        const std::string id = cursor->text(0);
        if (count % 250 == 0) {
            auto lookup = db_->run("select NAZWA from T where ID = " + id);
            ASSERT_TRUE(lookup->next());
            EXPECT_EQ(lookup->text(0), count % 7 == 0 ? "" : "Łódź " + id);
            EXPECT_EQ(db_->execute("insert into LOG values (" + id + ")"), 1);
        }
        if (count == 4000) {
            // A failing statement of the connection keeps its own words.
            EXPECT_THROW(
                {
                    try {
                        db_->run("select NIEMA from T");
                    } catch (const Error& error) {
                        EXPECT_NE(std::string(error.what()).find("NIEMA"), std::string::npos)
                            << error.what();
                        throw;
                    }
                },
                Error);
        }
    }
    EXPECT_EQ(count, kRows);
    auto logged = db_->run("select count(*), sum(ID) from LOG");
    ASSERT_TRUE(logged->next());
    EXPECT_EQ(logged->text(0), "20");
    EXPECT_EQ(logged->text(1), "52500");
}

TEST_F(ReadAhead, EndingEarlyStopsTheReadingAndFreesTheConnection) {
    for (int stopAt : {1, 300, 1200, 4999}) {
        auto cursor = db_->run("select ID, NAZWA from T order by ID");
        for (int k = 0; k < stopAt; ++k) {
            ASSERT_TRUE(cursor->next());
        }
        EXPECT_EQ(cursor->text(0), std::to_string(stopAt));
        cursor.reset();
        EXPECT_EQ(db_->execute("update T set KWOTA = KWOTA where ID = 1"), 1) << stopAt;
    }
}

TEST_F(ReadAhead, NothingReadAheadInsideATransaction) {
    Transaction transaction(*db_);
    auto cursor = db_->run("select ID from T order by ID");
    int count = 0;
    while (cursor->next()) {
        ++count;
    }
    EXPECT_EQ(count, kRows);
    EXPECT_FALSE(readsAhead(*cursor));
    transaction.commit();
}

}  // namespace
}  // namespace qv::db
