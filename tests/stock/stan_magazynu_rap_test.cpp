// The stock level report on the small warehouse: what a variant that never saved a key prints,
// the units and their factors, the margins, the wide name, the category groups and their
// totals, the stock on a day, the pickers and their refusals, the article of the article
// analysis, the delivery lines, and a failed statement.

#include <gtest/gtest.h>

#include "platform/siblings/call_log.h"
#include "platform/siblings/texprin.h"
#include "stock/stan_magazynu_rap.h"
#include "tests/stock/stan_magazynu_fixture.h"

namespace qv::stock {
namespace {

using Texts = std::vector<std::string>;

class StanMagazynuRapTest : public testing::StanMagazynuFixture {
  protected:
    // The description's values (or prompts), a line each, without the blanks around them.
    Texts lines(std::string_view control) const {
        Texts out;
        for (const std::string& text : texts(control)) {
            std::size_t from = 0;
            for (std::size_t end = text.find('\n');; end = text.find('\n', from)) {
                out.push_back(warehouse_docs::testing::trimmed(text.substr(from, end - from)));
                if (end == std::string::npos) {
                    break;
                }
                from = end + 1;
            }
        }
        return out;
    }
};

TEST_F(StanMagazynuRapTest, AVariantThatNeverSavedAKeyPrintsTheDefaults) {
    EXPECT_EQ(run(), temba::RequestCancelled);  // the preview is closed without printing
    EXPECT_EQ(texts("STRING5"), (Texts{"Stan magazynu:"}));
    EXPECT_EQ(texts("MAG:NAZWA"), (Texts{"Magazyn główny"}));
    // No code column prints, so the name carries the second name.
    EXPECT_EQ(texts("NAZWA"), (Texts{"Klej", "Młotek", "Śrubokręt", "Wiertarka z walizką"}));
    EXPECT_EQ(texts("LP"), (Texts{"1", "2", "3", "4"}));
    EXPECT_EQ(texts("ILOSCTXT"), (Texts{"0", "-2", "3", "20"}));
    EXPECT_EQ(texts("JM"), (Texts{"kg", "szt", "szt", "szt"}));
    EXPECT_EQ(texts("CENAZAKUPU"), (Texts{"10,00", "30,00", "5,00", "100,00"}));
    EXPECT_TRUE(texts("CENASPRZEDAZY").empty());
    EXPECT_EQ(texts("S_ILOSCTXT"), (Texts{"21"}));
    EXPECT_EQ(lines("OPISPROMPT"), (Texts{"Firma:", "Wariant cen:", "Stan na dzień:"}));
    EXPECT_EQ(lines("OPISWARTOSC"), (Texts{"Alfa", "Netto", "Stan aktualny"}));
    EXPECT_EQ(bands(), (Texts{"NAGLOWEK", "OPISRAPORTU", "NAGLOWEK2", "POZYCJA", "PODSUMOWANIE"}));
    EXPECT_EQ(screen_->progress, "5/5");
}

TEST_F(StanMagazynuRapTest, TheSalesUnitDividesTheStockAndMultipliesThePrices) {
    option("Jednostki", "1");
    option("Drukuj_wartosc_zakupu_E", "1");
    option("Drukuj_cene_sprzedazy", "1");
    option("Id_ceny", "1");
    option("Drukuj_wartosc_sprzedazy", "1");
    option("Drukuj_marze", "1");
    option("Drukuj_nr_kat", "1");
    run();
    // "opak" holds 10 of the drill; "kg" has no factor and counts as 1.
    EXPECT_EQ(texts("NAZWA"), (Texts{"Klej", "Młotek", "Śrubokręt", "Wiertarka"}));
    EXPECT_EQ(texts("JM"), (Texts{"kg", "szt", "szt", "opak"}));
    EXPECT_EQ(texts("ILOSCTXT"), (Texts{"0", "-2", "3", "2"}));
    EXPECT_EQ(texts("CENAZAKUPU"), (Texts{"10,00", "30,00", "5,00", "1 000,00"}));
    EXPECT_EQ(texts("CENASPRZEDAZY"), (Texts{"0,00", "50,00", "0,00", "1 500,00"}));
    EXPECT_EQ(texts("WARTOSCZAKUPUE"), (Texts{"0,00", "-60,00", "15,00", "2 000,00"}));
    EXPECT_EQ(texts("WARTOSCSPRZEDAZY"), (Texts{"0,00", "-100,00", "0,00", "3 000,00"}));
    // A selling price of 0 gives margin 0.
    EXPECT_EQ(texts("MARZA"), (Texts{"0,00", "40,00", "0,00", "33,33"}));
    EXPECT_EQ(texts("S_WARTOSCZAKUPUE"), (Texts{"1 955,00"}));
    EXPECT_EQ(texts("S_WARTOSCSPRZEDAZY"), (Texts{"2 900,00"}));
}

TEST_F(StanMagazynuRapTest, EveryCategoryGroupGetsItsHeaderAndItsOwnTotals) {
    // The first group's name is empty: it still gets its header and its totals line, and its
    // sums do not run on into the next group.
    option("Grupuj_kategorie", "1");
    option("Drukuj_wartosc_zakupu_E", "1");
    run();
    EXPECT_EQ(texts("NAZWAKATEGORII"), (Texts{"", "Chemia", "Narzędzia", "Wiertarki"}));
    EXPECT_EQ(texts("SK_ILOSCTXT"), (Texts{"3", "0", "-2", "20"}));
    EXPECT_EQ(texts("SK_WARTOSCZAKUPUE"), (Texts{"15,00", "0,00", "-60,00", "2 000,00"}));
    EXPECT_EQ(texts("S_WARTOSCZAKUPUE"), (Texts{"1 955,00"}));
    EXPECT_EQ(bands(), (Texts{"NAGLOWEK", "OPISRAPORTU", "NAGLOWEK2", "NAGLOWEKKATEGORII",
                              "POZYCJA", "PODSUMOWANIEKATEGORII", "NAGLOWEKKATEGORII", "POZYCJA",
                              "PODSUMOWANIEKATEGORII", "NAGLOWEKKATEGORII", "POZYCJA",
                              "PODSUMOWANIEKATEGORII", "NAGLOWEKKATEGORII", "POZYCJA",
                              "PODSUMOWANIEKATEGORII", "PODSUMOWANIE"}));

    // No article printed: no group totals, the grand totals with zeros.
    sql("update ARTYKUL set STAN = 0");
    option("Pomijaj_stany_zerowe", "1");
    run();
    EXPECT_TRUE(texts("SK_ILOSCTXT").empty());
    EXPECT_EQ(texts("S_ILOSCTXT"), (Texts{"0"}));
}

TEST_F(StanMagazynuRapTest, TheStockOnADayComesFromTheHistory) {
    option("Stan_na_dzien", "Na dzień");
    option("Data_stanu", "82532");
    option("Drukuj_wartosc_zakupu_R", "1");
    option("Pomijaj_stany_zerowe", "1");
    run();
    // Articles without history up to the day are left out; the later receipt does not count.
    EXPECT_EQ(texts("NAZWA"), (Texts{"Młotek", "Wiertarka z walizką"}));
    EXPECT_EQ(texts("ILOSCTXT"), (Texts{"3", "20"}));
    EXPECT_EQ(texts("WARTOSCZAKUPUR"), (Texts{"90,00", "2 000,00"}));
    EXPECT_EQ(texts("S_WARTOSCZAKUPUR"), (Texts{"2 090,00"}));
    EXPECT_EQ(lines("OPISWARTOSC"), (Texts{"Alfa", "Netto", "15.12.2026"}));
}

TEST_F(StanMagazynuRapTest, AnyOtherPriceVariantReadsAsGross) {
    // A free text never reaches the statement: it prints the gross prices.
    option("Wariant_cen", "x' or 1=1 --");
    run();
    EXPECT_EQ(texts("CENAZAKUPU"), (Texts{"12,30", "36,90", "6,15", "123,00"}));
    EXPECT_EQ(lines("OPISWARTOSC"), (Texts{"Alfa", "Brutto", "Stan aktualny"}));
}

TEST_F(StanMagazynuRapTest, WithoutTheRightNoPurchaseColumnPrints) {
    sql("insert into UPRAWNIENIE (KOD, ID_UZYTKOWNIKA, PARAMETR1, DOZWOLONE) "
        "values ('ArtykCenOZ', 7, 1, 0)");
    option("Drukuj_wartosc_zakupu_R", "1");
    option("Drukuj_wartosc_zakupu_E", "1");
    run();
    EXPECT_TRUE(texts("CENAZAKUPU").empty());
    EXPECT_TRUE(texts("WARTOSCZAKUPUR").empty());
    EXPECT_TRUE(texts("S_WARTOSCZAKUPUE").empty());
    EXPECT_EQ(texts("ILOSCTXT").size(), 4u);
}

TEST_F(StanMagazynuRapTest, TheContractorsOwnNamesAndPrices) {
    option("Drujuj_ceny_kontrahenta", "1");
    option("Id_Kontrahenta", "20");
    option("Drukuj_nr_kat", "1");
    run();
    EXPECT_EQ(texts("NAZWA"), (Texts{"Klej", "Młotek", "Śrubokręt", "Wiertarka K"}));
    EXPECT_EQ(texts("NRKATALOGOWY"), (Texts{"K-101", "K-102", "K-105", "KW-1"}));
    EXPECT_EQ(texts("CENAKONTRAHENTA"), (Texts{"0,00", "50,00", "0,00", "140,00"}));
    EXPECT_NE(texts("OPISWARTOSC").at(0).find("Kowalski"), std::string::npos);

    // Asked for before the run: the chosen one.
    option("Id_Kontrahenta", "0");
    option("Zapytaj_O_Kontrahenta", "1");
    run(0, "window Kontrahenci\nchoose ?Browse 1\npress ?Wybierz\n");
    EXPECT_EQ(texts("CENAKONTRAHENTA").back(), "140,00");

    // Neither set nor asked for: the prices of no contractor, not of the one still in the
    // record buffer.
    option("Zapytaj_O_Kontrahenta", "0");
    run();
    EXPECT_EQ(texts("NAZWA").back(), "Wiertarka");
    EXPECT_EQ(texts("CENAKONTRAHENTA").back(), "150,00");
}

TEST_F(StanMagazynuRapTest, ALeftPickerOrAMissingContractorPrintsNothing) {
    const struct {
        const char* key;
        const char* value;
        const char* script;
    } cases[] = {
        {"Zapytaj_O_Kontrahenta", "1", "window Kontrahenci\nclose\n"},
        {"Zapytaj_O_Cene", "1", "close\n"},
        {"Id_Kontrahenta", "99", "answer\n"},
    };
    for (const auto& c : cases) {
        vorrun::INICJUJWARIANT(21, 0);
        option(c.key, c.value);
        EXPECT_EQ(run(0, c.script), temba::RequestCancelled) << c.key;
        EXPECT_TRUE(pages_.pages.empty()) << c.key;
    }
    EXPECT_TRUE(shown("Błąd odczytu kontrahenta!"));
}

TEST_F(StanMagazynuRapTest, APriceListChosenBeforeTheRunIsNamedAndPrinted) {
    option("Zapytaj_O_Cene", "1");
    option("Drukuj_cene_sprzedazy", "1");
    option("Drukuj_symbol_waluty", "1");
    run(0, "choose ?Browse 2\npress ?Select\n");
    EXPECT_NE(texts("OPISPROMPT").at(0).find("Cena sprzedaży:"), std::string::npos);
    EXPECT_NE(texts("OPISWARTOSC").at(0).find("Eksport"), std::string::npos);
    EXPECT_EQ(texts("CENASPRZEDAZY").back(), "40,00");
    EXPECT_EQ(texts("WALUTASPRZEDAZY").back(), "EUR");
}

TEST_F(StanMagazynuRapTest, TheArticleAnalysisPrintsTheArticlesWarehouse) {
    // Started from the article analysis with no list filter: the article's warehouse limits
    // the articles.
    temba::parametryRaportu().KONTEKST = "QD_AnalArtykulu";
    run(104);
    EXPECT_EQ(texts("NAZWA"), (Texts{"Obcy"}));
    EXPECT_EQ(texts("MAG:NAZWA"), (Texts{"Magazyn drugi"}));
}

TEST_F(StanMagazynuRapTest, AFailedStatementShowsTheDriversTextAndPrintsNothing) {
    auto& params = temba::parametryRaportu();
    params.KONTEKST = "ART";
    params.FILTR = "ART:NIE_MA_TAKIEJ = 1";
    EXPECT_EQ(run(0, "answer\n"), temba::RequestCancelled);
    EXPECT_TRUE(pages_.pages.empty());
    EXPECT_TRUE(shown("NIE_MA_TAKIEJ"));
}

TEST_F(StanMagazynuRapTest, TextModeHandsEveryBandWithItsFlagsAndTheTextWidth) {
    // Deliveries aside, every column on: wider than 7500, so the page turns and the text is 150
    // columns wide.
    for (const char* key :
         {"Drukuj_nr_kat", "Drukuj_nr_handl", "Drukuj_pkwiu", "Drukuj_swwku", "Drukuj_plu",
          "Drukuj_kod_kreskowy", "Waga", "Drukuj_stawki_vat", "Grupuj_kategorie"}) {
        option(key, "1");
    }
    sql("update ARTYKUL set ID_MAGAZYNU = 2 where ID_ARTYKULU in (101, 102, 105)");
    siblings::clearSiblingCalls();
    siblings::clearTextAnswers();
    temba::glo().DRUKUJTEKSTOWO = 2;
    run();
    temba::glo().DRUKUJTEKSTOWO = 0;
    EXPECT_EQ(siblings::siblingCallTexts("TEXPRIN"),
              (Texts{"INICJUJRAPORTTXT()", "ANALIZUJRAPORTTXT(NAGLOWEK,150,11000,1)",
                     "ANALIZUJRAPORTTXT(OPISRAPORTU,150,11000,1)",
                     "ANALIZUJRAPORTTXT(NAGLOWEK2,150,11000,1,1)",
                     "ANALIZUJRAPORTTXT(NAGLOWEKKATEGORII,150,11000,0,0)",
                     "ANALIZUJRAPORTTXT(POZYCJA,150,11000,0,1)",
                     "ANALIZUJRAPORTTXT(PODSUMOWANIEKATEGORII,150,11000,0,1)",
                     "ANALIZUJRAPORTTXT(PODSUMOWANIE,150,11000,0,1)", "VIEWRAPORTTXT(0)"}));
}

TEST_F(StanMagazynuRapTest, DeliveryLinesFollowTheirArticleInItsUnit) {
    option("Rozbijaj_na_dostawy", "1");
    option("Jednostki", "1");
    option("Drukuj_wartosc_zakupu_R", "1");
    run();
    // The caption says the prices are the deliveries'; the article line leaves it empty.
    EXPECT_EQ(texts("CENAZAKUPU"), (Texts{"", "", "", ""}));
    // Only the deliveries that still hold stock on the day (today) print: not the one used up,
    // not the one received later. The quantity is in the sales unit of 10 and the price per
    // that unit; the value stays price × quantity in the warehouse unit.
    EXPECT_EQ(texts("D_OPIS"),
              (Texts{"PZ 1/12/2026 z dnia:05.12.2026", "PZ 1/12/2026 z dnia:05.12.2026"}));
    EXPECT_EQ(texts("D_ILOSCTXT"), (Texts{"3", "2"}));
    EXPECT_EQ(texts("D_CENA"), (Texts{"30,00", "1 000,00"}));
    EXPECT_EQ(texts("D_WARTOSC"), (Texts{"90,00", "2 000,00"}));
    // Delivery lines change neither the numbering nor the sums.
    EXPECT_EQ(texts("LP"), (Texts{"1", "2", "3", "4"}));
    EXPECT_EQ(texts("S_WARTOSCZAKUPUR"), (Texts{"3 090,00"}));
    EXPECT_EQ(bands(), (Texts{"NAGLOWEK", "OPISRAPORTU", "NAGLOWEK2", "POZYCJA", "POZYCJAD",
                              "POZYCJA", "POZYCJAD", "PODSUMOWANIE"}));
}

TEST_F(StanMagazynuRapTest, MultiLevelGroupsAreNamedByTheirPathInTheTree) {
    option("Grupuj_kategorie", "2");
    run();
    EXPECT_EQ(texts("NAZWAKATEGORII"),
              (Texts{"Narzędzia", "Narzędzia / Elektro / Wiertarki", "Chemia", ""}));
    EXPECT_EQ(texts("NAZWA"), (Texts{"Młotek", "Wiertarka z walizką", "Klej", "Śrubokręt"}));
    EXPECT_EQ(texts("SK_ILOSCTXT"), (Texts{"-2", "20", "0", "3"}));
}

TEST_F(StanMagazynuRapTest, TheCommercialOfferListsServicesAndHidesTheValueTotals) {
    option("Co_drukowac", "Oferta handlowa");
    option("Pomijaj_stany_zerowe", "1");
    option("Drukuj_wartosc_zakupu_E", "1");
    run();
    EXPECT_EQ(texts("STRING5"), (Texts{"Oferta handlowa"}));
    EXPECT_EQ(texts("NAZWA"),
              (Texts{"Klej", "Młotek", "Montaż", "Śrubokręt", "Wiertarka z walizką"}));
    EXPECT_EQ(texts("WARTOSCZAKUPUE").size(), 5u);
    EXPECT_TRUE(texts("S_WARTOSCZAKUPUE").empty());
    EXPECT_EQ(texts("S_ILOSCTXT"), (Texts{"21"}));
}

}  // namespace
}  // namespace qv::stock
