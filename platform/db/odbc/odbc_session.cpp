#include "platform/db/odbc/odbc_session.h"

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

void Session::stopReading() {
    if (reading != nullptr) {
        reading->takeRestIntoMemory();
        reading = nullptr;
    }
}

namespace {

NumberKind numberKind(SQLSMALLINT sqlType) {
    switch (sqlType) {
        case SQL_DECIMAL:
        case SQL_NUMERIC:
        case SQL_INTEGER:
        case SQL_SMALLINT:
        case SQL_TINYINT:
        case SQL_BIGINT:
        case SQL_BIT:
            return NumberKind::Exact;
        case SQL_FLOAT:
        case SQL_REAL:
        case SQL_DOUBLE:
            return NumberKind::Approximate;
        default:
            return NumberKind::None;
    }
}

constexpr std::size_t kValueChunk = 8192;

}  // namespace

OdbcCursor::OdbcCursor(std::shared_ptr<Session> session) : session_(std::move(session)) {}

OdbcCursor::OdbcCursor(std::shared_ptr<Session> session, Handle statement)
    : session_(std::move(session)), statement_(std::move(statement)), buffer_(kValueChunk) {
    describeColumns();
    session_->reading = this;
}

OdbcCursor::~OdbcCursor() {
    releaseStatement();
}

void OdbcCursor::describeColumns() {
    SQLSMALLINT count = 0;
    if (!succeeded(SQLNumResultCols(statement_->get(), &count))) {
        throw diagnosticsError(*statement_);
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
            throw diagnosticsError(*statement_);
        }
        std::size_t length = std::min(static_cast<std::size_t>(nameLength), name.size() - 1);
        columns_.push_back(
            {std::string(reinterpret_cast<const char*>(name.data()), length), numberKind(sqlType)});
    }
    current_.values.resize(columns_.size());
    current_.nulls.resize(columns_.size(), 1);
}

bool OdbcCursor::next() {
    onRow_ = false;
    if (!kept_.empty()) {
        current_ = std::move(kept_.front());
        kept_.pop_front();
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
        throw diagnosticsError(*statement_);
    }
    row.values.resize(columns_.size());
    row.nulls.resize(columns_.size());
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        readValue(static_cast<SQLUSMALLINT>(i + 1), row.values[i], row.nulls[i]);
        if (row.nulls[i] == 0 && columns_[i].kind != NumberKind::None) {
            row.values[i] = normaliseNumber(row.values[i], columns_[i].kind);
        }
    }
    return true;
}

// Reads one value as text, in pieces when it is longer than the buffer.
void OdbcCursor::readValue(SQLUSMALLINT column, std::string& out, char& null) {
    out.clear();
    null = 0;
    const SQLLEN room = static_cast<SQLLEN>(buffer_.size()) - 1;
    for (;;) {
        SQLLEN indicator = 0;
        SQLRETURN rc = SQLGetData(statement_->get(), column, SQL_C_CHAR, buffer_.data(),
                                  static_cast<SQLLEN>(buffer_.size()), &indicator);
        if (rc == SQL_NO_DATA) {
            return;
        }
        if (!succeeded(rc)) {
            throw diagnosticsError(*statement_);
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
                throw diagnosticsError(*statement_);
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
            kept_.push_back(std::move(row));
            row = Row();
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

}  // namespace qv::db::odbc
