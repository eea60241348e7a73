#pragma once
// The rows of a cursor as texts, for comparing a statement's result with a table of cases.

#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace qv::testing {

using Rows = std::vector<std::vector<std::string>>;

// Every row the cursor gives, each column as its text and a null as "NULL".
inline Rows allRows(db::Cursor& cursor) {
    Rows rows;
    while (cursor.next()) {
        std::vector<std::string> row;
        for (int i = 0; i < cursor.columnCount(); ++i) {
            row.push_back(cursor.isNull(i) ? "NULL" : cursor.text(i));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace qv::testing
