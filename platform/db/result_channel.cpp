#include "platform/db/result_channel.h"

#include <sqlite3.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace qv::db {
namespace {

struct CurrentConnection {
    std::mutex mutex;
    std::shared_ptr<Connection> connection;
};

CurrentConnection& current() {
    static CurrentConnection instance;
    return instance;
}

// Cuts a UTF-8 text to at most width characters.
void cutToWidth(std::string& text, std::size_t width) {
    if (text.size() <= width) {
        return;  // no more bytes than allowed characters: nothing to count
    }
    std::size_t characters = 0;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if ((static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80) {
            if (characters == width) {
                text.resize(pos);
                return;
            }
            ++characters;
        }
    }
}

std::vector<std::size_t> vaxWidths() {
    return std::vector<std::size_t>(22, 1000);
}

std::vector<std::size_t> vax2Widths() {
    std::vector<std::size_t> widths(50, 100);
    widths[0] = 1000;
    std::fill(widths.begin() + 1, widths.begin() + 5, 500);
    return widths;
}

const std::string kEmpty;

// The text's apostrophes doubled, appended to `out`.
void appendDoubled(std::string& out, std::string_view text) {
    for (char c : text) {
        if (c == '\'') {
            out += '\'';
        }
        out += c;
    }
}

}  // namespace

std::string sqlTextInside(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendDoubled(out, text);
    return out;
}

// Built by appending: "'" + a temporary string draws GCC 12's false -Wrestrict alarm.
std::string sqlText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '\'';
    appendDoubled(out, text);
    out += '\'';
    return out;
}

std::string conversionFailedText(std::string_view text, std::string_view type) {
    std::string out = "Conversion failed when converting the varchar value '";
    return out.append(text).append("' to data type ").append(type).append(".");
}

namespace {

Error overflow(std::string_view type) {
    return Error(SQLITE_ERROR, "Arithmetic overflow error converting expression to data type " +
                                   std::string(type) + ".");
}

// The decimal of a row value; blank is nothing.
std::optional<Decimal> decimalOfText(std::string_view text, std::string_view type) {
    if (text.find_first_not_of(' ') == std::string_view::npos) {
        return std::nullopt;
    }
    try {
        return Decimal::fromText(text);
    } catch (const std::invalid_argument&) {
        throw Error(SQLITE_ERROR, conversionFailedText(text, type));
    }
}

}  // namespace

Decimal amountValue(std::string_view text, int places) {
    const Decimal value = decimalOfText(text, "numeric").value_or(Decimal(0));
    return places == kAsWritten ? value : value.rounded(places);
}

std::int64_t wholeValue(std::string_view text) {
    const auto value = decimalOfText(text, "int");
    if (!value) {
        return 0;
    }
    return value->toInt64();
}

std::string sqlNumber(double value) {
    // 2^63 is a double, so the bounds are exact; NaN fails both comparisons.
    constexpr double kLimit = 9223372036854775808.0;
    if (!(value >= -kLimit && value < kLimit)) {
        throw overflow("bigint");
    }
    return std::to_string(static_cast<std::int64_t>(value));
}

void setCurrentConnection(std::shared_ptr<Connection> connection) {
    std::lock_guard lock(current().mutex);
    current().connection = std::move(connection);
}

std::shared_ptr<Connection> currentConnection() {
    std::lock_guard lock(current().mutex);
    if (!current().connection) {
        throw Error(SQLITE_MISUSE, "no database connection is set");
    }
    return current().connection;
}

ResultChannel::ResultChannel(std::vector<std::size_t> widths)
    : widths_(std::move(widths)), values_(widths_.size()) {}

void ResultChannel::open(std::string_view sql) {
    open(sql, currentConnection());
}

void ResultChannel::open(std::string_view sql, std::shared_ptr<Connection> connection) {
    close();
    auto cursor = connection->run(sql);
    columns_ = std::min(cursor->columnCount(), static_cast<int>(widths_.size()));
    connection_ = std::move(connection);
    cursor_ = std::move(cursor);
}

bool ResultChannel::next() {
    if (!cursor_) {
        return false;
    }
    bool row;
    try {
        row = cursor_->next();
    } catch (...) {
        close();
        throw;
    }
    if (!row) {
        clearValues();
        return false;
    }
    for (int k = 0; k < columns_; ++k) {
        cursor_->textInto(k, values_[k]);
        cutToWidth(values_[k], widths_[k]);
    }
    return true;
}

void ResultChannel::close() {
    cursor_.reset();
    connection_.reset();
    columns_ = 0;
    clearValues();
}

const std::string& ResultChannel::value(std::size_t index) const {
    return index < values_.size() ? values_[index] : kEmpty;
}

void ResultChannel::clearValues() {
    for (auto& value : values_) {
        value.clear();
    }
}

ResultChannel& VAX() {
    thread_local ResultChannel channel(vaxWidths());
    return channel;
}

ResultChannel& VAX1() {
    thread_local ResultChannel channel(vaxWidths());
    return channel;
}

ResultChannel& VAX2() {
    thread_local ResultChannel channel(vax2Widths());
    return channel;
}

}  // namespace qv::db
