#include "platform/db/sqlite_cursor.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace qv::db {

void appendReal(std::string& out, double value) {
    if (std::isnan(value) || std::isinf(value)) {
        out += std::isnan(value) ? "NaN" : (value < 0 ? "-Inf" : "Inf");
        return;
    }
    char buffer[64];
    // Shortest text that reads back as the same value, in plain decimal notation.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc{}) {
        int n = std::snprintf(buffer, sizeof buffer, "%.17f", value);
        out.append(buffer, static_cast<std::size_t>(n));
        return;
    }
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    out += text;
    if (text.find('.') == std::string_view::npos) {
        out += ".0";
    }
}

void columnText(sqlite3_stmt* stmt, int index, std::string& out) {
    out.clear();
    switch (sqlite3_column_type(stmt, index)) {
        case SQLITE_NULL:
            return;
        case SQLITE_INTEGER: {
            char buffer[24];
            auto result =
                std::to_chars(buffer, buffer + sizeof buffer, sqlite3_column_int64(stmt, index));
            out.assign(buffer, result.ptr);
            return;
        }
        case SQLITE_FLOAT:
            appendReal(out, sqlite3_column_double(stmt, index));
            return;
        default: {
            const auto* text = sqlite3_column_text(stmt, index);
            int size = sqlite3_column_bytes(stmt, index);
            if (text != nullptr) {
                out.assign(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
            }
            return;
        }
    }
}

bool SqliteCursor::next() {
    if (done_) {
        return false;
    }
    int rc = sqlite3_step(stmt_.get());
    if (rc == SQLITE_ROW) {
        return true;
    }
    done_ = true;
    if (rc == SQLITE_DONE) {
        return false;
    }
    throw Error(rc, sqlite3_errmsg(db_));
}

int SqliteCursor::columnCount() const {
    return sqlite3_column_count(stmt_.get());
}

std::string SqliteCursor::columnName(int index) const {
    const char* name = sqlite3_column_name(stmt_.get(), index);
    return name != nullptr ? name : "";
}

std::string SqliteCursor::text(int index) const {
    std::string out;
    textInto(index, out);
    return out;
}

void SqliteCursor::textInto(int index, std::string& out) const {
    if (done_ || index < 0 || index >= columnCount()) {
        out.clear();
        return;
    }
    columnText(stmt_.get(), index, out);
}

bool SqliteCursor::isNull(int index) const {
    if (done_ || index < 0 || index >= columnCount()) {
        return true;
    }
    return sqlite3_column_type(stmt_.get(), index) == SQLITE_NULL;
}

}  // namespace qv::db
