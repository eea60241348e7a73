// The goods-receipt notes and the collective goods receipt run from the host on a demo
// database: each report from its places with the titles pdftotext reads, a net total equal to
// sqlite3's own figure, the e-mail to the supplier, and the lock after report 4.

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

// The tests pick delivery documents of the demo by signature and position, run receipt and return
// reports on them through the host, and compare the printed text, the mail or the lock flag with
// what SQL reads from the same database. Most go through preview(), which runs one report and
// hands back its page text; the mail and print tests call report() directly because they need
// another output. The work folder is opened once for the suite, so output folders need distinct
// names, and a setting one test adds to the database has to be removed again.
class HostPzTest : public qv::testing::HostReportFixture {
  protected:
    static void SetUpTestSuite() { openWork("qv_host_pz_test"); }
    // The case documents of a signature, in id order.
    static std::vector<long long> cases(const std::string& signature) {
        std::vector<long long> ids;
        // The remark must equal the text exactly, and the order by id gives the positions that the
        // tests use as indexes their meaning.
        std::istringstream rows(
            sql("select d.ID_DOK_MAGAZYNOWEGO from DOKUMENT_MAGAZYNOWY d join "
                "TYP_DOKUMENTU_MAGAZYNOWEGO t on t.ID_TYPU = d.ID_TYPU where d.UWAGI = 'Dostawa "
                "paletowa' and t.SYGNATURA = '" +
                signature + "' order by d.ID_DOK_MAGAZYNOWEGO"));
        for (std::string line; std::getline(rows, line);) {
            // std::stoll throws on a line without a leading number, so the statement must return
            // bare ids.
            ids.push_back(std::stoll(line));
        }
        return ids;
    }
    // The result of a statement without its trailing newlines, so that it can be joined into a
    // title or address to search for. Newlines between several rows stay.
    static std::string text(const std::string& statement) {
        std::string out = sql(statement);
        while (!out.empty() && out.back() == '\n') {
            out.pop_back();
        }
        return out;
    }
    static std::string numberOf(long long document) {
        return text("select NUMER from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO = " +
                    std::to_string(document));
    }
    // The id of the trade document the warehouse document belongs to. Reports started from an
    // invoice context are given this id in place of the document's own.
    static long long tradeOf(long long document) {
        return static_cast<long long>(number(
            "select ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO "
            "= " +
            std::to_string(document)));
    }
    // Runs a report in preview; the pages' text.
    static std::string preview(const std::string& id, long long document,
                               const std::string& context, const std::string& out) {
        const Result result =
            report(id, static_cast<double>(document), "preview", out, {"--context", context});
        // An EXPECT and not an ASSERT, since gtest's fatal assertions can't be used in a function
        // that returns a value.
        EXPECT_EQ(result.exitCode, 0) << result.err << result.out;
        const fs::path pdf = work_ / out / "podglad-0001.pdf";
        // Without a PDF the text is empty, so the caller's own search for a title fails too and
        // pdfText is not run on a file that isn't there.
        return fs::exists(pdf) ? pdfText(pdf) : std::string();
    }
};

// One start of a report: n is the index among the signature's case documents, and trade tells
// whether the report gets the id of that document or of its trade document.
struct Place {
    const char* report;
    const char* signature;
    int n;
    bool trade;
    const char* context;
    const char* title;  // before the number
};

// Each report from each of its places prints its title; a note that prints the stored values
// shows its document's net total.
TEST_F(HostPzTest, EachReportFromItsPlaces) {
    // The title depends on the report, not just on the document: 53 and 57 run on the same PZk
    // from the same context, yet one prints a return and the other a receipt.
    const Place places[] = {
        {"4", "PZ", 0, false, "QD_PZ", "DOKUMENT PRZYJĘCIA nr "},
        {"4", "PZ", 0, true, "QD_FV_Z", "DOKUMENT PRZYJĘCIA nr "},
        {"4", "PZ", 2, true, "QZ_FVRR_Z", "DOKUMENT PRZYJĘCIA nr "},
        {"16", "MP", 0, false, "QD_PZ", "DOKUMENT PRZYJĘCIA nr "},
        {"53", "PZk", 1, false, "QD_PZk", "DOKUMENT ZWROTU nr "},
        {"57", "PZk", 1, false, "QD_PZk", "DOKUMENT PRZYJĘCIA nr "},
        {"2", "WZk", 0, false, "QD_WZk", "DOKUMENT ZWROTU nr "},
        {"4", "WZk", 0, true, "QD_FVk_S", "DOKUMENT PRZYJĘCIA nr "},
    };
    // Numbers the output folders place0, place1 and so on, so that a run which writes no PDF can't
    // be covered by the pages of an earlier one.
    int n = 0;
    for (const Place& p : places) {
        // The loop goes on after a failed check, so the trace names the report and context that a
        // failure belongs to.
        SCOPED_TRACE(std::string(p.report) + " " + p.context);
        // at() throws when the demo has fewer cases than the row asks for, which fails the test
        // instead of reading past the end.
        const long long document = cases(p.signature).at(p.n);
        const std::string pages = preview(p.report, p.trade ? tradeOf(document) : document,
                                          p.context, "place" + std::to_string(n++));
        EXPECT_TRUE(contains(pages, p.title)) << pages;
    }
}

TEST_F(HostPzTest, AReceiptsNetTotalIsItsStoredValue) {
    const long long receipt = cases("PZ").at(0);
    const std::string pages = preview("4", receipt, "QD_PZ", "net");
    EXPECT_TRUE(contains(pages, "DOKUMENT PRZYJĘCIA nr " + numberOf(receipt))) << pages;
    // The expected figure is the stored WARTOSC_NETTO of the document and is not recomputed from
    // its positions.
    EXPECT_NEAR(summaryNet(pages),
                number("select WARTOSC_NETTO from DOKUMENT_MAGAZYNOWY where "
                       "ID_DOK_MAGAZYNOWEGO = " +
                       std::to_string(receipt)),
                0.001)
        << pages;
}

// A return sums its printed rows: 3 of the 10 at the 100,00.
TEST_F(HostPzTest, AReturnsNetTotalIsItsPrintedRows) {
    const long long back = cases("WZk").at(0);
    const std::string pages = preview("2", back, "QD_WZk", "return");
    // A return's position keeps the quantity that remains and points to the corrected one through
    // ID_POZ_KORYGOWANEJ. The returned part is the difference, here 10 - 7 = 3, times the original
    // price of 100,00, which makes 300,00.
    const double expected = number(
        "select sum(round((o.ILOSC / o.PRZELICZNIK - p.ILOSC / p.PRZELICZNIK) * o.CENA_NETTO, "
        "2)) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p join POZYCJA_DOKUMENTU_MAGAZYNOWEGO o on "
        "o.ID_POZ_DOK_MAG = p.ID_POZ_KORYGOWANEJ where p.ID_DOK_MAGAZYNOWEGO = " +
        std::to_string(back));
    // Pins the query's own result first, so a change in the demo data shows up here and not as a
    // fault of the report.
    EXPECT_NEAR(expected, 300.0, 0.001);
    EXPECT_NEAR(summaryNet(pages), expected, 0.001) << pages;
}

TEST_F(HostPzTest, TheCollectiveReceiptOfAnInvoice) {
    const long long invoice = tradeOf(cases("PZ").at(0));
    const std::string pages = preview("58", invoice, "QD_FV_Z", "collective");
    // The title carries the invoice's number, not the receipt's. This local also hides the
    // function number() for the rest of the test.
    const std::string number =
        text("select NUMER from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " +
             std::to_string(invoice));
    EXPECT_TRUE(contains(pages, "PRZYCHÓD ZBIORCZY nr " + number)) << pages;
    EXPECT_TRUE(contains(pages, "Magazyn: ")) << pages;
}

TEST_F(HostPzTest, ByEmailToTheSupplier) {
    const long long receipt = cases("PZ").at(0);
    const Result result =
        report("4", static_cast<double>(receipt), "email", "email", {"--context", "QD_PZ"});
    ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
    std::vector<fs::path> messages;
    for (const auto& entry : fs::directory_iterator(work_ / "email" / "VH")) {
        if (entry.path().extension() == ".eml") {
            messages.push_back(entry.path());
        }
    }
    ASSERT_EQ(messages.size(), 1u);
    // The subject contains Polish letters, which mail headers carry in encoded form, so the script
    // decodes it before printing. It prints the recipient and the subject on two lines.
    const Result parsed =
        runProgram({"python3", "-c",
                    "import email,sys\nfrom email.header import decode_header, make_header\n"
                    "m=email.message_from_file(open(sys.argv[1]))\nprint(m['To'])\n"
                    "print(str(make_header(decode_header(m['Subject']))))",
                    messages[0].string()},
                   work_);
    ASSERT_EQ(parsed.exitCode, 0) << parsed.err;
    const std::string address = text(
        "select k.ADRES_EMAIL from DOKUMENT_MAGAZYNOWY d join KONTRAHENT k on k.ID_KONTRAHENTA = "
        "d.ID_KONTRAHENTA where d.ID_DOK_MAGAZYNOWEGO = " +
        std::to_string(receipt));
    // With an empty address the check below would look only for the subject.
    ASSERT_FALSE(address.empty());
    // One search covers both headers: the To line must end with the supplier's address and the
    // subject must begin right after it.
    EXPECT_TRUE(contains(parsed.out, address + "\nDOKUMENT PRZYJĘCIA nr " + numberOf(receipt)))
        << parsed.out;
}

TEST_F(HostPzTest, PrintLocksAfterReport4ButNotAfter57) {
    // Turns on locking after print for the two runs below; it has to be in the database before the
    // host starts.
    sql("insert into PARAMETR_KONFIGURACJI (ZAKRES, ID_UZYTKOWNIKA, KLUCZ, WARTOSC) values "
        "('s', 0, 'BlokDokMagPoDruk', 'Tak')");
    // Reads the flag from the database at each call, so the same lambda serves before and after
    // the runs.
    const auto locked = [&](long long id) {
        return number(
            "select DOK_ZABLOKOWANY from DOKUMENT_MAGAZYNOWY where "
            "ID_DOK_MAGAZYNOWEGO = " +
            std::to_string(id));
    };
    // Index 1 leaves the receipt at index 0, which other tests use, unlocked.
    const long long receipt = cases("PZ").at(1);
    const long long correction = cases("PZk").at(1);
    // The receipt must start unlocked, or the 1 expected at the end would prove nothing.
    ASSERT_EQ(locked(receipt), 0);
    Result result =
        report("4", static_cast<double>(receipt), "print", "print", {"--context", "QD_PZ"});
    ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
    // Both runs may share the output folder, as only their exit codes and the lock flags are
    // looked at.
    result =
        report("57", static_cast<double>(correction), "print", "print", {"--context", "QD_PZk"});
    ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
    EXPECT_EQ(locked(receipt), 1);
    // The setting was on for this run as well, so the 0 shows that report 57 itself doesn't lock.
    EXPECT_EQ(locked(correction), 0);
    // Takes the setting out again, so that tests which run later on this database print without
    // locking.
    sql("delete from PARAMETR_KONFIGURACJI where KLUCZ = 'BlokDokMagPoDruk'");
}

}  // namespace
