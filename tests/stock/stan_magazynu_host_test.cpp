// The stock level report run from the host on the demo database as a person runs it: from the
// warehouse's stock list (QD 21), as QF 131 for a document, and through the exported entry for
// an article, each read back from its PDF by pdftotext; the grand purchase value at record
// prices held against Python's own sum over the articles.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/run_program.h"
#include "tests/support/host_report_fixture.h"

namespace {

namespace fs = std::filesystem;

using Result = qv::testing::ProgramResult;
using qv::testing::amountAfter;
using qv::testing::contains;
using qv::testing::runProgram;

class StanMagazynuHostTest : public qv::testing::HostReportFixture {
  protected:
    static void SetUpTestSuite() { openWork("qv_stan_magazynu_host_test"); }

    // What check_stan_magazynu.py prints for a key.
    static std::string recomputed(const std::string& warehouse, const std::string& key) {
        return checked(QV_SOURCE_DIR "/tests/stock/check_stan_magazynu.py", {warehouse}, key);
    }
    // The first article of a warehouse that is not a service.
    static std::string articleOf(int warehouse) {
        return sqlite("select ID_ARTYKULU from ARTYKUL where ID_MAGAZYNU = " +
                      std::to_string(warehouse) + " and RODZAJ <> 'Usługa' order by ID_ARTYKULU");
    }
};

TEST_F(StanMagazynuHostTest, TheWarehousesStockListPrintsItsArticlesAndDeliveries) {
    // The print window takes the demo's first variant by name: the current stock with the
    // delivery lines.
    const Result result =
        report("21", "0", "preview", "qd21", {"--context", "STAN_MAG", "--glo", "ID_MAGAZYNU=1"});
    ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
    const std::string text = pdfText(work_ / "qd21" / "podglad-0001.pdf");
    EXPECT_TRUE(contains(text, "Stan magazynu:")) << text;
    EXPECT_TRUE(contains(text, "Stan aktualny")) << text;
    EXPECT_TRUE(contains(text, "Rzecz.c.zak.")) << text;
    EXPECT_TRUE(contains(text, " z dnia:")) << text;
    const std::string name = sqlite(
        "select NAZWA from ARTYKUL where ID_MAGAZYNU = 1 and RODZAJ "
        "<> 'Usługa' order by NAZWA");
    EXPECT_TRUE(contains(text, name)) << name;
}

TEST_F(StanMagazynuHostTest, TheGrandPurchaseValueIsTheSumOfStockTimesPrice) {
    // A variant of 21 that prints the value at record prices and no stock column, first by
    // name, so the print window takes it.
    sql("insert into WARIANT (ID_WARIANTU, ID_RAPORTU, NAZWA) values (990001, 21, 'Aaa "
        "wartości'); insert into WARIANT_PARAMETR (ID_WARIANTU, KLUCZ, WARTOSC) values "
        "(990001, 'Drukuj_wartosc_zakupu_E', '1'), (990001, 'Drukuj_stan_magazynu', '0')");
    const Result result = report("21", "0", "preview", "wartosci",
                                 {"--context", "STAN_MAG", "--glo", "ID_MAGAZYNU=1"});
    ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
    std::string text;
    for (const auto& page : fs::directory_iterator(work_ / "wartosci")) {
        if (page.path().extension() == ".pdf") {
            text = pdfText(page.path());
        }
    }
    EXPECT_TRUE(contains(text, "Kart.wart.zak.")) << text;
    // The grand totals are the last "RAZEM" of the pages, the value its only amount.
    const std::size_t last = text.rfind("RAZEM");
    ASSERT_NE(last, std::string::npos) << text;
    const std::string line = text.substr(last, text.find('\n', last) - last);
    const double sign = line.find('-') != std::string::npos ? -1 : 1;
    EXPECT_DOUBLE_EQ(sign * amountAfter(line, "RAZEM"), std::stod(recomputed("1", "wartosc")))
        << line;
    sql("delete from WARIANT_PARAMETR where ID_WARIANTU = 990001; delete from WARIANT where "
        "ID_WARIANTU = 990001");
}

TEST_F(StanMagazynuHostTest, QF131AndTheExportedEntryPrintToPdf) {
    const std::string article = articleOf(3);
    ASSERT_FALSE(article.empty());
    Result result = report("131", article, "preview", "qf131", {"--glo", "ID_MAGAZYNU=1"});
    ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
    EXPECT_TRUE(contains(pdfText(work_ / "qf131" / "podglad-0001.pdf"), "Stan magazynu:"));

    // From the article analysis: the article's warehouse is the report's.
    result = host({"call", "STANMAGAZYNU_RAP", article, "--db", database().string(), "--out",
                   (work_ / "call").string(), "--context", "QD_AnalArtykulu"});
    ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
    const std::string text = pdfText(work_ / "call" / "podglad-0001.pdf");
    const std::string warehouse = sqlite("select NAZWA from MAGAZYN where ID_MAGAZYNU = 3");
    EXPECT_TRUE(contains(text, warehouse)) << text;
    const std::string name = sqlite("select NAZWA from ARTYKUL where ID_ARTYKULU = " + article);
    EXPECT_TRUE(contains(text, name)) << text;
}

}  // namespace
