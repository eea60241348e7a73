// The order option windows from the host on the demo database: `quorvane options 201|203
// --script` saves the variants a following `quorvane report 201|203` prints with (the pages read
// by pdftotext), and a variant opened again and confirmed keeps its values.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/host_report_fixture.h"

namespace qv::orders {
namespace {

using qv::testing::contains;

class OrderOptionsHost : public qv::testing::HostReportFixture {
  protected:
    static void SetUpTestSuite() { openWork("qv_order_options_host"); }

    static std::string keys(const std::string& variant) {
        return sqliteRows(
            "select KLUCZ || '=' || WARTOSC from WARIANT_PARAMETR where "
            "ID_WARIANTU = " +
            variant + " order by KLUCZ");
    }
    // The pages of the report on the demo order of the number in warehouse 1, printed with the
    // variant of the name chosen in the print window.
    static std::string pages(const std::string& id, const std::string& number,
                             const std::string& variant) {
        const std::string order =
            sqlite("select min(ID_ZAMOWIENIA) from ZAMOWIENIE where ID_MAGAZYNU = 1 and NUMER = '" +
                   number + "'");
        const std::string out = "report-" + id + "-" + variant;
        const auto run =
            report(id, order, "preview", out,
                   {"--glo", "ID_MAGAZYNU=1", "--id-string", number, "--script",
                    script("choose-" + variant + ".txt",
                           "choose ?NAZWA_WARIANTU \"" + variant + "\"\nkey F9\npress ?CLOSE\n")
                        .string()});
        EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
        return pdfText(work_ / out / "podglad-0001.pdf");
    }
};

TEST_F(OrderOptionsHost, TheCustomerOrderPrintsWithTheVariantItsWindowSaved) {
    const std::string plain =
        saveVariant("201", "Bez cen", "press ?PAR:Ceny\npress ?Indeks:Radio1\n");
    const std::string priced = saveVariant("201", "Z cenami", "");
    const std::string saved = keys(plain);
    EXPECT_EQ(saved,
              "Ceny=0;DrukujIdKlienta=0;DrukujKodyEgz=0;DrukujPracownika=0;Indeks=1;IndeksBold=0;"
              "KodKreskowy=0;KolumnaBold=0;NieDrukujNazwyCD=0;Opis_pozycji=0;Podsumowanie=0;"
              "PolaDodatkowe=0000000000;PozycjeRozdzielajLinia=0;PrzedPoPozycjach=0;"
              "RodzajeCen=0;SklejajNazInd=0;Sortowanie=1;Uwagi=1");

    // Opened again and confirmed: the values come back as they were saved.
    const auto again = host({"options", "201", "--db", database().string(), "--variant", plain,
                             "--script", script("again.txt", "press ?OK\n").string()});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(keys(plain), saved);

    // Without prices: the catalogue index under each name, no price columns and no total.
    const std::string bare = pages("201", "ZO/W/1/2026", "Bez cen");
    EXPECT_TRUE(contains(bare, "Numer katalogowy")) << bare;
    EXPECT_FALSE(contains(bare, "Cena bez rabatu")) << bare;
    EXPECT_FALSE(contains(bare, "RAZEM")) << bare;
    // A new variant prints the report's defaults: prices and the total, no index.
    const std::string full = pages("201", "ZO/W/1/2026", "Z cenami");
    EXPECT_FALSE(contains(full, "Numer katalogowy")) << full;
    EXPECT_TRUE(contains(full, "Cena bez rabatu")) << full;
    EXPECT_TRUE(contains(full, "RAZEM")) << full;
    EXPECT_FALSE(priced.empty());
}

// The pro-forma's window: a variant without the discount column and the symbol, with the
// catalogue index, against a new variant's defaults.
TEST_F(OrderOptionsHost, TheProFormaPrintsWithTheVariantItsWindowSaved) {
    saveVariant("203", "Pełny", "");
    const std::string hidden =
        saveVariant("203", "Bez rabatu",
                    "press ?PAR:UkryjKolumneRabatu\npress ?DrukujPKW_SWW:Radio2\n"
                    "press ?Indeks:Radio1\n");
    EXPECT_EQ(keys(hidden),
              "DrukujIdKlienta=0;DrukujKodyEgz=0;DrukujPKW_SWW=2;DrukujPracownika=0;Indeks=1;"
              "IndeksBold=0;KodKreskowy=0;KolumnaBold=0;KontoSwift=0;NieDrukujNazwyCD=0;"
              "Opis_pozycji=0;Sortowanie=1;UkryjKolumneRabatu=1;Uwagi=0");

    const std::string full = pages("203", "ZO/W/1/2026", "Pełny");
    EXPECT_TRUE(contains(full, "PKWiU")) << full;
    EXPECT_TRUE(contains(full, "Rabat")) << full;
    EXPECT_FALSE(contains(full, "ART-")) << full;
    const std::string bare = pages("203", "ZO/W/1/2026", "Bez rabatu");
    EXPECT_FALSE(contains(bare, "PKWiU")) << bare;
    EXPECT_FALSE(contains(bare, "Rabat")) << bare;
    EXPECT_TRUE(contains(bare, "ART-")) << bare;
}

}  // namespace
}  // namespace qv::orders
