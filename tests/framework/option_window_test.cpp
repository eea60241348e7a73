// The option-window shape on the model window of the customers and suppliers ranking: the
// scripted user creates, edits and refuses variants, and what was saved is read back from the
// embedded database the way a report reads it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "app/module.h"
#include "framework/najlepsi_odbiorcy_war.h"
#include "framework/option_windows.h"
#include "framework/variant_window.h"
#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/temba/tooltip.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/variants.h"

namespace qv::framework {
namespace {

constexpr std::int32_t Highlight = 0xCCFFFF;

// The scripted user, who also lets the test look at the window each time it waits for input.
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

// What the user sees of the model window: the name, the two parameters, the focus and the
// painted controls.
std::string modelState(const win::Window& w) {
    std::string out = "name=" + w.value("?NAZWAWARIANTU") + " topok=" + w.value("?PAR:TOPOK") +
                      " top=" + w.value("?PAR:TOP");
    if (!w.enabled(w.feq("?PAR:TOP"))) {
        out += " disabled";
    }
    out += " focus=" + w.useName(w.focus());
    for (int feq : w.fields()) {
        if (w.control(feq).background == Highlight) {
            out += " painted=" + w.useName(feq);
        }
    }
    return out;
}

class OptionWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("qv_option_window_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        temba::glo() = temba::GLO{};
        temba::glo().PATH_INI = (dir_ / "quorvane.ini").string();
        temba::glo().LOCALPATH = dir_.string();
        temba::XTOOLTIP().reset();
        module_ = std::make_unique<app::LoadedModule>();
        auto connection =
            std::shared_ptr<db::SqliteConnection>(db::SqliteConnection::open(":memory:"));
        db::applySchema(*connection);
        db::setCurrentConnection(connection);
        vorrun::INICJUJWARIANT(0, 0);
    }
    void TearDown() override {
        db::setCurrentConnection(nullptr);
        module_.reset();
        temba::glo() = temba::GLO{};
        temba::XTOOLTIP().reset();
        std::filesystem::remove_all(dir_);
    }

    // Installs the script for the length of the test; the state at each wait is kept.
    WatchedScreen& script(std::string_view text) {
        scope_.reset();  // the previous script's screen goes first
        screen_ = std::make_shared<WatchedScreen>(text);
        scope_ = std::make_unique<win::ScreenScope>(screen_);
        screen_->onWait = [this](win::Window& w) { states.push_back(modelState(w)); };
        return *screen_;
    }

    // A variant saved beforehand, as another session of the application left it.
    double savedVariant(double report, const std::string& name, const std::string& topOk,
                        const std::string& top) {
        vorrun::INICJUJWARIANT(report, 0);
        vorrun::ZAPISZWARTOSCPARAMETRU(KluczTopOK, topOk);
        vorrun::ZAPISZWARTOSCPARAMETRU(KluczTop, top);
        double id = vorrun::ZAPISZWARIANT(report, 0, name, "");
        vorrun::INICJUJWARIANT(0, 0);
        return id;
    }

    // The variant as a report run reads it.
    std::string readBack(double report, double variant) {
        vorrun::INICJUJWARIANT(0, 0);
        vorrun::INICJUJWARIANT(report, variant);
        return "TopOK=" + vorrun::WARTOSCPARAMETRU(KluczTopOK) +
               " Top=" + vorrun::WARTOSCPARAMETRU(KluczTop);
    }

    std::string variants(double report) {
        std::string out;
        auto cursor = db::currentConnection()->run(
            "select ID_WARIANTU, NAZWA from WARIANT where ID_RAPORTU=" +
            std::to_string(static_cast<int>(report)) + " order by ID_WARIANTU");
        while (cursor->next()) {
            out += (out.empty() ? "" : ", ") + cursor->text(0) + ":" + cursor->text(1);
        }
        return out;
    }

    std::vector<std::string> states;
    std::filesystem::path dir_;
    std::unique_ptr<app::LoadedModule> module_;
    std::shared_ptr<WatchedScreen> screen_;
    std::unique_ptr<win::ScreenScope> scope_;
};

TEST_F(OptionWindowTest, NewVariantIsSavedWithTheKeyboardAndReadBackByTheReport) {
    script(
        "window \"Edycja wariantu\"\n"
        "type ?NAZWAWARIANTU Najlepsi odbiorcy\n"
        "key Enter\n"  // to the check box, not the default button
        "key Space\n"  // ticking it offers 10 positions
        "key Enter\n"
        "type ?PAR:TOP 25\n"
        "key F10\n");
    double variant = 0;
    std::string name = NajlepsiOdbiorcy_War(11, variant, "");

    EXPECT_EQ(name, "Najlepsi odbiorcy");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_EQ(variant, 1);
    ASSERT_GE(states.size(), 5u);
    EXPECT_EQ(states[0],
              "name= topok=0 top=0 disabled focus=?NAZWAWARIANTU painted=?NAZWAWARIANTU");
    EXPECT_EQ(states[2],
              "name=Najlepsi odbiorcy topok=0 top=0 disabled focus=?PAR:TOPOK "
              "painted=?PAR:TOPOK");
    EXPECT_EQ(states[3],
              "name=Najlepsi odbiorcy topok=1 top=10 focus=?PAR:TOPOK "
              "painted=?PAR:TOPOK");
    EXPECT_EQ(states[4], "name=Najlepsi odbiorcy topok=1 top=10 focus=?PAR:TOP painted=?PAR:TOP");
    EXPECT_EQ(readBack(11, variant), "TopOK=1 Top=25");
    EXPECT_EQ(variants(11), "1:Najlepsi odbiorcy");
}

TEST_F(OptionWindowTest, ExistingVariantIsEditedInPlaceFromTheHostEntry) {
    double id = savedVariant(52, "Dostawcy", "1", "5");
    script(
        "window \"Edycja wariantu\"\n"
        "press ?PAR:TOPOK\n"  // unticking clears and closes the count
        "type ?NAZWAWARIANTU Dostawcy bez limitu\n"
        "press ?OK\n");
    double variant = id;
    std::string name = otworzOknoOpcji(52, variant);

    EXPECT_EQ(name, "Dostawcy bez limitu");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_EQ(variant, id);
    EXPECT_EQ(states[0], "name=Dostawcy topok=1 top=5 focus=?NAZWAWARIANTU painted=?NAZWAWARIANTU");
    EXPECT_EQ(states[1],
              "name=Dostawcy topok=0 top=0 disabled focus=?NAZWAWARIANTU "
              "painted=?NAZWAWARIANTU");
    EXPECT_EQ(readBack(52, variant), "TopOK=0 Top=0");
    EXPECT_EQ(variants(52), "1:Dostawcy bez limitu");
}

TEST_F(OptionWindowTest, RankingWithoutCountIsRefusedAndNothingIsSaved) {
    auto& screen = script(
        "window \"Edycja wariantu\"\n"
        "type ?NAZWAWARIANTU Ranking\n"
        "press ?PAR:TOPOK\n"
        "type ?PAR:TOP 0\n"
        "press ?OK\n"
        "answer OK\n"
        "press ?CANCEL\n");
    double variant = 0;
    std::string name = NajlepsiOdbiorcy_War(11, variant, "");

    EXPECT_EQ(name, "");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    EXPECT_EQ(states.back(), "name=Ranking topok=1 top=0 focus=?PAR:TOP painted=?PAR:TOP");
    std::string boxes;
    for (const std::string& line : screen.transcript()) {
        boxes += line.starts_with("message box") ? line + "\n" : "";
    }
    EXPECT_EQ(boxes,
              "message box \"TOVARIX: Ostrzeżenie\": \"Proszę wprowadzić ilość pozycji "
              "rankingu.\", buttons [OK] -> OK\n");
    EXPECT_EQ(variants(11), "");
}

TEST_F(OptionWindowTest, RefusedSaveStaysOnTheNameAndTheNextOkSavesANewVariant) {
    double alfa = savedVariant(11, "Alfa", "1", "3");
    savedVariant(11, "Beta", "0", "0");
    double variant = alfa;
    double idAfterRefusal = -1;
    script(
        "type ?NAZWAWARIANTU Beta\n"
        "select ?PAR:TOP\n"
        "press ?OK\n"
        "answer OK\n"
        "type ?NAZWAWARIANTU Gamma\n"
        "press ?OK\n");
    screen_->onWait = [&](win::Window& w) {
        states.push_back(modelState(w));
        if (states.size() == 4) {
            idAfterRefusal = variant;
        }
    };
    std::string name = NajlepsiOdbiorcy_War(11, variant, "Alfa");

    ASSERT_GE(states.size(), 4u);
    EXPECT_EQ(states[2], "name=Beta topok=1 top=3 focus=?PAR:TOP painted=?PAR:TOP");
    EXPECT_EQ(states[3], "name=Beta topok=1 top=3 focus=?NAZWAWARIANTU painted=?NAZWAWARIANTU");
    EXPECT_EQ(idAfterRefusal, 0);
    EXPECT_EQ(name, "Gamma");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_EQ(variant, 3);
    EXPECT_EQ(variants(11), "1:Alfa, 2:Beta, 3:Gamma");
    EXPECT_EQ(readBack(11, alfa), "TopOK=1 Top=3");
    EXPECT_EQ(readBack(11, 3), "TopOK=1 Top=3");
}

TEST_F(OptionWindowTest, CancelLeavesTheVariantAndTheCallersIdAsTheyWere) {
    for (const char* cancel : {"press ?CANCEL", "key Esc", "close"}) {
        SCOPED_TRACE(cancel);
        double alfa = savedVariant(11, "Alfa", "1", "3");
        script(std::string("type ?PAR:TOP 7\ntype ?NAZWAWARIANTU Inna\n") + cancel + "\n");
        double variant = alfa;
        EXPECT_EQ(NajlepsiOdbiorcy_War(11, variant, "Alfa"), "Alfa");
        EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
        EXPECT_EQ(variant, alfa);
        EXPECT_EQ(variants(11), "1:Alfa");
        EXPECT_EQ(readBack(11, alfa), "TopOK=1 Top=3");
        db::currentConnection()->execute("delete from WARIANT");
        db::currentConnection()->execute("delete from WARIANT_PARAMETR");
    }
}

TEST_F(OptionWindowTest, ReportWithoutOptionWindowOpensNothing) {
    script("");
    double variant = 4;
    EXPECT_EQ(otworzOknoOpcji(999, variant), "");
    EXPECT_EQ(variant, 4);
    EXPECT_TRUE(states.empty());
}

}  // namespace
}  // namespace qv::framework
