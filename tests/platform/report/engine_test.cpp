// The report engine on page logs: page breaks with the engine's own bands, run-time changes
// of controls and bands, units, bound values and growing texts.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime/report/page_log.h"
#include "platform/runtime/report/report.h"

namespace qv::report {
namespace {

std::vector<std::string> lines(const std::string& log) {
    std::vector<std::string> out;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

std::vector<std::string> pageLines(PageQueue& pages, std::size_t index) {
    return lines(pageLog(pages.at(index)));
}

// Detail area 1000 high at (500, 1000); three 300 high rows fit on a page.
Layout listLayout() {
    return Layout{
        .title = "Lista",
        .body = {500, 1000, 7000, 1000},
        .bands = {
            Band{"WIERSZ", 300, {String{"NAZWA", {100, 0, 3000, 200}, "@s20"}}},
            Band{"SUMA", 200, {Caption{"STRING9", {0, 0, 1000, 200}, "Razem"}}},
            form("FORMA", {0, 0, 8268, 11693}, {Box{"RAMKA", {200, 200, 7800, 11000}}}),
            pageHeader("NAGLOWEK", {500, 500, 7000, 400},
                       {Caption{"TYTUL", {0, 0, 4000, 300}, "Lista kontrahentów"}}),
            pageFooter(
                "STOPKA", {500, 10800, 7000, 300},
                {Caption{"STRING1", {0, 0, 600, 200}, "Strona"},
                 String{
                     "REPORTPAGENUMBER", {700, 0, 400, 200}, "@n3", Align::Left, {}, pageNumber()},
                 String{"CPCSPGOFPGSTR", {1200, 0, 400, 200}, "@s5"}}),
        }};
}

TEST(ReportEngine, BreaksPagesAndPrintsFormHeaderAndFooterOnEveryPage) {
    Report report(listLayout());
    for (int row = 1; row <= 7; ++row) {
        report.set("nazwa", "Kontrahent " + std::to_string(row));
        report.print("WIERSZ");
    }
    report.print("SUMA");
    PageQueue& pages = report.finish();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(report.pageNumber(), 3);

    // Form first, header next, the rows from the top of the detail area, footer last.
    EXPECT_EQ(pageLines(pages, 0), (std::vector<std::string>{
                                       "FORMA|RAMKA|[box]|200,200,7800,11000",
                                       "NAGLOWEK|TYTUL|Lista kontrahentów|500,500",
                                       "WIERSZ|NAZWA|Kontrahent 1|600,1000",
                                       "WIERSZ|NAZWA|Kontrahent 2|600,1300",
                                       "WIERSZ|NAZWA|Kontrahent 3|600,1600",
                                       "STOPKA|STRING1|Strona|500,10800",
                                       "STOPKA|REPORTPAGENUMBER|1|1200,10800",
                                       "STOPKA|CPCSPGOFPGSTR||1700,10800",
                                   }));
    const auto third = pageLines(pages, 2);
    EXPECT_EQ(third[2], "WIERSZ|NAZWA|Kontrahent 7|600,1000");
    // 1000 + 300 + 200 = 1500 <= 2000: the total still fits under the last row.
    EXPECT_EQ(third[3], "SUMA|STRING9|Razem|500,1300");
    EXPECT_EQ(third[5], "STOPKA|REPORTPAGENUMBER|3|1200,10800");
}

TEST(ReportEngine, BandThatFillsThePageExactlyStaysOnIt) {
    Layout layout = listLayout();
    layout.body.height = 900;  // exactly three rows
    Report report(layout);
    for (int row = 0; row < 4; ++row) {
        report.print("WIERSZ");
    }
    EXPECT_EQ(report.finish().size(), 2u);
}

TEST(ReportEngine, PageBeforeAndAfterMakeNoEmptyPages) {
    Layout layout = listLayout();
    layout.bands[0].pageBefore = true;  // every row on its own page
    layout.bands[1].pageAfter = true;
    Report report(layout);
    report.print("WIERSZ");  // first band: no empty page before it
    report.print("WIERSZ");
    report.print("SUMA");  // ends the page; nothing follows
    PageQueue& pages = report.finish();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pageLog(pages.at(1)).find("SUMA|STRING9|Razem|500,1300"), std::string::npos);
}

TEST(ReportEngine, BandTallerThanThePagePrintsOnceOnItsOwnPage) {
    Layout layout = listLayout();
    layout.bands.push_back(Band{"WIELKI", 5000, {Caption{"DUZY", {0, 0, 100, 100}, "x"}}});
    Report report(layout);
    report.print("WIERSZ");
    report.print("WIELKI");
    report.print("WIERSZ");
    PageQueue& pages = report.finish();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_NE(pageLog(pages.at(1)).find("WIELKI|DUZY|x|500,1000"), std::string::npos);
}

TEST(ReportEngine, NothingPrintedMakesNoPage) {
    Report report(listLayout());
    report.band("WIERSZ").hide();
    report.print("WIERSZ");
    EXPECT_TRUE(report.finish().empty());
}

TEST(ReportEngine, RunTimeChangesOfControls) {
    Report report(listLayout());
    report.control("?NAZWA").setPosition(200, 50, 2000, 200);
    report.control("STRING9").setText("Razem do zapłaty");
    report.control("TYTUL").hide();
    report.control("RAMKA").setFill(0xC0C0C0);
    Font bold{"Courier New", 12, true};
    report.control("nazwa").setFont(bold);
    report.set("NAZWA", "Alfa");
    report.print("WIERSZ");
    report.print("SUMA");
    report.control("TYTUL").unhide();  // the footer prints after this: header already printed
    const std::string log = pageLog(report.finish().at(0));
    EXPECT_EQ(log.find("TYTUL"), std::string::npos);
    EXPECT_NE(log.find("WIERSZ|NAZWA|Alfa|700,1050"), std::string::npos);
    EXPECT_NE(log.find("SUMA|STRING9|Razem do zapłaty|500,1300"), std::string::npos);

    const Page page = report.pages().at(0);
    const auto& box = std::get<BoxItem>(page.items[0]);
    EXPECT_EQ(box.fill, 0xC0C0C0);
    const auto& name = std::get<TextItem>(page.items[1]);
    EXPECT_EQ(name.font.face, "Courier New");
    EXPECT_TRUE(name.font.bold);
    EXPECT_EQ(name.at.width, 2000);
}

// A layout shared by two printouts lacks some controls: the text or visibility of one it lacks
// is passed over, one it has changes as with control().
TEST(ReportEngine, ChangesOnlyWhenTheLayoutHasTheControl) {
    Report report(listLayout());
    EXPECT_NO_THROW(report.setTextIfPresent("STRING_BRAK", "nic"));
    EXPECT_NO_THROW(report.showIfPresent("STRING_BRAK", true));
    report.setTextIfPresent("STRING9", "Suma");
    report.showIfPresent("TYTUL", false);
    report.print("SUMA");
    std::string log = pageLog(report.finish().at(0));
    EXPECT_NE(log.find("SUMA|STRING9|Suma|"), std::string::npos) << log;
    EXPECT_EQ(log.find("TYTUL"), std::string::npos) << log;

    Report shown(listLayout());
    shown.showIfPresent("TYTUL", false);
    shown.showIfPresent("TYTUL", true);
    shown.print("SUMA");
    log = pageLog(shown.finish().at(0));
    EXPECT_NE(log.find("TYTUL"), std::string::npos) << log;
}

// A field reads its picture once; a picture changed while the report runs shows the next
// values, and a bad one is an error that names the control.
TEST(ReportEngine, PictureChangedWhileRunningShowsTheNextValues) {
    Report report(listLayout());
    report.set("NAZWA", "Alfa Beta");
    report.print("WIERSZ");
    report.control("NAZWA").setPicture("@s4");
    report.print("WIERSZ");
    report.control("NAZWA").setPicture("@n");
    try {
        report.print("WIERSZ");
        ADD_FAILURE() << "a bad picture printed";
    } catch (const PictureError& error) {
        EXPECT_NE(std::string(error.what()).find("control NAZWA"), std::string::npos);
    }
    const std::string log = pageLog(report.finish().at(0));
    EXPECT_NE(log.find("WIERSZ|NAZWA|Alfa Beta|"), std::string::npos);
    EXPECT_NE(log.find("WIERSZ|NAZWA|Alfa|"), std::string::npos);
}

TEST(ReportEngine, CreatedControlsAreNumberedFrom90001AndIteratedByKind) {
    // The fast printout's restyle: every box gets a line along its top edge and is hidden.
    Layout layout = listLayout();
    layout.bands[0].controls.push_back(Box{"BOX1", {0, 0, 3000, 250}, kBlack, 0xE0E0E0});
    layout.bands[0].controls.push_back(Line{"LINE1", {3000, 0, 0, 300}});  // vertical rule
    Report report(layout);
    std::vector<int> created;
    for (ControlRef box : report.controls(ControlKind::Box)) {
        ControlRef line = report.create(box.band(), Line{"", {box.x(), box.y(), box.width(), 1}});
        created.push_back(line.id());
        box.hide();
    }
    for (ControlRef line : report.controls(ControlKind::Line)) {
        if (line.width() == 0) {
            line.hide();
        }
    }
    EXPECT_EQ(created, (std::vector<int>{90001, 90002}));
    EXPECT_EQ(report.control(90001).band(), "WIERSZ");  // bands in layout order
    EXPECT_EQ(report.control(90002).band(), "FORMA");
    EXPECT_EQ(report.controls(ControlKind::Line).size(), 3u);
    EXPECT_EQ(report.controls().back().id(), 90002);

    report.set("NAZWA", "Beta");
    report.print("WIERSZ");
    const auto log = pageLines(report.finish(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "FORMA||[line]|200,200,8000,201",
                       "NAGLOWEK|TYTUL|Lista kontrahentów|500,500",
                       "WIERSZ|NAZWA|Beta|600,1000",
                       "WIERSZ||[line]|500,1000,3500,1001",
                       "STOPKA|STRING1|Strona|500,10800",
                       "STOPKA|REPORTPAGENUMBER|1|1200,10800",
                       "STOPKA|CPCSPGOFPGSTR||1700,10800",
                   }));
}

TEST(ReportEngine, BandHeightsAndPlacesChangeTheFlow) {
    Report report(listLayout());
    BandRef row = report.band("WIERSZ");
    EXPECT_EQ(row.height(), 300);
    row.setHeight(500);  // two rows a page now
    report.band("STOPKA").setY(10500);
    report.band("NAGLOWEK").hide();
    for (int k = 0; k < 3; ++k) {
        report.print("WIERSZ");
    }
    PageQueue& pages = report.finish();
    ASSERT_EQ(pages.size(), 2u);
    const auto first = pageLines(pages, 0);
    EXPECT_EQ(first[1], "WIERSZ|NAZWA||600,1000");
    EXPECT_EQ(first[2], "WIERSZ|NAZWA||600,1500");
    EXPECT_EQ(first[3], "STOPKA|STRING1|Strona|500,10500");
}

TEST(ReportEngine, RemainingHeightFollowsThePrintedBands) {
    Report report(listLayout());
    EXPECT_EQ(report.remaining(), 1000);
    report.print("WIERSZ");
    report.print("SUMA");
    EXPECT_EQ(report.remaining(), 500);
}

TEST(ReportEngine, MillimetreLayoutAndUnitSwitching) {
    Layout layout{
        .unit = Unit::Millimetres,
        .body = {10, 20, 190, 250},
        .bands = {Band{"POZ", 10, {String{"ILOSC", {5, 2, 30, 5}, ""}}}},
    };
    Report report(layout);
    EXPECT_EQ(report.control("ILOSC").x(), 5);
    EXPECT_EQ(report.band("POZ").height(), 10);
    // Moves in millimetres, then reads in thousandths.
    ControlRef qty = report.control("ILOSC");
    qty.setX(qty.x() + 15);
    report.setUnits(Unit::Thousandths);
    EXPECT_EQ(qty.x(), 787);  // 20 mm
    EXPECT_EQ(report.body().x, 394);
    report.setUnits(Unit::Millimetres);
    EXPECT_EQ(qty.x(), 20);
    report.setBody({0, 0, 190, 250});
    report.set("ILOSC", std::int64_t{3});
    report.print("POZ");
    EXPECT_EQ(pageLog(report.finish().at(0)), "POZ|ILOSC|3|787,79\n");
}

TEST(ReportEngine, FieldsTakeValuesByUseNameBindingCallbackAndPageNumber) {
    int calls = 0;
    Layout layout{
        .body = {0, 0, 8000, 10000},
        .bands = {Band{"B",
                       200,
                       {
                           String{"?KON:NAZWA", {0, 0, 1000, 200}, ""},
                           String{"INNE", {0, 0, 1000, 200}, "", Align::Left, {}, bind("wartosc")},
                           String{"LICZ", {0, 0, 1000, 200}, "", Align::Left, {}, bind([&] {
                                      return FieldValue{std::int64_t{++calls}};
                                  })},
                           String{"NR", {0, 0, 1000, 200}, "", Align::Left, {}, pageNumber()},
                           Check{"ZAZN", {0, 0, 1000, 130}, "Zapłacono"},
                       }}},
    };
    Report report(layout);
    report.set("kon:nazwa", "Gamma");
    report.set("WARTOSC", 12.5);
    report.set("ZAZN", std::int64_t{1});
    report.print("B");
    report.set("ZAZN", std::int64_t{0});
    report.print("B");
    const auto log = pageLines(report.finish(), 0);
    EXPECT_EQ(log[0], "B|?KON:NAZWA|Gamma|0,0");
    EXPECT_EQ(log[1], "B|INNE|12.5|0,0");
    EXPECT_EQ(log[2], "B|LICZ|1|0,0");
    EXPECT_EQ(log[3], "B|NR|1|0,0");
    // The ticked box has its cross, the empty one only its square.
    EXPECT_EQ(log[4], "B|ZAZN|[box]|0,0,130,130");
    EXPECT_EQ(log[5], "B|ZAZN|[line]|0,0,130,130");
    EXPECT_EQ(log[7], "B|ZAZN|Zapłacono|170,0");
    EXPECT_EQ(log[10], "B|LICZ|2|0,200");
    EXPECT_EQ(log[12], "B|ZAZN|[box]|0,200,130,130");
    EXPECT_EQ(log[13], "B|ZAZN|Zapłacono|170,200");
}

TEST(ReportEngine, CheckBoxIsTickedByAnyNonZeroOrNonBlankValue) {
    const std::vector<std::pair<FieldValue, bool>> cases = {
        {FieldValue{}, false},
        {std::string(""), false},
        {std::string(" 0.00"), false},
        {std::string("1"), true},
        {std::string("Tak"), true},
        {std::int64_t{0}, false},
        {Decimal::fromText("0.00"), false},
        {Decimal::fromText("0.01"), true},
        {0.5, true},
    };
    for (const auto& [value, ticked] : cases) {
        Report report(Layout{.bands = {Band{"B", 200, {Check{"ZAZN", {0, 0, 1000, 130}, "x"}}}}});
        report.set("ZAZN", value);
        report.print("B");
        const std::string log = pageLog(report.finish().at(0));
        EXPECT_EQ(log.find("[line]") != std::string::npos, ticked) << log;
    }
}

TEST(ReportEngine, GrowingTextPushesTheNextBandDown) {
    Font mono{"Courier New", 10};  // 0.6 em: 83.3 thousandths a character, 166 a line
    Layout layout{
        .body = {0, 0, 8000, 10000},
        .bands = {Band{"DUZY",
                       200,
                       {Text{"DUZYTEKST", {0, 0, 1000, 200}, "", Align::Left, mono, true}}},
                  Band{"NAST", 100, {Caption{"X", {0, 0, 100, 100}, "x"}}}},
    };
    Report report(layout);
    // 12 characters a line: four lines.
    report.set("DUZYTEKST", "Lorem ipsum dolor sit amet consectetur");
    report.print("DUZY");
    report.print("NAST");
    const auto log = pageLines(report.finish(), 0);
    EXPECT_EQ(log[0], "DUZY|DUZYTEKST|Lorem ipsum\\ndolor sit\\namet\\nconsectetur|0,0");
    // Four lines of 167: 668 high, the band grows by 468 beyond its 200.
    EXPECT_EQ(log[1], "NAST|X|x|0,668");
}

TEST(ReportEngine, TextLongerThanAPageContinuesOnTheNextPagesWithNothingLost) {
    Font mono{"Courier New", 10};  // lines 167 high: five lines fill a 1000 high page
    Layout layout{
        .body = {0, 0, 8000, 1000},
        .bands = {Band{"A", 400, {Caption{"STRA", {0, 0, 100, 100}, "a"}}},
                  Band{"UWAGI",
                       300,
                       {Caption{"TYTUL", {0, 0, 1000, 100}, "Uwagi:"},
                        Text{"DUZYTEKST", {0, 100, 1000, 100}, "", Align::Left, mono, true}}}},
    };
    Report report(layout);
    std::string text;
    for (int k = 1; k <= 20; ++k) {
        text +=
            (k > 1 ? "\n" : "") + std::string("Wiersz ") + (k < 10 ? "0" : "") + std::to_string(k);
    }
    report.set("DUZYTEKST", text);
    report.print("A");
    report.print("UWAGI");
    report.print("A");
    PageQueue& pages = report.finish();
    ASSERT_EQ(pages.size(), 6u);
    EXPECT_EQ(pageLog(pages.at(1)),
              "UWAGI|TYTUL|Uwagi:|0,0\n"
              "UWAGI|DUZYTEKST|Wiersz 01\\nWiersz 02\\nWiersz 03\\nWiersz 04\\nWiersz 05|0,100\n");
    std::string printed;
    for (std::size_t k = 1; k <= 4; ++k) {
        const Page page = pages.at(k);
        const auto& item = std::get<TextItem>(page.items.back());
        EXPECT_EQ(item.at.y, k == 1 ? 100 : 0);
        EXPECT_EQ(item.at.height, 5 * 167);
        printed += (k > 1 ? "\n" : "") + item.text;
    }
    EXPECT_EQ(printed, text);
    EXPECT_EQ(pageLog(pages.at(5)), "A|STRA|a|0,0\n");
}

TEST(ReportEngine, WrapTextKeepsLineBreaksAndCutsLongWords) {
    const Font mono{"Courier New", 10};
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"", {""}},
        {"jeden\ndwa", {"jeden", "dwa"}},
        {"ąćęłńóśźż ąćę", {"ąćęłńóśźż", "ąćę"}},  // characters, not bytes, are counted
        {"abcdefghijklmnopqrstuvwxyz", {"abcdefghijkl", "mnopqrstuvwx", "yz"}},
        {"a\r\n\nb", {"a", "", "b"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wrapText(c.text, 1000, mono), c.lines) << c.text;
    }
}

// The bytes of a literal with NULs inside, without its closing NUL.
template <std::size_t N>
std::string bytesOf(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

TEST(ReportEngine, ImagesKnowTheirNaturalSize) {
    // 96 × 48 pixels, the size at 96 pixels an inch: 1000 × 500 thousandths.
    const std::string png = bytesOf("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x60\0\0\0\x30");
    const std::string gif = bytesOf("GIF89a\x60\0\x30\0");
    std::string bmp(54, '\0');
    bmp[0] = 'B', bmp[1] = 'M', bmp[18] = '\x60', bmp[22] = '\xd0';  // height -48: top-down
    bmp[23] = bmp[24] = bmp[25] = '\xff';
    // The frame header (FF C0) ends with the height and the width; the file ends there.
    const std::string jpeg = bytesOf("\xff\xd8\xff\xe0\0\x06JFIF\xff\xc0\0\x11\x08\0\x30\0\x60");
    struct Case {
        const char* name;
        std::string bytes;
        bool readable;
    };
    const std::vector<Case> cases = {{"logo.png", png, true},      {"logo.gif", gif, true},
                                     {"logo.bmp", bmp, true},      {"logo.jpg", jpeg, true},
                                     {"logo.txt", "tekst", false}, {"brak.png", "", false}};
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("qv-report-pictures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Layout layout{.bands = {Band{"NAGLOWEKFIRMY", 1000, {Image{"IMAGE1", {0, 0, 0, 0}}}}}};
    Report report(layout);
    ControlRef image = report.control("IMAGE1");
    for (const Case& c : cases) {
        const auto file = dir / c.name;
        if (!c.bytes.empty()) {
            std::ofstream(file, std::ios::binary) << c.bytes;
        }
        image.setFile(file.string());
        const auto size = image.naturalSize();
        ASSERT_EQ(size.has_value(), c.readable) << c.name;
        if (size) {
            EXPECT_EQ(size->width, 1000) << c.name;
            EXPECT_EQ(size->height, 500) << c.name;
        }
    }
    std::filesystem::remove_all(dir);
}

// Orders with their lines and components, as the production analysis prints them.
Layout groupedLayout() {
    return Layout{
        .body = {0, 0, 8000, 10000},
        .bands =
            {
                groupHeader("ZLECENIE",
                            Band{"NAGZLEC", 100, {String{"NUMER", {0, 0, 900, 100}, "@s10"}}}),
                groupHeader("LINIA",
                            Band{"NAGLINII", 100, {String{"ID_POZYCJI", {0, 0, 900, 100}, "@n3"}}}),
                Band{.name = "SKLADNIK",
                     .height = 100,
                     .controls = {String{"NAZWA", {0, 0, 900, 100}, "@s10"}},
                     .group = "LINIA"},
                groupFooter("LINIA",
                            Band{"STOPKALINII", 100, {String{"WARTOSC", {0, 0, 900, 100}, "@n5"}}}),
                groupFooter(
                    "ZLECENIE",
                    Band{"STOPKAZLEC", 100, {String{"WARTOSCZLECEN", {0, 0, 900, 100}, "@n5"}}}),
                Band{"PODSUMOWANIE", 0, {}},
            },
        .breaks = {Break{"ZLECENIE", "NUMER"}, Break{"LINIA", "ID_POZYCJI", "ZLECENIE"}},
    };
}

struct Component {
    std::string order;
    std::int64_t line;
    std::string name;
    std::int64_t value;
};

// Prints the rows the way the report code does: the line's value starts again when the line
// changes, then the component prints; the engine prints the group bands.
void printComponents(Report& report, const std::vector<Component>& rows) {
    std::int64_t lineValue = 0, total = 0, previousLine = -1;
    for (const Component& row : rows) {
        if (row.line != previousLine) {
            lineValue = 0;
            previousLine = row.line;
        }
        lineValue += row.value;
        total += row.value;
        report.set("NUMER", row.order);
        report.set("ID_POZYCJI", row.line);
        report.set("NAZWA", row.name);
        report.set("WARTOSC", lineValue);
        report.set("WARTOSCZLECEN", total);
        report.print("SKLADNIK");
    }
}

TEST(ReportEngine, GroupBreaksPrintHeadersAndFootersWithTheGroupsOwnValues) {
    Report report(groupedLayout());
    printComponents(report,
                    {{"Z1", 1, "a", 10}, {"Z1", 1, "b", 5}, {"Z1", 2, "c", 7}, {"Z2", 3, "d", 1}});
    report.print("PODSUMOWANIE");  // closes the last line and order
    EXPECT_EQ(pageLog(report.finish().at(0)),
              "NAGZLEC|NUMER|Z1|0,0\n"
              "NAGLINII|ID_POZYCJI|1|0,100\n"
              "SKLADNIK|NAZWA|a|0,200\n"
              "SKLADNIK|NAZWA|b|0,300\n"
              "STOPKALINII|WARTOSC|15|0,400\n"
              "NAGLINII|ID_POZYCJI|2|0,500\n"
              "SKLADNIK|NAZWA|c|0,600\n"
              "STOPKALINII|WARTOSC|7|0,700\n"
              "STOPKAZLEC|WARTOSCZLECEN|22|0,800\n"
              "NAGZLEC|NUMER|Z2|0,900\n"
              "NAGLINII|ID_POZYCJI|3|0,1000\n"
              "SKLADNIK|NAZWA|d|0,1100\n"
              "STOPKALINII|WARTOSC|1|0,1200\n"
              "STOPKAZLEC|WARTOSCZLECEN|23|0,1300\n");
}

TEST(ReportEngine, OpenGroupsCloseAtTheEndAndFootersBreakPagesLikeAnyBand) {
    Layout layout = groupedLayout();
    layout.body.height = 500;
    Report report(layout);
    // Trailing blanks do not change the order; the footers do not fit under the third row.
    printComponents(report, {{"Z1", 1, "a", 1}, {"Z1  ", 1, "b", 2}, {"Z1", 1, "c", 3}});
    PageQueue& pages = report.finish();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pageLog(pages.at(1)),
              "STOPKALINII|WARTOSC|6|0,0\n"
              "STOPKAZLEC|WARTOSCZLECEN|6|0,100\n");
}

// Detail area 1000 high: a group caption (100) and column headings (200) head rows of 300;
// a total of 150.
Layout headedLayout() {
    return Layout{.body = {0, 0, 8000, 1000},
                  .bands = {
                      Band{.name = "GRUPA",
                           .height = 100,
                           .controls = {String{"SYMBOL", {0, 0, 1000, 100}, "@s5"}},
                           .heading = true},
                      Band{.name = "KOLUMNY",
                           .height = 200,
                           .controls = {Caption{"KOL", {0, 0, 1000, 100}, "Nazwa"}},
                           .heading = true},
                      Band{"WIERSZ", 300, {String{"NAZWA", {0, 0, 1000, 100}, "@s5"}}},
                      Band{"RAZEM", 150, {Caption{"SUMA", {0, 0, 1000, 100}, "Razem"}}},
                  }};
}

// Each page as its texts, one line per band: "GRUPA A", "KOLUMNY Nazwa", "WIERSZ 1".
std::vector<std::vector<std::string>> pageTexts(PageQueue& pages) {
    std::vector<std::vector<std::string>> out;
    pages.forEach([&](std::size_t, const Page& page) {
        auto& texts = out.emplace_back();
        for (const PageItem& item : page.items) {
            const auto& t = std::get<TextItem>(item);
            texts.push_back(t.band + " " + t.text);
        }
    });
    return out;
}

TEST(ReportEngine, PagesTheEngineBreaksToStartWithTheHeadingsInForce) {
    using Pages = std::vector<std::vector<std::string>>;
    Report report(headedLayout());
    const auto rows = [&](std::initializer_list<const char*> names) {
        for (const char* name : names) {
            report.set("NAZWA", std::string(name));
            report.print("WIERSZ");
        }
    };
    report.set("SYMBOL", std::string("A"));
    report.print("GRUPA");
    report.print("KOLUMNY");
    rows({"1", "2", "3"});  // the headings and two rows fill page 1
    report.print("RAZEM");
    // A new group: its caption and headings replace the first group's. The caption fits
    // page 2, the headings do not: page 3 starts with the caption, then the headings.
    report.set("SYMBOL", std::string("B"));
    report.print("GRUPA");
    report.print("KOLUMNY");
    rows({"5"});
    // A page the code ends itself starts with what the code prints next.
    report.breakPage();
    rows({"6"});
    EXPECT_EQ(pageTexts(report.finish()),
              (Pages{
                  {"GRUPA A", "KOLUMNY Nazwa", "WIERSZ 1", "WIERSZ 2"},
                  {"GRUPA A", "KOLUMNY Nazwa", "WIERSZ 3", "RAZEM Razem", "GRUPA B"},
                  {"GRUPA B", "KOLUMNY Nazwa", "WIERSZ 5"},
                  {"WIERSZ 6"},
              }));
}

TEST(ReportEngine, RepeatedHeadingsTakeTheValuesOfTheirPageAndStayOutWhenHidden) {
    Layout layout = headedLayout();
    layout.body.height = 700;  // headings and one row a page
    Report report(layout);
    report.set("SYMBOL", std::string("A"));
    report.print("GRUPA");
    report.print("KOLUMNY");
    report.print("WIERSZ");
    report.set("SYMBOL", std::string("A2"));
    report.print("WIERSZ");
    report.band("GRUPA").hide();
    report.print("WIERSZ");
    PageQueue& pages = report.finish();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pageLog(pages.at(1)),
              "GRUPA|SYMBOL|A2|0,0\n"
              "KOLUMNY|KOL|Nazwa|0,100\n"
              "WIERSZ|NAZWA||0,300\n");
    EXPECT_EQ(pageLog(pages.at(2)),
              "KOLUMNY|KOL|Nazwa|0,0\n"
              "WIERSZ|NAZWA||0,200\n");
}

TEST(ReportEngine, PageNumbersPrintWholeWhereTheirPictureIsTooNarrow) {
    Layout layout = listLayout();
    layout.bands[0].pageAfter = true;  // a page a row
    Report report(layout);
    for (int row = 0; row < 1000; ++row) {
        report.print("WIERSZ");
    }
    PageQueue& pages = report.finish();
    pages.setControlText("CPCSPGOFPGSTR", [](std::size_t, std::size_t) { return "3259"; });
    for (const auto& [page, number] :
         std::vector<std::pair<std::size_t, std::string>>{{0, "1"}, {998, "999"}, {999, "1000"}}) {
        const auto log = pageLines(pages, page);
        EXPECT_EQ(log[log.size() - 2], "STOPKA|REPORTPAGENUMBER|" + number + "|1200,10800");
        EXPECT_EQ(log.back(), "STOPKA|CPCSPGOFPGSTR|3259|1700,10800");
    }
}

TEST(ReportEngine, ClearErrors) {
    Report report(listLayout());
    EXPECT_THROW(report.band("BRAK"), std::out_of_range);
    EXPECT_THROW(report.control("BRAK"), std::out_of_range);
    EXPECT_THROW(report.control(90001), std::out_of_range);
    EXPECT_THROW(report.print("STOPKA"), std::invalid_argument);
    EXPECT_THROW(report.create("BRAK", Line{}), std::out_of_range);

    Layout twice = listLayout();
    twice.bands[1].controls.push_back(Caption{"nazwa", {}, "x"});
    EXPECT_THROW(Report{twice}, std::invalid_argument);

    Layout unknownGroup = groupedLayout();
    unknownGroup.bands[2].group = "BRAK";
    EXPECT_THROW(Report{unknownGroup}, std::invalid_argument);
    Layout twoHeaders = groupedLayout();
    twoHeaders.bands.push_back(groupHeader("LINIA", Band{"INNY", 100, {}}));
    EXPECT_THROW(Report{twoHeaders}, std::invalid_argument);
    Layout loop = groupedLayout();
    loop.breaks[0].parent = "LINIA";
    EXPECT_THROW(Report{loop}, std::invalid_argument);
}

}  // namespace
}  // namespace qv::report
