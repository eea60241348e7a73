// The statements of the stock level report and the price-change protocol, in the T-SQL they
// are sent in, run against the demo database: every table, alias and column they name must be
// there, and the stock history must add up to the article's stock.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/demo/demo.h"

namespace qv::db::demo {
namespace {

class StockStatements : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        db_ = SqliteConnection::open(":memory:").release();
        generate(*db_, Options{});
    }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }

    static std::string first(const std::string& sql) {
        auto cursor = db_->run(sql);
        EXPECT_TRUE(cursor->next()) << sql;
        return cursor->text(0);
    }
    // Runs the statement to its end; the number of rows it gave, -1 when it failed.
    static long long rows(const std::string& sql) {
        long long n = 0;
        try {
            auto cursor = db_->run(sql);
            while (cursor->next()) {
                ++n;
            }
        } catch (const Error& e) {
            ADD_FAILURE() << sql << "\n" << e.what();
            return -1;
        }
        return n;
    }

    static SqliteConnection* db_;
};

SqliteConnection* StockStatements::db_ = nullptr;

// One shape of the stock level report's article statement, put together from its pieces in
// their order (the price variant as the report sends it: ten characters, blank-padded).
struct StockShape {
    bool stockRoom = true;  // launch context STAN_MAG, else a calling list's filter
    int stockDay = 0;       // 0: current stock
    bool realValues = false;
    std::string variant = "Netto     ";
    bool sellingPrice = false;
    bool promotion = false;
    int grouping = 0;
    bool offer = false;
    bool skipZero = false;
    int units = 0;
};

std::string stockStatement(const StockShape& s, const std::string& warehouse, int today) {
    const std::string suffix = s.variant.rfind("Netto", 0) == 0 ? "" : "_Brutto";
    const int day = s.stockDay != 0 ? s.stockDay : today;
    const std::string d = std::to_string(day);
    std::string price = ",0,''";
    std::string priceJoin;
    if (s.sellingPrice) {
        priceJoin =
            " LEFT OUTER JOIN cena_artykulu_v ca with (nolock) ON (ca.id_artykulu = a.id_artykulu "
            "and ca.id_ceny = 1)";
        price = ",ca.cena_" + s.variant + ",ca.sym_wal";
        if (s.promotion) {
            const std::string p = suffix.empty() ? "a.cena_promocji_n" : "a.cena_promocji_b";
            price = ",case when a.promocja_od<=" + d + " and a.promocja_do>=" + d + " then " + p +
                    " else ca.cena_" + s.variant + " end," + " case when a.promocja_od<=" + d +
                    " and a.promocja_do>=" + d + " then '' else ca.sym_wal end";
        }
    }
    std::string stock;
    std::string stockJoin;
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
        stock = " ,a.stan, h.wartosc_na_dzien";
        stockJoin = " LEFT OUTER JOIN (select id_artykulu, sum(wartosc_na_dzien" + suffix +
                    ") wartosc_na_dzien from HISTORIA_MAGAZYNU_NA_DZIEN with (nolock) where "
                    "id_magazynu=" +
                    warehouse + " group by id_artykulu) h ON (a.id_artykulu = h.id_artykulu)";
    } else {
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
    if (s.grouping == 1) {
        category = ", kat.nazwa";
        categoryTable = ", kategoria_artykulu kat";
        categoryCondition = " and kat.id_kategorii = a.id_kategorii";
        orderHead = " kat.nazwa,";
    } else if (s.grouping == 2) {
        category = ",replicate(' ',kat.poziom)+kat.nazwa";
        categoryTable = ", kategoria_artykulu_tree kat";
        categoryCondition = " and kat.id_kategorii_tree = a.id_kategorii_tree";
        orderHead = " kat.kod_tree,";
    }
    std::string where = " where a.id_magazynu=" + warehouse;
    std::string order = " a.id_magazynu,a.nazwa";
    if (!s.stockRoom) {
        where = " where a.id_firmy = 1 and a.id_kategorii is not null";
        order = "a.nazwa";
    }
    std::string conditions;
    if (!s.offer) {
        conditions = " and a.rodzaj <>'Usługa'";
        if (s.skipZero) {
            conditions += s.stockDay != 0 ? " and h.stan_na_dzien<>0" : " and a.stan<>0";
        }
    }
    const char* unitJoins[] = {
        " on (j.id_jednostki = a.id_jednostki )",
        " on (j.id_jednostki = case when isnull(a.id_jednostki_sprz,0)=0 then a.id_jednostki "
        "else a.id_jednostki_sprz end) ",
        " on (j.id_jednostki = case when isnull(a.id_jednostki_zak,0)=0 then a.id_jednostki "
        "else a.id_jednostki_zak end) "};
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
    const int today = std::stoi(first("select max(DATA) from DOKUMENT_MAGAZYNOWY"));
    const long long goods = std::stoll(
        first("select count(*) from artykul where id_magazynu=1 and rodzaj <> 'Usługa'"));
    const long long all = std::stoll(first("select count(*) from artykul where id_magazynu=1"));
    ASSERT_GT(goods, 0);
    std::vector<StockShape> shapes;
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
    const std::string change = first("select coalesce(min(ID_PRZECENY), 0) from PRZECENA");
    EXPECT_GE(rows("select m.nazwa,m.symbol from magazyn m,przecena p where "
                   "p.id_magazynu=m.id_magazynu and p.id_przeceny=" +
                   change),
              0);
    const long long count =
        std::stoll(first("select count(*) from przecena_poz_v where id_przeceny=" + change));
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
            EXPECT_EQ(rows(head + " order by " + sort), count);
            EXPECT_LE(rows(head + " and p.id_ceny=1 order by " + sort), count);
            EXPECT_LE(rows(head + " and p.id_ceny=a.id_ceny_dom order by " + sort), count);
        }
    }
}

}  // namespace
}  // namespace qv::db::demo
