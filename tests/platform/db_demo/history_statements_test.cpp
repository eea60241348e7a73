// What the receipt and issue histories and the state of deliveries meet in the demo database:
// the history cases' corrections of each kind, gross documents, cartons, a service and the marks
// of two users, read through the positions' view, the receipt history's purchase value and the
// state of deliveries' table function.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/db_demo/demo_statements_fixture.h"

namespace qv::db::demo {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class HistoryStatements : public DemoStatementsTest {
  protected:
    static std::string article(const std::string& index) {
        return first("select ID_ARTYKULU from ARTYKUL where INDEKS_KATALOGOWY = '" + index + "'");
    }
};

// Received quantity, quantity left and net purchase value per article, as the receipt history
// sums them over the pairs of positions.
TEST_F(HistoryStatements, ReceiptsSumOverTheirCorrectionsPerArticle) {
    const std::string value =
        "case when r.POZ_KOREKTY is null  then case when dm.brutto_netto='Netto' then "
        "ROUND(round(r.ILOSC / r.PRZELICZNIK,4) * r.CENA_NETTO_RAP,2) else  "
        "dbo.QD_Func_ObliczNetto(ROUND(round(r.ILOSC / r.PRZELICZNIK,4) * r.CENA_BRUTTO_RAP,2),"
        "r.kod_vat) end   else case when dm.brutto_netto='Netto' then ROUND(round(r.ILOSC / "
        "r.PRZELICZNIK,4) * r.CENA_NETTO_RAP,2) - ROUND(round(pk.ILOSC / pk.PRZELICZNIK,4) * "
        "pk.CENA_NETTO_RAP,2) else dbo.QD_Func_ObliczNetto(ROUND(round(r.ILOSC / "
        "r.PRZELICZNIK,4) * r.CENA_BRUTTO_RAP,2),r.kod_vat)-dbo.QD_Func_ObliczNetto(ROUND("
        "round(pk.ILOSC / pk.PRZELICZNIK,4) * pk.CENA_BRUTTO_RAP,2),pk.kod_vat) end end ";
    EXPECT_EQ(
        all("select a.INDEKS_KATALOGOWY, sum(case when r.POZ_KOREKTY is null then r.ILOSC else "
            "r.ILOSC - pk.ILOSC end), sum(case when r.POZ_KOREKTY is null then r.ILOSC - "
            "r.WYDANO else r.ILOSC-r.WYDANO-pk.ILOSC+pk.WYDANO end), sum((" +
            value +
            ")) from A1_POZYCJA pk, A1_POZYCJA r, DOKUMENT_MAGAZYNOWY DM, artykul a where "
            "r.ID_POZ_KORYGOWANEJ = pk.ID_POZ_DOK_MAG and DM.ID_DOK_MAGAZYNOWEGO="
            "pk.ID_DOK_MAGAZYNOWEGO and r.ID_ARTYKULU = a.ID_ARTYKULU and a.INDEKS_KATALOGOWY "
            "like 'HI-%' and r.RODZAJ_POZYCJI = 'P' and r.TRYBREJESTRACJI = 0 and "
            "r.RODZAJ_ARTYKULU <>'U' group by a.INDEKS_KATALOGOWY order by 1"),
        (Rows{// 10 @ 36.90 gross, corrected in nothing; 6 issued.
              {"HI-KAWA", "10.0", "4.0", "300.0"},
              // 40 @ 7.60 corrected to 36; 25 issued, 5 taken back, 5 held unregistered.
              {"HI-OLEJ", "36.0", "16.0", "273.6"},
              // 12 cartons of four @ 60.00, corrected in price to 62.00; 28 pieces issued.
              {"HI-RYZ", "48.0", "20.0", "744.0"}}));
}

// id's article, delivered, issued, reserved, last correction of the delivery.
TEST_F(HistoryStatements, DeliveriesFollowTheMarksOfEachUser) {
    const auto deliveries = [](const std::string& mode, const std::string& user) {
        return all(
            "select a.INDEKS_KATALOGOWY, t.bylo, t.wydano, t.zarezerwowano, "
            "case when t.numer_ost_kor = '' then '' else 'PZk' end from "
            "QF_Func_RozchodyDostawArtykulow(" +
            mode + "," + user +
            ",81819,99999) t inner join POZYCJA_DOKUMENTU_MAGAZYNOWEGO p on "
            "(p.ID_POZ_DOK_MAG = t.id_pozycji) inner join ARTYKUL a on (a.ID_ARTYKULU = "
            "p.ID_ARTYKULU) where a.INDEKS_KATALOGOWY like 'HI-%' order by t.id_pozycji");
    };
    // User 1's marked documents: the net PZ and its PZk.
    EXPECT_EQ(deliveries("1", "1"), (Rows{{"HI-OLEJ", "40.0", "20.0", "5.0", "PZk"},
                                          {"HI-RYZ", "48.0", "28.0", "0.0", "PZk"},
                                          {"HI-TRANS", "1.0", "0.0", "0.0", ""},
                                          {"HI-OLEJ", "-4.0", "0.0", "0.0", ""},
                                          {"HI-RYZ", "0.0", "0.0", "0.0", ""}}));
    // User 2's: the gross PZ alone.
    EXPECT_EQ(deliveries("1", "2"), (Rows{{"HI-KAWA", "10.0", "6.0", "0.0", "PZk"}}));
    // Marked articles: oil and rice for user 1, coffee for user 2.
    EXPECT_EQ(deliveries("10", "1").size(), 4u);
    EXPECT_EQ(deliveries("10", "2").size(), 2u);
    EXPECT_EQ(deliveries("0", "1").size(), 7u);
}

}  // namespace
}  // namespace qv::db::demo
