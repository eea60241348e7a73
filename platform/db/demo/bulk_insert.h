#pragma once
// Fast row loading: one prepared insert per table, values bound by position.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/sqlite_connection.h"

struct sqlite3_stmt;

namespace qv::db::demo {

// A value that may be NULL.
struct Null {};

class BulkInsert {
  public:
    BulkInsert(SqliteConnection& connection, std::string_view table,
               const std::vector<std::string_view>& columns);
    ~BulkInsert();
    BulkInsert(const BulkInsert&) = delete;
    BulkInsert& operator=(const BulkInsert&) = delete;

    // Inserts one row; the values in the order of the columns. Throws Error on a count
    // mismatch or when the insert fails.
    template <class... Values>
    void row(const Values&... values) {
        if (sizeof...(Values) != static_cast<std::size_t>(columns_)) {
            fail("value count differs from the column count");
        }
        int index = 1;
        (bind(index++, values), ...);
        step();
    }

  private:
    void bind(int index, int value);
    void bind(int index, long long value);
    void bind(int index, double value);
    void bind(int index, std::string_view value);
    void bind(int index, const std::string& value) { bind(index, std::string_view(value)); }
    void bind(int index, const char* value) { bind(index, std::string_view(value)); }
    void bind(int index, Null);
    template <class T>
    void bind(int index, const std::optional<T>& value) {
        value ? bind(index, *value) : bind(index, Null{});
    }
    void step();
    [[noreturn]] void fail(const std::string& what);

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    int columns_;
    std::string table_;
};

}  // namespace qv::db::demo
