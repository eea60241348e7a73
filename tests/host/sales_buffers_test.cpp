// The cash-register sales buffers (VR 301-303) from the host on the demo database: 301 over the
// read-outs of one register chosen by the list's filter, 302 on the largest read-out with its
// label and total held against a recomputation from the tables in Python, and 303 listing
// every line of that read-out. Each to PDF, read by pdftotext.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/host_report_fixture.h"

namespace {

using qv::testing::contains;

// Runs reports 301, 302 and 303 through the host and searches the text of the PDFs they print. The
// suite setup picks one read-out, which reports 302 and 303 print and the Python checker
// recomputes, so both sides describe the same data.
class SalesBuffersHost : public qv::testing::HostReportFixture {
  protected:
    static void SetUpTestSuite() {
        openWork("qv_sales_buffers_host");
        // The read-out with the most lines wins; on a tie the lowest ID_DRSPAR does, so the choice
        // is repeatable.
        largest_ = sqlite(
            "select ID_DRSPAR from POZYCJA_DRSPAR group by ID_DRSPAR order by count(*) desc, "
            "ID_DRSPAR limit 1");
    }

    // Each out names its own folder under work_, so the two runs of 301 keep separate PDFs.
    static std::string pages(const std::string& id, const std::string& document,
                             const std::string& out, std::vector<std::string> more = {}) {
        const auto run = report(id, document, "preview", out, std::move(more));
        EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
        return pdfText(work_ / out / "podglad-0001.pdf");
    }
    static std::string shortages(const std::string& key) {
        return checked(QV_SOURCE_DIR "/tests/host/check_buffer_shortages.py", {largest_}, key);
    }
    // "1 234,50" as the reports print it from "1234.50".
    static std::string printed(const std::string& amount) {
        // The amount must be non-empty and hold a point: its position bounds the loop and drives
        // the grouping.
        const std::size_t point = amount.find('.');
        const std::size_t first = amount.front() == '-' ? 1 : 0;
        std::string out = amount.substr(0, first);
        for (std::size_t i = first; i < point; ++i) {
            // A space goes in where a multiple of three digits remains before the point: in
            // "-1234.50" point is 5, so it falls at i = 2 and gives "-1 234,50". The i > first
            // test keeps "123.45" from starting with a space.
            if (i > first && (point - i) % 3 == 0) {
                out.push_back(' ');
            }
            out.push_back(amount[i]);
        }
        out.push_back(',');
        out.append(amount, point + 1);
        return out;
    }

    // Static because SetUpTestSuite, itself static, fills it once for all the tests.
    static inline std::string largest_;
};

TEST_F(SalesBuffersHost, Report301SumsTheShortagesOfTheListsReadOuts) {
    ASSERT_FALSE(largest_.empty()) << "the demo has read-outs";
    const std::string full = pages("301", "0", "all");
    for (const char* line :
         {"Zestawienie danych o sprzedaży - pozycje z bufora", "Zakres dat:", "pełny", "PLU",
          "Artykuł skojarzony", "Nazwa odczytana", "Ilość odczytana", "Braki", "Wartość brutto",
          "PODSUMOWANIE", "Wydrukowano z programu Tovarix dla Windows (wersja "}) {
        EXPECT_TRUE(contains(full, line)) << line << "\n" << full;
    }
    const std::string kasa1 = pages("301", "0", "kasa1", {"--filter", "DRS:ECR_NAZWA = 'KASA1'"});
    EXPECT_TRUE(contains(kasa1, "ograniczony poprzez filtr")) << kasa1;
}

TEST_F(SalesBuffersHost, Report302PrintsTheRecomputedTotalOfTheLargestReadOut) {
    const std::string text = pages("302", largest_, "largest");
    EXPECT_TRUE(contains(text, "Odczytano z kasy:")) << text;
    EXPECT_TRUE(contains(text, shortages("label"))) << shortages("label") << "\n" << text;
    const std::string total = printed(shortages("total"));
    // The last occurrence is taken, so an equal amount printed higher up cannot satisfy the check
    // below.
    const std::size_t band = text.rfind("PODSUMOWANIE");
    // Must stop the test here, as substr throws when given npos.
    ASSERT_NE(band, std::string::npos) << text;
    EXPECT_TRUE(contains(text.substr(band), total)) << total << "\n" << text.substr(band);
    EXPECT_NE(shortages("rows"), "0") << "the largest read-out has short lines";
}

TEST_F(SalesBuffersHost, Report303ListsEveryLineOfTheReadOut) {
    const std::string text = pages("303", largest_, "lines");
    EXPECT_TRUE(contains(text, "Zestawienie - pozycje z bufora")) << text;
    EXPECT_TRUE(contains(text, "Ilość do rozlicz.")) << text;
    EXPECT_FALSE(contains(text, "PODSUMOWANIE")) << "no total band";
    // Every name read in the read-out shows.
    for (const std::string& name :
         sqliteList("select distinct rtrim(substr(NAZWA_ARTYKULU, 1, 20)) from POZYCJA_DRSPAR "
                    "where ID_DRSPAR = " +
                    largest_)) {
        EXPECT_TRUE(contains(text, name)) << name;
    }
}

}  // namespace
