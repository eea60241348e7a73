// The VAT invoice in text mode: the text printout of the small fixture's invoice line by line
// against a file written by hand, shown as a text file, printed as plain text and attached to
// the e-mail message.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/os/recording_os.h"
#include "platform/runtime/files/text_codec.h"
#include "platform/siblings/call_log.h"
#include "platform/siblings/texprin.h"
#include "tests/host/run_program.h"
#include "tests/invoices/faktura_fixture.h"

namespace qv::invoices::testing {
namespace {

class FakturaTekstowa : public FakturaTest {
  protected:
    void SetUp() override {
        FakturaTest::SetUp();
        siblings::clearSiblingCalls();
        siblings::clearTextAnswers();
        temba::glo().DRUKUJTEKSTOWO = 2;
        opcja("PozycjeRozdzielajLinia", "1");
    }

    // Runs the printout with the preview flag given; returns the response.
    int uruchom(std::uint8_t podglad) {
        screen_ = std::make_shared<win::ScriptedScreen>(std::string());
        win::ScreenScope screen(screen_);
        framework::ScopedReportDevices devices({&previewer_, printer_.get(), {}});
        os::ScopedOsServices services(os_);
        FakturaVAT_Rap(podglad, 500);
        return temba::GLOBALRESPONSE;
    }

    // The printout as written by hand, as the printer's file has it: CP1250, CR LF.
    static std::string oczekiwany() {
        std::ifstream in(QV_SOURCE_DIR "/tests/fixtures/text_printout/faktura_vat_500.txt");
        std::string file;
        for (std::string line; std::getline(in, line);) {
            file += files::utf8ToCp1250(line) + "\r\n";
        }
        return file;
    }

    // The file's lines as UTF-8, for a readable difference.
    static std::vector<std::string> linie(const std::string& file) {
        std::vector<std::string> out;
        std::istringstream in(files::cp1250ToUtf8(file));
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            out.push_back(line);
        }
        return out;
    }

    os::RecordingOs os_;
};

TEST_F(FakturaTekstowa, ThePreviewShowsTheTextFileInsteadOfThePages) {
    EXPECT_EQ(uruchom(1), temba::RequestCompleted);
    ASSERT_EQ(previewer_.texts.size(), 1u);
    EXPECT_EQ(linie(previewer_.texts[0]), linie(oczekiwany()));
    EXPECT_EQ(previewer_.texts[0], oczekiwany());
    EXPECT_EQ(previewer_.showings, 0);
    EXPECT_TRUE(printer_->jobs().empty());
}

TEST_F(FakturaTekstowa, PrintingSendsTheTextToThePrinterAsItIs) {
    EXPECT_EQ(uruchom(0), temba::RequestCompleted);
    ASSERT_EQ(printer_->jobs().size(), 1u);
    const auto& job = printer_->jobs()[0];
    EXPECT_EQ(job.file.extension(), ".txt");
    EXPECT_EQ(job.title, "Faktura VAT nr FV 7/12/2026");
    EXPECT_EQ(qv::testing::readWholeFile(job.file), oczekiwany());
    EXPECT_TRUE(previewer_.texts.empty());
    EXPECT_EQ(previewer_.showings, 0);
}

TEST_F(FakturaTekstowa, TheEmailCarriesTheTextFileAsItsAttachment) {
    // The e-mail button in text mode: the window's output mode stays print, the run is for
    // e-mail.
    temba::glo().EMAILRAPORT = 1;
    sql("update KONTRAHENT set ADRES_EMAIL = 'biuro@kowalski.pl' where ID_KONTRAHENTA = 20");
    uruchom(0);
    temba::glo().EMAILRAPORT = 0;
    ASSERT_EQ(os_.openedDocuments.size(), 1u) << "the message is opened in the mail program";
    const std::filesystem::path message = os_.openedDocuments[0];
    EXPECT_EQ(message.parent_path(), dir_ / "VH");
    const auto read = qv::testing::runProgram(
        {"python3", QV_SOURCE_DIR "/tests/platform/siblings/mail_attachment.py", message.string(),
         (dir_ / "zalacznik.txt").string()},
        dir_);
    ASSERT_EQ(read.exitCode, 0) << read.out << read.err;
    EXPECT_EQ(read.out,
              "biuro@kowalski.pl\nFaktura VAT nr FV 7/12/2026\nFaktura VAT nr FV 7_12_2026.txt\n"
              "text/plain windows-1250\n");
    EXPECT_EQ(qv::testing::readWholeFile(dir_ / "zalacznik.txt"), oczekiwany());
    EXPECT_TRUE(printer_->jobs().empty());
}

}  // namespace
}  // namespace qv::invoices::testing
