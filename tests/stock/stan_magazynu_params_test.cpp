// The stock level report's variant read with its defaults and the price variant made safe.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/vorrun/variants.h"
#include "stock/stan_magazynu_params.h"

namespace qv::stock {
namespace {

// A fresh variant with the given keys recorded.
void variant(const std::vector<std::pair<std::string, std::string>>& keys) {
    // The variant is opened before any key is recorded, so the values land in this variant and not
    // in one left by an earlier test or loop pass. An empty list is a valid call and leaves a
    // variant with no saved key.
    vorrun::INICJUJWARIANT(21, 0);
    for (const auto& [key, value] : keys) {
        vorrun::ZAPISZWARTOSCPARAMETRU(key, value);
    }
}

// The reader is called without an argument here, so it takes the values from the variant opened
// just before.
TEST(StanMagazynuParams, AVariantThatNeverSavedAKeyReadsTheReportsDefaults) {
    variant({});
    const StanMagazynuParams par = readStanMagazynuParams();
    EXPECT_EQ(par.CO_DRUKOWAC, "");
    EXPECT_EQ(par.DRUKUJ_STAN_MAGAZYNU, 1);
    EXPECT_EQ(par.STAN_NA_DZIEN, "Aktualny");
    // The stored word is padded to ten characters, five letters and five blanks, and the
    // comparison is exact, so a trimmed "Netto" would fail.
    EXPECT_EQ(par.WARIANT_CEN, "Netto     ");
    EXPECT_EQ(par.DRUKUJ_CENY_ZAKUPU, 1);
    EXPECT_EQ(par.DATA_STANU, 0);
    EXPECT_EQ(par.ID_CENY, 0);
    // This field is filled from the key "Waga", whose name differs from the field's.
    EXPECT_EQ(par.DRUKUJ_WAGE, 0);
    EXPECT_TRUE(isCurrentStock(par));
    EXPECT_TRUE(isNet(par));
    EXPECT_FALSE(isOffer(par));
}

// The reader accepts a callable that supplies the value of each key. This one notes the key's name
// and passes the request on to plainVariantValue, so the order of the calls becomes visible.
TEST(StanMagazynuParams, ReadsEveryKeyInTheTablesOrder) {
    variant({});
    std::vector<std::string> read;
    readStanMagazynuParams([&](const framework::VariantKey& key) {
        read.emplace_back(key.name);
        return plainVariantValue(key);
    });
    // Comparing whole vectors catches a missing, doubled or moved key. The names are the ones
    // values are saved under, so odd spellings such as "Drujuj_ceny_kontrahenta" have to stay as
    // they are.
    const std::vector<std::string> expected = {"Co_drukowac",
                                               "Drukuj_stan_magazynu",
                                               "Pomijaj_stany_zerowe",
                                               "Stan_na_dzien",
                                               "Data_stanu",
                                               "Wariant_cen",
                                               "Drukuj_cene_sprzedazy",
                                               "Drukuj_symbol_waluty",
                                               "Id_ceny",
                                               "Zapytaj_O_Cene",
                                               "Drujuj_ceny_kontrahenta",
                                               "Id_Kontrahenta",
                                               "Zapytaj_O_Kontrahenta",
                                               "Drukuj_cene_promocyjna",
                                               "Drukuj_wartosc_zakupu_R",
                                               "Rozbijaj_na_dostawy",
                                               "Drukuj_wartosc_zakupu_E",
                                               "Drukuj_wartosc_sprzedazy",
                                               "Drukuj_ceny_zakupu",
                                               "Drukuj_marze",
                                               "Drukuj_stawki_vat",
                                               "Drukuj_nr_kat",
                                               "Drukuj_nr_handl",
                                               "Drukuj_pkwiu",
                                               "Drukuj_swwku",
                                               "Drukuj_plu",
                                               "Drukuj_kod_kreskowy",
                                               "Grupuj_kategorie",
                                               "Jednostki",
                                               "Waga"};
    EXPECT_EQ(read, expected);
}

// The flags are chosen so that a saved value and a default can be told apart: "0" has to survive
// as 0 where the default is 1, while three blanks count as nothing saved and give 1.
TEST(StanMagazynuParams, SavedValuesFillTheirFieldsAndBlanksTakeTheDefaults) {
    variant({{"Co_drukowac", "Oferta handlowa"},
             {"Drukuj_stan_magazynu", "0"},
             {"Drukuj_ceny_zakupu", "   "},
             {"Stan_na_dzien", "Na dzień"},
             {"Data_stanu", "82500"},
             {"Id_ceny", "3.7"},
             {"Drujuj_ceny_kontrahenta", "1"},
             {"Id_Kontrahenta", "17"},
             {"Grupuj_kategorie", "2"},
             {"Jednostki", "1"},
             {"Waga", "1"}});
    const StanMagazynuParams par = readStanMagazynuParams();
    EXPECT_TRUE(isOffer(par));
    EXPECT_EQ(par.DRUKUJ_STAN_MAGAZYNU, 0);
    EXPECT_EQ(par.DRUKUJ_CENY_ZAKUPU, 1);
    EXPECT_FALSE(isCurrentStock(par));
    EXPECT_EQ(par.DATA_STANU, 82500);
    // The fraction is cut off and not rounded: "3.7" gives 3, where rounding would give 4.
    EXPECT_EQ(par.ID_CENY, 3);
    EXPECT_EQ(par.DRUJUJ_CENY_KONTRAHENTA, 1);
    EXPECT_EQ(par.ID_KONTRAHENTA, 17);
    EXPECT_EQ(par.GRUPUJ_KATEGORIE, 2);
    EXPECT_EQ(par.JEDNOSTKI, 1);
    EXPECT_EQ(par.DRUKUJ_WAGE, 1);
}

// The price variant enters the statements as a column name and a literal: only the two words
// the report knows ever reach them.
TEST(StanMagazynuParams, ThePriceVariantIsNettoOrBruttoInTenCharacters) {
    // Empty and blank values fall back to net, and trailing blanks do not matter. Other text reads
    // as gross, even a word unrelated to prices.
    const std::pair<const char*, const char*> cases[] = {
        {"", "Netto     "},
        {"  ", "Netto     "},
        {"Netto", "Netto     "},
        {"Netto   ", "Netto     "},
        {"Brutto", "Brutto    "},
        {"Sprzedaż", "Brutto    "},
        {"x') ; drop table artykul --", "Brutto    "},
    };
    // Each pass opens a new variant, so the word saved by the previous case cannot decide this
    // one. The trace names the saved text when a check fails.
    for (const auto& [saved, expected] : cases) {
        SCOPED_TRACE(saved);
        variant({{"Wariant_cen", saved}});
        const StanMagazynuParams par = readStanMagazynuParams();
        EXPECT_EQ(par.WARIANT_CEN, expected);
        // The conversion to std::string makes this a comparison of characters; two const char
        // pointers would be compared by address.
        EXPECT_EQ(isNet(par), std::string(expected) == "Netto     ");
    }
}

}  // namespace
}  // namespace qv::stock
