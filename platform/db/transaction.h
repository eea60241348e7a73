#pragma once
// A transaction that is going to write. On the embedded database it is begun "immediate": the
// writer's lock is taken at its start, where a busy database is waited for, rather than on its
// first write, where SQLite gives up at once ("database is locked") to spare a deadlock. Inside
// a transaction already open it is a savepoint of that one. On the server it is the server's
// own "begin transaction". Rolled back when it ends uncommitted; a rollback that fails then is
// passed over, the failure that led there being the one to report.

#include "platform/db/connection.h"

namespace qv::db {

class Transaction {
  public:
    // Throws Error when the transaction cannot begin. A begin that finds the embedded database
    // still busy after its wait is tried again, `busyTries` times in all.
    explicit Transaction(Connection& db, int busyTries = 1);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Makes the changes lasting. Throws Error when the commit fails; the transaction is then
    // rolled back when the object ends.
    void commit();
    // True on the embedded database, false on a server.
    bool embedded() const { return embedded_; }

  private:
    void begin(int busyTries);
    void run(const char* embedded, const char* server);

    Connection& db_;
    bool embedded_ = false;
    bool nested_ = false;
    bool open_ = true;
};

// True when the error is the embedded database's "busy" (another writer holds it).
bool isBusy(const Error& error);

}  // namespace qv::db
