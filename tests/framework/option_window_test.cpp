// The option-window shape on the model window of the customers and suppliers ranking: the
// scripted user creates, edits and refuses variants, and what was saved is read back from the
// embedded database the way a report reads it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "app/module.h"
#include "framework/najlepsi_odbiorcy/najlepsi_odbiorcy_war.h"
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

// The background by which modelState recognises a painted control. It has to equal the colour the
// window paints with, or the "painted=" parts vanish from the states.
constexpr std::int32_t Highlight = 0xCCFFFF;

// The scripted user, who also lets the test look at the window each time it waits for input.
class WatchedScreen : public win::ScriptedScreen {
  public:
    using win::ScriptedScreen::ScriptedScreen;
    // The callback runs before the script's next step is taken, so the first call sees the window
    // as it opened and each later one sees the result of the step before.
    win::Input nextEvent(win::Window& window) override {
        if (onWait) {
            onWait(window);
        }
        return win::ScriptedScreen::nextEvent(window);
    }
    // May be empty, hence the check before the call: calling an empty std::function throws. A test
    // that sets its own callback must do so after script(), which creates a new screen with the
    // default one.
    std::function<void(win::Window&)> onWait;
};

// What the user sees of the model window: the name, the two parameters, the focus and the
// painted controls.
std::string modelState(const win::Window& w) {
    // The text carries "disabled" only when the count is closed, so a state without that word also
    // asserts that the count can be edited.
    std::string out = "name=" + w.value("?NAZWAWARIANTU") + " topok=" + w.value("?PAR:TOPOK") +
                      " top=" + w.value("?PAR:TOP");
    if (!w.enabled(w.feq("?PAR:TOP"))) {
        out += " disabled";
    }
    out += " focus=" + w.useName(w.focus());
    // Goes over all fields, not just the focused one, so that a highlight left behind on another
    // control adds a second "painted=" and fails the comparison.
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
        // The process id and the test's name keep tests that run at the same time from sharing one
        // directory and its ini file.
        dir_ = std::filesystem::temp_directory_path() /
               ("qv_option_window_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        // The globals outlive a single test, so they are reset first and then pointed at this
        // test's directory, all before the module is created.
        temba::glo() = temba::GLO{};
        temba::glo().PATH_INI = (dir_ / "quorvane.ini").string();
        temba::glo().LOCALPATH = dir_.string();
        temba::XTOOLTIP().reset();
        module_ = std::make_unique<app::LoadedModule>();
        // An in-memory database lives as long as its connection, so each test starts with empty
        // tables. The schema is applied before the connection becomes the current one.
        auto connection =
            std::shared_ptr<db::SqliteConnection>(db::SqliteConnection::open(":memory:"));
        db::applySchema(*connection);
        db::setCurrentConnection(connection);
        connection_ = connection;
        vorrun::INICJUJWARIANT(0, 0);
    }
    void TearDown() override {
        // The current connection is withdrawn before the fixture gives up its own pointer, and the
        // directory goes last, after the module and the globals that name it.
        db::setCurrentConnection(nullptr);
        connection_.reset();
        module_.reset();
        temba::glo() = temba::GLO{};
        temba::XTOOLTIP().reset();
        std::filesystem::remove_all(dir_);
    }

    // Installs the script for the length of the test; the state at each wait is kept.
    WatchedScreen& script(std::string_view text) {
        // Assigning the new scope directly would build it while the old one was still alive, since
        // a unique_ptr destroys its former object only after taking the new one.
        scope_.reset();  // the previous script's screen goes first
        screen_ = std::make_shared<WatchedScreen>(text);
        scope_ = std::make_unique<win::ScreenScope>(screen_);
        // States pile up over all scripts of one test; script() does not clear them. A test that
        // runs several windows therefore looks at states.back() or clears the vector itself.
        screen_->onWait = [this](win::Window& w) { states.push_back(modelState(w)); };
        return *screen_;
    }

    // A variant saved beforehand, as another session of the application left it.
    double savedVariant(double report, const std::string& name, const std::string& topOk,
                        const std::string& top) {
        // The parameter values are set between choosing the report and saving, because
        // ZAPISZWARIANT receives only the report, the id and the texts. The id 0 asks for a new
        // variant, whose id is returned. The closing call with zeros leaves no report chosen for
        // the window under test.
        vorrun::INICJUJWARIANT(report, 0);
        vorrun::ZAPISZWARTOSCPARAMETRU(KluczTopOK.name, topOk);
        vorrun::ZAPISZWARTOSCPARAMETRU(KluczTop.name, top);
        double id = vorrun::ZAPISZWARIANT(report, 0, name, "");
        vorrun::INICJUJWARIANT(0, 0);
        return id;
    }

    // The variant as a report run reads it.
    std::string readBack(double report, double variant) {
        // Switching to report 0 first keeps values left over from the window from passing for
        // saved ones.
        vorrun::INICJUJWARIANT(0, 0);
        vorrun::INICJUJWARIANT(report, variant);
        return "TopOK=" + vorrun::WARTOSCPARAMETRU(KluczTopOK.name) +
               " Top=" + vorrun::WARTOSCPARAMETRU(KluczTop.name);
    }

    // Lists the report's variants as "1:Alfa, 2:Beta" in id order, or as an empty text when there
    // are none. The cast to int matters: std::to_string on a double would put "11.000000" into the
    // query.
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
    std::shared_ptr<db::SqliteConnection> connection_;
    // Declared last and so destroyed first: the scope goes before the screen pointer and the other
    // members.
    std::unique_ptr<win::ScreenScope> scope_;
};

// The whole entry is made from the keyboard. Ticking the box turns the count from a disabled 0
// into an enabled 10, and F10 saves the 25 although the cursor is still in that field.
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
    // The id is passed by reference: it goes in as 0 and comes back as that of the new variant.
    EXPECT_EQ(variant, 1);
    // An assertion that ends the test, because states[4] would otherwise read past the end of a
    // shorter vector. Neither the "window" line of the script nor a message box's answer adds a
    // state, so states[2] is the window after the typing and the first Enter.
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
    // Report 52 opens the same model window as report 11, this time through
    // openReportOptionWindow, which takes no previous name; the window shows the name it read from
    // the variant.
    double id = savedVariant(52, "Dostawcy", "1", "5");
    script(
        "window \"Edycja wariantu\"\n"
        "press ?PAR:TOPOK\n"  // unticking clears and closes the count
        "type ?NAZWAWARIANTU Dostawcy bez limitu\n"
        "press ?OK\n");
    double variant = id;
    std::string name = openReportOptionWindow(52, variant);

    EXPECT_EQ(name, "Dostawcy bez limitu");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_EQ(variant, id);
    EXPECT_EQ(states[0], "name=Dostawcy topok=1 top=5 focus=?NAZWAWARIANTU painted=?NAZWAWARIANTU");
    // Pressing the check box does not move the focus, so the name stays focused and painted while
    // the count falls from 5 to 0 and closes.
    EXPECT_EQ(states[1],
              "name=Dostawcy topok=0 top=0 disabled focus=?NAZWAWARIANTU "
              "painted=?NAZWAWARIANTU");
    // The cleared count is saved as 0; the former 5 does not survive behind the unticked box.
    EXPECT_EQ(readBack(52, variant), "TopOK=0 Top=0");
    EXPECT_EQ(variants(52), "1:Dostawcy bez limitu");
}

// A ticked ranking needs a count above zero. OK is answered with a warning and the focus moves to
// the count; the script then has to cancel to leave the window, and the caller gets back the empty
// name it passed in.
TEST_F(OptionWindowTest, RankingWithoutAPositiveCountIsRefusedAndNothingIsSaved) {
    for (const std::string top : {"0", "-5"}) {
        SCOPED_TRACE(top);
        auto& screen = script(
            "window \"Edycja wariantu\"\n"
            "type ?NAZWAWARIANTU Ranking\n"
            "press ?PAR:TOPOK\n"
            "type ?PAR:TOP " +
            top +
            "\n"
            "press ?OK\n"
            "answer OK\n"
            "press ?CANCEL\n");
        double variant = 0;
        std::string name = NajlepsiOdbiorcy_War(11, variant, "");

        EXPECT_EQ(name, "");
        EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
        EXPECT_EQ(states.back(),
                  "name=Ranking topok=1 top=" + top + " focus=?PAR:TOP painted=?PAR:TOP");
        // Only the message boxes are taken from the transcript, each with a line end, so a second
        // warning would break the exact comparison below.
        std::string boxes;
        for (const std::string& line : screen.transcript()) {
            boxes += line.starts_with("message box") ? line + "\n" : "";
        }
        EXPECT_EQ(boxes,
                  "message box \"TOVARIX: Ostrzeżenie\": \"Proszę wprowadzić ilość pozycji "
                  "rankingu.\", buttons [OK] -> OK\n");
        EXPECT_EQ(variants(11), "");
    }
}

// Beta already names another variant of report 11, so the save is refused. The refusal also sets
// the caller's id to 0, and the next OK therefore adds variant 3 with Alfa's parameters instead of
// renaming variant 1.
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
    // Replaces the default callback, so it has to record the states itself. The fourth wait is the
    // first one after the refusal, and the id can be read there because the window works on the
    // caller's variable by reference.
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

TEST_F(OptionWindowTest, CountALongCannotHoldIsRefusedAndTheFieldKeepsItsValue) {
    // The second and third values lie one step outside the 32-bit range. 1e9 would fit as a number
    // but is refused for its notation, 2,5 for its fraction and abc for not being a number.
    for (const char* typed : {"99999999999", "2147483648", "-2147483649", "1e9", "2,5", "abc"}) {
        SCOPED_TRACE(typed);
        double alfa = savedVariant(11, "Alfa", "1", "3");
        // The 7 is typed and accepted first. What comes back after the refusal is therefore shown
        // to be the last accepted count, not the 3 that was saved.
        auto& screen = script(std::string("type ?PAR:TOP 7\ntype ?PAR:TOP ") + typed +
                              "\nanswer\npress ?OK\n");
        double variant = alfa;
        EXPECT_EQ(NajlepsiOdbiorcy_War(11, variant, "Alfa"), "Alfa");
        EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
        // Back at the count, showing the count typed before.
        EXPECT_EQ(states.back(), "name=Alfa topok=1 top=7 focus=?PAR:TOP painted=?PAR:TOP");
        EXPECT_EQ(readBack(11, alfa), "TopOK=1 Top=7");
        std::string boxes;
        for (const std::string& line : screen.transcript()) {
            boxes += line.starts_with("message box") ? line + "\n" : "";
        }
        EXPECT_EQ(boxes,
                  "message box \"TOVARIX: Ostrzeżenie\": \"Wprowadź liczbę całkowitą od "
                  "-2147483648 do 2147483647.\", buttons [OK] -> OK\n");
        // The next pass saves Alfa again, so the variant and its parameters are removed; the names
        // of a report's variants must not clash.
        db::currentConnection()->execute("delete from WARIANT");
        db::currentConnection()->execute("delete from WARIANT_PARAMETR");
        states.clear();
    }
    // The largest count a LONG holds is taken.
    double alfa = savedVariant(11, "Alfa", "1", "3");
    // The script has no answer line here, as no warning is expected.
    script("type ?PAR:TOP 2147483647\npress ?OK\n");
    double variant = alfa;
    NajlepsiOdbiorcy_War(11, variant, "Alfa");
    EXPECT_EQ(readBack(11, alfa), "TopOK=1 Top=2147483647");
}

// Each button has a second control with the suffix Klawisz that shows its key. The script has a
// single step, so the callback runs once and the four texts appear once; a control that is not
// visible would add "(hidden)".
TEST_F(OptionWindowTest, ButtonsShowTheirKeys) {
    std::string shown;
    script("press ?CANCEL\n");
    screen_->onWait = [&](win::Window& w) {
        for (const char* use : {"?OK", "?OKKlawisz", "?CANCEL", "?CANCELKlawisz"}) {
            shown += w.control(use).text + (w.visible(w.feq(use)) ? "|" : "(hidden)|");
        }
    };
    double variant = 0;
    NajlepsiOdbiorcy_War(11, variant, "");
    EXPECT_EQ(shown, "Zatwierdź|F10|Anuluj|Esc|");
}

// The button, Esc and closing the window must all have the same effect: the typed 7 and the new
// name are dropped, and the caller keeps both its id and the name it passed in.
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
        // Both tables are emptied so that the next way of cancelling starts with Alfa as the only
        // variant.
        db::currentConnection()->execute("delete from WARIANT");
        db::currentConnection()->execute("delete from WARIANT_PARAMETR");
    }
}

// An option window of the by-value kind with a text parameter that has a default.
constexpr OptionControl ListaControls[] = {
    {.kind = win::Kind::Entry,
     .use = "?PAR:SORTOWANIE",
     .key = "Sortowanie",
     .type = ParameterType::Text,
     .defaultValue = "wg porządku dodawania"},
    {.kind = win::Kind::Check, .use = "?PAR:DRUKUJINDEKS", .text = "Indeks", .key = "DrukujIndeks"},
};

// Unlike the ranking window, this one gets the id wrapped in VariantIdByValue, so the caller's
// variable stays as it was and the new id is available only from variantId().
class ListaWar : public VariantWindow {
  public:
    ListaWar(double report, double variant, std::string previousName)
        : VariantWindow("Lista_War", "Edycja wariantu", report, VariantIdByValue{variant},
                        std::move(previousName), ListaControls) {}

  protected:
    // The topic comes out again through help().topic() while the window is open.
    std::string HelpTopic() const override { return "Wydruki"; }
};

TEST_F(OptionWindowTest, FrameRegistersTheWindowWhileItRunsAndKeepsItsPlace) {
    win::Window designed("x");
    designed.setGeometry({10, 20, 300, 150});
    // Stores a place under the window's procedure name before it is opened; the window is then
    // expected at 10,20 instead of its designed position.
    ASSERT_TRUE(app::iniManager().Update("Lista_War", designed));
    temba::glo().TOOLTIPTYPE = 2;
    // The window takes this request over into its own Request and clears the global, which is why
    // the expected line reads "request 4 global 0".
    temba::GLOBALREQUEST = temba::SelectRecord;
    double variant = 0;
    ListaWar window(12, variant, "");
    std::vector<std::string> seen;
    script(
        "type ?PAR:SORTOWANIE wg nazwy 'O'\n"
        "press ?PAR:DRUKUJINDEKS\n"
        "type ?NAZWAWARIANTU Lista 'A'\n"
        "press ?OK\n");
    screen_->onWait = [&](win::Window& w) {
        // Only the first wait is recorded and only there is the window moved. The later steps of
        // the script would otherwise add their own lines to seen.
        if (!seen.empty()) {
            return;
        }
        const auto& g = w.geometry();
        seen.push_back("at " + std::to_string(g.x) + "," + std::to_string(g.y) + " " +
                       std::to_string(g.width) + "x" + std::to_string(g.height));
        seen.push_back("sort " + w.value("?PAR:SORTOWANIE") + ", index " +
                       w.value("?PAR:DRUKUJINDEKS"));
        seen.push_back("procedure " + app::errorManager().procedureName());
        seen.push_back("request " + std::to_string(window.Request) + " global " +
                       std::to_string(temba::GLOBALREQUEST));
        seen.push_back("tips " + std::to_string(temba::XTOOLTIP().state().windows.size()));
        const HtmlHelp& help = window.help();
        seen.push_back("help " + help.file().string() + " " + std::to_string(help.context()) + " " +
                       help.topic());
        // Moved while the window is still open, so that the place read back at the end, 40,50, can
        // only have been stored when it closed.
        w.setGeometry({40, 50, 300, 150});  // the user moves the window
    };
    std::string name = window.run();

    // The variant is 0 and has no saved values, so the text parameter shows its default and the
    // check box, which has none, shows 0.
    std::vector<std::string> expected = {"at 10,20 300x150",
                                         "sort wg porządku dodawania, index 0",
                                         "procedure Lista_War",
                                         "request 4 global 0",
                                         "tips 1",
                                         "help " + (dir_ / "plivex.chm").string() + " 123 Wydruki"};
    EXPECT_EQ(seen, expected);
    // The apostrophes in the name and in the sorting text must come through the SQL unchanged.
    EXPECT_EQ(name, "Lista 'A'");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_EQ(variant, 0);  // by value: the caller finds the new variant by its name
    EXPECT_EQ(window.variantId(), 1);
    EXPECT_EQ(variants(12), "1:Lista 'A'");
    vorrun::INICJUJWARIANT(12, 1);
    EXPECT_EQ(vorrun::WARTOSCPARAMETRU("Sortowanie"), "wg nazwy 'O'");
    EXPECT_EQ(vorrun::WARTOSCPARAMETRU("DrukujIndeks"), "1");
    // After the window: its place is kept, nothing refers to it any more.
    win::Window reopened("x");
    // A fresh window takes its place from the ini under the same name, which shows that the move
    // was saved and not merely kept in the old object.
    ASSERT_TRUE(app::iniManager().Fetch("Lista_War", reopened));
    EXPECT_EQ(reopened.geometry().x, 40);
    EXPECT_EQ(reopened.geometry().y, 50);
    EXPECT_EQ(app::errorManager().procedureName(), "");
    EXPECT_TRUE(temba::XTOOLTIP().state().windows.empty());
    EXPECT_FALSE(window.help().open());
}

TEST_F(OptionWindowTest, TooltipNotificationAppliesTheUsersSettings) {
    struct Case {
        const char* name;
        std::uint8_t tipType, tipLink;
        int code;
        bool activeBefore;
        std::uint8_t typeBefore;
        bool active;
        std::uint8_t type;
    };
    // Code 102 applies the user's settings and 101 leaves the tooltips alone. Tips become active
    // only when both the type and the link are set: type 2 with link 1 gives active and 2, while
    // type 2 with link 0 ends inactive with type 0.
    const Case cases[] = {
        {"off", 0, 0, 102, true, 1, false, 0},
        {"balloon", 2, 1, 102, false, 0, true, 2},
        {"standard", 1, 1, 102, false, 0, true, 1},
        {"no link", 2, 0, 102, false, 0, false, 0},
        {"another notification", 0, 0, 101, true, 1, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        temba::glo().TipType = c.tipType;
        temba::glo().TipLink = c.tipLink;
        temba::XTOOLTIP().Activate(c.activeBefore);
        temba::XTOOLTIP().SetTooltipType(c.typeBefore);
        script("press ?CANCEL\n");
        bool sent = false;
        screen_->onWait = [&](win::Window&) {
            // The short circuit sends the notification once, at the first wait at which it is
            // delivered.
            sent = sent || win::notify(c.code, win::currentThread());
        };
        double variant = 0;
        NajlepsiOdbiorcy_War(11, variant, "");
        // Needed because two cases, "no link" and "another notification", expect the very state
        // they started with and would pass even if nothing had been delivered.
        EXPECT_TRUE(sent);
        EXPECT_EQ(temba::XTOOLTIP().state().active, c.active);
        EXPECT_EQ(temba::XTOOLTIP().state().type, c.type);
    }
}

// Were the window to open after a failed read, it would show values that are not the variant's,
// and OK would write them over the saved ones. It warns instead, and the id and the name stay with
// the caller.
TEST_F(OptionWindowTest, VariantThatCannotBeReadIsNotOpenedForOverwriting) {
    double alfa = savedVariant(11, "Alfa", "1", "3");
    // The table is dropped only after the variant has been saved, so that the reading is what
    // fails.
    connection_->executeNative("drop table WARIANT_PARAMETR");
    auto& screen = script("answer OK\n");
    double variant = alfa;
    EXPECT_EQ(NajlepsiOdbiorcy_War(11, variant, "Alfa"), "Alfa");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    EXPECT_EQ(variant, alfa);
    EXPECT_TRUE(states.empty());  // the window never waited for the user
    // Ends the test unless there is exactly one line, which also makes the index 0 below valid.
    ASSERT_EQ(screen.transcript().size(), 1u);
    EXPECT_TRUE(screen.transcript()[0].starts_with("message box \"TOVARIX: Ostrzeżenie\""));
    EXPECT_NE(screen.transcript()[0].find("WARIANT_PARAMETR"), std::string::npos);
}

// A report number with no option window yields an empty name and leaves the caller's id at 4; with
// an empty script there is nothing to answer a window with.
TEST_F(OptionWindowTest, ReportWithoutOptionWindowOpensNothing) {
    script("");
    double variant = 4;
    EXPECT_EQ(openReportOptionWindow(999, variant), "");
    EXPECT_EQ(variant, 4);
    EXPECT_TRUE(states.empty());
}

// A number shown in a control, and saved from it, is plain decimal text: an id of a round
// million stays "1000000", never "1e+06", which other readers of the variant could not take.
TEST(NumberText, IsPlainDecimalTextWithoutAnExponent) {
    // Besides the round millions, the table holds a negative zero, which loses its sign, 0.1,
    // which must not show its binary remainder, 1e-7, which six fixed decimals would turn into
    // zero, and a value beyond 32 bits.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {7, "7"},
        {2.5, "2.5"},
        {-3, "-3"},
        {1e6, "1000000"},
        {2e7, "20000000"},
        {0.1, "0.1"},
        {1e-7, "0.0000001"},
        {123456789012, "123456789012"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(numberText(value), text) << value;
    }
}

}  // namespace
}  // namespace qv::framework
