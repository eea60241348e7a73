// The VAT-RR invoice's copy sets on the file printer: the first set in GLO:ILOSCKOPII copies,
// each further caption chosen a print of its own, from a direct print and from the preview;
// NapisKopiaOrg prints the three words as one set. Each print's PDF is read by pdftotext.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/runtime/values/picture.h"
#include "tests/farmer_eu_invoices/correction_fixture.h"
#include "tests/host/run_program.h"

namespace qv::farmer_eu_invoices::testing {
namespace {

// A previewer from which the user prints the pages.
class PrintingPreview final : public kit::Previewer {
  public:
    // Returning true stands for the user's choice to print, so the run goes on from the preview to
    // the printer.
    bool show(const kit::PageSource& pages, const kit::PreviewSettings&) override {
        shown += pages.size();
        return true;
    }
    void showText(const std::string&) override {}
    std::size_t shown = 0;
};

// A test sets the boxes with choose(), runs the printout, then reads the result with prints(). All
// three meet in the shared GLO fields and in printer_, whose job list holds what was printed.
class FarmerCopiesTest : public FarmerInvoiceTest {
  protected:
    // The fields are global and outlast a run, so a test that loops over cases has to set all four
    // again each time.
    void choose(std::uint8_t original, std::uint8_t copy, std::uint8_t duplicate, int copies) {
        auto& g = temba::glo();
        g.DRUKUJORYGINAL = original;
        g.DRUKUJKOPIE = copy;
        g.DRUKUJDUPLIKAT = duplicate;
        g.ILOSCKOPII = copies;
    }
    // Passes 1 as the printout's first argument and hands it printer_ beside the previewer, so
    // prints() reads these jobs just as it reads those of a direct print.
    int printFromPreview(void (*printout)(std::uint8_t, double) = &FakturaVAT_RR_Rap,
                         double document = 700) {
        screen_ = std::make_shared<win::ScriptedScreen>(std::string());
        win::ScreenScope screen(screen_);
        // Declared before the devices, which hold its address, so that it is destroyed after them.
        PrintingPreview preview;
        framework::ScopedReportDevices devices({&preview, printer_.get(), {}});
        printout(1, document);
        return temba::GLOBALRESPONSE;
    }
    // Each print: its copies and the caption pdftotext reads on its pages.
    std::vector<std::pair<int, std::string>> prints() const {
        std::vector<std::pair<int, std::string>> out;
        // The first match in the page text wins. The match is case-sensitive, so the lower-case
        // three-word caption is not taken for KOPIA, and a page with no caption gives an empty
        // string.
        static const std::regex caption(
            R"((ORYGINAŁ|KOPIA|DUPLIKAT - wydrukowano dnia \S+|oryginał \| kopia \| duplikat))");
        for (const auto& job : printer_->jobs()) {
            const std::string text =
                qv::testing::runProgram({"pdftotext", "-layout", job.file.string(), "-"}, dir_).out;
            std::smatch found;
            out.emplace_back(job.copies,
                             std::regex_search(text, found, caption) ? found[1].str() : "");
        }
        return out;
    }
    std::string duplicate() const {
        // The expected day is the one after kLipiec. Leading blanks of the formatted date are cut,
        // because the caption has a single space before the date.
        std::string day = formatPicture(std::int64_t{kLipiec + 1}, "@d17");
        day.erase(0, day.find_first_not_of(' '));
        return "DUPLIKAT - wydrukowano dnia " + day;
    }
};

using Prints = std::vector<std::pair<int, std::string>>;

// Three boxes and a count of 2 give three jobs of 2 copies each, six printed copies in all. The
// order of the jobs is compared too.
TEST_F(FarmerCopiesTest, ThreeCaptionsAndTwoCopiesPrintThreeSets) {
    choose(1, 1, 1, 2);
    EXPECT_EQ(drukuj(700, {}, 0), temba::RequestCompleted);
    EXPECT_EQ(prints(), (Prints{{2, "ORYGINAŁ"}, {2, "KOPIA"}, {2, duplicate()}}));
}

TEST_F(FarmerCopiesTest, PrintedFromThePreviewTheFurtherSetsFollow) {
    choose(1, 1, 1, 2);
    EXPECT_EQ(printFromPreview(), temba::RequestCompleted);
    EXPECT_EQ(prints(), (Prints{{2, "ORYGINAŁ"}, {2, "KOPIA"}, {2, duplicate()}}));
}

TEST_F(FarmerCopiesTest, CaptionChoices) {
    struct Case {
        std::uint8_t original, copy, duplicate;
        int copies;
        bool threeWords;
        Prints expected;
    };
    // With no box ticked there is still one print, without a caption, in the full count. Without
    // ORYGINAŁ the next ticked caption comes first: 0, 1, 1 gives KOPIA, then DUPLIKAT.
    const std::vector<Case> cases = {
        {0, 0, 0, 2, false, {{2, ""}}},
        {1, 0, 0, 3, false, {{3, "ORYGINAŁ"}}},
        {0, 0, 1, 2, false, {{2, "DUPLIKAT"}}},
        {0, 1, 1, 1, false, {{1, "KOPIA"}, {1, "DUPLIKAT"}}},
        // NapisKopiaOrg: the three words, one set, whatever the boxes.
        {1, 1, 1, 2, true, {{2, "oryginał | kopia | duplikat"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.expected.size()));
        // A fresh directory and printer for each case, otherwise the jobs of earlier cases would
        // be counted again.
        std::filesystem::remove_all(dir_ / "printer");
        printer_ = std::make_unique<kit::FilePrinter>(dir_ / "printer");
        choose(c.original, c.copy, c.duplicate, c.copies);
        // Written in both states, so that no case depends on the option left by the one before.
        opcja("NapisKopiaOrg", c.threeWords ? "1" : "0");
        EXPECT_EQ(drukuj(700, {}, 0), temba::RequestCompleted);
        Prints got = prints();
        for (auto& [copies, caption] : got) {
            // The date is dropped because the table holds the bare word.
            if (caption.rfind("DUPLIKAT", 0) == 0) {
                caption = "DUPLIKAT";
            }
        }
        EXPECT_EQ(got, c.expected);
    }
}

// The VAT-RR correction keeps its own copy count: further KOPIA sets stand in the free slots,
// up to six sets, directly and from the preview.
class CorrectionCopiesTest : public FarmerCopiesTest {
  protected:
    // The base fixture has to be set up before the correction rows are added.
    void SetUp() override {
        FarmerCopiesTest::SetUp();
        sql(kKorekty());
        vorrun::INICJUJWARIANT(46, 0);
    }
};

TEST_F(CorrectionCopiesTest, CopySets) {
    struct Case {
        std::uint8_t original, copy, duplicate;
        int copies;
        bool fromPreview;
        Prints expected;
    };
    const std::string dup = duplicate();
    // With two or more captions ticked, each set is a job of one copy, and a count of n adds n - 1
    // further KOPIA sets as far as six slots allow. Three captions with a count of 2 give 3 + 1 =
    // 4 sets; with 6, five more are asked for but only three fit; two captions with 9 leave room
    // for four.
    const std::vector<Case> cases = {
        {1, 1, 1, 2, false, {{1, "ORYGINAŁ"}, {1, "KOPIA"}, {1, dup}, {1, "KOPIA"}}},
        {1,
         1,
         1,
         6,
         false,
         {{1, "ORYGINAŁ"}, {1, "KOPIA"}, {1, dup}, {1, "KOPIA"}, {1, "KOPIA"}, {1, "KOPIA"}}},
        {1,
         1,
         0,
         9,
         false,
         {{1, "ORYGINAŁ"}, {1, "KOPIA"}, {1, "KOPIA"}, {1, "KOPIA"}, {1, "KOPIA"}, {1, "KOPIA"}}},
        {1, 1, 1, 2, true, {{1, "ORYGINAŁ"}, {1, "KOPIA"}, {1, dup}, {1, "KOPIA"}}},
        {1,
         1,
         1,
         6,
         true,
         {{1, "ORYGINAŁ"}, {1, "KOPIA"}, {1, dup}, {1, "KOPIA"}, {1, "KOPIA"}, {1, "KOPIA"}}},
        {1,
         1,
         0,
         9,
         true,
         {{1, "ORYGINAŁ"}, {1, "KOPIA"}, {1, "KOPIA"}, {1, "KOPIA"}, {1, "KOPIA"}, {1, "KOPIA"}}},
        // One caption alone: KOPIA and DUPLIKAT in n copies, ORYGINAŁ once, none once.
        {0, 1, 0, 3, false, {{3, "KOPIA"}}},
        {0, 0, 1, 2, false, {{2, dup}}},
        {1, 0, 0, 3, false, {{1, "ORYGINAŁ"}}},
        {0, 0, 0, 3, false, {{1, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.copies) + (c.fromPreview ? " preview" : ""));
        std::filesystem::remove_all(dir_ / "printer");
        printer_ = std::make_unique<kit::FilePrinter>(dir_ / "printer");
        choose(c.original, c.copy, c.duplicate, c.copies);
        // Both routes run the same document and must give the same sets for the same boxes.
        const int response = c.fromPreview ? printFromPreview(&FakturaVAT_RR_korekta_Rap, 702)
                                           : uruchom(&FakturaVAT_RR_korekta_Rap, 702, {}, 0);
        EXPECT_EQ(response, temba::RequestCompleted);
        EXPECT_EQ(prints(), c.expected);
    }
}

}  // namespace
}  // namespace qv::farmer_eu_invoices::testing
