#pragma once
// A cursor over one prepared SQLite statement, and the text form of SQLite values.

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/db/connection.h"

namespace qv::db {

// Owns a prepared statement.
struct StatementDeleter {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Holds the connection's own (recursive) lock while a call and the error text it leaves are
// read together, or while a few calls must not be interleaved with another thread's: a
// cursor may read its rows ahead on a thread of its own through the same connection.
// Take it before any lock of our own over the connection's state, never after.
class ConnectionLock {
  public:
    explicit ConnectionLock(sqlite3* db) : mutex_(sqlite3_db_mutex(db)) {
        sqlite3_mutex_enter(mutex_);
        ++held_;
    }
    ~ConnectionLock() {
        --held_;
        sqlite3_mutex_leave(mutex_);
    }
    ConnectionLock(const ConnectionLock&) = delete;
    ConnectionLock& operator=(const ConnectionLock&) = delete;

    // How many connection locks this thread holds: more than one inside a routine called
    // by a statement being stepped.
    static int held() { return held_; }

  private:
    sqlite3_mutex* mutex_;
    static thread_local int held_;
};

// Appends the text form of a REAL: a decimal point, no exponent, no thousands separators.
void appendReal(std::string& out, double value);

// Writes the text form of column index of the statement's current row into out
// (NULL reads as empty).
void columnText(sqlite3_stmt* stmt, int index, std::string& out);

// Reads a statement's rows. The first rows are stepped on the caller's thread; a statement
// that goes on past them (a report's main scan) is read ahead on a thread of its own, a few
// blocks of rows at a time, while the caller works on the rows read already. Rows come in
// their order, and a failed step is thrown by the next() that reaches it, after the rows
// before it. Ending the cursor early stops the reading. The connection stays usable
// meanwhile: the thread steps under the connection's lock, one row at a time. Inside an open
// transaction nothing is read ahead (rows read early would miss the transaction's later
// changes).
class SqliteCursor : public Cursor {
  public:
    SqliteCursor(sqlite3* db, StatementPtr stmt, bool done = false);
    ~SqliteCursor() override;
    SqliteCursor(const SqliteCursor&) = delete;
    SqliteCursor& operator=(const SqliteCursor&) = delete;

    // Rows stepped on the caller's thread before the rest is read ahead.
    static constexpr std::size_t kRowsHere = 256;

    bool next() override;
    int columnCount() const override;
    std::string columnName(int index) const override;
    std::string text(int index) const override;
    bool isNull(int index) const override;
    // Copies a column into out without a new allocation when out has room.
    void textInto(int index, std::string& out) const override;

    // Whether the rest of the rows is being read on a thread of its own.
    bool readsAhead() const { return ahead_ != nullptr; }

  private:
    class ReadAhead;
    bool stepHere();
    // Whether the rest may be read ahead: outside a transaction, and not inside a statement
    // being stepped (a routine's statement, whose connection the stepping thread holds).
    bool mayReadAhead() const;

    sqlite3* db_;
    StatementPtr stmt_;
    bool done_;
    int columns_;
    std::size_t rowsHere_ = 0;
    bool aheadDecided_ = false;
    std::unique_ptr<ReadAhead> ahead_;
};

}  // namespace qv::db
