#pragma once
// Helpers of the database tests: reading all rows of a statement as texts.

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace qv::db::testing {

using Rows = std::vector<std::vector<std::string>>;

inline Rows readAll(Connection& db, std::string_view sql) {
    auto cursor = db.run(sql);
    Rows out;
    while (cursor->next()) {
        std::vector<std::string> row;
        for (int i = 0; i < cursor->columnCount(); ++i) {
            row.push_back(cursor->isNull(i) ? "<null>" : cursor->text(i));
        }
        out.push_back(std::move(row));
    }
    return out;
}

}  // namespace qv::db::testing
