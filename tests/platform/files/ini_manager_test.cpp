#include "platform/runtime/files/ini_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/files/temp_dir.h"

namespace qv::files {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

TEST(IniManager, WindowPositionsAreKeptPerProcedure) {
    TempDir dir;
    {
        IniManager ini(dir / "tovarix_okna.ini");
        ini.storeWindowPosition("NajlepsiOdbiorcy_War", -12, 40, 320, 200);
        ini.storeWindowPosition("FiltrKontrahenta", 5, 6, 7, 8);
        ini.storeWindowPosition("NajlepsiOdbiorcy_War", -10, 45, 330, 210);
    }
    IniManager ini(dir / "tovarix_okna.ini");
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(ini.fetchWindowPosition("najlepsiodbiorcy_war", x, y, w, h));
    EXPECT_EQ((std::vector{x, y, w, h}), (std::vector{-10, 45, 330, 210}));
    ASSERT_TRUE(ini.fetchWindowPosition("FiltrKontrahenta", x, y, w, h));
    EXPECT_EQ((std::vector{x, y, w, h}), (std::vector{5, 6, 7, 8}));
    // One section per procedure in an ordinary INI file.
    EXPECT_EQ(IniFile(ini.path()).read("NajlepsiOdbiorcy_War", "Width"), "330");
}

TEST(IniManager, NoUsablePositionLeavesTheWindowWhereItWas) {
    const std::vector<std::pair<const char*, std::string>> files = {
        {"no file", ""},
        {"no section", "[Inne]\nXPos=1\nYPos=2\nWidth=3\nHeight=4\n"},
        {"incomplete", "[Okno]\nXPos=1\nYPos=2\nWidth=3\n"},
        {"not a number", "[Okno]\nXPos=1\nYPos=dwa\nWidth=3\nHeight=4\n"},
        {"number with rubbish", "[Okno]\nXPos=1\nYPos=2px\nWidth=3\nHeight=4\n"},
        {"zero width", "[Okno]\nXPos=1\nYPos=2\nWidth=0\nHeight=4\n"},
        {"out of range", "[Okno]\nXPos=99999999999\nYPos=2\nWidth=3\nHeight=4\n"},
    };
    for (const auto& [name, content] : files) {
        SCOPED_TRACE(name);
        TempDir dir;
        if (!content.empty()) {
            writeBytes(dir / "a.ini", content);
        }
        IniManager ini(dir / "a.ini");
        int x = 11, y = 12, w = 13, h = 14;
        EXPECT_FALSE(ini.fetchWindowPosition("Okno", x, y, w, h));
        EXPECT_EQ((std::vector{x, y, w, h}), (std::vector{11, 12, 13, 14}));
    }
}

TEST(IniManager, OtherSettingsOfAProcedure) {
    TempDir dir;
    IniManager ini(dir / "a.ini");
    EXPECT_EQ(ini.fetch("Kontrahent2_Brw", "Maximize", "0"), "0");
    ini.update("Kontrahent2_Brw", "Maximize", "1");
    ini.update("Kontrahent2_Brw", "Kolumny", "Nazwa, Miejscowość");
    EXPECT_EQ(ini.fetch("KONTRAHENT2_BRW", "maximize", "0"), "1");
    EXPECT_EQ(readBytes(ini.path()),
              "[Kontrahent2_Brw]\r\nMaximize=1\r\nKolumny=Nazwa, Miejscowo\x9C\xE6\r\n");
}

}  // namespace
}  // namespace qv::files
