// The page fitting of the order printouts on a small layout: a page body 1000 high, a header
// band 300, column captions 50, an item line 40 and a closing band 20 that ends its page. What
// printed on which page is read back from the report's pages.

#include "orders/page_fit.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/output_state.h"
#include "framework/report/report_devices.h"
#include "framework/report/report_procedure.h"
#include "framework/routers/order_options.h"
#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/kit/previewer.h"
#include "platform/kit/printer.h"
#include "platform/os/recording_os.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "tests/framework_report/recording_text_printer.h"

namespace qv::orders {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFirma = "FIRMA";
constexpr const char* kCaptions = "POZYCJE_ZAMOWIENIA_HEADER";
constexpr const char* kLine = "POZYCJE_ZAMOWIENIA";
constexpr const char* kHighLine = "WYSOKA_POZYCJA";
constexpr const char* kBreak = "PODSUMOWANIE_STRONY";
constexpr const char* kClosing = "LINIA_KONCOWA";
constexpr const char* kFinal = "PODSUMOWANIE2";

// A band that shows its own name, so that the page log tells which band printed where.
report::Band band(const char* name, std::int32_t height, bool pageAfter = false) {
    report::Band b{
        name, height, {report::Caption{std::string("C_") + name, {0, 0, 2000, 15}, name}}};
    b.pageAfter = pageAfter;
    return b;
}

const report::Layout& fitLayout() {
    static const report::Layout layout = [] {
        report::Layout l;
        l.body = {500, 500, 7000, 1000};
        l.bands = {band(kFirma, 300),    band(kCaptions, 50),    band(kLine, 40),
                   band(kHighLine, 640), band(kBreak, 20, true), band(kClosing, 30),
                   band(kFinal, 60)};
        return l;
    }();
    return layout;
}

// The bands printed on each page, in order; a band printed several times running is written
// once with "*count".
std::vector<std::string> bandsByPage(report::Report& r) {
    std::vector<std::string> pages;
    r.finish().forEach([&](std::size_t, const report::Page& page) {
        std::vector<std::pair<std::string, int>> runs;
        for (const report::PageItem& item : page.items) {
            const auto* text = std::get_if<report::TextItem>(&item);
            if (text == nullptr) {
                continue;
            }
            if (!runs.empty() && runs.back().first == text->band) {
                ++runs.back().second;
            } else {
                runs.push_back({text->band, 1});
            }
        }
        std::string line;
        for (const auto& [name, count] : runs) {
            line += line.empty() ? name : " " + name;
            if (count > 1) {
                line += '*';
                line += std::to_string(count);
            }
        }
        pages.push_back(line);
    });
    return pages;
}

using Pages = std::vector<std::string>;

// The full form as the order printouts start a table: the header band counted, the lines
// per page computed, the captions printed directly.
struct FullForm {
    report::Report report{fitLayout()};
    temba::PARAMETRYRPORTUG group;
    PageFit fit{report};

    explicit FullForm(const char* lineBand = kLine) {
        fit.Init(201, group);
        fit.PrintBand(kFirma);
        fit.ComputeLinesPerPage(kCaptions, lineBand);
        report.print(kCaptions);
    }
    void lines(int count, const char* lineBand = kLine) {
        for (int i = 0; i < count; ++i) {
            fit.PrintItemLine(lineBand, kBreak, kCaptions);
        }
    }
};

TEST(PageFitFullForm, BreaksBeforeTheLineThatPassesTheLinesPerPage) {
    FullForm t;
    EXPECT_EQ(t.fit.WYS, 1000);
    EXPECT_EQ(t.fit.LPP, 15);  // (1000 - 300 - 50) / 40 = 16.25, less one
    t.lines(15);
    EXPECT_EQ(t.fit.PRINTED, 300 + 15 * 40);
    EXPECT_EQ(t.fit.LNUM, 15);
    t.lines(1);
    // The line that passed LPP went to the new page, under the captions, and is not counted.
    EXPECT_EQ(t.fit.LNUM, 0);
    EXPECT_EQ(t.fit.LPP, 21);  // (1000 - 50 - 50) / 40 = 22.5, less one
    EXPECT_EQ(t.fit.PRINTED, 50 + 40);
    t.lines(21);
    EXPECT_EQ(t.fit.LNUM, 21);
    t.lines(1);
    EXPECT_EQ(bandsByPage(t.report),
              (Pages{"FIRMA POZYCJE_ZAMOWIENIA_HEADER POZYCJE_ZAMOWIENIA*15 PODSUMOWANIE_STRONY",
                     "POZYCJE_ZAMOWIENIA_HEADER POZYCJE_ZAMOWIENIA*22 PODSUMOWANIE_STRONY",
                     "POZYCJE_ZAMOWIENIA_HEADER POZYCJE_ZAMOWIENIA"}));
}

TEST(PageFitFullForm, ALineHigherThanTheFreeHeightLeavesTheBreakToTheEngine) {
    FullForm t(kHighLine);
    EXPECT_EQ(t.fit.LPP, 0);  // 650 / 640 is 1, less one
    t.lines(3, kHighLine);
    EXPECT_EQ(t.fit.LPP, 0);
    // No closing band and no captions at the breaks: the engine broke the pages itself.
    EXPECT_EQ(bandsByPage(t.report), (Pages{"FIRMA POZYCJE_ZAMOWIENIA_HEADER WYSOKA_POZYCJA",
                                            "WYSOKA_POZYCJA", "WYSOKA_POZYCJA"}));
}

TEST(PageFitFullForm, ACountOnlyLineThatBreaksPrintsOnTheNewPageBelowTheCaptions) {
    FullForm t;
    t.lines(15);
    t.fit.PrintItemLine(kLine, kBreak, kCaptions, true);
    // Its height was counted before the break and is lost with it: only the captions remain.
    EXPECT_EQ(t.fit.PRINTED, 50);
    EXPECT_EQ(t.fit.LPP, 21);
    t.report.print(kLine);  // the caller prints it
    EXPECT_EQ(bandsByPage(t.report),
              (Pages{"FIRMA POZYCJE_ZAMOWIENIA_HEADER POZYCJE_ZAMOWIENIA*15 PODSUMOWANIE_STRONY",
                     "POZYCJE_ZAMOWIENIA_HEADER POZYCJE_ZAMOWIENIA"}));

    // A count-only line that does not break only adds its height.
    FullForm u;
    u.fit.PrintItemLine(kLine, kBreak, kCaptions, true);
    EXPECT_EQ(u.fit.PRINTED, 340);
    EXPECT_EQ(bandsByPage(u.report), (Pages{"FIRMA POZYCJE_ZAMOWIENIA_HEADER"}));
}

// The reduced form: lines printed and counted, then the check, at a printer resolution.
struct ReducedCase {
    const char* name;
    int resolution;
    int verticalResolution;
    FitResolution reads;
    int linesOnFirstPage;  // 8 line heights kept free below 150 dpi, else 4
};

TEST(PageFitReducedForm, BreakIfFullKeepsRoomForKLinesByTheResolutionRead) {
    const ReducedCase cases[] = {
        {"120 dpi vertical", 600, 120, FitResolution::Vertical, 10},  // 300 + 40n > 1000 - 340
        {"300 dpi vertical", 120, 300, FitResolution::Vertical, 14},  // 300 + 40n > 1000 - 180
        {"120 dpi print", 120, 300, FitResolution::Print, 10},
        {"300 dpi print", 300, 120, FitResolution::Print, 14},
        {"149 dpi", 149, 149, FitResolution::Print, 10},
        {"150 dpi", 150, 150, FitResolution::Print, 14},
    };
    for (const ReducedCase& c : cases) {
        SCOPED_TRACE(c.name);
        report::Report r(fitLayout());
        r.printer().resolution = c.resolution;
        r.printer().verticalResolution = c.verticalResolution;
        temba::PARAMETRYRPORTUG group;
        PageFit fit(r);
        fit.Init(208, group);
        fit.PrintBand(kFirma);
        for (int i = 0; i < c.linesOnFirstPage + 1; ++i) {
            fit.PrintBand(kLine);
            fit.BreakIfFull(kLine, kBreak, kCaptions, c.reads);
        }
        EXPECT_EQ(fit.PRINTED, 50 + 40);
        EXPECT_EQ(bandsByPage(r),
                  (Pages{"FIRMA POZYCJE_ZAMOWIENIA*" + std::to_string(c.linesOnFirstPage) +
                             " PODSUMOWANIE_STRONY",
                         "POZYCJE_ZAMOWIENIA_HEADER POZYCJE_ZAMOWIENIA"}));
    }
}

TEST(PageFitReducedForm, PrintClosingBandsPrintsTheClosingBandOnlyWhenAllFits) {
    // 30 + PRINTED + 60 + 2 x 20 against 1000: 14 lines (860) fit, 15 (900) do not.
    for (int lines : {14, 15}) {
        SCOPED_TRACE(lines);
        report::Report r(fitLayout());
        temba::PARAMETRYRPORTUG group;
        PageFit fit(r);
        fit.Init(209, group);
        fit.PrintBand(kFirma);
        for (int i = 0; i < lines; ++i) {
            fit.PrintBand(kLine);
        }
        fit.PrintClosingBands(kBreak, kClosing, kFinal);
        const std::string body = "FIRMA POZYCJE_ZAMOWIENIA*" + std::to_string(lines);
        if (lines == 14) {
            EXPECT_EQ(fit.PRINTED, 860 + 30 + 60);
            EXPECT_EQ(bandsByPage(r), (Pages{body + " LINIA_KONCOWA PODSUMOWANIE2"}));
        } else {
            EXPECT_EQ(fit.PRINTED, 60);
            EXPECT_EQ(bandsByPage(r), (Pages{body + " PODSUMOWANIE_STRONY", "PODSUMOWANIE2"}));
        }
    }
}

// The options block after Init, as bytes of PARAM: a blank PARAM reads 32 in every field.
struct InitCase {
    int reportId;
    framework::OpcjeWydrukuQZ expected;
};

framework::OpcjeWydrukuQZ blankBlock() {
    temba::PARAMETRYRPORTUG group;
    return framework::readOpcjeWydrukuQZ(group);
}

framework::OpcjeWydrukuQZ with(
    std::initializer_list<std::uint8_t framework::OpcjeWydrukuQZ::*> ones,
    std::initializer_list<std::uint8_t framework::OpcjeWydrukuQZ::*> zeros) {
    framework::OpcjeWydrukuQZ o = blankBlock();
    for (auto field : ones) {
        o.*field = 1;
    }
    for (auto field : zeros) {
        o.*field = 0;
    }
    return o;
}

bool sameBytes(const framework::OpcjeWydrukuQZ& a, const framework::OpcjeWydrukuQZ& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(PageFitInit, WritesTheReportsDefaultsOnlyIntoABlankParam) {
    using O = framework::OpcjeWydrukuQZ;
    const O full =
        with({&O::CENY, &O::SUMA, &O::BRUTTO}, {&O::INDEKS, &O::BOLD_INDEKS, &O::BOLD_NAZWA});
    const InitCase cases[] = {
        {201, full},
        {204, full},
        {207, full},
        {202, with({&O::CENY, &O::SUMA}, {&O::INDEKS, &O::BOLD_INDEKS, &O::BOLD_NAZWA})},
        {203, with({&O::FAKTURA}, {&O::INDEKS, &O::BOLD_INDEKS, &O::BOLD_NAZWA})},
        {205, with({&O::FAKTURA}, {&O::INDEKS, &O::BOLD_INDEKS, &O::BOLD_NAZWA})},
        {206, with({&O::SUMA}, {&O::BOLD_NAZWA})},
        {208, blankBlock()},
        {209, blankBlock()},
    };
    for (const InitCase& c : cases) {
        SCOPED_TRACE(c.reportId);
        report::Report r(fitLayout());
        temba::PARAMETRYRPORTUG group;
        PageFit fit(r);
        fit.Init(c.reportId, group);
        EXPECT_EQ(fit.WYS, 1000);
        EXPECT_TRUE(sameBytes(framework::readOpcjeWydrukuQZ(group), c.expected));
        // The rest of PARAM, beyond the block, is not touched.
        EXPECT_EQ(
            std::string(group.PARAM.begin() + framework::OpcjeWydrukuQZSize, group.PARAM.end()),
            std::string(temba::PARAMETRYRPORTUG::ParamSize - framework::OpcjeWydrukuQZSize, ' '));

        // One byte that is not blank, anywhere in the 50, and nothing is written.
        for (std::size_t at : {std::size_t{0}, std::size_t{30}, std::size_t{49}}) {
            temba::PARAMETRYRPORTUG loaded;
            loaded.PARAM[at] = at == 0 ? '\0' : 'x';
            const auto before = loaded.PARAM;
            PageFit again(r);
            again.Init(c.reportId, loaded);
            EXPECT_EQ(loaded.PARAM, before) << "byte " << at;
        }
    }
}

// The text-mode test of the order printouts 201 and 202, in a real text-mode run: their lines
// go to the text twin and no break is forced; 204 and 207 force breaks in text mode too.
class TextModeFit final : public framework::ReportProcedure {
  public:
    explicit TextModeFit(bool textAware) : ReportProcedure(0), textAware_(textAware) {}

    framework::testing::RecordingTextPrinter text;
    int lastPage = 0;
    std::int32_t lastLnum = 0;

  protected:
    std::string procedureName() const override { return "Dopasowanie_Rap"; }
    const report::Layout& layout() const override { return fitLayout(); }
    framework::ViewSpec viewSpec() const override { return {"FIRMA", "ID_FIRMY", "ID_FIRMY = 1"}; }
    framework::TextModePrinter* textModePrinter() override { return &text; }
    void processRecord() override {
        temba::PARAMETRYRPORTUG group;
        PageFit fit(report());
        fit.Init(textAware_ ? 201 : 204, group);
        if (textAware_ && textMode()) {
            fit.passLinesToTextTwin([this](std::string_view band, const framework::TextBand& t) {
                printBand(band, t);
            });
        }
        fit.PrintBand(kFirma);
        fit.ComputeLinesPerPage(kCaptions, kLine);
        report().print(kCaptions);
        for (int i = 0; i < 16; ++i) {
            fit.PrintItemLine(kLine, kBreak, kCaptions);
        }
        lastPage = report().pageNumber();
        lastLnum = fit.LNUM;
    }

  private:
    bool textAware_;
};

class PageFitTextMode : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("qv_page_fit_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::shared_ptr<db::SqliteConnection> connection = db::SqliteConnection::open(":memory:");
        db::applySchema(*connection);
        connection->execute("insert into FIRMA (ID_FIRMY, NAZWA) values (1, 'Hurtownia Mazur')");
        db::setCurrentConnection(connection);
        temba::glo() = temba::GLO{};
        temba::glo().ID_FIRMY = 1;
        temba::glo().CUINSTANCE = dir_.string();
        temba::glo().LOCALPATH = dir_.string();
        temba::glo().DRUKUJTEKSTOWO = 2;
        app::outputState() = app::OutputState{};
        app::outputState().setTrybWyjscia(true);
    }
    void TearDown() override { fs::remove_all(dir_); }

    void run(TextModeFit& fit) {
        kit::FilePrinter printer(dir_ / "printer");
        win::ScreenScope screen(std::make_shared<win::ScriptedScreen>(""));
        os::ScopedOsServices os(os_);
        framework::ScopedReportDevices devices({&previewer_, &printer, {}});
        fit.run();
    }

    fs::path dir_;
    os::RecordingOs os_;
    kit::HeadlessPreviewer previewer_;
};

TEST_F(PageFitTextMode, TheTextAwareFormHandsLinesToTheTextTwinAndForcesNoBreak) {
    TextModeFit aware(true);
    run(aware);
    EXPECT_EQ(aware.lastPage, 1);  // 300 + 50 + 16 x 40 = 990: the engine keeps them on one page
    EXPECT_EQ(aware.lastLnum, 16);
    std::vector<std::string> analysed;
    for (const std::string& call : aware.text.calls) {
        if (call.starts_with("ANALIZUJ")) {
            analysed.push_back(call);
        }
    }
    // Band, 100 columns, the page area's width, flags 0 and 1; the header band, the captions
    // and the closing band never reach the text.
    EXPECT_EQ(analysed, std::vector<std::string>(16, "ANALIZUJ POZYCJE_ZAMOWIENIA 100 7000 01"));

    TextModeFit plain(false);
    run(plain);
    EXPECT_EQ(plain.lastPage, 2);  // the 16th line was broken to a new page
    EXPECT_EQ(plain.lastLnum, 0);
    for (const std::string& call : plain.text.calls) {
        EXPECT_FALSE(call.starts_with("ANALIZUJ")) << call;
    }
}

}  // namespace
}  // namespace qv::orders
