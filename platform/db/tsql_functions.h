#pragma once
// The SQLite functions behind the T-SQL bridge: operators decided by the values' types at
// run time (tsql_add, tsql_sub, tsql_div, tsql_mod), convert and cast, date functions,
// text functions with SQL Server's meaning, and like with the server collation.

#include <chrono>
#include <functional>

struct sqlite3;

namespace qv::db {

using Clock = std::function<std::chrono::system_clock::time_point()>;

// Registers the functions on a connection. clock is read by getdate(); it must outlive
// the connection.
void registerTsqlFunctions(sqlite3* db, const Clock* clock);

}  // namespace qv::db
