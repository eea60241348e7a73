// The Outlook route of a report's output: the new message the mail program is given (read back
// with Python's email package), the working folder, the files left behind, and the failures.

#include "framework/report/outlook_route.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/mail_output.h"
#include "app/output_state.h"
#include "framework/report/email_prepared.h"
#include "platform/kit/page_source.h"
#include "platform/os/recording_os.h"
#include "platform/runtime/report/page.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "tests/platform/files/temp_dir.h"
#include "tests/platform/mail/read_draft.h"

namespace qv::framework {
namespace {

namespace fs = std::filesystem;
using files::testing::TempDir;

// Small pages, so that a report of hundreds of pages is quick to draw.
std::vector<report::Page> pages(int count) {
    std::vector<report::Page> result(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto& page = result[static_cast<std::size_t>(i)];
        page.width = 400;
        page.height = 300;
        report::TextItem text;
        text.at = {10, 10, 380, 200};
        text.text = "Strona " + std::to_string(i + 1);
        page.items.emplace_back(text);
    }
    return result;
}

std::set<std::string> filesIn(const fs::path& folder) {
    std::set<std::string> names;
    if (fs::exists(folder)) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.insert(entry.path().filename().string());
        }
    }
    return names;
}

class OutlookRoute : public ::testing::Test {
  protected:
    void SetUp() override {
        app::outputState() = app::OutputState{};
        app::outputState().WyslijEmailem = 1;
        app::outputState().NazwaPlikuRaportu = "FV_12_2026";
        app::mailOutput() = app::MailOutput{};
        temba::glo().CUTEMP = (dir_ / "temp").string();
        temba::glo().EMAILADRESS = "Jan Kowalski <jan@firma.pl>";
        temba::glo().SUBJECT = "Faktura VAT nr 12/2026";
        temba::GLOBALRESPONSE = 0;
        clearEmailPrepared();
    }

    // Runs the route over the pages with a script for the user's answers.
    void send(const std::vector<report::Page>& shown, const std::string& script = {}) {
        screen_ = std::make_shared<win::ScriptedScreen>(script);
        win::ScreenScope screen(screen_);
        os::ScopedOsServices os(os_);
        WyslijRaportOutlook(kit::pagesOf(shown));
        EXPECT_EQ(screen_->remaining(), 0u);
    }

    bool saw(const std::string& text) const {
        for (const auto& line : screen_->transcript()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    TempDir dir_;
    os::RecordingOs os_;
    std::shared_ptr<win::ScriptedScreen> screen_;
};

TEST_F(OutlookRoute, TheMessageHasTheRecipientSubjectOnePicturePerPageAndTheRtf) {
    app::mailOutput().WorkingDir = (dir_ / "praca").string();  // no closing "/"
    send(pages(3));

    const auto& mail = app::mailOutput();
    EXPECT_EQ(mail.WorkingDir, (dir_ / "praca").string() + "/");
    EXPECT_GE(mail.RandNo, 11);
    EXPECT_LE(mail.RandNo, 99);
    EXPECT_EQ(mail.RECNO, 3);
    EXPECT_EQ(mail.RTFname, "FV_12_2026");
    const std::string tag = std::to_string(mail.RandNo);
    EXPECT_EQ(mail.FNAME, "vh" + tag + ".html");
    // Only the body and the message stay.
    EXPECT_EQ(filesIn(dir_ / "praca"),
              (std::set<std::string>{"vh" + tag + ".html", "vh" + tag + ".eml"}));
    const fs::path message = dir_ / "praca" / ("vh" + tag + ".eml");
    EXPECT_EQ(os_.openedDocuments, (std::vector<std::string>{message.string()}));
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
    EXPECT_TRUE(emailPrepared());

    auto parsed = mail::testing::readWithPython(message, dir_ / "python.txt");
    EXPECT_EQ(parsed.single["subject"], "Faktura VAT nr 12/2026");
    ASSERT_EQ(parsed.recipients.size(), 1u);
    EXPECT_EQ(parsed.recipients[0], (std::vector<std::string>{"Jan Kowalski", "jan@firma.pl"}));
    ASSERT_EQ(parsed.inlined.size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        const std::string picture = tag + std::to_string(n) + ".png";
        EXPECT_EQ(parsed.inlined[n - 1][0], picture);
        EXPECT_EQ(parsed.inlined[n - 1][1], "image/png");
        EXPECT_EQ(parsed.inlined[n - 1][2].substr(1, 3), "PNG");
        EXPECT_NE(parsed.single["html"].find("src=\"cid:" + picture + "\""), std::string::npos);
    }
    ASSERT_EQ(parsed.attachments.size(), 1u);
    EXPECT_EQ(parsed.attachments[0][0], "FV_12_2026.rtf");
    EXPECT_EQ(parsed.attachments[0][3].rfind("{\\rtf1", 0), 0u);
    EXPECT_EQ(parsed.single["defects"], "0");
}

TEST_F(OutlookRoute, APrintOrPreviewRunOnlyTakesTheAttachmentName) {
    app::outputState().WyslijEmailem = 0;
    send(pages(2));
    EXPECT_EQ(app::mailOutput().RTFname, "FV_12_2026");
    EXPECT_EQ(app::mailOutput().WorkingDir, "");
    EXPECT_EQ(app::mailOutput().RandNo, 0);
    EXPECT_FALSE(fs::exists(dir_ / "temp"));
    EXPECT_TRUE(os_.openedDocuments.empty());
    EXPECT_EQ(temba::GLOBALRESPONSE, 0);
}

TEST_F(OutlookRoute, EveryPageOfALongReportIsMailedAndTheTemporaryFolderIsTheDefault) {
    send(pages(300));
    EXPECT_EQ(app::mailOutput().WorkingDir, (dir_ / "temp").string() + "/VH/");
    EXPECT_EQ(app::mailOutput().RECNO, 300);
    const std::string tag = std::to_string(app::mailOutput().RandNo);
    EXPECT_EQ(filesIn(dir_ / "temp" / "VH").size(), 2u);
    auto parsed = mail::testing::readWithPython(dir_ / "temp" / "VH" / ("vh" + tag + ".eml"),
                                                dir_ / "python.txt");
    ASSERT_EQ(parsed.inlined.size(), 300u);
    EXPECT_EQ(parsed.inlined[299][0], tag + "300.png");
}

TEST_F(OutlookRoute, AnUnsentMessageIsNeverReplaced) {
    const fs::path folder = dir_ / "temp" / "VH";
    fs::create_directories(folder);
    for (int tag = 11; tag <= 99; ++tag) {
        if (tag != 57) {
            std::ofstream(folder / ("vh" + std::to_string(tag) + ".eml")) << "niewysłana";
        }
    }
    send(pages(1));
    EXPECT_EQ(app::mailOutput().RandNo, 57);
    EXPECT_TRUE(emailPrepared());

    // All 89 taken: nothing is written, the user is told.
    clearEmailPrepared();
    send(pages(1), "answer Ok\n");
    EXPECT_TRUE(saw("zajęte"));
    EXPECT_FALSE(emailPrepared());
    EXPECT_EQ(filesIn(folder).size(), 89u + 1u);  // 88 unsent messages, vh57.eml and its body
}

// Each failure: the user is told why, nothing counts as e-mailed, and nothing the route wrote
// is left behind.
TEST_F(OutlookRoute, AFailedRouteWarnsLocksNothingAndLeavesNothing) {
    struct Case {
        const char* name;
        std::string blocker;    // made a folder for every tag, so that writing it fails
        std::string recipient;  // not an address: the message cannot be made
    };
    for (const Case& c :
         {Case{"body picture", "%1.png", "jan@firma.pl"},
          Case{"pages' RTF", "%.RTF", "jan@firma.pl"}, Case{"message", "", "Jan Kowalski"}}) {
        SCOPED_TRACE(c.name);
        TempDir work;
        std::set<std::string> blockers;
        for (int tag = 11; tag <= 99 && !c.blocker.empty(); ++tag) {
            std::string name = c.blocker;
            name.replace(name.find('%'), 1, std::to_string(tag));
            fs::create_directories(work.path() / name);
            blockers.insert(name);
        }
        temba::glo().EMAILADRESS = c.recipient;
        app::mailOutput().WorkingDir = work.path().string() + "/";
        clearEmailPrepared();
        os_.openedDocuments.clear();
        send(pages(2), "answer Ok\n");
        EXPECT_FALSE(emailPrepared());
        EXPECT_TRUE(os_.openedDocuments.empty());
        EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCancelled);
        EXPECT_EQ(filesIn(work.path()), blockers);
        EXPECT_TRUE(saw("Nie można przygotować wiadomości e-mail"));
        EXPECT_FALSE(saw("zajęte"));
    }
}

}  // namespace
}  // namespace qv::framework
