// What the turnover summary, the document registers, the liquidity analysis and the returns
// statements read of the schema: the receipt and issue flags of warehouse documents, a
// document's purchase value, the paid total of trade documents, the financial types' direction,
// the stored analyses and the returns, on a small fixture whose values are worked out by hand;
// and the statements themselves, as the reports send them, run through the bridge.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/demo/generator_parts.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "tests/support/db_rows.h"

namespace qv::db {
namespace {

using qv::testing::Rows;

// Types of every kind, one document of each (the document's id is its type's), a correction of
// an issue in register mode 1, two articles (goods and a service), a customer and a supplier.
// The issue WZ sells 4 pieces at 10.00 less 10 % (9.00 a piece) and a service; its goods came
// from two deliveries (3 at 6.00, gross 7.38; 1 at 6.50, gross 8.00). The return WZk takes 2
// pieces back (a line of quantity 0 beside it, and its after-state issue line); the correction
// PZk gives 1 piece back to the supplier at 6.50.
constexpr const char* kFixture = R"sql(
insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, NAZWA, SYMBOL) values (1, 1, 'Magazyn główny', 'MG'),
  (2, 1, 'Magazyn drugi', 'M2');
insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA) values (1, 1, 'Hurtownia Alfa'),
  (2, 1, 'Sklep Beta');
insert into JEDNOSTKA (ID_JEDNOSTKI, ID_FIRMY, SKROT, PRZELICZNIK) values (1, 1, 'szt', 1);
insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, NAZWA, INDEKS_KATALOGOWY, ID_JEDNOSTKI,
  RODZAJ_ARTYKULU) values (1, 1, 'Kawa ziarnista', 'KAW-1', 1, 'T'), (2, 1, 'Transport', 'TR', 1, 'U');
insert into TYP_DOKUMENTU_MAGAZYNOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, RODZAJ) values
  (1, 1, 'PZ', 'Przychód'), (2, 1, 'WZ', 'Rozchód'), (3, 1, 'PZk', 'Korekta przychodu'),
  (4, 1, 'WZk', 'Korekta rozchodu'), (5, 1, 'MP', 'MP'), (6, 1, 'MW', 'MW'),
  (7, 1, 'SU', 'Sprzedaż usług'), (8, 1, 'ZU', 'Zakup usług'), (9, 1, 'INW', 'Inwentaryzacja');
insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, ID_TYPU, NUMER, DATA,
  ID_KONTRAHENTA, TRYBREJESTRACJI, ID_MAGAZYNU_DOCELOWEGO) values
  (1, 1, 1, 1, 'PZ 1', 82400, 1, 0, null), (2, 1, 1, 2, 'WZ 1', 82401, 2, 0, null),
  (3, 1, 1, 3, 'PZk 1', 82402, 1, 0, null), (4, 1, 1, 4, 'WZk 1', 82403, 2, 0, null),
  (5, 1, 1, 5, 'MP 1', 82404, null, 0, 2), (6, 1, 1, 6, 'MW 1', 82404, null, 0, 2),
  (7, 1, 1, 7, 'SU 1', 82405, 2, 0, null), (8, 1, 1, 8, 'ZU 1', 82405, 1, 0, null),
  (9, 1, 1, 9, 'INW 1', 82406, null, 0, null), (10, 1, 1, 4, 'WZk 2', 82407, 2, 1, null);
insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, ID_MAGAZYNU,
  ID_ARTYKULU, ILOSC, PRZELICZNIK, CENA_NETTO, RABAT, WARTOSC_NETTO, CENA_ZAKUPU,
  RODZAJ_ARTYKULU, RODZAJ_POZYCJI) values
  (11, 1, 1, 1, 4, 1, 6, 0, 24, 6, 'T', 'P'),
  (21, 2, 1, 1, 4, 1, 10, -10, 36, 6, 'T', 'R'),
  (22, 2, 1, 2, 1, 1, 50, 0, 50, 0, 'U', 'R'),
  (31, 3, 1, 1, 1, 1, 6.5, 0, -6.5, 6.5, 'T', 'R'),
  (41, 4, 1, 1, 2, 1, 10, -10, -18, 6, 'T', 'P'),
  (42, 4, 1, 1, 0, 1, 10, -10, 0, 6, 'T', 'P'),
  (43, 4, 1, 1, 2, 1, 10, -10, 18, 6, 'T', 'R'),
  (61, 6, 1, 1, 2, 1, 6, 0, 12, 6, 'T', 'R'),
  (101, 10, 1, 1, 1, 1, 10, -10, -9, 6, 'T', 'P');
insert into HIST_MAG_POM_POZ (ID_HIST, ID_POZ_ROZCH, ID_POZ_PRZYCH, ILOSC, CENA_ZAKUPU,
  CENA_ZAKUPU_BRUTTO) values (1, 21, 11, 3, 6, 7.38), (2, 21, 12, 1, 6.5, 8),
  (3, 22, 11, 1, 40, 49.2);
insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, ZAPLACONO) values (1, 1, 123.45),
  (2, 1, null);
insert into TYP_DOKUMENTU_FINANSOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, NAZWA, ZNAK,
  RODZAJ_OPERACJI) values (1, 1, 'KP', 'Kasa przyjmie', 1, 'K'), (2, 1, 'BW', 'Bank wypłaci', -1, 'B'),
  (3, 1, 'K', 'Kompensata', 0, 'R');
insert into ANALIZA_PLYNNOSCI (ID_ANALIZY, ID_FIRMY, ID_MAGAZYNU, NUMER) values (7, 1, 1, 'AP 1');
insert into ANALIZA_PLYNNOSCI_POZ (ID_POZYCJI, ID_ANALIZY, ID_ARTYKULU, SUMA_PRZYCHODOW,
  CZAS_DO_PIERW_SPRZED, CZAS_SPRZED, STAN_DOSTAW, WARTOSC_DOSTAW) values (1, 7, 1, 4, 1, 0, 0, 0);
insert into ANALIZA_PLYNNOSCI_POZ_DOST (ID_POZYCJI, ID_ANALIZY, ID_ARTYKULU, ID_POZ_DOK_MAG,
  DATA_DOSTAWY, ID_DOSTAWCY, SUMA_PRZYCHODOW, CZAS_DO_PIERW_SPRZED, CZAS_SPRZED, STAN_DOSTAW,
  WARTOSC_DOSTAW) values (1, 7, 1, 11, 82400, 1, 4, 1, 0, 0, 0);
)sql";

class TurnoverSchemaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = SqliteConnection::open(":memory:");
        applySchema(*db_);
        db_->executeNative(kFixture);
    }

    // Every row of a plain SQLite statement (amounts formatted by the statement itself).
    Rows native(const std::string& sql) { return qv::testing::allRows(*db_->runPrepared(sql, {})); }

    std::unique_ptr<SqliteConnection> db_;
};

TEST_F(TurnoverSchemaTest, ReceiptAndIssueFlagsFollowTheTypesKind) {
    // Written 0 until the generator's last step states them.
    EXPECT_EQ(
        native("select count(*) from DOKUMENT_MAGAZYNOWY where PRZYCHOD <> 0 or ROZCHOD <> 0"),
        (Rows{{"0"}}));
    demo::Run run(*db_, demo::Options{});
    demo::settleWarehouseDirections(run);
    EXPECT_EQ(native("select SYGNATURA, PRZYCHOD, ROZCHOD from DOKUMENT_MAGAZYNOWY_V where "
                     "ID_DOK_MAGAZYNOWEGO < 10 order by ID_DOK_MAGAZYNOWEGO"),
              (Rows{{"PZ", "1", "0"},
                    {"WZ", "0", "1"},
                    {"PZk", "1", "0"},
                    {"WZk", "0", "1"},
                    {"MP", "1", "0"},
                    {"MW", "0", "1"},
                    {"SU", "0", "1"},
                    {"ZU", "1", "0"},
                    {"INW", "0", "0"}}));
}

TEST_F(TurnoverSchemaTest, PaidTotalIsThePaidAmount) {
    EXPECT_EQ(native("select ID_DOKUMENTU_HANDLOWEGO, RAZEM_ZAPLACONO from DOKUMENT_HANDLOWY order "
                     "by 1"),
              (Rows{{"1", "123.45"}, {"2", "NULL"}}));
    db_->executeNative(
        "update DOKUMENT_HANDLOWY set ZAPLACONO = 10 where ID_DOKUMENTU_HANDLOWEGO = 2");
    EXPECT_EQ(native("select RAZEM_ZAPLACONO from DOKUMENT_HANDLOWY where "
                     "ID_DOKUMENTU_HANDLOWEGO = 2"),
              (Rows{{"10.0"}}));
}

// The direction is 'w', 'y' or 'k' by the sign, never 'c': a condition "kierunek<>'c'" leaves
// every type in.
TEST_F(TurnoverSchemaTest, FinancialTypesDirectionIsNeverC) {
    EXPECT_EQ(native("select SYGNATURA, KIERUNEK, RODZAJ_OPERACJI from TYP_DOKUMENTU_FINANSOWEGO "
                     "where KIERUNEK <> 'c' order by RODZAJ_OPERACJI desc"),
              (Rows{{"K", "k", "R"}, {"KP", "w", "K"}, {"BW", "y", "B"}}));
}

// The issue's goods at their deliveries: 3 × 6.00 + 1 × 6.50 = 24.50 net, 3 × 7.38 + 1 × 8.00 =
// 30.14 gross; the service counts 0. A document whose issues name no delivery has NULL sums; one
// without issue positions has no row.
TEST_F(TurnoverSchemaTest, PurchaseValueOfADocumentSumsItsIssuesDeliveries) {
    EXPECT_EQ(native("select ID_DOK_MAGAZYNOWEGO, printf('%.2f', WARTOSC_ZAKUPU_NETTO), "
                     "printf('%.2f', WARTOSC_ZAKUPU_BRUTTO), WARTOSC_ZAKUPU_NETTO is null from "
                     "WARTOSC_ZAKUPU_DOKUMENTU_MAGAZYNOWEGO order by 1"),
              (Rows{{"2", "24.50", "30.14", "0"},
                    {"3", "0.00", "0.00", "1"},
                    {"4", "0.00", "0.00", "1"},
                    {"6", "0.00", "0.00", "1"}}));
}

// A return from a customer is a receipt line of a correction of an issue in register mode 0: the
// 2 pieces at 9.00 (18.00 taken back, bought at 6.00: 12.00) and the line of quantity 0; the
// issue line of the correction and the correction in mode 1 are no returns. A return to a
// supplier is an issue line of a correction of a receipt.
TEST_F(TurnoverSchemaTest, ReturnViewsListTheLinesTakenAndGivenBack) {
    const std::string columns =
        "select ID_DOKUMENTU, ID_POZYCJI, ID_ARTYKULU, DATA, NUMER, NAZWA_KONTRAHENTA, "
        "printf('%.4f', ILOSC), printf('%.2f', CENA_NETTO_R), printf('%.2f', WARTOSC), "
        "printf('%.2f', WARTOSC_ZAKUPU) from ";
    EXPECT_EQ(
        native(columns + "historia_zwrotow_odbiorcow order by ID_POZYCJI"),
        (Rows{{"4", "41", "1", "82403", "WZk 1", "Sklep Beta", "2.0000", "9.00", "18.00", "12.00"},
              {"4", "42", "1", "82403", "WZk 1", "Sklep Beta", "0.0000", "9.00", "0.00", "0.00"}}));
    EXPECT_EQ(native(columns + "historia_zwrotow_dostawcow order by ID_POZYCJI"),
              (Rows{{"3", "31", "1", "82402", "PZk 1", "Hurtownia Alfa", "1.0000", "6.50", "6.50",
                     "6.50"}}));
}

TEST_F(TurnoverSchemaTest, AnalysisViewsNameTheArticleUnitAndSupplier) {
    EXPECT_EQ(native("select ID_ANALIZY, NAZWA, INDEKS_KATALOGOWY, SKROT, ID_ARTYKULU from "
                     "ANALIZA_PLYNNOSCI_POZ_V"),
              (Rows{{"7", "Kawa ziarnista", "KAW-1", "szt", "1"}}));
    EXPECT_EQ(native("select ID_ANALIZY, ID_ARTYKULU, DATA_DOSTAWY, DOSTAWCA, SKROT from "
                     "ANALIZA_PLYNNOSCI_POZ_DOST_V"),
              (Rows{{"7", "1", "82400", "Hurtownia Alfa", "szt"}}));
}

// The statements of the turnover summary, the registers, the liquidity analysis and the returns
// statements, as the reports send them (T-SQL), run through the bridge on the fixture.
TEST_F(TurnoverSchemaTest, ReportStatementsRunThroughTheBridge) {
    const std::vector<std::string> statements = {
        "select t.nazwa, s.netto, s.brutto from TYP_DOKUMENTU_HANDLOWEGO t, (select id_typu, "
        "sum(wartosc_netto) netto, sum(wartosc_brutto) brutto  from DOKUMENT_HANDLOWY  where "
        "id_firmy = 1  and DATA_SPRZEDAZY between 82000 and 99999  and DOK_HANDLOWY = 1  and "
        "TRYBREJESTRACJI in (0,3)   and TYP_DOKUMENTU in ('s','ks')  and  ID_MAGAZYNU=1  group "
        "by id_typu) s where s.id_typu = t.id_typu order by t.id_typu",
        "select forma_platnosci, sum(wartosc_brutto), sum(razem_zaplacono)  from "
        "DOKUMENT_HANDLOWY  where id_firmy = 1  and DATA_SPRZEDAZY between 82000 and 99999  and "
        "TYP_DOKUMENTU in ('z','kz')   and DOK_HANDLOWY = 1  and TRYBREJESTRACJI in (0,10)   "
        "group by forma_platnosci",
        "select t.sygnatura +' - ' +t.nazwa,t.kierunek,sum(isnull(d.kwota,0)) from "
        "typ_dokumentu_finansowego t left outer join  dokument_finansowy d on d.id_typu=t.id_typu "
        " and t.id_firmy = 1 and trybrejestracji=0 and d.DATA between 82000 and 99999 where "
        "t.kierunek<>'c'  group by t.sygnatura, t.nazwa, t.kierunek,t.rodzaj_operacji  order by "
        "t.rodzaj_operacji DESC ",
        "select sum(isnull(wartosc_brutto,0)) from rozrachunek_v  where (wartosc_brutto)>0 and "
        "id_firmy = 1 and typ_platnika='k' and rodzaj<>'P'  and DATA_WYSTAWIENIA between 82000 "
        "and 99999",
        "select t.sygnatura +' - ' +t.nazwa, s.netto, s.brutto from TYP_DOKUMENTU_MAGAZYNOWEGO t, "
        "(select id_typu, sum(wartosc_netto) netto, sum(wartosc_brutto) brutto  from "
        "DOKUMENT_MAGAZYNOWY  where id_magazynu = 1  and ID_DOKUMENTU_HANDLOWEGO is not NULL  and "
        "DATA between 82000 and 99999  and PRZYCHOD=1  and TRYBREJESTRACJI = 0  group by id_typu) "
        "s where s.id_typu = t.id_typu and t.sygnatura not in ('SU','ZU')  order by t.id_typu",
        "select t.sygnatura +' - ' +t.nazwa, s.netto, s.brutto from TYP_DOKUMENTU_MAGAZYNOWEGO t, "
        "(select d.id_typu, sum(z.wartosc_zakupu_netto) netto,sum(z.wartosc_zakupu_brutto) brutto"
        "  from DOKUMENT_MAGAZYNOWY d,WARTOSC_ZAKUPU_DOKUMENTU_MAGAZYNOWEGO z  where "
        "d.id_magazynu = 1   and d.id_dok_magazynowego=z.id_dok_magazynowego  and d.DATA between "
        "82000 and 99999  and d.ROZCHOD=1  and d.TRYBREJESTRACJI = 0  group by d.id_typu) s where "
        "s.id_typu = t.id_typu order by t.id_typu",
        "select count(*) from dokument_magazynowy_v a       LEFT OUTER JOIN dokument_handlowy dh "
        "ON (a.id_dokumentu_handlowego = dh.id_dokumentu_handlowego)      LEFT OUTER JOIN "
        "kontrahent k ON (a.id_kontrahenta = k.id_kontrahenta)      LEFT OUTER JOIN magazyn m ON "
        "(a.id_magazynu_docelowego = m.id_magazynu)      LEFT OUTER JOIN "
        "WARTOSC_ZAKUPU_DOKUMENTU_MAGAZYNOWEGO w ON (a.id_dok_magazynowego = "
        "w.id_dok_magazynowego) where  a.id_magazynu=1 and  a.data between 82000 and 99999 and "
        "a.trybrejestracji=0 ",
        "select a.numer, a.data, a.wartosc_netto, a.wartosc_brutto, k.nazwa, dh.numer, "
        "dh.data_wystawienia, m.nazwa, w.wartosc_zakupu_netto, w.wartosc_zakupu_brutto, "
        "a.PRZYCHOD from dokument_magazynowy_v a LEFT OUTER JOIN dokument_handlowy dh ON "
        "(a.id_dokumentu_handlowego = dh.id_dokumentu_handlowego) LEFT OUTER JOIN kontrahent k "
        "ON (a.id_kontrahenta = k.id_kontrahenta) LEFT OUTER JOIN magazyn m ON "
        "(a.id_magazynu_docelowego = m.id_magazynu) LEFT OUTER JOIN (select "
        "p.ID_DOK_MAGAZYNOWEGO, sum(case when p.RODZAJ_ARTYKULU <> 'U' then w.WARTOSC_ZAKUPU "
        "else 0 end) WARTOSC_ZAKUPU_NETTO, sum(case when p.RODZAJ_ARTYKULU <> 'U' then "
        "w.WARTOSC_ZAKUPU_BRUTTO else 0 end) WARTOSC_ZAKUPU_BRUTTO from "
        "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p LEFT OUTER JOIN HIST_MAG_POM w ON (p.ID_POZ_DOK_MAG = "
        "w.ID_POZ) where p.RODZAJ_POZYCJI = 'R' group by p.ID_DOK_MAGAZYNOWEGO) w ON "
        "(a.id_dok_magazynowego = w.id_dok_magazynowego) where  a.id_magazynu=1 and  a.data "
        "between 82000 and 99999 and a.trybrejestracji=0  order by a.data",
        "select  case when isnull(k.nazwa_pelna,'')='' then k.nazwa else k.nazwa_pelna end, "
        "a.data_wystawienia, a.wartosc_netto, a.wartosc_brutto, a.numer, a.typ_dokumentu  from "
        "dokument_handlowy a INNER JOIN       kontrahent k ON a.id_kontrahenta = k.id_kontrahenta "
        " where  a.id_firmy=1 and a.data_wystawienia between 82000 and 99999 and a.dok_handlowy "
        "= 1  and a.trybrejestracji <> 1 and a.trybrejestracji <> 10 and a.trybrejestracji <> 4 "
        " order by a.data_wystawienia",
        "select count(*) from analiza_plynnosci_poz_v a where A.ID_ARTYKULU>0 and "
        "a.id_analizy=7",
        "select a.nazwa,a.indeks_katalogowy,a.SUMA_PRZYCHODOW,a.SKROT,a.CZAS_DO_PIERW_SPRZED,"
        "a.CZAS_SPRZED,       a.STAN_DOSTAW,a.WARTOSC_DOSTAW,a.id_artykulu from "
        "ANALIZA_PLYNNOSCI_POZ_V a where A.ID_ARTYKULU>0 and a.id_analizy=7 order by A.NAZWA "
        "DESC",
        "select a.data_dostawy,a.dostawca,a.SUMA_PRZYCHODOW,a.SKROT,a.CZAS_DO_PIERW_SPRZED,"
        "a.CZAS_SPRZED,       a.STAN_DOSTAW,a.WARTOSC_DOSTAW from ANALIZA_PLYNNOSCI_POZ_DOST_V a "
        "where  a.id_analizy=7 and a.id_artykulu=1 order by a.data_dostawy",
        "select a.nazwa, h.data, h.ilosc, h.cena_netto_r, h.wartosc, h.wartosc_zakupu, j.skrot, "
        "h.nazwa_kontrahenta, h.numer,a.INDEKS_KATALOGOWY from artykul a, "
        "historia_zwrotow_odbiorcow h, jednostka j where a.id_artykulu = h.id_artykulu and "
        "a.rodzaj<>'Usługa'  and   a.id_jednostki = j.id_jednostki and   h.data between 82000 "
        "and 99999 and a.id_magazynu=1 and h.id_dokumentu in (select a.id_dok_magazynowego from "
        "dokument_magazynowy a where a.id_firmy=1) order by  a.nazwa,a.id_artykulu",
        "select a.nazwa, h.data, h.ilosc, h.cena_netto_r, h.wartosc, j.skrot, "
        "h.nazwa_kontrahenta, h.numer,a.KOD_KRESKOWY from artykul a, historia_zwrotow_dostawcow "
        "h, jednostka j where a.id_artykulu = h.id_artykulu  and   a.id_jednostki = "
        "j.id_jednostki and   h.data between 82000 and 99999 order by  a.nazwa,a.id_artykulu",
    };
    for (const std::string& sql : statements) {
        EXPECT_NO_THROW({
            auto cursor = db_->run(sql);
            while (cursor->next()) {
            }
        }) << sql;
    }
    // A register row of the issue: its purchase value from its deliveries, the flag 0 of a
    // document that is no receipt; the transfer names its target warehouse.
    demo::Run run(*db_, demo::Options{});
    demo::settleWarehouseDirections(run);
    auto cursor = db_->run(statements[7]);
    Rows rows;
    while (cursor->next()) {
        rows.push_back(
            {cursor->text(0), cursor->text(4), cursor->text(7), cursor->text(8), cursor->text(10)});
    }
    EXPECT_EQ(rows, (Rows{{"PZ 1", "Hurtownia Alfa", "", "", "1"},
                          {"WZ 1", "Sklep Beta", "", "24.5", "0"},
                          {"PZk 1", "Hurtownia Alfa", "", "", "1"},
                          {"WZk 1", "Sklep Beta", "", "", "0"},
                          {"MP 1", "", "Magazyn drugi", "", "1"},
                          {"MW 1", "", "Magazyn drugi", "", "0"},
                          {"SU 1", "Sklep Beta", "", "", "0"},
                          {"ZU 1", "Hurtownia Alfa", "", "", "1"},
                          {"INW 1", "", "", "", "0"}}));
}

}  // namespace
}  // namespace qv::db
