#pragma once
// The farmer and WNT invoices of the demo database run from the host and held against the
// recompute script (farmer_eu_recompute.py): each invoice previewed, its PDF read by pdftotext
// and the text checked by the script's --printout entry against the figures it recomputes from
// the invoice's positions.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/host/run_program.h"
#include "tests/support/host_report_fixture.h"

namespace qv::testing {

class RecomputedPrintoutsFixture : public HostReportFixture {
  protected:
    // The demo's invoices of a document type that the script recomputes (with positions,
    // corrections apart) and that meet a further condition on the document d, by id.
    static std::vector<std::string> invoicesOfType(const std::string& sygnatura,
                                                   const std::string& condition = "1 = 1") {
        return sqliteList(
            "select d.ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_HANDLOWY d join "
            "TYP_DOKUMENTU_HANDLOWEGO t on t.ID_TYPU = d.ID_TYPU where t.SYGNATURA = '" +
            sygnatura +
            "' and ifnull(d.DOK_KOREKTY, 0) = 0 and exists (select 1 from "
            "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where p.ID_DOK_HANDLOWEGO = "
            "d.ID_DOKUMENTU_HANDLOWEGO) and " +
            condition + " order by d.ID_DOKUMENTU_HANDLOWEGO");
    }

    // A print of a document that reads no caption globals: one print job, whatever the copies.
    static void expectOnePrint(const std::string& reportId, const std::string& id) {
        const std::string out = "print-" + reportId;
        const auto result = report(reportId, id, "print", out, {"--copies", "2"});
        ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
        EXPECT_TRUE(contains(result.out, "Response: 1")) << result.out;
        std::ifstream jobs(work_ / out / "drukarka" / "wydruki.txt");
        std::string line;
        ASSERT_TRUE(std::getline(jobs, line));
        EXPECT_FALSE(std::getline(jobs, line)) << "one print only";
    }

    // The document started from its first warehouse document under a launch context prints
    // the text.
    static void expectPrintedFromWarehouseDocument(const std::string& reportId,
                                                   const std::string& id,
                                                   const std::string& context,
                                                   const std::string& text) {
        const std::string warehouse = sqlite(
            "select min(ID_DOK_MAGAZYNOWEGO) from DOKUMENT_MAGAZYNOWY where "
            "ID_DOKUMENTU_HANDLOWEGO = " +
            id);
        ASSERT_FALSE(warehouse.empty()) << "no warehouse document of " << id;
        const std::string out = "warehouse-" + reportId;
        const auto result = report(reportId, warehouse, "preview", out, {"--context", context});
        ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
        EXPECT_TRUE(contains(pdfText(work_ / out / "podglad-0001.pdf"), text));
    }

    // The number of pages of a document's preview.
    static int previewPages(const std::string& reportId, const std::string& id) {
        const std::string out = "pages-" + reportId;
        EXPECT_EQ(report(reportId, id, "preview", out).exitCode, 0);
        const std::string info =
            runProgram({"pdfinfo", (work_ / out / "podglad-0001.pdf").string()}, work_).out;
        const auto at = info.find("Pages:");
        return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
    }

    // E-mails a document with a mail program on a copy of the database whose payer has the
    // address; the one message it leaves (none: an empty path).
    static std::filesystem::path emailMessage(const std::string& reportId, const std::string& id,
                                              const std::string& address,
                                              const std::string& client) {
        const std::filesystem::path copy = copyOfDatabase("mail-" + reportId + ".db");
        const std::string payer = sqlite(
            "select ID_PLATNIKA from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + id);
        EXPECT_EQ(host({"sql", "--db", copy.string(),
                        "update KONTRAHENT set ADRES_EMAIL = '" + address +
                            "' where ID_KONTRAHENTA = " + payer})
                      .exitCode,
                  0);
        std::string folderName = "mail-" + reportId + "-" + client;
        std::replace(folderName.begin(), folderName.end(), ' ', '_');
        const std::filesystem::path folder = work_ / folderName;
        const auto result =
            host({"report", reportId, "--db", copy.string(), "--document", id, "--mode", "email",
                  "--mail-client", client, "--out", folder.string()});
        EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
        std::vector<std::filesystem::path> messages;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.path().extension() == ".eml") {
                messages.push_back(entry.path());
            }
        }
        EXPECT_EQ(messages.size(), 1u) << result.out;
        return messages.empty() ? std::filesystem::path() : messages.front();
    }

    // The unsent message (any mail program but Outlook): titled, the pages attached as an RTF
    // file named after the title ("/" as "_").
    static void expectUnsentMessage(const std::string& reportId, const std::string& id,
                                    const std::string& address, const std::string& title) {
        const std::filesystem::path message = emailMessage(reportId, id, address, "Thunderbird");
        ASSERT_FALSE(message.empty());
        const auto read = runProgram(
            {"python3", "-c",
             "import sys\nfrom email import policy\nfrom email.parser import BytesParser\n"
             "m = BytesParser(policy=policy.default).parse(open(sys.argv[1], 'rb'))\n"
             "print(m['Subject'])\n"
             "print([p.get_filename() for p in m.walk() if p.get_content_disposition() == "
             "'attachment'])\n",
             message.string()},
            work_);
        EXPECT_TRUE(contains(read.out, title)) << read.out << read.err;
        std::string attachment = title + ".rtf";
        std::replace(attachment.begin(), attachment.end(), '/', '_');
        EXPECT_TRUE(contains(read.out, attachment)) << read.out;
    }

    // The Outlook route: one message, to the payer, titled, with the document's pages (read by
    // Python's e-mail parser).
    static void expectOutlookMessageToPayer(const std::string& reportId, const std::string& id,
                                            const std::string& address, const std::string& title,
                                            int pages = 1) {
        const std::filesystem::path message =
            emailMessage(reportId, id, address, "Microsoft Outlook");
        ASSERT_FALSE(message.empty());
        const auto checked = runProgram(
            {"python3", std::string(QV_SOURCE_DIR) + "/tests/invoices/check_invoice_mail.py",
             message.string(), address, title, std::to_string(pages)},
            work_);
        EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;
    }

    // With "BlokDokHanPoDruk" a print (ORYGINAŁ ticked) locks the document; the next run of the
    // print window offers the duplicate only: one print, captioned DUPLIKAT.
    static void expectLockedAfterPrintThenDuplicateOnly(const std::string& reportId,
                                                        const std::string& id) {
        const std::filesystem::path copy = copyOfDatabase("lock-" + reportId + ".db");
        ASSERT_EQ(host({"sql", "--db", copy.string(),
                        "insert into PARAMETR_KONFIGURACJI (ZAKRES, ID_UZYTKOWNIKA, KLUCZ, "
                        "WARTOSC) values ('s', 0, 'BlokDokHanPoDruk', 'Tak'); update "
                        "DOKUMENT_HANDLOWY set DOK_ZABLOKOWANY = 0 where "
                        "ID_DOKUMENTU_HANDLOWEGO = " +
                            id})
                      .exitCode,
                  0);
        const auto print = [&](const std::string& out, const std::string& steps) {
            return host({"report", reportId, "--db", copy.string(), "--document", id, "--mode",
                         "print", "--out", (work_ / out).string(), "--script",
                         script(out + ".txt", steps).string()});
        };
        const std::string first = "lock-" + reportId + "-first";
        auto result = print(first, "press ?GLO:DRUKUJORYGINAL\nkey F10\n");
        ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
        EXPECT_EQ(rows(copy,
                       "select DOK_ZABLOKOWANY from DOKUMENT_HANDLOWY where "
                       "ID_DOKUMENTU_HANDLOWEGO = " +
                           id),
                  "1\n");
        // Locked: ORYGINAŁ and KOPIA are off and disabled, DUPLIKAT is on.
        const std::string again = "lock-" + reportId + "-again";
        result = print(again, "key F10\n");
        ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
        std::ifstream jobs(work_ / again / "drukarka" / "wydruki.txt");
        std::string line;
        ASSERT_TRUE(std::getline(jobs, line));
        const std::string file = line.substr(0, line.find('\t'));
        const std::string text = pdfText(work_ / again / "drukarka" / file);
        EXPECT_TRUE(contains(text, "DUPLIKAT - wydrukowano dnia")) << text;
        EXPECT_FALSE(contains(text, "ORYGINAŁ")) << text;
        EXPECT_FALSE(std::getline(jobs, line)) << "one print only";
    }

    // Previews each invoice with the report and checks its text with the script.
    static void expectPrintoutsAgreeWithRecomputation(const std::string& reportId,
                                                      const std::vector<std::string>& ids) {
        for (const std::string& id : ids) {
            const std::string out = "recompute-" + reportId + "-" + id;
            const auto result = report(reportId, id, "preview", out);
            ASSERT_EQ(result.exitCode, 0) << id << result.out << result.err;
            const std::filesystem::path text = work_ / (out + ".txt");
            std::ofstream(text) << pdfText(work_ / out / "podglad-0001.pdf");
            const auto checked = runProgram(
                {"python3",
                 std::string(QV_SOURCE_DIR) + "/tests/farmer_eu_invoices/farmer_eu_recompute.py",
                 database().string(), "--printout", id, text.string()},
                work_);
            EXPECT_EQ(checked.exitCode, 0) << "report " << reportId << ", document " << id << "\n"
                                           << checked.out << checked.err;
        }
    }
};

}  // namespace qv::testing
