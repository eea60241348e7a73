#pragma once
// A cursor over one prepared SQLite statement, and the text form of SQLite values.

#include <sqlite3.h>

#include <memory>
#include <string>

#include "platform/db/connection.h"

namespace qv::db {

// Owns a prepared statement.
struct StatementDeleter {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Appends the text form of a REAL: a decimal point, no exponent, no thousands separators.
void appendReal(std::string& out, double value);

// Writes the text form of column index of the statement's current row into out
// (NULL reads as empty).
void columnText(sqlite3_stmt* stmt, int index, std::string& out);

class SqliteCursor : public Cursor {
  public:
    SqliteCursor(sqlite3* db, StatementPtr stmt, bool done = false)
        : db_(db), stmt_(std::move(stmt)), done_(done) {}
    bool next() override;
    int columnCount() const override;
    std::string columnName(int index) const override;
    std::string text(int index) const override;
    bool isNull(int index) const override;
    // Copies a column into out without a new allocation when out has room.
    void textInto(int index, std::string& out) const override;

  private:
    sqlite3* db_;
    StatementPtr stmt_;
    bool done_;
};

}  // namespace qv::db
