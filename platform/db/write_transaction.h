#pragma once
// A transaction that is going to write. On the embedded database it is begun "immediate": the
// writer's lock is taken at its start, where a busy database is waited for, rather than on its
// first write, where SQLite gives up at once ("database is locked") to spare a deadlock. Inside
// a transaction already open it is a savepoint of that one. On the server it is the server's
// own transaction. Rolled back when it ends uncommitted.

#include <string>

#include "platform/db/connection.h"

namespace qv::db {

class WriteTransaction {
  public:
    // Throws Error when the transaction cannot begin (the database stayed busy).
    explicit WriteTransaction(Connection& db);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    // Makes the changes lasting. Throws Error when the commit fails; the transaction is then
    // rolled back when the object ends.
    void commit();

  private:
    void run(const char* embedded, const char* server);

    Connection& db_;
    bool nested_ = false;
    bool open_ = true;
};

}  // namespace qv::db
