#pragma once
// What the runners are tested on: a private in-memory database with the whole schema, a logged-in
// user with the working context set, the program directories in a scratch folder, the operating
// system's services recorded instead of used, and a scripted user for the message boxes.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/os/recording_os.h"
#include "platform/runtime/files/text_codec.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/siblings/call_log.h"
#include "platform/siblings/vordef.h"
#include "platform/temba/globals.h"
#include "platform/temba/record_buffers.h"
#include "platform/vorrun/context.h"
#include "platform/vorrun/rights.h"

namespace qv::framework::testing {

namespace fs = std::filesystem;

// Records, with each program started, how many sibling calls came before it.
class StartOrderOs : public os::RecordingOs {
  public:
    int startProgram(const os::ProgramStart& start) override {
        siblingCallsBeforeStart.push_back(siblings::siblingCalls().size());
        return RecordingOs::startProgram(start);
    }
    std::vector<std::size_t> siblingCallsBeforeStart;
};

class RunnerTest : public ::testing::Test {
  protected:
    static constexpr std::int32_t kUser = 7;

    void SetUp() override {
        db_ = std::shared_ptr<db::SqliteConnection>(db::SqliteConnection::open(":memory:"));
        db::applySchema(*db_);
        db::setCurrentConnection(db_);
        vorrun::setContext({kUser, 1});
        vorrun::LADUJUPRAWNIENIARAPORTU();

        dir_ = fs::temp_directory_path() /
               ("qv_runners_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "tmp");
        os_.temporary = (dir_ / "tmp").string() + "/";

        temba::GLO& g = temba::glo();
        g = temba::GLO{};
        g.ID_UZYTKOWNIKA = kUser;
        g.ID_FIRMY = 1;
        g.ID_MAGAZYNU = 3;
        g.OWNERNAME = "serwer,tovarix,jan,Tajne!1";
        g.PATH = (dir_ / "Program Łódź").string();
        g.LOCALPATH = (dir_ / "lokalny").string();
        g.DATA_OD = 80000;
        g.DATA_DO = 80030;
        g.ZAKRESOPIS = "Styczeń 2019";
        temba::parametryRaportu().clear();
        temba::raport() = temba::RAPORT{};
        siblings::clearSiblingCalls();
        siblings::clearSlotAnswers();
        script("");
    }

    void TearDown() override {
        EXPECT_EQ(screen_->remaining(), 0u);
        win::installScreen(nullptr);
        siblings::clearSlotAnswers();
        db::setCurrentConnection(nullptr);
        vorrun::setContext({});
        fs::remove_all(dir_);
    }

    void sql(std::string_view statement) { db_->executeNative(statement); }

    // Every row of a statement run through the current connection, columns joined with "|".
    std::vector<std::string> rows(std::string_view statement) {
        std::vector<std::string> out;
        auto cursor = db::currentConnection()->run(statement);
        while (cursor->next()) {
            std::string row;
            for (int k = 0; k < cursor->columnCount(); ++k) {
                row += (k ? "|" : "") + cursor->text(k);
            }
            out.push_back(row);
        }
        return out;
    }

    // The user's next answers; any box or window they do not foresee fails the test.
    void script(std::string_view steps) {
        screen_ = std::make_shared<win::ScriptedScreen>(steps);
        win::installScreen(screen_);
    }

    bool transcriptHas(std::string_view text) const {
        for (const std::string& line : screen_->transcript()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // A CP1250 file's lines as UTF-8, line ends removed.
    static std::vector<std::string> fileLines(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::vector<std::string> lines;
        std::istringstream text(files::cp1250ToUtf8(bytes.str()));
        for (std::string line; std::getline(text, line);) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            lines.push_back(line);
        }
        return lines;
    }

    // The VORDEF calls of the sibling log, one text each.
    static std::vector<std::string> slotCalls() { return siblings::siblingCallTexts("VORDEF"); }

    std::shared_ptr<db::SqliteConnection> db_;
    std::shared_ptr<win::ScriptedScreen> screen_;
    fs::path dir_;
    StartOrderOs os_;
    os::ScopedOsServices osScope_{os_};
};

}  // namespace qv::framework::testing
