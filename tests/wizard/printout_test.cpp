// The printed wizard report: the cells laid out at run time (widths, counters, landscape, the
// table style), and the bands a grouped statement prints, read from the previewed pages.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "framework/report/report_devices.h"
#include "platform/kit/previewer.h"
#include "platform/kit/printer.h"
#include "platform/os/recording_os.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "tests/framework_report/recording_text_printer.h"
#include "tests/wizard/wizard_test_support.h"
#include "wizard/generacja_raportu.h"

namespace qv::wizard {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// Checks the layout without printing: laidOut() builds the report from its definition, lets
// layOutStatement place the cells according to Q1() and QU1(), and the tests read the controls by
// name. Both globals have to be filled before the call.
class LayoutTest : public ::testing::Test {
  protected:
    void SetUp() override { openFixture(); }

    // Each call builds a new report, so cells placed by an earlier call do not remain. The
    // reference is valid until the next call, which destroys the report it points to.
    report::Report& laidOut() {
        report_ = std::make_unique<report::Report>(generacjaRaportuLayout());
        layOutStatement(*report_);
        return *report_;
    }

    std::unique_ptr<report::Report> report_;
};

// A numeric column of a given width. The layout turns one unit of width into 18 units of the page:
// 10 becomes 180 and 20 becomes 360.
Q1Entry ofWidth(std::int32_t width, std::string code = "poz.Ilosc") {
    Q1Entry f = field("Pozycja dokumentu", std::move(code), "dec", "n-14_`3", width);
    return f;
}

// Detail cells start at 40 and headings at 10, and each column begins where the one before ends:
// 40 + 180 = 220 and 10 + 180 = 190. The third field has width 0, so it gets no detail cell, no
// heading and no sum cell.
TEST_F(LayoutTest, ColumnsStandSideBySideAtTheirWidths) {
    Q1() = {ofWidth(10), ofWidth(20, "poz.WartoscNetto"), summed(ofWidth(0, "poz.CenaNetto"))};
    report::Report& r = laidOut();
    EXPECT_EQ(r.control("W1").x(), 40);
    EXPECT_EQ(r.control("W1").width(), 180);
    EXPECT_EQ(r.control("W2").x(), 220);
    EXPECT_EQ(r.control("W2").width(), 360);
    EXPECT_EQ(r.control("W1").band(), "POZYCJA");
    EXPECT_EQ(r.control("NAGL1").x(), 10);
    EXPECT_EQ(r.control("NAGL2").x(), 190);
    EXPECT_EQ(r.control("NAGL1").band(), "NAGLOWEKTABELI");
    EXPECT_EQ(r.control("NAGL1").y(), 104);
    EXPECT_FALSE(r.hasControl("W3"));
    EXPECT_FALSE(r.hasControl("NAGL3"));
    EXPECT_FALSE(r.hasControl("SUMA0_3"));  // summed, but printed nowhere
    EXPECT_FALSE(r.landscape());
}

// The counter takes 5 * 18 = 90 from the left, which moves the first heading from 10 to 100 and
// the first detail cell from 40 to 130. With ROZMIARNAGLOWKA at 1 the headings stand in
// NAGLOWEKTABELI1 instead of NAGLOWEKTABELI.
TEST_F(LayoutTest, ThePositionCounterComesFirst) {
    Q1() = {ofWidth(10)};
    QU1().LP4 = 1;
    QU1().SZEROKOSCLP = 5;
    QU1().ROZMIARNAGLOWKA = 1;
    report::Report& r = laidOut();
    EXPECT_EQ(r.control("NAGLLP").text(), "Lp");
    EXPECT_EQ(r.control("NAGLLP").x(), 10);
    EXPECT_EQ(r.control("NAGLLP").width(), 90);
    EXPECT_EQ(r.control("NAGLLP").band(), "NAGLOWEKTABELI1");
    EXPECT_EQ(r.control("NAGLLP").height(), 312);
    EXPECT_EQ(r.control("LPPOZ").x(), 10);
    EXPECT_EQ(r.control("W1").x(), 130);
    EXPECT_EQ(r.control("NAGL1").x(), 100);
}

// The two column sets lie just either side of the limit, a right edge of 7498 staying portrait and
// one of 7570 turning the page. Turning also has to widen the title line and the box to 10500 and
// move the print date, or they would keep their portrait places.
TEST_F(LayoutTest, ColumnsBeyondThePortraitPageTurnItToLandscape) {
    Q1() = {ofWidth(200), ofWidth(216, "poz.WartoscNetto")};  // 10 + 7488 = 7498
    EXPECT_FALSE(laidOut().landscape());
    Q1() = {ofWidth(200), ofWidth(220, "poz.WartoscNetto")};  // 10 + 7560 = 7570
    report::Report& r = laidOut();
    EXPECT_TRUE(r.landscape());
    EXPECT_EQ(r.body().width, 11000);
    EXPECT_EQ(r.body().height, 7500);
    EXPECT_EQ(r.control("LINIATYTULU").width(), 10500);
    EXPECT_EQ(r.control("BOX1").width(), 10500);
    EXPECT_EQ(r.control("DATAWYDRUKU").x(), 9417);
}

// The grouped warehouse field moves to the group header, so its width of 100 takes no room in the
// table. The remaining columns are 80 * 18 = 1440 and 60 * 18 = 1080; with the starting 10 they
// give the width of the box and of the rule, and the third field starts at 10 + 1440 + 30.
TEST_F(LayoutTest, GroupedFieldsGoToTheirHeadersAndTheTableStyleFitsTheRules) {
    Q1() = {field("Magazyn", "mag.Nazwa", "char", "s50", 100),
            field("Kategoria asortymentowa", "kat.Nazwa", "char", "s50", 80),
            field("Artykuł", "art.Nazwa1", "char", "s50", 60)};
    QU1().GRUPUJ1 = 1;
    QU1().STYLRAPORTU = 1;
    report::Report& r = laidOut();
    EXPECT_EQ(r.control("W1").band(), "NAGLOWEK1");
    EXPECT_EQ(r.control("W1").x(), 104);
    EXPECT_EQ(r.control("W2").band(), "POZYCJA");
    EXPECT_EQ(r.control("W3").x(), 10 + 1440 + 30);
    EXPECT_EQ(r.control("BOX1").width(), 10 + 1440 + 1080);
    EXPECT_EQ(r.control("LINIAMAG").width(), 10 + 1440 + 1080);
    EXPECT_EQ(r.control("BOX1").fill(), 0xE3E3E3);
    EXPECT_EQ(r.control("W2").font().face, "Tahoma");
    EXPECT_TRUE(r.hasControl("PION0"));
}

// Cuts a page log line at its bars. An empty part between two bars is kept, so the later parts
// keep their index, but an empty part at the very end is dropped.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> parts;
    std::istringstream in(line);
    for (std::string part; std::getline(in, part, '|');) {
        parts.push_back(part);
    }
    return parts;
}

// Runs the whole report through GeneracjaRaportu with a previewer that shows nothing, a printer
// that works with files and a recording system layer, then reads the result from the previewer's
// page logs.
class PrintoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        openFixture();
        // The process id and the test's name make the directory its own, so tests run in parallel
        // do not delete each other's files. It is emptied first in case an earlier process with
        // the same id left one behind.
        dir_ = fs::temp_directory_path() /
               ("qv_wizard_printout_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        temba::glo().CUINSTANCE = dir_.string();
        temba::glo().LOCALPATH = dir_.string();
        temba::glo().ILOSCKOPII = 1;
        app::outputState().setTrybWyjscia(true);
        printer_ = std::make_unique<kit::FilePrinter>(dir_ / "printer");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The bands printed, each with its texts, as "BAND: text | text".
    std::vector<std::string> printed(framework::TextModePrinter* text = nullptr) {
        auto screen = std::make_shared<win::ScriptedScreen>("");
        win::ScreenScope scope(screen);
        os::ScopedOsServices os(os_);
        framework::ScopedReportDevices devices({&previewer_, printer_.get(), {}});
        GeneracjaRaportu(1, text);
        // Each printed band's texts stand on one line of the page: a band is told apart from
        // the next one of the same name by its place.
        std::vector<std::string> bands;
        std::string last;
        for (const auto& showing : previewer_.showings()) {
            for (const std::string& log : showing.logs) {
                std::istringstream lines(log);
                for (std::string line; std::getline(lines, line);) {
                    // A log line reads band, control, text and place, parted by bars, as in
                    // "NAGLOWEKTABELI|NAGL1|Ilość|394,": the place starts with the horizontal
                    // position, and what follows the comma is the vertical one.
                    const auto parts = split(line);
                    // Leaves out lines that are not full items, the page footer, and items without
                    // text of their own, which the log marks with a bracket, such as "[line]".
                    if (parts.size() < 4 || parts[0] == "STOPKASTRONY" ||
                        parts[2].starts_with("[")) {
                        continue;
                    }
                    const std::string y = parts[3].substr(parts[3].find(',') + 1);
                    if (parts[0] + "@" + y != last) {
                        bands.push_back(parts[0] + ":");
                        last = parts[0] + "@" + y;
                    }
                    // Texts of one band are joined by a blank: the counter 1 and the quantity 4,0
                    // of one row become "POZYCJA: 1 4,0".
                    bands.back() += " " + parts[2];
                }
            }
        }
        return bands;
    }

    fs::path dir_;
    os::RecordingOs os_;
    kit::HeadlessPreviewer previewer_;
    std::unique_ptr<kit::FilePrinter> printer_;
};

// The sums follow from the rows: 10,0 + 5,0 = 15,0 for warehouse A, 3,0 for B and 18,0 in total.
// SORTOWANIE 2 sorts descending, which puts 10,0 before 5,0.
TEST_F(PrintoutTest, AWarehouseGroupPrintsItsHeaderRowsAndSummary) {
    Q1() = {field("Magazyn", "mag.Nazwa", "char", "s20", 60),
            summed(field("Pozycja dokumentu", "poz.Ilosc", "dec", "n-8_`1", 40))};
    Q1()[1].SORTOWANIE = 2;
    QU1().GRUPUJ1 = 1;
    QU1().FILTR1 = 2;
    QU1().USUWAJPUSTENAGLOWKI = 1;
    QU1().NAGLOWEKRAPORTU = "Wydania";
    temba::parametryRaportu().FILTRSQL = "+a.id_artykulu in (100,200)";
    const auto bands = printed();
    const std::vector<std::string> expected = {
        "NAGLOWEKTABELI: poz.Ilosc",
        "NAGLOWEK1: Magazyn A",
        "POZYCJA: 10,0",
        "POZYCJA: 5,0",
        "PODSUMOWANIE1: Podsumowanie magazynu: 15,0",
        "NAGLOWEK1: Magazyn B",
        "POZYCJA: 3,0",
        "PODSUMOWANIE1: Podsumowanie magazynu: 3,0",
        "PODSUMOWANIE: Podsumowanie całości: 18,0",
    };
    // Must stop the test when there are too few bands, since the iterator computed next would
    // otherwise point before the beginning.
    ASSERT_GE(bands.size(), expected.size());
    // Only the end of the list is compared, because the bands of the report's heading come before
    // it; the first of those is checked on its own.
    EXPECT_EQ(
        std::vector<std::string>(bands.end() - static_cast<long>(expected.size()), bands.end()),
        expected);
    EXPECT_EQ(bands.front(), "NAGLOWEKRAPORTU: Wydania");
    EXPECT_EQ(temba::glo().SUBJECT, "Raport kreatora");
    EXPECT_EQ(temba::glo().EMAILADRESS, "");
}

TEST_F(PrintoutTest, ANewWarehouseStartsANewPageWhenAsked) {
    Q1() = {field("Magazyn", "mag.Nazwa", "char", "s20", 60),
            summed(field("Pozycja dokumentu", "poz.Ilosc", "dec", "n-8_`1", 40))};
    QU1().GRUPUJ1 = 1;
    QU1().PAGEGR1 = 1;
    QU1().FILTR1 = 2;
    QU1().USUWAJPUSTENAGLOWKI = 1;
    temba::parametryRaportu().FILTRSQL = "+a.id_artykulu in (100,200)";
    // The returned bands do not tell which page they stand on, so they are ignored here and the
    // page logs are read directly, one log to a page.
    printed();
    const auto& pages = previewer_.showings().at(0).logs;
    // Stops the test unless there are exactly two pages, as pages[1] is read below.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].find("Magazyn A"), std::string::npos);
    EXPECT_EQ(pages[0].find("Magazyn B"), std::string::npos);
    EXPECT_NE(pages[1].find("NAGLOWEK1|W1|Magazyn B"), std::string::npos) << pages[1];
}

// The counter runs within an article: the juice has one row numbered 1, and the water starts at 1
// again and goes on to 2. Neither field is summed, so no summary band with text may appear and a
// closing line stands in its place.
TEST_F(PrintoutTest, PositionCountersRestartUnderEachArticleAndNoSumsEndWithARule) {
    Q1() = {field("Artykuł", "art.Nazwa1", "char", "s20", 60),
            field("Pozycja dokumentu", "poz.Ilosc", "dec", "n-8_`1", 40)};
    Q1()[1].SORTOWANIE = 2;
    QU1().GRUPUJ3 = 1;
    QU1().LP4 = 1;
    QU1().ZERUJLP4 = 1;
    QU1().SZEROKOSCLP = 5;
    QU1().FILTR0 = 1;
    QU1().FILTR1 = 2;
    QU1().USUWAJPUSTENAGLOWKI = 1;
    const auto bands = printed();
    std::vector<std::string> rows;
    for (const auto& band : bands) {
        // Without the colon this prefix also matches numbered bands such as PODSUMOWANIE1, so a
        // summary of any level would show up in the comparison.
        if (band.starts_with("POZYCJA:") || band.starts_with("NAGLOWEK3:") ||
            band.starts_with("PODSUMOWANIE")) {
            rows.push_back(band);
        }
    }
    EXPECT_EQ(rows,
              (std::vector<std::string>{"NAGLOWEK3: Sok jabłkowy", "POZYCJA: 1 4,0",
                                        "NAGLOWEK3: Woda", "POZYCJA: 1 10,0", "POZYCJA: 2 5,0"}));
    // printed() drops lines marked "[line]", so the closing line has to be looked up in the raw
    // log of the last page.
    const std::string log = previewer_.showings().at(0).logs.back();
    EXPECT_NE(log.find("PODSUMOWANIECALOSCI1|LINIAKONCOWA|[line]"), std::string::npos) << log;
}

// The cells of a run as the page log shows them: the detail cells of widths 10 and 20 at 40 and
// 220 of the band, the headings at 10 and 190 (the body starts 384 in from the page's edge).
TEST_F(PrintoutTest, ThePageShowsTheCellsWhereTheyWereLaidOut) {
    Q1() = {ofWidth(10), ofWidth(20, "poz.WartoscNetto"), summed(ofWidth(0, "poz.CenaNetto"))};
    Q1()[0].NAZWAPOLA = "Ilość";
    Q1()[1].NAZWAPOLA = "Wartość";
    QU1().FILTR0 = 1;
    QU1().FILTR1 = 2;
    QU1().USUWAJPUSTENAGLOWKI = 1;
    printed();
    const std::string log = previewer_.showings().at(0).logs.at(0);
    // Headings have known texts, so text and place are matched together: 384 + 10 = 394 and 384 +
    // 190 = 574. For the detail cells a value stands between name and place, so 384 + 40 = 424 and
    // 384 + 220 = 604 are looked up separately.
    for (const char* item : {"NAGLOWEKTABELI|NAGL1|Ilość|394,", "NAGLOWEKTABELI|NAGL2|Wartość|574,",
                             "POZYCJA|W1|", "POZYCJA|W2|"}) {
        EXPECT_NE(log.find(item), std::string::npos) << item << "\n" << log;
    }
    EXPECT_NE(log.find("|424,"), std::string::npos) << log;
    EXPECT_NE(log.find("|604,"), std::string::npos) << log;
    EXPECT_EQ(log.find("|W3|"), std::string::npos);
}

// The calls taken by the recording printer show the order of the bands and the flags handed with
// each. The user's closing text comes in a band of its own after the summary, so it is the last
// one.
TEST_F(PrintoutTest, TextModeHandsEachBandWithItsFlags) {
    Q1() = {field("Artykuł", "art.Nazwa1", "char", "s20", 60), summed(ofWidth(40))};
    QU1().FILTR0 = 1;
    QU1().FILTR1 = 2;
    QU1().USUWAJPUSTENAGLOWKI = 1;
    QU1().OPISZAKONCZENIARAPORT = "Koniec";
    temba::glo().DRUKUJTEKSTOWO = 2;
    framework::testing::RecordingTextPrinter text;
    printed(&text);
    std::vector<std::string> bands;
    for (const std::string& call : text.calls) {
        if (call.starts_with("ANALIZUJ ")) {
            // The name starts at 9, the length of "ANALIZUJ " with its blank, and ends at the next
            // blank; the flags are the last word of the call.
            const auto name = call.substr(9, call.find(' ', 9) - 9);
            const auto flags = call.substr(call.rfind(' ') + 1);
            bands.push_back(name + " " + flags);
        }
    }
    // Needed before the index bands.size() - 2, which would wrap around on a shorter list.
    ASSERT_GE(bands.size(), 5u);
    EXPECT_EQ(bands[0], "NAGLOWEKRAPORTU 00");
    EXPECT_EQ(bands[1], "NAGLOWEKTABELI 1");
    EXPECT_EQ(bands[2], "POZYCJA 0");
    EXPECT_EQ(bands[bands.size() - 2], "PODSUMOWANIE 0");
    EXPECT_EQ(bands.back(), "STOPKARAPORTUUZYTKOWNIKA 10");
}

}  // namespace
}  // namespace qv::wizard
