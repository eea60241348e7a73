#pragma once
// The farmer and WNT invoices of the demo database run from the host and held against the
// recompute script (farmer_eu_recompute.py): each invoice previewed, its PDF read by pdftotext
// and the text checked by the script's --printout entry against the figures it recomputes from
// the invoice's positions.

#include <gtest/gtest.h>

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

    // E-mails a document with the Outlook route on a copy of the database whose payer has the
    // address: one message, to the payer, titled, with the document's pages (read by Python's
    // e-mail parser).
    static void expectOutlookMessageToPayer(const std::string& reportId, const std::string& id,
                                            const std::string& address, const std::string& title,
                                            int pages = 1) {
        const std::filesystem::path copy = copyOfDatabase("mail-" + reportId + ".db");
        const std::string payer = sqlite(
            "select ID_PLATNIKA from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + id);
        ASSERT_EQ(host({"sql", "--db", copy.string(),
                        "update KONTRAHENT set ADRES_EMAIL = '" + address +
                            "' where ID_KONTRAHENTA = " + payer})
                      .exitCode,
                  0);
        const std::filesystem::path folder = work_ / ("mail-" + reportId);
        const auto result =
            host({"report", reportId, "--db", copy.string(), "--document", id, "--mode", "email",
                  "--mail-client", "Microsoft Outlook", "--out", folder.string()});
        ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
        std::vector<std::filesystem::path> messages;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.path().extension() == ".eml") {
                messages.push_back(entry.path());
            }
        }
        ASSERT_EQ(messages.size(), 1u) << result.out;
        const auto checked = runProgram(
            {"python3", std::string(QV_SOURCE_DIR) + "/tests/invoices/check_invoice_mail.py",
             messages.front().string(), address, title, std::to_string(pages)},
            work_);
        EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;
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
