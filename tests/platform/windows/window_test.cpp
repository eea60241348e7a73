// The window model and its modal loop, driven by the scripted user.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "platform/runtime/windows/screen.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/runtime/windows/window.h"

namespace qv::win {
namespace {

std::string eventName(int code) {
    switch (code) {
        case event::Accepted:
            return "accepted";
        case event::NewSelection:
            return "newselection";
        case event::AlertKey:
            return "alertkey";
        case event::Drag:
            return "drag";
        case event::Drop:
            return "drop";
        case event::Selected:
            return "selected";
        case event::CloseWindow:
            return "close";
        case event::OpenWindow:
            return "open";
        case event::GainFocus:
            return "gainfocus";
        case event::Notify:
            return "notify";
        case event::Timer:
            return "timer";
        default:
            return code >= event::User ? "user+" + std::to_string(code - event::User)
                                       : std::to_string(code);
    }
}

// Runs a window's modal loop, logging each event as "event control"; `handle` may act on the
// event and returns true to close the window.
using Handler = std::function<bool(Window&, const Event&)>;
std::vector<std::string> runLoop(Window& w, const Handler& handle = {}) {
    std::vector<std::string> log;
    w.open();
    while (w.accept()) {
        const Event& e = w.event();
        std::string line = eventName(e.code);
        if (e.field != 0) {
            line += " " + w.useName(e.field);
        }
        log.push_back(line);
        if (handle && handle(w, e)) {
            w.close();
        }
    }
    return log;
}

bool closesOn(const Window& w, const Event& e, std::string_view use) {
    return e.code == event::Accepted && e.field == w.find(use);
}

// A small option window: a prompt, a quantity entry, a check box and the two buttons.
struct OptionWindow {
    Window w{"Konfiguracja wydruku", "ExecRap"};
    int prompt = w.add(Kind::Prompt, "?Prompt", "Ilość kopii");
    int ilosc = w.add(Kind::Entry, "?Ilosc");
    int check = w.add(Kind::Check, "?Podglad", "Podgląd");
    int ok = w.add(Kind::Button, "?OK", "Drukuj");
    int cancel = w.add(Kind::Button, "?Cancel", "Anuluj");
};

std::shared_ptr<ScriptedScreen> script(
    std::string_view text, ScriptedScreen::WhenDone whenDone = ScriptedScreen::WhenDone::Fail) {
    return std::make_shared<ScriptedScreen>(text, whenDone);
}

TEST(WindowLoop, TypingAndPressingGiveSelectedAndAcceptedEventsInOrder) {
    auto screen = script(R"(
        window "Konfiguracja wydruku"
        type ?Ilosc 3
        press ?Podglad
        press ?OK
    )");
    ScreenScope scope(screen);
    OptionWindow o;
    auto log = runLoop(o.w, [](Window& w, const Event& e) { return closesOn(w, e, "?OK"); });
    std::vector<std::string> expected{"open", "selected ?Ilosc", "accepted ?Ilosc",
                                      "accepted ?Podglad", "accepted ?OK"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(o.w.value("?Ilosc"), "3");
    EXPECT_EQ(o.w.value(o.check), "1");
    EXPECT_EQ(screen->remaining(), 0u);
    EXPECT_FALSE(o.w.isOpen());
}

TEST(WindowLoop, NestedModalWindowTakesInputUntilItClosesThenOwnerRegainsFocus) {
    auto screen = script(R"(
        press ?Wariant
        window "Edycja wariantu"
        type ?NAZWAWARIANTU Mój wariant
        press ?OK
        window "Drukuj"
        press ?Close
    )");
    ScreenScope scope(screen);
    Window outer("Drukuj");
    outer.add(Kind::Button, "?Wariant", "Edytuj");
    outer.add(Kind::Button, "?Close", "Anuluj");
    std::string name;
    std::vector<std::string> innerLog;
    auto outerLog = runLoop(outer, [&](Window& w, const Event& e) {
        if (closesOn(w, e, "?Wariant")) {
            Window inner("Edycja wariantu");
            inner.add(Kind::Entry, "?NAZWAWARIANTU");
            inner.add(Kind::Button, "?OK", "Zatwierdź");
            innerLog =
                runLoop(inner, [](Window& iw, const Event& ie) { return closesOn(iw, ie, "?OK"); });
            name = inner.value("?NAZWAWARIANTU");
        }
        return closesOn(w, e, "?Close");
    });
    EXPECT_EQ(name, "Mój wariant");
    std::vector<std::string> expectedInner{"open", "selected ?NAZWAWARIANTU",
                                           "accepted ?NAZWAWARIANTU", "accepted ?OK"};
    EXPECT_EQ(innerLog, expectedInner);
    std::vector<std::string> expectedOuter{"open", "selected ?Wariant", "accepted ?Wariant",
                                           "gainfocus", "accepted ?Close"};
    EXPECT_EQ(outerLog, expectedOuter);
}

TEST(WindowLoop, TimerTicksPassThenTheUserCancels) {
    auto screen = script(R"(
        ticks 3
        press ?PROGRESS:CANCEL
    )");
    ScreenScope scope(screen);
    Window progress("Generating Report");
    progress.add(Kind::Progress, "?PROGRESS:THERMOMETER");
    progress.add(Kind::Button, "?PROGRESS:CANCEL", "Cancel");
    progress.setTimer(1);
    int ticks = 0;
    auto log = runLoop(progress, [&](Window& w, const Event& e) {
        if (e.code == event::Timer) {
            w.setValue("?PROGRESS:THERMOMETER", std::to_string(++ticks * 10));
        }
        return closesOn(w, e, "?PROGRESS:CANCEL");
    });
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(log.back(), "accepted ?PROGRESS:CANCEL");
    EXPECT_EQ(progress.value("?PROGRESS:THERMOMETER"), "30");
}

TEST(WindowLoop, EscInAProgressWindowAsksBeforeCancelling) {
    // Esc is alerted and stands for the Cancel button, which asks first: "No" goes on working,
    // "Yes" ends the window.
    auto screen = script(R"(
        ticks 2
        key Esc
        answer No
        ticks 1
        key Esc
        answer Yes
    )");
    ScreenScope scope(screen);
    Window progress("Generating Report");
    int cancel = progress.add(Kind::Button, "?PROGRESS:CANCEL", "Cancel");
    progress.setTimer(1);
    progress.alert(key::Esc);
    int ticks = 0;
    runLoop(progress, [&](Window& w, const Event& e) {
        if (e.code == event::Timer) {
            ++ticks;
        } else if (e.code == event::AlertKey && e.key == key::Esc) {
            w.post(event::Accepted, cancel);
        } else if (e.code == event::Accepted && e.field == cancel) {
            return message("Are you sure you want to CANCEL this Report?", "Question",
                           Icon::Question, button::Yes | button::No, button::No) == button::Yes;
        }
        return false;
    });
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(screen->remaining(), 0u);
}

TEST(WindowLoop, WorkingTimerWindowRunsUnscriptedUntilItClosesItself) {
    // A progress window whose work ends after 40 ticks needs no script at all; the script's
    // next step waits for the window that follows it.
    auto screen = script("window \"Podgląd\"\nclose");
    ScreenScope scope(screen);
    Window progress("Generating Report");
    progress.setTimer(1);
    int ticks = 0;
    runLoop(progress,
            [&](Window&, const Event& e) { return e.code == event::Timer && ++ticks == 40; });
    EXPECT_EQ(ticks, 40);
    Window preview("Podgląd");
    runLoop(preview);
    EXPECT_EQ(screen->remaining(), 0u);
}

TEST(WindowLoop, RunawayTimerWindowFailsAfterTheIdleTickLimit) {
    auto screen = script("");
    screen->setIdleTickLimit(500);
    ScreenScope scope(screen);
    Window progress("Generating Report");
    progress.setTimer(1);
    try {
        runLoop(progress);
        FAIL() << "the window should not run for ever";
    } catch (const UnscriptedWait& e) {
        EXPECT_NE(std::string(e.what()).find("Generating Report"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("500 timer ticks"), std::string::npos);
    }
}

TEST(WindowLoop, UnscriptedWaitFailsWithTitleControlsAndValues) {
    ScreenScope scope(script("type ?Ilosc 2"));
    try {
        OptionWindow o;
        o.w.disable(o.cancel);
        runLoop(o.w);
        FAIL() << "the wait should fail";
    } catch (const UnscriptedWait& e) {
        std::string text = e.what();
        for (const char* part :
             {"Konfiguracja wydruku", "?Ilosc entry = \"2\"", "?OK button \"Drukuj\"",
              "?Cancel button \"Anuluj\" [disabled]", "nothing more is scripted"}) {
            EXPECT_NE(text.find(part), std::string::npos) << part << " missing in:\n" << text;
        }
    }
    EXPECT_EQ(topWindow(), nullptr)
        << "the window left the thread's stack as the exception left its scope";
}

TEST(WindowLoop, ScriptThatDoesNotFitTheWindowFailsClearly) {
    struct Case {
        const char* script;
        const char* expected;
    };
    const Case cases[] = {
        {"window \"Edycja wariantu\"", "expects window \"Edycja wariantu\""},
        {"press ?Brak", "names a control it lacks: press ?Brak"},
        {"ticks 2", "has no timer"},
        {"press ?Cancel", "?Cancel is disabled"},
        {"press ?Schowany", "?Schowany is hidden"},
        {"type ?OK 5", "?OK does not take typed text"},
        {"press ?Ilosc", "?Ilosc is a entry and cannot be pressed"},
        {"answer Tak", "expects a dialog: answer Tak"},
    };
    for (const auto& c : cases) {
        ScreenScope scope(script(c.script));
        OptionWindow o;
        o.w.disable(o.cancel);
        o.w.hide(o.w.add(Kind::Button, "?Schowany"));
        try {
            runLoop(o.w);
            ADD_FAILURE() << c.script << " should fail";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos)
                << c.script << ":\n"
                << e.what();
            EXPECT_NE(std::string(e.what()).find("Konfiguracja wydruku"), std::string::npos);
        }
    }
}

TEST(WindowLoop, UserEventPostedFromAnotherThreadReachesTheWindow) {
    // Each "wait" lets the user wait for one event from elsewhere; two are posted.
    ScreenScope scope(script("wait 5000\nwait 5000"));
    std::atomic<int> windowThread{0};
    std::vector<std::string> log;
    long parameter = 0;
    std::thread worker([&] {
        Window w("Drukuj");
        w.add(Kind::Button, "?OK");
        log = runLoop(w, [&](Window&, const Event& e) {
            if (e.code == event::OpenWindow) {
                windowThread = currentThread();
            }
            if (e.code == event::Notify) {
                parameter = e.notifyParameter;
            }
            return e.code == event::User + 1;
        });
    });
    while (windowThread == 0) {
        std::this_thread::yield();
    }
    EXPECT_NE(windowThread, currentThread());
    EXPECT_TRUE(notify(102, windowThread, 7));
    EXPECT_TRUE(postToThread(windowThread, Event(event::User + 1)));
    worker.join();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "notify");
    EXPECT_EQ(log.back(), "user+1");
    EXPECT_EQ(parameter, 7);
    EXPECT_FALSE(postToThread(windowThread, Event(event::User + 1)))
        << "that thread has no window now";
}

TEST(WindowLoop, WaitForAnEventThatNeverComesFails) {
    ScreenScope scope(script("wait 20"));
    Window w("Drukuj");
    EXPECT_THROW(runLoop(w), UnscriptedWait);
}

// Focus starts on ?Ilosc. Tab order: ?Ilosc, (?Schowany hidden), (?Wylaczony disabled), ?Podglad,
// ?OK, (?Email skipped), ?Cancel.
struct KeyWindow {
    Window w{"Klawisze"};
    int ilosc = w.add(Kind::Entry, "?Ilosc");
    int hiddenEntry = w.add(Kind::Entry, "?Schowany");
    int disabledCheck = w.add(Kind::Check, "?Wylaczony");
    int check = w.add(Kind::Check, "?Podglad");
    int ok = w.add(Kind::Button, "?OK");
    int email = w.add(Kind::Button, "?Email");
    int cancel = w.add(Kind::Button, "?Cancel");
    KeyWindow() {
        w.alert(ilosc, key::Down);
        w.hide(hiddenEntry);
        w.disable(disabledCheck);
        w.control(ok).keyCode = key::F10;
        w.control(ok).isDefault = true;
        w.control(email).keyCode = key::Ctrl + key::letter('e');
        w.control(email).skip = true;
    }
};

TEST(WindowKeys, KeysFollowAlertsButtonKeysFocusOrderAndDefaults) {
    struct Case {
        const char* script;
        std::vector<std::string> tail;  // the events after "open" and "selected ?Ilosc"
    };
    const Case cases[] = {
        {"key Down", {"alertkey ?Ilosc"}},
        {"key F10", {"accepted ?OK"}},
        {"key Ctrl+E", {"accepted ?Email"}},
        {"key Tab", {"selected ?Podglad"}},
        {"key Shift+Tab", {"selected ?Cancel"}},
        {"select ?Cancel\nkey Enter", {"selected ?Cancel", "accepted ?OK"}},
        {"key Esc", {"close"}},
        {"select ?Podglad\nkey Space", {"selected ?Podglad", "accepted ?Podglad"}},
        {"key Ctrl+Q\nkey F10", {"accepted ?OK"}},
    };
    for (const auto& c : cases) {
        ScreenScope scope(script(c.script));
        KeyWindow k;
        std::size_t seen = 0;
        auto log = runLoop(k.w, [&](Window&, const Event&) { return ++seen == 2 + c.tail.size(); });
        ASSERT_EQ(log.size(), 2 + c.tail.size()) << c.script;
        EXPECT_EQ(std::vector<std::string>(log.begin() + 2, log.end()), c.tail) << c.script;
    }
}

TEST(WindowKeys, CodeCanPressKeysAndCycleACloseRequest) {
    // Enter alerted on the entry moves on as Tab does (the code presses Tab); the first close
    // request is cycled and the window stays open; the second one closes it.
    ScreenScope scope(script("key Enter\nclose\nclose"));
    KeyWindow k;
    k.w.alert(k.ilosc, key::Enter);
    int closes = 0;
    auto log = runLoop(k.w, [&](Window& w, const Event& e) {
        if (e.code == event::AlertKey && e.key == key::Enter) {
            w.pressKey(key::Tab);
        }
        if (e.code == event::CloseWindow && ++closes == 1) {
            w.cycle();
        }
        return false;
    });
    std::vector<std::string> expected{
        "open", "selected ?Ilosc", "alertkey ?Ilosc", "selected ?Podglad", "close", "close"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(closes, 2);
}

TEST(WindowControls, ChecksRadiosTabsAndListsTakeTheUsersChoice) {
    auto screen = script(R"(
        press ?Podglad
        press ?Tekstowy
        press ?Tab2
        choose ?Waluta EUR
        click ?Lista 2
        dblclick ?Lista 3
        dblclick ?Drzewo 1
        type ?Opis ""
    )");
    ScreenScope scope(screen);
    Window w("Kontrolki");
    int check = w.add(Kind::Check, "?Podglad");
    w.control(check).trueValue = "Tak";
    w.control(check).falseValue = "Nie";
    w.control(check).value = "Nie";
    int option = w.add(Kind::Option, "?GLO:DRUKUJTEKSTOWO");
    w.add(Kind::Radio, "?Graficzny", "Wydruk graficzny", option);
    w.add(Kind::Radio, "?Szybki", "Wydruk szybki", option);
    w.control(w.add(Kind::Radio, "?Tekstowy", "Wydruk tekstowy", option)).radioValue = "2";
    int sheet = w.add(Kind::Sheet, "?Arkusz");
    w.add(Kind::Tab, "?Tab1", "Ogólne", sheet);
    w.add(Kind::Tab, "?Tab2", "Dodatkowe", sheet);
    int waluta = w.add(Kind::DropList, "?Waluta");
    w.control(waluta).rows = {{Cell{"PLN"}}, {Cell{"EUR"}}};
    int lista = w.add(Kind::List, "?Lista");
    w.control(lista).rows = {{Cell{"a"}}, {Cell{"b"}}, {Cell{"c"}}};
    int drzewo = w.add(Kind::List, "?Drzewo");
    w.control(drzewo).rows = {{Cell{"x"}}};
    w.alert(drzewo, key::MouseLeft2);
    int opis = w.add(Kind::Entry, "?Opis");
    w.setValue(opis, "stary");
    auto log = runLoop(w, [&](Window& win, const Event& e) {
        return e.code == event::Accepted && e.field == win.find("?Opis");
    });
    std::vector<std::string> expected{"open",
                                      "selected ?Podglad",
                                      "accepted ?Podglad",
                                      "accepted ?GLO:DRUKUJTEKSTOWO",
                                      "newselection ?Arkusz",
                                      "selected ?Waluta",
                                      "newselection ?Waluta",
                                      "accepted ?Waluta",
                                      "selected ?Lista",
                                      "newselection ?Lista",
                                      "newselection ?Lista",
                                      "accepted ?Lista",
                                      "selected ?Drzewo",
                                      "newselection ?Drzewo",
                                      "alertkey ?Drzewo",
                                      "selected ?Opis",
                                      "accepted ?Opis"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(w.value(check), "Tak");
    EXPECT_EQ(w.value(option), "2");
    EXPECT_EQ(w.value(sheet), "2");
    EXPECT_EQ(w.value(waluta), "EUR");
    EXPECT_EQ(w.control(waluta).current, 2);
    EXPECT_EQ(w.control(lista).current, 3);
    EXPECT_EQ(w.value(opis), "");
}

TEST(WindowControls, RadioWithoutValueGivesItsPlaceInTheOption) {
    ScreenScope scope(script("press ?Szybki"));
    Window w("Tryb");
    int option = w.add(Kind::Option, "?Tryb");
    w.add(Kind::Radio, "?Graficzny", "", option);
    w.add(Kind::Radio, "?Szybki", "", option);
    runLoop(w, [](Window&, const Event& e) { return e.code == event::Accepted; });
    EXPECT_EQ(w.value(option), "2");
}

TEST(WindowControls, ChoosingARowThatIsNotThereIsRefused) {
    for (const char* line : {"choose ?Lista 4", "choose ?Lista d", "click ?Lista 9"}) {
        ScreenScope scope(script(line));
        Window w("Lista");
        w.control(w.add(Kind::List, "?Lista")).rows = {{Cell{"a"}}, {Cell{"b"}}, {Cell{"c"}}};
        EXPECT_THROW(runLoop(w), InputRefused) << line;
    }
}

TEST(WindowControls, DragAndDropNeedMatchingIdsAndReachSourceThenTarget) {
    auto screen = script("drag ?Lista ?Drzewo Hurt\ndrag ?Drzewo ?Lista");
    ScreenScope scope(screen);
    Window w("Kontrahenci");
    int lista = w.add(Kind::List, "?Lista");
    w.control(lista).dragIds = {"kon_drag"};
    w.control(lista).rows = {{Cell{"Kowalski"}}};
    int drzewo = w.add(Kind::List, "?Drzewo");
    w.control(drzewo).dropIds = {"kon_drag"};
    w.control(drzewo).rows = {{Cell{"Detal"}}, {Cell{"Hurt"}}};
    std::vector<std::string> ids;
    try {
        runLoop(w, [&](Window&, const Event& e) {
            if (e.code == event::Drag || e.code == event::Drop) {
                ids.push_back(e.dragId);
            }
            return false;
        });
        FAIL() << "the tree takes no drop from the list's other way round";
    } catch (const InputRefused& e) {
        EXPECT_NE(std::string(e.what()).find("?Lista takes no drop from ?Drzewo"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"kon_drag", "kon_drag"}));
    EXPECT_EQ(w.control(drzewo).current, 2);
}

TEST(WindowControls, ControlsMadeAtRunTimeTakeInputAndDestroyedOnesDropTheirEvents) {
    ScreenScope scope(script("press ?Nowy\npress ?OK"));
    Window w("Dynamiczne");
    int group = w.add(Kind::Group, "?Grupa");
    int inner = w.add(Kind::Button, "?Wewnatrz", "", group);
    w.add(Kind::Button, "?OK");
    auto log = runLoop(w, [&](Window& win, const Event& e) {
        if (e.code == event::OpenWindow) {
            win.add(Kind::Button, "?Nowy", "Nowy");
            win.destroy(group);
        }
        return closesOn(win, e, "?OK");
    });
    EXPECT_EQ(w.find("?Wewnatrz"), 0) << "a group takes its controls with it";
    EXPECT_EQ(inner, 2);
    std::vector<std::string> expected{"open", "accepted ?Nowy", "accepted ?OK"};
    EXPECT_EQ(log, expected) << "the selected event of the destroyed first button is dropped";
}

TEST(WindowControls, DisabledGroupDisablesWhatItHolds) {
    Window w("Grupa");
    int group = w.add(Kind::Group, "?Wariant");
    int list = w.add(Kind::List, "?NAZWA_WARIANTU", "", group);
    w.disable(group);
    EXPECT_FALSE(w.enabled(list));
    EXPECT_TRUE(w.visible(list));
    w.enable(group);
    w.hide(group);
    EXPECT_TRUE(w.enabled(list));
    EXPECT_FALSE(w.visible(list));
}

TEST(WindowControls, RestorePutsBackTheValueFromWhenTheControlGotTheFocus) {
    ScreenScope scope(script("type ?Ilosc 5"));
    Window w("Ilość");
    int ilosc = w.add(Kind::Entry, "?Ilosc");
    w.setValue(ilosc, "1");
    runLoop(w, [](Window& win, const Event& e) {
        if (e.code == event::Accepted) {
            win.restore(e.field);
            return true;
        }
        return false;
    });
    EXPECT_EQ(w.value(ilosc), "1");
}

TEST(WindowControls, CodeSelectsOnlyControlsThatCanTakeTheFocus) {
    // The option window's check: the count field gets the focus once it is enabled again.
    ScreenScope scope(script("press ?OK\npress ?OK"));
    Window w("Edycja wariantu");
    int top = w.add(Kind::Spin, "?PAR:TOP");
    int ok = w.add(Kind::Button, "?OK");
    w.disable(top);
    w.select(ok);
    int presses = 0;
    auto log = runLoop(w, [&](Window& win, const Event& e) {
        if (e.code == event::Accepted && ++presses == 1) {
            win.select(top);  // disabled: passed over
            win.enable(top);
            win.select(top);
        }
        return presses == 2;
    });
    std::vector<std::string> expected{"open", "selected ?OK", "accepted ?OK", "selected ?PAR:TOP",
                                      "accepted ?OK"};
    EXPECT_EQ(log, expected);
}

}  // namespace
}  // namespace qv::win
