// The statements of the stock level report and the price-change protocol, in the T-SQL they
// are sent in, run against the demo database: every table, alias and column they name must be
// there, and the stock history must add up to the article's stock.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/demo/calendar.h"
#include "platform/db/demo/demo.h"
#include "tests/platform/db_demo/demo_statements_fixture.h"

namespace qv::db::demo {
namespace {

// Checks the stock reports' SQL and the demo data behind it along two paths. Statements in the
// reports' T-SQL go through the fixture's helpers and the bridge, the long article statement being
// put together by stockStatement from a StockShape. Checks of the stored rows go through
// nativeRows and native, which hand SQLite's own dialect straight to the handle of the same shared
// database. The tests only read, so none depends on another having run. Many expected values are
// texts, because both paths compare columns as SQLite or the cursor renders them.
class StockStatements : public DemoStatementsTest {
  protected:
    // Rows of a statement in SQLite's own dialect, past the T-SQL bridge: the checks of the
    // rows themselves.
    static std::vector<std::vector<std::string>> nativeRows(const std::string& sql) {
        std::vector<std::vector<std::string>> rows;
        sqlite3_stmt* raw = nullptr;
        // A statement that does not compile is reported here with its text and SQLite's message,
        // but the function goes on: raw stays null, the loop below is skipped and the caller gets
        // no rows.
        EXPECT_EQ(sqlite3_prepare_v2(db_->handle(), sql.c_str(), -1, &raw, nullptr), SQLITE_OK)
            << sql << "\n"
            << sqlite3_errmsg(db_->handle());
        // Takes ownership right after the prepare, so the statement is finalized on each way out;
        // one left open would keep the shared connection from closing cleanly.
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
        while (raw != nullptr && sqlite3_step(raw) == SQLITE_ROW) {
            rows.emplace_back();
            for (int i = 0; i < sqlite3_column_count(raw); ++i) {
                // SQLite owns this text and may drop it at the next step, so it is copied at once.
                // A NULL column becomes an empty string and cannot be told from an empty text; a
                // REAL column comes with its decimal point, which is why the tests expect "10.0"
                // and not "10".
                const unsigned char* text = sqlite3_column_text(raw, i);
                rows.back().emplace_back(text != nullptr ? reinterpret_cast<const char*>(text)
                                                         : "");
            }
        }
        return rows;
    }
    // Gives the first column of the first row, for counts and single values. An empty result fails
    // the test and yields an empty string, so front() is not called on an empty vector.
    static std::string native(const std::string& sql) {
        const auto rows = nativeRows(sql);
        EXPECT_FALSE(rows.empty()) << sql;
        return rows.empty() ? std::string() : rows.front().front();
    }
};

// One shape of the stock level report's article statement, put together from its pieces in
// their order (the price variant as the report sends it: ten characters, blank-padded).
struct StockShape {
    bool stockRoom = true;  // launch context STAN_MAG, else a calling list's filter
    int stockDay = 0;       // 0: current stock
    // Looked at only while stockDay is 0; a chosen day takes its values from the history anyway.
    bool realValues = false;
    // Goes into column names as it stands, as in "a.cena_zakupu_Netto     ,"; the padding is only
    // white space to SQL.
    std::string variant = "Netto     ";
    bool sellingPrice = false;
    // Has an effect only together with sellingPrice.
    bool promotion = false;
    // 0: no category, 1: kategoria_artykulu, 2: the category tree.
    int grouping = 0;
    // Keeps services in the list and makes skipZero ineffective.
    bool offer = false;
    bool skipZero = false;
    // Index into unitJoins, so 0 to 2: the article's own unit, the one in id_jednostki_sprz, the
    // one in id_jednostki_zak.
    int units = 0;
};

std::string stockStatement(const StockShape& s, const std::string& warehouse, int today) {
    // A starts-with test, so the padding does not matter: "Netto     " sums wartosc_na_dzien,
    // "Brutto    " sums wartosc_na_dzien_Brutto.
    const std::string suffix = s.variant.rfind("Netto", 0) == 0 ? "" : "_Brutto";
    // The day promotions are judged on: a report for a past day uses the promotions of that day,
    // one of current stock those of today.
    const int day = s.stockDay != 0 ? s.stockDay : today;
    const std::string d = std::to_string(day);
    std::string price = ",0,''";
    std::string priceJoin;
    // The outer join keeps articles that have no price of kind 1; their price columns are then
    // NULL.
    if (s.sellingPrice) {
        priceJoin =
            " LEFT OUTER JOIN cena_artykulu_v ca with (nolock) ON (ca.id_artykulu = a.id_artykulu "
            "and ca.id_ceny = 1)";
        price = ",ca.cena_" + s.variant + ",ca.sym_wal";
        // Both end days count as within the promotion. The price and the currency repeat the same
        // condition so that they switch together: a promotion price comes with an empty currency.
        // An article without promotion dates falls to the else branch, since a comparison with
        // NULL is not true.
        if (s.promotion) {
            const std::string p = suffix.empty() ? "a.cena_promocji_n" : "a.cena_promocji_b";
            price = ",case when a.promocja_od<=" + d + " and a.promocja_do>=" + d + " then " + p +
                    " else ca.cena_" + s.variant + " end," + " case when a.promocja_od<=" + d +
                    " and a.promocja_do>=" + d + " then '' else ca.sym_wal end";
        }
    }
    std::string stock;
    std::string stockJoin;
    // The history holds daily changes, so the stock of a day is the sum of all changes up to and
    // including it. Grouping by article before the join leaves at most one history row per article
    // and so never multiplies the report's rows.
    if (s.stockDay != 0) {
        stock = " ,h.stan_na_dzien, h.wartosc_na_dzien";
        stockJoin =
            " LEFT OUTER JOIN (select id_artykulu, sum(stan_na_dzien) stan_na_dzien,"
            "sum(wartosc_na_dzien" +
            suffix +
            ") wartosc_na_dzien from HISTORIA_MAGAZYNU_NA_DZIEN  with (nolock) where "
            "id_magazynu=" +
            warehouse + " and DATA <= " + d +
            " group by id_artykulu) h ON (a.id_artykulu = h.id_artykulu)";
    } else if (s.realValues) {
        // The quantity comes from the article itself; only the value is summed, over the whole
        // history without a limit of days.
        stock = " ,a.stan, h.wartosc_na_dzien";
        stockJoin = " LEFT OUTER JOIN (select id_artykulu, sum(wartosc_na_dzien" + suffix +
                    ") wartosc_na_dzien from HISTORIA_MAGAZYNU_NA_DZIEN with (nolock) where "
                    "id_magazynu=" +
                    warehouse + " group by id_artykulu) h ON (a.id_artykulu = h.id_artykulu)";
    } else {
        // No history is read here: the subselect supplies a constant 0 under the alias and column
        // name the other branches use, so the select list needs no special case.
        stock = " ,a.stan, h.wartosc_na_dzien";
        stockJoin =
            " LEFT OUTER JOIN (select id_artykulu, 0 as wartosc_na_dzien from artykul with "
            "(nolock) where id_magazynu=" +
            warehouse + " group by id_artykulu) h ON (a.id_artykulu = h.id_artykulu)";
    }
    std::string category = ",0";
    std::string categoryTable;
    std::string categoryCondition;
    std::string orderHead;
    // The category table is joined by comma and a where condition, which works as an inner join:
    // an article without a matching category drops out, unlike with the outer joins for price and
    // stock.
    if (s.grouping == 1) {
        category = ", kat.nazwa";
        categoryTable = ", kategoria_artykulu kat";
        categoryCondition = " and kat.id_kategorii = a.id_kategorii";
        orderHead = " kat.nazwa,";
    } else if (s.grouping == 2) {
        // Indents the name by one blank per level, so a category at level 2 is shown behind two
        // blanks.
        category = ",replicate(' ',kat.poziom)+kat.nazwa";
        categoryTable = ", kategoria_artykulu_tree kat";
        categoryCondition = " and kat.id_kategorii_tree = a.id_kategorii_tree";
        orderHead = " kat.kod_tree,";
    }
    // The default order starts with the warehouse; orderHead goes in front of it, so categories
    // stay together when grouping is on.
    std::string where = " where a.id_magazynu=" + warehouse;
    std::string order = " a.id_magazynu,a.nazwa";
    if (!s.stockRoom) {
        where = " where a.id_firmy = 1 and a.id_kategorii is not null";
        // In this shape the warehouse number no longer limits the articles and reaches only the
        // stock subselect.
        order = "a.nazwa";
    }
    std::string conditions;
    if (!s.offer) {
        conditions = " and a.rodzaj <>'Usługa'";
        if (s.skipZero) {
            // The test has to use the quantity the report shows, the day's or the current one. An
            // article with no history up to the day has NULL there and is dropped too, while a
            // negative stock such as -2 is kept.
            conditions += s.stockDay != 0 ? " and h.stan_na_dzien<>0" : " and a.stan<>0";
        }
    }
    // The order must match StockShape::units. The second and third fall back to the article's own
    // unit when the special one is NULL or 0, so the join still finds a unit.
    const char* unitJoins[] = {
        " on (j.id_jednostki = a.id_jednostki )",
        " on (j.id_jednostki = case when isnull(a.id_jednostki_sprz,0)=0 then a.id_jednostki "
        "else a.id_jednostki_sprz end) ",
        " on (j.id_jednostki = case when isnull(a.id_jednostki_zak,0)=0 then a.id_jednostki "
        "else a.id_jednostki_zak end) "};
    // A conversion factor that is NULL or 0 is sent as 1. The pieces depend on their order: outer
    // joins follow the unit join, the comma-joined category table comes after them, and its
    // condition closes the where clause.
    return "select  a.nazwa ,a.indeks_katalogowy ,a.indeks_handlowy ,a.pkwiu ,a.cena_zakupu_" +
           s.variant + " ,a.vat_sprzedazy" + stock + " ,j.skrot" + price + ",0,''" + category +
           " ,a.swwku ,a.kod_kreskowy ,a.nazwa2  ,case isnull(j.przelicznik,0) when 0 then 1 else "
           "j.przelicznik end  ,a.id_artykulu,a.plu  ,a.jed_wagi,a.waga from artykul a with "
           "(nolock) left outer join jednostka j with (nolock) " +
           unitJoins[s.units] + priceJoin + stockJoin + categoryTable + where + conditions +
           categoryCondition + " order by " + orderHead + order;
}

// Every clause choice of the article statement runs, and returns one row per article of the
// warehouse that its conditions keep (grouping drops only articles outside the category
// table).
TEST_F(StockStatements, StockLevelStatementRunsInEveryShape) {
    const std::string warehouse = "1";
    // Today is the day of the newest warehouse document, not the clock's, so the result does not
    // change with the day the test runs.
    const int today = std::stoi(first("select max(DATA) from DOKUMENT_MAGAZYNOWY"));
    // The expected row count of each ungrouped shape that leaves services out.
    const long long goods = std::stoll(
        first("select count(*) from artykul where id_magazynu=1 and rodzaj <> 'Usługa'"));
    const long long all = std::stoll(first("select count(*) from artykul where id_magazynu=1"));
    ASSERT_GT(goods, 0);
    std::vector<StockShape> shapes;
    // Nine shapes, pairing each unit join with each grouping. The other choices hang on these two:
    // grouping 1 goes 100 days back, grouping 2 takes real values, units 1 uses gross prices, and
    // units 2 adds the promotion to the selling price.
    for (int units = 0; units <= 2; ++units) {
        for (int grouping = 0; grouping <= 2; ++grouping) {
            StockShape s;
            s.units = units;
            s.grouping = grouping;
            s.stockDay = grouping == 1 ? today - 100 : 0;
            s.realValues = grouping == 2;
            s.variant = units == 1 ? "Brutto    " : "Netto     ";
            s.sellingPrice = units != 0;
            s.promotion = units == 2;
            shapes.push_back(s);
        }
    }
    for (const StockShape& s : shapes) {
        const long long n = rows(stockStatement(s, warehouse, today));
        if (s.grouping == 0) {
            // Equality shows that the outer joins neither lose nor double an article.
            EXPECT_EQ(n, goods) << stockStatement(s, warehouse, today);
        } else {
            EXPECT_GT(n, 0) << stockStatement(s, warehouse, today);
        }
    }
    StockShape offer;
    offer.offer = true;
    EXPECT_EQ(rows(stockStatement(offer, warehouse, today)), all);
    StockShape list;
    list.stockRoom = false;
    EXPECT_GT(rows(stockStatement(list, warehouse, today)), 0);
    // The two days reach both forms of the zero filter, on a.stan and on h.stan_na_dzien.
    for (const int day : {0, today - 200}) {
        StockShape skip;
        skip.skipZero = true;
        skip.stockDay = day;
        EXPECT_GE(rows(stockStatement(skip, warehouse, today)), 0);
    }
}

// The daily changes of the stock history add up to the article's stock, article by article,
// in every warehouse that keeps articles.
TEST_F(StockStatements, StockHistoryAddsUpToTheArticlesStock) {
    // Counts the articles that deviate. One without history counts as 0, so it passes only with a
    // stock of 0; the tolerance is half a unit of the fourth decimal and absorbs the rounding of
    // summed fractions.
    EXPECT_EQ(first("select count(*) from ARTYKUL a left outer join (select ID_ARTYKULU, "
                    "ID_MAGAZYNU, sum(STAN_NA_DZIEN) STAN from HISTORIA_MAGAZYNU_NA_DZIEN group "
                    "by ID_ARTYKULU, ID_MAGAZYNU) h on (h.ID_ARTYKULU = a.ID_ARTYKULU and "
                    "h.ID_MAGAZYNU = a.ID_MAGAZYNU) where abs(a.STAN - coalesce(h.STAN, 0)) > "
                    "0.00005"),
              "0");
}

// The protocol's warehouse text, its count and its lines under each price-list condition and
// identifier.
TEST_F(StockStatements, PriceChangeStatementsRun) {
    // With no price change at all this gives 0, which still makes valid statements, and the line
    // count is then 0 as well.
    const std::string change = first("select coalesce(min(ID_PRZECENY), 0) from PRZECENA");
    EXPECT_GE(rows("select m.nazwa,m.symbol from magazyn m,przecena p where "
                   "p.id_magazynu=m.id_magazynu and p.id_przeceny=" +
                   change),
              0);
    const long long count =
        std::stoll(first("select count(*) from przecena_poz_v where id_przeceny=" + change));
    // The first entry is an empty column, so the select list is equally long with and without an
    // identifier.
    for (const char* identifier :
         {",''", ",a.indeks_katalogowy", ",a.indeks_handlowy", ",a.kod_kreskowy", ",a.plu"}) {
        for (const char* sort : {"p.nazwa", "p.indeks_katalogowy"}) {
            const std::string head =
                std::string(
                    "select p.nazwa,p.stan,j.skrot,p.cena,p.s_cn,p.s_cb,p.n_cn,p.n_cb,"
                    "p.sym_wal,a.indeks_katalogowy ") +
                identifier +
                " from przecena_poz_v p, artykul a, jednostka j where p.id_przeceny=" + change +
                " and p.id_artykulu=a.id_artykulu and a.id_jednostki=j.id_jednostki";
            // The joins to article and unit must keep every line of the change; the two price
            // conditions below can only narrow the result.
            EXPECT_EQ(rows(head + " order by " + sort), count);
            EXPECT_LE(rows(head + " and p.id_ceny=1 order by " + sort), count);
            EXPECT_LE(rows(head + " and p.id_ceny=a.id_ceny_dom order by " + sort), count);
        }
    }
}

// The last step's links: each one has its delivery row with the same quantity and the
// receipt's purchase price, stays within its article (never a service) and warehouse and takes
// no receipt past its quantity or before its day; an issue's purchase value is then what its links
// took at their receipts' prices.
TEST_F(StockStatements, IssuesAreLinkedToTheirDeliveriesFirstInFirstOut) {
    // The checks below count faults and would all pass on an empty table, so a good number of
    // links is required first.
    EXPECT_GT(std::stoll(native("select count(*) from TABELA_POWIAZAN_POZYCJI")), 1000);
    // Each statement counts the rows that break one rule, so 0 means it holds. Quantities are
    // compared to four decimals and values to half a hundredth. In the value check each link is
    // rounded before the sum: an issue taking 10 at 50 and 5 at 55 must be valued 500 + 275 = 775.
    const std::vector<std::string> faults = {
        "select count(*) from (select ID_POZ_DOK_ROZCH, ID_POZ_DOK_PRZYCH, round(sum(ILOSC), 4) "
        "from TABELA_POWIAZAN_POZYCJI group by ID_POZ_DOK_ROZCH, ID_POZ_DOK_PRZYCH except select "
        "ID_POZ_ROZCH, ID_POZ_PRZYCH, round(sum(ILOSC), 4) from HIST_MAG_POM_POZ group by "
        "ID_POZ_ROZCH, ID_POZ_PRZYCH) x",
        "select count(*) from TABELA_POWIAZAN_POZYCJI t inner join HIST_MAG_POM_POZ h on "
        "(h.ID_POZ_ROZCH = t.ID_POZ_DOK_ROZCH and h.ID_POZ_PRZYCH = t.ID_POZ_DOK_PRZYCH) inner "
        "join POZYCJA_DOKUMENTU_MAGAZYNOWEGO r on (r.ID_POZ_DOK_MAG = t.ID_POZ_DOK_PRZYCH) where "
        "abs(h.CENA_ZAKUPU - r.CENA_ZAKUPU) > 0.000001",
        "select count(*) from TABELA_POWIAZAN_POZYCJI t inner join POZYCJA_DOKUMENTU_MAGAZYNOWEGO "
        "i on (i.ID_POZ_DOK_MAG = t.ID_POZ_DOK_ROZCH) inner join POZYCJA_DOKUMENTU_MAGAZYNOWEGO r "
        "on (r.ID_POZ_DOK_MAG = t.ID_POZ_DOK_PRZYCH) inner join DOKUMENT_MAGAZYNOWY di on "
        "(di.ID_DOK_MAGAZYNOWEGO = i.ID_DOK_MAGAZYNOWEGO) inner join DOKUMENT_MAGAZYNOWY dr on "
        "(dr.ID_DOK_MAGAZYNOWEGO = r.ID_DOK_MAGAZYNOWEGO) where i.ID_ARTYKULU <> r.ID_ARTYKULU "
        "or i.ID_MAGAZYNU <> r.ID_MAGAZYNU or r.RODZAJ_POZYCJI <> 'P' or dr.DATA > di.DATA",
        "select count(*) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO r inner join (select "
        "ID_POZ_DOK_PRZYCH, sum(ILOSC) as ILOSC from TABELA_POWIAZAN_POZYCJI group by "
        "ID_POZ_DOK_PRZYCH) t on "
        "(t.ID_POZ_DOK_PRZYCH = r.ID_POZ_DOK_MAG) where t.ILOSC > r.ILOSC + 0.00005",
        "select count(*) from HIST_MAG_POM m inner join (select t.ID_POZ_DOK_ROZCH, "
        "sum(round(t.ILOSC * r.CENA_ZAKUPU, 2)) as WARTOSC from TABELA_POWIAZAN_POZYCJI t inner "
        "join POZYCJA_DOKUMENTU_MAGAZYNOWEGO r on (r.ID_POZ_DOK_MAG = t.ID_POZ_DOK_PRZYCH) group "
        "by t.ID_POZ_DOK_ROZCH) s on (s.ID_POZ_DOK_ROZCH = m.ID_POZ) where abs(m.WARTOSC_ZAKUPU - "
        "s.WARTOSC) > 0.005",
        // A service is not kept in stock: it is never taken from a delivery.
        "select count(*) from TABELA_POWIAZAN_POZYCJI t inner join ARTYKUL a on (a.ID_ARTYKULU = "
        "(select i.ID_ARTYKULU from POZYCJA_DOKUMENTU_MAGAZYNOWEGO i where i.ID_POZ_DOK_MAG = "
        "t.ID_POZ_DOK_ROZCH)) where a.RODZAJ_ARTYKULU = 'U'"};
    for (const std::string& sql : faults) {
        EXPECT_EQ(native(sql), "0") << sql;
    }
    // The case coffee's issue of 15: the 10 of the first delivery, then 5 of the second.
    const std::string coffee =
        native("select min(ID_ARTYKULU) from ARTYKUL where NAZWA = 'Kawa ziarnista Stanowa 1 kg'");
    // Each row gives the quantity received, the quantity taken and the purchase price. Sorting by
    // the receipt line's number puts the older line first, and the exact comparison also rules out
    // a third link.
    EXPECT_EQ(
        nativeRows("select r.ILOSC, t.ILOSC, r.CENA_ZAKUPU from TABELA_POWIAZAN_POZYCJI t "
                   "inner join POZYCJA_DOKUMENTU_MAGAZYNOWEGO r on (r.ID_POZ_DOK_MAG = "
                   "t.ID_POZ_DOK_PRZYCH) where r.ID_ARTYKULU = " +
                   coffee + " order by r.ID_POZ_DOK_MAG"),
        (std::vector<std::vector<std::string>>{{"10.0", "10.0", "50.0"}, {"20.0", "5.0", "55.0"}}));
}

// What the stock reports meet: every article priced for purchase, with its default price kind
// and a category of the three-level tree; the case articles' units, euro price, promotions
// around 18 December 2026 and stocks; the marked price kinds; the two price changes.
TEST_F(StockStatements, StockCasesHoldWhatTheStockReportsMeet) {
    EXPECT_EQ(native("select count(*) from ARTYKUL where CENA_ZAKUPU_NETTO is null or "
                     "CENA_ZAKUPU_BRUTTO is null or ID_CENY_DOM is null or ID_KATEGORII_TREE is "
                     "null or ID_KATEGORII_TREE not in (select ID_KATEGORII_TREE from "
                     "KATEGORIA_ARTYKULU_TREE)"),
              "0");
    // Levels count from 0, so a highest level of 2 means three levels.
    EXPECT_EQ(native("select max(POZIOM) from KATEGORIA_ARTYKULU_TREE"), "2");
    // Price kind 1 is marked in companies 1 and 2, written as company:price kind.
    EXPECT_EQ(native("select group_concat(ID_FIRMY || ':' || ID_CENY) from CENA where "
                     "ZAZNACZONA = 1"),
              "1:1,2:1");
    const std::string day = std::to_string(dayNumber(2026, 12, 18));
    struct Case {
        const char* name;
        const char* stock;
        const char* salesFactor;  // empty: no sales unit of its own
        // The number of matching rows for this one article: "1" while its promotion covers the
        // day, otherwise "0".
        const char* promotionNow;
    };
    // The coffee's 15 agrees with its deliveries of 10 and 20 less the issue of 15. The others
    // cover a stock of zero and one below zero.
    for (const Case& c : std::vector<Case>{{"Kawa ziarnista Stanowa 1 kg", "15.0", "10.0", "1"},
                                           {"Herbata Stanowa liściasta", "0.0", "", "0"},
                                           {"Cukier Stanowy 1 kg", "-2.0", "", "0"},
                                           {"Mąka Stanowa bez ruchu", "0.0", "", "0"}}) {
        // The name alone is not unique, as two coffees share one, so the lowest number picks the
        // same article in every query.
        const std::string article =
            "(select min(ID_ARTYKULU) from ARTYKUL where NAZWA = '" + std::string(c.name) + "')";
        EXPECT_EQ(native("select STAN from ARTYKUL where ID_ARTYKULU = " + article), c.stock)
            << c.name;
        // The outer join keeps an article without a sales unit, and coalesce turns its missing
        // factor into the empty text the case expects.
        EXPECT_EQ(native("select coalesce(j.PRZELICZNIK, '') from ARTYKUL a left outer join "
                         "JEDNOSTKA j on (j.ID_JEDNOSTKI = a.ID_JEDNOSTKI_SPRZ) where "
                         "a.ID_ARTYKULU = " +
                         article),
                  c.salesFactor)
            << c.name;
        EXPECT_EQ(native("select count(*) from ARTYKUL where ID_ARTYKULU = " + article +
                         " and PROMOCJA_OD <= " + day + " and PROMOCJA_DO >= " + day),
                  c.promotionNow)
            << c.name;
        EXPECT_EQ(native("select SYM_WAL || ' ' || KURS from CENA_ARTYKULU_V where ID_CENY = 3 "
                         "and ID_ARTYKULU = " +
                         article),
                  "EUR 4.2731")
            << c.name;
    }
    // A purchase unit with factor 0 is the case the article statement has to turn into 1.
    EXPECT_EQ(native("select j.PRZELICZNIK from ARTYKUL a inner join JEDNOSTKA j on "
                     "(j.ID_JEDNOSTKI = a.ID_JEDNOSTKI_ZAK) where a.NAZWA = 'Mąka Stanowa bez "
                     "ruchu'"),
              "0.0");
    EXPECT_EQ(native("select group_concat(NUMER, ', ') from PRZECENA"),
              "PRZ 1/12/2026, PRZ 2/12/2026");
    // The first change holds both coffees of one name and index, under both price kinds.
    EXPECT_EQ(native("select count(distinct p.ID_ARTYKULU) || ' ' || count(distinct p.ID_CENY) "
                     "from PRZECENA_POZ_V p inner join PRZECENA z on (z.ID_PRZECENY = "
                     "p.ID_PRZECENY) where z.NUMER = 'PRZ 1/12/2026' and p.NAZWA = 'Kawa "
                     "ziarnista Stanowa 1 kg'"),
              "2 2");
    EXPECT_EQ(native("select group_concat(distinct p.CENA) from PRZECENA_POZ_V p inner join "
                     "PRZECENA z on (z.ID_PRZECENY = p.ID_PRZECENY) where z.NUMER = 'PRZ "
                     "2/12/2026'"),
              "Detaliczna,Eksportowa EUR");
}

// The report's per-article statements, as it sends them: the case coffee's deliveries on 18
// December 2026 (the first used up, the second still holding 15 and corrected, the correction's
// own row) and the multi-level category names of every article of the first warehouse.
TEST_F(StockStatements, PerArticleFunctionsAnswerTheReportsStatements) {
    const std::string coffee =
        first("select min(ID_ARTYKULU) from ARTYKUL where NAZWA = 'Kawa ziarnista Stanowa 1 kg'");
    // Sent through the bridge with the dbo function call as the report writes it; the second
    // argument is the day as a number.
    auto cursor = db_->run("select * from dbo.QF_Func_RozchodyDostaw(" + coffee + "," +
                           std::to_string(dayNumber(2026, 12, 18)) + ")");
    struct Expected {
        // "1" for a delivery used up, "0" for one with stock left, "2" for a correction's own row.
        const char* flag;
        bool corrected;
        const char* received;
        const char* issued;
        const char* price;
    };
    // The order of the rows is part of the check. The second delivery has 20 received and 5
    // issued, which leaves the 15 in stock.
    for (const Expected& e : std::vector<Expected>{{"1", false, "10.0", "10.0", "50.0"},
                                                   {"0", true, "20.0", "5.0", "55.0"},
                                                   {"2", false, "0.0", "0.0", "54.0"}}) {
        // Stops the test when a row is missing, before any column of it is read.
        ASSERT_TRUE(cursor->next());
        EXPECT_EQ(cursor->text(1), e.flag);
        EXPECT_EQ(cursor->text(2) != "0", e.corrected);
        // The corrected flag and the text starting with "PZk " must agree: both are present on the
        // corrected delivery and absent on the other two rows.
        EXPECT_EQ(cursor->text(4).rfind("PZk ", 0) == 0, e.corrected) << cursor->text(4);
        EXPECT_EQ(cursor->text(6), e.received);
        EXPECT_EQ(cursor->text(7), e.issued);
        EXPECT_EQ(cursor->text(9), e.price);
    }
    EXPECT_FALSE(cursor->next());
    long long named = 0;
    // The comma join would silently leave out an article without a tree category; the count at the
    // end of the test would show it.
    auto articles = db_->run(
        "select a.id_artykulu, kat.poziom from artykul a, kategoria_artykulu_tree kat where "
        "a.id_magazynu=1 and kat.id_kategorii_tree = a.id_kategorii_tree order by kat.kod_tree");
    while (articles->next()) {
        const std::string name =
            first("select dbo.QF_Func_PodajNazweDrzewiastaArt(" + articles->text(0) + ",0)");
        // A name without a separator is one part, and each " / " adds one. The search goes on 3
        // characters further, past the separator just found, so "A / B / C" gives 3, as level 2
        // requires.
        std::size_t parts = 1;
        for (std::size_t at = name.find(" / "); at != std::string::npos;
             at = name.find(" / ", at + 3)) {
            ++parts;
        }
        EXPECT_EQ(parts, std::stoul(articles->text(1)) + 1) << name;
        ++named;
    }
    EXPECT_EQ(std::to_string(named), first("select count(*) from artykul where id_magazynu=1"));
}

}  // namespace
}  // namespace qv::db::demo
