// The stock level report's option window from the host on the demo database: `quorvane options
// 21 --script` saves a new variant with the report's defaults and a variant on a chosen day with
// a price list; opened again and confirmed, the second keeps every value, its price list too.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/host_report_fixture.h"

namespace qv::stock {
namespace {

using qv::testing::contains;

class StanMagazynuOptionsHost : public qv::testing::HostReportFixture {
  protected:
    static void SetUpTestSuite() { openWork("qv_stan_magazynu_options_host"); }

    // The variant's keys in the order they were written, or by name.
    static std::string keys(const std::string& variant, const std::string& order = "rowid") {
        return sqliteRows(
            "select KLUCZ || '=' || WARTOSC from WARIANT_PARAMETR where ID_WARIANTU = " + variant +
            " order by " + order);
    }
};

TEST_F(StanMagazynuOptionsHost, NewVariantSavesTheReportsDefaults) {
    const std::string id = saveVariant("21", "Domyślny", "");
    EXPECT_EQ(keys(id),
              "Co_drukowac=;Drukuj_stan_magazynu=1;Pomijaj_stany_zerowe=0;"
              "Stan_na_dzien=Aktualny;Data_stanu=0;Wariant_cen=Netto;Drukuj_cene_sprzedazy=0;"
              "Drukuj_symbol_waluty=0;Id_ceny=0;Zapytaj_O_Cene=0;Drujuj_ceny_kontrahenta=0;"
              "Id_Kontrahenta=0;Zapytaj_O_Kontrahenta=0;Drukuj_cene_promocyjna=0;"
              "Drukuj_ceny_zakupu=1;Drukuj_marze=0;Drukuj_stawki_vat=0;Drukuj_nr_kat=0;"
              "Drukuj_nr_handl=0;Drukuj_pkwiu=0;Drukuj_swwku=0;Grupuj_kategorie=0;"
              "Drukuj_wartosc_zakupu_R=0;Rozbijaj_na_dostawy=0;Drukuj_wartosc_zakupu_E=0;"
              "Drukuj_wartosc_sprzedazy=0;Drukuj_kod_kreskowy=0;Jednostki=0;Drukuj_plu=0;Waga=0");
}

TEST_F(StanMagazynuOptionsHost, ReopenedVariantKeepsItsDayAndPriceList) {
    // The company's second price list, not the one the list opens on.
    const std::string priceId =
        sqlite("select ID_CENY from CENA where ID_FIRMY = 1 order by ID_CENY limit 1 offset 1");
    const std::string priceName =
        sqlite("select NAZWA from CENA where ID_FIRMY = 1 and ID_CENY = " + priceId);
    ASSERT_FALSE(priceName.empty());
    const std::string id = saveVariant(
        "21", "Na dzień",
        "choose ?PAR:STAN_NA_DZIEN \"Na wybrany dzień\"\n"
        "type ?PAR:DATA_STANU 15.06.2026\npress ?PAR:DRUKUJ_CENE_SPRZEDAZY\n"
        "choose ?NazwaCeny \"" +
            priceName + "\"\npress ?WARIANT_CEN:Radio1\npress ?GRUPUJ_KATEGORIE:Radio2\n");
    const std::string saved = keys(id);
    const std::string byName = keys(id, "KLUCZ");
    EXPECT_TRUE(contains(
        saved, ";Stan_na_dzien=Na wybrany dzień;Data_stanu=" +
                   sqlite("select cast(julianday('2026-06-15') - 2378857.5 as integer)") + ";"))
        << saved;
    EXPECT_TRUE(contains(saved, ";Wariant_cen=Brutto;Drukuj_cene_sprzedazy=1;")) << saved;
    EXPECT_TRUE(contains(saved, ";Id_ceny=" + priceId + ";")) << saved;
    EXPECT_TRUE(contains(saved, ";Grupuj_kategorie=2;")) << saved;

    const auto again = host({"options", "21", "--db", database().string(), "--variant", id,
                             "--script", script("again.txt", "press ?OK\n").string()});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(keys(id, "KLUCZ"), byName);
}

}  // namespace
}  // namespace qv::stock
