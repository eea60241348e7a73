#include "platform/db/transaction.h"

#include <sqlite3.h>

#include "platform/db/sqlite_connection.h"

namespace qv::db {

bool isBusy(const Error& error) {
    return (error.code() & 0xFF) == SQLITE_BUSY;
}

Transaction::Transaction(Connection& db, int busyTries) : db_(db) {
    auto* sqlite = dynamic_cast<SqliteConnection*>(&db_);
    embedded_ = sqlite != nullptr;
    nested_ = embedded_ && sqlite3_get_autocommit(sqlite->handle()) == 0;
    begin(busyTries);
}

Transaction::~Transaction() {
    if (!open_) {
        return;
    }
    try {
        run(nested_ ? "rollback to qv_write; release qv_write" : "rollback",
            "rollback transaction");
    } catch (const std::exception&) {
        // The connection is gone or the failure rolled back already: nothing is left to undo.
    }
}

void Transaction::begin(int busyTries) {
    for (int tried = 1;; ++tried) {
        try {
            run(nested_ ? "savepoint qv_write" : "begin immediate", "begin transaction");
            return;
        } catch (const Error& e) {
            if (!embedded_ || !isBusy(e) || tried >= busyTries) {
                open_ = false;
                throw;
            }
        }
    }
}

void Transaction::commit() {
    run(nested_ ? "release qv_write" : "commit", "commit transaction");
    open_ = false;
}

void Transaction::run(const char* embedded, const char* server) {
    if (auto* sqlite = dynamic_cast<SqliteConnection*>(&db_)) {
        sqlite->executeNative(embedded);
    } else {
        db_.execute(server);
    }
}

}  // namespace qv::db
