#pragma once
// The database and screen the library's services are tested on: a private in-memory database
// with the whole schema (and this library's own tables), made the current connection, a logged-in
// user, and a scripted user that answers the boxes and windows.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/vorrun/context.h"

namespace qv::vorrun::testing {

class VorrunTest : public ::testing::Test {
  protected:
    static constexpr std::int32_t kUser = 7;
    static constexpr std::int32_t kOtherUser = 8;

    void SetUp() override {
        db_ = std::shared_ptr<db::SqliteConnection>(db::SqliteConnection::open(":memory:"));
        db::applySchema(*db_);
        db::setCurrentConnection(db_);
        setContext({kUser, 1});
    }

    void TearDown() override {
        db::VAX().close();
        db::VAX1().close();
        db::VAX2().close();
        win::installScreen(nullptr);
        db::setCurrentConnection(nullptr);
        setContext({});
    }

    // Installs a scripted user with these steps; the test fails when a box or window comes
    // that the script does not answer.
    std::shared_ptr<win::ScriptedScreen> script(std::string_view steps) {
        auto screen = std::make_shared<win::ScriptedScreen>(steps);
        win::installScreen(screen);
        return screen;
    }

    void sql(std::string_view statement) { db_->executeNative(statement); }

    // Every row of a statement, columns joined with "|".
    std::vector<std::string> rows(std::string_view statement) {
        std::vector<std::string> out;
        auto cursor = db_->run(statement);
        while (cursor->next()) {
            std::string row;
            for (int k = 0; k < cursor->columnCount(); ++k) {
                row += (k ? "|" : "") + cursor->text(k);
            }
            out.push_back(row);
        }
        return out;
    }

    std::shared_ptr<db::SqliteConnection> db_;
};

}  // namespace qv::vorrun::testing
