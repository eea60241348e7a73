// What the detailed receipt and issue histories, the goods ranking and the issue-document
// register read of the schema: the remaining quantity of a receipt, the histories' columns, the
// ranking's deliveries and the register's values, on a small fixture whose values are worked
// out by hand; and the reports' statements, with the pieces of their variants, run through the
// bridge.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "tests/support/db_rows.h"

namespace qv::db {
namespace {

using qv::testing::Rows;

// Day numbers are written relative to today, "T" in the text (T-40 is 40 days ago).
//
// Deliveries of the supplier Hurtownia Alfa (classification 1, price group 1), all PZ:
// - 11: 10 "Kawa" (KAW-1) at 5.00, 40 days ago, wholly issued by WZ 1 (5 days ago);
// - 12: 10 "Kawa" (KAW-1) at 6.00, 40 days ago, 4 of them issued by WZ 1;
// - 13: 5 "Kawa" (KAW-2, the same name) at 7.00, 40 days ago, never issued;
// - 14: 3 "Kawa" (KAW-2) at 4.00, 60 days ago, wholly issued by WZ 2 50 days ago;
// - 16: 2 "Kawa" (KAW-1) at 5.00, today, never issued;
// - 15 corrects 12's price (quantity 0, 6.50: korekta 2), 17 corrects 13's quantity to 4
//   (korekta 1).
// Issues to Sklep Beta: WZ 1 (21) 14 KAW-1 at 10.00 less 10 %, less 5 % on the invoice, gross
// 12.30; WZ 2 (22) 3 KAW-2 at 9.00; WZ 3 (23) 1 KAW-1 at 10.00 without deliveries and without a
// trade document; SU 1 (31) the service "Transport" at 50.00.
constexpr const char* kFixture = R"sql(
insert into FIRMA (ID_FIRMY, NAZWA) values (1, 'Firma Testowa');
insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, NAZWA, SYMBOL) values (1, 1, 'Magazyn główny', 'MG');
insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, ID_KLASYFIKACJI, ID_GRUPY) values
  (1, 1, 'Hurtownia Alfa', 1, 1), (2, 1, 'Sklep Beta', 2, 2);
insert into KLASYFIKACJA_KONTRAHENTA (ID_KLASYFIKACJI, NAZWA) values (1, 'Hurtownie');
insert into GRUPA_KONTRAHENTA (ID_GRUPY, NAZWA) values (1, 'Hurt');
insert into JEDNOSTKA (ID_JEDNOSTKI, ID_FIRMY, SKROT, PRZELICZNIK) values (1, 1, 'szt', 1);
insert into KATEGORIA_ARTYKULU (ID_KATEGORII, NAZWA) values (1, 'Napoje');
insert into CENA (ID_CENY, ID_FIRMY, NAZWA) values (1, 1, 'Detaliczna');
insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, ID_MAGAZYNU, ID_KATEGORII, NAZWA, INDEKS_KATALOGOWY,
  ID_JEDNOSTKI, RODZAJ_ARTYKULU, PKWIU) values
  (1, 1, 1, 1, 'Kawa', 'KAW-1', 1, 'T', '10.83'), (2, 1, 1, 1, 'Kawa', 'KAW-2', 1, 'T', '10.83'),
  (3, 1, 1, 1, 'Transport', 'TR', 1, 'U', '');
insert into CENA_ARTYKULU (ID_CENY_ARTYKULU, ID_ARTYKULU, ID_CENY, CENA_NETTO, CENA_BRUTTO) values
  (1, 1, 1, 12, 14.76);
insert into TYP_DOKUMENTU_MAGAZYNOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, RODZAJ) values
  (1, 1, 'PZ', 'Przychód'), (2, 1, 'WZ', 'Rozchód'), (3, 1, 'SU', 'Sprzedaż usług'),
  (4, 1, 'PZk', 'Korekta przychodu');
insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, NUMER, DATA_WYSTAWIENIA) values
  (1, 1, 'FZ 1', T-40), (2, 1, 'FV 1', T-5);
insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, ID_TYPU, NUMER, DATA,
  ID_KONTRAHENTA, ID_DOKUMENTU_HANDLOWEGO, TRYBREJESTRACJI, PRZYCHOD, ROZCHOD) values
  (1, 1, 1, 1, 'PZ 1', T-40, 1, 1, 0, 1, 0), (2, 1, 1, 1, 'PZ 2', T-60, 1, null, 0, 1, 0),
  (3, 1, 1, 1, 'PZ 3', T, 1, null, 0, 1, 0), (4, 1, 1, 4, 'PZk 1', T-30, 1, null, 0, 1, 0),
  (5, 1, 1, 2, 'WZ 1', T-5, 2, 2, 0, 0, 1), (6, 1, 1, 2, 'WZ 2', T-50, 2, null, 0, 0, 1),
  (7, 1, 1, 2, 'WZ 3', T-2, 2, null, 0, 0, 1), (8, 1, 1, 3, 'SU 1', T-3, 2, null, 0, 0, 1);
insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, ID_MAGAZYNU,
  ID_ARTYKULU, ILOSC, PRZELICZNIK, CENA_NETTO, CENA_BRUTTO, RABAT, RABAT2, WARTOSC_NETTO,
  WARTOSC_BRUTTO, CENA_ZAKUPU, RODZAJ_ARTYKULU, RODZAJ_POZYCJI, POZ_KOREKTY,
  ID_POZ_KORYGOWANEJ, ID_POZ_ORYGINALNEJ) values
  (11, 1, 1, 1, 10, 1, 5, 6.15, 0, 0, 50, 61.5, 5, 'T', 'P', null, null, null),
  (12, 1, 1, 1, 10, 1, 6, 7.38, 0, 0, 60, 73.8, 6, 'T', 'P', null, null, null),
  (13, 1, 1, 2, 5, 1, 7, 8.61, 0, 0, 35, 43.05, 7, 'T', 'P', null, null, null),
  (14, 2, 1, 2, 3, 1, 4, 4.92, 0, 0, 12, 14.76, 4, 'T', 'P', null, null, null),
  (16, 3, 1, 1, 2, 1, 5, 6.15, 0, 0, 10, 12.3, 5, 'T', 'P', null, null, null),
  (15, 4, 1, 1, 0, 1, 6.5, 8, 0, 0, 0, 0, 6.5, 'T', 'P', 1, 12, 12),
  (17, 4, 1, 2, 4, 1, 7, 8.61, 0, 0, 28, 34.44, 7, 'T', 'P', 1, 13, 13),
  (21, 5, 1, 1, 14, 1, 10, 12.3, -10, -5, 126, 154.98, 5, 'T', 'R', null, null, null),
  (22, 6, 1, 2, 3, 1, 9, 11.07, 0, 0, 27, 33.21, 4, 'T', 'R', null, null, null),
  (23, 7, 1, 1, 1, 1, 10, 12.3, 0, 0, 10, 12.3, 5, 'T', 'R', null, null, null),
  (31, 8, 1, 3, 1, 1, 50, 61.5, 0, 0, 50, 61.5, 0, 'U', 'R', null, null, null);
insert into TABELA_POWIAZAN_POZYCJI (ID_POZ_DOK_ROZCH, ID_POZ_DOK_PRZYCH, ILOSC) values
  (21, 11, 10), (21, 12, 4), (22, 14, 3);
insert into HIST_MAG_POM_POZ (ID_HIST, ID_POZ_ROZCH, ID_POZ_PRZYCH, ILOSC, CENA_ZAKUPU,
  CENA_ZAKUPU_BRUTTO) values (1, 21, 11, 10, 5, 6.15), (2, 21, 12, 4, 6, 7.38),
  (3, 22, 14, 3, 4, 4.92);
)sql";

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

class AnalysisSchemaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = SqliteConnection::open(":memory:");
        applySchema(*db_);
        today_ =
            std::stol(native("select cast(julianday(date('now', 'localtime')) - "
                             "julianday('1800-12-28') as integer)")[0][0]);
        std::string fixture = kFixture;
        for (int days : {60, 50, 40, 30, 5, 3, 2}) {
            fixture = replaceAll(fixture, "T-" + std::to_string(days) + ",",
                                 std::to_string(today_ - days) + ",");
            fixture = replaceAll(fixture, "T-" + std::to_string(days) + ")",
                                 std::to_string(today_ - days) + ")");
        }
        db_->executeNative(replaceAll(fixture, " T,", " " + std::to_string(today_) + ","));
    }
    Rows native(const std::string& sql) { return qv::testing::allRows(*db_->runPrepared(sql, {})); }
    // Every row of a statement as a report sends it (T-SQL, through the bridge).
    Rows bridged(const std::string& sql) { return qv::testing::allRows(*db_->run(sql)); }
    std::unique_ptr<SqliteConnection> db_;
    long today_ = 0;
};

// What is left of a receipt once the issues linked to it are counted: wholly issued 0, partly
// issued 6 of 10, never issued all of it; an issue has nothing left.
TEST_F(AnalysisSchemaTest, RemainingQuantityOfReceipts) {
    EXPECT_EQ(native("select IdPozycji, printf('%.4f', POZOSTALO_BEZ_REZERWACJI), printf('%.2f', "
                     "WartoscNetto) from WIDOK_POZYCJASTANU where IdPozycji in (11, 12, 13, 14, "
                     "16, 21) order by 1"),
              (Rows{{"11", "0.0000", "50.00"},
                    {"12", "6.0000", "60.00"},
                    {"13", "5.0000", "35.00"},
                    {"14", "0.0000", "12.00"},
                    {"16", "2.0000", "10.00"},
                    {"21", "0.0000", "126.00"}}));
}

// The histories: the receipts with their remaining quantity and correction kind (15 changes 12's
// price alone and reads its quantity), the issues with the price after the discount and the
// position whose purchase value counts.
TEST_F(AnalysisSchemaTest, HistoriesOfReceiptsAndIssues) {
    EXPECT_EQ(native("select ID_POZ_DOK_MAG, NUMERDM, SYGNATURA, NAZWA_KONTRAHENTA, "
                     "ID_KLASYFIKACJI_KONTR, ID_GRUPY_KONTR, NUMERDH, ILOSC, ILOSC2, KOREKTA, "
                     "printf('%.2f', CENA_NETTO), printf('%.2f', CENA_BRUTTO), POZOSTALO, "
                     "POZOSTALO2 from HISTORIA_PRZYCHODOW order by 1"),
              (Rows{{"11", "PZ 1", "PZ", "Hurtownia Alfa", "1", "1", "FZ 1", "10.0", "10.0", "0",
                     "5.00", "6.15", "0.0", "0.0"},
                    {"12", "PZ 1", "PZ", "Hurtownia Alfa", "1", "1", "FZ 1", "10.0", "10.0", "0",
                     "6.00", "7.38", "6.0", "6.0"},
                    {"13", "PZ 1", "PZ", "Hurtownia Alfa", "1", "1", "FZ 1", "5.0", "5.0", "0",
                     "7.00", "8.61", "5.0", "5.0"},
                    {"14", "PZ 2", "PZ", "Hurtownia Alfa", "1", "1", "", "3.0", "3.0", "0", "4.00",
                     "4.92", "0.0", "0.0"},
                    {"15", "PZk 1", "PZk", "Hurtownia Alfa", "1", "1", "", "10.0", "10.0", "2",
                     "6.50", "8.00", "10.0", "10.0"},
                    {"16", "PZ 3", "PZ", "Hurtownia Alfa", "1", "1", "", "2.0", "2.0", "0", "5.00",
                     "6.15", "2.0", "2.0"},
                    {"17", "PZk 1", "PZk", "Hurtownia Alfa", "1", "1", "", "4.0", "4.0", "1",
                     "7.00", "8.61", "4.0", "4.0"}}));
    EXPECT_EQ(
        native("select ID_POZ_DOK_MAG, SYGNATURA, NAZWA_KONTRAHENTA, NUMERDH, "
               "ID_DOKUMENTU_HANDLOWEGO is null, ILOSC2, KOREKTA, printf('%.2f', "
               "CENA_NETTO), printf('%.2f', CENA_BRUTTO), ID_POW_KOREKTY, POZOSTALO from "
               "HISTORIA_ROZCHODOW order by 1"),
        (Rows{{"21", "WZ", "Sklep Beta", "FV 1", "0", "14.0", "0", "9.00", "11.07", "21", "0"},
              {"22", "WZ", "Sklep Beta", "", "1", "3.0", "0", "9.00", "11.07", "22", "0"},
              {"23", "WZ", "Sklep Beta", "", "1", "1.0", "0", "10.00", "12.30", "23", "0"},
              {"31", "SU", "Sklep Beta", "", "1", "1.0", "0", "50.00", "61.50", "31", "0"}}));
}

// The ranking's deliveries. WZ 1 took 10 of 11 and 4 of 12: each counts its whole sale value
// (126.00) and margin (126.00 - 10 × 5.00 - 4 × 6.00 = 52.00). Days: 40 for what is left of a
// delivery 40 days old, 1 for a delivery wholly issued and for one received today, never 0.
TEST_F(AnalysisSchemaTest, RankingDeliveries) {
    EXPECT_EQ(
        native("select ID_POZ_ROZ_PRZYCH, ID_ARTYKULU, DATA - " + std::to_string(today_) +
               ", ID_KONTRAHENTA, ILOSC, printf('%.2f', CENA), ILOSC_R, printf('%.2f', "
               "WARTOSC), printf('%.2f', ZYSK), printf('%.2f', POZOSTALO_PROC), "
               "LICZBA_DNI_ZALEGANIA, RODZAJ_DOKUMENTU, ID_DOKUMENTU_HANDLOWEGO from "
               "RANKING_TOWAROW_RAP_V where ID_POZ_ROZ_PRZYCH in (11, 12, 13, 14, 16) "
               "order by 1"),
        (Rows{{"11", "1", "-40", "1", "10.0", "5.00", "10.0", "126.00", "52.00", "0.00", "1", "P",
               "1"},
              {"12", "1", "-40", "1", "10.0", "6.00", "4.0", "126.00", "52.00", "60.00", "40", "P",
               "1"},
              {"13", "2", "-40", "1", "5.0", "7.00", "0", "0.00", "0.00", "100.00", "40", "P", "1"},
              {"14", "2", "-60", "1", "3.0", "4.00", "3.0", "27.00", "15.00", "0.00", "1", "P",
               "NULL"},
              {"16", "1", "0", "1", "2.0", "5.00", "0", "0.00", "0.00", "100.00", "1", "P",
               "NULL"}}));
    EXPECT_EQ(native("select count(*) from RANKING_TOWAROW_RAP_V where LICZBA_DNI_ZALEGANIA <= 0"),
              (Rows{{"0"}}));
}

// The register's rows: WZ 1 sells 14 at 10.00 (140.00), 9.00 after the position's discount
// (126.00), 8.55 after the invoice's as well (119.70); gross 172.20, 154.98 (11.07), 147.28
// (10.52). Its deliveries cost 74.00. WZ 3 names no delivery: NULL purchase value and profit;
// the service costs 0.
TEST_F(AnalysisSchemaTest, IssueDocumentValues) {
    EXPECT_EQ(native("select ID_DOKUMENTU, ID_POZYCJI, printf('%.2f|%.2f|%.2f|%.2f|%.2f|%.2f', "
                     "WARTOSC_NETTO_R0, WARTOSC_BRUTTO_R0, WARTOSC_NETTO_R1, WARTOSC_BRUTTO_R1, "
                     "WARTOSC_NETTO_R2, WARTOSC_BRUTTO_R2), case when WARTOSC_ZAKUPU "
                     "is null then 'NULL' else printf('%.2f', WARTOSC_ZAKUPU) end, case when ZYSK "
                     "is null then 'NULL' else printf('%.2f', ZYSK) end from "
                     "ZESTAWIENIE_DOKUMENTOW_WYDANIA order by 2"),
              (Rows{{"5", "21", "140.00|172.20|126.00|154.98|119.70|147.28", "74.00", "45.70"},
                    {"6", "22", "27.00|33.21|27.00|33.21|27.00|33.21", "12.00", "15.00"},
                    {"7", "23", "10.00|12.30|10.00|12.30|10.00|12.30", "NULL", "NULL"},
                    {"8", "31", "50.00|61.50|50.00|61.50|50.00|61.50", "0.00", "50.00"}}));
}

// The receipt history's statement as the report builds it: purchase or sale valuation, grouped
// by category or by contractor, every condition at once (the category and invoiced conditions
// follow the range's end with no blank).
std::string receiptStatement(bool salePrices, bool byContractor, const std::string& contractor) {
    const std::string group = byContractor ? "h.nazwa_kontrahenta" : "k.nazwa";
    const std::string second = byContractor ? "k.nazwa" : "h.nazwa_kontrahenta";
    return "select   " + group +
           ",  a.nazwa,  a.indeks_katalogowy,  h.numerdm,  h.data_pozycji,  " + second +
           ",  h.numerdh,  h.data_dokh,  h.ilosc,  h.ilosc2,  h.pozostalo,  h.pozostalo2,  "
           "j.skrot,  h.korekta,  ps.pozostalo_bez_rezerwacji," +
           (salePrices ? " ca.cena_brutto," : " h.cena_netto,") + "  ps." +
           (salePrices ? "WartoscBrutto" : "WartoscNetto") +
           " from ARTYKUL a  inner join KATEGORIA_ARTYKULU k on (a.id_kategorii = "
           "k.id_kategorii)  inner join JEDNOSTKA j on (a.id_jednostki = j.id_jednostki)  inner "
           "join HISTORIA_PRZYCHODOW h on (a.id_artykulu = h.id_artykulu)  inner join "
           "WIDOK_POZYCJASTANU PS on (PS.IDPOZYCJI = h.id_poz_dok_mag) " +
           (salePrices ? " LEFT OUTER JOIN cena_artykulu_v ca with (nolock) ON (ca.ID_ARTYKULU = "
                         "h.ID_ARTYKULU and ca.ID_CENY = 1)"
                       : "") +
           " where  h.data_pozycji between 0 and 99999and a.id_kategorii=1and "
           "h.id_dokumentu_handlowego is not null and h.sygnatura in ('PZ','P''Z')" +
           (salePrices ? " and h.korekta <> 2" : "") + contractor +
           " and a.id_magazynu=1 and (h.id_dok_magazynowego in (select id from zaznaczone where "
           "uzycie=1 and id_sesji=1)) and h.id_dok_magazynowego in (select "
           "a.id_dok_magazynowego from dokument_magazynowy a where a.id_firmy=1) order by " +
           group + ",  a.nazwa , h.data_pozycji";
}

// The issue history's statement by valuation (0 purchase, 1 a price list, 2 the actual price).
std::string issueStatement(int valuation) {
    const std::string column =
        valuation == 0   ? " case when h.KOREKTA = 0        then isnull(hp.WARTOSC_ZAKUPU,0)      "
                           "when h.KOREKTA = 2        then 0      else "
                           "isnull(hp.WARTOSC_ZAKUPU,0)      end wartosc"
        : valuation == 1 ? " ca.cena_netto"
                         : " h.cena_brutto";
    const std::string join = valuation == 0   ? ", HIST_MAG_POM hp"
                             : valuation == 1 ? " LEFT OUTER JOIN cena_artykulu_v ca with (nolock) "
                                                "ON (ca.ID_ARTYKULU = h.ID_ARTYKULU and "
                                                "ca.ID_CENY = 1)"
                                              : "";
    const std::string condition = valuation == 0   ? " and h.ID_POW_KOREKTY=hp.ID_POZ"
                                  : valuation == 1 ? " and h.korekta <> 2"
                                                   : "";
    return "select   k.nazwa,  a.nazwa,  a.indeks_katalogowy,  h.numerdm,  h.data_pozycji,  "
           "h.nazwa_kontrahenta,  h.numerdh,  h.data_dokh,  h.ilosc,  h.ilosc2,  j.skrot,  "
           "h.korekta," +
           column +
           " ,a.pkwiu  from ARTYKUL a, KATEGORIA_ARTYKULU k, JEDNOSTKA j, HISTORIA_ROZCHODOW h" +
           join +
           " where h.id_magazynu=1 and   a.id_artykulu = h.id_artykulu and   a.id_kategorii = "
           "k.id_kategorii and   a.id_jednostki = j.id_jednostki and h.ilosc2<>0  and   "
           "h.data_pozycji between 0 and 99999and a.id_kategorii=1 and h.sygnatura in ('WZ') "
           "and h.id_dok_magazynowego in (select a.id_dok_magazynowego from dokument_magazynowy "
           "a where a.id_firmy=1)" +
           condition +
           " and h.ID_GRUPY_KONTR=2 and a.id_magazynu=1 order by k.nazwa,  a.nazwa,a.id_artykulu "
           ", h.data_pozycji";
}

// The goods ranking's statement for the sales kinds (over the links of the period) and for the
// storage period (over the view), with every condition.
std::string rankingStatement(bool sales, const std::string& limit, const std::string& order) {
    const std::string conditions =
        " and a.ID_MAGAZYNU in (select id_magazynu from magazyn where id_firmy = 1)  and "
        "k.ID_KONTRAHENTA in (select id from zaznaczone where uzycie=120 and id_sesji=1)  and "
        "a.id_kategorii=1  and a.nazwa like 'K%' order by " +
        order;
    if (!sales) {
        return "select " + limit +
               "a.NAZWA ARTYKUL, a.INDEKS_KATALOGOWY, rtv.data data, case when "
               "rtv.id_kontrahenta is null then '' else k.NAZWA end NAZWA_KONTRAHENTA, rtv.ilosc "
               "ilosc, rtv.cena, rtv.cena_netto_waluta, rtv.ilosc_r ilosc_r, j.skrot JEDNOSTKA, "
               "rtv.wartosc wartosc, rtv.zysk zysk, rtv.pozostalo_proc pozostalo_proc, "
               "rtv.liczba_dni_zalegania liczba_dni_zalegania, rtv.id_artykulu, "
               "rtv.id_kontrahenta, rtv.id_poz_roz_przych, rtv.RODZAJ_DOKUMENTU, "
               "rtv.ID_DOKUMENTU_HANDLOWEGO, rtv.pozostalo_proc/rtv.liczba_dni_zalegania "
               "towary_zalegajace, rtv.ilosc -rtv.ilosc_r pozostalo_ilosc, (rtv.ilosc "
               "-rtv.ilosc_r)*rtv.cena pozostalo_wartosc from RANKING_TOWAROW_RAP_V rtv LEFT "
               "OUTER JOIN KONTRAHENT k with (nolock) ON k.id_kontrahenta = rtv.id_kontrahenta, "
               "ARTYKUL a with (nolock), JEDNOSTKA j with (nolock) where a.id_artykulu = "
               "rtv.id_artykulu and a.ID_JEDNOSTKI = j.ID_JEDNOSTKI and rtv.ilosc_r <> rtv.ilosc " +
               conditions;
    }
    return "select " + limit +
           "a.NAZWA ARTYKUL, a.INDEKS_KATALOGOWY, rtv.ostatnia_data data, case when "
           "rtv.id_kontrahenta is null then '' else k.NAZWA end NAZWA_KONTRAHENTA, rtv.sum_ilosc "
           "ilosc, rtv.cena, rtv.cena_netto_waluta, rtv.sum_ilosc_r ilosc_r, j.skrot JEDNOSTKA, "
           "rtv.sum_wartosc wartosc, rtv.sum_zysk zysk, rtv.avg_pozostalo_proc pozostalo_proc, "
           "rtv.avg_liczba_dni_zalegania liczba_dni_zalegania, rtv.id_artykulu, "
           "rtv.id_kontrahenta, 0, '', 0, rtv.avg_pozostalo_proc/rtv.avg_liczba_dni_zalegania "
           "towary_zalegajace, rtv.sum_ilosc -rtv.sum_ilosc_r pozostalo_ilosc, (rtv.sum_ilosc "
           "-rtv.sum_ilosc_r)*rtv.cena pozostalo_wartosc from ( select max(grtv.data) "
           "ostatnia_data, grtv.id_kontrahenta, sum(grtv.ilosc) sum_ilosc, grtv.cena, "
           "grtv.cena_netto_waluta, avg(grtv.pozostalo_proc) avg_pozostalo_proc, "
           "avg(grtv.liczba_dni_zalegania) avg_liczba_dni_zalegania, sum(grtv.ilosc_r) "
           "sum_ilosc_r, sum(grtv.wartosc) sum_wartosc, sum(grtv.zysk) sum_zysk, grtv.id_artykulu "
           "from ( select y.id_artykulu, y.data, y.id_kontrahenta, y.ilosc, y.cena, "
           "y.cena_netto_waluta, case when y.ilosc <> 0 then 100*(1-(x.ilosc_r/y.ilosc)) else 0 "
           "end pozostalo_proc, case when (x.ilosc_r = y.ilosc) or (y.data = (cast( GetDate() as "
           "int)+36163)) then 1 else (cast( GetDate() as int)+36163) - y.data end "
           "liczba_dni_zalegania, x.*, y.RODZAJ_DOKUMENTU, y.ID_DOKUMENTU_HANDLOWEGO from ( "
           "select sum(tpp.ilosc) ilosc_r, sum(pr.wartosc) wartosc, sum(pr.zysk) zysk, "
           "tpp.id_poz_dok_przych id_poz_roz_przych from TABELA_POWIAZAN_POZYCJI tpp, ( select "
           "h.id_artykulu, h.data, h.rodzaj, m.id_kontrahenta, h.ilosc, h.pozostalo, h.wartosc, "
           "h.zysk, h.id_dokumentu, h.id_pozycji from HISTORIA_MAGAZYNU h, DOKUMENT_MAGAZYNOWY m "
           "where h.id_dokumentu = m.id_dok_magazynowego and  h.rodzaj = 'R' and  h.data > "
           "((cast( GetDate() as int)+36163) -30) ) pr where tpp.id_poz_dok_rozch = "
           "pr.id_pozycji group by tpp.id_poz_dok_przych union all ( select 0 ilosc_r, 0 "
           "wartosc, 0 zysk, h.id_pozycji id_poz_przych from HISTORIA_MAGAZYNU h where h.rodzaj = "
           "'P' and h.id_pozycji not in ( select id_poz_dok_przych from TABELA_POWIAZAN_POZYCJI ) "
           ") ) x ,( select h.id_artykulu, h.data, m.id_kontrahenta, h.ilosc, h.cena, "
           "h.cena_netto_waluta, h.id_pozycji, m.RODZAJ_DOKUMENTU, m.ID_DOKUMENTU_HANDLOWEGO from "
           "HISTORIA_MAGAZYNU h, DOKUMENT_MAGAZYNOWY m where h.id_dokumentu = "
           "m.id_dok_magazynowego and  h.rodzaj = 'P' ) y where x.id_poz_roz_przych = "
           "y.id_pozycji ) grtv group by id_artykulu, grtv.id_kontrahenta, grtv.cena, "
           "grtv.cena_netto_waluta ) rtv LEFT OUTER JOIN KONTRAHENT k with (nolock) ON "
           "k.id_kontrahenta = rtv.id_kontrahenta, ARTYKUL a with (nolock), JEDNOSTKA j with "
           "(nolock) where a.id_artykulu = rtv.id_artykulu and a.ID_JEDNOSTKI = j.ID_JEDNOSTKI " +
           conditions;
}

// The issue-document register's statement, with a contractor classification and types.
const std::string kRegister =
    "select a.numer, a.data, dh.numer, dh.data_wystawienia, z.netto_r0, z.brutto_r0, z.netto_r1, "
    "z.brutto_r1, z.netto_r2, z.brutto_r2, z.netto_z, z.zysk, tm.sygnatura from (select "
    "sum(wartosc_netto_r0) netto_r0, sum(wartosc_brutto_r0) brutto_r0, sum(wartosc_netto_r1) "
    "netto_r1, sum(wartosc_brutto_r1) brutto_r1, sum(wartosc_netto_r2) netto_r2, "
    "sum(wartosc_brutto_r2) brutto_r2, sum(isnull(wartosc_zakupu,0)) netto_z, "
    "sum(isnull(zysk,0)) zysk, id_dokumentu from ZESTAWIENIE_DOKUMENTOW_WYDANIA group by "
    "id_dokumentu) z, dokument_magazynowy a LEFT OUTER JOIN typ_dokumentu_magazynowego tm ON "
    "a.id_typu=tm.id_typu LEFT OUTER JOIN dokument_handlowy dh ON a.id_dokumentu_handlowego = "
    "dh.id_dokumentu_handlowego ,KONTRAHENT kon where z.id_dokumentu = a.id_dok_magazynowego "
    "and   a.rozchod = 1 and   a.data between 0 and 99999 and a.id_magazynu=1 and "
    "a.id_firmy=1 and a.id_typu in (2,3) and a.ID_KONTRAHENTA=kon.ID_KONTRAHENTA and "
    "kon.ID_KLASYFIKACJI=2 and isnull(a.id_dokumentu_handlowego,0)=0 order by a.numer";

TEST_F(AnalysisSchemaTest, ReportStatementsRunThroughTheBridge) {
    db_->executeNative(
        "insert into ZAZNACZONE (UZYCIE, ID_SESJI, ID) values (1, 1, 1), (1, 1, 4),"
        " (120, 1, 1)");
    const std::vector<std::string> statements = {
        receiptStatement(false, false, " and h.ID_KONTRAHENTA=1"),
        receiptStatement(true, true, " and h.ID_KLASYFIKACJI_KONTR=1"),
        receiptStatement(true, false, " and h.ID_GRUPY_KONTR=1"),
        issueStatement(0),
        issueStatement(1),
        issueStatement(2),
        rankingStatement(true, "top 10 ", " wartosc desc, ilosc_r desc, data, ARTYKUL"),
        rankingStatement(true, "", " zysk, data, ARTYKUL"),
        rankingStatement(false, "top 100 ", " towary_zalegajace desc, data, ARTYKUL"),
        rankingStatement(false, "", " a.INDEKS_KATALOGOWY, data"),
        kRegister,
    };
    for (const std::string& sql : statements) {
        EXPECT_NO_THROW(bridged(sql)) << sql;
    }
    // The receipts of the marked PZ 1 of category 1 with a trade document, at purchase prices:
    // what is left of each and its value.
    const Rows receipts = bridged(statements[0]);
    ASSERT_EQ(receipts.size(), 3U);
    EXPECT_EQ((std::vector<std::string>{receipts[1][2], receipts[1][14], receipts[1][15],
                                        receipts[1][16]}),
              (std::vector<std::string>{"KAW-1", "6.0", "6.0", "60.0"}));
    // Sale prices leave the price-only correction out and price the receipts without a price
    // list entry 0.
    EXPECT_EQ(bridged(statements[2]).size(), 3U);
    // At purchase value only the issues with deliveries: WZ 1 at 74.00, WZ 2 at 12.00.
    const Rows issues = bridged(statements[3]);
    ASSERT_EQ(issues.size(), 2U);
    EXPECT_EQ((std::vector<std::string>{issues[0][3], issues[0][12], issues[1][3], issues[1][12]}),
              (std::vector<std::string>{"WZ 1", "74.0", "WZ 2", "12.0"}));
    // The storage period over the marked supplier lists what is left: 12, 13, 16 and the 4
    // pieces that 17 adds.
    EXPECT_EQ(bridged(statements[9]).size(), 4U);
    // The register with the customer's classification, documents without a trade document:
    // WZ 2, WZ 3 and SU 1.
    const Rows documents = bridged(kRegister);
    ASSERT_EQ(documents.size(), 3U);
    EXPECT_EQ(documents[0][0], "SU 1");
}

}  // namespace
}  // namespace qv::db
