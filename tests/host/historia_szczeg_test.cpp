// The detailed receipt and issue histories from the host on the demo database, as a person runs
// them: `quorvane report 6|7|18|19 --context STAN_MAG --glo ID_MAGAZYNU=1` with the variant
// "Pozycje dokumentów" chosen in the print window, to a PDF read by pdftotext, the final summary
// held against Python's sums over the warehouse positions and their delivery links; and
// `report 6 --context QD_ZEST_DM --mark 1=…` listing the marked document alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/host_report_fixture.h"

namespace {

namespace fs = std::filesystem;
using qv::testing::contains;

constexpr const char* kChecker = QV_SOURCE_DIR "/tests/host/check_historia_szczeg.py";
// December 2026 as day numbers.
constexpr const char* kFrom = "82518";
constexpr const char* kTo = "82548";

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

class HistoriaSzczegHostTest : public qv::testing::HostReportFixture {
  protected:
    static void SetUpTestSuite() { openWork("qv_historia_szczeg_host_test"); }

    // A history's pages as text: a preview of December 2026 with the detailed variant chosen.
    static std::string pages(const std::string& id, const std::string& out,
                             std::vector<std::string> more) {
        more.insert(more.end(),
                    {"--from", "2026-12-01", "--to", "2026-12-31", "--script",
                     script("choose-" + out + ".txt",
                            "choose ?NAZWA_WARIANTU \"Pozycje dokumentów\"\nkey F9\npress ?CLOSE\n")
                         .string()});
        const auto run = report(id, "0", "preview", out, more);
        EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
        const fs::path pdf = work_ / out / "podglad-0001.pdf";
        EXPECT_TRUE(fs::exists(pdf)) << run.out;
        return fs::exists(pdf) ? pdfText(pdf) : std::string();
    }
    static double expected(const std::string& key) {
        return std::stod(checked(kChecker, {"1", kFrom, kTo}, key));
    }
};

// Receipts (6 and 18): quantity, remaining, value and remaining value; issues (7 and 19):
// quantity and purchase value.
TEST_F(HistoriaSzczegHostTest, FinalSummariesEqualThePositionsAndLinks) {
    for (const char* id : {"6", "18"}) {
        const std::string text =
            pages(id, std::string("p") + id, {"--context", "STAN_MAG", "--glo", "ID_MAGAZYNU=1"});
        EXPECT_TRUE(contains(text, "Historia przychodów towarów")) << text;
        EXPECT_TRUE(contains(text, "Pozycje dokumentów z pozycjami asortymentowymi"));
        const std::vector<double> s = amountsAfter(text, "PODSUMOWANIE KOŃCOWE");
        ASSERT_EQ(s.size(), 5u) << text;
        EXPECT_NEAR(s[0], expected("przychody_ilosc"), 0.00005) << id;
        EXPECT_NEAR(s[1], expected("przychody_pozostalo"), 0.00005) << id;
        EXPECT_NEAR(s[3], expected("przychody_bylo"), 0.005) << id;
        EXPECT_NEAR(s[4], expected("przychody_wpozostalo"), 0.005) << id;
    }
    for (const char* id : {"7", "19"}) {
        const std::string text =
            pages(id, std::string("r") + id, {"--context", "STAN_MAG", "--glo", "ID_MAGAZYNU=1"});
        EXPECT_TRUE(contains(text, "Historia rozchodów towarów")) << text;
        const std::vector<double> s = amountsAfter(text, "PODSUMOWANIE KOŃCOWE");
        ASSERT_EQ(s.size(), 3u) << text;
        EXPECT_NEAR(s[0], expected("rozchody_ilosc"), 0.00005) << id;
        EXPECT_NEAR(s[2], expected("rozchody_wartosc"), 0.005) << id;
    }
}

// From the warehouse documents' list: the marked receipt's positions alone.
TEST_F(HistoriaSzczegHostTest, FromTheDocumentListTheMarkedDocumentAlone) {
    const std::string marked = sqlite(
        "select d.ID_DOK_MAGAZYNOWEGO from DOKUMENT_MAGAZYNOWY d join "
        "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p on p.ID_DOK_MAGAZYNOWEGO = d.ID_DOK_MAGAZYNOWEGO join "
        "ARTYKUL a on a.ID_ARTYKULU = p.ID_ARTYKULU join KATEGORIA_ARTYKULU k on k.ID_KATEGORII = "
        "a.ID_KATEGORII join JEDNOSTKA j on j.ID_JEDNOSTKI = a.ID_JEDNOSTKI where "
        "p.RODZAJ_POZYCJI = 'P' and d.DATA between 82518 and 82548 and "
        "d.ID_MAGAZYNU = 1 group by d.ID_DOK_MAGAZYNOWEGO order by count(*) desc limit 1");
    ASSERT_FALSE(marked.empty());
    const std::string number =
        sqlite("select NUMER from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO = " + marked);
    const std::string text =
        pages("6", "marked",
              {"--context", "QD_ZEST_DM", "--mark", "1=" + marked, "--glo", "ID_MAGAZYNU=1"});
    EXPECT_TRUE(contains(text, number)) << text;
    const std::vector<double> s = amountsAfter(text, "PODSUMOWANIE KOŃCOWE");
    ASSERT_EQ(s.size(), 5u) << text;
    EXPECT_NEAR(s[3],
                HostReportFixture::number(
                    "select sum(p.WARTOSC_NETTO) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p join "
                    "ARTYKUL a on a.ID_ARTYKULU = p.ID_ARTYKULU join KATEGORIA_ARTYKULU k on "
                    "k.ID_KATEGORII = a.ID_KATEGORII join JEDNOSTKA j on j.ID_JEDNOSTKI = "
                    "a.ID_JEDNOSTKI where p.RODZAJ_POZYCJI = 'P' and p.ID_DOK_MAGAZYNOWEGO = " +
                    marked),
                0.005);
}

}  // namespace
