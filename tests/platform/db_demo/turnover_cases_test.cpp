// The demo database's cases of the turnover summary, the document registers, the liquidity
// analysis and the returns statements, and the receipt and issue flags of every warehouse
// document.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/demo/calendar.h"
#include "tests/platform/db_demo/demo_statements_fixture.h"

namespace qv::db::demo {
namespace {

using TurnoverCases = DemoStatementsTest;
using Rows = std::vector<std::vector<std::string>>;

long long number(const std::string& text) {
    return text.empty() ? 0 : std::stoll(text);
}

TEST_F(TurnoverCases, EveryWarehouseDocumentStatesItsDirectionByItsTypesKind) {
    EXPECT_EQ(first("select count(*) from DOKUMENT_MAGAZYNOWY d join TYP_DOKUMENTU_MAGAZYNOWEGO t "
                    "on t.ID_TYPU = d.ID_TYPU where d.PRZYCHOD <> case when t.RODZAJ in "
                    "('Przychód', 'Korekta przychodu', 'MP', 'Zakup usług') then 1 else 0 end or "
                    "d.ROZCHOD <> case when t.RODZAJ in ('Rozchód', 'Korekta rozchodu', 'MW', "
                    "'Sprzedaż usług') then 1 else 0 end"),
              "0");
    // Every kind occurs, and the view shows the flags.
    EXPECT_EQ(all("select t.SYGNATURA, min(v.PRZYCHOD), max(v.PRZYCHOD), min(v.ROZCHOD), "
                  "max(v.ROZCHOD) from DOKUMENT_MAGAZYNOWY_V v join TYP_DOKUMENTU_MAGAZYNOWEGO t "
                  "on t.ID_TYPU = v.ID_TYPU where v.ID_FIRMY = 1 and t.SYGNATURA in ('PZ', 'WZ', "
                  "'PZk', 'WZk', 'MP', 'MW', 'SU', 'ZU', 'INW') group by t.SYGNATURA order by "
                  "t.SYGNATURA"),
              (Rows{{"INW", "0", "0", "0", "0"},
                    {"MP", "1", "1", "0", "0"},
                    {"MW", "0", "0", "1", "1"},
                    {"PZ", "1", "1", "0", "0"},
                    {"PZk", "1", "1", "0", "0"},
                    {"SU", "0", "0", "1", "1"},
                    {"WZ", "0", "0", "1", "1"},
                    {"WZk", "0", "0", "1", "1"},
                    {"ZU", "1", "1", "0", "0"}}));
}

TEST_F(TurnoverCases, RegisterModesServiceDocumentsAndTransfersOccur) {
    // Trade documents of the first company in every register mode the registers and the
    // turnover summary tell apart, and one that is no trade document.
    EXPECT_EQ(all("select distinct TRYBREJESTRACJI from DOKUMENT_HANDLOWY where ID_FIRMY = 1 and "
                  "TRYBREJESTRACJI in (0, 1, 3, 4, 10) order by 1"),
              (Rows{{"0"}, {"1"}, {"3"}, {"4"}, {"10"}}));
    // A purchase in mode 10, and the VAT-RR invoice the list of VAT-RR invoices leaves out.
    EXPECT_EQ(first("select count(*) from DOKUMENT_HANDLOWY where ID_FIRMY = 1 and TYP_DOKUMENTU "
                    "in ('z', 'kz') and TRYBREJESTRACJI = 10"),
              "2");
    EXPECT_GT(number(first("select count(*) from DOKUMENT_HANDLOWY where ID_FIRMY = 1 and "
                           "DOK_HANDLOWY = 0 and TYP_DOKUMENTU = 's'")),
              0);
    // The unregistered sale's goods issue is unregistered too.
    EXPECT_NE(first("select count(*) from DOKUMENT_MAGAZYNOWY m join DOKUMENT_HANDLOWY h on "
                    "h.ID_DOKUMENTU_HANDLOWEGO = m.ID_DOKUMENTU_HANDLOWEGO where "
                    "h.TRYBREJESTRACJI = 1 and m.TRYBREJESTRACJI = 1"),
              "0");
    // A service sold (SU) and one bought (ZU) in the first warehouse.
    EXPECT_EQ(all("select t.SYGNATURA, p.RODZAJ_POZYCJI, p.RODZAJ_ARTYKULU from "
                  "DOKUMENT_MAGAZYNOWY d join TYP_DOKUMENTU_MAGAZYNOWEGO t on t.ID_TYPU = "
                  "d.ID_TYPU join POZYCJA_DOKUMENTU_MAGAZYNOWEGO p on p.ID_DOK_MAGAZYNOWEGO = "
                  "d.ID_DOK_MAGAZYNOWEGO where d.ID_FIRMY = 1 and t.SYGNATURA in ('SU', 'ZU') "
                  "order by t.SYGNATURA"),
              (Rows{{"SU", "R", "U"}, {"ZU", "P", "U"}}));
    // Transfers name their target warehouse and no contractor.
    EXPECT_GT(number(first("select count(*) from DOKUMENT_MAGAZYNOWY d join "
                           "TYP_DOKUMENTU_MAGAZYNOWEGO t on t.ID_TYPU = d.ID_TYPU where "
                           "t.SYGNATURA = 'MW' and d.TRYBREJESTRACJI = 0 and "
                           "isnull(d.ID_KONTRAHENTA, 0) = 0 and d.ID_MAGAZYNU_DOCELOWEGO > 0 and "
                           "d.ID_MAGAZYNU_DOCELOWEGO <> d.ID_MAGAZYNU")),
              0);
    // Every financial type states its kind of operation; the offset moves no money.
    EXPECT_EQ(first("select count(*) from TYP_DOKUMENTU_FINANSOWEGO where RODZAJ_OPERACJI is "
                    "null or (RODZAJ_OPERACJI = 'R') <> (KIERUNEK = 'k')"),
              "0");
}

TEST_F(TurnoverCases, CustomerReturnsTakeBackPartOfAnIssue) {
    // The first return: two lines, the second of quantity 0.
    const int first15 = dayNumber(2026, 12, 15);
    EXPECT_EQ(all("select h.ILOSC > 0, h.WARTOSC > 0, h.WARTOSC_ZAKUPU > 0 from "
                  "historia_zwrotow_odbiorcow h where h.DATA = " +
                  std::to_string(first15) + " order by h.ID_POZYCJI"),
              (Rows{{"1", "1", "1"}, {"0", "0", "0"}}));
    EXPECT_GE(number(first("select count(distinct ID_DOKUMENTU) from historia_zwrotow_odbiorcow")),
              4);
    // Each return names the issue it corrects, of its customer, before it; it takes back no
    // more than was issued, at the issue's prices.
    EXPECT_EQ(first("select count(*) from historia_zwrotow_odbiorcow h join "
                    "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p on p.ID_POZ_DOK_MAG = h.ID_POZYCJI join "
                    "POZYCJA_DOKUMENTU_MAGAZYNOWEGO o on o.ID_POZ_DOK_MAG = p.ID_POZ_KORYGOWANEJ "
                    "join DOKUMENT_MAGAZYNOWY d on d.ID_DOK_MAGAZYNOWEGO = o.ID_DOK_MAGAZYNOWEGO "
                    "join DOKUMENT_MAGAZYNOWY r on r.ID_DOK_MAGAZYNOWEGO = h.ID_DOKUMENTU where "
                    "r.ID_DOK_KORYGOWANEGO <> d.ID_DOK_MAGAZYNOWEGO or d.ID_KONTRAHENTA <> "
                    "h.ID_KONTRAHENTA or d.DATA >= h.DATA or h.ILOSC > o.ILOSC or o.CENA_NETTO <> "
                    "p.CENA_NETTO"),
              "0");
}

TEST_F(TurnoverCases, SupplierReturnsGiveBackFromTheirDelivery) {
    // The returns taken from the delivery they correct, at its purchase price, and the warehouse
    // register's purchase value of their documents (their goods lines; a service counts 0).
    const std::string linked =
        "from historia_zwrotow_dostawcow h join POZYCJA_DOKUMENTU_MAGAZYNOWEGO p on "
        "p.ID_POZ_DOK_MAG = h.ID_POZYCJI join TABELA_POWIAZAN_POZYCJI t on t.ID_POZ_DOK_ROZCH = "
        "p.ID_POZ_DOK_MAG and t.ID_POZ_DOK_PRZYCH = p.ID_POZ_KORYGOWANEJ join "
        "POZYCJA_DOKUMENTU_MAGAZYNOWEGO r on r.ID_POZ_DOK_MAG = t.ID_POZ_DOK_PRZYCH join "
        "WARTOSC_ZAKUPU_DOKUMENTU_MAGAZYNOWEGO w on w.ID_DOK_MAGAZYNOWEGO = h.ID_DOKUMENTU ";
    EXPECT_GE(number(first("select count(*) " + linked)), 2);
    EXPECT_EQ(first("select count(*) " + linked +
                    "where t.ILOSC <> h.ILOSC or h.WARTOSC <= 0 or p.WARTOSC_NETTO >= 0 or "
                    "abs(h.WARTOSC_ZAKUPU - round(h.ILOSC * r.CENA_ZAKUPU, 2)) > 0.005 or "
                    "abs(w.WARTOSC_ZAKUPU_NETTO - (select sum(x.WARTOSC_ZAKUPU) from "
                    "historia_zwrotow_dostawcow x join ARTYKUL a on a.ID_ARTYKULU = x.ID_ARTYKULU "
                    "where x.ID_DOKUMENTU = h.ID_DOKUMENTU and a.RODZAJ_ARTYKULU <> 'U')) > 0.005"),
              "0");
}

// "AP 1/2026" holds November's deliveries, article rows only; "AP 2/2026" the year's, with its
// delivery rows, which add up to its article rows.
TEST_F(TurnoverCases, TwoStoredLiquidityAnalyses) {
    const Rows analyses = all(
        "select a.NUMER, (select count(*) from ANALIZA_PLYNNOSCI_POZ_V p where p.ID_ANALIZY = "
        "a.ID_ANALIZY), (select count(*) from ANALIZA_PLYNNOSCI_POZ_DOST_V d where d.ID_ANALIZY "
        "= a.ID_ANALIZY) from ANALIZA_PLYNNOSCI a order by a.NUMER");
    ASSERT_EQ(analyses.size(), 2u);
    EXPECT_EQ(analyses[0][0], "AP 1/2026");
    EXPECT_GT(number(analyses[0][1]), 0);
    EXPECT_EQ(analyses[0][2], "0");
    EXPECT_EQ(analyses[1][0], "AP 2/2026");
    EXPECT_GT(number(analyses[1][1]), number(analyses[0][1]));
    EXPECT_GT(number(analyses[1][2]), number(analyses[1][1]));
    EXPECT_EQ(first("select count(*) from ANALIZA_PLYNNOSCI_POZ p join ANALIZA_PLYNNOSCI a on "
                    "a.ID_ANALIZY = p.ID_ANALIZY join (select ID_ANALIZY, ID_ARTYKULU, "
                    "sum(SUMA_PRZYCHODOW) S, sum(STAN_DOSTAW) T, sum(WARTOSC_DOSTAW) W, "
                    "max(CZAS_DO_PIERW_SPRZED) C from ANALIZA_PLYNNOSCI_POZ_DOST group by "
                    "ID_ANALIZY, ID_ARTYKULU) d on d.ID_ANALIZY = p.ID_ANALIZY and d.ID_ARTYKULU "
                    "= p.ID_ARTYKULU where a.NUMER = 'AP 2/2026' and (abs(d.S - "
                    "p.SUMA_PRZYCHODOW) > 0.0001 or abs(d.T - p.STAN_DOSTAW) > 0.0001 or "
                    "abs(d.W - p.WARTOSC_DOSTAW) > 0.005 or d.C < p.CZAS_DO_PIERW_SPRZED)"),
              "0");
    // A delivery row is its receipt position: what is left is its quantity less everything
    // taken from it, valued at its purchase price; the first sale is the first goods issue
    // taken from it.
    EXPECT_EQ(
        first("select count(*) from ANALIZA_PLYNNOSCI_POZ_DOST d join "
              "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p on p.ID_POZ_DOK_MAG = d.ID_POZ_DOK_MAG join "
              "DOKUMENT_MAGAZYNOWY m on m.ID_DOK_MAGAZYNOWEGO = p.ID_DOK_MAGAZYNOWEGO where "
              "m.DATA <> d.DATA_DOSTAWY or m.ID_KONTRAHENTA <> d.ID_DOSTAWCY or "
              "abs(d.STAN_DOSTAW - (p.ILOSC - isnull((select sum(t.ILOSC) from "
              "TABELA_POWIAZAN_POZYCJI t where t.ID_POZ_DOK_PRZYCH = p.ID_POZ_DOK_MAG), 0))) "
              "> 0.0001 or abs(d.WARTOSC_DOSTAW - round(d.STAN_DOSTAW * p.CENA_ZAKUPU, 2)) > "
              "0.005 or d.DATA_DOSTAWY + d.CZAS_DO_PIERW_SPRZED <> isnull((select "
              "min(w.DATA) from TABELA_POWIAZAN_POZYCJI t join POZYCJA_DOKUMENTU_MAGAZYNOWEGO "
              "i on i.ID_POZ_DOK_MAG = t.ID_POZ_DOK_ROZCH join DOKUMENT_MAGAZYNOWY w on "
              "w.ID_DOK_MAGAZYNOWEGO = i.ID_DOK_MAGAZYNOWEGO join TYP_DOKUMENTU_MAGAZYNOWEGO "
              "y on y.ID_TYPU = w.ID_TYPU where t.ID_POZ_DOK_PRZYCH = p.ID_POZ_DOK_MAG and "
              "y.RODZAJ = 'Rozchód'), " +
              std::to_string(dayNumber(2026, 12, 31)) + ")"),
        "0");
    // Some deliveries sold out, some not; the days are never negative; every delivery names its
    // supplier.
    EXPECT_EQ(all("select min(CZAS_DO_PIERW_SPRZED) >= 0, min(CZAS_SPRZED) >= 0, "
                  "sum(STAN_DOSTAW = 0) > 0, sum(STAN_DOSTAW > 0) > 0, count(DOSTAWCA) = count(*) "
                  "from ANALIZA_PLYNNOSCI_POZ_DOST_V"),
              (Rows{{"1", "1", "1", "1", "1"}}));
}

}  // namespace
}  // namespace qv::db::demo
