#include "platform/db/demo/bulk_insert.h"

#include <sqlite3.h>

namespace qv::db::demo {

BulkInsert::BulkInsert(SqliteConnection& connection, std::string_view table,
                       const std::vector<std::string_view>& columns)
    : db_(connection.handle()), columns_(static_cast<int>(columns.size())), table_(table) {
    std::string sql = "insert into " + table_ + " (";
    std::string marks;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        sql += (i > 0 ? ", " : "") + std::string(columns[i]);
        marks += i > 0 ? ", ?" : "?";
    }
    sql += ") values (" + marks + ")";
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement_, nullptr) !=
        SQLITE_OK) {
        fail(sqlite3_errmsg(db_));
    }
}

BulkInsert::~BulkInsert() {
    sqlite3_finalize(statement_);
}

void BulkInsert::bind(int index, int value) {
    sqlite3_bind_int(statement_, index, value);
}

void BulkInsert::bind(int index, long long value) {
    sqlite3_bind_int64(statement_, index, value);
}

void BulkInsert::bind(int index, double value) {
    sqlite3_bind_double(statement_, index, value);
}

void BulkInsert::bind(int index, std::string_view value) {
    // The text lives until step() returns: the caller's values outlive the row() call.
    sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()),
                      SQLITE_STATIC);
}

void BulkInsert::bind(int index, Null) {
    sqlite3_bind_null(statement_, index);
}

void BulkInsert::step() {
    const int rc = sqlite3_step(statement_);
    if (rc != SQLITE_DONE) {
        const std::string message = sqlite3_errmsg(db_);
        sqlite3_reset(statement_);
        fail(message);
    }
    sqlite3_reset(statement_);
}

void BulkInsert::fail(const std::string& what) {
    throw Error(SQLITE_ERROR, "insert into " + table_ + ": " + what);
}

}  // namespace qv::db::demo
