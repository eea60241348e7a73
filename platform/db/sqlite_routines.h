#pragma once
// Makes registered server routines callable from SQLite: scalar functions as SQLite
// functions, table-valued functions as eponymous virtual tables whose hidden columns
// take the arguments (so "from f(1, 2) a" and joins work).

#include <memory>
#include <vector>

#include "platform/db/routines.h"

struct sqlite3;

namespace qv::db {

// What a registered routine needs at call time. The connection keeps these alive.
struct RoutineBinding {
    std::shared_ptr<const Routine> routine;
    Connection* connection;
};

// Registers one scalar or table-valued function on db (procedures need nothing). False
// when SQLite refuses, as it does while a statement that uses the old one runs.
bool bindRoutine(sqlite3* db, RoutineBinding& binding);

}  // namespace qv::db
