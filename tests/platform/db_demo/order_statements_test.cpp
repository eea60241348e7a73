// The statements of the pro-forma invoice, the order list and the two article order reports,
// in the T-SQL they are sent in, run against the demo database: every table, alias and column
// they name must be there, and the rows they read must belong together.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/platform/db_demo/demo_statements_fixture.h"

namespace qv::db::demo {
namespace {

using OrderStatements = DemoStatementsTest;

// The positions statement in every form its options build: own names or not, either symbol,
// złoty or the order's currency, either index and each sort; the totals, the employee and the
// serial codes.
TEST_F(OrderStatements, ProFormaStatementsRunInEveryForm) {
    const std::string order =
        first("select min(ID_ZAMOWIENIA) from ZAMOWIENIE where NUMER = 'ZO/W/1/2026'");
    const long long positions =
        std::stoll(first("select count(*) from POZYCJA_ZAMOWIENIA where ID_ZAMOWIENIA=" + order));
    ASSERT_GT(positions, 0);
    for (const bool own : {false, true}) {
        const std::vector<std::string> sorts = {
            "pz.id_pozycji_zamowienia asc",
            own ? "pz.nazwa_indywidualna asc,pz.id_pozycji_zamowienia asc"
                : "pz.nazwa asc,pz.id_pozycji_zamowienia asc",
            own ? "pz.INDEKS_INDYWIDUALNY asc,pz.id_pozycji_zamowienia asc"
                : "pz.INDEKS_KATALOGOWY asc,pz.id_pozycji_zamowienia asc",
            "pz.INDEKS_HANDLOWY asc,pz.id_pozycji_zamowienia asc"};
        for (const char* symbol : {"a.PKWIU", "a.SWWKU"}) {
            for (const std::string suffix : {"", "_wal"}) {
                for (const int index : {1, 2}) {
                    for (const std::string& sort : sorts) {
                        const std::string sql =
                            std::string("select ") + (own ? "pz.nazwa_indywidualna" : "pz.nazwa") +
                            "," + symbol + ", pz.ZAMOWIONO, pz.JEDNOSTKA, pz.CENA_NETTO" + suffix +
                            ", pz.NARZUT, pz.CENA_BRUTTO" + suffix + "," + "pz.CENA_Z_RABATEM" +
                            suffix + ",pz.VAT,pz.id_pozycji_zamowienia, " +
                            (index == 1 ? (own ? "pz.indeks_indywidualny" : "pz.indeks_katalogowy")
                                        : "pz.indeks_handlowy") +
                            ",a.NAZWA2,a.NAZWA,pz.CENA_Z_RABATEM_BRUTTO" + suffix +
                            " from POZYCJA_ZAMOWIENIA_V pz,ARTYKUL a " +
                            " where a.ID_ARTYKULU=pz.ID_ARTYKULU and pz.ID_ZAMOWIENIA=" + order +
                            " order by " + sort;
                        EXPECT_EQ(rows(sql), positions);
                    }
                }
            }
        }
    }
    for (const char* total :
         {"WARTOSC_NETTO", "WARTOSC_BRUTTO", "WARTOSC_NETTO_WAL", "WARTOSC_BRUTTO_WAL"}) {
        EXPECT_EQ(
            rows(std::string("select ") + total + " from ZAMOWIENIE where id_zamowienia=" + order),
            1);
    }
    EXPECT_EQ(first("select imie_1+' '+nazwisko from pracownik where id_pracownika=" +
                    first("select ID_PRACOWNIKA from ZAMOWIENIE where ID_ZAMOWIENIA=" + order)),
              first("select p.IMIE_1 + ' ' + p.NAZWISKO from PRACOWNIK p, ZAMOWIENIE z where "
                    "p.ID_PRACOWNIKA = z.ID_PRACOWNIKA and z.ID_ZAMOWIENIA = " +
                    order));
    EXPECT_GT(rows("select k.kod_egzemplarza from KOD_EGZEMPLARZA K where "
                   "k.id_POZYCJI_zamowienia=" +
                   first("select min(ID_POZYCJI_ZAMOWIENIA) from POZYCJA_ZAMOWIENIA where "
                         "ID_ZAMOWIENIA=" +
                         order) +
                   " order by k.kod_egzemplarza"),
              0);
}

// The position view's VAT is the symbol of the position's rate (its code), as the pro-forma
// prints it and reckons its line values by; the table's VAT keeps that code's rate.
TEST_F(OrderStatements, PositionVatIsTheSymbolOfItsRate) {
    EXPECT_EQ(first("select count(*) from POZYCJA_ZAMOWIENIA_V pz where pz.VAT is null or "
                    "pz.VAT <> pz.KOD_VAT"),
              "0");
    EXPECT_EQ(first("select count(*) from POZYCJA_ZAMOWIENIA p inner join STAWKA_VAT s on "
                    "(s.KOD_VAT = p.KOD_VAT) where p.VAT is null or p.VAT <> s.STAWKA"),
              "0");
}

// The register's count and rows agree under the warehouse-and-range condition, the article
// rewrite and an access condition; the customer's name is the view's NAZWA.
TEST_F(OrderStatements, OrderListCountsWhatItReads) {
    const std::string article = first(
        "select min(p.ID_ARTYKULU) from POZYCJA_ZAMOWIENIA p inner join ZAMOWIENIE z on "
        "(z.ID_ZAMOWIENIA = p.ID_ZAMOWIENIA) where z.ID_MAGAZYNU = 1");
    const std::vector<std::string> filters = {
        " a.id_magazynu=1 and a.data between 0 and 99999",
        "A.ID_MAGAZYNU=1 AND A.ID_ZAMOWIENIA in (select P.id_zamowienia from pozycja_zamowienia "
        "p where P.ID_ARTYKULU=" +
            article + " )",
        " a.id_magazynu=1 and a.data between 0 and 99999 and a.ID_UZYTKOWNIKA=2"};
    for (const std::string& filter : filters) {
        const long long counted =
            std::stoll(first("select count(*) from ZAMOWIENIE_V A where " + filter));
        EXPECT_GT(counted, 0) << filter;
        for (const char* order :
             {"A.ID_MAGAZYNU,A.DATA", "A.ID_MAGAZYNU,A.DATA_REALIZACJI", "A.ID_MAGAZYNU,A.NUMER"}) {
            EXPECT_EQ(rows("select A.NUMER,A.DATA,A.DATA_REALIZACJI,A.NAZWA,A.WARTOSC_NETTO,"
                           "A.WARTOSC_BRUTTO,A.ZALICZKA,A.ID_ZAMOWIENIA from ZAMOWIENIE_V A "
                           "where " +
                           filter + " order by " + order),
                      counted);
        }
    }
    EXPECT_EQ(first("select count(*) from ZAMOWIENIE_V A where isnull(A.NAZWA, '') <> "
                    "isnull(A.NAZWA_KONTRAHENTA, '')"),
              "0");
    EXPECT_EQ(rows("select count(*) from pozycja_zamowienia where id_zamowienia=1"), 1);
    EXPECT_EQ(rows("select nazwa from firma where id_firmy=1"), 1);
}

// The article report's grouped statement with every second field, over the default article
// set of the first warehouse: one row per counted article.
TEST_F(OrderStatements, ArticleOrderStateReadsOneRowPerCountedArticle) {
    const std::string set =
        " (select a.id_artykulu from ANALIZA_ILOSCIOWA_ARTYKULOW_ZAM_V A where A.ID_MAGAZYNU=1 "
        "and A.Rodzaj<>'Usługa')";
    const long long counted = std::stoll(first("select count(*) from " + set + " B"));
    EXPECT_GT(counted, 20);
    for (const char* second : {"A.INDEKS_HANDLOWY", "A.INDEKS_KATALOGOWY", "A.PLU",
                               "A.KOD_KRESKOWY", "A.NAZWA_ORYG", "A.NAZWA2"}) {
        const std::string sql =
            std::string(
                "select a.nazwa as p1,j.skrot as p2,a.stan as p3,sum(case when pz.typ=2 then "
                "pz.ZAMOWIONO-pz.ZREALIZOWANO else 0 end) as p4,sum(case when pz.typ=1 then "
                "pz.ZAMOWIONO-pz.ZREALIZOWANO else 0 end) as p5,sum(case when pz.typ=1 then "
                "pz.ZAREZERWOWANO else 0 end) as p6,sum(case when pz.typ=1 then pz.DO_REZERWACJI "
                "else 0 end) as p7,(a.stan-a.ilosc_edytowana-a.zarezerwowano) as p8,sum(case "
                "when pz.typ=2 then pz.ZAMOWIONO else 0 end) as p9,sum(case when pz.typ=1 then "
                "pz.ZAMOWIONO else 0 end) as p10,a.RODZAJ as p11,") +
            second + " as p12 " + "from Jednostka J," +
            "Artykul A left join POZYCJA_ZAMOWIENIA pz on (a.id_artykulu=pz.id_artykulu and "
            "pz.trybrejestracji=0) " +
            "where " + " j.id_jednostki=a.id_jednostki" + " and j.ID_ARTYKULU is null " +
            "and a.id_artykulu in " + set +
            " GROUP BY a.ID_ARTYKULU,A.STAN,A.ILOSC_EDYTOWANA,A.ZAREZERWOWANO," +
            "A.RODZAJ,A.NAZWA,j.skrot,A.id_magazynu,A.PLU,A.NAZWA2,A.INDEKS_HANDLOWY,A."
            "INDEKS_KATALOGOWY," +
            second + " ORDER BY A.ID_MAGAZYNU,A.NAZWA";
        EXPECT_EQ(rows(sql), counted) << second;
    }
}

// The history's count and rows over the default condition, with and without an access
// condition on the order.
TEST_F(OrderStatements, ArticleOrderHistoryCountsWhatItReads) {
    const std::string article = first(
        "select min(p.ID_ARTYKULU) from POZYCJA_ZAMOWIENIA p inner join ZAMOWIENIE z on "
        "(z.ID_ZAMOWIENIA = p.ID_ZAMOWIENIA) where z.ID_MAGAZYNU = 1");
    for (const std::string& filter :
         {"A.ID_MAGAZYNU=1 AND A.ID_ARTYKULU=" + article,
          "A.ID_MAGAZYNU=1 AND A.ID_ARTYKULU=" + article +
              " and A.ID_ZAMOWIENIA in (select a.ID_ZAMOWIENIA from ZAMOWIENIE a where "
              "a.RODZAJ='O')"}) {
        const long long counted =
            std::stoll(first("select count(*) from ZAMOWIENIA_ARTYKULU_V A where  " + filter));
        EXPECT_GT(counted, 0) << filter;
        EXPECT_EQ(rows("select A.NUMER,A.STAN_ZAM,A.DATA,A.KONTRAHENT,A.TYP,A.ZAMOWIONO,"
                       "A.ZREALIZOWANO,A.DO_REZERWACJI,A.ZAREZERWOWANO,A.DATA_REALIZACJI from "
                       "ZAMOWIENIA_ARTYKULU_V A where  " +
                       filter + " ORDER BY A.ID_MAGAZYNU,A.DATA_REALIZACJI,A.NUMER"),
                  counted);
    }
    // One row per position, its kind in words by the position's kind.
    EXPECT_EQ(first("select count(*) from ZAMOWIENIA_ARTYKULU_V"),
              first("select count(*) from POZYCJA_ZAMOWIENIA"));
    EXPECT_EQ(first("select count(*) from ZAMOWIENIA_ARTYKULU_V A inner join POZYCJA_ZAMOWIENIA "
                    "p on (p.ID_ZAMOWIENIA = A.ID_ZAMOWIENIA and p.ID_ARTYKULU = A.ID_ARTYKULU) "
                    "where (p.TYP = 1) <> (A.TYP = 'od odbiorcy')"),
              "0");
}

}  // namespace
}  // namespace qv::db::demo
