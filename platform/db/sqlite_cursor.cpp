#include "platform/db/sqlite_cursor.h"

#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace qv::db {

thread_local int ConnectionLock::held_ = 0;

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

// The rows of a statement read on a thread of its own into a few blocks of rows: the thread
// fills a free block and hands it over; the reader takes full blocks in order and gives them
// back emptied, their texts' room kept for the next rows.
class SqliteCursor::ReadAhead {
  public:
    static constexpr std::size_t kBlockRows = 256;
    static constexpr std::size_t kBlocks = 4;  // at most this many read and not yet taken

    ReadAhead(sqlite3* db, sqlite3_stmt* stmt, int columns)
        : db_(db), stmt_(stmt), columns_(static_cast<std::size_t>(columns)) {
        for (std::size_t k = 0; k < kBlocks; ++k) {
            free_.emplace_back();
        }
        thread_ = std::thread([this] { read(); });
    }
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;
    ~ReadAhead() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    // Moves to the next row; false after the last. Throws the error met in its place.
    bool next() {
        if (++at_ < current_.rows) {
            return true;
        }
        std::unique_lock lock(mutex_);
        if (current_.rows > 0 || !current_.values.empty()) {
            current_.rows = 0;
            free_.push_back(std::move(current_));
            changed_.notify_all();
        }
        changed_.wait(lock, [this] { return !full_.empty() || finished_; });
        while (!full_.empty()) {
            current_ = std::move(full_.front());
            full_.pop_front();
            if (current_.rows > 0) {
                at_ = 0;
                return true;
            }
            free_.push_back(std::move(current_));
        }
        at_ = 0;
        current_ = Block{};
        if (error_) {
            const Error error = *error_;
            error_.reset();
            throw error;
        }
        return false;
    }

    const std::string& value(std::size_t column) const {
        return current_.values[at_ * columns_ + column];
    }
    bool isNull(std::size_t column) const { return current_.nulls[at_ * columns_ + column] != 0; }

  private:
    struct Block {
        std::vector<std::string> values;  // row by row
        std::vector<char> nulls;
        std::size_t rows = 0;
    };

    void read() {
        try {
            while (true) {
                Block block;
                {
                    std::unique_lock lock(mutex_);
                    changed_.wait(lock, [this] { return !free_.empty() || stop_; });
                    if (stop_) {
                        return;
                    }
                    block = std::move(free_.back());
                    free_.pop_back();
                }
                const bool more = fill(block);
                std::lock_guard lock(mutex_);
                full_.push_back(std::move(block));
                finished_ = !more;
                changed_.notify_all();
                if (!more) {
                    return;
                }
            }
        } catch (const Error& error) {
            finish(error);
        } catch (const std::exception& error) {
            finish(Error(SQLITE_ERROR, error.what()));
        }
    }

    // Reads rows into the block until it is full; false when the statement ended or failed.
    bool fill(Block& block) {
        block.values.resize(kBlockRows * columns_);
        block.nulls.resize(kBlockRows * columns_);
        block.rows = 0;
        while (block.rows < kBlockRows) {
            if (stopping()) {
                return false;
            }
            ConnectionLock lock(db_);
            const int rc = sqlite3_step(stmt_);
            if (rc == SQLITE_DONE) {
                return false;
            }
            if (rc != SQLITE_ROW) {
                std::lock_guard guard(mutex_);
                error_ = Error(rc, sqlite3_errmsg(db_));
                return false;
            }
            const std::size_t first = block.rows * columns_;
            for (std::size_t k = 0; k < columns_; ++k) {
                const int column = static_cast<int>(k);
                block.nulls[first + k] = sqlite3_column_type(stmt_, column) == SQLITE_NULL;
                columnText(stmt_, column, block.values[first + k]);
            }
            ++block.rows;
        }
        return true;
    }

    bool stopping() {
        std::lock_guard lock(mutex_);
        return stop_;
    }

    void finish(Error error) {
        std::lock_guard lock(mutex_);
        error_ = std::move(error);
        finished_ = true;
        changed_.notify_all();
    }

    sqlite3* db_;
    sqlite3_stmt* stmt_;
    std::size_t columns_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Block> full_;
    std::vector<Block> free_;
    std::optional<Error> error_;
    bool finished_ = false;
    bool stop_ = false;
    std::thread thread_;  // last: started when everything it uses is made

    // The reader's side.
    Block current_;
    std::size_t at_ = 0;
};

SqliteCursor::SqliteCursor(sqlite3* db, StatementPtr stmt, bool done)
    : db_(db), stmt_(std::move(stmt)), done_(done), columns_(sqlite3_column_count(stmt_.get())) {}

SqliteCursor::~SqliteCursor() = default;

bool SqliteCursor::next() {
    if (done_) {
        return false;
    }
    if (ahead_) {
        try {
            if (ahead_->next()) {
                return true;
            }
        } catch (const Error&) {
            done_ = true;
            throw;
        }
        done_ = true;
        return false;
    }
    if (rowsHere_ >= kRowsHere && !aheadDecided_) {
        aheadDecided_ = true;
        if (mayReadAhead()) {
            ahead_ = std::make_unique<ReadAhead>(db_, stmt_.get(), columns_);
            return next();
        }
    }
    return stepHere();
}

bool SqliteCursor::mayReadAhead() const {
    ConnectionLock lock(db_);
    return columns_ > 0 && ConnectionLock::held() == 1 && sqlite3_get_autocommit(db_) != 0;
}

bool SqliteCursor::stepHere() {
    ConnectionLock lock(db_);
    int rc = sqlite3_step(stmt_.get());
    if (rc == SQLITE_ROW) {
        ++rowsHere_;
        return true;
    }
    done_ = true;
    if (rc == SQLITE_DONE) {
        return false;
    }
    throw Error(rc, sqlite3_errmsg(db_));
}

int SqliteCursor::columnCount() const {
    return columns_;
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
    if (done_ || index < 0 || index >= columns_) {
        out.clear();
        return;
    }
    if (ahead_) {
        out = ahead_->value(static_cast<std::size_t>(index));
        return;
    }
    columnText(stmt_.get(), index, out);
}

bool SqliteCursor::isNull(int index) const {
    if (done_ || index < 0 || index >= columns_) {
        return true;
    }
    if (ahead_) {
        return ahead_->isNull(static_cast<std::size_t>(index));
    }
    return sqlite3_column_type(stmt_.get(), index) == SQLITE_NULL;
}

}  // namespace qv::db
