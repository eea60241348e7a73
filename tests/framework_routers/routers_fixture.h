#pragma once
// The database and screen variant editing is tested on: a private in-memory database with the
// whole schema made the current connection, a logged-in user, a scripted user for boxes and
// windows, and the module's option switches and report-parameter group cleared.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/output_state.h"
#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/context.h"

namespace qv::framework::testing {

class RoutersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::shared_ptr<db::SqliteConnection>(db::SqliteConnection::open(":memory:"));
        db::applySchema(*db_);
        db::setCurrentConnection(db_);
        vorrun::setContext({7, 1});
        temba::parametryRaportu().clear();
        app::outputState().DostepneOpcjeQZ = {};
        temba::GLOBALRESPONSE = 0;
    }

    void TearDown() override {
        win::installScreen(nullptr);
        db::setCurrentConnection(nullptr);
        vorrun::setContext({});
    }

    // Installs a scripted user with these steps; a box or window the script does not answer
    // fails the test.
    std::shared_ptr<win::ScriptedScreen> script(std::string_view steps) {
        auto screen = std::make_shared<win::ScriptedScreen>(steps);
        win::installScreen(screen);
        return screen;
    }

    void sql(std::string_view statement) { db_->executeNative(statement); }

    std::string value(std::string_view statement) {
        auto cursor = db_->run(statement);
        return cursor->next() ? cursor->text(0) : std::string("<no row>");
    }

    std::shared_ptr<db::SqliteConnection> db_;
};

}  // namespace qv::framework::testing
