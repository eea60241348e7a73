#include "platform/kit/mail/mail_draft.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kit/mail/outlook.h"
#include "platform/os/recording_os.h"
#include "tests/platform/files/temp_dir.h"
#include "tests/platform/mail/read_draft.h"

namespace qv::mail {
namespace {

using files::testing::readBytes;
using files::testing::TempDir;
using testing::Parsed;
using testing::readWithPython;

bool allSevenBit(const std::string& bytes) {
    for (unsigned char c : bytes) {
        if (c >= 0x80) {
            return false;
        }
    }
    return true;
}

std::string lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// A header's value as it stands in the file, its folded lines joined.
std::string rawHeader(const std::string& message, const std::string& name) {
    std::size_t start = lower(message).find("\n" + lower(name) + ":");
    if (start == std::string::npos) {
        return {};
    }
    std::size_t end = start + 1;
    do {
        end = message.find("\r\n", end + 1);
    } while (end != std::string::npos && end + 2 < message.size() &&
             (message[end + 2] == ' ' || message[end + 2] == '\t'));
    return message.substr(start + 1, end - start - 1);
}

// An RTF document whose bytes cover every value, so that nothing is lost in base64.
std::string rtfWithEveryByte() {
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 ";
    for (int i = 0; i < 256; ++i) {
        rtf += static_cast<char>(i);
    }
    return rtf + "}";
}

const std::string kHtml =
    "<html><head><meta charset=\"utf-8\"></head><body>\n"
    "<p style=\"font-family:Arial\">Faktura VAT nr 12/2026 — zażółć gęślą jaźń ZAŻÓŁĆ</p>\n"
    "<p>a=b; 100% ; trailing blanks   \n"
    "\ttab, a very long line that goes well beyond seventy-six characters so that quoted-printable "
    "must break it with soft line breaks several times over ąęćźż ąęćźż ąęćźż ąęćźż ąęćźż</p>\n"
    ".\nFrom the start of a line\n</body></html>\n";

TEST(MailDraft, PythonReadsSubjectBodyAndAttachmentAsWritten) {
    TempDir dir;
    MailDraft draft;
    draft.to = "Zenon Żółtowski <zenon@przyklad.pl>; biuro@przyklad.pl";
    draft.subject = "Faktura VAT nr 12/2026 — zażółć gęślą jaźń";
    draft.htmlBody = kHtml;
    draft.attachments.push_back(
        {"Faktura_12_2026 zażółć.rtf", "application/rtf", rtfWithEveryByte()});
    std::filesystem::path path = dir / "VH" / "vh42.eml";
    writeDraft(draft, path);

    Parsed parsed = readWithPython(path, dir / "python.txt");
    EXPECT_EQ(parsed.single["subject"], draft.subject);
    EXPECT_EQ(parsed.single["x-unsent"], "1");
    EXPECT_FALSE(parsed.single["date"].empty());
    EXPECT_EQ(parsed.single["html"], kHtml);
    EXPECT_EQ(parsed.single["html-encoding"], "quoted-printable");
    EXPECT_EQ(parsed.single["html-charset"], "utf-8");
    ASSERT_EQ(parsed.recipients.size(), 2u);
    EXPECT_EQ(parsed.recipients[0],
              (std::vector<std::string>{"Zenon Żółtowski", "zenon@przyklad.pl"}));
    EXPECT_EQ(parsed.recipients[1], (std::vector<std::string>{"", "biuro@przyklad.pl"}));
    ASSERT_EQ(parsed.attachments.size(), 1u);
    EXPECT_EQ(parsed.attachments[0][0], "Faktura_12_2026 zażółć.rtf");
    EXPECT_EQ(parsed.attachments[0][1], "application/rtf");
    EXPECT_EQ(parsed.attachments[0][2], "base64");
    EXPECT_EQ(parsed.attachments[0][3], rtfWithEveryByte());
    EXPECT_EQ(parsed.single["defects"], "0");

    // On disk the message is plain 7-bit text: encoded-words in the headers, an RFC 2231
    // file name, CR LF line ends.
    std::string bytes = readBytes(path);
    EXPECT_TRUE(allSevenBit(bytes));
    EXPECT_NE(lower(rawHeader(bytes, "Subject")).find("=?utf-8?"), std::string::npos);
    EXPECT_NE(lower(rawHeader(bytes, "To")).find("=?utf-8?"), std::string::npos);
    EXPECT_NE(lower(bytes).find("filename*=utf-8''"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nX-Unsent: 1\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("\n\n"), std::string::npos);
}

TEST(MailDraft, DraftsWithoutRecipientOrAttachmentsAndWithSeveralAttachments) {
    TempDir dir;
    MailDraft bare;
    bare.htmlBody = "<p>Raport</p>";
    writeDraft(bare, dir / "bare.eml");
    Parsed parsed = readWithPython(dir / "bare.eml", dir / "python.txt");
    EXPECT_TRUE(parsed.recipients.empty());
    EXPECT_EQ(parsed.single["subject"], "");
    EXPECT_EQ(parsed.single["html"], "<p>Raport</p>");
    EXPECT_TRUE(parsed.attachments.empty());
    EXPECT_EQ(parsed.single["defects"], "0");

    MailDraft many;
    many.to = "\"Kowalski; Jan\" <jan@firma.pl>";
    many.subject = "Zestawienie";
    many.htmlBody = "";
    many.attachments = {{"raport.rtf", "application/rtf", "{\\rtf1 x}"},
                        {"strona1.png", "image/png", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
                        {"pusty.bin", "", ""}};
    writeDraft(many, dir / "many.eml");
    parsed = readWithPython(dir / "many.eml", dir / "python.txt");
    ASSERT_EQ(parsed.recipients.size(), 1u);
    EXPECT_EQ(parsed.recipients[0], (std::vector<std::string>{"Kowalski; Jan", "jan@firma.pl"}));
    ASSERT_EQ(parsed.attachments.size(), 3u);
    EXPECT_EQ(parsed.attachments[1], (std::vector<std::string>{"strona1.png", "image/png", "base64",
                                                               many.attachments[1].bytes}));
    EXPECT_EQ(parsed.attachments[2],
              (std::vector<std::string>{"pusty.bin", "application/octet-stream", "base64", ""}));
    EXPECT_EQ(parsed.single["defects"], "0");
}

TEST(MailDraft, BadInputAndUnwritablePlacesAreErrorsAndLeaveNoFile) {
    TempDir dir;
    std::ofstream(dir / "plik") << "x";
    struct Case {
        const char* name;
        MailDraft draft;
        std::filesystem::path path;
    };
    const std::vector<Case> cases = {
        {"body not UTF-8", {"", "Temat", "<p>\xB9\xE6</p>", {}}, dir / "a.eml"},
        {"subject not UTF-8", {"", "Temat \xB9", "<p/>", {}}, dir / "b.eml"},
        {"attachment name not UTF-8",
         {"", "Temat", "<p/>", {{"\xB9.rtf", "application/rtf", "x"}}},
         dir / "c.eml"},
        {"folder under a file", {"", "Temat", "<p/>", {}}, dir / "plik" / "d.eml"},
        {"recipient that is not an address", {"Jan Kowalski", "Temat", "<p/>", {}}, dir / "e.eml"},
        {"one bad recipient among good ones",
         {"jan@firma.pl; biuro@", "Temat", "<p/>", {}},
         dir / "f.eml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(writeDraft(c.draft, c.path), MailError);
        EXPECT_FALSE(std::filesystem::exists(c.path));
    }
}

TEST(MailDraft, InlinePicturesTravelWithTheBodyInAMultipartRelated) {
    TempDir dir;
    MailDraft draft;
    draft.subject = "Strony";
    draft.htmlBody = "<img src=\"cid:421.png\"><img src=\"cid:422.png\">";
    const std::string png = std::string("\x89PNG\r\n\x1a\n\0\x01", 10);
    draft.inlineParts = {{"421.png", "image/png", png, "421.png"},
                         {"422.png", "image/png", png + "2", "422.png"}};
    draft.attachments = {{"FV_1_2026.rtf", "application/rtf", "{\\rtf1 x}"}};
    writeDraft(draft, dir / "m.eml");
    Parsed parsed = readWithPython(dir / "m.eml", dir / "python.txt");
    EXPECT_EQ(parsed.single["html"], draft.htmlBody);
    EXPECT_EQ(parsed.single["body-parent"], "multipart/related");
    ASSERT_EQ(parsed.inlined.size(), 2u);
    EXPECT_EQ(parsed.inlined[0], (std::vector<std::string>{"421.png", "image/png", png}));
    EXPECT_EQ(parsed.inlined[1], (std::vector<std::string>{"422.png", "image/png", png + "2"}));
    ASSERT_EQ(parsed.attachments.size(), 1u);
    EXPECT_EQ(parsed.attachments[0][0], "FV_1_2026.rtf");
    EXPECT_EQ(parsed.single["defects"], "0");

    draft.inlineParts[1].contentId.clear();
    EXPECT_THROW(writeDraft(draft, dir / "n.eml"), MailError);
    EXPECT_FALSE(std::filesystem::exists(dir / "n.eml"));
}

TEST(OutlookStandIn, WritesTheMessageBesideTheBodyWithItsPicturesInlineAndOpensIt) {
    TempDir dir;
    std::ofstream(dir / "vh42.html")
        << "<html><body><img src=\"421.png\"><img src=\"http://x/y.png\"><img "
           "src=\"brak.png\"></body></html>";
    std::ofstream(dir / "421.png") << "PNGDATA";
    std::ofstream(dir / "42.RTF") << "{\\rtf1 strony}";
    os::RecordingOs recording;
    os::ScopedOsServices scoped(recording);

    OutlookMail mail;
    mail.htmlFile = dir / "vh42.html";
    mail.rtfPath = dir / "42.RTF";
    mail.rtfName = "FV_12_2026  ";
    mail.subject = "Faktura VAT nr 12/2026";
    mail.recipient = "jan@firma.pl";
    mail.pageCount = 1;
    const std::filesystem::path message = OutlookSendMail(mail);

    EXPECT_EQ(message, dir / "vh42.eml");
    EXPECT_EQ(recording.openedDocuments, (std::vector<std::string>{message.string()}));
    Parsed parsed = readWithPython(message, dir / "python.txt");
    EXPECT_EQ(parsed.single["subject"], mail.subject);
    ASSERT_EQ(parsed.recipients.size(), 1u);
    EXPECT_EQ(parsed.recipients[0][1], "jan@firma.pl");
    // Only the body's own pictures that exist go inline; other addresses stay as they are.
    EXPECT_EQ(parsed.single["html"],
              "<html><body><img src=\"cid:421.png\"><img src=\"http://x/y.png\"><img "
              "src=\"brak.png\"></body></html>");
    ASSERT_EQ(parsed.inlined.size(), 1u);
    EXPECT_EQ(parsed.inlined[0], (std::vector<std::string>{"421.png", "image/png", "PNGDATA"}));
    ASSERT_EQ(parsed.attachments.size(), 1u);
    EXPECT_EQ(parsed.attachments[0][0], "FV_12_2026.rtf");
    EXPECT_EQ(parsed.attachments[0][3], "{\\rtf1 strony}");

    // Without a body there is no message, and nothing is opened.
    mail.htmlFile = dir / "vh43.html";
    EXPECT_THROW(OutlookSendMail(mail), MailError);
    EXPECT_FALSE(std::filesystem::exists(dir / "vh43.eml"));
    EXPECT_EQ(recording.openedDocuments.size(), 1u);
}

}  // namespace
}  // namespace qv::mail
