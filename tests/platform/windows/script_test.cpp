// The script format of the scripted user and the host's default-button mode.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "platform/runtime/windows/scripted_screen.h"

namespace qv::win {
namespace {

using K = Step::Kind;

TEST(Script, LinesBecomeSteps) {
    struct Case {
        const char* line;
        K kind;
        std::string use, target, text;
        int number;
        bool none;
    };
    const Case cases[] = {
        {"window \"Konfiguracja wydruku\"", K::Window, "", "", "Konfiguracja wydruku", 0, false},
        {"window Drukuj", K::Window, "", "", "Drukuj", 0, false},
        {"type ?Ilosc 3", K::Type, "?Ilosc", "", "3", 0, false},
        {"type ?WAR:NAZWA Mój wariant  ", K::Type, "?WAR:NAZWA", "", "Mój wariant", 0, false},
        {"type ?Opis \" a \\\"b\\\" \"", K::Type, "?Opis", "", " a \"b\" ", 0, false},
        {"type ?Opis", K::Type, "?Opis", "", "", 0, false},
        {"press ?OK", K::Press, "?OK", "", "", 0, false},
        {"select ?Ilosc", K::Select, "?Ilosc", "", "", 0, false},
        {"key Ctrl+E", K::Key, "", "", "Ctrl+E", key::Ctrl + 'E', false},
        {"choose ?Waluta EUR", K::Choose, "?Waluta", "", "EUR", 0, false},
        {"choose ?Lista 3", K::Choose, "?Lista", "", "", 3, false},
        {"click ?Lista", K::Click, "?Lista", "", "", 0, false},
        {"dblclick ?Lista \"Nowak i syn\"", K::DoubleClick, "?Lista", "", "Nowak i syn", 0, false},
        {"drag ?Lista ?Drzewo 2", K::Drag, "?Lista", "?Drzewo", "", 2, false},
        {"ticks 5", K::Ticks, "", "", "", 5, false},
        {"wait 200", K::Wait, "", "", "", 200, false},
        {"close", K::Close, "", "", "", 0, false},
        {"default", K::Default, "", "", "", 0, false},
        {"answer \"Tak\"", K::Answer, "", "", "Tak", 0, false},
        {"answer 2", K::Answer, "", "", "2", 2, false},
        {"answer", K::Answer, "", "", "", 0, true},
        {"menu 2", K::Menu, "", "", "2", 2, false},
        {"menu Kasuj filtr", K::Menu, "", "", "Kasuj filtr", 0, false},
        {"menu none", K::Menu, "", "", "none", 0, true},
        {"file /tmp/x y.txt", K::File, "", "", "/tmp/x y.txt", 0, false},
        {"file cancel", K::File, "", "", "cancel", 0, true},
    };
    for (const auto& c : cases) {
        auto steps = parseScript(c.line);
        ASSERT_EQ(steps.size(), 1u) << c.line;
        const Step& s = steps[0];
        EXPECT_EQ(s.kind, c.kind) << c.line;
        EXPECT_EQ(s.use, c.use) << c.line;
        EXPECT_EQ(s.target, c.target) << c.line;
        EXPECT_EQ(s.text, c.text) << c.line;
        EXPECT_EQ(s.number, c.number) << c.line;
        EXPECT_EQ(s.none, c.none) << c.line;
    }
}

TEST(Script, BlankAndCommentLinesAreSkippedAndLinesKeepTheirNumbers) {
    auto steps = parseScript("# a comment\n\n   press ?OK\r\n\t# another\n  key Esc\n");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[0].use, "?OK");
    EXPECT_EQ(steps[1].line, 5);
    EXPECT_EQ(steps[1].number, key::Esc);
}

TEST(Script, BadLinesFailWithTheirLineNumber) {
    for (const char* line : {"jump ?OK", "press", "press ?OK ?Cancel", "type", "ticks 0", "ticks x",
                             "wait", "wait 60001", "wait 2147483647", "wait 99999999999",
                             "key Ctrl+Hyper", "key F13", "choose ?Lista", "choose ?Lista 0",
                             "window", "answer 0", "drag ?Lista", "window \"open", "close now"}) {
        try {
            parseScript(std::string("press ?OK\n") + line);
            ADD_FAILURE() << line << " should not parse";
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
        }
    }
}

TEST(Script, KeyNames) {
    const std::pair<const char*, int> cases[] = {
        {"Enter", key::Enter},
        {"esc", key::Esc},
        {"Shift+Tab", key::ShiftTab},
        {"F10", key::F10},
        {"Ctrl+Shift+F12", key::Ctrl + key::Shift + key::F12},
        {"Ctrl+e", key::Ctrl + 'E'},
        {"Alt+1", key::Alt + '1'},
        {"MouseLeft2", key::MouseLeft2},
        {"269", key::ShiftEnter},
    };
    for (const auto& [name, code] : cases) {
        EXPECT_EQ(keyFromName(name), code) << name;
    }
}

TEST(Script, ReadsFromAFile) {
    auto file = std::filesystem::temp_directory_path() /
                ("qv_script_" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream out(file);
        out << "window \"Drukuj\"\npress ?OK\n";
    }
    auto screen = ScriptedScreen::fromFile(file);
    std::filesystem::remove(file);
    EXPECT_EQ(screen->remaining(), 2u);
    EXPECT_THROW(ScriptedScreen::fromFile(file), ScriptError);
}

TEST(Script, WaitsAreBoundedToAMinute) {
    EXPECT_EQ(parseScript("wait 60000").at(0).number, kLongestWait);
    try {
        parseScript("wait 3600000");
        ADD_FAILURE() << "an hour's wait should not parse";
    } catch (const ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("longest wait, 60000 ms"), std::string::npos)
            << e.what();
    }
}

TEST(Script, FileLongerThanAScriptIsRefusedWithoutReadingItAll) {
    auto file = std::filesystem::temp_directory_path() /
                ("qv_script_long_" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream out(file);
        const std::string line = "# " + std::string(97, 'x') + "\n";  // 100 bytes
        for (std::size_t written = 0; written < kLongestScript; written += line.size()) {
            out << line;
        }
        out << "press ?OK\n";
    }
    try {
        ScriptedScreen::fromFile(file);
        ADD_FAILURE() << "a script over 1 MiB should be refused";
    } catch (const ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("longer than 1048576 bytes"), std::string::npos);
    }
    std::filesystem::resize_file(file, kLongestScript);  // just as long as a script may be
    EXPECT_EQ(ScriptedScreen::fromFile(file)->remaining(), 0u);
    std::filesystem::remove(file);
    // A device that never ends.
    EXPECT_THROW(ScriptedScreen::fromFile("/dev/zero"), ScriptError);
}

TEST(HostScreen, PressesDefaultButtonsWhenTheScriptEnds) {
    auto screen =
        std::make_shared<ScriptedScreen>("type ?Ilosc 2", ScriptedScreen::WhenDone::PressDefault);
    ScreenScope scope(screen);
    Window w("Drukuj");
    w.add(Kind::Entry, "?Ilosc");
    int ok = w.add(Kind::Button, "?OK");
    w.control(ok).isDefault = true;
    w.open();
    std::vector<int> accepted;
    while (w.accept()) {
        if (w.event().code == event::Accepted) {
            accepted.push_back(w.event().field);
            if (w.event().field == ok) {
                w.close();
            }
        }
    }
    EXPECT_EQ(accepted, (std::vector<int>{w.feq("?Ilosc"), ok}));
    EXPECT_EQ(w.value("?Ilosc"), "2");
    auto transcript = screen->transcript();
    EXPECT_NE(std::find(transcript.begin(), transcript.end(), "default ?OK"), transcript.end());
}

TEST(HostScreen, FailsOnAWindowWithoutADefaultButtonAndOnOneThatStaysOpen) {
    auto screen = std::make_shared<ScriptedScreen>("", ScriptedScreen::WhenDone::PressDefault);
    ScreenScope scope(screen);
    {
        Window w("Bez domyślnego");
        w.add(Kind::Button, "?OK");
        w.open();
        try {
            while (w.accept()) {
            }
            FAIL();
        } catch (const UnscriptedWait& e) {
            EXPECT_NE(std::string(e.what()).find("has no default button"), std::string::npos);
        }
    }
    Window w("Podgląd");
    w.control(w.add(Kind::Button, "?Odswiez")).isDefault = true;
    w.open();
    try {
        while (w.accept()) {
        }
        FAIL();
    } catch (const UnscriptedWait& e) {
        EXPECT_NE(std::string(e.what()).find("stays open"), std::string::npos);
    }
}

}  // namespace
}  // namespace qv::win
