// Running saved wizard reports in-process: through the print-configuration window's run routine
// with nothing to ask, the contractor marks, the export roads with and without preview, a
// cancelled dialog and a refused statement that writes no file.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "app/module.h"
#include "framework/dispatch/dispatch.h"
#include "framework/dispatch/report_registry.h"
#include "framework/report/report_devices.h"
#include "platform/kit/previewer.h"
#include "platform/kit/printer.h"
#include "platform/os/recording_os.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/request.h"
#include "tests/wizard/wizard_test_support.h"
#include "wizard/runner.h"

namespace qv::wizard {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// Fixture for whole runs of a saved report. A test builds a statement, saved() stores it and
// clears it from memory, and run() starts it by its id with a scripted user. Windows, opened
// documents, previews and files are then examined.
class RunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        module_ = std::make_unique<app::LoadedModule>();
        db_ = openFixture();
        // The process id and the test name keep parallel runs apart. A folder left by an earlier
        // process with the same id is removed first, so that a file found later was written by
        // this test.
        dir_ = fs::temp_directory_path() /
               ("qv_wizard_runner_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        temba::glo().CUINSTANCE = dir_.string();
        temba::glo().LOCALPATH = dir_.string();
        temba::glo().ILOSCKOPII = 1;
        app::outputState().setTrybWyjscia(true);
        printer_ = std::make_unique<kit::FilePrinter>(dir_ / "printer");
        // The registry outlives a test, so it is cleared before the wizard registers itself and
        // again in TearDown.
        framework::clearReportRegistry();
        registerWizard();
    }
    void TearDown() override {
        framework::clearReportRegistry();
        fs::remove_all(dir_);
    }

    // Saves the statement in hand as report 70 of kind 3.
    void saved(std::uint8_t kind, const std::string& file = {}) {
        QU1().RODZAJRAPORTU = kind;
        QU1().NAZWAPLIKU = file;
        temba::raport() = temba::RAPORT{};
        temba::raport().NAZWA = "Zapisany";
        // The empty script means that saving under a new name must not ask or tell anything.
        auto quiet = std::make_shared<win::ScriptedScreen>("");
        win::ScreenScope scope(quiet);
        ASSERT_EQ(ZAPISZRAPORT(1), 1);
        id_ = static_cast<std::int32_t>(temba::raport().ID_RAPORTU);
        // The fields and options are wiped after saving, so a later run can get them only from the
        // database.
        Q1().clear();
        QU1() = QU1Group{};
    }

    // Runs it as the print-configuration window does; the script answers the user's part.
    void run(std::uint8_t preview, const std::string& script) {
        // The screen is replaced on each run, so told() speaks of the latest run only. The
        // recording services and the previewer belong to the fixture, and what they recorded adds
        // up over several runs.
        screen_ = std::make_shared<win::ScriptedScreen>(script);
        win::ScreenScope scope(screen_);
        os::ScopedOsServices os(os_);
        framework::ScopedReportDevices devices({&previewer_, printer_.get(), {}});
        framework::RunRequest request;
        request.reportId = id_;
        request.kind = 3;
        EXPECT_EQ(framework::runSelectedReport(request, preview), 0);
        EXPECT_EQ(screen_->remaining(), 0u);
    }

    bool told(const std::string& text) const {
        for (const auto& line : screen_->transcript()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Call this before saved(), which stores whatever Q1 and QU1 hold at that moment. Changes to
    // the statement go between the two calls.
    void articleStatement() {
        Q1() = {field("Artykuł", "art.Nazwa1"), summed(money("poz.WartoscNetto"))};
        QU1().ZRODLO = "Artykuł";
        QU1().FILTR0 = 1;
        QU1().FILTR1 = 2;
        QU1().USUWAJPUSTENAGLOWKI = 1;
        QU1().FILTR5 = QU1().FILTR6 = QU1().FILTR7 = QU1().FILTR8 = QU1().FILTR9 = 1;
    }

    std::unique_ptr<app::LoadedModule> module_;
    std::shared_ptr<db::SqliteConnection> db_;
    fs::path dir_;
    std::int32_t id_ = 0;
    os::RecordingOs os_;
    kit::HeadlessPreviewer previewer_;
    std::unique_ptr<kit::FilePrinter> printer_;
    std::shared_ptr<win::ScriptedScreen> screen_;
};

TEST_F(RunnerTest, APrintoutWithNothingToAskRunsWithoutAWindowAndEmptiesTheFields) {
    articleStatement();
    saved(0);
    // With an empty script a window or a question would fail the run, so this also proves that
    // nothing was asked.
    run(1, "");
    ASSERT_EQ(previewer_.showings().size(), 1u);
    EXPECT_TRUE(Q1().empty());
    EXPECT_EQ(QU1().RODZAJRAPORTU, 0);
}

TEST_F(RunnerTest, ASpreadsheetWithPreviewIsOpenedAndWithoutItToldAndKept) {
    articleStatement();
    saved(1, (dir_ / "domyslny.xls").string());
    const std::string file = (dir_ / "wynik.xls").string();
    run(1, "file " + file + "\n");
    EXPECT_TRUE(told("file dialog \"Zapisz plik jako\" (Pliki XLS|*.xls)"));
    EXPECT_EQ(os_.openedDocuments, std::vector<std::string>{file});
    EXPECT_TRUE(fs::exists(file));
    // The file of the first run is removed, so that its existence at the end proves the second run
    // wrote it. The count of opened documents staying at 1 shows that the run without preview
    // opened nothing.
    fs::remove(file);
    run(0, "file " + file + "\nanswer\n");
    EXPECT_TRUE(told("Zakończono eksportowanie danych."));
    EXPECT_EQ(os_.openedDocuments.size(), 1u);
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(RunnerTest, ATextFileWithPreviewIsOpenedInTheDesktopsProgram) {
    articleStatement();
    saved(3);
    const std::string file = (dir_ / "wynik.txt").string();
    run(1, "file " + file + "\n");
    EXPECT_TRUE(told("(Pliki tekstowe|*.txt)"));
    EXPECT_EQ(os_.openedDocuments, std::vector<std::string>{file});
    EXPECT_TRUE(os_.startedPrograms.empty());
}

TEST_F(RunnerTest, ACancelledDialogProducesNothing) {
    articleStatement();
    saved(2);
    // The script has no answer after the cancelled dialog, so a message that the export is
    // finished would fail the run as well.
    run(0, "file cancel\n");
    EXPECT_TRUE(os_.openedDocuments.empty());
    EXPECT_FALSE(told("Zakończono"));
}

TEST_F(RunnerTest, ARefusedStatementWritesNoFileAndIsNotToldAsDone) {
    articleStatement();
    // The column is spoiled before saving, so the refusal comes from the database when the saved
    // report runs. The answer in the script closes the box with the driver's text.
    Q1()[0].NAZWAPOLA_VIEW = "art.NieMa";
    saved(2);
    const std::string file = (dir_ / "wynik.csv").string();
    run(0, "file " + file + "\nanswer\n");
    EXPECT_TRUE(told("no such column"));
    EXPECT_FALSE(told("Zakończono"));
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(RunnerTest, PickingOneContractorWithoutMarksLeavesOneMark) {
    articleStatement();
    // The document number is added as a column so that the exported text shows whose documents
    // were taken.
    Q1().push_back(field("Dokument magazynowy", "dm.Numer"));
    QU1().WYBORKONTR1 = 1;
    saved(2);
    const std::string file = (dir_ / "wynik.csv").string();
    const std::string pick = "window Kontrahenci\nchoose ?Browse 1\npress ?Wybierz\n";
    run(0, pick + "file " + file + "\nanswer\n");
    EXPECT_EQ(rows("select UZYCIE, ID_SESJI, ID from ZAZNACZONE"),
              (std::vector<std::vector<std::string>>{{"120", "1", "501"}}));
    // The same choice is made again. The count must stay 1, so a second run does not add a second
    // mark for the contractor.
    run(0, pick + "file " + file + "\nanswer\n");
    EXPECT_EQ(rows("select count(*) from ZAZNACZONE")[0][0], "1");
    const std::string text = readFile(file);
    EXPECT_NE(text.find("WZ 2/01/2025"), std::string::npos) << text;
    EXPECT_EQ(text.find("WZ 1/01/2025"), std::string::npos) << text;
}

TEST_F(RunnerTest, TheContractorAskedForBeforeTheRunIsNotKept) {
    Q1() = {field("Artykuł", "art.Nazwa1"), field("Artykuł", "ind.NazwaIndywidualna")};
    QU1().ZRODLO = "Artykuł";
    QU1().FILTR0 = 1;
    QU1().ZAPYTAJID1 = 1;
    // A contractor is already stored with the report, yet the first OK in the script is answered
    // by a message and the contractor has to be picked. The other one is chosen, and the stored
    // value must still be 501 afterwards.
    QU1().ID1 = 501;
    saved(3);
    const std::string file = (dir_ / "oferta.txt").string();
    run(0,
        "window \"Wprowadź dane\"\npress ?OK\nanswer\npress ?WybierzKontrahenta\n"
        "window Kontrahenci\nchoose ?Browse 2\npress ?Wybierz\nwindow \"Wprowadź dane\"\n"
        "press ?OK\nfile " +
            file + "\nanswer\n");
    // The text is expected in the Windows-1250 code page, where these two bytes are ź and ó. The
    // literal is split because the d after \xF3 would otherwise be read as another hexadecimal
    // digit.
    EXPECT_NE(readFile(file).find("Woda \x9Fr\xF3"
                                  "dlana"),
              std::string::npos);
    EXPECT_EQ(rows("select ID1 from PARAMETRY_RAPORTU")[0][0], "501");
    // Cancelling the question ends the run before a file is asked for.
    run(0, "window \"Wprowadź dane\"\npress ?Cancel\n");
    EXPECT_FALSE(told("Zapisz plik jako"));
}

}  // namespace
}  // namespace qv::wizard
