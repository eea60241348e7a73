#pragma once
// The embedded database: SQLite, with a bridge that gives the system's T-SQL texts
// SQL Server's meaning.

#include <memory>
#include <string>

#include "platform/db/connection.h"
#include "platform/db/routines.h"
#include "platform/db/tsql_functions.h"

struct sqlite3;

namespace qv::db {

struct RewrittenStatement;

class SqliteConnection : public Connection {
  public:
    // Opens (and creates when missing) a database file; ":memory:" for a private one.
    // The connection refuses ATTACH and extension loading, and has the SQL Server text
    // collation, the server-side functions and procedures registered.
    static std::unique_ptr<SqliteConnection> open(const std::string& path);

    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Runs one T-SQL statement: the text is rewritten for SQLite (rewrites are cached by
    // text), a procedure call goes to the registered procedure. A text of more than one
    // statement is refused before anything of it runs, and so is a statement with rows that
    // would write; a statement without rows (insert, update, delete) is carried out at once.
    std::unique_ptr<Cursor> run(std::string_view sql) override;
    long long execute(std::string_view sql) override;
    // Runs a batch of T-SQL statements: every one but the last to its end, the cursor reads
    // the last one (the host's own statements, never a report's).
    std::unique_ptr<Cursor> runBatch(std::string_view sql);
    // A connection to the same file with the same clock, when this one is on a file and
    // outside a transaction.
    std::unique_ptr<Connection> beside() override;

    // Runs one statement of SQLite SQL (no T-SQL rewrite) with ?1, ?2 … bound to values. The
    // statement is prepared once per connection and text and kept: the next call resets it
    // and binds the new values, so that a statement run over and over with other values
    // (a routine's statements, called once per row) is not parsed again. A statement still
    // read by an earlier cursor is left alone and a fresh one prepared beside it.
    std::unique_ptr<Cursor> runPrepared(std::string_view sql, const std::vector<Value>& values);
    // Runs plain SQLite SQL (no T-SQL rewrite): schema scripts and bulk loading.
    void executeNative(std::string_view sql);
    // The SQLite SQL that run() would give SQLite for a T-SQL text (for diagnostics).
    std::string rewrite(std::string_view sql);
    // The time getdate() reads; the system clock when not set (tests set a fixed one).
    void setClock(Clock clock);
    // The raw handle, for bulk loading with prepared statements.
    sqlite3* handle() const { return db_; }

  private:
    struct State;
    explicit SqliteConnection(sqlite3* db);
    void registerNewRoutines();
    std::unique_ptr<Cursor> callProcedure(const RewrittenStatement& statement);
    std::unique_ptr<Cursor> runNative(std::string_view sql);
    std::shared_ptr<const RewrittenStatement> rewritten(std::string_view sql);

    sqlite3* db_;
    std::unique_ptr<State> state_;
};

// Name of the collation that compares texts as SQL Server's default does: case
// ignored (Polish letters too), trailing blanks ignored. Schema text columns use it.
inline constexpr const char* kTextCollation = "TSQL";

}  // namespace qv::db
