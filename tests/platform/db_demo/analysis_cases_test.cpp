// The demo database's cases of the detailed histories, the goods ranking and the issue-document
// register: deliveries wholly, partly and never issued, or issued only long ago, as the
// generator's linking step took the issues from them; receipt corrections; issues without a
// trade document; prices for one of two articles of one name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/demo/calendar.h"
#include "tests/platform/db_demo/demo_statements_fixture.h"

namespace qv::db::demo {
namespace {

using AnalysisCases = DemoStatementsTest;
using Rows = std::vector<std::vector<std::string>>;

TEST_F(AnalysisCases, TwoArticlesOfOneNameOnlyOneWithAPrice) {
    EXPECT_EQ(all("select a.INDEKS_KATALOGOWY, a.ID_MAGAZYNU, (select count(*) from "
                  "CENA_ARTYKULU c where c.ID_ARTYKULU = a.ID_ARTYKULU) from ARTYKUL a where "
                  "a.NAZWA = 'Kawa Arabica analiz 1 kg' order by 1"),
              (Rows{{"AN-KAWA-1", "1", "1"}, {"AN-KAWA-2", "1", "0"}}));
}

// What is left of each delivery, and the last day an issue took from it: wholly issued in
// December, partly issued, never issued (and the correction that adds 2 pieces to it), wholly
// issued only in July.
TEST_F(AnalysisCases, DeliveriesWhollyPartlyNeverAndLongAgoIssued) {
    EXPECT_EQ(
        all("select d.NUMER, a.INDEKS_KATALOGOWY, cast(s.ILOSC as int), cast("
            "s.POZOSTALO_BEZ_REZERWACJI as int), coalesce((select max(di.DATA) from "
            "TABELA_POWIAZAN_POZYCJI t join POZYCJA_DOKUMENTU_MAGAZYNOWEGO i on "
            "i.ID_POZ_DOK_MAG = t.ID_POZ_DOK_ROZCH join DOKUMENT_MAGAZYNOWY di on "
            "di.ID_DOK_MAGAZYNOWEGO = i.ID_DOK_MAGAZYNOWEGO where t.ID_POZ_DOK_PRZYCH = "
            "s.IdPozycji), 0) from WIDOK_POZYCJASTANU s join DOKUMENT_MAGAZYNOWY d on "
            "d.ID_DOK_MAGAZYNOWEGO = s.IdDokumentuMagazynowego join ARTYKUL a on "
            "a.ID_ARTYKULU = s.IdArtykulu where d.NUMER like 'PZ%/AN/%' order by "
            "s.IdPozycji"),
        (Rows{{"PZ 1/AN/2026", "AN-KAWA-1", "8", "0", std::to_string(dayNumber(2026, 12, 14))},
              {"PZ 2/AN/2026", "AN-KAWA-1", "10", "6", std::to_string(dayNumber(2026, 12, 15))},
              {"PZ 3/AN/2026", "AN-KAWA-1", "10", "10", "0"},
              {"PZk 4/AN/2026", "AN-KAWA-1", "0", "0", "0"},
              {"PZk 5/AN/2026", "AN-KAWA-1", "2", "2", "0"},
              {"PZ 6/AN/2026", "AN-KAWA-2", "6", "0", std::to_string(dayNumber(2026, 7, 10))},
              {"PZ 8/AN/2026", "AN-KAWA-2", "5", "5", "0"}}));
    // The corrections as the receipt history reads them: the price alone (2), the quantity (1).
    EXPECT_EQ(all("select NUMERDM, KOREKTA from HISTORIA_PRZYCHODOW where NUMERDM like "
                  "'PZk%/AN/%' order by 1"),
              (Rows{{"PZk 4/AN/2026", "2"}, {"PZk 5/AN/2026", "1"}}));
}

// The issues name no trade document; the one with a service line has two rows in the
// register's view, its values before and after the position's and the invoice's discounts all
// different; the service costs 0. Service sales ("SU") stand in the same warehouse.
TEST_F(AnalysisCases, IssuesWithoutTradeDocumentAndTheirRegisterRows) {
    EXPECT_EQ(first("select count(*) from HISTORIA_ROZCHODOW where NUMERDM like 'WZ%/AN/%' and "
                    "ID_DOKUMENTU_HANDLOWEGO is null"),
              "4");
    EXPECT_EQ(all("select count(*), sum(z.WARTOSC_NETTO_R0 > z.WARTOSC_NETTO_R1), "
                  "sum(z.WARTOSC_NETTO_R1 > z.WARTOSC_NETTO_R2), sum(z.WARTOSC_ZAKUPU = 0) from "
                  "ZESTAWIENIE_DOKUMENTOW_WYDANIA z join DOKUMENT_MAGAZYNOWY d on "
                  "d.ID_DOK_MAGAZYNOWEGO = z.ID_DOKUMENTU where d.NUMER = 'WZ 10/AN/2026'"),
              (Rows{{"2", "1", "2", "1"}}));
    EXPECT_NE(first("select count(*) from DOKUMENT_MAGAZYNOWY d join TYP_DOKUMENTU_MAGAZYNOWEGO "
                    "t on t.ID_TYPU = d.ID_TYPU where d.ID_MAGAZYNU = 1 and t.SYGNATURA = 'SU' "
                    "and d.ROZCHOD = 1"),
              "0");
}

}  // namespace
}  // namespace qv::db::demo
