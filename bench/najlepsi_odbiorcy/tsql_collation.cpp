// A loadable SQLite extension for the sqlite3 shell that registers the "TSQL" collation of our
// text columns with the same comparison the library's connection uses, so that the shell can
// run the same statements on the same database (indexes included) for the comparison.

#include <sqlite3ext.h>

#include <string_view>

#include "platform/db/collation.h"

SQLITE_EXTENSION_INIT1

namespace {

int compare(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return qv::db::compareText(
        std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(lengthA)),
        std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(lengthB)));
}

}  // namespace

extern "C" int sqlite3_tsqlcollation_init(sqlite3* db, char**, const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    return sqlite3_create_collation(db, "TSQL", SQLITE_UTF8, nullptr, compare);
}
