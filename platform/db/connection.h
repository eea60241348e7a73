#pragma once
// One interface to the database: run a statement, read its rows as text columns.
// The embedded SQLite backend and the ODBC backend both implement it.

#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qv::db {

// A failed statement: the driver's error code and its own text.
class Error : public std::runtime_error {
  public:
    Error(int code, const std::string& text) : std::runtime_error(text), code_(code) {}
    int code() const { return code_; }

  private:
    int code_;
};

// The rows of one running statement. Values come back as text: NULL reads as empty,
// integers without decimals, decimals with a decimal point and no thousands separators.
class Cursor {
  public:
    virtual ~Cursor() = default;
    // Moves to the next row; false after the last one. Throws Error when the step fails
    // (for example a division by zero met while computing the row).
    virtual bool next() = 0;
    virtual int columnCount() const = 0;
    virtual std::string columnName(int index) const = 0;
    // The current row's value of a column (0-based); empty for NULL.
    virtual std::string text(int index) const = 0;
    virtual bool isNull(int index) const = 0;
    // The same value as text(), written into out (reusing its room: no allocation per row
    // for backends that can avoid it).
    virtual void textInto(int index, std::string& out) const { out = text(index); }
};

class Connection {
  public:
    virtual ~Connection() = default;
    // Starts one statement in the system's T-SQL. Throws Error when it cannot run.
    // A statement without rows gives a cursor whose first next() is false.
    virtual std::unique_ptr<Cursor> run(std::string_view sql) = 0;
    // Runs a statement to its end, ignoring any rows; returns the rows it changed.
    virtual long long execute(std::string_view sql) = 0;
    // A connection of its own to the same database, seeing what this one sees now, so that
    // a statement can run on another thread beside one of this connection's; nullptr when
    // there is none (a private database in memory, or an open transaction whose changes
    // another connection would not see).
    virtual std::unique_ptr<Connection> beside() { return nullptr; }
};

// The rows of a statement run beside another, as texts, or the driver's words when it failed.
struct RowsBeside {
    bool ok = true;
    std::vector<std::vector<std::string>> rows;
    std::string error;
};

// Starts a statement on a connection beside `connection`, on a thread of its own, so that it
// takes no time of the statements that follow on `connection`. The future is not valid when
// the connection has nobody beside it: the caller then runs the statement itself.
std::future<RowsBeside> startBeside(Connection& connection, std::string sql);

}  // namespace qv::db
