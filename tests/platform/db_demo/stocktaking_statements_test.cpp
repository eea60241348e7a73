// The statements of the quantity-value statement and of the stocktaking printouts, in the T-SQL
// they are sent in, run against the demo database: the stock movements and the daily stock
// history must add up to every article's stock, and each stocktaking document must read its
// rows once each, with the cases the printouts show.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tests/platform/db_demo/demo_statements_fixture.h"

namespace qv::db::demo {
namespace {

class StocktakingStatements : public DemoStatementsTest {
  protected:
    static double number(const std::string& text) { return text.empty() ? 0.0 : std::stod(text); }
    // 1 November 2026, two months before the stocktaking of the year's end.
    static int november() {
        return std::stoi(first("select min(DATA) from DOKUMENT_MAGAZYNOWY where NUMER = "
                               "'INW 1/12/2026'")) -
               59;
    }
};

// One shape of the quantity-value statement, joined from its pieces in their order; the
// access filter stands in the movements' join (so that it drops no article's opening stock).
struct QuantityValueShape {
    bool stockRoom = true;  // launch context STAN_MAG, else an article list's filter
    bool grouped = false;
    bool services = false;
    std::string access;  // the warehouse-document filter of the user, or none
};

std::string quantityValueStatement(const QuantityValueShape& s, int from, int to) {
    std::string condition = s.stockRoom ? " and a.id_magazynu=1" : " and a.ID_FIRMY = 1";
    std::string order = " a.nazwa,a.id_artykulu";
    if (!s.services) {
        condition += " and a.rodzaj<>'Usługa'";
    }
    const std::string column = s.grouped ? " ,k.NAZWA" : ",'' ";
    const std::string table = s.grouped ? ", KATEGORIA_ARTYKULU k" : "";
    const std::string join = s.grouped ? " and   a.ID_KATEGORII = k.ID_KATEGORII" : "";
    const std::string orderClause = s.grouped
                                        ? " order by k.NAZWA, " + order + ", h.DATA, h.id_pozycji"
                                        : " order by " + order + ", h.DATA, h.id_pozycji";
    const std::string access = s.access.empty()
                                   ? ""
                                   : " and h.id_dokumentu in (select a.id_dok_magazynowego from "
                                     "dokument_magazynowy a with (nolock) where " +
                                         s.access + ")";
    return "select h.RODZAJ, h.KOREKTA, a.NAZWA, a.INDEKS_KATALOGOWY, j.SKROT, spp.ilosc, "
           "spp.wartosc, h.data, h.numer, h.ilosc, h.ilosc2, h.cena, h.wartosc, "
           "h.wartosc_zakupu, h.zysk, a.id_artykulu" +
           column + " , a.rodzaj" + " from JEDNOSTKA j with (nolock) " + table +
           " , ARTYKUL a with (nolock) LEFT OUTER JOIN" +
           " (select id_artykulu, sum(stan_na_dzien) ilosc,sum(wartosc_na_dzien) wartosc from "
           "HISTORIA_MAGAZYNU_NA_DZIEN with (nolock) where DATA < " +
           std::to_string(from) +
           " group by id_artykulu) spp ON (a.ID_ARTYKULU = spp.ID_ARTYKULU)" +
           "  LEFT OUTER JOIN HISTORIA_MAGAZYNU h with (nolock) ON (a.ID_ARTYKULU = "
           "h.ID_ARTYKULU and h.data between " +
           std::to_string(from) + " and " + std::to_string(to) + access + ")" +
           " where a.ID_JEDNOSTKI = j.ID_JEDNOSTKI" + join + condition +
           " and not (spp.ILOSC=0 and spp.wartosc=0 and h.RODZAJ is null)" + orderClause;
}

// From November 2026 to an open end in the first warehouse: each article's opening stock and
// its counted receipts less its counted issues make its stock in the positions, article by
// article; the article
// with opening stock alone comes once without a movement; the screws show both correction
// codes, and their receipt in cartons states fewer units than the stock counts.
TEST_F(StocktakingStatements, QuantityValueStatementAddsUpToEachArticlesStock) {
    const int from = november();
    const auto rows = all(quantityValueStatement({}, from, 99999));
    ASSERT_FALSE(rows.empty());
    std::map<std::string, double> closing;
    std::set<std::string> opened;
    for (const auto& row : rows) {
        const std::string& article = row[15];
        if (opened.insert(article).second) {
            closing[article] = number(row[5]);
        }
        closing[article] += (row[0] == "P" ? 1 : row[0] == "R" ? -1 : 0) * number(row[10]);
    }
    for (const auto& [article, stock] : closing) {
        EXPECT_NEAR(stock,
                    number(first("select coalesce(sum(case p.RODZAJ_POZYCJI when 'P' then p.ILOSC "
                                 "else -p.ILOSC end), 0) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p "
                                 "inner join ARTYKUL a on (a.ID_ARTYKULU = p.ID_ARTYKULU and "
                                 "a.ID_MAGAZYNU = p.ID_MAGAZYNU) where a.ID_ARTYKULU=" +
                                 article)),
                    0.0001)
            << article;
    }
    const std::string openingOnly =
        first("select ID_ARTYKULU from ARTYKUL where INDEKS_KATALOGOWY = 'REM-KZB-01'");
    int seen = 0;
    std::set<int> codes;
    bool cartons = false;
    for (const auto& row : rows) {
        if (row[15] == openingOnly) {
            ++seen;
            EXPECT_EQ(row[0], "");
            EXPECT_NEAR(number(row[5]), 12, 0.0001);
        }
        if (row[3] == "REM-WKR-440") {
            codes.insert(std::stoi(row[1]));
            cartons |= number(row[9]) * 4 == number(row[10]) && number(row[10]) > 0 &&
                       row[0] == "P" && row[1] == "0";
        }
    }
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(codes, (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(cartons);
}

// The other shapes run: grouped by category, with services, from an article list, and with an
// access filter in the movements' join that keeps the articles with opening stock alone.
TEST_F(StocktakingStatements, QuantityValueStatementRunsInEveryShape) {
    const int from = november();
    const size_t plain = all(quantityValueStatement({}, from, 99999)).size();
    ASSERT_GT(plain, 0u);
    EXPECT_GT(all(quantityValueStatement({true, true, false, ""}, from, 99999)).size(), 0u);
    EXPECT_GE(all(quantityValueStatement({true, false, true, ""}, from, 99999)).size(), plain);
    EXPECT_GT(all(quantityValueStatement({false, true, true, ""}, from, 99999)).size(), 0u);
    const auto filtered =
        all(quantityValueStatement({true, false, false, "a.ID_TYPU < 0"}, from, 99999));
    const std::string openingOnly =
        first("select ID_ARTYKULU from ARTYKUL where INDEKS_KATALOGOWY = 'REM-KZB-01'");
    int kept = 0;
    for (const auto& row : filtered) {
        EXPECT_EQ(row[0], "") << "no document passes the filter";
        kept += row[15] == openingOnly ? 1 : 0;
    }
    EXPECT_EQ(kept, 1);
}

// Each stocktaking document: the header (with and without locks) names its warehouse and
// number; the rows read with their article and default price come once each, in every key's
// order; the grouped sheet's statement runs with every identifier column.
TEST_F(StocktakingStatements, StocktakingStatementsReadEachRowOnce) {
    const auto documents =
        all("select d.ID_DOK_MAGAZYNOWEGO, d.NUMER from DOKUMENT_MAGAZYNOWY d inner join "
            "TYP_DOKUMENTU_MAGAZYNOWEGO t on (t.ID_TYPU = d.ID_TYPU) where t.RODZAJ = "
            "'Inwentaryzacja' order by 1");
    ASSERT_EQ(documents.size(), 3u) << "one in each warehouse of the demo";
    for (const auto& document : documents) {
        const std::string& id = document[0];
        for (const char* locks : {"", " with (nolock)"}) {
            const auto header =
                all(std::string("select m.nazwa,d.data,m.symbol,d.numer from magazyn m") + locks +
                    ",dokument_magazynowy d" + locks +
                    " where d.id_magazynu=m.id_magazynu and "
                    "d.id_dok_magazynowego=" +
                    id);
            ASSERT_EQ(header.size(), 1u);
            EXPECT_EQ(header[0][3], document[1]);
        }
        const long long count =
            std::stoll(first("select count(*) from rem_artykul where id_dok_magazynowego=" + id));
        EXPECT_GT(count, 8);
        for (const char* order :
             {"A.ID_DOK_MAGAZYNOWEGO, A.ID_REM", "A.ID_DOK_MAGAZYNOWEGO, A.NAZWA, A.ID_REM",
              "A.ID_DOK_MAGAZYNOWEGO, A.INDEKS_KATALOGOWY, A.ID_REM",
              "A.ID_DOK_MAGAZYNOWEGO, A.INDEKS_HANDLOWY, A.ID_REM"}) {
            const auto rows = all(
                "select A.NAZWA, A.JEDNOSTKA, A.STAN, A.STAN_PO, A.PRZELICZNIK, "
                "A.CENA_ZAKUPU_NETTO, A.CENA_ZAKUPU_BRUTTO, A.DATA_DOSTAWY, B.INDEKS_KATALOGOWY, "
                "B.INDEKS_HANDLOWY, B.KOD_KRESKOWY, B.PLU, C.CENA_NETTO, C.CENA_BRUTTO, C.SYM_WAL, "
                "C.KURS from REM_ARTYKUL A inner join ARTYKUL B on (A.ID_ARTYKULU = "
                "B.ID_ARTYKULU) left outer join CENA_ARTYKULU_V C on (B.ID_ARTYKULU = "
                "C.ID_ARTYKULU and B.ID_CENY_DOM = C.ID_CENY) where A.ID_DOK_MAGAZYNOWEGO = " +
                id + " and  (A.STAN<>0 OR A.STAN_PO<>0) order by " + order);
            EXPECT_EQ(static_cast<long long>(rows.size()),
                      std::stoll(first("select count(*) from rem_artykul where "
                                       "id_dok_magazynowego=" +
                                       id + " and (stan<>0 or stan_po<>0)")))
                << order;
        }
        for (const char* identifier :
             {"", ",a.indeks_katalogowy", ",a.indeks_handlowy", ",r.kod_kreskowy", ",r.plu"}) {
            const auto sheet = all(
                std::string("select a.nazwa,a.jednostka,sum(a.stan)") + identifier +
                " from rem_artykul a inner join artykul r on (a.id_artykulu=r.id_artykulu) where "
                "a.ID_DOK_MAGAZYNOWEGO = " +
                id + " and  A.STAN_PO<>A.STAN group by a.nazwa,a.jednostka" + identifier);
            EXPECT_GT(sheet.size(), 0u) << identifier;
            EXPECT_LT(static_cast<long long>(sheet.size()), count) << identifier;
        }
    }
}

// The first warehouse's stocktaking holds every case the printouts show, and the list's sort
// order is saved for the users.
TEST_F(StocktakingStatements, FirstWarehousesStocktakingHoldsThePrintoutsCases) {
    const std::string document = first(
        "select d.ID_DOK_MAGAZYNOWEGO from DOKUMENT_MAGAZYNOWY d where d.NUMER = "
        "'INW 1/12/2026' and d.ID_MAGAZYNU = 1");
    const std::string rows =
        "select count(*) from REM_ARTYKUL r where r.ID_DOK_MAGAZYNOWEGO = " + document + " and ";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"0 before and after", "r.STAN = 0 and r.STAN_PO = 0"},
        {"0 before", "r.STAN = 0 and r.STAN_PO > 0"},
        {"0 after", "r.STAN > 0 and r.STAN_PO = 0"},
        {"5 to 7 at 2,00", "r.STAN = 5 and r.STAN_PO = 7 and r.CENA_ZAKUPU_NETTO = 2"},
        {"5 to 3 at 2,00", "r.STAN = 5 and r.STAN_PO = 3 and r.CENA_ZAKUPU_NETTO = 2"},
        {"below 0", "r.STAN < 0"},
        {"10 in cartons of 4, default price 6,00",
         "r.STAN = 10 and r.PRZELICZNIK = 4 and exists (select 1 from ARTYKUL a inner join "
         "CENA_ARTYKULU_V c on (c.ID_ARTYKULU = a.ID_ARTYKULU and c.ID_CENY = a.ID_CENY_DOM) "
         "where a.ID_ARTYKULU = r.ID_ARTYKULU and c.CENA_NETTO = 6)"},
        {"two deliveries",
         "exists (select 1 from REM_ARTYKUL o where o.ID_DOK_MAGAZYNOWEGO = r.ID_DOK_MAGAZYNOWEGO "
         "and o.ID_ARTYKULU = r.ID_ARTYKULU and o.ID_REM <> r.ID_REM and "
         "o.DATA_DOSTAWY <> r.DATA_DOSTAWY)"},
        {"no default price",
         "not exists (select 1 from ARTYKUL a inner join CENA_ARTYKULU_V c on (c.ID_ARTYKULU = "
         "a.ID_ARTYKULU and c.ID_CENY = a.ID_CENY_DOM) where a.ID_ARTYKULU = r.ID_ARTYKULU)"}};
    for (const auto& [name, condition] : cases) {
        EXPECT_NE(first(rows + condition), "0") << name;
    }
    EXPECT_EQ(first("select WARTOSC from PARAMETR_OKNA where ID_UZYTKOWNIKA = 1 and OKNO = "
                    "'Artykul_Remanentu_Brw' and KLUCZ = 'sortowanie'"),
              "wg nazwy");
}

}  // namespace
}  // namespace qv::db::demo
