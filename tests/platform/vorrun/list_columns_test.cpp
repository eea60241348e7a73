// The host's lists: kept column layouts, the column window, the splitter, the export of rows and
// the record state of the status display.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/os/recording_os.h"
#include "platform/runtime/windows/window.h"
#include "platform/vorrun/list_columns.h"
#include "platform/vorrun/send_email.h"
#include "tests/platform/vorrun/vorrun_fixture.h"

namespace qv::vorrun {
namespace {

constexpr const char* kList = "Kontrahent_Brw";

class ListColumns : public testing::VorrunTest {};

TEST_F(ListColumns, LayoutKeptPerUserAndList) {
    std::int32_t first = 1;
    std::int32_t last = 14;
    POBIERZZAKRESKOLUMNBROWSERA(kList, first, last);
    EXPECT_EQ(first, 1) << "nothing kept: the caller's own range";
    EXPECT_EQ(last, 14);

    ASSERT_TRUE(USTAWKOLUMNE(kList, 3, "80L(2)|M~Miasto~@s30@", 80));
    ASSERT_TRUE(USTAWKOLUMNE(kList, 12, "60L(2)|M~Kraj~@s5@", 60));
    ASSERT_TRUE(USTAWKOLUMNE(kList, 3, "95L(2)|M~Miasto~@s30@", 95));
    ASSERT_TRUE(USTAWKOLUMNE("Artykul_Brw", 1, "x", 10));
    POBIERZZAKRESKOLUMNBROWSERA(kList, first, last);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 12);
    EXPECT_EQ(POBIERZKOLUMNEFORMAT(kList, 3), "95L(2)|M~Miasto~@s30@");
    EXPECT_EQ(POBIERZKOLUMNEROZMIAR(kList, 3), 95);
    EXPECT_EQ(POBIERZKOLUMNEROZMIAR(kList, 4), 0);
    EXPECT_EQ(POBIERZKOLUMNEFORMAT(kList, 4), "");

    setContext({kOtherUser, 1});
    first = 1;
    last = 14;
    POBIERZZAKRESKOLUMNBROWSERA(kList, first, last);
    EXPECT_EQ(last, 14) << "another user's layout is his own";
    EXPECT_EQ(POBIERZKOLUMNEROZMIAR(kList, 3), 0);
}

TEST_F(ListColumns, ColumnWindowChangesWidths) {
    script("answer");
    EXPECT_EQ(KONFIGURACJA_KOLUMN(kList), 0) << "nothing kept yet: told so";

    USTAWKOLUMNE(kList, 3, "80L(2)|M~Miasto~@s30@", 80);
    USTAWKOLUMNE(kList, 4, "40L(2)|M~Kod~@s6@", 40);
    auto screen = script(
        "window \"Konfiguracja kolumn\"\n"
        "type ?SZEROKOSC4 55\n"
        "press ?OK\n"
        "window \"Konfiguracja kolumn\"\n"
        "type ?SZEROKOSC3 10\n"
        "press ?Cancel\n"
        "window \"Konfiguracja kolumn\"\n"
        "press ?OK");
    EXPECT_EQ(KONFIGURACJA_KOLUMN(kList), 1);
    EXPECT_EQ(POBIERZKOLUMNEROZMIAR(kList, 4), 55);
    EXPECT_EQ(POBIERZKOLUMNEFORMAT(kList, 4), "40L(2)|M~Kod~@s6@") << "the format stays";
    EXPECT_EQ(KONFIGURACJA_KOLUMN(kList), 0) << "cancelled";
    EXPECT_EQ(POBIERZKOLUMNEROZMIAR(kList, 3), 80);
    EXPECT_EQ(KONFIGURACJA_KOLUMN(kList), 0) << "confirmed without a change";
    EXPECT_EQ(screen->remaining(), 0u);
}

TEST_F(ListColumns, SplitterMovesBetweenItsNeighbours) {
    win::Window window("Kontrahenci");
    int list = window.add(win::Kind::List, "?Browse");
    int splitter = window.add(win::Kind::Panel, "?Split");
    int tree = window.add(win::Kind::List, "?Drzewo");
    window.control(tree).width = 100;
    window.control(splitter).x = 102;
    window.control(list).x = 106;
    window.control(list).width = 300;
    USTAWSPLIT(window, tree, splitter, list, 40);
    EXPECT_EQ(window.control(tree).width, 140);
    EXPECT_EQ(window.control(splitter).x, 142);
    EXPECT_EQ(window.control(list).x, 146);
    EXPECT_EQ(window.control(list).width, 260);
    USTAWSPLIT(window, tree, splitter, list, -500);
    EXPECT_EQ(window.control(tree).width, 0) << "never below nothing";
    EXPECT_EQ(window.control(list).width, 400);
}

TEST_F(ListColumns, ExportWritesTheRowsAndOpensThem) {
    os::RecordingOs recording;
    os::ScopedOsServices services(recording);
    win::Window window("Kontrahenci", "Kontrahent_Brw");
    int list = window.add(win::Kind::List, "?Browse");
    window.control(list).format = "120L(2)|M~Nazwa kontrahenta~@s50@52L(2)|M~NIP~@s13@";
    window.control(list).rows = {{win::Cell("Zakład \"Łąka\"; s.c."), win::Cell("123-456-32-18")},
                                 {win::Cell("Żółw"), win::Cell("")}};
    std::string path = EXPORTBROWSERTOEXCEL(window, list, 1);
    ASSERT_FALSE(path.empty());
    ASSERT_EQ(recording.openedDocuments, std::vector<std::string>{path});
    EXPECT_NE(path.find("Eksport_Kontrahent_Brw_"), std::string::npos) << path;
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes,
              "Nazwa kontrahenta;NIP\r\n"
              "\"Zak\xB3"
              "ad \"\"\xA3\xB9ka\"\"; s.c.\";123-456-32-18\r\n"
              "\xAF\xF3\xB3w;\r\n");
    std::filesystem::remove(path);

    path = EXPORTBROWSERTOEXCEL(window, list, 0);
    std::ifstream again(path, std::ios::binary);
    std::string line;
    std::getline(again, line);
    EXPECT_EQ(line.substr(0, 5), "\"Zak\xB3") << "no header line";
    std::filesystem::remove(path);
}

TEST_F(ListColumns, MailOfAFileIsADraftOpenedForTheUser) {
    os::RecordingOs recording;
    os::ScopedOsServices services(recording);
    std::string file = recording.temporaryDirectory() + "vorrun_test_eksport.txt";
    std::ofstream(file, std::ios::binary) << "K;1;Faktura";
    auto screen = script("answer\nanswer");

    EXPECT_EQ(SENDEMAIL("biuro@firma.pl", "Eksport", file, "W zalaczniku plik.\r\nPozdrawiam"), 1);
    ASSERT_EQ(recording.openedDocuments.size(), 1u);
    const std::string draft = recording.openedDocuments[0];
    std::ifstream in(draft, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("To: biuro@firma.pl"), std::string::npos) << text;
    EXPECT_NE(text.find("Subject: Eksport"), std::string::npos) << text;
    EXPECT_NE(text.find("vorrun_test_eksport.txt"), std::string::npos) << text;
    EXPECT_NE(text.find("Pozdrawiam"), std::string::npos) << text;
    std::filesystem::remove(draft);

    EXPECT_EQ(SENDEMAIL("biuro@firma.pl", "Eksport", file + ".brak", ""), 0) << "no such file";
    EXPECT_EQ(SENDEMAIL("to nie adres <", "Eksport", file, ""), 0) << "no address";
    EXPECT_EQ(recording.openedDocuments.size(), 1u);
    EXPECT_EQ(screen->remaining(), 0u) << "each failure is told";
    std::filesystem::remove(file);
}

TEST_F(ListColumns, StatusDisplayShowsTheCurrentRecord) {
    POKAZSTATUSDOK("Kontrahent", 12, 3);
    DocumentStatus shown = shownDocumentStatus();
    EXPECT_EQ(shown.kind, "Kontrahent");
    EXPECT_EQ(shown.semaphore, 12);
    EXPECT_EQ(shown.state, 3);
}

}  // namespace
}  // namespace qv::vorrun
