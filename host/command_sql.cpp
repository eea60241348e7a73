// sql --db FILE "statements": runs a batch through the T-SQL bridge, all or nothing.

#include <filesystem>
#include <sstream>

#include "host/commands.h"
#include "platform/db/sqlite_connection.h"

namespace qv::host {
namespace {

// The rows of the batch's last statement, tab-separated, one line each.
std::string runBatch(db::SqliteConnection& db, const std::string& batch) {
    std::ostringstream rows;
    auto cursor = db.runBatch(batch);
    while (cursor->next()) {
        for (int i = 0; i < cursor->columnCount(); ++i) {
            rows << (i > 0 ? "\t" : "") << cursor->text(i);
        }
        rows << "\n";
    }
    return rows.str();
}

}  // namespace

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
        // One transaction: a statement that fails takes back what the ones before it changed.
        db->executeNative("begin");
        std::string rows;
        try {
            rows = runBatch(*db, arguments.free.front());
            db->executeNative("commit");
        } catch (const db::Error&) {
            db->executeNative("rollback");
            throw;
        }
        out << rows;
        return 0;
    } catch (const db::Error& error) {
        err << error.what() << "\n";
        return 1;
    }
}

}  // namespace qv::host
