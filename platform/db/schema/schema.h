#pragma once
// The embedded database's schema: every table, view and index the library reads, as plain
// SQLite scripts compiled into the binary and applied in a fixed order.

#include <span>
#include <string_view>

#include "platform/db/sqlite_connection.h"

namespace qv::db {

// The database's version (GLO:WERSJABAZY, printed in the footers) is the system-wide
// configuration value of this key: PARAMETR_KONFIGURACJI with ZAKRES 's' and ID_UZYTKOWNIKA 0.
inline constexpr std::string_view kVersionKey = "WersjaBazy";

// One schema script: its file name and its SQL text.
struct SchemaScript {
    std::string_view name;
    std::string_view sql;
};

// The table and view scripts in the order they are applied.
std::span<const SchemaScript> tableScripts();
// The index scripts, applied after the tables.
std::span<const SchemaScript> indexScripts();

// Creates every table, view and index that is missing. Safe to run on a database that
// already has them (every statement is "if not exists"). Runs in one transaction: on an
// error nothing is left half-made and the driver's error is thrown.
void applySchema(SqliteConnection& connection);

// The two halves of applySchema, for bulk loading: tables and views first, indexes after
// the rows are in.
void applyTables(SqliteConnection& connection);
void applyIndexes(SqliteConnection& connection);

}  // namespace qv::db
