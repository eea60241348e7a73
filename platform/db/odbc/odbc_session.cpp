#include "platform/db/odbc/odbc_session.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <utility>

namespace qv::db::odbc {

Handle::Handle(SQLSMALLINT type, SQLHANDLE parent) : type_(type) {
    if (!succeeded(SQLAllocHandle(type, parent, &handle_))) {
        handle_ = SQL_NULL_HANDLE;
        throw Error(-1, "the ODBC driver manager could not allocate a handle");
    }
}

Handle::~Handle() {
    release();
}

Handle::Handle(Handle&& other) noexcept
    : type_(other.type_), handle_(std::exchange(other.handle_, nullptr)) {}

Handle& Handle::operator=(Handle&& other) noexcept {
    if (this != &other) {
        release();
        type_ = other.type_;
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

void Handle::release() {
    if (handle_ != SQL_NULL_HANDLE) {
        SQLFreeHandle(type_, handle_);
        handle_ = SQL_NULL_HANDLE;
    }
}

namespace {

// One diagnostic record, or nothing past the last one.
std::optional<std::pair<int, std::string>> diagnosticRecord(const Handle& handle,
                                                            SQLSMALLINT number) {
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    std::vector<SQLCHAR> message(1024);
    auto read = [&] {
        return SQLGetDiagRec(handle.type(), handle.get(), number, state, &native, message.data(),
                             static_cast<SQLSMALLINT>(message.size()), &length);
    };
    SQLRETURN rc = read();
    if (rc == SQL_SUCCESS_WITH_INFO && static_cast<std::size_t>(length) >= message.size()) {
        message.resize(static_cast<std::size_t>(length) + 1);
        rc = read();
    }
    if (!succeeded(rc)) {
        return std::nullopt;
    }
    std::size_t size = std::min(static_cast<std::size_t>(length), message.size() - 1);
    std::string text(reinterpret_cast<const char*>(message.data()), size);
    text += " (SQLSTATE ";
    text += reinterpret_cast<const char*>(state);
    text += ')';
    return std::make_pair(static_cast<int>(native), std::move(text));
}

}  // namespace

Error diagnosticsError(const Handle& handle) {
    int code = -1;
    std::string text;
    for (SQLSMALLINT number = 1;; ++number) {
        auto record = diagnosticRecord(handle, number);
        if (!record) {
            break;
        }
        if (number == 1) {
            code = record->first;
        } else {
            text += '\n';
        }
        text += record->second;
    }
    if (text.empty()) {
        text = "the ODBC driver reported a failure without a diagnostic record";
    }
    return Error(code, text);
}

Session::~Session() {
    if (connected) {
        SQLDisconnect(connection.get());
    }
}

Error Session::failure(const Handle& handle) const {
    Error driver = diagnosticsError(handle);
    return Error(driver.code(), hideSecrets(driver.what(), passwords));
}

void Session::stopReading() {
    if (reading != nullptr) {
        reading->takeRestIntoMemory();
        reading = nullptr;
    }
}

namespace {

// Most values are short: the first read of a value asks for little, so that a driver that
// pads the buffer it is given does not pad a large one; longer values go on in large pieces.
constexpr SQLLEN kFirstPiece = 256;
constexpr std::size_t kPiece = 8192;

}  // namespace

// Integers and floating-point values come as binary and are written by us (exactly, and
// without the driver's own formatting); decimal and money keep every digit as text.
OdbcCursor::ReadAs OdbcCursor::readAs(SQLSMALLINT sqlType) {
    switch (sqlType) {
        case SQL_INTEGER:
        case SQL_SMALLINT:
        case SQL_TINYINT:
        case SQL_BIGINT:
        case SQL_BIT:
            return ReadAs::Integer;
        case SQL_DECIMAL:
        case SQL_NUMERIC:
            return ReadAs::DecimalText;
        case SQL_FLOAT:
        case SQL_DOUBLE:
            return ReadAs::Double;
        case SQL_REAL:
            return ReadAs::Float;
        default:
            return ReadAs::Text;
    }
}

OdbcCursor::OdbcCursor(std::shared_ptr<Session> session) : session_(std::move(session)) {}

OdbcCursor::OdbcCursor(std::shared_ptr<Session> session, Handle statement)
    : session_(std::move(session)), statement_(std::move(statement)), buffer_(kPiece) {
    describeColumns();
    session_->reading = this;
}

OdbcCursor::~OdbcCursor() {
    releaseStatement();
}

void OdbcCursor::describeColumns() {
    SQLSMALLINT count = 0;
    if (!succeeded(SQLNumResultCols(statement_->get(), &count))) {
        throw session_->failure(*statement_);
    }
    for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(count); ++i) {
        std::vector<SQLCHAR> name(256);
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT sqlType = 0;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        auto describe = [&] {
            return SQLDescribeCol(statement_->get(), i, name.data(),
                                  static_cast<SQLSMALLINT>(name.size()), &nameLength, &sqlType,
                                  &size, &digits, &nullable);
        };
        SQLRETURN rc = describe();
        if (succeeded(rc) && static_cast<std::size_t>(nameLength) >= name.size()) {
            name.resize(static_cast<std::size_t>(nameLength) + 1);
            rc = describe();
        }
        if (!succeeded(rc)) {
            throw session_->failure(*statement_);
        }
        std::size_t length = std::min(static_cast<std::size_t>(nameLength), name.size() - 1);
        columns_.push_back(
            {std::string(reinterpret_cast<const char*>(name.data()), length), readAs(sqlType)});
    }
    current_.values.resize(columns_.size());
    current_.nulls.resize(columns_.size(), 1);
}

bool OdbcCursor::next() {
    onRow_ = false;
    if (kept_.take(current_)) {
        onRow_ = true;
        return true;
    }
    if (keptError_) {
        Error error = std::move(*keptError_);
        keptError_.reset();
        throw error;
    }
    if (!statement_) {
        return false;
    }
    try {
        if (fetchRow(current_)) {
            onRow_ = true;
            return true;
        }
    } catch (...) {
        releaseStatement();
        throw;
    }
    finishStatement();
    return false;
}

bool OdbcCursor::fetchRow(Row& row) {
    SQLRETURN rc = SQLFetch(statement_->get());
    if (rc == SQL_NO_DATA) {
        return false;
    }
    if (!succeeded(rc)) {
        throw session_->failure(*statement_);
    }
    row.values.resize(columns_.size());
    row.nulls.resize(columns_.size());
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        readValue(static_cast<SQLUSMALLINT>(i + 1), columns_[i].readAs, row.values[i],
                  row.nulls[i]);
    }
    return true;
}

void OdbcCursor::readValue(SQLUSMALLINT column, ReadAs readAs, std::string& out, char& null) {
    out.clear();
    null = 0;
    switch (readAs) {
        case ReadAs::Integer: {
            std::int64_t value = 0;
            if (readNumber(column, SQL_C_SBIGINT, value)) {
                char digits[24];
                out.assign(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
                return;
            }
            break;
        }
        case ReadAs::Double: {
            double value = 0;
            if (readNumber(column, SQL_C_DOUBLE, value)) {
                out = realText(value);
                return;
            }
            break;
        }
        case ReadAs::Float: {
            float value = 0;
            if (readNumber(column, SQL_C_FLOAT, value)) {
                out = realText(value);
                return;
            }
            break;
        }
        case ReadAs::DecimalText:
            readText(column, out, null);
            if (null == 0) {
                out = normaliseNumber(out, NumberKind::Exact);
            }
            return;
        case ReadAs::Text:
            readText(column, out, null);
            return;
    }
    null = 1;
}

// Reads a number as binary; false for NULL.
template <typename Number>
bool OdbcCursor::readNumber(SQLUSMALLINT column, SQLSMALLINT type, Number& value) {
    SQLLEN indicator = 0;
    SQLRETURN rc = SQLGetData(statement_->get(), column, type, &value, sizeof value, &indicator);
    if (!succeeded(rc)) {
        throw session_->failure(*statement_);
    }
    return indicator != SQL_NULL_DATA;
}

// Reads one value as text, in pieces when it is longer than the buffer.
void OdbcCursor::readText(SQLUSMALLINT column, std::string& out, char& null) {
    SQLLEN size = kFirstPiece;
    for (;; size = static_cast<SQLLEN>(buffer_.size())) {
        const SQLLEN room = size - 1;
        SQLLEN indicator = 0;
        SQLRETURN rc =
            SQLGetData(statement_->get(), column, SQL_C_CHAR, buffer_.data(), size, &indicator);
        if (rc == SQL_NO_DATA) {
            return;
        }
        if (!succeeded(rc)) {
            throw session_->failure(*statement_);
        }
        if (indicator == SQL_NULL_DATA) {
            null = 1;
            return;
        }
        if (indicator == SQL_NO_TOTAL || indicator > room) {
            out.append(buffer_.data(), static_cast<std::size_t>(room));
            if (rc == SQL_SUCCESS) {
                return;
            }
            continue;
        }
        out.append(buffer_.data(), static_cast<std::size_t>(indicator));
        return;
    }
}

// Reads past the remaining results of the statement, so that an error in a later part of
// a batch is not lost, and frees the statement.
void OdbcCursor::finishStatement() {
    try {
        for (;;) {
            SQLRETURN rc = SQLMoreResults(statement_->get());
            if (rc == SQL_NO_DATA) {
                break;
            }
            if (!succeeded(rc)) {
                throw session_->failure(*statement_);
            }
        }
    } catch (...) {
        releaseStatement();
        throw;
    }
    releaseStatement();
}

void OdbcCursor::releaseStatement() {
    statement_.reset();
    if (session_ && session_->reading == this) {
        session_->reading = nullptr;
    }
}

void OdbcCursor::takeRestIntoMemory() {
    if (!statement_) {
        return;
    }
    try {
        Row row;
        while (fetchRow(row)) {
            kept_.add(row);
        }
        finishStatement();
    } catch (Error& error) {
        releaseStatement();
        keptError_ = std::move(error);
    }
}

bool OdbcCursor::validIndex(int index) const {
    return onRow_ && index >= 0 && index < columnCount();
}

std::string OdbcCursor::columnName(int index) const {
    return index >= 0 && index < columnCount() ? columns_[static_cast<std::size_t>(index)].name
                                               : std::string();
}

std::string OdbcCursor::text(int index) const {
    return validIndex(index) ? current_.values[static_cast<std::size_t>(index)] : std::string();
}

bool OdbcCursor::isNull(int index) const {
    return !validIndex(index) || current_.nulls[static_cast<std::size_t>(index)] != 0;
}

namespace {

constexpr std::size_t kBlockSize = std::size_t{1} << 20;

}  // namespace

void KeptRows::add(const Row& row) {
    if (values_.empty()) {
        columns_ = row.values.size();
    }
    for (std::size_t i = 0; i < columns_; ++i) {
        append(row.values[i], row.nulls[i] != 0);
    }
}

void KeptRows::append(const std::string& text, bool null) {
    if (text.size() > UINT32_MAX) {
        throw Error(-1, "a value is too long to keep in memory");
    }
    if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < text.size()) {
        if (blocks_.size() >= UINT32_MAX) {
            throw Error(-1, "too many rows to keep in memory");
        }
        blocks_.emplace_back().reserve(std::max(kBlockSize, text.size()));
    }
    std::string& block = blocks_.back();
    values_.push_back({static_cast<std::uint32_t>(blocks_.size() - 1),
                       static_cast<std::uint32_t>(block.size()),
                       static_cast<std::uint32_t>(text.size()), null});
    block += text;
}

bool KeptRows::take(Row& row) {
    if (columns_ == 0 || empty()) {
        return false;
    }
    row.values.resize(columns_);
    row.nulls.resize(columns_);
    releaseBlocksBefore(values_[next_].block);
    for (std::size_t i = 0; i < columns_; ++i, ++next_) {
        const Value& value = values_[next_];
        row.values[i].assign(blocks_[value.block], value.offset, value.length);
        row.nulls[i] = value.null ? 1 : 0;
    }
    if (empty()) {
        *this = KeptRows();
    }
    return true;
}

void KeptRows::releaseBlocksBefore(std::size_t block) {
    for (; released_ < block; ++released_) {
        std::string().swap(blocks_[released_]);
    }
}

}  // namespace qv::db::odbc
