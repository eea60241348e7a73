/*
 * Drives one SQLite connection through its public calls and compares what comes back as text. Two
 * helpers drain a cursor into rows of strings, and the tests differ in how they start the
 * statement: run and runPrepared give a cursor over one statement, while execute, executeNative
 * and runBatch take several. The expected values pin T-SQL behaviour laid over SQLite, such as
 * collation, number formatting and errors on division by zero. Tests share no state, since each
 * opens its own database, in memory except where a file must be reopened.
 */
#include "platform/db/sqlite_connection.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <vector>

namespace qv::db {
namespace {

// Reads nulls through text(), which gives an empty string, so a null and '' look the same here.
// Tests that must tell them apart use readAll or isNull.
std::vector<std::vector<std::string>> rows(Connection& db, std::string_view sql) {
    auto cursor = db.run(sql);
    std::vector<std::vector<std::string>> out;
    while (cursor->next()) {
        std::vector<std::string> row;
        for (int i = 0; i < cursor->columnCount(); ++i) {
            row.push_back(cursor->text(i));
        }
        out.push_back(row);
    }
    return out;
}

using Rows = std::vector<std::vector<std::string>>;

TEST(SqliteConnection, ReadsValuesAsText) {
    auto db = SqliteConnection::open(":memory:");
    // A real keeps a decimal part even when whole, so 3.0 reads "3.0" while the integer 1 reads
    // "1", and 1e20 is written out without an exponent.
    EXPECT_EQ(rows(*db, "select 1, 2.5, 3.0, null, 'ż', -0.125, 1e20, 0.1"),
              (Rows{{"1", "2.5", "3.0", "", "ż", "-0.125", "100000000000000000000.0", "0.1"}}));
    // Binary noise beyond fifteen digits does not show; large and tiny values stay plain.
    EXPECT_EQ(rows(*db,
                   "select 0.1 + 0.2, 1035.0000000000002, 123456789.12345, 1e300 / 1e290, "
                   "-1e-7, 1e300"),
              (Rows{{"0.3", "1035.0", "123456789.12345", "10000000000.0", "-0.0000001",
                     "1" + std::string(300, '0') + ".0"}}));
    auto cursor = db->run("select null as a, '' as b");
    ASSERT_TRUE(cursor->next());
    EXPECT_TRUE(cursor->isNull(0));
    EXPECT_FALSE(cursor->isNull(1));
    EXPECT_EQ(cursor->columnName(0), "a");
    // Reading past the end must stay harmless: next() answers false again and does not restart the
    // statement.
    EXPECT_FALSE(cursor->next());
    EXPECT_FALSE(cursor->next());
}

TEST(SqliteConnection, TextColumnsUseTheServerCollation) {
    auto db = SqliteConnection::open(":memory:");
    db->executeNative(
        "create table k (nazwa text collate TSQL);"
        "insert into k values ('Łódź'), ('lodz'), ('ŁÓDŹ  '), ('Kraków'), ('Lublin');");
    // Case and trailing blanks are ignored but accents count: 'łódź' equals 'Łódź' and 'ŁÓDŹ  '
    // and not 'lodz', hence 2.
    EXPECT_EQ(rows(*db, "select count(*) from k where nazwa = 'łódź'"), (Rows{{"2"}}));
    // The order also ignores case: "lodz" comes before "Lublin" because o precedes u, where a
    // bytewise order would put the capital L first.
    EXPECT_EQ(rows(*db, "select nazwa from k where nazwa <> 'ŁÓDŹ' order by nazwa"),
              (Rows{{"Kraków"}, {"lodz"}, {"Lublin"}}));
}

TEST(SqliteConnection, RefusesAttachAndExtensions) {
    auto db = SqliteConnection::open(":memory:");
    const auto other = std::filesystem::temp_directory_path() / "qv_db_attach_test.db";
    EXPECT_THROW(db->executeNative("attach database '" + other.string() + "' as x"), Error);
    // The refusal has to come before anything is created on disk, not just before the new database
    // is used.
    EXPECT_FALSE(std::filesystem::exists(other));
    EXPECT_THROW(db->executeNative("select load_extension('libm.so.6')"), Error);
}

TEST(SqliteConnection, ErrorsCarryCodeAndDriverText) {
    auto db = SqliteConnection::open(":memory:");
    try {
        db->run("select * from nie_ma_takiej");
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), SQLITE_ERROR);
        EXPECT_NE(std::string(e.what()).find("nie_ma_takiej"), std::string::npos);
    }
}

TEST(SqliteConnection, ExecuteCountsChangedRowsOfEveryStatement) {
    auto db = SqliteConnection::open(":memory:");
    db->executeNative("create table t (a integer)");
    // The count is summed over the batch: 1 + 1 from the inserts, and the trailing select adds
    // nothing.
    EXPECT_EQ(db->execute("insert into t values (1); insert into t values (2); select * from t"),
              2);
    EXPECT_EQ(db->execute("update t set a = a + 1"), 2);
    // runBatch carries out the delete and hands back the cursor of the select. The update left 2
    // and 3, so one row remains after a = 2 goes.
    auto cursor = db->runBatch("delete from t where a = 2; select count(*) from t");
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(cursor->text(0), "1");
}

// A cursor runs one statement and only reads: a condition pasted into a statement cannot bring
// a statement of its own, and nothing of a refused text runs.
TEST(SqliteConnection, ACursorRefusesASecondStatementBeforeRunningAnything) {
    auto db = SqliteConnection::open(":memory:");
    db->executeNative("create table t (a integer); insert into t values (1), (2)");
    // The third text has no semicolon between its statements, which T-SQL allows, so it must be
    // recognised as two statements and not fail as a syntax error. The last two begin with a
    // change, which would already have been made if the text were checked only after its first
    // statement ran.
    const char* const texts[] = {
        "select a from t where 1=1; update t set a = 0; --",
        "select a from t order by 1; delete from t; --",
        "select a from t where 1=1 delete from t",
        "update t set a = 0; select a from t",
        "delete from t; delete from t",
    };
    for (const char* text : texts) {
        try {
            db->run(text);
            ADD_FAILURE() << "ran: " << text;
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find("A cursor runs one statement"),
                      std::string::npos)
                << text << ": " << error.what();
        }
        // Reading the table after each text shows that neither half of it ran.
        EXPECT_EQ(rows(*db, "select a from t order by a"), (Rows{{"1"}, {"2"}})) << text;
    }
    // One statement with its trailing semicolons and comments is one statement.
    EXPECT_EQ(rows(*db, "select a from t where a = 2; -- the second\n;"), (Rows{{"2"}}));
    EXPECT_THROW(db->runPrepared("select 1; delete from t", {}), Error);
    // The execute path keeps batches.
    EXPECT_EQ(db->execute("update t set a = a + 10; delete from t where a = 12"), 3);
}

TEST(SqliteConnection, StatementWithoutRowsIsCarriedOutWhenRunNotWhenRead) {
    auto db = SqliteConnection::open(":memory:");
    db->executeNative("create table t (a integer); insert into t values (1)");
    db->run("update t set a = 5");  // the cursor is dropped unread
    EXPECT_EQ(rows(*db, "select a from t"), (Rows{{"5"}}));
    // The table is emptied by run itself; next() only reports that there is nothing to read.
    auto cursor = db->run("delete from t");
    EXPECT_FALSE(cursor->next());
    EXPECT_EQ(rows(*db, "select count(*) from t"), (Rows{{"0"}}));
    EXPECT_THROW(db->run("insert into t values (1/0)"), Error);  // the failure comes at once
}

// Like rows, but writes a null as "<null>", so expected rows can tell it from an empty string.
Rows readAll(Cursor& cursor) {
    Rows out;
    while (cursor.next()) {
        std::vector<std::string> row;
        for (int i = 0; i < cursor.columnCount(); ++i) {
            row.push_back(cursor.isNull(i) ? "<null>" : cursor.text(i));
        }
        out.push_back(row);
    }
    return out;
}

TEST(SqliteConnection, PreparedStatementsTakeNewValuesOnEveryRun) {
    auto db = SqliteConnection::open(":memory:");
    db->executeNative(
        "create table t (id integer, nazwa text collate TSQL, kwota real);"
        "insert into t values (1, 'Łódź', 1.5), (2, 'Kraków', 0.1), (3, null, 2.0);");
    const std::string sql = "SELECT nazwa, kwota FROM t WHERE (id = ?1) OR (nazwa = ?2)";
    struct Case {
        std::vector<Value> values;
        Rows expected;
    };
    // One SQL text serves all the cases, so a value left bound from the run before would show.
    // After 'KRAKÓW', the third case would also return Kraków if its null did not replace the old
    // value. A null matches nothing in a comparison, so with two nulls there are no rows, and the
    // real 3.0 still finds the integer id 3.
    const Case cases[] = {
        {{std::int64_t{1}, Value{}}, {{"Łódź", "1.5"}}},
        {{std::int64_t{9}, std::string("KRAKÓW")}, {{"Kraków", "0.1"}}},
        {{3.0, Value{}}, {{"<null>", "2.0"}}},
        {{Value{}, Value{}}, {}},
    };
    for (const auto& c : cases) {
        auto cursor = db->runPrepared(sql, c.values);
        EXPECT_EQ(readAll(*cursor), c.expected);
    }
    // A run left before its end does not leave its rows to the next one.
    db->runPrepared(sql, {std::int64_t{1}, std::string("kraków")})->next();
    // The run before matched two rows and read only one. This one must start afresh with its own
    // values and find just id 2.
    auto cursor = db->runPrepared(sql, {std::int64_t{2}, Value{}});
    EXPECT_EQ(readAll(*cursor), (Rows{{"Kraków", "0.1"}}));
}

TEST(SqliteConnection, PreparedStatementStillReadIsNotTakenByAnotherRun) {
    auto db = SqliteConnection::open(":memory:");
    db->executeNative("create table t (id integer); insert into t values (1), (2), (3);");
    const std::string sql = "SELECT id FROM t WHERE id >= ?1 ORDER BY id";
    // Both cursors use the same SQL text at once. If the inner run reused the statement the outer
    // one is reading, resetting it would lose the outer position; instead the outer cursor still
    // shows 2 and goes on to 3.
    auto outer = db->runPrepared(sql, {std::int64_t{2}});
    ASSERT_TRUE(outer->next());
    {
        auto inner = db->runPrepared(sql, {std::int64_t{1}});
        EXPECT_EQ(readAll(*inner), (Rows{{"1"}, {"2"}, {"3"}}));
    }
    EXPECT_EQ(outer->text(0), "2");
    EXPECT_EQ(readAll(*outer), (Rows{{"3"}}));
}

TEST(SqliteConnection, PreparedStatementsRefuseWhatTheyCannotRun) {
    auto db = SqliteConnection::open(":memory:");
    db->executeNative("create table t (id integer)");
    // A parameter without a value is an error; SQLite by itself would treat it as null and quietly
    // return no rows.
    EXPECT_THROW(db->runPrepared("SELECT id FROM t WHERE id = ?1", {}), Error);
    EXPECT_THROW(db->runPrepared("SELECT 1; SELECT 2", {}), Error);
    EXPECT_THROW(db->runPrepared("SELECT id FROM nowhere WHERE id = ?1", {std::int64_t{1}}), Error);
    // A statement without rows is carried out when run.
    db->runPrepared("INSERT INTO t VALUES (?1)", {std::int64_t{7}});
    db->runPrepared("INSERT INTO t VALUES (?1)", {std::int64_t{8}});
    EXPECT_EQ(rows(*db, "select id from t order by id"), (Rows{{"7"}, {"8"}}));
}

TEST(SqliteConnection, OpensAFileAndKeepsItsData) {
    const auto path = std::filesystem::temp_directory_path() / "qv_db_file_test.db";
    // A table left by an earlier run would make the create below fail.
    std::filesystem::remove(path);
    {
        auto db = SqliteConnection::open(path.string());
        db->executeNative("create table t (a text); insert into t values ('x')");
    }
    // The first connection is closed by the end of its block, so the row read here comes from the
    // file.
    auto db = SqliteConnection::open(path.string());
    EXPECT_EQ(rows(*db, "select a from t"), (Rows{{"x"}}));
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace qv::db
