// The receipt and issue history option windows from the host on the demo database: `quorvane
// options 6`, `options 59` and `options 7` answered by scripts, the variants read back in the
// order the windows wrote them.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/host_report_fixture.h"

namespace qv::testing {
namespace {

class HistoryOptionsHost : public HostReportFixture {
  protected:
    static void SetUpTestSuite() { openWork("qv_history_options_host"); }

    // The variant's keys and values in the order they were written.
    static std::string keys(const std::string& variant) {
        return sqliteRows(
            "select KLUCZ || '=' || WARTOSC from WARIANT_PARAMETR where ID_WARIANTU = " + variant +
            " order by rowid");
    }
    static Result options(const std::string& report, const std::string& name,
                          const std::string& steps) {
        return host({"options", report, "--db", database().string(), "--script",
                     script(name + ".txt", steps).string()});
    }
};

TEST_F(HistoryOptionsHost, ReceiptsSaveAPriceGroupAPriceListAndASignature) {
    const std::string group = sqlite(
        "select ID_GRUPY from GRUPA_KONTRAHENTA where ID_FIRMY = 1 order by NAZWA, ID_GRUPY");
    const std::string priceId =
        sqlite("select ID_CENY from CENA where ID_FIRMY = 1 order by ID_CENY limit 1 offset 1");
    const std::string priceName =
        sqlite("select NAZWA from CENA where ID_FIRMY = 1 and ID_CENY = " + priceId);
    ASSERT_FALSE(group.empty());
    ASSERT_FALSE(priceName.empty());
    const std::string id =
        saveVariant("6", "Przychody grupy",
                    "press ?DOSTAWCA:Radio3\npress ?BUTTON6\nchoose ?Browse 1\npress ?Select\n"
                    "press ?ZAKUPSPRZEDAZ:Radio1\nchoose ?NAZWACENY \"" +
                        priceName +
                        "\"\npress ?BRUTTONETTO:Radio1\n"
                        "press ?L_DOKUMENTY:Radio1\ntype ?PAR:SYG1 PZ\npress ?PAR:FAKTUROWANE\n");
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(keys(id),
              "Szczegoly=0;GrupujWKategorie=1;GrupujCenami=0;BruttoNetto=1;ZakupSprzedaz=1;"
              "ZapytajOKontrahenta=0;ZapytajOGrupe=0;Dostawca=3;IdKontrahenta=0;IdCeny=" +
                  priceId + ";IdGrupy=" + group +
                  ";ZapytajOCene=0;IdKategorii=0;Fakturowane=1;Syg1=PZ;Syg2=;Syg3=;Syg4=");
}

// Opened for the state of deliveries the upper levels cannot be chosen: the script that picks
// one fails, and a variant saved there is at the detailed level.
TEST_F(HistoryOptionsHost, TheStateOfDeliveriesStaysAtTheDetailedLevel) {
    const Result refused = options("59", "level59",
                                   "window \"Edycja wariantu\"\ntype ?NAZWAWARIANTU Dostawy\n"
                                   "press ?SZCZEGOLY:Radio1\npress ?OK\n");
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_TRUE(contains(refused.out + refused.err, "?SZCZEGOLY:Radio1"))
        << refused.out << refused.err;
    EXPECT_EQ(sqlite("select count(*) from WARIANT where ID_RAPORTU = 59 and NAZWA = 'Dostawy'"),
              "0");

    const std::string id =
        saveVariant("59", "Dostawy po kontrahentach", "press ?GRUPUJWKATEGORIE2:Radio2\n");
    EXPECT_TRUE(contains(keys(id), "Szczegoly=0;GrupujWKategorie=2;")) << keys(id);

    const std::string level1 =
        saveVariant("6", "Pozycje", "press ?SZCZEGOLY:Radio1\npress ?PAR:GRUPUJWKATEGORIE\n");
    EXPECT_TRUE(contains(keys(level1), "Szczegoly=1;GrupujWKategorie=1;")) << keys(level1);
}

// The issues at real prices: no price list; a signature no type has opens the lookup, which is
// closed, and the next one typed is taken.
TEST_F(HistoryOptionsHost, IssuesSaveRealPricesAndALookedUpSignature) {
    const Result made = options("7", "rozchody",
                                "window \"Edycja wariantu\"\n"
                                "type ?NAZWAWARIANTU \"Rozchody rzeczywiste\"\n"
                                "press ?ZAKUPSPRZEDAZ:Radio2\npress ?L_DOKUMENTY:Radio1\n"
                                "type ?PAR:SYG1 QQQ\npress ?Close\n"
                                "type ?PAR:SYG1 WZ\npress ?OK\n");
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const std::string id = sqlite(
        "select ID_WARIANTU from WARIANT where ID_RAPORTU = 7 and NAZWA = "
        "'Rozchody rzeczywiste'");
    ASSERT_FALSE(id.empty()) << made.out;
    EXPECT_TRUE(contains(made.out, "Variant: Rozchody rzeczywiste (id " + id + ")")) << made.out;
    EXPECT_EQ(keys(id),
              "Szczegoly=0;GrupujWKategorie=1;GrupujCenami=0;BruttoNetto=0;ZakupSprzedaz=2;"
              "ZapytajOKontrahenta=0;ZapytajOGrupe=0;Dostawca=0;IdKontrahenta=0;IdCeny=0;"
              "IdGrupy=0;ZapytajOCene=0;IdKategorii=0;Fakturowane=0;Syg1=WZ;Syg2=;Syg3=;Syg4=");
}

}  // namespace
}  // namespace qv::testing
