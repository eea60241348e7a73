#include "platform/db/sqlite_connection.h"

#include <sqlite3.h>

#include "platform/db/collation.h"
#include "platform/db/sqlite_cursor.h"

namespace qv::db {
namespace {

int collate(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return compareText(std::string_view(static_cast<const char*>(a), lengthA),
                       std::string_view(static_cast<const char*>(b), lengthB));
}

// Refuses ATTACH and DETACH: the connection sees its own file only.
int authorize(void*, int action, const char*, const char*, const char*, const char*) {
    if (action == SQLITE_ATTACH || action == SQLITE_DETACH) {
        return SQLITE_DENY;
    }
    return SQLITE_OK;
}

void check(sqlite3* db, int rc) {
    if (rc != SQLITE_OK) {
        throw Error(rc, sqlite3_errmsg(db));
    }
}

// Prepares the first statement of text; an empty statement (only blanks or comments)
// gives a null statement. tail receives the unread rest.
StatementPtr prepareOne(sqlite3* db, std::string_view& text) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db, text.data(), static_cast<int>(text.size()), &raw, &tail);
    StatementPtr stmt(raw);
    check(db, rc);
    text.remove_prefix(static_cast<std::size_t>(tail - text.data()));
    return stmt;
}

void stepToEnd(sqlite3* db, sqlite3_stmt* stmt) {
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        throw Error(rc, sqlite3_errmsg(db));
    }
}

bool onlyBlanks(std::string_view text) {
    return text.find_first_not_of(" \t\r\n;") == std::string_view::npos;
}

}  // namespace

std::unique_ptr<SqliteConnection> SqliteConnection::open(const std::string& path) {
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<SqliteConnection> connection(new SqliteConnection(raw));
    if (rc != SQLITE_OK) {
        throw Error(rc, raw != nullptr ? sqlite3_errmsg(raw) : "cannot open " + path);
    }
    sqlite3* db = connection->db_;
    check(db, sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr));
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
    check(db, sqlite3_set_authorizer(db, authorize, nullptr));
    check(db, sqlite3_create_collation(db, kTextCollation, SQLITE_UTF8, nullptr, collate));
    sqlite3_extended_result_codes(db, 0);
    return connection;
}

SqliteConnection::SqliteConnection(sqlite3* db) : db_(db) {}

SqliteConnection::~SqliteConnection() {
    sqlite3_close_v2(db_);
}

std::unique_ptr<Cursor> SqliteConnection::run(std::string_view sql) {
    // Every statement but the last runs to its end; the cursor reads the last one.
    std::string_view rest = sql;
    StatementPtr stmt = prepareOne(db_, rest);
    while (!onlyBlanks(rest)) {
        if (stmt) {
            stepToEnd(db_, stmt.get());
        }
        stmt = prepareOne(db_, rest);
    }
    if (!stmt) {
        throw Error(SQLITE_MISUSE, "empty statement");
    }
    return std::make_unique<SqliteCursor>(db_, std::move(stmt));
}

long long SqliteConnection::execute(std::string_view sql) {
    std::string_view rest = sql;
    long long changed = 0;
    while (!onlyBlanks(rest)) {
        StatementPtr stmt = prepareOne(db_, rest);
        if (stmt) {
            stepToEnd(db_, stmt.get());
            if (sqlite3_stmt_readonly(stmt.get()) == 0) {
                changed += sqlite3_changes(db_);
            }
        }
    }
    return changed;
}

void SqliteConnection::executeNative(std::string_view sql) {
    std::string text(sql);
    char* message = nullptr;
    int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        std::string error = message != nullptr ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        throw Error(rc, error);
    }
}

}  // namespace qv::db
