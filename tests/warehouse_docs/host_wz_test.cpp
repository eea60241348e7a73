// The goods-issue note run from the host on a demo database: reports 3, 15 and 56 in preview,
// print and e-mail, from a trade document's place, the lock after printing, and a variant saved
// in the option window used by the next run. The totals are checked against sqlite3's own
// figures and the e-mail message is read with Python's email package.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/run_program.h"
#include "tests/support/host_report_fixture.h"

namespace {

namespace fs = std::filesystem;

using Result = qv::testing::ProgramResult;
using qv::testing::contains;
using qv::testing::runProgram;
using qv::testing::summaryNet;

// Runs the host program on a database and compares its output (PDF text, lock flags, an e-mail
// message) with figures queried from the same database. The work folder is opened once for the
// suite, so a test that adds a setting or a variant deletes it again at its end. Tests start from
// caseIssues(), pass an id to a report run with a folder name of their own, then read the printout
// from that folder under work_. Amounts are compared within 0.001, well below one grosz, so a
// total that is one grosz off fails.
class HostWzTest : public qv::testing::HostReportFixture {
  protected:
    static void SetUpTestSuite() { openWork("qv_host_wz_test"); }
    // The issues of the case invoice with three of them, in id order.
    static std::vector<double> caseIssues() {
        // The inner select finds a trade document with exactly three issues carrying this remark;
        // the outer one lists that document's issues. Tests index the result up to [2] and rely on
        // the rising id order, where [2] is the latest issue.
        std::vector<double> ids;
        std::istringstream rows(
            sql("select ID_DOK_MAGAZYNOWEGO from DOKUMENT_MAGAZYNOWY where "
                "ID_DOKUMENTU_HANDLOWEGO = (select ID_DOKUMENTU_HANDLOWEGO from "
                "DOKUMENT_MAGAZYNOWY where UWAGI = 'Dostawa do magazynu klienta' group by "
                "ID_DOKUMENTU_HANDLOWEGO having count(*) = 3) order by ID_DOK_MAGAZYNOWEGO"));
        // The query output has one id per line, so "7\n8\n9\n" becomes {7, 8, 9}. No rows give an
        // empty vector.
        for (std::string line; std::getline(rows, line);) {
            ids.push_back(std::stod(line));
        }
        return ids;
    }
    // The cast matters for the text of the query: std::to_string of the double 12 would write
    // 12.000000, of the whole number 12.
    static double tradeOf(double issue) {
        return number(
            "select ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_MAGAZYNOWY where "
            "ID_DOK_MAGAZYNOWEGO = " +
            std::to_string(static_cast<long long>(issue)));
    }
};

TEST_F(HostWzTest, PreviewPrintsTheStoredNetTotal) {
    const std::vector<double> issues = caseIssues();
    ASSERT_EQ(issues.size(), 3u);
    const Result result = report("3", issues[0], "preview", "preview");
    ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
    const std::string text = pdfText(work_ / "preview" / "podglad-0001.pdf");
    // The text ends with the line break of the query output, which is why its last character is
    // cut off before the comparison below.
    const std::string number =
        sql("select NUMER from DOKUMENT_MAGAZYNOWY where "
            "ID_DOK_MAGAZYNOWEGO = " +
            std::to_string(static_cast<long long>(issues[0])));
    EXPECT_TRUE(contains(text, "DOKUMENT WYDANIA nr " + number.substr(0, number.size() - 1)))
        << text;
    // The local string hides the fixture's number() function, so the call needs this->.
    const double stored = number.empty() ? 0
                                         : this->number(
                                               "select WARTOSC_NETTO from DOKUMENT_MAGAZYNOWY "
                                               "where ID_DOK_MAGAZYNOWEGO = " +
                                               std::to_string(static_cast<long long>(issues[0])));
    EXPECT_NEAR(summaryNet(text), stored, 0.001) << text;
}

TEST_F(HostWzTest, PriceListVariantPricesThePositions) {
    const std::vector<double> issues = caseIssues();
    // The script picks the price-list variant in the option window; without it the run would not
    // be tied to the prices computed below.
    const fs::path steps =
        script("kartoteka.txt", "choose ?NAZWA_WARIANTU \"Ceny hurtowe z kartoteki\"\nkey F9\n");
    const Result result =
        report("3", issues[0], "preview", "kartoteka", {"--script", steps.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
    const std::string text = pdfText(work_ / "kartoteka" / "podglad-0001.pdf");
    // Price 1 of each article per base unit, times the factor, times the quantity in the
    // position's unit.
    const double expected = number(
        "select sum(round(round(ca.CENA_NETTO * p.PRZELICZNIK, 2) * round(p.ILOSC / "
        "p.PRZELICZNIK, 4), 2)) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p join CENA_ARTYKULU ca on "
        "ca.ID_ARTYKULU = p.ID_ARTYKULU and ca.ID_CENY = 1 where p.ID_DOK_MAGAZYNOWEGO = " +
        std::to_string(static_cast<long long>(issues[0])));
    // A sum over no rows is null, so this makes sure there are priced positions to compare before
    // the total is checked.
    ASSERT_GT(expected, 0);
    EXPECT_NEAR(summaryNet(text), expected, 0.001) << text;
    EXPECT_TRUE(contains(text, "Specyfikacja VAT")) << text;
}

TEST_F(HostWzTest, ATradeDocumentByEmailGoesToTheLastRecipient) {
    const std::vector<double> issues = caseIssues();
    // The run gets the id of the trade document, not of an issue, and --context tells the host
    // which kind of place it starts from.
    const double trade = tradeOf(issues[0]);
    const Result result = report("3", trade, "email", "email", {"--context", "QD_FV_S"});
    ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
    std::vector<fs::path> messages;
    // The messages are collected before they are counted, so that a missing message and a surplus
    // one both fail the check for exactly one.
    for (const auto& entry : fs::directory_iterator(work_ / "email" / "VH")) {
        if (entry.path().extension() == ".eml") {
            messages.push_back(entry.path());
        }
    }
    ASSERT_EQ(messages.size(), 1u);
    // Prints the To header, the Subject and the list of attachment names on lines of their own.
    // walk() also visits nested parts, and parts without a file name are left out.
    const Result parsed = runProgram(
        {"python3", "-c",
         "import email,sys\nm=email.message_from_file(open(sys.argv[1]))\nprint(m['To'])\n"
         "print(m['Subject'])\nprint([p.get_filename() for p in m.walk() if p.get_filename()])",
         messages[0].string()},
        work_);
    ASSERT_EQ(parsed.exitCode, 0) << parsed.err;
    // The trade document has three issues; the expected address and number are those of the one
    // with the highest id.
    const std::string last = std::to_string(static_cast<long long>(issues[2]));
    std::string address = sql(
        "select k.ADRES_EMAIL from DOKUMENT_MAGAZYNOWY d join KONTRAHENT k on k.ID_KONTRAHENTA = "
        "d.ID_KONTRAHENTA where d.ID_DOK_MAGAZYNOWEGO = " +
        last);
    std::string number =
        sql("select NUMER from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO = " + last);
    address.pop_back();
    number.pop_back();
    // With an empty address the text searched for below would start at the line break and match
    // whatever recipient was written.
    ASSERT_FALSE(address.empty());
    // Joining both lines in one search ties the subject to the line right after the address, and
    // the final line break rules out a longer number.
    EXPECT_TRUE(contains(parsed.out, address + "\nDOKUMENT WYDANIA nr " + number + "\n"))
        << parsed.out;
    std::string attachment = "DOKUMENT WYDANIA nr " + number + ".rtf";
    // A slash cannot stand in a file name, so a number such as WZ/5 is expected as WZ_5 in the
    // attachment's name.
    std::replace(attachment.begin(), attachment.end(), '/', '_');
    EXPECT_TRUE(contains(parsed.out, attachment)) << parsed.out;
}

TEST_F(HostWzTest, PrintLocksAfterReport3ButNotAfter56) {
    sql("insert into PARAMETR_KONFIGURACJI (ZAKRES, ID_UZYTKOWNIKA, KLUCZ, WARTOSC) values "
        "('s', 0, 'BlokDokMagPoDruk', 'Tak')");
    const std::vector<double> issues = caseIssues();
    // Queries the flag anew at each call, so the same lambda serves before and after the runs.
    const auto locked = [&](double id) {
        return number(
            "select DOK_ZABLOKOWANY from DOKUMENT_MAGAZYNOWY where "
            "ID_DOK_MAGAZYNOWEGO = " +
            std::to_string(static_cast<long long>(id)));
    };
    // Both flags must start at 0, or a 1 found later would not prove that the print run set it.
    ASSERT_EQ(locked(issues[1]), 0);
    ASSERT_EQ(locked(issues[2]), 0);
    Result result = report("3", issues[1], "print", "print");
    ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
    EXPECT_TRUE(contains(result.out, "Printed 1 page(s)")) << result.out;
    // Report 56 prints a different issue than report 3 did, so the lock left by the first run
    // cannot blur the second result.
    result = report("56", issues[2], "print", "print");
    ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
    EXPECT_EQ(locked(issues[1]), 1);
    EXPECT_EQ(locked(issues[2]), 0);
    result = report("15", issues[0], "preview", "report15");
    // EXPECT rather than ASSERT lets the test go on to the delete below when this run fails.
    EXPECT_EQ(result.exitCode, 0) << result.err << result.out;
    sql("delete from PARAMETR_KONFIGURACJI where KLUCZ = 'BlokDokMagPoDruk'");
}

TEST_F(HostWzTest, AVariantSavedInTheOptionWindowIsUsedByTheNextRun) {
    const fs::path steps = script(
        "wariant.txt", "type ?NAZWAWARIANTU \"Aaa bez cen\"\npress ?Wycena:Radio3\npress ?OK\n");
    const Result saved =
        host({"options", "3", "--db", database().string(), "--script", steps.string()});
    ASSERT_EQ(saved.exitCode, 0) << saved.err << saved.out;
    EXPECT_TRUE(contains(saved.out, "Variant: Aaa bez cen")) << saved.out;
    const std::vector<double> issues = caseIssues();
    // No variant is named for this run, so a printout without prices has to come from the one
    // saved above.
    const Result result = report("3", issues[0], "preview", "variant");
    ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
    const std::string text = pdfText(work_ / "variant" / "podglad-0001.pdf");
    EXPECT_FALSE(contains(text, "Cena netto")) << text;
    // An empty text would also lack "Cena netto"; finding the heading shows that the document was
    // really printed.
    EXPECT_TRUE(contains(text, "DOKUMENT WYDANIA nr")) << text;
    // The parameters go first, because their delete looks up the variant's id by name and would
    // find nothing once the variant is gone.
    sql("delete from WARIANT_PARAMETR where ID_WARIANTU in (select ID_WARIANTU from WARIANT "
        "where NAZWA = 'Aaa bez cen'); delete from WARIANT where NAZWA = 'Aaa bez cen'");
}

// The amounts of money on the "Razem:" line of a printout (two decimals, blanks between
// thousands), in the order printed.
std::vector<double> razemAmounts(const std::string& text) {
    std::vector<double> amounts;
    const std::size_t razem = text.find("Razem:");
    if (razem == std::string::npos) {
        return amounts;
    }
    // Without a line break after the label the count is huge, and substr then stops at the end of
    // the text.
    const std::string line = text.substr(razem, text.find('\n', razem) - razem);
    // The lookahead refuses numbers with more than two decimals, so a quantity like 3,0000 is not
    // taken for money.
    static const std::regex money(R"((-?\d{1,3}(?: \d{3})*),(\d\d)(?!\d))");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), money);
         it != std::sregex_iterator(); ++it) {
        // "1 234,56" gives the groups "1 234" and "56"; with the blank removed and a point put in,
        // it is read as 1234.56.
        std::string whole = (*it)[1].str();
        whole.erase(std::remove(whole.begin(), whole.end(), ' '), whole.end());
        amounts.push_back(std::stod(whole + "." + (*it)[2].str()));
    }
    return amounts;
}

// Two net-priced invoices of the main stream whose discounted positions, valued from their gross
// prices, would come to another net total: the collective issue values them by their net prices,
// as their goods-issue notes and the invoices do.
TEST_F(HostWzTest, CollectiveIssueOfNetInvoicesEqualsTheirNotes) {
    // The net total as it would come out from gross prices, one rounding per step. For 100 pieces
    // at 8.13 net and 10.00 gross with 23 % VAT it gives 1000.00 × 100 / 123 = 813.01, against
    // 813.00 from the net price. The h in it is the invoice of the query below.
    const std::string gross =
        "select sum(round(round(round(p.CENA_BRUTTO * (1 + p.RABAT / 100.0), 2) * p.ILOSC, 2) * "
        "100 / (100 + s.STAWKA), 2)) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p join STAWKA_VAT s on "
        "s.KOD_VAT = p.KOD_VAT where p.ID_DOK_HANDLOWEGO = h.ID_DOKUMENTU_HANDLOWEGO";
    // Keeps invoices where the two ways differ by 0.005 or more, so that valuing by the wrong
    // price shows. Exactly one issue per invoice is needed for the issue lookup in the loop.
    const std::vector<std::string> ids = sqliteList(
        "select h.ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_HANDLOWY h join "
        "TYP_DOKUMENTU_HANDLOWEGO t on t.ID_TYPU = h.ID_TYPU where t.SYGNATURA = 'FV' and "
        "h.ID_FIRMY = 1 and h.BRUTTO_NETTO = 'Netto' and h.TRYBREJESTRACJI = 0 and (select "
        "count(*) from DOKUMENT_MAGAZYNOWY m where m.ID_DOKUMENTU_HANDLOWEGO = "
        "h.ID_DOKUMENTU_HANDLOWEGO) = 1 and abs(h.WARTOSC_NETTO - (" +
        gross + ")) >= 0.005 order by h.ID_DOKUMENTU_HANDLOWEGO limit 2");
    ASSERT_EQ(ids.size(), 2u);
    for (const std::string& invoice : ids) {
        // The old selection of the session is deleted first; otherwise the second pass would still
        // have the first invoice marked and the collective total would cover both.
        ASSERT_EQ(host({"sql", "--db", database().string(),
                        "delete from ZAZNACZONE where ID_SESJI = 1; insert into ZAZNACZONE "
                        "(UZYCIE, ID_SESJI, ID) values (4, 1, " +
                            invoice + ")"})
                      .exitCode,
                  0);
        const std::string out = "zbiorcze_" + invoice;
        const Result result = report("47", "0", "preview", out, {"--context", "QD_FV_S"});
        ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
        const std::vector<double> totals = razemAmounts(pdfText(work_ / out / "podglad-0001.pdf"));
        const std::string issue = sqlite(
            "select ID_DOK_MAGAZYNOWEGO from DOKUMENT_MAGAZYNOWY where "
            "ID_DOKUMENTU_HANDLOWEGO = " +
            invoice);
        const Result note = report("3", issue, "preview", "wz_" + issue);
        ASSERT_EQ(note.exitCode, 0) << note.err << note.out;
        const std::vector<double> noteTotals =
            razemAmounts(pdfText(work_ / ("wz_" + issue) / "podglad-0001.pdf"));
        const double invoiceNet =
            number("select WARTOSC_NETTO from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " +
                   invoice);
        // Both lines end with the net and the gross totals.
        ASSERT_GE(totals.size(), 2u) << invoice;
        // The net total is last but one, counted from the end because other amounts may precede
        // it. The size check above keeps the unsigned subtraction from wrapping.
        EXPECT_NEAR(totals[totals.size() - 2], invoiceNet, 0.001) << invoice;
        ASSERT_GE(noteTotals.size(), 2u) << issue;
        EXPECT_NEAR(noteTotals[noteTotals.size() - 2], invoiceNet, 0.001) << issue;
    }
}

}  // namespace
