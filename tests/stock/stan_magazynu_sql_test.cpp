// The article statement of the stock level report: one case per clause choice, its exact text,
// and the rows it gives on the small warehouse.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "stock/stan_magazynu_sql.h"
#include "tests/stock/stan_magazynu_fixture.h"

namespace qv::stock {
namespace {

using testing::kDzien;
using Texts = std::vector<std::string>;

// The pieces every statement shares.
const std::string kHead =
    "select  a.nazwa ,a.indeks_katalogowy ,a.indeks_handlowy ,a.pkwiu ,a.cena_zakupu_Netto      "
    ",a.vat_sprzedazy";
// Columns 15 to 22 of the row, then the start of the unit join. A factor that is null or 0 is read
// as 1, so a later division by it stays possible; Klej shows this with "1" where units with a
// stored factor of 1 show "1.0". The text ends in a blank and the join condition begins with one,
// and both blanks count in the exact comparison.
const std::string kTail =
    " ,a.swwku ,a.kod_kreskowy ,a.nazwa2  ,case isnull(j.przelicznik,0) when 0 then 1 else "
    "j.przelicznik end  ,a.id_artykulu,a.plu  ,a.jed_wagi,a.waga from artykul a with (nolock) "
    "left outer join jednostka j with (nolock) ";
// Joins the article's own warehouse unit, used when JEDNOSTKI is left at its default. The cases
// for the sales and the purchase unit replace this piece and keep the rest.
const std::string kUnit = " on (j.id_jednostki = a.id_jednostki )";
// Stands in for the history when no real purchase value is wanted. It yields 0 for each article
// under the same alias h and column name, so the select list can read h.wartosc_na_dzien in either
// form. Warehouse 1 is written out because the loop below sets it for each case.
const std::string kNoValues =
    " LEFT OUTER JOIN (select id_artykulu, 0 as wartosc_na_dzien from artykul with (nolock) "
    "where id_magazynu=1 group by id_artykulu) h ON (a.id_artykulu = h.id_artykulu)";
// Columns 7 to 9: stock, real value and unit symbol. The stock comes from the article itself here;
// the cases for a day take it from h instead.
const std::string kCurrent = " ,a.stan, h.wartosc_na_dzien ,j.skrot";

// One row of the table: a change to the common settings, the full text expected from it, and the
// result of running that text. Checking both shows that a clause is spelled as agreed and also
// picks the right articles.
struct Case {
    const char* name;
    // Receives the settings already filled with the loop's defaults and changes just what the case
    // is about. An empty lambda therefore stands for the plain report.
    std::function<void(StanMagazynuParams&, StanMagazynuContext&)> set;
    std::string statement;
    std::vector<int> columns;  // the columns (from 1) the rows are shown by
    Texts rows;
};

// Adds a compact view of a result to the warehouse fixture, so that expected rows fit into the
// table as short strings.
class StanMagazynuSqlTest : public testing::StanMagazynuFixture {
  protected:
    // Runs the statement through the fixture's database and turns each row into one string of the
    // chosen columns. The statement still carries "with (nolock)", isnull and dbo. functions at
    // this point, so a new construct in the builder must also be one that run accepts, or its case
    // cannot be checked.
    Texts shown(const std::string& statement, const std::vector<int>& columns) {
        Texts out;
        auto cursor = sqlite_->run(statement);
        while (cursor->next()) {
            std::string line;
            for (std::size_t i = 0; i < columns.size(); ++i) {
                // The bar goes in front of each column but the first, so empty columns stay
                // visible. "Klej||" is a name followed by two empty columns, which is how a left
                // join without a match shows up.
                if (i > 0) {
                    line += '|';
                }
                // The table counts columns from 1, as one counts them in the select list, while
                // the cursor counts from 0: column 18, the factor, is read as 17.
                line += cursor->text(columns[i] - 1);
            }
            out.push_back(line);
        }
        return out;
    }
};

TEST_F(StanMagazynuSqlTest, EachClauseChoiceGivesItsTextAndItsRows) {
    // The cases differ from the first one by a single choice or a small group of choices, so a
    // failure points at one clause. Column numbers hold for all of them because an unused column
    // is filled with 0 or '' and not dropped: without a price list, columns 10 and 11 are "0,''".
    const std::vector<Case> cases = {
        {"the warehouse, current stock, no values",
         [](auto&, auto&) {},
         kHead + kCurrent + ",0,'',0,'',0" + kTail + kUnit + kNoValues +
             " where a.id_magazynu=1 and a.rodzaj <>'Usługa' order by  a.id_magazynu,a.nazwa",
         {1, 5, 7, 8, 9, 18},
         {"Klej|10.0|0.0|0|kg|1", "Młotek|30.0|-2.0|0|szt|1.0", "Śrubokręt|5.0|3.0|0|szt|1.0",
          "Wiertarka|100.0|20.0|0|szt|1.0"}},
        {"a calling list's filter, SQL condition and order",
         [](auto&, StanMagazynuContext& c) {
             // With a calling list the prefix "ART:" becomes the alias "a." and the leading "#" of
             // the SQL condition is dropped; both conditions are then joined with "and". The
             // list's conditions replace the warehouse condition, which is why Obcy, an article of
             // another warehouse, appears. Services are still excluded.
             c.kontekst = "ART";
             c.filtr = "ART:ID_KATEGORII = 1";
             c.filtrSql = "#a.stan<>0";
             c.order = "ART:NAZWA";
         },
         kHead + kCurrent + ",0,'',0,'',0" + kTail + kUnit + kNoValues +
             " where a.ID_KATEGORII = 1 and a.stan<>0 and a.rodzaj <>'Usługa' order by a.NAZWA",
         {1, 7},
         {"Młotek|-2.0", "Obcy|5.0"}},
        {"a calling list with a blank filter: its SQL condition alone",
         [](auto&, StanMagazynuContext& c) {
             // A blank filter has to vanish together with its "and"; otherwise the where clause
             // would begin with a dangling operator. Article 104 is Obcy, so the warehouse
             // condition is absent here too.
             c.kontekst = "ART";
             c.filtrSql = "#a.id_artykulu in (100,104)";
             c.order = "ART:NAZWA";
         },
         kHead + kCurrent + ",0,'',0,'',0" + kTail + kUnit + kNoValues +
             " where a.id_artykulu in (100,104) and a.rodzaj <>'Usługa' order by a.NAZWA",
         {1},
         {"Obcy", "Wiertarka"}},
        {"a calling list with no condition and no order: the warehouse's",
         [](auto&, StanMagazynuContext& c) {
             // A lone "#" holds no condition. The statement then falls back to warehouse 1 and its
             // own order, so an empty list filter does not print the articles of every warehouse.
             c.kontekst = "ART";
             c.filtrSql = "#";
         },
         kHead + kCurrent + ",0,'',0,'',0" + kTail + kUnit + kNoValues +
             " where a.id_magazynu=1 and a.rodzaj <>'Usługa' order by  a.id_magazynu,a.nazwa",
         {1},
         {"Klej", "Młotek", "Śrubokręt", "Wiertarka"}},
        {"the stock on a day, zero stocks left out",
         [](StanMagazynuParams& p, auto&) {
             // Stock and value are now sums of the history up to and including day 82532, and the
             // zero test looks at h.stan_na_dzien, not a.stan. Klej and Śrubokręt have no history,
             // so their sum is null; "null<>0" is not true in SQL, and both drop out although
             // Śrubokręt has a current stock of 3.
             p.STAN_NA_DZIEN = "Na dzień";
             p.POMIJAJ_STANY_ZEROWE = 1;
         },
         kHead + " ,h.stan_na_dzien, h.wartosc_na_dzien ,j.skrot,0,'',0,'',0" + kTail + kUnit +
             " LEFT OUTER JOIN (select id_artykulu, sum(stan_na_dzien) stan_na_dzien,"
             "sum(wartosc_na_dzien) wartosc_na_dzien from HISTORIA_MAGAZYNU_NA_DZIEN  with "
             "(nolock) where id_magazynu=1 and DATA <= 82532 group by id_artykulu) h ON "
             "(a.id_artykulu = h.id_artykulu) where a.id_magazynu=1 and a.rodzaj <>'Usługa' and "
             "h.stan_na_dzien<>0 order by  a.id_magazynu,a.nazwa",
         {1, 7, 8},
         {"Młotek|3.0|90.0", "Wiertarka|20.0|2000.0"}},
        {"the stock on a day at gross prices",
         [](StanMagazynuParams& p, auto&) {
             // The price variant changes two column names: the purchase price and the history
             // value. In the first the ten-character padding stays in the text, four blanks after
             // "Brutto" plus the separator; in the sum the name is trimmed. Młotek gives 36.9 × 3
             // = 110.7. Zero stocks are not left out here, so articles without history remain with
             // empty columns.
             p.STAN_NA_DZIEN = "Na dzień";
             p.WARIANT_CEN = "Brutto    ";
         },
         std::string(
             "select  a.nazwa ,a.indeks_katalogowy ,a.indeks_handlowy ,a.pkwiu "
             ",a.cena_zakupu_Brutto "
             "    ,a.vat_sprzedazy ,h.stan_na_dzien, h.wartosc_na_dzien ,j.skrot,0,'',0,'',0") +
             kTail + kUnit +
             " LEFT OUTER JOIN (select id_artykulu, sum(stan_na_dzien) stan_na_dzien,"
             "sum(wartosc_na_dzien_Brutto) wartosc_na_dzien from HISTORIA_MAGAZYNU_NA_DZIEN  "
             "with (nolock) where id_magazynu=1 and DATA <= 82532 group by id_artykulu) h ON "
             "(a.id_artykulu = h.id_artykulu) where a.id_magazynu=1 and a.rodzaj <>'Usługa' order "
             "by  a.id_magazynu,a.nazwa",
         {1, 5, 7, 8},
         {"Klej|12.3||", "Młotek|36.9|3.0|110.7", "Śrubokręt|6.15||",
          "Wiertarka|123.0|20.0|2460.0"}},
        {"the current stock with its real purchase values, the right granted",
         [](StanMagazynuParams& p, auto&) { p.DRUKUJ_WARTOSC_ZAKUPU_R = 1; },
         kHead + kCurrent + ",0,'',0,'',0" + kTail + kUnit +
             " LEFT OUTER JOIN (select id_artykulu, sum(wartosc_na_dzien) wartosc_na_dzien from "
             "HISTORIA_MAGAZYNU_NA_DZIEN with (nolock) where id_magazynu=1 group by id_artykulu) "
             "h ON (a.id_artykulu = h.id_artykulu) where a.id_magazynu=1 and a.rodzaj <>'Usługa' "
             "order by  a.id_magazynu,a.nazwa",
         {1, 8},
         {"Klej|", "Młotek|90.0", "Śrubokręt|", "Wiertarka|3000.0"}},
        {"the current stock with real purchase values, the right refused",
         [](StanMagazynuParams& p, StanMagazynuContext& c) {
             // The same option as in the case before, but without the right the history sum gives
             // way to the zeros of kNoValues. The column stays in its place and no purchase value
             // is read. With the right, the sum has no limit by day: Wiertarka has 3000 there and
             // 2000 up to day 82532.
             p.DRUKUJ_WARTOSC_ZAKUPU_R = 1;
             c.prawoCenZakupu = false;
         },
         kHead + kCurrent + ",0,'',0,'',0" + kTail + kUnit + kNoValues +
             " where a.id_magazynu=1 and a.rodzaj <>'Usługa' order by  a.id_magazynu,a.nazwa",
         {1, 8},
         {"Klej|0", "Młotek|0", "Śrubokręt|0", "Wiertarka|0"}},
        {"the default sales unit",
         [](StanMagazynuParams& p, auto&) { p.JEDNOSTKI = 1; },
         kHead + kCurrent + ",0,'',0,'',0" + kTail +
             " on (j.id_jednostki = case when isnull(a.id_jednostki_sprz,0)=0 then a.id_jednostki "
             "else a.id_jednostki_sprz end) " +
             kNoValues +
             " where a.id_magazynu=1 and a.rodzaj <>'Usługa' order by  a.id_magazynu,a.nazwa",
         {1, 9, 18},
         {"Klej|kg|1", "Młotek|szt|1.0", "Śrubokręt|szt|1.0", "Wiertarka|opak|10.0"}},
        {"the default purchase unit",
         [](StanMagazynuParams& p, auto&) { p.JEDNOSTKI = 2; },
         kHead + kCurrent + ",0,'',0,'',0" + kTail +
             " on (j.id_jednostki = case when isnull(a.id_jednostki_zak,0)=0 then a.id_jednostki "
             "else a.id_jednostki_zak end) " +
             kNoValues +
             " where a.id_magazynu=1 and a.rodzaj <>'Usługa' order by  a.id_magazynu,a.nazwa",
         {1, 9, 18},
         {"Klej|kg|1", "Młotek|szt|1.0", "Śrubokręt|szt|1.0", "Wiertarka|karton|5.0"}},
        {"grouped by article category",
         [](StanMagazynuParams& p, auto&) { p.GRUPUJ_KATEGORIE = 1; },
         kHead + kCurrent + ",0,'',0,'', kat.nazwa" + kTail + kUnit + kNoValues +
             ", kategoria_artykulu kat where a.id_magazynu=1 and a.rodzaj <>'Usługa' and "
             "kat.id_kategorii = a.id_kategorii order by  kat.nazwa, a.id_magazynu,a.nazwa",
         {14, 1},
         {"|Śrubokręt", "Chemia|Klej", "Narzędzia|Młotek", "Wiertarki|Wiertarka"}},
        {"grouped by multi-level category",
         [](StanMagazynuParams& p, auto&) { p.GRUPUJ_KATEGORIE = 2; },
         kHead + kCurrent + ",0,'',0,'',replicate(' ',kat.poziom)+kat.nazwa" + kTail + kUnit +
             kNoValues +
             ", kategoria_artykulu_tree kat where a.id_magazynu=1 and a.rodzaj <>'Usługa' and "
             "kat.id_kategorii_tree = a.id_kategorii_tree order by  kat.kod_tree, "
             "a.id_magazynu,a.nazwa",
         {14, 1},
         {"Narzędzia|Młotek", "  Wiertarki|Wiertarka", "Chemia|Klej", "|Śrubokręt"}},
        {"the selling price of a price list",
         [](StanMagazynuParams& p, auto&) {
             // The list number belongs in the join condition and not in the where clause. That
             // keeps articles missing from the price list in the report, with empty price and
             // currency, as Klej and Śrubokręt show.
             p.DRUKUJ_CENE_SPRZEDAZY = 1;
             p.ID_CENY = 1;
         },
         kHead + kCurrent + ",ca.cena_Netto     ,ca.sym_wal,0,'',0" + kTail + kUnit +
             " LEFT OUTER JOIN cena_artykulu_v ca with (nolock) ON (ca.id_artykulu = "
             "a.id_artykulu and ca.id_ceny = 1)" +
             kNoValues +
             " where a.id_magazynu=1 and a.rodzaj <>'Usługa' order by  a.id_magazynu,a.nazwa",
         {1, 10, 11},
         {"Klej||", "Młotek|50.0|PLN", "Śrubokręt||", "Wiertarka|150.0|PLN"}},
        {"the promotional price while a promotion runs on the stock day",
         [](StanMagazynuParams& p, auto&) {
             // Both ends of the promotion count, and DATA_STANU is used even though the stock
             // itself is the current one. Wiertarka gets 90 in place of 150 and an empty currency,
             // because the price no longer comes from the list; Młotek falls through to the list
             // price of 50.
             p.DRUKUJ_CENE_SPRZEDAZY = 1;
             p.DRUKUJ_CENE_PROMOCYJNA = 1;
             p.ID_CENY = 1;
         },
         kHead + kCurrent +
             ",case when a.promocja_od<=82532 and a.promocja_do>=82532 then a.cena_promocji_n "
             "else ca.cena_Netto      end, case when a.promocja_od<=82532 and "
             "a.promocja_do>=82532 then '' else ca.sym_wal end,0,'',0" +
             kTail + kUnit +
             " LEFT OUTER JOIN cena_artykulu_v ca with (nolock) ON (ca.id_artykulu = "
             "a.id_artykulu and ca.id_ceny = 1)" +
             kNoValues +
             " where a.id_magazynu=1 and a.rodzaj <>'Usługa' order by  a.id_magazynu,a.nazwa",
         {1, 10, 11},
         {"Klej||", "Młotek|50.0|PLN", "Śrubokręt||", "Wiertarka|90.0|"}},
        {"the contractor's names, indexes and prices",
         [](StanMagazynuParams& p, StanMagazynuContext& c) {
             // The flag comes from the parameters, but the contractor and group come from the
             // context, so the caller has to fill them in before building the statement. They go
             // as numbers into each function call. The price word is passed trimmed, as 'Netto',
             // unlike the padded column name. Wiertarka shows the effect: its own name, index KW-1
             // and 140 where price list 1 has 150.
             p.DRUJUJ_CENY_KONTRAHENTA = 1;
             c.idKontrahenta = 20;
             c.idGrupy = 7;
         },
         std::string("select  dbo.QD_Func_PobierzNazweArtykuluIndywidualna (a.id_artykulu,20,7,0) "
                     ",dbo.QD_Func_PobierzIndeksArtykuluIndywidualny (a.id_artykulu,20,7,0) "
                     ",a.indeks_handlowy ,a.pkwiu ,a.cena_zakupu_Netto      ,a.vat_sprzedazy") +
             kCurrent +
             ",0,'',dbo.QD_Func_PobierzCenaKontrahenta (a.id_artykulu,20,7,a.id_kategorii,"
             "'Netto'),dbo.QD_Func_PobierzWaluteCenyKontrahenta (a.id_artykulu,20,7,"
             "a.id_kategorii,0),0" +
             kTail + kUnit + kNoValues +
             " where a.id_magazynu=1 and a.rodzaj <>'Usługa' order by  a.id_magazynu,a.nazwa",
         {1, 2, 12, 13},
         {"Klej|K-101|0.0|", "Młotek|K-102|50.0|PLN", "Śrubokręt|K-105|0.0|",
          "Wiertarka K|KW-1|140.0|PLN"}},
        {"the contractor's prices with no contractor chosen: contractor 0 of group 0",
         [](StanMagazynuParams& p, auto&) { p.DRUJUJ_CENY_KONTRAHENTA = 1; },
         std::string("select  dbo.QD_Func_PobierzNazweArtykuluIndywidualna (a.id_artykulu,0,0,0) "
                     ",dbo.QD_Func_PobierzIndeksArtykuluIndywidualny (a.id_artykulu,0,0,0) "
                     ",a.indeks_handlowy ,a.pkwiu ,a.cena_zakupu_Netto      ,a.vat_sprzedazy") +
             kCurrent +
             ",0,'',dbo.QD_Func_PobierzCenaKontrahenta (a.id_artykulu,0,0,a.id_kategorii,"
             "'Netto'),dbo.QD_Func_PobierzWaluteCenyKontrahenta (a.id_artykulu,0,0,"
             "a.id_kategorii,0),0" +
             kTail + kUnit + kNoValues +
             " where a.id_magazynu=1 and a.rodzaj <>'Usługa' order by  a.id_magazynu,a.nazwa",
         {1, 12},
         {"Klej|0.0", "Młotek|50.0", "Śrubokręt|0.0", "Wiertarka|150.0"}},
        {"the commercial offer lists services and never leaves zero stocks out",
         [](StanMagazynuParams& p, auto&) {
             // An offer drops the condition on a.rodzaj, so the service Montaż is listed. It also
             // ignores the option to skip zero stocks, which is set here on purpose: Klej has a
             // stock of 0 and still appears.
             p.CO_DRUKOWAC = "Oferta handlowa";
             p.POMIJAJ_STANY_ZEROWE = 1;
         },
         kHead + kCurrent + ",0,'',0,'',0" + kTail + kUnit + kNoValues +
             " where a.id_magazynu=1 order by  a.id_magazynu,a.nazwa",
         {1},
         {"Klej", "Młotek", "Montaż", "Śrubokręt", "Wiertarka"}},
        {"the current stock, zero stocks left out",
         [](StanMagazynuParams& p, auto&) { p.POMIJAJ_STANY_ZEROWE = 1; },
         kHead + kCurrent + ",0,'',0,'',0" + kTail + kUnit + kNoValues +
             " where a.id_magazynu=1 and a.rodzaj <>'Usługa' and a.stan<>0 order by  "
             "a.id_magazynu,a.nazwa",
         {1},
         {"Młotek", "Śrubokręt", "Wiertarka"}},
    };
    // Fresh settings are built for each case, so a change made by one does not reach the next.
    for (const Case& c : cases) {
        StanMagazynuParams par;
        // The day is set even for cases on the current stock, since the promotion dates are
        // compared with it as well.
        par.DATA_STANU = kDzien;
        StanMagazynuContext ctx;
        // A context other than the "ART" of the list cases leads to the warehouse's own condition
        // and order.
        ctx.kontekst = "STAN_MAG";
        ctx.idMagazynu = 1;
        ctx.prawoCenZakupu = true;
        // Runs after the defaults, otherwise they would overwrite what the case has changed, such
        // as the refused right or the "ART" context.
        c.set(par, ctx);
        const std::string statement = stanMagazynuStatement(par, ctx);
        EXPECT_EQ(statement, c.statement) << c.name;
        // Runs the built text, not the expected one, and does so even if the comparison above
        // failed. The order of rows counts, so sorting is tested too: grouping by name puts Chemia
        // before Narzędzia, while the tree code puts Narzędzia first and Chemia after its
        // Wiertarki branch.
        EXPECT_EQ(shown(statement, c.columns), c.rows) << c.name;
    }
}

// These statements are compared as text alone and are not run, so the test needs no fixture.
TEST(StanMagazynuStatements, CountCategoryNameAndDeliveries) {
    // The count is limited by the warehouse alone. It takes in services and zero stocks, so it can
    // exceed the number of rows the report's statement returns.
    EXPECT_EQ(stanMagazynuCount(3),
              "select count(1) from artykul a with (nolock) where a.id_magazynu=3");
    EXPECT_EQ(nazwaDrzewiastaStatement(100), "select dbo.QF_Func_PodajNazweDrzewiastaArt(100,0)");
    // The article comes first and the day second, the day as the same plain number that DATA_STANU
    // holds.
    EXPECT_EQ(rozchodyDostawStatement(100, 82532),
              "select * from dbo.QF_Func_RozchodyDostaw(100,82532)");
}

}  // namespace
}  // namespace qv::stock
