#pragma once
// The warehouse documents' printouts run on the demo database: a work folder of the test's own,
// the globals of company and user 1 with the output on, and each run with the scripted user,
// the recording system services, the kept pages and a file printer as its devices.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "app/output_state.h"
#include "framework/report/report_devices.h"
#include "platform/db/result_channel.h"
#include "platform/kit/printer.h"
#include "platform/os/recording_os.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/variants.h"
#include "tests/warehouse_docs/demo_fixture.h"
#include "tests/warehouse_docs/kept_pages.h"

namespace qv::warehouse_docs::testing {

class DocumentReportFixture : public ::testing::Test {
  protected:
    // The folder /tmp/<prefix><test>, the report's variant begun; fastGraphics prints the
    // graphics of the fast printout.
    DocumentReportFixture(std::string prefix, double report, bool fastGraphics)
        : prefix_(std::move(prefix)), report_(report), fastGraphics_(fastGraphics) {}

    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               (prefix_ + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "instance");
        db::setCurrentConnection(demoDatabase());
        vorrun::INICJUJWARIANT(report_, 0);
        auto& g = temba::glo();
        g = temba::GLO{};
        temba::parametryRaportu() = temba::PARAMETRYRPORTUG{};
        g.ID_FIRMY = 1;
        g.ID_UZYTKOWNIKA = 1;
        g.CUINSTANCE = (dir_ / "instance").string();
        g.LOCALPATH = (dir_ / "instance").string();
        g.ILOSCKOPII = 1;
        app::outputState() = app::OutputState{};
        app::outputState().setTrybWyjscia(true);
        if (fastGraphics_) {
            app::outputState().GrafikaWWydrukuSzybkim = 1;
        }
        printer_ = std::make_unique<kit::FilePrinter>(dir_ / "printer");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void option(std::string_view key, double value) { vorrun::ZAPISZWARTOSCPARAMETRU(key, value); }
    void option(std::string_view key, std::string_view value) {
        vorrun::ZAPISZWARTOSCPARAMETRU(key, value);
    }

    // Runs the printout in the context with the user's script, which it must use up; the
    // request's response.
    template <class Printout>
    int runPrintout(const std::string& context, const std::string& script, Printout printout) {
        temba::parametryRaportu().KONTEKST = context;
        screen_ = std::make_shared<win::ScriptedScreen>(script);
        win::ScreenScope screen(screen_);
        os::ScopedOsServices os(os_);
        framework::ScopedReportDevices devices({&kept_, printer_.get(), {}});
        printout();
        EXPECT_EQ(screen_->remaining(), 0u);
        return temba::GLOBALRESPONSE;
    }

    // Whether some line of the screen's transcript holds the text.
    bool told(const std::string& text) const {
        for (const auto& line : screen_->transcript()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::filesystem::path dir_;
    os::RecordingOs os_;
    KeptPages kept_;
    std::unique_ptr<kit::FilePrinter> printer_;
    std::shared_ptr<win::ScriptedScreen> screen_;

  private:
    std::string prefix_;
    double report_;
    bool fastGraphics_;
};

}  // namespace qv::warehouse_docs::testing
