#pragma once
// A suite of statement tests over one demo database of the default seed and scale, made once
// for the suite, with the small readers the tests ask it through.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/demo/demo.h"

namespace qv::db::demo {

class DemoStatementsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        db_ = SqliteConnection::open(":memory:").release();
        generate(*db_, Options{});
    }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }

    // The first column of the first row.
    static std::string first(const std::string& sql) {
        auto cursor = db_->run(sql);
        EXPECT_TRUE(cursor->next()) << sql;
        return cursor->text(0);
    }
    // Every row, each column as text; a failed statement fails the test and gives none.
    static std::vector<std::vector<std::string>> all(const std::string& sql) {
        std::vector<std::vector<std::string>> rows;
        try {
            auto cursor = db_->run(sql);
            while (cursor->next()) {
                std::vector<std::string> row;
                for (int i = 0; i < cursor->columnCount(); ++i) {
                    row.push_back(cursor->text(i));
                }
                rows.push_back(row);
            }
        } catch (const Error& e) {
            ADD_FAILURE() << sql << "\n" << e.what();
        }
        return rows;
    }
    // The number of rows, -1 when the statement failed.
    static long long rows(const std::string& sql) {
        long long n = 0;
        try {
            auto cursor = db_->run(sql);
            while (cursor->next()) {
                ++n;
            }
        } catch (const Error& e) {
            ADD_FAILURE() << sql << "\n" << e.what();
            return -1;
        }
        return n;
    }

    static inline SqliteConnection* db_ = nullptr;
};

}  // namespace qv::db::demo
