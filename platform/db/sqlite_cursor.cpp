#include "platform/db/sqlite_cursor.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qv::db {

namespace {

// Digits from the first to the last non-zero one.
int significantDigits(std::string_view text) {
    std::size_t first = text.find_first_of("123456789");
    if (first == std::string_view::npos) {
        return 0;
    }
    std::size_t last = text.find_last_of("123456789");
    int digits = 0;
    for (std::size_t k = first; k <= last; ++k) {
        digits += text[k] != '.' ? 1 : 0;
    }
    return digits;
}

}  // namespace

void appendReal(std::string& out, double value) {
    if (std::isnan(value) || std::isinf(value)) {
        out += std::isnan(value) ? "NaN" : (value < 0 ? "-Inf" : "Inf");
        return;
    }
    if (std::fabs(value) >= 1e15) {
        // Fifteen significant digits, then zeros: no binary noise in the whole part.
        char scientific[32];
        std::snprintf(scientific, sizeof scientific, "%.14e", value);  // -d.dddddddddddddde+XX
        std::string_view sci(scientific);
        std::size_t mark = sci.find('e');
        int exponent = std::atoi(scientific + mark + 1);
        if (sci[0] == '-') {
            out += '-';
            sci.remove_prefix(1);
            mark -= 1;
        }
        out += sci[0];
        out.append(sci.substr(2, mark - 2));
        out.append(static_cast<std::size_t>(exponent - 14), '0');
        out += ".0";
        return;
    }
    // Room for the longest fixed form of the values that get here.
    char buffer[400];
    // Shortest text that reads back as the same value, in plain decimal notation.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    if (significantDigits(text) > 15) {
        // Binary noise past the fifteenth digit (as in 0.1 + 0.2): the value to 15 digits,
        // as the server's decimals and SQLite's own text show it.
        char scientific[32];
        std::snprintf(scientific, sizeof scientific, "%.14e", value);
        double rounded = std::strtod(scientific, nullptr);
        result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed);
        text = std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer));
    }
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
