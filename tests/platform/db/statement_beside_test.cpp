// A statement started beside another: on a database file it runs on a connection of its own
// while the first connection's statement is still being read; in memory or inside an open
// transaction there is nobody beside, and the caller runs it itself.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/db/sqlite_connection.h"

namespace qv::db {
namespace {

namespace fs = std::filesystem;

class StatementBeside : public ::testing::Test {
  protected:
    void SetUp() override {
        file_ = fs::temp_directory_path() / ("qv-beside-" + std::to_string(::getpid()) + ".db");
        fs::remove(file_);
        db_ = SqliteConnection::open(file_.string());
        db_->executeNative(
            "create table T (ID integer, NAZWA text); insert into T values "
            "(1, 'Łódź'), (2, 'Kraków'), (3, 'Gdańsk')");
    }
    void TearDown() override {
        db_.reset();
        fs::remove(file_);
    }

    fs::path file_;
    std::unique_ptr<SqliteConnection> db_;
};

TEST_F(StatementBeside, RunsBesideAnOpenStatementOfTheConnection) {
    auto rows = db_->run("select NAZWA from T order by ID");
    ASSERT_TRUE(rows->next());
    auto total = startBeside(*db_, "select count(*), isnull(max(NAZWA), '') from T where ID > 1");
    ASSERT_TRUE(total.valid());
    const RowsBeside result = total.get();
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.rows, (std::vector<std::vector<std::string>>{{"2", "Kraków"}}));
    EXPECT_EQ(rows->text(0), "Łódź");
    EXPECT_TRUE(rows->next());
}

TEST_F(StatementBeside, AFailedStatementGivesTheDriversWords) {
    auto failed = startBeside(*db_, "select NIEMA from T");
    ASSERT_TRUE(failed.valid());
    const RowsBeside result = failed.get();
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("NIEMA"), std::string::npos) << result.error;
}

TEST_F(StatementBeside, NobodyBesideInMemoryOrInsideATransaction) {
    auto memory = SqliteConnection::open(":memory:");
    EXPECT_FALSE(startBeside(*memory, "select 1").valid());
    // A second connection would not see the change made inside the transaction.
    db_->executeNative("begin; insert into T values (4, 'Opole')");
    EXPECT_FALSE(startBeside(*db_, "select count(*) from T").valid());
    db_->executeNative("commit");
    auto after = startBeside(*db_, "select count(*) from T");
    ASSERT_TRUE(after.valid());
    EXPECT_EQ(after.get().rows, (std::vector<std::vector<std::string>>{{"4"}}));
}

}  // namespace
}  // namespace qv::db
