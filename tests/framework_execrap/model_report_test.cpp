// The best-customers ranking run end to end from the print-configuration window on the demo
// database: to the preview, to the printer chosen in the window, and as an e-mail message.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "app/module.h"
#include "app/output_state.h"
#include "framework/dispatch/dispatch.h"
#include "framework/execrap/execrap.h"
#include "framework/najlepsi_odbiorcy/najlepsi_odbiorcy_rap.h"
#include "framework/report/report_devices.h"
#include "platform/db/demo/demo.h"
#include "platform/db/result_channel.h"
#include "platform/kit/previewer.h"
#include "platform/kit/printer.h"
#include "platform/os/recording_os.h"
#include "platform/runtime/files/config_paths.h"
#include "platform/runtime/files/registry.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/context.h"
#include "platform/vorrun/rights.h"

namespace qv::framework {
namespace {

namespace fs = std::filesystem;

// Each test feeds a script of window steps to EXECRAP, then reads the headless previewer, the file
// printer and the recording OS services to see where the report went. The fixture rebuilds the
// process-wide state before a run, and execrap() installs the recorders for one call. The
// in-memory demo database is generated on first use and shared by later tests, so what a test
// writes there stays unless SetUp deletes it.
std::shared_ptr<db::SqliteConnection> demoDatabase() {
    static std::shared_ptr<db::SqliteConnection> db = [] {
        std::shared_ptr<db::SqliteConnection> connection = db::SqliteConnection::open(":memory:");
        db::demo::generate(*connection, db::demo::Options{});
        return connection;
    }();
    return db;
}

class ModelReportFromExecRap : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep the directories of tests running side by side
        // apart.
        dir_ = fs::temp_directory_path() /
               ("qv_execrap_model_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "instance");
        fs::create_directories(dir_ / "local");
        db::setCurrentConnection(demoDatabase());
        // The database outlives the test, so rows left in this table by an earlier one would still
        // be there.
        demoDatabase()->executeNative("delete from INTER_RAPORT_UZYTKOWNIK");
        vorrun::setContext({1, 1});
        vorrun::LADUJUPRAWNIENIARAPORTU();
        module_ = std::make_unique<app::LoadedModule>();
        // The path is set before the write, so the mail client lands in this test's own file.
        files::setRegistryPath(dir_ / "registry.ini");
        files::Registry().writeValue(files::kMailClientsKey, "", "Mozilla Thunderbird");
        // The whole records are reset first; done after the assignments below, this would wipe the
        // company, dates and paths again.
        temba::glo() = temba::GLO{};
        temba::parametryRaportu().clear();
        app::outputState() = app::OutputState{};
        auto& g = temba::glo();
        g.ID_FIRMY = 1;
        g.ID_UZYTKOWNIKA = 1;
        // 81819 + 364 = 82183: the first and last day of the year that ZAKRESOPIS spells out.
        g.DATA_OD = 81819;  // 2025
        g.DATA_DO = 82183;
        g.ZAKRESOPIS = "01.01.2025 - 31.12.2025";
        g.CUINSTANCE = (dir_ / "instance").string();
        g.LOCALPATH = (dir_ / "local").string();
        g.WERSJABAZY = "3.1.2105";
        os_.current = (dir_ / "instance").string();
        printer_ = std::make_unique<kit::FilePrinter>(dir_ / "printer");
        runtimePrinter() = RuntimePrinter{kit::kFilePrinterName, 1};
        registerNajlepsiOdbiorcy();
    }

    // Detaching the connection does not destroy the demo database, since demoDatabase() keeps its
    // own pointer.
    void TearDown() override {
        db::VAX().close();
        db::VAX1().close();
        db::VAX2().close();
        module_.reset();
        files::setRegistryPath({});
        db::setCurrentConnection(nullptr);
        vorrun::setContext({});
        fs::remove_all(dir_);
    }

    // The screen, OS services and devices are installed until this returns; the recorders are
    // fixture members, so the tests can still read them afterwards. A step left in the script
    // fails the test, which catches a run that ended before using all of its input.
    void execrap(const std::string& steps, double report) {
        auto screen = std::make_shared<win::ScriptedScreen>(steps);
        win::ScreenScope scope(screen);
        os::ScopedOsServices os(os_);
        ScopedReportDevices devices({&previewer_, printer_.get(), "another printer"});
        EXECRAP(report);
        EXPECT_EQ(screen->remaining(), 0u);
    }

    // The texts of the first shown page, one per line.
    std::string firstPage() const {
        std::string out;
        // at() throws if nothing was shown, so the caller checks the number of showings first.
        for (const auto& text : previewer_.showings().at(0).pages.at(0)) {
            out += text.control + "=" + text.text + "\n";
        }
        return out;
    }

    fs::path dir_;
    std::unique_ptr<app::LoadedModule> module_;
    os::RecordingOs os_;
    kit::HeadlessPreviewer previewer_;
    std::unique_ptr<kit::FilePrinter> printer_;
};

TEST_F(ModelReportFromExecRap, PreviewShowsTheRankingWithTheWindowsFooter) {
    execrap("key F9\nwindow Drukuj\nclose", 52);
    ASSERT_EQ(previewer_.showings().size(), 1u);
    const std::string page = firstPage();
    EXPECT_NE(page.find("Najlepsi dostawcy"), std::string::npos) << page;
    EXPECT_NE(page.find("NAZWAKONTRAHENTA="), std::string::npos) << page;
    const std::string footer = temba::glo().WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY;
    // rfind from position 0 is a prefix test: the version number that follows may change freely.
    EXPECT_EQ(footer.rfind("Wydrukowano z programu Tovarix dla Windows (wersja ", 0), 0u);
    EXPECT_EQ(app::outputState().TekstStopkiWydruku.str(), footer);
    EXPECT_TRUE(printer_->jobs().empty());
}

TEST_F(ModelReportFromExecRap, PrintGoesToThePrinterOfTheWindow) {
    execrap("type ?INTRAPUZY:DRUKARKA \"Drukarka plikowa\"\nkey F10", 11);
    ASSERT_EQ(printer_->jobs().size(), 1u);
    EXPECT_EQ(printer_->jobs()[0].printer, kit::kFilePrinterName);
    EXPECT_GT(printer_->jobs()[0].pages, 0u);
    EXPECT_TRUE(previewer_.showings().empty());
}

TEST_F(ModelReportFromExecRap, EmailWritesTheMessageAndOpensIt) {
    execrap("key Ctrl+E\nwindow Drukuj\nclose", 11);
    ASSERT_EQ(os_.openedDocuments.size(), 1u);
    const fs::path message = os_.openedDocuments[0];
    EXPECT_EQ(message.extension(), ".eml");
    // The file has to be checked here, because TearDown deletes the directory.
    EXPECT_TRUE(fs::exists(message));
    EXPECT_EQ(message.parent_path(), dir_ / "instance" / "VH");
    EXPECT_TRUE(previewer_.showings().empty());
    EXPECT_TRUE(printer_->jobs().empty());
    EXPECT_EQ(temba::glo().EMAILRAPORT, 0);
}

}  // namespace
}  // namespace qv::framework
