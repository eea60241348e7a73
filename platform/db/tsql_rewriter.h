#pragma once
// Rewrites one T-SQL text into SQLite SQL that gives SQL Server's meaning, with the
// help of the functions registered on every SQLite connection (tsql_add, tsql_div,
// tsql_convert …). What it does not support it refuses with an error that names it.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/routines.h"

namespace qv::db {

struct RewrittenStatement {
    // SQLite SQL to run; for a procedure call, the select that computes its arguments
    // (empty when it has none).
    std::string sql;
    // Set when the text calls a registered procedure ("exec name args", "call name(args)").
    std::string procedure;
    // The T-SQL statements the text holds (a procedure call is one).
    std::size_t statements = 1;
    bool isProcedure() const { return !procedure.empty(); }
};

// Tells the kind of a registered routine by name (without "dbo."), if there is one.
using RoutineLookup = std::function<std::optional<RoutineKind>(std::string_view name)>;

// Throws qv::db::Error for a construct the bridge does not support, naming it.
RewrittenStatement rewriteTsql(std::string_view tsql, const RoutineLookup& lookup);

}  // namespace qv::db
