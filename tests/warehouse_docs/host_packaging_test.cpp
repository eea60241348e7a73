// The packaging settlement and the collective goods-issue list run from the host on a demo
// database: report 54 for one settlement and for a sales invoice's two, report 47 over issues
// marked with the host's sql command, its net total against sqlite3's own figure over the
// marked positions.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/host_report_fixture.h"

namespace {

using Result = qv::testing::ProgramResult;

// These tests look up the demo's packaging documents with SQL, run a report on them through the
// host and search the text of the PDF preview it leaves. The work folder is opened once for the
// whole suite, so each run writes to an output folder of its own under it. The two collective
// tests also share the marks of session 1 in ZAZNACZONE, which is why each clears them before
// adding its own and only then runs report 47.
std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // The search resumes one character after each hit, not after its end, so overlapping hits
    // count too: "aa" is found twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

class HostPackagingTest : public qv::testing::HostReportFixture {
  protected:
    static void SetUpTestSuite() { openWork("qv_host_packaging"); }

    // The settlements of the packaging cases in id order.
    static std::vector<std::string> settlements() {
        // The order by is part of the contract: the tests pick settlements by index, ids[0] for
        // the single one and ids[2] for one that shares its invoice with another.
        std::istringstream rows(
            sql("select d.ID_DOK_MAGAZYNOWEGO from DOKUMENT_MAGAZYNOWY d join "
                "TYP_DOKUMENTU_MAGAZYNOWEGO t on t.ID_TYPU = d.ID_TYPU where t.SYGNATURA = "
                "'RO' and d.UWAGI like 'Zwrot opakowań%' order by d.ID_DOK_MAGAZYNOWEGO"));
        std::vector<std::string> ids;
        for (std::string line; std::getline(rows, line);) {
            // A blank line is no settlement; counting it would break the checks for exactly four
            // ids.
            if (!line.empty()) {
                ids.push_back(line);
            }
        }
        return ids;
    }
};

TEST_F(HostPackagingTest, OneSettlementWithItsIssueAndPayment) {
    const std::vector<std::string> ids = settlements();
    // Stops the test before an index into a list that is too short.
    ASSERT_EQ(ids.size(), 4u);
    const Result result = report("54", ids[0], "preview", "ro");
    ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
    const std::string text = pdfText(work_ / "ro" / "podglad-0001.pdf");
    const std::string number =
        value("select NUMER from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO = " + ids[0]);
    // The settlement's ID_RO holds the id of the issue it settles, so the inner select steps from
    // one document to the other before the number is read.
    const std::string issue = value(
        "select NUMER from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO = (select ID_RO from "
        "DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO = " +
        ids[0] + ")");
    EXPECT_EQ(count(text, "ROZLICZENIE OPAKOWAŃ nr " + number), 1u) << text;
    EXPECT_NE(text.find("Do dokumentu"), std::string::npos);
    EXPECT_NE(text.find(issue), std::string::npos);
    EXPECT_NE(text.find("30.12.2026"), std::string::npos);  // the settlement's due date
    EXPECT_NE(text.find("836,50"), std::string::npos);
}

TEST_F(HostPackagingTest, AnInvoicesTwoSettlementsInOneRun) {
    const std::vector<std::string> ids = settlements();
    ASSERT_EQ(ids.size(), 4u);
    const std::string invoice = value(
        "select ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO = " +
        ids[2]);
    // With the context QD_FV_S the id handed to the report is the invoice's, not that of a
    // warehouse document.
    const Result result = report("54", invoice, "preview", "ro_fv", {"--context", "QD_FV_S"});
    ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
    const std::string text = pdfText(work_ / "ro_fv" / "podglad-0001.pdf");
    // The heading is counted without a number, so both settlements match whatever their numbers
    // are.
    EXPECT_EQ(count(text, "ROZLICZENIE OPAKOWAŃ nr"), 2u) << text;
}

TEST_F(HostPackagingTest, CollectiveListOfMarkedIssues) {
    // An issue that several settlements point to is marked once thanks to distinct, and ID_RO > 0
    // leaves out settlements without an issue.
    const std::string issues =
        "select distinct ID_RO from DOKUMENT_MAGAZYNOWY where UWAGI like 'Zwrot opakowań%' and "
        "ID_RO > 0";
    // Marks with UZYCIE 1 hold warehouse document ids. The delete covers every UZYCIE of the
    // session, so marks left by the other collective test can't add to the total.
    ASSERT_EQ(host({"sql", "--db", database().string(),
                    "delete from ZAZNACZONE where ID_SESJI = 1; insert into ZAZNACZONE (UZYCIE, "
                    "ID_SESJI, ID) " +
                        std::string("select 1, 1, ID_RO from (") + issues + ") x"})
                  .exitCode,
              0);
    // The id is 0 because the documents come from the marks.
    const Result result = report("47", "0", "preview", "wzzb", {"--context", "QD_WZ"});
    ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
    const std::string text = pdfText(work_ / "wzzb" / "podglad-0001.pdf");
    EXPECT_NE(text.find("Specyfikacja rozchodu zbiorczego"), std::string::npos) << text;
    EXPECT_NE(text.find("Wydanie towaru na podstawie zaznaczonych dokumentów magazynowych"),
              std::string::npos);
    // The net total over the marked positions as sqlite3 computes it: the discounted price
    // rounded, times the quantity in the position's unit, a returned position negative.
    const double net = number(
        "select sum(case when unicode(p.RODZAJ_POZYCJI) = 80 then -1 else 1 end * "
        "round(round(p.CENA_NETTO * (1 + (p.RABAT + p.RABAT2 + p.RABAT * p.RABAT2 / 100) / "
        "100), 2) * p.ILOSC / p.PRZELICZNIK, 2)) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where "
        "p.ID_DOK_MAGAZYNOWEGO in (select ID from ZAZNACZONE where UZYCIE = 1 and ID_SESJI = "
        "1)");
    // The discounts in the query are signed: RABAT -10 and RABAT2 -5 give -10 - 5 + 0.5 = -14.5,
    // so a price of 100 becomes 85.50.
    ASSERT_GT(net, 0);
    char expected[32];
    std::snprintf(expected, sizeof expected, "%.2f", net);
    std::string printed(expected);
    // The page has a decimal comma: 1234.5 is formatted as "1234.50" and looked for as "1234,50",
    // with no separator between the thousands.
    printed[printed.find('.')] = ',';
    const std::size_t razem = text.find("Razem:");
    ASSERT_NE(razem, std::string::npos);
    // Only the rest of the "Razem:" line is searched, so an equal amount in a row above can't
    // satisfy the check. If no newline follows, substr stops at the end of the text.
    EXPECT_NE(text.substr(razem, text.find('\n', razem) - razem).find(printed), std::string::npos)
        << printed << "\n"
        << text;
}

// From the invoice list the marks are trade documents: the invoice's two settlements merge.
TEST_F(HostPackagingTest, CollectiveListOfAMarkedInvoice) {
    const std::vector<std::string> ids = settlements();
    ASSERT_EQ(ids.size(), 4u);
    const std::string invoice = value(
        "select ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO = " +
        ids[2]);
    // UZYCIE 4 marks a trade document, so the id inserted is the invoice's and the report has to
    // find its warehouse documents itself.
    ASSERT_EQ(host({"sql", "--db", database().string(),
                    "delete from ZAZNACZONE where ID_SESJI = 1; insert into ZAZNACZONE (UZYCIE, "
                    "ID_SESJI, ID) values (4, 1, " +
                        invoice + ")"})
                  .exitCode,
              0);
    const Result result = report("47", "0", "preview", "wzzb_fv", {"--context", "QD_FV_S"});
    ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
    const std::string text = pdfText(work_ / "wzzb_fv" / "podglad-0001.pdf");
    EXPECT_NE(text.find("Wydanie towaru na podstawie zaznaczonych dokumentów handlowych"),
              std::string::npos);
    const std::string number =
        value("select NUMER from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + invoice);
    EXPECT_NE(text.find(number + ","), std::string::npos) << text;
    const std::size_t razem = text.find("Razem:");
    ASSERT_NE(razem, std::string::npos);
    // 4 crates and a pallet issued, a crate taken back: 40,00 + 100,00 - 10,00.
    EXPECT_NE(text.substr(razem, text.find('\n', razem) - razem).find("130,00"), std::string::npos);
}

}  // namespace
