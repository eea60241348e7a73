// The run routine of the print-configuration window: rights, printer, restored parameters,
// dispatch by kind and range, and the re-arming event.

#include <gtest/gtest.h>

#include "platform/runtime/windows/screen.h"
#include "platform/runtime/windows/window.h"
#include "tests/framework_dispatch/run_fixture.h"

namespace qv::framework {
namespace {

// Drives runSelectedReport with a request for report 11 and a real window object, and checks its
// return value, the recorded procedure calls and the event posted back to the window. SetUp opens
// the window and fills the request, and a test then changes only the fields it is about. A screen
// script has to be installed before the run, since message boxes and the reading of window events
// both go through it.
class RunSelectedReport : public testing::RunTest {
  protected:
    void SetUp() override {
        RunTest::SetUp();
        window_.open();
        request.reportId = 11;
        request.printer = "Biuro";
        request.keptParameters.KONTEKST = "QD_FV_S";
        request.keptParameters.ID_STRING = "ZO/1/2026";
        request.rearm = &window_;
        request.owner = &window_;
    }
    // The window is closed before the base class removes the screen and the connection.
    void TearDown() override {
        window_.close();
        RunTest::TearDown();
    }

    // Puts user 7 into group 1 and gives that group the access kind for report 11. The rights were
    // already loaded in SetUp, so they are loaded again for the new rows to count.
    void giveAccess(std::int32_t kind) {
        sql("insert into UZYTKOWNIKGRUPY values (7, 1)");
        sql("insert into DOSTEPDORAPORTOW values (1, 11, " + std::to_string(kind) + ")");
        vorrun::LADUJUPRAWNIENIARAPORTU();
    }

    // True when the re-arming event reached the window; the window's own opening events are
    // passed over.
    bool rearmed() {
        // Reads events until the re-arming one appears. When the queue is empty and the script has
        // no more steps, the wait throws UnscriptedWait, which here simply means that the event
        // never came.
        try {
            while (window_.accept()) {
                if (window_.event().code == kRearmEvent) {
                    return true;
                }
            }
        } catch (const win::UnscriptedWait&) {
        }
        return false;
    }

    win::Window window_{"Drukuj", "ExecRap"};
    RunRequest request;
};

TEST_F(RunSelectedReport, RunsTheReportFromTheKeptParameters) {
    script("");
    temba::parametryRaportu().KONTEKST = "changed by an earlier run";
    temba::glo().NUMERSTOPKI = "FV/1/2026";
    app::outputState().NazwaPlikuRaportu = "FV_1_2026";
    // No access rows exist in this test and the run still goes ahead with 0, so a report without
    // any entry is not refused.
    EXPECT_EQ(runSelectedReport(request, 1), 0);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "NajlepsiOdbiorcy_Rap(1,0)");
    EXPECT_EQ(calls[0].kontekst, "QD_FV_S");
    EXPECT_EQ(temba::parametryRaportu().ID_STRING.str(), "ZO/1/2026");
    EXPECT_EQ(temba::glo().NUMERSTOPKI, "raport");
    EXPECT_EQ(app::outputState().NazwaPlikuRaportu.str(), "raport");
    auto siblingsAsked = siblings::siblingCalls();
    ASSERT_EQ(siblingsAsked.size(), 1u);
    EXPECT_EQ(siblingsAsked[0].name(), "VRDCOLL:GETPRINTNAMEINSESSION");
    EXPECT_EQ(siblingsAsked[0].arguments, std::vector<std::string>{"Biuro"});
    EXPECT_TRUE(rearmed());
}

TEST_F(RunSelectedReport, RunOnlyAccessRunsNoAccessIsRefused) {
    giveAccess(vorrun::kReportAccessRunOnly);
    script("");
    EXPECT_EQ(runSelectedReport(request, 0), 0);
    EXPECT_EQ(calls.size(), 1u);

    // The same row drops to access kind 0. The change takes effect only after the rights are
    // loaded again.
    sql("update DOSTEPDORAPORTOW set RODZAJ_DOSTEPU=0");
    vorrun::LADUJUPRAWNIENIARAPORTU();
    // The refusal shows a message box, and the script must answer it or the test fails.
    auto screen = script("answer");
    calls.clear();
    temba::glo().NUMERSTOPKI = "FV/1/2026";
    EXPECT_EQ(runSelectedReport(request, 0), 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(temba::glo().NUMERSTOPKI, "FV/1/2026") << "nothing of the run happened";
    std::string seen;
    for (const std::string& line : screen->transcript()) {
        seen += line + "\n";
    }
    EXPECT_NE(seen.find("Nie masz odpowiednich uprawnień aby wykonać ten raport!"),
              std::string::npos)
        << seen;
}

// Kind 3 goes to the registered wizard runner with id, preview and owner. Kind 0 goes by id range,
// so 450, above the last family, runs nothing.
TEST_F(RunSelectedReport, KindDecidesBetweenDispatchAndWizard) {
    script("");
    std::vector<std::string> wizard;
    registerWizardReportRunner([&](std::int32_t id, std::uint8_t preview, win::Window* owner) {
        wizard.push_back(std::to_string(id) + "," + std::to_string(preview) + "," +
                         (owner == &window_ ? "window" : "other"));
    });
    request.reportId = 1001;
    request.kind = 3;
    runSelectedReport(request, 1);
    EXPECT_EQ(wizard, std::vector<std::string>{"1001,1,window"});
    EXPECT_TRUE(rearmed());

    request.reportId = 11;
    request.kind = 1;  // a Crystal report does not run here
    runSelectedReport(request, 0);
    request.kind = 0;
    request.reportId = 450;
    runSelectedReport(request, 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(wizard.size(), 1u);
    EXPECT_TRUE(rearmed()) << "the window is re-armed also when nothing ran";
}

// The report itself still runs; only the re-arming event is left out.
TEST_F(RunSelectedReport, GroupPrintingPostsNoEvent) {
    script("");
    app::outputState().TrybWydrukuGrupowego = 1;
    runSelectedReport(request, 0);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(rearmed());
}

}  // namespace
}  // namespace qv::framework
