#pragma once
// The embedded database: SQLite, with a bridge that gives the system's T-SQL texts
// SQL Server's meaning.

#include <memory>
#include <string>

#include "platform/db/connection.h"

struct sqlite3;

namespace qv::db {

class SqliteConnection : public Connection {
  public:
    // Opens (and creates when missing) a database file; ":memory:" for a private one.
    // The connection refuses ATTACH and extension loading, and has the SQL Server text
    // collation, the server-side functions and procedures registered.
    static std::unique_ptr<SqliteConnection> open(const std::string& path);

    ~SqliteConnection() override;
    std::unique_ptr<Cursor> run(std::string_view sql) override;
    long long execute(std::string_view sql) override;

    // Runs plain SQLite SQL (no T-SQL rewrite): schema scripts and bulk loading.
    void executeNative(std::string_view sql);
    // The raw handle, for bulk loading with prepared statements.
    sqlite3* handle() const { return db_; }

  private:
    explicit SqliteConnection(sqlite3* db);
    sqlite3* db_;
};

// Name of the collation that compares texts as SQL Server's default does: case
// ignored (Polish letters too), trailing blanks ignored. Schema text columns use it.
inline constexpr const char* kTextCollation = "TSQL";

}  // namespace qv::db
