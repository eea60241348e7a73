#include "platform/db/odbc/odbc_connection.h"

#include <climits>
#include <fstream>
#include <stdexcept>

#include "platform/db/odbc/odbc_session.h"
#include "platform/db/odbc/odbc_text.h"

namespace qv::db {

namespace {

using odbc::Handle;
using odbc::succeeded;

SQLCHAR* sqlText(std::string_view text) {
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.data()));
}

SQLINTEGER sqlLength(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        throw Error(-1, "the statement is too long for the ODBC driver");
    }
    return static_cast<SQLINTEGER>(text.size());
}

// Moves to the next result of a batch; false when there is none.
bool nextResult(const odbc::Session& session, const Handle& statement) {
    SQLRETURN rc = SQLMoreResults(statement.get());
    if (rc == SQL_NO_DATA) {
        return false;
    }
    if (!succeeded(rc)) {
        throw session.failure(statement);
    }
    return true;
}

SQLSMALLINT resultColumns(const odbc::Session& session, const Handle& statement) {
    SQLSMALLINT count = 0;
    if (!succeeded(SQLNumResultCols(statement.get(), &count))) {
        throw session.failure(statement);
    }
    return count;
}

// Starts a statement; false when the driver says it touched no rows and gave nothing back.
bool executeDirect(const odbc::Session& session, const Handle& statement, std::string_view sql) {
    SQLRETURN rc = SQLExecDirect(statement.get(), sqlText(sql), sqlLength(sql));
    if (rc == SQL_NO_DATA) {
        return false;
    }
    if (!succeeded(rc)) {
        throw session.failure(statement);
    }
    return true;
}

}  // namespace

std::unique_ptr<OdbcConnection> OdbcConnection::open(const std::string& connectionText) {
    auto session = std::make_shared<odbc::Session>();
    session->environment = Handle(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
    SQLSetEnvAttr(session->environment.get(), SQL_ATTR_ODBC_VERSION,
                  reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    session->connection = Handle(SQL_HANDLE_DBC, session->environment.get());

    std::string text = odbc::withUtf8Request(connectionText);
    session->passwords = odbc::passwordsOf(text);
    SQLRETURN rc = SQLDriverConnect(session->connection.get(), nullptr, sqlText(text), SQL_NTS,
                                    nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    if (!succeeded(rc)) {
        Error driver = odbc::diagnosticsError(session->connection);
        throw Error(driver.code(), odbc::hideSecrets("cannot connect to the database (" + text +
                                                         "): " + driver.what(),
                                                     session->passwords));
    }
    session->connected = true;
    return std::make_unique<OdbcConnection>(Opened{}, std::move(session));
}

OdbcConnection::OdbcConnection(Opened, std::shared_ptr<odbc::Session> session)
    : session_(std::move(session)) {}

OdbcConnection::~OdbcConnection() = default;

std::unique_ptr<Cursor> OdbcConnection::run(std::string_view sql) {
    session_->stopReading();
    Handle statement(SQL_HANDLE_STMT, session_->connection.get());
    if (!executeDirect(*session_, statement, sql)) {
        return std::make_unique<odbc::OdbcCursor>(session_);
    }
    // A batch may change rows before it selects: the cursor stands on its first result set.
    while (resultColumns(*session_, statement) == 0) {
        if (!nextResult(*session_, statement)) {
            return std::make_unique<odbc::OdbcCursor>(session_);
        }
    }
    return std::make_unique<odbc::OdbcCursor>(session_, std::move(statement));
}

long long OdbcConnection::execute(std::string_view sql) {
    session_->stopReading();
    Handle statement(SQL_HANDLE_STMT, session_->connection.get());
    if (!executeDirect(*session_, statement, sql)) {
        return 0;
    }
    long long changed = 0;
    do {
        SQLLEN count = -1;
        if (resultColumns(*session_, statement) == 0 &&
            succeeded(SQLRowCount(statement.get(), &count)) && count > 0) {
            changed += count;
        }
    } while (nextResult(*session_, statement));
    return changed;
}

std::string odbcConnectionTextFromSettings(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read the settings file " + path);
    }
    bool inDatabase = false;
    std::string line;
    for (bool first = true; std::getline(in, line); first = false) {
        std::string_view view = line;
        if (first && view.starts_with("\xEF\xBB\xBF")) {
            view.remove_prefix(3);
        }
        view = odbc::trimmed(view);
        if (view.empty() || view.front() == ';' || view.front() == '#') {
            continue;
        }
        if (view.front() == '[') {
            std::size_t close = view.find(']');
            inDatabase = close != std::string_view::npos &&
                         odbc::equalsNoCase(odbc::trimmed(view.substr(1, close - 1)), "database");
            continue;
        }
        std::size_t eq = view.find('=');
        if (!inDatabase || eq == std::string_view::npos ||
            !odbc::equalsNoCase(odbc::trimmed(view.substr(0, eq)), "odbc")) {
            continue;
        }
        std::string_view value = odbc::trimmed(view.substr(eq + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        if (value.empty()) {
            throw std::runtime_error("the settings file " + path +
                                     " has an empty odbc key in its [database] section");
        }
        return std::string(value);
    }
    throw std::runtime_error("the settings file " + path +
                             " has no odbc key in its [database] section");
}

}  // namespace qv::db
