// The returns to suppliers and the option windows of 22 and 17 from the host on the demo
// database, as a person runs them: `quorvane report 22 --context STAN_MAG --glo ID_MAGAZYNU=1`
// with the demo's variant of the returns to suppliers chosen in the print window, its pages read
// by pdftotext and its lines and total held against the warehouse documents summed by sqlite3;
// `quorvane options 22` and `options 17` answered by scripts, the variants read back in the
// order the windows wrote them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/host_report_fixture.h"

namespace qv::testing {
namespace {

namespace fs = std::filesystem;

// The returns to suppliers of warehouse 1's articles, from the documents and their positions.
constexpr const char* kReturns =
    " from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p join DOKUMENT_MAGAZYNOWY d on "
    "d.ID_DOK_MAGAZYNOWEGO = p.ID_DOK_MAGAZYNOWEGO join TYP_DOKUMENTU_MAGAZYNOWEGO t on "
    "t.ID_TYPU = d.ID_TYPU join ARTYKUL a on a.ID_ARTYKULU = p.ID_ARTYKULU where t.RODZAJ = "
    "'Korekta przychodu' and p.RODZAJ_POZYCJI = 'R' and coalesce(d.TRYBREJESTRACJI, 0) = 0 and "
    "a.ID_MAGAZYNU = 1";

class ZwrotyDoDostawcowHost : public HostReportFixture {
  protected:
    static void SetUpTestSuite() { openWork("qv_zwroty_dostawcow_host"); }

    static std::string keys(const std::string& variant) {
        return sqliteRows(
            "select KLUCZ || '=' || WARTOSC from WARIANT_PARAMETR where ID_WARIANTU = " + variant +
            " order by rowid");
    }
};

TEST_F(ZwrotyDoDostawcowHost, TheSuppliersVariantPrintsTheirReturnsAlone) {
    const std::vector<std::string> numbers =
        sqliteList("select d.NUMER" + std::string(kReturns) + " order by a.NAZWA");
    ASSERT_GE(numbers.size(), 2u) << "the demo holds returns to suppliers";
    const auto run =
        report("22", "0", "preview", "dostawcy",
               {"--context", "STAN_MAG", "--glo", "ID_MAGAZYNU=1", "--script",
                script("dostawcy.txt",
                       "choose ?NAZWA_WARIANTU \"Zwroty do dostawców\"\nkey F9\npress ?CLOSE\n")
                    .string()});
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    const fs::path pdf = work_ / "dostawcy" / "podglad-0001.pdf";
    ASSERT_TRUE(fs::exists(pdf)) << run.out;
    EXPECT_FALSE(fs::exists(work_ / "dostawcy" / "podglad-0002.pdf"));
    const std::string text = pdfText(pdf);
    EXPECT_TRUE(contains(text, "Zestawienie zwrotów do dostawców")) << text;
    EXPECT_FALSE(contains(text, "odbiorców")) << text;
    EXPECT_TRUE(contains(text, "Indeks katalogowy")) << text;
    for (const std::string& number : numbers) {
        EXPECT_TRUE(contains(text, number)) << number;
    }
    EXPECT_NEAR(amountAfter(text, "PODSUMOWANIE KOŃCOWE"),
                number("select round(sum(abs(p.WARTOSC_NETTO)), 2)" + std::string(kReturns)),
                0.005);
}

TEST_F(ZwrotyDoDostawcowHost, TheReturnsWindowSavesItsThreeKeys) {
    const std::string id = saveVariant(
        "22", "Dostawcy bez usług",
        "press ?RODZAJZWROTU:Radio2\npress ?PAR:POMIJAJUSLUGI\npress ?DRUKUJINDEKS:Radio3\n");
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(keys(id), "RodzajZwrotu=Zwroty do dostawców;PomijajUslugi=1;DrukujIndeks=3");
}

// With every section cleared the window warns and stays open; one section back on saves.
TEST_F(ZwrotyDoDostawcowHost, TheTurnoverWindowRefusesNoSection) {
    const std::string id =
        saveVariant("17", "Tylko magazyn",
                    "press ?PAR:FAKTURYKOREKTY\npress ?PAR:SPRZEDAZWGRODZAJOW\n"
                    "press ?PAR:OPERACJEFINANSOWE\npress ?PAR:OPERACJEROZRACHUNKOWE\n"
                    "press ?PAR:DOKUMENTYMAGAZYNOWE\npress ?OK\nanswer OK\n"
                    "press ?PAR:DOKUMENTYMAGAZYNOWE\npress ?WJAKICHCENACH:Radio2\n");
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(keys(id),
              "FakturyKorekty=0;SprzedazWgRodzajow=0;OperacjeFinansowe=0;OperacjeRozrachunkowe=0;"
              "DokumentyMagazynowe=1;WJakichCenach=z;BezUslug=0;DokMagHandlowe=0");
}

}  // namespace
}  // namespace qv::testing
