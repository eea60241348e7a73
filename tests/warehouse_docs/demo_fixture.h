#pragma once
// The demo database, made once for every test of the folder, and what its warehouse cases hold.

#include <memory>
#include <string>
#include <vector>

#include "platform/db/demo/demo.h"
#include "platform/db/sqlite_connection.h"

namespace qv::warehouse_docs::testing {

inline std::shared_ptr<db::SqliteConnection> demoDatabase() {
    static std::shared_ptr<db::SqliteConnection> db = [] {
        std::shared_ptr<db::SqliteConnection> connection = db::SqliteConnection::open(":memory:");
        db::demo::generate(*connection, db::demo::Options{});
        return connection;
    }();
    return db;
}

// The rows of a statement, each as its text columns.
inline std::vector<std::vector<std::string>> rows(const std::string& sql) {
    std::vector<std::vector<std::string>> out;
    auto cursor = demoDatabase()->run(sql);
    while (cursor->next()) {
        std::vector<std::string> row;
        for (int i = 0; i < cursor->columnCount(); ++i) {
            row.push_back(cursor->text(i));
        }
        out.push_back(row);
    }
    return out;
}

inline std::string first(const std::string& sql) {
    const auto found = rows(sql);
    return found.empty() || found[0].empty() ? std::string() : found[0][0];
}

inline double idOf(const std::string& sql) {
    const std::string text = first(sql);
    return text.empty() ? 0 : std::stod(text);
}

}  // namespace qv::warehouse_docs::testing
