// A text-mode printout run through its family dispatcher: the response its run ends with
// decides whether the printed document is locked ("BlokDokHanPoDruk" "Tak"). The printout is
// a small report of the shape with the additions of the document printouts, registered under
// the VAT invoice's name; the text-printing library is a recording stand-in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/report/report_devices.h"
#include "framework/report/report_procedure.h"
#include "platform/kit/previewer.h"
#include "platform/vorrun/settings.h"
#include "tests/framework_dispatch/run_fixture.h"
#include "tests/framework_report/recording_text_printer.h"

namespace qv::framework {
namespace {

using testing::RecordingTextPrinter;

// Runs a real ReportProcedure through EXECQDRAP, so the response comes from the text-mode run
// itself and not from a value planted by the fixture. TextInvoice reads one company record, prints
// one band and hands its output to a recording text printer. The dispatcher then looks at the
// response and locks trade document 77 or leaves it. The fixture owns the printer and the
// `takesView` switch, and each case resets them before its run.
class TextInvoice final : public ReportProcedure {
  public:
    TextInvoice(std::uint8_t preview, RecordingTextPrinter& text, bool takesView)
        : ReportProcedure(preview), text_(text), takesView_(takesView) {}

  protected:
    std::string procedureName() const override { return "FakturaVAT_Rap"; }
    const report::Layout& layout() const override {
        static const report::Layout layout = [] {
            report::Layout l;
            l.bands = {report::Band{
                "DANENAGLOWKOWE", 300, {report::String{"NUMER", {0, 0, 3000, 180}, "@s30"}}}};
            return l;
        }();
        return layout;
    }
    // The view is limited to the one FIRMA row that SetUp inserts, so processRecord has a single
    // record to print.
    ViewSpec viewSpec() const override { return {"FIRMA", "ID_FIRMY", "ID_FIRMY = 1"}; }
    void customizeReport(report::Report&) override {
        setDocumentTitle("Faktura VAT FV/77/2025", "FV/77/2025");
    }
    void processRecord() override {
        report().set("NUMER", std::string("FV/77/2025"));
        printBand("DANENAGLOWKOWE", {140, 0, 1});
    }
    bool hasOutlookRoute() const override { return true; }
    TextModePrinter* textModePrinter() override { return &text_; }
    // Decides whether the text window's answer becomes the response of the run; the last two cases
    // depend on it.
    bool takesTextViewResponse() const override { return takesView_; }
    std::string outlookRecipient() override { return "biuro@example.com"; }

  private:
    RecordingTextPrinter& text_;
    bool takesView_;
};

class TextModeLock : public testing::RunTest {
  protected:
    void SetUp() override {
        RunTest::SetUp();
        sql("insert into FIRMA (ID_FIRMY, NAZWA) values (1, 'Firma')");
        sql("insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, DOK_ZABLOKOWANY) values "
            "(77,0)");
        vorrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "Tak");
        temba::glo().DRUKUJTEKSTOWO = 2;
        registerReportProcedure("FakturaVAT_Rap",
                                ReportPreviewDocument([this](std::uint8_t preview, double) {
                                    TextInvoice(preview, text, takesView).run();
                                }));
    }

    bool locked() {
        return rows(
                   "select DOK_ZABLOKOWANY from DOKUMENT_HANDLOWY where "
                   "ID_DOKUMENTU_HANDLOWEGO=77") == std::vector<std::string>{"1"};
    }

    RecordingTextPrinter text;
    bool takesView = false;
    kit::HeadlessPreviewer previewer;
};

TEST_F(TextModeLock, TheResponseOfTheTextRunDecidesTheLock) {
    struct Case {
        const char* name;
        std::uint8_t preview;
        std::uint8_t email;  // GLO:EMAILRAPORT
        bool takesView;
        int viewAnswer;
        const char* user;  // the progress window's script
        int response;
        bool locked;
        const char* lastCall;
    };
    // A cancelled run has Esc pressed in the progress window and the question answered Yes. It
    // ends with response 2, and its last library call is still INICJUJ, so DRUKUJ was never
    // reached. With the view answer 2, the report locks when it ignores the answer and does not
    // lock when it takes it.
    const Case cases[] = {
        {"print", 0, 0, false, 1, "", 1, true, "DRUKUJ Faktura VAT FV/77/2025 1 biuro@example.com"},
        {"e-mail", 0, 1, false, 1, "", 1, true,
         "DRUKUJ Faktura VAT FV/77/2025 3 biuro@example.com"},
        {"print cancelled", 0, 0, false, 1, "key Esc\nanswer Yes\n", 2, false, "INICJUJ"},
        {"e-mail cancelled", 0, 1, false, 1, "key Esc\nanswer Yes\n", 2, false, "INICJUJ"},
        // A shown text ends as the run stands, unless the report takes the text window's
        // answer: printed from the window (1) or only looked at (2).
        {"shown", 1, 0, false, 2, "", 1, true, "VIEW 0"},
        {"shown and printed, answer taken", 1, 0, true, 1, "", 1, true, "VIEW 0"},
        {"shown only, answer taken", 1, 0, true, 2, "", 2, false, "VIEW 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql("update DOKUMENT_HANDLOWY set DOK_ZABLOKOWANY=0");
        // A new printer drops the calls recorded by the previous case. The answer has to be set
        // after this line, as the assignment would overwrite it.
        text = RecordingTextPrinter{};
        text.viewAnswer = c.viewAnswer;
        takesView = c.takesView;
        temba::glo().EMAILRAPORT = c.email;
        auto screen = script(c.user);
        ScopedReportDevices devices({&previewer, nullptr, {}});

        EXECQDRAP(1, 77, c.preview);

        // Steps left over would mean that the run never stopped to ask, so a cancel case could not
        // have tested the cancel.
        EXPECT_EQ(screen->remaining(), 0u);
        EXPECT_EQ(temba::GLOBALRESPONSE, c.response);
        EXPECT_EQ(locked(), c.locked);
        // Guards the call to back() on the next line, which needs at least one recorded call.
        ASSERT_FALSE(text.calls.empty());
        EXPECT_EQ(text.calls.back(), c.lastCall);
        // A message counts as prepared only for an e-mail run that completed. The "e-mail" case
        // leaves the mark set and "print cancelled" right after it expects it cleared, though the
        // loop does not clear it, so each run has to start without the mark.
        EXPECT_EQ(emailPrepared(), c.email == 1 && c.response == 1);
        EXPECT_TRUE(previewer.showings().empty()) << "text mode shows no graphic preview";
    }
}

}  // namespace
}  // namespace qv::framework
