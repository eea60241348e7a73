#include "platform/db/transaction.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/db/sqlite_connection.h"

namespace qv::db {
namespace {

std::string countOf(Connection& db) {
    auto cursor = db.run("select count(*) from t");
    cursor->next();
    return cursor->text(0);
}

// How each way a transaction ends leaves the rows, at the top level and inside an open one
// (where it is a savepoint: its own rows go, the outer ones stay).
TEST(Transaction, CommitsOrRollsBackItsOwnRows) {
    struct Case {
        const char* name;
        bool nested;
        bool commit;
        const char* count;
    };
    for (const Case& c : {Case{"committed", false, true, "2"}, Case{"abandoned", false, false, "1"},
                          Case{"nested, committed", true, true, "3"},
                          Case{"nested, abandoned", true, false, "2"}}) {
        SCOPED_TRACE(c.name);
        auto db = SqliteConnection::open(":memory:");
        db->executeNative("create table t (id integer); insert into t values (1)");
        std::optional<Transaction> outer;
        if (c.nested) {
            outer.emplace(*db);
            db->execute("insert into t values (2)");
        }
        {
            Transaction t(*db);
            EXPECT_TRUE(t.embedded());
            db->execute("insert into t values (3)");
            if (c.commit) {
                t.commit();
            }
        }
        if (outer) {
            outer->commit();
        }
        EXPECT_EQ(countOf(*db), c.count);
    }
}

// A second writer is refused while the first holds the database; busy is told as such.
TEST(Transaction, ASecondWriterWaitsItsTriesAndIsToldTheDatabaseIsBusy) {
    std::string folder = (std::filesystem::temp_directory_path() / "qv-tx-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::string path = folder + "/t.db";
    {
        auto first = SqliteConnection::open(path);
        first->executeNative("create table t (id integer)");
        auto second = SqliteConnection::open(path);
        sqlite3_busy_timeout(second->handle(), 0);
        Transaction holding(*first);
        try {
            Transaction waiting(*second, 3);
            ADD_FAILURE() << "second writer began";
        } catch (const Error& e) {
            EXPECT_TRUE(isBusy(e)) << e.what();
        }
        holding.commit();
        Transaction after(*second);
        second->execute("insert into t values (1)");
        after.commit();
        EXPECT_EQ(countOf(*first), "1");
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace qv::db
