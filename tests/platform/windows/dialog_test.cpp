// Message boxes, pop-up menus, file dialogs and the busy cursor, answered by the scripted user.

#include <gtest/gtest.h>

#include "platform/runtime/windows/scripted_screen.h"

namespace qv::win {
namespace {

std::shared_ptr<ScriptedScreen> install(
    std::string_view text, ScriptedScreen::WhenDone whenDone = ScriptedScreen::WhenDone::Fail) {
    auto screen = std::make_shared<ScriptedScreen>(text, whenDone);
    installScreen(screen);
    return screen;
}

class Dialogs : public ::testing::Test {
  protected:
    void TearDown() override { installScreen(nullptr); }
};

TEST_F(Dialogs, MessageBoxReturnsTheButtonPressed) {
    struct Case {
        const char* answer;
        int buttons;
        int defaultButton;
        int expected;
    };
    const Case cases[] = {
        {"answer Tak", button::Yes | button::No, button::No, button::Yes},
        {"answer \"&Nie\"", button::Yes | button::No, 0, button::No},
        {"answer No", button::Yes | button::No, 0, button::No},
        {"answer 3", button::Yes | button::No | button::Cancel, 0, button::Cancel},
        {"answer", button::Yes | button::No, button::No, button::No},
        {"answer", button::Yes | button::No, 0, button::Yes},
        {"answer ok", button::Ok, 0, button::Ok},
    };
    for (const auto& c : cases) {
        install(c.answer);
        EXPECT_EQ(message("Czy na pewno?", "TOVARIX: Pytanie", Icon::Question, c.buttons,
                          c.defaultButton),
                  c.expected)
            << c.answer;
    }
}

TEST_F(Dialogs, CustomButtonsAnswerWithTheirNumber) {
    auto screen = install("answer EUR\nanswer 1\nanswer");
    EXPECT_EQ(message("W jakiej walucie drukować dokument?", "TOVARIX: Pytanie", Icon::Question,
                      "&PLN|&EUR"),
              2);
    EXPECT_EQ(message("W jakiej walucie?", "", Icon::Question, "&PLN|&EUR", 2), 1);
    EXPECT_EQ(message("W jakiej walucie?", "", Icon::Question, "&PLN|&EUR", 2), 2)
        << "the default button";
    auto transcript = screen->transcript();
    ASSERT_EQ(transcript.size(), 3u);
    EXPECT_EQ(transcript[0],
              "message box \"TOVARIX: Pytanie\": \"W jakiej walucie drukować dokument?\", buttons "
              "[PLN] [EUR] -> EUR");
}

TEST_F(Dialogs, BarsInTheTextBreakLines) {
    MessageBox seen;
    struct Recorder : ScriptedScreen {
        explicit Recorder(MessageBox& seen) : ScriptedScreen("answer"), seen(seen) {}
        int message(const MessageBox& box) override {
            seen = box;
            return ScriptedScreen::message(box);
        }
        MessageBox& seen;
    };
    installScreen(std::make_shared<Recorder>(seen));
    message("Report Cancellation Requested!||Preview Report generated so far?", "Question",
            Icon::Question, button::Yes | button::No | button::Cancel, button::No);
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"Report Cancellation Requested!", "",
                                                    "Preview Report generated so far?"}));
    EXPECT_EQ(seen.icon, Icon::Question);
    EXPECT_EQ(seen.defaultIndex, 1);
}

TEST_F(Dialogs, UnscriptedOrMismatchedMessageBoxFailsWithItsText) {
    for (const char* script : {"", "answer Może", "press ?OK"}) {
        install(script);
        try {
            message("Brak podanego raportu!", "TOVARIX: Ostrzeżenie", Icon::Exclamation);
            ADD_FAILURE() << script;
        } catch (const UnscriptedWait& e) {
            EXPECT_NE(std::string(e.what()).find("Brak podanego raportu!"), std::string::npos)
                << e.what();
        }
    }
}

TEST_F(Dialogs, MessageBoxOverAWindowTakesThatWindowsScriptLine) {
    auto screen = install("window \"Drukuj\"\nanswer Tak\npress ?OK");
    Window w("Drukuj");
    int ok = w.add(Kind::Button, "?OK");
    w.open();
    int answer = message("Drukować?", "", Icon::Question, button::Yes | button::No);
    EXPECT_EQ(answer, button::Yes);
    while (w.accept()) {
        if (w.event().code == event::Accepted && w.event().field == ok) {
            w.close();
        }
    }
    EXPECT_EQ(screen->remaining(), 0u);
}

TEST_F(Dialogs, PopupMenuItemsAreNumberedWithoutSeparatorsAndSubmenuNames) {
    PopupMenu menu = parsePopup(
        "[PROP:Icon(~pusta.ico)]Wybierz|-|~Usuń|+Pokaż wszystkie|Filtr{|Ctrl+F10 Kasuj wszystkie "
        "filtry|-|Ctrl+F8 Kasuj filtr kontrahenta}|Eksport");
    ASSERT_EQ(menu.items.size(), 6u);
    const std::pair<const char*, bool> expected[] = {{"Wybierz", true},
                                                     {"Usuń", false},
                                                     {"Pokaż wszystkie", true},
                                                     {"Ctrl+F10 Kasuj wszystkie filtry", true},
                                                     {"Ctrl+F8 Kasuj filtr kontrahenta", true},
                                                     {"Eksport", true}};
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        EXPECT_EQ(menu.items[i].text, expected[i].first);
        EXPECT_EQ(menu.items[i].enabled, expected[i].second) << menu.items[i].text;
        EXPECT_EQ(menu.items[i].number, static_cast<int>(i) + 1);
    }
    EXPECT_TRUE(menu.items[2].checked);
}

TEST_F(Dialogs, PopupMenuAnswersByNumberTextOrNone) {
    install("menu 3\nmenu Eksport\nmenu none\nmenu Usuń");
    const char* items = "Wybierz|-|~Usuń|Pokaż|Eksport";
    EXPECT_EQ(popup(items), 3);
    EXPECT_EQ(popup(items), 4);
    EXPECT_EQ(popup(items), 0);
    try {
        popup(items);
        FAIL() << "a disabled item cannot be chosen";
    } catch (const UnscriptedWait& e) {
        EXPECT_NE(std::string(e.what()).find("disabled"), std::string::npos);
    }
}

TEST_F(Dialogs, FileDialogGivesTheScriptedFileOrNothing) {
    install("file /tmp/raport 1.xls\nfile cancel");
    FileDialog d{"Zapisz plik jako", "raport.xls", "Pliki XLS|*.xls", true, false};
    EXPECT_EQ(fileDialog(d), std::optional<std::string>("/tmp/raport 1.xls"));
    EXPECT_EQ(fileDialog(d), std::nullopt);
    EXPECT_THROW(fileDialog(d), UnscriptedWait);
}

TEST_F(Dialogs, HostAnswersDialogsWithTheirDefaults) {
    install("", ScriptedScreen::WhenDone::PressDefault);
    EXPECT_EQ(message("?", "", Icon::Question, button::Yes | button::No, button::No), button::No);
    EXPECT_EQ(popup("a|b"), 0);
    EXPECT_EQ(fileDialog(FileDialog{"Otwórz", "", "", false, false}), std::nullopt);
}

TEST_F(Dialogs, BusyCursorIsRestoredAndSeenByTheScreen) {
    auto screen = install("");
    {
        BusyCursor busy;
        EXPECT_EQ(currentCursor(), Cursor::Wait);
        { BusyCursor inner; }
        EXPECT_EQ(currentCursor(), Cursor::Wait);
    }
    EXPECT_EQ(currentCursor(), Cursor::Arrow);
    EXPECT_EQ(screen->transcript(), (std::vector<std::string>{"cursor wait", "cursor wait",
                                                              "cursor wait", "cursor arrow"}));
}

}  // namespace
}  // namespace qv::win
