#pragma once
// The shared printout functions are tested on a private in-memory database with the whole
// schema, made the current connection through a wrapper that writes down every statement, with
// the current company 1 and a scripted user who answers the warnings.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/settings.h"

namespace qv::framework::testing {

class RecordingConnection : public db::Connection {
  public:
    explicit RecordingConnection(std::shared_ptr<db::SqliteConnection> db) : db_(std::move(db)) {}
    std::unique_ptr<db::Cursor> run(std::string_view sql) override {
        statements.emplace_back(sql);
        return db_->run(sql);
    }
    long long execute(std::string_view sql) override {
        statements.emplace_back(sql);
        return db_->execute(sql);
    }
    std::vector<std::string> statements;

  private:
    std::shared_ptr<db::SqliteConnection> db_;
};

class PrintoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sqlite_ = db::SqliteConnection::open(":memory:");
        db::applySchema(*sqlite_);
        connection_ = std::make_shared<RecordingConnection>(sqlite_);
        db::setCurrentConnection(connection_);
        temba::glo().ID_FIRMY = 1;
        temba::glo().ID_UZYTKOWNIKA = 1;
    }

    void TearDown() override {
        db::VAX().close();
        db::VAX2().close();
        win::installScreen(nullptr);
        db::setCurrentConnection(nullptr);
        temba::glo().ID_FIRMY = 0;
        temba::glo().ID_UZYTKOWNIKA = 0;
    }

    void sql(std::string_view statements) { sqlite_->executeNative(statements); }
    void setting(std::string_view key, std::string_view value) {
        vorrun::USTAWPARAMKONF("s", key, value);
    }

    // A scripted user who presses OK on every box; the boxes' texts are read from it.
    std::shared_ptr<win::ScriptedScreen> user(int boxes = 0) {
        std::string steps;
        for (int n = 0; n < boxes; ++n) {
            steps += "answer\n";
        }
        screen_ = std::make_shared<win::ScriptedScreen>(steps);
        win::installScreen(screen_);
        return screen_;
    }

    // The texts of the warning boxes shown so far.
    std::vector<std::string> warnings() const {
        const std::string head = "message box \"TOVARIX: Ostrzeżenie\": \"";
        std::vector<std::string> out;
        for (const std::string& line : screen_->transcript()) {
            if (line.rfind(head, 0) == 0) {
                const auto end = line.rfind("\", buttons");
                out.push_back(line.substr(head.size(), end - head.size()));
            }
        }
        return out;
    }

    std::shared_ptr<db::SqliteConnection> sqlite_;
    std::shared_ptr<RecordingConnection> connection_;
    std::shared_ptr<win::ScriptedScreen> screen_;
};

}  // namespace qv::framework::testing
