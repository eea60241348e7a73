// The quantity-value statement from the host on the demo database: `quorvane options 8` saves
// the summary-only variant by script; `quorvane report 8 --context STAN_MAG` prints with it to
// PDF, and the summary's quantities (read by pdftotext) are held against a recomputation from
// the document positions in Python; the user's access filter hides the movements but keeps the
// opening stock; `report 20` prints both halves with every document row.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/host_report_fixture.h"

namespace {

namespace fs = std::filesystem;

using qv::testing::contains;
using qv::testing::runProgram;

// The demo's first half of 2026 (1 January and 30 June 2026 as day numbers).
constexpr int kOd = 82184;
constexpr int kDo = 82364;

// The first quantity (four decimals, blanks between thousands) on the line of the text that
// holds the caption, as plain text ("12345.0000"); empty without one.
std::string quantityAfter(const std::string& text, const std::string& caption) {
    const std::size_t at = text.find(caption);
    if (at == std::string::npos) {
        return {};
    }
    const std::string line = text.substr(at, text.find('\n', at) - at);
    static const std::regex quantity(R"((-?\d{1,3}(?: \d{3})*),(\d{4}))");
    std::smatch match;
    if (!std::regex_search(line, match, quantity)) {
        return {};
    }
    std::string whole = match[1].str();
    whole.erase(std::remove(whole.begin(), whole.end(), ' '), whole.end());
    return whole + "." + match[2].str();
}

class IloscWartoscHostTest : public qv::testing::HostReportFixture {
  protected:
    static void SetUpTestSuite() {
        openWork("qv_zestawienie_host_test");
        const auto made = host({"options", "8", "--db", database().string(), "--script",
                                script("options-8.txt",
                                       "window \"Edycja wariantu\"\n"
                                       "type ?NAZWAWARIANTU \"Podsumowanie\"\n"
                                       "press ?SZCZEGOLY:Radio3\n"
                                       "press ?OK\n")
                                    .string()});
        ASSERT_EQ(made.exitCode, 0) << made.err << made.out;
    }

    // The statement of the report from the stock catalogue of warehouse 1 over the range,
    // printed with the variant chosen in the print window (none: the keys' defaults); its text.
    static std::string pages(const std::string& id, const std::string& out,
                             const std::string& variant, std::vector<std::string> more = {}) {
        more.insert(more.end(), {"--glo", "ID_MAGAZYNU=1", "--context", "STAN_MAG", "--from",
                                 "2026-01-01", "--to", "2026-06-30"});
        if (!variant.empty()) {
            more.insert(more.end(), {"--script", script("choose-" + out + ".txt",
                                                        "choose ?NAZWA_WARIANTU \"" + variant +
                                                            "\"\nkey F9\npress ?CLOSE\n")
                                                     .string()});
        }
        const auto run = report(id, "0", "preview", out, more);
        EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
        return pdfText(work_ / out / "podglad-0001.pdf");
    }
    // What check_stock_quantities.py prints for a key.
    static std::string recomputed(const std::string& key) {
        const auto python =
            runProgram({"python3", QV_SOURCE_DIR "/tests/analyses/check_stock_quantities.py",
                        database().string(), "1", std::to_string(kOd), std::to_string(kDo)},
                       work_);
        EXPECT_EQ(python.exitCode, 0) << python.out << python.err;
        std::istringstream lines(python.out);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind(key + " ", 0) == 0) {
                return line.substr(key.size() + 1);
            }
        }
        return {};
    }
};

TEST_F(IloscWartoscHostTest, TheWindowSavesTheKeysInTheirOrder) {
    EXPECT_EQ(sqliteRows("select p.KLUCZ || '=' || p.WARTOSC from WARIANT_PARAMETR p join "
                         "WARIANT w on w.ID_WARIANTU = p.ID_WARIANTU where w.ID_RAPORTU = 8 and "
                         "w.NAZWA = 'Podsumowanie' order by p.rowid"),
              "GrupujWKategorie=0;Szczegoly=3;CzyUsługa=0");
}

TEST_F(IloscWartoscHostTest, TheClosingStockIsTheOpeningPlusReceiptsLessIssues) {
    const std::string text = pages("8", "summary", "Podsumowanie");
    ASSERT_TRUE(contains(text, "PODSUMOWANIE OBROTÓW MAGAZYNU")) << text;
    EXPECT_FALSE(contains(text, "Nazwa asortymentu/kategorii")) << "the summary alone";
    EXPECT_EQ(quantityAfter(text, "Stan początkowy"), recomputed("poczatkowy")) << text;
    EXPECT_EQ(quantityAfter(text, "Przychody"), recomputed("przychody")) << text;
    EXPECT_EQ(quantityAfter(text, "Rozchody"), recomputed("rozchody")) << text;
    EXPECT_EQ(quantityAfter(text, "Stan końcowy"), recomputed("koncowy")) << text;
    EXPECT_NE(recomputed("przychody"), "0.0000") << "the range has movements";
    EXPECT_TRUE(contains(text, "Wydrukowano z programu Tovarix dla Windows (wersja ")) << text;
}

TEST_F(IloscWartoscHostTest, AnAccessFilterHidingEveryDocumentKeepsTheOpeningStock) {
    const std::string text = pages("8", "access", "Podsumowanie",
                                   {"--access-filter", "MAGAZYNOWE=a.ID_DOK_MAGAZYNOWEGO<0"});
    EXPECT_NE(recomputed("poczatkowy"), "0.0000");
    EXPECT_EQ(quantityAfter(text, "Stan początkowy"), recomputed("poczatkowy")) << text;
    EXPECT_EQ(quantityAfter(text, "Przychody"), "0.0000") << text;
    EXPECT_EQ(quantityAfter(text, "Rozchody"), "0.0000") << text;
    EXPECT_EQ(quantityAfter(text, "Stan końcowy"), recomputed("poczatkowy")) << text;
}

TEST_F(IloscWartoscHostTest, Report20PrintsBothHalvesWithTheDocumentRows) {
    const std::string text = pages("20", "full", "");
    for (const char* caption : {"Zestawienie ilościowo-wartościowe", "Nazwa asortymentu/kategorii",
                                "Cena zakupu", "Narzut średni", "Stan końcowy",
                                "Podsumowanie artykułu", "PODSUMOWANIE OBROTÓW MAGAZYNU"}) {
        EXPECT_TRUE(contains(text, caption)) << caption;
    }
    // Part B starts a page after part A's.
    const std::size_t captionsB = text.find("Narzut średni");
    ASSERT_NE(captionsB, std::string::npos);
    EXPECT_NE(text.rfind('\f', captionsB), std::string::npos);
}

}  // namespace
