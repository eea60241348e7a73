// The output of a document printout. Copy captions: which prints a choice of ORYGINAŁ, KOPIA
// and DUPLIKAT makes, in which order, with which caption and how many copies, read back from
// the file printer's list and the text of each printed PDF; the print from the preview; the
// printer's copies after the prints however they end. Text mode through the TEXPRIN stand-in.

#include "framework/report/copy_captions.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/output_state.h"
#include "framework/report/report_devices.h"
#include "framework/report/report_procedure.h"
#include "framework/report/texprin_printer.h"
#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/kit/previewer.h"
#include "platform/kit/printer.h"
#include "platform/os/recording_os.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/siblings/call_log.h"
#include "platform/siblings/texprin.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "tests/platform/kit/kit_test_util.h"

namespace qv::framework {
namespace {

namespace fs = std::filesystem;
using temba::glo;

constexpr const char* kO = "ORYGINAŁ";
constexpr const char* kK = "KOPIA";
constexpr const char* kD = "DUPLIKAT - wystawiono dnia 17.12.2026";
constexpr const char* kDPrinted = "DUPLIKAT - wydrukowano dnia 17.12.2026";
constexpr const char* kAll = "oryginał | kopia | duplikat";

// A two-page document whose header band shows the caption control D0 on each page.
class CaptionedDocument final : public ReportProcedure {
  public:
    CaptionedDocument(std::uint8_t preview, std::uint8_t napisKopiaOrg, bool fromPreview)
        : ReportProcedure(preview), napisKopiaOrg_(napisKopiaOrg), fromPreview_(fromPreview) {}

    bool copiesByDriver = false;
    bool outlookRoute = false;
    bool leavesResponseCompleted = false;
    bool textMode = false;
    bool asksForPageOfPages = true;
    // The page-area width a report may hand to the text printer in place of the band's height.
    std::optional<std::int32_t> areaWidth;
    // How the second header band is handed to the text printer.
    TextBand secondBand{140, 0, 1};
    ViewSpec view{"FIRMA", "ID_FIRMY", "ID_FIRMY = 1"};
    std::string nameRead;  // the view's NAZWA as the body read it
    // A farmer or intra-EU invoice's copy sets instead of the sales invoices' captions.
    const CopySets* copySets = nullptr;

  protected:
    std::string procedureName() const override { return "Dokument_Rap"; }
    const report::Layout& layout() const override {
        static const report::Layout layout = [] {
            using namespace report;
            Layout l;
            l.body = {500, 500, 7000, 10000};
            l.bands = {
                Band{"DANENAGLOWKOWE",
                     400,
                     {String{"NUMER", {0, 0, 2500, 200}, "@s30"},
                      String{"D0", {2600, 0, 4400, 200}, "@s50", Align::Right}}},
                pageFooter("STOPKA", {500, 10700, 7000, 300},
                           {Caption{"STRING164", {0, 0, 700, 200}, "Strona"},
                            String{"CPCSPGOFPGSTR", {800, 0, 600, 200}, "@s10"}}),
            };
            return l;
        }();
        return layout;
    }
    ViewSpec viewSpec() const override { return view; }
    void prepare() override {
        if (copySets != nullptr) {
            if (auto printing = copySetPrinting(*copySets, napisKopiaOrg_)) {
                useCopyCaptions(*printing);
            }
        } else {
            useCopyCaptions(
                {copyCaptionsFor(currentCopyCaptionChoice(napisKopiaOrg_)), "D0", fromPreview_});
        }
        report().printer().copiesByDriver = copiesByDriver;  // a property of the report
    }
    void customizeReport(report::Report&) override {
        setDocumentTitle("Faktura VAT FV/7/2026", "FV/7/2026");
    }
    void processRecord() override {
        nameRead = field("NAZWA");
        report().set("NUMER", std::string("FV/7/2026"));
        report().set("D0", copyCaptions() ? copyCaptions()->captions.slots[0]
                                          : std::string(copySets->fixedCaption));
        printBand("DANENAGLOWKOWE", {140, 0, 1, areaWidth});
        report().breakPage();
        printBand("DANENAGLOWKOWE", secondBand);
        if (leavesResponseCompleted) {
            temba::GLOBALRESPONSE = temba::RequestCompleted;
        }
    }
    bool hasOutlookRoute() const override { return outlookRoute; }
    bool printsPageOfPages() const override { return asksForPageOfPages; }
    TextModePrinter* textModePrinter() override { return textMode ? &texprinPrinter() : nullptr; }
    std::string outlookRecipient() override { return "biuro@example.com"; }

  private:
    std::uint8_t napisKopiaOrg_;
    bool fromPreview_;
};

// One print as the file printer's list and the PDF's text tell it.
struct Print {
    std::string caption;  // the caption found on every page; "?" when the pages differ
    int copies = 0;
    std::size_t pages = 0;
    bool operator==(const Print&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Print& print) {
    return out << "{\"" << print.caption << "\", " << print.copies << " copies, " << print.pages
               << " pages}";
}

// The caption a page shows: the known caption in its text, "" when there is none.
std::string captionOf(const std::string& page) {
    for (const char* caption : {kAll, kD, kDPrinted, kO, kK}) {
        if (page.find(caption) != std::string::npos) {
            return caption;
        }
    }
    return {};
}

std::vector<Print> printsIn(const fs::path& folder) {
    std::vector<Print> prints;
    std::ifstream list(folder / "wydruki.txt");
    std::string line;
    while (std::getline(list, line)) {
        std::vector<std::string> fields;
        std::stringstream row(line);
        for (std::string field; std::getline(row, field, '\t');) {
            fields.push_back(field);
        }
        EXPECT_EQ(fields.size(), 5u) << line;
        if (fields.size() != 5) {
            continue;
        }
        Print print{"", std::stoi(fields[2]), std::stoul(fields[3])};
        const std::string text = kit::testing::pdfText(folder / fields[0]);
        std::vector<std::string> captions;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\f', start)) != std::string::npos;
             start = end + 1) {
            captions.push_back(captionOf(text.substr(start, end - start)));
            // Every page of every print says how many pages there are.
            EXPECT_TRUE(
                std::regex_search(text.substr(start, end - start), std::regex("Strona +2")));
        }
        EXPECT_EQ(captions.size(), print.pages) << fields[0];
        print.caption = captions.empty() ? "?" : captions.front();
        for (const std::string& caption : captions) {
            if (caption != print.caption) {
                print.caption = "?";
            }
        }
        EXPECT_TRUE(std::regex_search(text, std::regex("Strona +2"))) << text;
        prints.push_back(print);
    }
    return prints;
}

std::shared_ptr<db::SqliteConnection> database() {
    static std::shared_ptr<db::SqliteConnection> connection = [] {
        std::shared_ptr<db::SqliteConnection> c = db::SqliteConnection::open(":memory:");
        db::applySchema(*c);
        c->execute("insert into FIRMA (ID_FIRMY, NAZWA) values (1, 'Hurtownia Mazur')");
        return c;
    }();
    return connection;
}

class CopyCaptionsRun : public ::testing::Test {
  protected:
    void SetUp() override {
        // Its own folder per process: the same test may run from another build at once.
        dir_ = fs::temp_directory_path() /
               ("qv_captions_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "instance");
        db::setCurrentConnection(database());
        temba::glo() = temba::GLO{};
        glo().ID_FIRMY = 1;
        glo().CUINSTANCE = (dir_ / "instance").string();
        glo().LOCALPATH = (dir_ / "instance").string();
        app::outputState() = app::OutputState{};
        app::outputState().setTrybWyjscia(true);
    }
    void TearDown() override { fs::remove_all(dir_); }

    void tick(bool original, bool copy, bool duplicate, int copies) {
        glo().DRUKUJORYGINAL = original ? 1 : 0;
        glo().DRUKUJKOPIE = copy ? 1 : 0;
        glo().DRUKUJDUPLIKAT = duplicate ? 1 : 0;
        glo().ILOSCKOPII = copies;
    }

    // Runs the document into a fresh printer folder; returns the response.
    int run(CaptionedDocument& document, const fs::path& printerFolder) {
        const ScopedNow now(toDayNumber(2026, 12, 17).value(), 1);
        kit::FilePrinter printer(printerFolder);
        win::ScreenScope screen(std::make_shared<win::ScriptedScreen>(""));
        os::ScopedOsServices os(os_);
        ScopedReportDevices devices({&previewer_, &printer, {}});
        return document.run();
    }

    fs::path dir_;
    os::RecordingOs os_;
    kit::HeadlessPreviewer previewer_;
};

// The prints of a choice on the direct-print road: the base prints, then as many further
// "KOPIA" prints as the copies ask for, up to a limit.
struct Choice {
    const char* name;
    bool original, copy, duplicate;
    std::vector<const char*> base;  // captions of the first prints, in order
    bool everyCopy;                 // one print of all the copies; otherwise one copy a print
    std::vector<int> furtherKopia;  // further "KOPIA" prints for 1..6 copies
};

TEST_F(CopyCaptionsRun, EveryChoiceMakesItsPrintsCaptionsAndCopies) {
    const std::vector<Choice> choices = {
        {"nothing", false, false, false, {""}, false, {0, 0, 0, 0, 0, 0}},
        {"O", true, false, false, {kO}, false, {0, 0, 0, 0, 0, 0}},
        {"K", false, true, false, {kK}, true, {0, 0, 0, 0, 0, 0}},
        {"D", false, false, true, {kD}, true, {0, 0, 0, 0, 0, 0}},
        {"OK", true, true, false, {kO, kK}, false, {0, 1, 2, 3, 4, 4}},
        {"OD", true, false, true, {kO, kD}, false, {0, 0, 0, 0, 0, 0}},
        {"KD", false, true, true, {kK, kD}, false, {0, 1, 2, 3, 4, 4}},
        {"OKD", true, true, true, {kO, kK, kD}, false, {0, 1, 2, 3, 3, 3}},
    };
    int folder = 0;
    for (const Choice& choice : choices) {
        for (int copies = 1; copies <= 6; ++copies) {
            for (std::uint8_t napis : {0, 1}) {
                SCOPED_TRACE(std::string(choice.name) + " copies " + std::to_string(copies) +
                             " NapisKopiaOrg " + std::to_string(napis));
                tick(choice.original, choice.copy, choice.duplicate, copies);
                std::vector<Print> expected;
                if (napis == 1) {
                    expected = {{kAll, copies, 2}};
                } else {
                    const int each = choice.everyCopy ? copies : 1;
                    for (const char* caption : choice.base) {
                        expected.push_back({caption, each, 2});
                    }
                    for (int k = 0; k < choice.furtherKopia[copies - 1]; ++k) {
                        expected.push_back({kK, 1, 2});
                    }
                }
                CaptionedDocument document(0, napis, false);
                const fs::path printed = dir_ / ("printer" + std::to_string(++folder));
                EXPECT_EQ(run(document, printed), temba::RequestCompleted);
                EXPECT_EQ(printsIn(printed), expected);
            }
        }
    }
}

TEST_F(CopyCaptionsRun, APrintFromThePreviewSendsThePagesOnceWithSlotZero) {
    tick(true, true, true, 1);
    previewer_.script(kit::PreviewChoice::Print);
    CaptionedDocument document(1, 0, false);
    EXPECT_EQ(run(document, dir_ / "printer"), temba::RequestCompleted);
    EXPECT_EQ(printsIn(dir_ / "printer"), (std::vector<Print>{{kO, 1, 2}}));
    ASSERT_EQ(previewer_.showings().size(), 1u);
    for (const auto& page : previewer_.showings()[0].pages) {
        for (const auto& text : page) {
            if (text.control == "D0") {
                EXPECT_EQ(text.text, kO);
            }
        }
    }

    // The farmer and intra-EU invoices make the further prints from the preview too.
    previewer_.script(kit::PreviewChoice::Print);
    CaptionedDocument further(1, 0, true);
    EXPECT_EQ(run(further, dir_ / "printer2"), temba::RequestCompleted);
    EXPECT_EQ(printsIn(dir_ / "printer2"),
              (std::vector<Print>{{kO, 1, 2}, {kK, 1, 2}, {kD, 1, 2}}));

    // Closed without printing: nothing printed, the preview's answer.
    CaptionedDocument closed(1, 0, false);
    EXPECT_EQ(run(closed, dir_ / "printer3"), temba::RequestCancelled);
    EXPECT_FALSE(fs::exists(dir_ / "printer3" / "wydruki.txt"));
}

TEST_F(CopyCaptionsRun, TheOutlookRoutesClosingPrintMakesTheCaptionPrintsToo) {
    tick(true, true, false, 2);
    CaptionedDocument document(1, 0, false);
    document.outlookRoute = true;
    document.leavesResponseCompleted = true;
    EXPECT_EQ(run(document, dir_ / "printer"), temba::RequestCompleted);
    EXPECT_EQ(printsIn(dir_ / "printer"), (std::vector<Print>{{kO, 1, 2}, {kK, 1, 2}, {kK, 1, 2}}));
}

// The farmer's invoice: each caption chosen is a print of its own, every one in the copies
// asked for, from the preview too; the intra-EU acquisition invoice prints one set whatever
// the captions say.
TEST_F(CopyCaptionsRun, FarmerAndIntraEuInvoicesMakeTheirOwnCopySets) {
    struct Case {
        const char* name;
        const CopySets* sets;
        std::uint8_t preview;
        std::uint8_t napis;
        std::vector<Print> prints;
        bool ticked = true;  // all three captions chosen, else none
    };
    const std::vector<Case> cases = {
        {"45 printed", &kFakturaVatRrCopySets, 0, 0, {{kO, 2, 2}, {kK, 2, 2}, {kDPrinted, 2, 2}}},
        {"45 from the preview",
         &kFakturaVatRrCopySets,
         1,
         0,
         {{kO, 2, 2}, {kK, 2, 2}, {kDPrinted, 2, 2}}},
        {"45 NapisKopiaOrg", &kFakturaVatRrCopySets, 0, 1, {{kAll, 2, 2}}},
        {"48 printed", &kFakturaWntCopySets, 0, 0, {{"", 2, 2}}},
        {"48 without captions", &kFakturaWntCopySets, 0, 0, {{"", 2, 2}}, false},
    };
    int folder = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tick(c.ticked, c.ticked, c.ticked, 2);
        if (c.preview == 1) {
            previewer_.script(kit::PreviewChoice::Print);
        }
        CaptionedDocument document(c.preview, c.napis, false);
        document.copySets = c.sets;
        const fs::path printed = dir_ / ("printer" + std::to_string(++folder));
        EXPECT_EQ(run(document, printed), temba::RequestCompleted);
        EXPECT_EQ(printsIn(printed), c.prints);
    }
}

// A printer that refuses every job.
class BrokenPrinter final : public kit::Printer {
  public:
    void print(const kit::PageSource&, const kit::PrintJob&) override {
        throw std::runtime_error("drukarka niedostępna");
    }
    void printText(const std::string&, const kit::PrintJob&) override {
        throw std::runtime_error("drukarka niedostępna");
    }
    std::vector<std::string> printers() const override { return {"Zepsuta"}; }
    std::string defaultPrinter() const override { return "Zepsuta"; }
    bool makesCopies() const override { return true; }
};

TEST_F(CopyCaptionsRun, TheDriversCopiesAreAskedForAndThePrintersCopiesSetBack) {
    // The driver makes the copies: the report holds one, the print asks for the printer's
    // former copies, which it has again afterwards.
    tick(false, true, false, 3);
    CaptionedDocument document(0, 0, false);
    document.copiesByDriver = true;
    document.asksForPageOfPages = false;  // a document's pages always say how many there are
    EXPECT_EQ(run(document, dir_ / "printer"), temba::RequestCompleted);
    EXPECT_EQ(printsIn(dir_ / "printer"), (std::vector<Print>{{kK, 3, 2}}));
    EXPECT_EQ(document.printerCopies(), 3);

    // However the print ends.
    CaptionedDocument failing(0, 0, false);
    failing.copiesByDriver = true;
    BrokenPrinter broken;
    win::ScreenScope screen(std::make_shared<win::ScriptedScreen>(""));
    os::ScopedOsServices os(os_);
    ScopedReportDevices devices({&previewer_, &broken, {}});
    EXPECT_THROW(failing.run(), std::runtime_error);
    EXPECT_EQ(failing.printerCopies(), 3);
}

TEST_F(CopyCaptionsRun, TextModeGoesToTheTextPrinter) {
    glo().DRUKUJTEKSTOWO = 2;
    tick(true, true, false, 1);
    siblings::clearSiblingCalls();
    siblings::clearTextAnswers();
    // The text window chose to print the text: it is printed as the run closes.
    siblings::setTextViewAnswer(1, 1);
    CaptionedDocument document(1, 0, false);
    document.outlookRoute = true;
    document.textMode = true;
    EXPECT_EQ(run(document, dir_ / "printer"), temba::RequestCompleted);
    EXPECT_EQ(siblings::siblingCallTexts("TEXPRIN"),
              (std::vector<std::string>{
                  "INICJUJRAPORTTXT()", "ANALIZUJRAPORTTXT(DANENAGLOWKOWE,140,400,0,1)",
                  "ANALIZUJRAPORTTXT(DANENAGLOWKOWE,140,400,0,1)", "VIEWRAPORTTXT(0)",
                  "DRUKUJRAPORTTXT(Faktura VAT FV/7/2026,1,biuro@example.com)"}));
    // No graphic print: the text goes to the printer as the one job.
    EXPECT_TRUE(fs::exists(dir_ / "printer" / "wydruk-0001.txt"));
    EXPECT_FALSE(fs::exists(dir_ / "printer" / "wydruk-0001.pdf"));

    // Refused at the start: nothing else is asked and the run ends cancelled.
    siblings::clearSiblingCalls();
    siblings::setTextStartAnswer(1);
    CaptionedDocument refused(1, 0, false);
    refused.textMode = true;
    EXPECT_EQ(run(refused, dir_ / "printer"), temba::RequestCancelled);
    EXPECT_EQ(siblings::siblingCallTexts("TEXPRIN"),
              std::vector<std::string>{"INICJUJRAPORTTXT()"});
    siblings::clearTextAnswers();
}

TEST_F(CopyCaptionsRun, APageAreaWidthTakesTheHeightsPlaceInTheTextPrintersCall) {
    glo().DRUKUJTEKSTOWO = 2;
    tick(true, false, false, 1);
    siblings::clearSiblingCalls();
    siblings::setTextViewAnswer(1, 1);
    CaptionedDocument document(1, 0, false);
    document.textMode = true;
    document.areaWidth = 7000;
    run(document, dir_ / "printer");
    const std::vector<std::string> calls = siblings::siblingCallTexts("TEXPRIN");
    ASSERT_GE(calls.size(), 3u);
    // Only the band given the width passes it; the other keeps its height.
    EXPECT_EQ(calls[1], "ANALIZUJRAPORTTXT(DANENAGLOWKOWE,140,7000,0,1)");
    EXPECT_EQ(calls[2], "ANALIZUJRAPORTTXT(DANENAGLOWKOWE,140,400,0,1)");
    siblings::clearTextAnswers();
}

TEST_F(CopyCaptionsRun, TheTextPrinterIsHandedTheFlagsGivenAndNoOthers) {
    glo().DRUKUJTEKSTOWO = 2;
    tick(true, false, false, 1);
    siblings::setTextViewAnswer(1, 1);
    struct Case {
        TextBand band;
        const char* call;  // as the call log and texprin.log give it
        const char* logged;
    };
    const Case cases[] = {
        {{.width = 100, .first = 1, .second = 0, .third = 1, .fourth = 0},
         "ANALIZUJRAPORTTXT(DANENAGLOWKOWE,100,400,1,0,1,0)",
         R"(ANALIZUJRAPORTTXT("DANENAGLOWKOWE", 100, 400, 1, 0, 1, 0))"},
        {{.width = 100},
         "ANALIZUJRAPORTTXT(DANENAGLOWKOWE,100,400)",
         R"(ANALIZUJRAPORTTXT("DANENAGLOWKOWE", 100, 400))"},
        // A flag left out before a later one keeps its place.
        {{.width = 140, .first = 2, .fourth = 0},
         "ANALIZUJRAPORTTXT(DANENAGLOWKOWE,140,400,2,,,0)",
         R"(ANALIZUJRAPORTTXT("DANENAGLOWKOWE", 140, 400, 2, , , 0))"},
        {{.width = 100, .pageAreaWidth = 7000, .third = 0},
         "ANALIZUJRAPORTTXT(DANENAGLOWKOWE,100,7000,,,0)",
         R"(ANALIZUJRAPORTTXT("DANENAGLOWKOWE", 100, 7000, , , 0))"},
    };
    for (const Case& c : cases) {
        siblings::clearSiblingCalls();
        CaptionedDocument document(1, 0, false);
        document.textMode = true;
        document.secondBand = c.band;
        run(document, dir_ / "printer");
        const std::vector<std::string> calls = siblings::siblingCallTexts("TEXPRIN");
        ASSERT_GE(calls.size(), 3u);
        EXPECT_EQ(calls[1], "ANALIZUJRAPORTTXT(DANENAGLOWKOWE,140,400,0,1)");  // unchanged
        EXPECT_EQ(calls[2], c.call);
        const fs::path log = dir_ / "texprin.log";
        ASSERT_TRUE(siblings::writeTextPrinterLog(log));
        std::ifstream in(log);
        std::string line;
        std::getline(in, line);
        std::getline(in, line);
        std::getline(in, line);
        EXPECT_EQ(line, c.logged);
    }
    siblings::clearTextAnswers();
}

// A view joining tables that share column names selects the columns the report names.
TEST_F(CopyCaptionsRun, TheViewSelectsTheColumnsTheReportNames) {
    database()->execute("insert into FIRMA (ID_FIRMY, NAZWA) values (2, 'Skład Nowak')");
    tick(true, false, false, 1);
    CaptionedDocument document(0, 0, false);
    document.view = {"FIRMA a join FIRMA b on b.ID_FIRMY = a.ID_FIRMY + 1", "a.ID_FIRMY",
                     "a.ID_FIRMY = 1", "a.ID_FIRMY, b.NAZWA"};
    EXPECT_EQ(run(document, dir_ / "printer"), temba::RequestCompleted);
    EXPECT_EQ(document.nameRead, "Skład Nowak");
    database()->execute("delete from FIRMA where ID_FIRMY = 2");
}

}  // namespace
}  // namespace qv::framework
