#include "platform/db/write_transaction.h"

#include <sqlite3.h>

#include "platform/db/sqlite_connection.h"

namespace qv::db {

WriteTransaction::WriteTransaction(Connection& db) : db_(db) {
    auto* embedded = dynamic_cast<SqliteConnection*>(&db_);
    nested_ = embedded != nullptr && sqlite3_get_autocommit(embedded->handle()) == 0;
    run(nested_ ? "savepoint qv_write" : "begin immediate", "begin transaction");
}

WriteTransaction::~WriteTransaction() {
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

void WriteTransaction::commit() {
    run(nested_ ? "release qv_write" : "commit", "commit transaction");
    open_ = false;
}

void WriteTransaction::run(const char* embedded, const char* server) {
    if (auto* sqlite = dynamic_cast<SqliteConnection*>(&db_)) {
        sqlite->executeNative(embedded);
    } else {
        db_.execute(server);
    }
}

}  // namespace qv::db
