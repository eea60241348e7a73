#pragma once
// The option windows' tests: a work folder of the test's own, the loaded module over an embedded
// database with the schema, the scripted user, and the variants read back from WARIANT_PARAMETR.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/module.h"
#include "framework/routers/variant_routers.h"
#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/variants.h"

namespace qv::testing {

using KeyValues = std::vector<std::pair<std::string, std::string>>;

// The scripted user with a look at each window whenever it waits for the next event.
class WatchedScreen : public win::ScriptedScreen {
  public:
    using win::ScriptedScreen::ScriptedScreen;
    win::Input nextEvent(win::Window& window) override {
        if (onWait) {
            onWait(window);
        }
        return win::ScriptedScreen::nextEvent(window);
    }
    std::function<void(win::Window&)> onWait;
};

class OptionWindowFixture : public ::testing::Test {
  protected:
    // The folder /tmp/<prefix><pid>_<test>, the globals cleared and pointed into it.
    void openWork(const std::string& prefix) {
        dir_ = std::filesystem::temp_directory_path() /
               (prefix + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        temba::glo() = temba::GLO{};
        temba::glo().PATH_INI = (dir_ / "quorvane.ini").string();
        temba::glo().LOCALPATH = dir_.string();
    }
    // The loaded module and the embedded database with the schema, made the current one.
    void openDatabase() {
        module_ = std::make_unique<app::LoadedModule>();
        db_ = db::SqliteConnection::open(":memory:");
        db::applySchema(*db_);
        db::setCurrentConnection(db_);
    }
    void TearDown() override {
        scope_.reset();
        db::setCurrentConnection(nullptr);
        db_.reset();
        module_.reset();
        temba::glo() = temba::GLO{};
        std::filesystem::remove_all(dir_);
    }

    // Opens the report's option window through the router on the variant and answers it with
    // the script. What the window showed when it first waited: its parameter values, "title" and
    // "focus" (the focused control's use); the router's answer, the variant's name, is kept in
    // windowName_.
    std::map<std::string, std::string> openThroughRouter(double report, double& variant,
                                                         const std::string& steps) {
        std::map<std::string, std::string> first;
        script(steps).onWait = [&](win::Window& w) {
            if (first.empty()) {
                first = parameterValues(w);
                first["title"] = w.title();
                first["focus"] = w.control(w.focus()).use;
            }
        };
        windowName_ = framework::EDYCJAWARIANTU(report, variant);
        return first;
    }

    WatchedScreen& script(std::string_view text) {
        scope_.reset();
        screen_ = std::make_shared<WatchedScreen>(text);
        scope_ = std::make_unique<win::ScreenScope>(screen_);
        return *screen_;
    }

    double savedVariant(double report, const std::string& name, const KeyValues& values) {
        vorrun::INICJUJWARIANT(report, 0);
        for (const auto& [key, value] : values) {
            vorrun::ZAPISZWARTOSCPARAMETRU(key, value);
        }
        const double id = vorrun::ZAPISZWARIANT(report, 0, name, "");
        vorrun::INICJUJWARIANT(0, 0);
        return id;
    }
    double savedVariant(double report, const KeyValues& values) {
        return savedVariant(report, "Zapisany", values);
    }

    // The variant's rows in the order they were written.
    KeyValues stored(double variant) {
        KeyValues out;
        auto cursor = db_->run("select KLUCZ, WARTOSC from WARIANT_PARAMETR where ID_WARIANTU=" +
                               std::to_string(static_cast<int>(variant)) + " order by rowid");
        while (cursor->next()) {
            out.emplace_back(cursor->text(0), cursor->text(1));
        }
        return out;
    }
    // A saved variant keeps its keys' first order; a new one takes the window's.
    std::map<std::string, std::string> byKey(double variant) {
        const KeyValues rows = stored(variant);
        return {rows.begin(), rows.end()};
    }

    // A classifier column of a kind ("Dokument_handlowy", …), captioned "Pole <number>".
    void classifierColumn(std::string_view kind, int number, bool inUse = true) {
        db_->execute("insert into KLASYFIKATOR_KOLUMNA (RODZAJ, NR, NAZWA, UZYWANY) values ('" +
                     std::string(kind) + "'," + std::to_string(number) + ",'Pole " +
                     std::to_string(number) + "'," + (inUse ? "1" : "0") + ")");
    }
    // The classifier checklist ?PolaDodatkowe as the user sees it: "caption*" for a chosen row.
    static std::string checklistShown(const win::Window& w) {
        std::string out;
        for (const win::Row& row : w.control(w.feq("?PolaDodatkowe")).rows) {
            out +=
                (out.empty() ? "" : ",") + row[0].text + (row[0].icon == "~boxon.ico" ? "*" : "");
        }
        return out;
    }
    // The values the parameter controls ("?PAR:…", not their prompts and captions) show.
    static std::map<std::string, std::string> parameterValues(const win::Window& w) {
        std::map<std::string, std::string> shown;
        for (int feq : w.fields()) {
            const win::Control& c = w.control(feq);
            if (c.use.starts_with("?PAR:") && c.kind != win::Kind::Prompt &&
                c.kind != win::Kind::String) {
                shown[c.use] = c.value;
            }
        }
        return shown;
    }

    // Whether some line of the screen's transcript holds the text.
    bool told(const std::string& text) const {
        for (const std::string& line : screen_->transcript()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    // The message boxes shown, a line each.
    std::string messageBoxes() const {
        std::string boxes;
        for (const std::string& line : screen_->transcript()) {
            boxes += line.starts_with("message box") ? line + "\n" : "";
        }
        return boxes;
    }

    std::string windowName_;
    std::filesystem::path dir_;
    std::unique_ptr<app::LoadedModule> module_;
    std::shared_ptr<db::SqliteConnection> db_;
    std::shared_ptr<WatchedScreen> screen_;
    std::unique_ptr<win::ScreenScope> scope_;
};

}  // namespace qv::testing
