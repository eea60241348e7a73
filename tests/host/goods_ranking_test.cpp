// The goods ranking (VR 310) from the host on the demo database: `quorvane report 310 --context
// STAN_MAG` prints the demo's first variant (the deliveries lying longest), and a variant saved
// by `quorvane options 310 --script` (sales value over a year, the first ten, highest first)
// prints the ranking that a Python recomputation from the positions and their delivery links
// gives.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/host_report_fixture.h"

namespace {

using qv::testing::contains;
using qv::testing::runProgram;

class GoodsRankingHost : public qv::testing::HostReportFixture {
  protected:
    static void SetUpTestSuite() { openWork("qv_goods_ranking_host"); }

    // The pages of 310 from the stock catalogue with the variant of the name (the print
    // window's first one when empty).
    static std::string pages(const std::string& out, const std::string& variant = {}) {
        std::vector<std::string> more = {"--glo", "ID_MAGAZYNU=1", "--context", "STAN_MAG"};
        if (!variant.empty()) {
            more.push_back("--script");
            more.push_back(script("choose-" + out + ".txt", "choose ?NAZWA_WARIANTU \"" + variant +
                                                                "\"\nkey F9\npress ?CLOSE\n")
                               .string());
        }
        const auto run = report("310", "0", "preview", out, more);
        EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
        return pdfText(work_ / out / "podglad-0001.pdf");
    }
};

TEST_F(GoodsRankingHost, TheStoragePeriodPrintsItsHeadingAndRows) {
    const std::string text = pages("okres");
    for (const char* line :
         {"RANKING TOWARÓW/PRODUKTÓW - OKRES MAGAZYNOWANIA",
          "Dostawy z zakresu dat:", "pełny zakres", "Aktualny (Magazyn główny",
          "Wszyscy kontrahenci", "liczona od dnia dostawy", "Liczba pozycji ograniczona do:",
          "Pozostało[%](+), Data dostawy, Nazwa artykułu", "Nazwa artykułu", "Numer katalogowy",
          "Wydrukowano z programu Tovarix dla Windows (wersja "}) {
        EXPECT_TRUE(contains(text, line)) << line << "\n" << text;
    }
    EXPECT_TRUE(contains(text, "100,00")) << "deliveries wholly in stock lead\n" << text;
}

TEST_F(GoodsRankingHost, ASavedSalesVariantPrintsTheRecomputedTopTen) {
    // The sales value (the sort becomes " Sprzedaż(wartość)"), 365 days, turned descending.
    const std::string id =
        saveVariant("310", "Sprzedaz roku",
                    "press ?WariantRaportu:Radio1\nchoose ?LiczbaDni 5\npress ?Kierunek\n");
    EXPECT_EQ(sqliteRows("select KLUCZ || '=' || WARTOSC from WARIANT_PARAMETR where "
                         "ID_WARIANTU = " +
                         id + " order by rowid"),
              "Dostawca=0;IdKontrahenta=0;IdGrupy=0;Magazyny=0;IdMagazynu=0;IdKategorii=0;"
              "MaxPozycji=0;Sortowanie=106;PominPozycjeZerowe=0;ZamienZeraNaSpacje=0;"
              "LiczbaDni=365;WariantRaportu=1");
    const std::string text = pages("sprzedaz", "Sprzedaz roku");
    EXPECT_TRUE(contains(text, "RANKING TOWARÓW/PRODUKTÓW - WARTOŚĆ SPRZEDAŻY")) << text;
    EXPECT_TRUE(contains(text, "nazwa artykułu, dostawca, cena zakupu")) << text;
    EXPECT_TRUE(contains(text, "za ostatnie 365 dni")) << text;

    const auto python =
        runProgram({"python3", QV_SOURCE_DIR "/tests/analyses/check_goods_ranking.py",
                    database().string(), "1", "365"},
                   work_);
    ASSERT_EQ(python.exitCode, 0) << python.err;
    std::istringstream lines(python.out);
    std::size_t from = text.find("(wartość)");
    int groups = 0;
    for (std::string line; std::getline(lines, line); ++groups) {
        // "name|issued|value": the name, then the value as printed ("7 040,01"), in order.
        const std::string name = line.substr(0, line.find('|'));
        const std::string plain = line.substr(line.rfind('|') + 1);
        const std::size_t dot = plain.find('.');
        std::string value;
        for (std::size_t i = 0; i < dot; ++i) {
            if (i > 0 && (dot - i) % 3 == 0) {
                value.push_back(' ');
            }
            value.push_back(plain[i]);
        }
        value.push_back(',');
        value.append(plain, dot + 1);
        const std::size_t named = text.find(name.substr(0, 30), from);
        ASSERT_NE(named, std::string::npos) << name << "\n" << text;
        const std::size_t valued = text.find(value, named);
        ASSERT_NE(valued, std::string::npos) << value << "\n" << text;
        EXPECT_LT(valued, text.find('\n', named)) << name << " " << value;
        from = text.find('\n', named);
    }
    EXPECT_EQ(groups, 10) << python.out;
}

}  // namespace
