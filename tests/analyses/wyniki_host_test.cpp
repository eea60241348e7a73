// The turnover summary from the host on the demo database: `quorvane report 17` prints every
// table to PDF (no table chosen), the pages are read by pdftotext, and the sales and purchase
// net totals are held against a recomputation from the trade documents in Python.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/host_report_fixture.h"

namespace {

using qv::testing::amountAfter;
using qv::testing::contains;
using qv::testing::runProgram;

// The demo's first half of 2026 (1 January and 30 June 2026 as day numbers).
constexpr int kOd = 82184;
constexpr int kDo = 82364;

class WynikiHostTest : public qv::testing::HostReportFixture {
  protected:
    static void SetUpTestSuite() {
        openWork("qv_wyniki_host_test");
        const auto run =
            report("17", "0", "preview", "all",
                   {"--glo", "ID_MAGAZYNU=1", "--from", "2026-01-01", "--to", "2026-06-30"});
        ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
        text_ = pdfText(work_ / "all" / "podglad-0001.pdf");
    }

    // What check_turnover_totals.py prints for a key, as a number.
    static double recomputed(const std::string& key) {
        const auto python =
            runProgram({"python3", QV_SOURCE_DIR "/tests/analyses/check_turnover_totals.py",
                        database().string(), "1", std::to_string(kOd), std::to_string(kDo)},
                       work_);
        EXPECT_EQ(python.exitCode, 0) << python.out << python.err;
        std::istringstream lines(python.out);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind(key + " ", 0) == 0) {
                return std::stod(line.substr(key.size() + 1));
            }
        }
        return -1;
    }

    // The first total ("RAZEM") after a table's caption.
    static double totalAfter(const std::string& caption) {
        const std::size_t at = text_.find(caption);
        return at == std::string::npos ? -1 : amountAfter(text_.substr(at), "RAZEM");
    }

    static inline std::string text_;
};

TEST_F(WynikiHostTest, EveryTablePrintsWithItsCaptions) {
    for (const char* caption :
         {"PODSUMOWANIE OBROTU HANDLOWEGO", "Dokumenty z zakresu dat:",
          "Sprzedaż wg rodzaju dokumentu", "Sprzedaż wg rodzajów płatności",
          "Zakup wg rodzaju dokumentu", "Zakup wg rodzajów płatności", "Operacje finansowe",
          "Rozrachunki z kontrahentami (powstałe w wybranym okresie)", "Należności", "Zobowiązania",
          "SALDO", "Dokumenty przychodu", "Dokumenty rozchodu",
          "Dokumenty rozchodu w cenach sprzedaży", "WYNIKI - PODSUMOWANIE SPRZEDAŻY I OBROTU",
          "Wydrukowano z programu Tovarix dla Windows (wersja "}) {
        EXPECT_TRUE(contains(text_, caption)) << caption << "\n" << text_;
    }
}

TEST_F(WynikiHostTest, TheNetTotalsAreTheDocumentsSums) {
    const double sales = recomputed("sprzedaz_netto");
    EXPECT_GT(sales, 0) << "the half year has sales";
    EXPECT_NEAR(totalAfter("Sprzedaż wg rodzaju dokumentu"), sales, 0.001) << text_;
    // The purchase table's total starts again at 0.
    const double purchases = recomputed("zakup_netto");
    EXPECT_GT(purchases, 0) << "the half year has purchases";
    EXPECT_NEAR(totalAfter("Zakup wg rodzaju dokumentu"), purchases, 0.001) << text_;
}

}  // namespace
