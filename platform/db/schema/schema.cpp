#include "platform/db/schema/schema.h"

#include <string>

namespace qv::db {
namespace {

// Runs the scripts in one transaction; an error rolls every script back and names the
// script that failed.
void applyScripts(SqliteConnection& connection, std::span<const SchemaScript> scripts) {
    connection.executeNative("savepoint apply_schema");
    try {
        for (const SchemaScript& script : scripts) {
            try {
                connection.executeNative(script.sql);
            } catch (const Error& error) {
                throw Error(error.code(), std::string(script.name) + ": " + error.what());
            }
        }
    } catch (...) {
        connection.executeNative("rollback to apply_schema; release apply_schema");
        throw;
    }
    connection.executeNative("release apply_schema");
}

}  // namespace

void applyTables(SqliteConnection& connection) {
    applyScripts(connection, tableScripts());
}

void applyIndexes(SqliteConnection& connection) {
    applyScripts(connection, indexScripts());
}

void applySchema(SqliteConnection& connection) {
    applyTables(connection);
    applyIndexes(connection);
}

}  // namespace qv::db
