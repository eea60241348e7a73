// The check journal's option window, reached through the QZ router as the print window reaches
// it: the categories box stores 0 when ticked, the keys are saved in their order, Enter moves
// on, and the window keeps no position.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/module.h"
#include "framework/raport_kontroli_systemu/raport_kontroli_systemu.h"
#include "framework/routers/option_window_registry.h"
#include "framework/routers/variant_routers.h"
#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/context.h"
#include "platform/vorrun/variants.h"

namespace qv::framework {
namespace {

namespace fs = std::filesystem;

// The scripted user, who also notes every background colour a control of the window has when
// the user acts.
class ColourWatch final : public win::Screen {
  public:
    explicit ColourWatch(std::string steps)
        : script_(std::make_shared<win::ScriptedScreen>(steps)) {}
    win::Input nextEvent(win::Window& window) override {
        for (int field : window.fields()) {
            if (window.control(field).background != win::color::None) {
                coloured.push_back(window.control(field).use);
            }
        }
        return script_->nextEvent(window);
    }
    int message(const win::MessageBox& box) override { return script_->message(box); }
    int popup(const win::PopupMenu& menu) override { return script_->popup(menu); }
    std::optional<std::string> fileDialog(const win::FileDialog& dialog) override {
        return script_->fileDialog(dialog);
    }
    void opened(const win::Window& window) override { script_->opened(window); }
    void closed(const win::Window& window) override { script_->closed(window); }

    std::vector<std::string> coloured;

  private:
    std::shared_ptr<win::ScriptedScreen> script_;
};

class JournalWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("qv_journal_war_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        temba::glo() = temba::GLO{};
        temba::glo().PATH_INI = (dir_ / "quorvane.ini").string();
        temba::glo().LOCALPATH = dir_.string();
        module_ = std::make_unique<app::LoadedModule>();
        db_ = db::SqliteConnection::open(":memory:");
        db::applySchema(*db_);
        db::setCurrentConnection(db_);
        vorrun::setContext({1, 1});
        registerRaportKontroliSystemu();
        vorrun::INICJUJWARIANT(0, 0);
    }
    void TearDown() override {
        win::installScreen(nullptr);
        db::setCurrentConnection(nullptr);
        vorrun::setContext({});
        module_.reset();
        temba::glo() = temba::GLO{};
        fs::remove_all(dir_);
    }

    std::shared_ptr<win::ScriptedScreen> script(const std::string& steps) {
        auto screen = std::make_shared<win::ScriptedScreen>(steps);
        win::installScreen(screen);
        return screen;
    }

    // The saved parameters of a variant in the order they were written.
    std::string saved(double variant) {
        auto cursor = db_->run("select KLUCZ, WARTOSC from WARIANT_PARAMETR where ID_WARIANTU=" +
                               std::to_string(static_cast<long long>(variant)) + " order by rowid");
        std::string out;
        while (cursor->next()) {
            out += (out.empty() ? "" : " ") + cursor->text(0) + "=" + cursor->text(1);
        }
        return out;
    }

    fs::path dir_;
    std::unique_ptr<app::LoadedModule> module_;
    std::shared_ptr<db::SqliteConnection> db_;
};

TEST_F(JournalWindow, NewVariantOpensWithCategoriesTickedAndStoresThemAsZero) {
    // The window opens on a new variant with the categories box ticked and the details box
    // clear; Enter leaves the name for the first box.
    auto screen = script(
        "window \"Edycja wariantu\"\n"
        "type ?NAZWAWARIANTU Pełny\n"
        "press ?Infotech\n"
        "press ?OK\n");
    double variant = 0;
    EXPECT_EQ(EDYCJAWARIANTU(210, variant), "Pełny");
    ASSERT_GT(variant, 0);
    EXPECT_EQ(saved(variant), "DrukujKat=0 Infotech=1");

    // Unticking the categories stores 1; the details box keeps what was saved.
    script(
        "window \"Edycja wariantu\"\n"
        "press ?DrukujKat\n"
        "press ?OK\n");
    EXPECT_EQ(EDYCJAWARIANTU(210, variant), "Pełny");
    EXPECT_EQ(saved(variant), "DrukujKat=1 Infotech=1");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
}

TEST_F(JournalWindow, ControlsCaptionsAndNavigation) {
    std::string description;
    auto screen = script("window \"Edycja wariantu\"\nselect ?NAZWAWARIANTU\nkey Enter\n");
    double variant = 0;
    try {
        EDYCJAWARIANTU(210, variant);
        FAIL() << "the window waited for nothing";
    } catch (const win::UnscriptedWait& wait) {
        description = wait.what();
    }
    for (const char* text :
         {"Paramtery raportu kontroli systemu", " Drukuj kategorie funkcji kontrolnych",
          " Drukuj (jeśli są) dodatkowe informacje techniczne", "Zatwierdź", "Anuluj", "F10", "Esc",
          "Nazwa wariantu"}) {
        EXPECT_NE(description.find(text), std::string::npos) << text << "\n" << description;
    }
    // Enter left the name for the categories box.
    const std::size_t box = description.find("?DrukujKat");
    ASSERT_NE(box, std::string::npos);
    EXPECT_NE(description.substr(box, description.find('\n', box) - box).find("[focus]"),
              std::string::npos)
        << description;
}

TEST_F(JournalWindow, EnterMovesOnWithoutHighlightAndNoPositionIsKept) {
    auto screen = std::make_shared<ColourWatch>(
        "window \"Edycja wariantu\"\n"
        "type ?NAZWAWARIANTU Bez kategorii\n"
        "select ?NAZWAWARIANTU\n"
        "key Enter\n"
        "key Space\n"
        "press ?OK\n");
    win::installScreen(screen);
    double variant = 0;
    EXPECT_EQ(EDYCJAWARIANTU(210, variant), "Bez kategorii");
    EXPECT_TRUE(screen->coloured.empty()) << screen->coloured.front();
    // Enter moved from the name to the categories box, which Space unticked.
    EXPECT_EQ(saved(variant), "DrukujKat=1 Infotech=0");
    std::ifstream ini(temba::glo().PATH_INI);
    std::stringstream text;
    text << ini.rdbuf();
    EXPECT_EQ(text.str().find("RaportKontroliSystemu_War"), std::string::npos) << text.str();

    // Cancelled: nothing stored, the previous name back.
    script("window \"Edycja wariantu\"\npress ?DrukujKat\npress ?CANCEL\n");
    EXPECT_EQ(EDYCJAWARIANTU(210, variant), "");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    EXPECT_EQ(saved(variant), "DrukujKat=1 Infotech=0");
}

}  // namespace
}  // namespace qv::framework
