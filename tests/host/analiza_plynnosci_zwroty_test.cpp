// The delivery liquidity analysis (50) and the returns to customers (22) from the host on the
// demo database, as a person runs them: `quorvane report 50 --document <analysis>` to a PDF read
// by pdftotext, its "Razem:" held against the analysis's rows summed by sqlite3, and with a
// variant saved by `quorvane options 50 --script` its delivery rows; `quorvane report 22 --context
// STAN_MAG --glo ID_MAGAZYNU=1` with its totals held against the returns recomputed from the
// warehouse documents by Python's sqlite3.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/host/run_program.h"
#include "tests/support/host_report_fixture.h"

namespace {

namespace fs = std::filesystem;
using qv::testing::contains;

// The amounts (a comma and two or four decimals, blanks between thousands) on the line of the
// text that holds the caption, in order.
std::vector<double> amountsAfter(const std::string& text, const std::string& caption) {
    std::vector<double> found;
    const std::size_t at = text.find(caption);
    if (at == std::string::npos) {
        return found;
    }
    const std::string line = text.substr(at, text.find('\n', at) - at);
    static const std::regex amount(R"((-?)(\d{1,3}(?: \d{3})*),(\d{2,4}))");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), amount);
         it != std::sregex_iterator(); ++it) {
        std::string whole = (*it)[2].str();
        whole.erase(std::remove(whole.begin(), whole.end(), ' '), whole.end());
        found.push_back(std::stod((*it)[1].str() + whole + "." + (*it)[3].str()));
    }
    return found;
}

class AnalizaPlynnosciZwrotyHostTest : public qv::testing::HostReportFixture {
  protected:
    static void SetUpTestSuite() { openWork("qv_analiza_plynnosci_zwroty_host_test"); }

    // A report's pages as text, printed as a preview with the variant of that name chosen in the
    // print window (none: as the print window opens).
    static std::string pages(const std::string& id, const std::string& document,
                             const std::string& out, std::vector<std::string> more,
                             const std::string& variant = {}) {
        if (!variant.empty()) {
            more.insert(more.end(), {"--script", script("choose-" + out + ".txt",
                                                        "choose ?NAZWA_WARIANTU \"" + variant +
                                                            "\"\nkey F9\npress ?CLOSE\n")
                                                     .string()});
        }
        const auto run = report(id, document, "preview", out, more);
        EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
        const fs::path pdf = work_ / out / "podglad-0001.pdf";
        EXPECT_TRUE(fs::exists(pdf)) << run.out;
        return fs::exists(pdf) ? pdfText(pdf) : std::string();
    }
};

// The larger stored analysis: every article row of it, the totals equal to its rows' sums; the
// variant saved through the window prints its deliveries under the articles.
TEST_F(AnalizaPlynnosciZwrotyHostTest, LiquidityAnalysisTotalsAndDeliveries) {
    const std::string analysis = sqlite(
        "select ID_ANALIZY from ANALIZA_PLYNNOSCI_POZ group by ID_ANALIZY order by count(*) desc, "
        "ID_ANALIZY limit 1");
    ASSERT_FALSE(analysis.empty()) << "the demo holds a stored analysis";
    const std::string text = pages("50", analysis, "analiza", {});
    EXPECT_TRUE(contains(text, "Analiza płynności sprzedaży towarów")) << text;
    const std::vector<double> totals = amountsAfter(text, "Razem:");
    ASSERT_EQ(totals.size(), 2u) << text;
    EXPECT_NEAR(totals[0],
                number("select round(sum(STAN_DOSTAW), 4) from ANALIZA_PLYNNOSCI_POZ where "
                       "ID_ANALIZY = " +
                       analysis),
                0.00005);
    EXPECT_NEAR(totals[1],
                number("select round(sum(WARTOSC_DOSTAW), 2) from ANALIZA_PLYNNOSCI_POZ where "
                       "ID_ANALIZY = " +
                       analysis),
                0.005);
    EXPECT_FALSE(contains(text, "Nazwa dostawcy"));

    saveVariant("50", "Z dostawami", "press ?PAR:PozycjeDostaw\n");
    EXPECT_EQ(sqlite("select p.WARTOSC from WARIANT_PARAMETR p join WARIANT w on w.ID_WARIANTU = "
                     "p.ID_WARIANTU where w.ID_RAPORTU = 50 and w.NAZWA = 'Z dostawami' and "
                     "p.KLUCZ = 'PozycjeDostaw'"),
              "1");
    const std::string deliveries = pages("50", analysis, "dostawy", {}, "Z dostawami");
    EXPECT_TRUE(contains(deliveries, "Nazwa dostawcy")) << deliveries;
    const std::string supplier = sqlite(
        "select k.NAZWA from ANALIZA_PLYNNOSCI_POZ_DOST d join KONTRAHENT k on k.ID_KONTRAHENTA "
        "= d.ID_DOSTAWCY where d.ID_ANALIZY = " +
        analysis + " order by d.ID_POZYCJI limit 1");
    ASSERT_FALSE(supplier.empty()) << "the analysis has delivery rows";
    EXPECT_TRUE(contains(deliveries, supplier)) << deliveries;
    EXPECT_EQ(amountsAfter(deliveries, "Razem:"), totals);
}

// The returns of warehouse 1's articles from the stock catalogue: the sale and purchase totals
// equal Python's sums over the documents' positions.
TEST_F(AnalizaPlynnosciZwrotyHostTest, ReturnsTotalsEqualTheDocumentsPositions) {
    const std::string lines =
        checked(QV_SOURCE_DIR "/tests/host/check_zwroty_totals.py", {"1"}, "linie");
    ASSERT_NE(lines, "0") << "the demo holds returns from customers";
    const std::string text =
        pages("22", "0", "zwroty", {"--context", "STAN_MAG", "--glo", "ID_MAGAZYNU=1"});
    EXPECT_TRUE(contains(text, "Zestawienie zwrotów od odbiorców")) << text;
    const std::vector<double> totals = amountsAfter(text, "PODSUMOWANIE KOŃCOWE");
    ASSERT_EQ(totals.size(), 2u) << text;
    EXPECT_NEAR(
        totals[0],
        std::stod(checked(QV_SOURCE_DIR "/tests/host/check_zwroty_totals.py", {"1"}, "sprzedaz")),
        0.005);
    EXPECT_NEAR(
        totals[1],
        std::stod(checked(QV_SOURCE_DIR "/tests/host/check_zwroty_totals.py", {"1"}, "zakup")),
        0.005);
}

}  // namespace
