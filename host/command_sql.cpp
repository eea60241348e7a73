// sql --db FILE "statement": runs one statement through the T-SQL bridge.

#include <filesystem>

#include "host/commands.h"
#include "platform/db/sqlite_connection.h"

namespace qv::host {

int runSql(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const auto file = arguments.option("db");
    if (!file || arguments.free.size() != 1) {
        throw UsageError("usage: quorvane sql --db FILE \"statement\"");
    }
    // Opening a missing file would create an empty database; a typo must not do that.
    if (!std::filesystem::exists(*file)) {
        err << "no database file " << *file << "\n";
        return 1;
    }
    try {
        auto db = db::SqliteConnection::open(*file);
        auto cursor = db->run(arguments.free.front());
        while (cursor->next()) {
            for (int i = 0; i < cursor->columnCount(); ++i) {
                out << (i > 0 ? "\t" : "") << cursor->text(i);
            }
            out << "\n";
        }
        return 0;
    } catch (const db::Error& error) {
        err << error.what() << "\n";
        return 1;
    }
}

}  // namespace qv::host
