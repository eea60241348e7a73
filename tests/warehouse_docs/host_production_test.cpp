// The production order, the open-production analysis and the warehouse-document list's option
// window run from the host on a demo database: the order in preview, print and e-mail (read
// with pdftotext and Python's email package), the analysis of the warehouse's open orders to
// PDF with its last running value against the sqlite3 library's own sum over the same joins,
// and a variant of report 12 saved with a chosen warehouse.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/host/run_program.h"
#include "tests/support/host_report_fixture.h"

namespace {

namespace fs = std::filesystem;

using Result = qv::testing::ProgramResult;
using qv::testing::contains;
using qv::testing::runProgram;

// Each test drives the host on the demo database and then checks what the run left behind: PDF
// text, a mail file or rows of a saved variant. Expected ids and sums are read from the database
// with SQL when the test runs, so they follow the demo data. The work folder is opened once for
// the suite, and each report writes to its own folder under it, where the test then looks for the
// result.
class HostProductionTest : public qv::testing::HostReportFixture {
  protected:
    static void SetUpTestSuite() { openWork("qv_host_prod_test"); }
    static std::string orderNumbered(const std::string& number) {
        // The explicit collate binary overrides any collation of the column, so the number must
        // match byte for byte.
        return sqliteRows(
            "select ID_ZLECENIA from ZLECENIE_PRODUKCYJNE where NUMER collate binary = '" + number +
            "'");
    }
};

// The last amount after "Szacunkowa wartość zleceń:".
double lastRunningValue(const std::string& text) {
    // The first group takes the whole part with its sign and spaces between thousands, the second
    // the two decimals.
    static const std::regex line(R"(Szacunkowa wartość zleceń:\s+(-?[\d ]+),(\d\d))");
    // Returned when no line matches. The caller has already required a sum above 0, so a missing
    // line can't pass as a right total.
    double value = -1;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line);
         it != std::sregex_iterator(); ++it) {
        std::string whole = (*it)[1].str();
        std::erase(whole, ' ');
        // Each match overwrites the one before, so the last one stays. "1 234,56" arrives as "1
        // 234" and "56", loses its space and is read as 1234.56.
        value = std::stod(whole + "." + (*it)[2].str());
    }
    return value;
}

TEST_F(HostProductionTest, OrderInPreviewPrintAndEmail) {
    const std::string order = orderNumbered("ZP/M/1/12/2026");
    ASSERT_FALSE(order.empty());
    const Result preview = report("26", order, "preview", "order-preview");
    ASSERT_EQ(preview.exitCode, 0) << preview.err << preview.out;
    const std::string text = pdfText(work_ / "order-preview" / "podglad-0001.pdf");
    EXPECT_TRUE(contains(text, "Zlecenie produkcyjne montażu nr")) << text;
    EXPECT_TRUE(contains(text, "ZP/M/1/12/2026")) << text;
    EXPECT_TRUE(contains(text, "5,0000")) << text;  // 10 in units of 2
    EXPECT_TRUE(contains(text, "Pieczęć i podpisy")) << text;

    // A print lands in the drukarka folder as wydruk-0001.pdf, while a preview is podglad-0001.pdf
    // directly in the output folder.
    const Result print = report("26", orderNumbered("ZP/D/1/12/2026"), "print", "order-print");
    ASSERT_EQ(print.exitCode, 0) << print.err << print.out;
    const std::string printed = pdfText(work_ / "order-print" / "drukarka" / "wydruk-0001.pdf");
    EXPECT_TRUE(contains(printed, "Zlecenie produkcyjne demontażu nr")) << printed;
    EXPECT_TRUE(contains(printed, "Zdemontow.")) << printed;
    EXPECT_TRUE(contains(printed, "10,0000")) << printed;  // a factor of 0 keeps base units

    // The run starts with an address already in EMAILADRESS; if the report did not clear it, it
    // would turn up in the To header below.
    const Result mail = report("26", order, "email", "order-email",
                               {"--glo", "EMAILADRESS=poprzedni@kontrahent.pl"});
    ASSERT_EQ(mail.exitCode, 0) << mail.err << mail.out;
    std::vector<fs::path> messages;
    for (const auto& entry : fs::directory_iterator(work_ / "order-email" / "VH")) {
        if (entry.path().extension() == ".eml") {
            messages.push_back(entry.path());
        }
    }
    // Exactly one message is required, which also makes messages[0] valid.
    ASSERT_EQ(messages.size(), 1u);
    // In the script, or '' turns a header that is absent into an empty string, and repr puts
    // quotes around it, so absent and empty headers both print as ''.
    const Result headers =
        runProgram({"python3", "-c",
                    "import email,sys\nm=email.message_from_file(open(sys.argv[1]))\n"
                    "print(repr(m['To'] or ''), repr(m['Subject'] or ''))\n",
                    messages[0].string()},
                   work_);
    // Addressed to nobody: no recipient left over from what printed before.
    EXPECT_EQ(headers.out, "'' ''\n");
}

TEST_F(HostProductionTest, AnalysisTotalAgreesWithSqlite) {
    // The analysis is given no document, only the warehouse through the global ID_MAGAZYNU; the
    // query below must filter on the same 2.
    const Result result = report("27", "0", "preview", "analysis", {"--glo", "ID_MAGAZYNU=2"});
    ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
    const std::string text = pdfText(work_ / "analysis" / "podglad-0001.pdf");
    EXPECT_TRUE(contains(text, "Analiza zleceń produkcyjnych montażu")) << text.substr(0, 2000);
    // The order of rounding matters: quantity and price to 4 places, each row's value to 2, then
    // the sum. 5 * 2 / 3 gives 3.3333, which at a price of 300 makes 999.99 and not 1000.00. The
    // ifnull keeps rows whose STATUS is null, which a bare <> 'Z' would drop.
    const std::string sum = sqliteRows(
        "select sum(round(round(p.DO_PRODUKCJI * d.ILOSC / w.ILOSC_PROD, 4) * "
        "round(s.CENA_ZAKUPU_NETTO, 4), 2)) from ZLECENIE_PRODUKCYJNE z inner join "
        "POZYCJE_ZLECENIA p on z.ID_ZLECENIA = p.ID_ZLECENIA inner join PRODUKT_WARIANT w on "
        "p.ID_WARIANTU = w.ID_WARIANTU inner join ARTYKUL a on a.ID_ARTYKULU = p.ID_ARTYKULU "
        "inner join DEFINICJA_PRODUKTU d on a.ID_ARTYKULU_PROD = d.ID_ARTYKULU and "
        "w.ID_WARIANTU = d.ID_WARIANTU inner join ARTYKUL s on d.ID_SKLADNIKA = s.ID_ARTYKULU "
        "inner join JEDNOSTKA j on s.ID_JEDNOSTKI = j.ID_JEDNOSTKI inner join MAGAZYN m on "
        "s.ID_MAGAZYNU = m.ID_MAGAZYNU where z.ID_MAGAZYNU = 2 and z.RODZAJ_ZLECENIA collate "
        "binary = 'Montaż' and ifnull(z.STATUS, '') collate binary <> 'Z' and p.DO_PRODUKCJI > "
        "0 and ifnull(p.STATUS, '') collate binary <> 'Z' and s.RODZAJ collate binary <> "
        "'Usługa'");
    ASSERT_FALSE(sum.empty());
    ASSERT_GT(std::stod(sum), 0);
    // The tolerance only absorbs floating-point noise; a difference of 0.01 fails.
    EXPECT_NEAR(lastRunningValue(text), std::stod(sum), 0.001);
}

TEST_F(HostProductionTest, ListOptionsSaveTheChosenWarehouse) {
    // The steps depend on their order: the variant is named, the choice of one warehouse is
    // pressed, the list is opened, MH is picked there, and OK comes last. The typed name is the
    // key by which the variant is found again below.
    const fs::path steps =
        script("wykaz.txt",
               "type ?NAZWAWARIANTU \"Magazyn hurtowy\"\npress ?MAGAZYNY:Wybrany\n"
               "press ?WybierzMagazyn\nwindow Magazyny\nchoose ?Browse MH\npress ?Select\n"
               "press ?OK\n");
    const Result result =
        host({"options", "12", "--db", database().string(), "--script", steps.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
    EXPECT_TRUE(contains(result.out, "Variant: Magazyn hurtowy")) << result.out;
    const std::string variant = sqliteRows(
        "select ID_WARIANTU from WARIANT where ID_RAPORTU = 12 and NAZWA collate binary = "
        "'Magazyn hurtowy'");
    ASSERT_FALSE(variant.empty());
    // Ordering by rowid fixes the sequence of the two parameters, which are compared as one string
    // joined by a semicolon. The warehouse id is looked up by symbol within company 1, so the test
    // doesn't depend on its value.
    EXPECT_EQ(sqliteRows("select (KLUCZ collate binary) || '=' || (WARTOSC collate binary) from "
                         "WARIANT_PARAMETR where ID_WARIANTU = " +
                         variant + " order by rowid"),
              "Magazyny=2;IdMagazynu=" +
                  sqliteRows("select ID_MAGAZYNU from MAGAZYN where SYMBOL collate binary = 'MH' "
                             "and ID_FIRMY = 1"));
}

}  // namespace
