// Enter and arrow-key navigation and the focus highlight on a form driven by the scripted user.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework/enter_navigation.h"
#include "framework/focus_highlight.h"
#include "platform/runtime/windows/scripted_screen.h"

namespace qv::framework {
namespace {

using win::Kind;

constexpr std::int32_t Yellow = 0xCCFFFF;
constexpr std::int32_t Green = 0x00FF00;

// A small form with one control of each kind the navigator treats differently. Its loop hands
// every event to the highlighter, then to the navigator, as every window of the library does.
class Form {
  public:
    Form() : w("Formularz", "Formularz_Test") {
        nazwa = w.add(Kind::Entry, "?Nazwa");
        uwagi = w.add(Kind::Text, "?Uwagi");
        ilosc = w.add(Kind::Spin, "?Ilosc");
        zaznacz = w.add(Kind::Check, "?Zaznacz", "Zaznacz");
        lista = w.add(Kind::List, "?Lista");
        rodzaj = w.add(Kind::Combo, "?Rodzaj");
        w.add(Kind::Prompt, "?Prompt", "Opis:");
        ok = w.add(Kind::Button, "?OK", "Zatwierdź");
        cancel = w.add(Kind::Button, "?Cancel", "Anuluj");
        w.control(ok).isDefault = true;
        w.control(lista).rows = {{win::Cell("a")}, {win::Cell("b")}, {win::Cell("c")}};
        w.control(lista).current = 1;
        w.control(nazwa).background = Green;
    }

    // Runs the form until ?Cancel is pressed; returns what the window's own code saw.
    std::vector<std::string> run(std::string_view script, std::uint8_t keepListArrows = 0) {
        win::ScreenScope scope(std::make_shared<win::ScriptedScreen>(script));
        std::vector<std::string> seen;
        w.open();
        highlight.Init(w, look);
        if (navigate) {
            nav.Init(w, keepListArrows);
        }
        while (w.accept()) {
            const win::Event& e = w.event();
            highlight.TakeEvent();
            if (onEvent) {
                onEvent(e);
            }
            if (nav.TakeEvent() == 1) {
                continue;
            }
            if (e.code == win::event::Selected) {
                seen.push_back("select " + w.useName(e.field));
            } else if (e.code == win::event::Accepted) {
                seen.push_back("accept " + w.useName(e.field));
                if (e.field == cancel) {
                    w.close();
                }
            }
        }
        return seen;
    }

    win::Window w;
    EnterNavigationClass nav;
    FocusHighlightClass highlight;
    FocusHighlightLook look;
    bool navigate = true;
    std::function<void(const win::Event&)> onEvent;
    int nazwa, uwagi, ilosc, zaznacz, lista, rodzaj, ok, cancel;
};

TEST(EnterNavigation, EnterAndArrowsWalkTheFormAndTextKeepsEnter) {
    Form f;
    auto seen = f.run(
        "type ?Nazwa Jan\n"
        "key Enter\n"  // entry -> multi-line text
        "key Enter\n"  // a line break, the focus stays
        "key Tab\n"    // -> spin
        "key Enter\n"  // -> check box
        "key Right\n"  // -> list
        "key Down\n"   // moves inside the list
        "key Right\n"  // leaves the list
        "key Enter\n"  // combo -> OK (the prompt cannot take the focus)
        "key Left\n"   // button -> back to the combo
        "key Enter\n"  // -> OK
        "key Down\n"   // -> Cancel
        "key Up\n"     // -> OK
        "press ?Cancel\n");
    std::vector<std::string> expected = {
        "select ?Nazwa",  "accept ?Nazwa",  "select ?Uwagi", "select ?Ilosc",  "select ?Zaznacz",
        "select ?Lista",  "select ?Rodzaj", "select ?OK",    "select ?Rodzaj", "select ?OK",
        "select ?Cancel", "select ?OK",     "accept ?Cancel"};
    // The list reports its new row as a new selection, not as a focus change.
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(f.w.value(f.uwagi), "\n");
    EXPECT_EQ(f.w.control(f.lista).current, 2);
}

TEST(EnterNavigation, UpGoesBackOverControlsThatCannotTakeTheFocusAndRoundTheForm) {
    Form f;
    f.w.disable(f.ilosc);
    auto seen = f.run(
        "select ?Zaznacz\n"
        "key Up\n"  // over the disabled spin to the text
        "key Up\n"  // a multi-line text keeps its arrows
        "select ?Nazwa\n"
        "key Up\n"  // from the first control round to the last
        "press ?Cancel\n");
    std::vector<std::string> expected = {"select ?Nazwa", "select ?Zaznacz", "select ?Uwagi",
                                         "select ?Nazwa", "select ?Cancel",  "accept ?Cancel"};
    EXPECT_EQ(seen, expected);
}

TEST(EnterNavigation, KeysReachTheWindowWhenNotNavigating) {
    struct Case {
        const char* name;
        std::function<void(Form&)> setUp;
        std::uint8_t keepListArrows;
        const char* script;
        std::vector<std::string> expected;
    };
    std::vector<Case> cases = {
        // Without Init the window's own Enter presses the default button.
        {"not started",
         [](Form& f) { f.navigate = false; },
         0,
         "key Enter\npress ?Cancel\n",
         {"select ?Nazwa", "accept ?OK", "accept ?Cancel"}},
        {"excluded control",
         [](Form& f) { f.nav.EXCLUDEDCONTROL.push_back(f.nazwa); },
         0,
         "key Enter\npress ?Cancel\n",
         {"select ?Nazwa", "accept ?OK", "accept ?Cancel"}},
        // A list that keeps its arrows does not leave on Left or Right.
        {"list keeps arrows",
         [](Form&) {},
         1,
         "select ?Lista\nkey Right\nkey Left\nkey Enter\n"
         "press ?Cancel\n",
         {"select ?Nazwa", "select ?Lista", "select ?Rodzaj", "accept ?Cancel"}},
        // Left and Right move the cursor inside an entry.
        {"entry keeps left and right",
         [](Form&) {},
         0,
         "key Right\nkey Left\npress ?Cancel\n",
         {"select ?Nazwa", "accept ?Cancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form f;
        c.setUp(f);
        EXPECT_EQ(f.run(c.script, c.keepListArrows), c.expected);
    }
}

TEST(EnterNavigation, ExplicitJumpTargetTakesTab) {
    Form f;
    f.nav.NEXTTABSTOPCONTROLQ.push_back({f.nazwa, f.rodzaj});
    auto seen = f.run("key Tab\nkey Enter\nselect ?Nazwa\nkey Enter\npress ?Cancel\n");
    std::vector<std::string> expected = {"select ?Nazwa", "select ?Rodzaj", "select ?OK",
                                         "select ?Nazwa", "select ?Rodzaj", "accept ?Cancel"};
    EXPECT_EQ(seen, expected);
}

TEST(FocusHighlight, PaintsTheFocusedControlAndRestoresTheOneLeft) {
    Form f;
    f.w.control(f.uwagi).required = true;
    f.look.backgroundColorRequired = 0x80FFFF;
    std::vector<std::string> states;
    f.onEvent = [&](const win::Event& e) {
        if (e.code == win::event::Selected) {
            auto bg = [&](int feq) { return std::to_string(f.w.control(feq).background); };
            states.push_back(f.w.useName(e.field) + " nazwa=" + bg(f.nazwa) +
                             " uwagi=" + bg(f.uwagi) + " zaznacz=" + bg(f.zaznacz));
        }
    };
    f.run("select ?Uwagi\nselect ?Zaznacz\nselect ?Nazwa\npress ?Cancel\n");
    std::vector<std::string> expected = {
        "?Nazwa nazwa=" + std::to_string(Yellow) + " uwagi=-1 zaznacz=-1",
        "?Uwagi nazwa=" + std::to_string(Green) + " uwagi=" + std::to_string(0x80FFFF) +
            " zaznacz=-1",
        "?Zaznacz nazwa=" + std::to_string(Green) + " uwagi=-1 zaznacz=" + std::to_string(Yellow),
        "?Nazwa nazwa=" + std::to_string(Yellow) + " uwagi=-1 zaznacz=-1"};
    EXPECT_EQ(states, expected);
    EXPECT_EQ(f.highlight.SCFIELD, f.nazwa);
}

TEST(FocusHighlight, OnlyEnabledVisibleDataControlsArePainted) {
    Form f;
    int group = f.w.add(Kind::Group, "?Grupa");
    int inGroup = f.w.add(Kind::Entry, "?WGrupie", {}, group);
    f.w.open();
    f.highlight.Init(f.w);
    f.w.disable(f.ilosc);
    f.w.control(group).hidden = true;
    int prompt = f.w.find("?Prompt");
    struct Case {
        int control;
        int can;
        bool painted;
    };
    std::vector<Case> cases = {
        {0, 0, false},     {f.nazwa, 1, true},  {f.zaznacz, 1, true}, {f.rodzaj, 1, true},
        {f.ok, 0, false},  {prompt, 0, false},  {f.ilosc, 0, false},  {inGroup, 0, false},
        {group, 0, false}, {f.lista, 1, false},  // a list is followed but paints its own selection
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(f.w.useName(c.control));
        f.highlight.ResetControl();
        std::int32_t before = c.control != 0 ? f.w.control(c.control).background : 0;
        EXPECT_EQ(f.highlight.CanHighlight(c.control), c.can);
        f.highlight.HighlightControl(c.control);
        EXPECT_EQ(f.highlight.SCFIELD, c.can ? c.control : 0);
        if (c.control != 0) {
            EXPECT_EQ(f.w.control(c.control).background, c.painted ? Yellow : before);
        }
    }
    f.w.close();
}

TEST(FocusHighlight, BoldBoxAndIndicatorComeAndGoWithTheFocus) {
    Form f;
    f.look.useBoldText = 1;
    f.look.displayBox = 1;
    f.look.displayIndicator = 1;
    f.look.indicatorCharacter = "> ";
    f.w.control(f.uwagi).x = 100;
    f.w.control(f.uwagi).y = 50;
    f.w.control(f.uwagi).width = 40;
    f.w.control(f.uwagi).height = 10;
    std::vector<std::string> marks;
    f.onEvent = [&](const win::Event& e) {
        if (e.code != win::event::Selected || e.field != f.zaznacz) {
            return;
        }
        for (int feq : f.w.fields()) {
            const win::Control& c = f.w.control(feq);
            if (c.use.empty()) {
                marks.push_back(std::string(win::kindName(c.kind)) + " " + std::to_string(c.x) +
                                "," + std::to_string(c.y));
            }
        }
    };
    f.run("select ?Uwagi\nselect ?Zaznacz\npress ?Cancel\n");
    // Only the marks of the control focused last are on the window.
    EXPECT_EQ(marks, (std::vector<std::string>{"box -2,-2", "string -8,0"}));
    EXPECT_EQ(f.w.control(f.uwagi).font.weight, 400);
    EXPECT_EQ(f.w.control(f.zaznacz).font.weight, 700);
    EXPECT_EQ(f.highlight.INDICATORCHARACTER, ">");
    f.highlight.ResetControl();
    int unnamed = 0;
    for (int feq : f.w.fields()) {
        unnamed += f.w.control(feq).use.empty() ? 1 : 0;
    }
    EXPECT_EQ(unnamed, 0);
}

TEST(FocusHighlight, RedrawPaintsTheSameControlAgain) {
    Form f;
    int redraws = 0;
    f.onEvent = [&](const win::Event& e) {
        if (e.code == win::event::Maximized || e.code == FocusHighlightClass::RedrawEvent) {
            ++redraws;
            EXPECT_EQ(f.w.control(f.nazwa).background, Yellow);
            EXPECT_EQ(f.highlight.SCCOLOR, Green);  // not the highlight taken for its own colour
        }
    };
    f.w.open();
    f.w.post(win::event::Maximized);
    f.w.post(FocusHighlightClass::RedrawEvent);
    f.run("press ?Cancel\n");
    EXPECT_EQ(redraws, 2);
}

}  // namespace
}  // namespace qv::framework
