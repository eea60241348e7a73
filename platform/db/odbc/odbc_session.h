#pragma once
// Inside the ODBC backend: owned ODBC handles, the driver's diagnostics, the connection's
// shared state and the cursor.

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/odbc/odbc_text.h"

namespace qv::db::odbc {

inline bool succeeded(SQLRETURN rc) {
    return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}

// One ODBC handle (environment, connection or statement), freed when it goes.
class Handle {
  public:
    Handle() = default;
    Handle(SQLSMALLINT type, SQLHANDLE parent);
    ~Handle();
    Handle(Handle&& other) noexcept;
    Handle& operator=(Handle&& other) noexcept;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    SQLHANDLE get() const { return handle_; }
    SQLSMALLINT type() const { return type_; }

  private:
    void release();
    SQLSMALLINT type_ = 0;
    SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

// Every diagnostic record of a handle, as one Error: the first record's native code and
// all records' texts, one per line, each with its SQLSTATE.
Error diagnosticsError(const Handle& handle);

class OdbcCursor;

// One row's values as text, with their NULL marks.
struct Row {
    std::vector<std::string> values;
    std::vector<char> nulls;
};

// Rows taken into memory, packed: the texts end to end in large blocks, each value a small
// reference into them, so that a long result costs little more than its texts. Blocks are
// given back as the rows are taken out.
class KeptRows {
  public:
    void add(const Row& row);
    // Moves the oldest kept row into row (reusing its strings); false when none is left.
    bool take(Row& row);
    bool empty() const { return next_ == values_.size(); }

  private:
    struct Value {
        std::uint32_t block;
        std::uint32_t offset;
        std::uint32_t length;
        bool null;
    };
    void append(const std::string& text, bool null);
    void releaseBlocksBefore(std::size_t block);

    std::vector<std::string> blocks_;
    std::vector<Value> values_;
    std::size_t columns_ = 0;
    std::size_t next_ = 0;
    std::size_t released_ = 0;
};

// What a connection and its cursors share; it lives until the last of them is gone, so
// a cursor may outlive its connection object safely.
struct Session {
    Handle environment;
    Handle connection;
    bool connected = false;
    // The cursor still reading rows from the server, if any.
    OdbcCursor* reading = nullptr;
    // Kept out of every error we report.
    std::vector<std::string> passwords;

    ~Session();
    // Has the reading cursor take its remaining rows into memory, so that another
    // statement may start.
    void stopReading();
    // The driver's diagnostics of a handle as an Error, passwords hidden.
    Error failure(const Handle& handle) const;
};

class OdbcCursor : public Cursor {
  public:
    // An empty cursor: a statement that gave no result set.
    explicit OdbcCursor(std::shared_ptr<Session> session);
    // A cursor over the result set that statement stands on; it becomes the reading one.
    OdbcCursor(std::shared_ptr<Session> session, Handle statement);
    ~OdbcCursor() override;

    bool next() override;
    int columnCount() const override { return static_cast<int>(columns_.size()); }
    std::string columnName(int index) const override;
    std::string text(int index) const override;
    bool isNull(int index) const override;

    // Reads the rest of the rows from the server and frees the statement. An error met
    // on the way is kept and thrown by next() after the rows read before it.
    void takeRestIntoMemory();

  private:
    // How a column is read: as the driver's text, or as a number we write ourselves.
    enum class ReadAs { Text, DecimalText, Integer, Double, Float };
    struct Column {
        std::string name;
        ReadAs readAs = ReadAs::Text;
    };
    static ReadAs readAs(SQLSMALLINT sqlType);
    void describeColumns();
    bool fetchRow(Row& row);
    void readValue(SQLUSMALLINT column, ReadAs readAs, std::string& out, char& null);
    void readText(SQLUSMALLINT column, std::string& out, char& null);
    template <typename Number>
    bool readNumber(SQLUSMALLINT column, SQLSMALLINT type, Number& value);
    void finishStatement();
    void releaseStatement();
    bool validIndex(int index) const;

    std::shared_ptr<Session> session_;
    std::optional<Handle> statement_;
    std::vector<Column> columns_;
    Row current_;
    bool onRow_ = false;
    KeptRows kept_;
    std::optional<Error> keptError_;
    std::vector<char> buffer_;
};

}  // namespace qv::db::odbc
