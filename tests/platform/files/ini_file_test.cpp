#include "platform/runtime/files/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/platform/files/temp_dir.h"

namespace qv::files {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// "Łódź, źdźbło — ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż" as CP1250 bytes, written out by hand.
const std::string kPolishUtf8 = "Łódź, źdźbło — ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż";
const std::string kPolishCp1250 =
    "\xA3\xF3\x64\x9F, \x9F\x64\x9F\x62\xB3o \x97 "
    "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF \xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF";

TEST(IniFile, PolishLettersAreCp1250OnDiskAndReadBack) {
    TempDir dir;
    IniFile ini(dir / "tovarix.ini");
    ini.write("Crystal", "Opis_zakresu", kPolishUtf8);
    ini.write("Sekcja Żółć", "Klucz ĘŚ", "1");

    EXPECT_EQ(readBytes(ini.path()),
              "[Crystal]\r\nOpis_zakresu=" + kPolishCp1250 +
                  "\r\n\r\n[Sekcja \xAF\xF3\xB3\xE6]\r\nKlucz \xCA\x8C=1\r\n");
    EXPECT_EQ(ini.read("Crystal", "Opis_zakresu"), kPolishUtf8);
    // Names match whatever the case of their Polish letters.
    EXPECT_EQ(ini.read("SEKCJA żÓŁć", "klucz ęś"), "1");
}

TEST(IniFile, Utf8FilesKeepUtf8OnDisk) {
    TempDir dir;
    IniFile ini(dir / "a.ini", TextEncoding::Utf8);
    ini.write("Crystal", "Opis_zakresu", kPolishUtf8);
    EXPECT_EQ(readBytes(ini.path()), "[Crystal]\r\nOpis_zakresu=" + kPolishUtf8 + "\r\n");
    EXPECT_EQ(ini.read("crystal", "opis_ZAKRESU"), kPolishUtf8);
}

TEST(IniFile, CharactersOutsideCp1250AreRefusedNotMangled) {
    TempDir dir;
    IniFile ini(dir / "a.ini");
    ini.write("S", "K", "stara");
    std::string before = readBytes(ini.path());
    EXPECT_THROW(ini.write("S", "K", "中文"), IniError);
    EXPECT_THROW(ini.write("S", "K", "bad \xC3 utf-8"), IniError);
    EXPECT_EQ(readBytes(ini.path()), before);
}

// An edit changes only its own line: comments, blank lines, other sections, spacing, line
// ends and even a byte CP1250 leaves undefined (0x81) stay as they were.
const std::string kProduct =
    "; Ustawienia programu\r\n"
    "[Crystal]\r\n"
    "Filtr = stary\r\n"
    "Path=C:\\Tovarix\r\n"
    "; komentarz \x81 w sekcji\r\n"
    "\r\n"
    "[Ostrevin]\r\n"
    "KatalogGeneracjiPolecen=D:\\Eksport\r\n";

struct EditCase {
    const char* name;
    std::string before;
    std::function<void(IniFile&)> edit;
    std::string after;
};

TEST(IniFile, EditsTouchOnlyTheirOwnLines) {
    const std::vector<EditCase> cases = {
        {"replace a value, keeping the spacing and the key's spelling", kProduct,
         [](IniFile& f) { f.write("CRYSTAL", "filtr", "k.id > 5"); },
         "; Ustawienia programu\r\n[Crystal]\r\nFiltr = k.id > 5\r\nPath=C:\\Tovarix\r\n"
         "; komentarz \x81 w sekcji\r\n\r\n[Ostrevin]\r\nKatalogGeneracjiPolecen=D:\\Eksport\r\n"},
        {"add a key after the section's last key", kProduct,
         [](IniFile& f) { f.write("Crystal", "Zakres_Do", "99999"); },
         "; Ustawienia programu\r\n[Crystal]\r\nFiltr = stary\r\nPath=C:\\Tovarix\r\n"
         "Zakres_Do=99999\r\n; komentarz \x81 w sekcji\r\n\r\n[Ostrevin]\r\n"
         "KatalogGeneracjiPolecen=D:\\Eksport\r\n"},
        {"add a section at the end", kProduct, [](IniFile& f) { f.write("Nowa", "Klucz", "1"); },
         kProduct + "\r\n[Nowa]\r\nKlucz=1\r\n"},
        {"remove a key", kProduct, [](IniFile& f) { f.removeKey("crystal", "PATH"); },
         "; Ustawienia programu\r\n[Crystal]\r\nFiltr = stary\r\n; komentarz \x81 w sekcji\r\n"
         "\r\n[Ostrevin]\r\nKatalogGeneracjiPolecen=D:\\Eksport\r\n"},
        {"remove a section with its comments", kProduct,
         [](IniFile& f) { f.removeSection("Crystal"); },
         "; Ustawienia programu\r\n[Ostrevin]\r\nKatalogGeneracjiPolecen=D:\\Eksport\r\n"},
        {"removing what is not there changes nothing", kProduct,
         [](IniFile& f) {
             f.removeKey("Crystal", "Brak");
             f.removeKey("Brak", "Filtr");
             f.removeSection("Brak");
         },
         kProduct},
        {"a file with LF line ends gets LF lines", "[a]\nx=1\n",
         [](IniFile& f) {
             f.write("a", "y", "2");
             f.write("b", "z", "3");
         },
         "[a]\nx=1\ny=2\n\n[b]\nz=3\n"},
        {"a last line without a line end", "[a]\nx=1", [](IniFile& f) { f.write("a", "y", "2"); },
         "[a]\nx=1\ny=2\n"},
        {"a key in an empty section goes under its header", "[a]\n\n[b]\nx=1\n",
         [](IniFile& f) { f.write("a", "y", "2"); }, "[a]\ny=2\n\n[b]\nx=1\n"},
        {"several keys in one write", "[a]\nx=1\n",
         [](IniFile& f) {
             std::pair<std::string_view, std::string_view> entries[] = {{"X", "5"}, {"y", "6"}};
             f.write("A", entries);
         },
         "[a]\nx=5\ny=6\n"},
        {"a section in two parts counts as one", "[a]\nx=1\n[b]\n[A]\ny=2\n",
         [](IniFile& f) {
             f.write("a", "y", "3");
             f.removeKey("a", "x");
         },
         "[a]\n[b]\n[A]\ny=3\n"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        IniFile ini(dir / "tovarix.ini");
        writeBytes(ini.path(), c.before);
        c.edit(ini);
        EXPECT_EQ(readBytes(ini.path()), c.after);
    }
}

// A file cut off right after a carriage return: the return ends the last line, so its value
// reads the same before and after a write that puts a line after it.
TEST(IniFile, ALastCarriageReturnEndsTheLineBeforeAndAfterAWrite) {
    TempDir dir;
    IniFile ini(dir / "a.ini");
    writeBytes(ini.path(), "[a]\nx='q'\r");
    EXPECT_EQ(ini.read("a", "x"), "q");
    ini.write("a", "y", "1");
    EXPECT_EQ(ini.read("a", "x"), "q");
    EXPECT_EQ(readBytes(ini.path()), "[a]\nx='q'\ny=1\n");

    writeBytes(ini.path(), "[a]\r");
    ini.write("a", "y", "1");
    EXPECT_EQ(readBytes(ini.path()), "[a]\r\ny=1\r\n");
    EXPECT_EQ(ini.read("a", "y"), "1");

    // Two returns at the end: the first is part of the value, and stays so in a file whose
    // other lines end in LF alone.
    writeBytes(ini.path(), "[a]\nx=q\r\r");
    EXPECT_EQ(ini.read("a", "x"), "q\r");
    ini.write("b", "y", "1");
    EXPECT_EQ(ini.read("a", "x"), "q\r");
    EXPECT_EQ(ini.read("b", "y"), "1");
}

TEST(IniFile, ReadsAsWindowsProfileFunctionsDo) {
    TempDir dir;
    IniFile ini(dir / "a.ini", TextEncoding::Utf8);
    writeBytes(ini.path(),
               "\xEF\xBB\xBFKey=before any section\n"
               "[Okno_Źródło]\n"
               "  Szerokość  =  120  \n"
               "Cytat=\"  z odstępami  \"\n"
               "Apostrof='x'\n"
               "Pol=\"abc\n"
               "Rowna=a=b\n"
               ";Komentarz=nie\n"
               "Pusty=\n"
               "Dubel=pierwszy\n"
               "Dubel=drugi\n"
               "[inna]\n"
               "X=1\n"
               "[ OKNO_źródło ]\n"
               "Dalej=druga część\n");
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"okno_ŹRÓDŁO", "SZEROKOŚĆ", "120"},
        {"Okno_Źródło", "cytat", "  z odstępami  "},
        {"Okno_Źródło", "Apostrof", "x"},
        {"Okno_Źródło", "Pol", "\"abc"},
        {"Okno_Źródło", "Rowna", "a=b"},
        {"Okno_Źródło", ";Komentarz", std::nullopt},
        {"Okno_Źródło", "Pusty", ""},
        {"Okno_Źródło", "Dubel", "pierwszy"},
        {"Okno_Źródło", "Dalej", "druga część"},
        {"inna", "Dalej", std::nullopt},
        {"Brak", "X", std::nullopt},
        {"", "Key", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ini.read(c.section, c.key), c.expected);
    }
    EXPECT_EQ(ini.read("Brak", "X", "domyślna"), "domyślna");
    EXPECT_EQ(ini.read("Okno_Źródło", "Pusty", "domyślna"), "");
}

TEST(IniFile, ValuesWithBlanksOrQuotesAroundThemReadBackExactly) {
    TempDir dir;
    IniFile ini(dir / "a.ini");
    const std::vector<std::string> values = {"Styczeń 2026          ",
                                             "  wcięty",
                                             "'a' = 'a'",
                                             "\"cały w cudzysłowie\"",
                                             "",
                                             "\"",
                                             "a=b;c",
                                             "k.nazwa like 'A%'"};
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        ini.write("Crystal", "Opis_zakresu", value);
        EXPECT_EQ(ini.read("Crystal", "Opis_zakresu"), value);
    }
    ini.write("Crystal", "Opis_zakresu", "'a' = 'a'");
    EXPECT_EQ(readBytes(ini.path()), "[Crystal]\r\nOpis_zakresu=\"'a' = 'a'\"\r\n");
}

TEST(IniFile, MissingFileReadsEmptyAndIsCreatedOnFirstWrite) {
    TempDir dir;
    IniFile ini(dir / "nowy" / "folder" / "a.ini");
    EXPECT_EQ(ini.read("Crystal", "Filtr"), std::nullopt);
    EXPECT_EQ(ini.read("Crystal", "Filtr", "brak"), "brak");
    ini.removeKey("Crystal", "Filtr");
    ini.removeSection("Crystal");
    EXPECT_FALSE(std::filesystem::exists(ini.path()));

    ini.write("Crystal", "Filtr", "");
    EXPECT_EQ(readBytes(ini.path()), "[Crystal]\r\nFiltr=\r\n");
    EXPECT_EQ(ini.read("Crystal", "Filtr", "brak"), "");
}

TEST(IniFile, NamesAndValuesThatWouldBreakTheFileAreRefused) {
    TempDir dir;
    IniFile ini(dir / "a.ini");
    writeBytes(ini.path(), kProduct);
    const std::vector<std::function<void()>> bad = {
        [&] { ini.write("", "k", "v"); },
        [&] { ini.write("a]b", "k", "v"); },
        [&] { ini.write("a\nb", "k", "v"); },
        [&] { ini.write("Crystal", "", "v"); },
        [&] { ini.write("Crystal", "a=b", "v"); },
        [&] { ini.write("Crystal", ";k", "v"); },
        [&] { ini.write("Crystal", "k\r\n[Ostrevin]", "v"); },
        [&] { ini.write("Crystal", "Filtr", "x\r\n[Ostrevin]\r\nKatalogGeneracjiPolecen=C:\\"); },
        [&] { ini.write("Crystal", "Filtr", std::string("a\0b", 3)); },
        [&] {
            std::pair<std::string_view, std::string_view> entries[] = {{"Filtr", "ok"},
                                                                       {"Path", "a\nb"}};
            ini.write("Crystal", entries);
        },
    };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_THROW(bad[i](), IniError);
    }
    EXPECT_EQ(readBytes(ini.path()), kProduct);
}

TEST(IniFile, WritesReplaceTheFileWholeAndLeaveNoTemporaryFiles) {
    TempDir dir;
    IniFile ini(dir / "a.ini");
    writeBytes(ini.path(), kProduct);
    ::chmod(ini.path().c_str(), 0600);
    for (int i = 0; i < 20; ++i) {
        ini.write("Crystal", "Zakres_Od", std::to_string(46000 + i));
    }
    EXPECT_EQ(ini.read("Crystal", "Zakres_Od"), "46019");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        ++files;
    }
    EXPECT_EQ(files, 1);
    struct stat st {};
    ASSERT_EQ(::stat(ini.path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(IniFile, FilesThatCannotBeReachedGiveErrors) {
    TempDir dir;
    writeBytes(dir / "plik", "x");
    IniFile underAFile(dir / "plik" / "a.ini");
    EXPECT_THROW(underAFile.write("a", "b", "c"), FileError);
    IniFile aFolder(dir.path());
    EXPECT_THROW(aFolder.read("a", "b"), FileError);
}

}  // namespace
}  // namespace qv::files
