// The query generator: the statement of each edge case as its exact text, each accepted by
// the embedded database; typed conditions written as literals or refused; the open end of the
// date range kept local.

#include <gtest/gtest.h>

#include "platform/db/demo/demo.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/vorrun/free_sql.h"
#include "tests/wizard/wizard_test_support.h"
#include "wizard/query.h"

namespace qv::wizard {
namespace {

using namespace testing;

// What follows the word join in a statement: a blank, a line break and the indent. The tests
// compare exact text, so these blanks count.
const std::string kJoin = " \r\n     ";

// The demo database, made once: every statement of these tests must run on it too.
db::SqliteConnection& demo() {
    static std::shared_ptr<db::SqliteConnection> db = [] {
        std::shared_ptr<db::SqliteConnection> made = db::SqliteConnection::open(":memory:");
        db::demo::generate(*made, db::demo::Options{});
        return made;
    }();
    return *db;
}

// Runs a statement to its end on the demo database; the driver's text when it fails.
std::string failureOnDemo(const std::string& sql) {
    try {
        auto cursor = demo().run(sql);
        while (cursor->next()) {
        }
        return {};
    } catch (const db::Error& error) {
        return error.what();
    }
}

// Fixture of the generator's tests: Q1() holds the chosen fields and QU1() the options, and the
// statement is built from both. Tests that expect no statement call GENERATEQUERY directly, since
// generated() treats an empty one as a failure.
class QueryTest : public ::testing::Test {
  protected:
    void SetUp() override { db_ = openFixture(); }

    // The statement; it must run on the small company and on the demo database.
    std::string generated() {
        // The statement is generated once and the same text is run on both databases. The cursor
        // opened by ESQL2 is closed again, as a test may call this several times.
        const std::string sql = GENERATEQUERY();
        EXPECT_FALSE(sql.empty());
        EXPECT_TRUE(vorrun::ESQL2(sql)) << vorrun::FILEERRORMSG() << "\n" << sql;
        vorrun::CLOSESQL2();
        EXPECT_EQ(failureOnDemo(sql), "") << sql;
        return sql;
    }

    std::shared_ptr<db::SqliteConnection> db_;
};

Q1Entry nazwa() {
    return field("Artykuł", "art.Nazwa1");
}

// The type "dec" matters beyond the printout: it makes a typed condition on this field be read as
// a number.
Q1Entry ilosc() {
    return field("Pozycja dokumentu", "poz.Ilosc", "dec", "n-14_`3");
}

// FILTR0 at 1 limits the articles to the current warehouse, here 1. Generating also numbers the
// fields: KOLEJNOSC of the first one is 1 afterwards.
TEST_F(QueryTest, OneTextFieldOfTheCurrentWarehouse) {
    Q1() = {nazwa()};
    QU1().FILTR0 = 1;
    EXPECT_EQ(generated(),
              "select art.Nazwa1\r\nfrom WIDOK_ARTYKUL art\r\nwhere art.IdMagazynu = 1");
    QU1().TOP = 100;
    EXPECT_EQ(generated(),
              "select top 100 art.Nazwa1\r\nfrom WIDOK_ARTYKUL art\r\nwhere art.IdMagazynu = 1");
    EXPECT_EQ(Q1()[0].KOLEJNOSC, 1);
}

TEST_F(QueryTest, NoFieldOrAnotherSourceGivesNothing) {
    EXPECT_EQ(GENERATEQUERY(), "");
    Q1() = {nazwa()};
    QU1().ZRODLO = "Kontrahent";
    EXPECT_EQ(GENERATEQUERY(), "");
}

// The join to the document is nested: the condition tying positions to articles comes last, after
// the inner join inside. Were that inner join applied to the whole row, articles without positions
// would be lost. With USUWAJPUSTENAGLOWKI at 1 they are meant to go, so a plain inner join is
// enough, and without the customer field the document is not joined at all.
TEST_F(QueryTest, PositionsAsANestedOuterJoinOrAnInnerJoin) {
    Q1() = {nazwa(), ilosc(), field("Kontrahent", "kon.Nazwa")};
    QU1().FILTR0 = 1;
    EXPECT_EQ(generated(),
              "select art.Nazwa1,\r\n       poz.Ilosc,\r\n       kon.Nazwa\r\n"
              "from WIDOK_ARTYKUL art left outer join" +
                  kJoin + "WIDOK_POZYCJASTANU poz inner join" + kJoin +
                  "WIDOK_DOKUMENTMAGAZYNOWY dm on (poz.IdDokumentuMagazynowego = dm.IdDokumentu) "
                  "left outer join" +
                  kJoin +
                  "WIDOK_KONTRAHENT kon on (dm.IdKontrahenta = kon.IdKontrahenta)\r\n"
                  "     on (art.IdArtykulu = poz.IdArtykulu)\r\nwhere art.IdMagazynu = 1");
    QU1().USUWAJPUSTENAGLOWKI = 1;
    Q1().pop_back();
    EXPECT_EQ(generated(),
              "select art.Nazwa1,\r\n       poz.Ilosc\r\nfrom WIDOK_ARTYKUL art inner join" +
                  kJoin +
                  "WIDOK_POZYCJASTANU poz on (art.IdArtykulu = poz.IdArtykulu)\r\n"
                  "where art.IdMagazynu = 1");
}

// The outer join gives an article without positions a null amount, which isnull turns into 0 in
// the sum. Grouping starts with the article's id, so two articles of the same name stay two rows.
TEST_F(QueryTest, OneRowPerArticleSumsPositionsAndGroupsByArticleFields) {
    Q1() = {nazwa(), money("poz.WartoscNetto")};
    QU1().FILTR0 = 1;
    QU1().POMINPOZYCJE3 = 1;
    EXPECT_EQ(generated(),
              "select art.Nazwa1,\r\n       sum(isnull(poz.WartoscNetto,0))\r\n"
              "from WIDOK_ARTYKUL art left outer join" +
                  kJoin +
                  "WIDOK_POZYCJASTANU poz\r\n"
                  "     on (art.IdArtykulu = poz.IdArtykulu)\r\n"
                  "where art.IdMagazynu = 1\r\ngroup by  art.IdArtykulu, art.Nazwa1");
}

// In the first statement the name is both the grouping key and a sorted field, yet order by lists
// it once. In the second, GRUPUJ2 at 2 orders by the tree code and not by the category's name; the
// code is not among the selected fields, so it has to be added to group by as well.
TEST_F(QueryTest, GroupingKeysAreOrderedOnce) {
    Q1() = {nazwa()};
    Q1()[0].SORTOWANIE = 1;
    QU1().FILTR0 = 1;
    QU1().GRUPUJ3 = 1;
    EXPECT_EQ(generated(),
              "select art.Nazwa1\r\nfrom WIDOK_ARTYKUL art\r\nwhere art.IdMagazynu = "
              "1\r\norder by art.Nazwa1");

    Q1() = {field("Kategoria wielopoziomowa", "kattree.Nazwa"), nazwa(), money("poz.WartoscNetto")};
    Q1()[1].SORTOWANIE = 2;
    QU1().GRUPUJ3 = 0;
    QU1().GRUPUJ2 = 2;
    QU1().POMINPOZYCJE3 = 1;
    const std::string sql = generated();
    EXPECT_NE(sql.find("\r\ngroup by  art.IdArtykulu, kattree.Nazwa, art.Nazwa1, kattree.KodTree"
                       "\r\norder by kattree.KodTree, art.Nazwa1 DESC"),
              std::string::npos)
        << sql;
}

// Without an article filter the company is the only limit, and the warehouse view is joined just
// to reach IdFirmy. With a filter that join and the company condition go away: the leading plus is
// cut off and the articles are matched by catalogue number, so the same number is found in either
// company.
TEST_F(QueryTest, AllWarehousesOfTheListWithoutAFilterNameTheCompany) {
    Q1() = {nazwa()};
    QU1().FILTR0 = 3;
    EXPECT_EQ(generated(), "select art.Nazwa1\r\nfrom WIDOK_ARTYKUL art inner join" + kJoin +
                               "WIDOK_MAGAZYN mag on (art.IdMagazynu = mag.IdMagazynu)\r\n"
                               "where mag.IdFirmy = 1");
    temba::parametryRaportu().FILTRSQL = "+a.id_artykulu in (100,200)";
    EXPECT_EQ(generated(),
              "select art.Nazwa1\r\nfrom WIDOK_ARTYKUL art\r\nwhere art.NrKatalogowy in (select "
              "a.indeks_katalogowy from Artykul a where a.id_artykulu in (100,200))");
    EXPECT_EQ(rows(GENERATEQUERY()).size(), 2u);  // Woda of both companies
}

// The brackets keep the alternatives together. As and binds tighter than or, without them a
// quantity of 5 or 7 would match in every warehouse.
TEST_F(QueryTest, AFieldsConditionAndItsAlternativesInOneTerm) {
    Q1() = {nazwa(), ilosc()};
    Q1()[1].FILTR = "> 100";
    Q1()[1].OR1 = "= 5";
    Q1()[1].OR2 = "= 7";
    QU1().FILTR0 = 1;
    const std::string sql = generated();
    EXPECT_TRUE(sql.ends_with(
        "\r\nwhere art.IdMagazynu = 1\r\nand (poz.Ilosc> 100 or poz.Ilosc= 5 or poz.Ilosc= 7)"))
        << sql;
    EXPECT_EQ(rows(sql).size(), 1u);  // the issue of 5
}

// DATA_DO at 0 means an open end. It has to become 99999 both in the stock subquery and in the
// date condition on the positions, while the global keeps its 0. Hz2 counts movements up to and
// including the end day, Hz1 those strictly before the first day, 81830.
TEST_F(QueryTest, HistoricalStockTakesAnOpenEndAsDay99999AndLeavesTheGlobal) {
    Q1() = {nazwa(), field("Artykuł", "hz2.StanArtykulu", "dec", "n-14_`3"), ilosc()};
    QU1().FILTR0 = 1;
    temba::glo().DATA_OD = 81830;
    temba::glo().DATA_DO = 0;
    const std::string sql = generated();
    EXPECT_NE(sql.find(" from B1_POZYCJA \r\n where DATA <= 99999\r\n group by ID_ARTYKULU) hz2 "
                       "ON (art.IdArtykulu = hz2.IdArtykulu)"),
              std::string::npos)
        << sql;
    EXPECT_TRUE(sql.ends_with("\r\n and poz.DataSys between 81830 and 99999")) << sql;
    EXPECT_EQ(temba::glo().DATA_DO, 0);
    EXPECT_EQ(PodajZapytanieHz("Hz4"), "");
    const std::string hz1 = PodajZapytanieHz("Hz1");
    EXPECT_TRUE(
        hz1.starts_with("(select isnull(sum(case RODZAJ when 'P' \r\n"
                        "                                    then ILOSC2 \r\n"));
    EXPECT_NE(hz1.find("\r\n where DATA < 81830\r\n group by ID_ARTYKULU) hz1 ON"),
              std::string::npos);
}

// The function call replaces the placeholder wherever it occurs, so the condition is put on the
// call itself. With no customer chosen the name is asked for with zeros, while the price takes the
// 2 from ID3.
TEST_F(QueryTest, PlaceholdersBecomeServerFunctionsEvenInConditions) {
    Q1() = {field("Artykuł", "ind.NazwaIndywidualna"),
            field("Artykuł", "art.CenaNettoSprzedazyWybrana", "dec", "n-14_`2")};
    Q1()[0].SORTOWANIE = 1;
    Q1()[0].FILTR = "like 'Woda%'";
    QU1().FILTR0 = 1;
    QU1().ID3 = 2;
    std::string sql = generated();
    EXPECT_NE(sql.find("select dbo.QD_Func_PobierzNazweArtykuluIndywidualna(art.IdArtykulu, 0,0,0),"
                       "\r\n       dbo.QD_Func_PobierzCeneSprzedazy(art.IdArtykulu, 2,'Netto')"),
              std::string::npos)
        << sql;
    EXPECT_NE(sql.find("and (dbo.QD_Func_PobierzNazweArtykuluIndywidualna(art.IdArtykulu, 0,0,0) "
                       "like  'Woda%')"),
              std::string::npos)
        << sql;
    // Generating with a customer set looks up the customer's group and writes it to ID2, so the
    // global changes as a side effect.
    QU1().ID1 = 500;  // its group is 9
    sql = generated();
    EXPECT_EQ(QU1().ID2, 9);
    EXPECT_EQ(rows(sql), (std::vector<std::vector<std::string>>{{"Woda źródlana", "2.5"}}));
}

// Choosing one field of the delivery moves the quantity and the purchase value of the position to
// the delivery as well: poz.Ilosc becomes pd.Ilosc and poz.WartoscZakupuNetto becomes
// pd.WartoscNetto. The article's name stays as it was.
TEST_F(QueryTest, DeliveryFieldsTakeThePositionsValuesFromTheDelivery) {
    Q1() = {nazwa(), ilosc(), field("Pozycja dostawy", "pd.CenaNetto", "dec", "n-14_`2"),
            money("poz.WartoscZakupuNetto")};
    QU1().FILTR0 = 1;
    QU1().FILTR1 = 2;
    const std::string sql = generated();
    EXPECT_NE(sql.find("select art.Nazwa1,\r\n       pd.Ilosc,\r\n       pd.CenaNetto,\r\n       "
                       "pd.WartoscNetto\r\n"),
              std::string::npos)
        << sql;
    EXPECT_NE(sql.find("left outer join" + kJoin +
                       "WIDOK_POZYCJADOSTAWY pd on (poz.IdPozycji = pd.IdPozycjiRozchodowej)"),
              std::string::npos);
}

// No chosen field comes from the positions, but the condition on poz.RodzajPozycji needs them, so
// the join is added for its sake. The join stays an outer one, though a row without a position has
// a null there and fails the condition.
TEST_F(QueryTest, PositionConditionsJoinThePositions) {
    Q1() = {nazwa()};
    QU1().FILTR0 = 1;
    QU1().FILTR1 = 2;
    QU1().FILTR6 = 0;
    const std::string sql = generated();
    EXPECT_TRUE(sql.ends_with("left outer join" + kJoin +
                              "WIDOK_POZYCJASTANU poz\r\n     on "
                              "(art.IdArtykulu = poz.IdArtykulu)\r\nwhere art.IdMagazynu = 1\r\n"
                              "and poz.RodzajPozycji ='R'\r\n and art.Rodzaj <> 'Usługa'"))
        << sql;
}

// The first condition is taken without "and", as there is nothing to join it to. The last case
// shows the length limit: ten characters and the line break make 12, so the rest is cut off. The
// blanks are trimmed from the end, but the line break stays.
TEST(AndPlus, JoinsWithALineBreakAndCutsTrailingBlanks) {
    std::string condition;
    ANDPLUS(condition, "a = 1   ");
    EXPECT_EQ(condition, "a = 1");
    ANDPLUS(condition, "b = 2");
    EXPECT_EQ(condition, "a = 1\r\n and b = 2");
    std::string full(10, 'x');
    ANDPLUS(full, "c = 3", 12);
    EXPECT_EQ(full, "xxxxxxxxxx\r\n");
}

// Typed conditions: an operator of the closed set and the value as a literal of the field's
// type; what cannot be a number of a number field is refused.
TEST(SafeCondition, WritesTheValueAsALiteralOfTheFieldsType) {
    const Q1Entry text = field("Artykuł", "art.Nazwa1");
    const Q1Entry number = field("Pozycja dokumentu", "poz.Ilosc", "dec");
    const Q1Entry whole = field("Pozycja dokumentu", "poz.Ilosc", "int");
    const Q1Entry date = field("Dokument magazynowy", "dm.DatawystawieniaSys", "data", "d17");
    struct Case {
        const Q1Entry* field;
        const char* condition;
        // Without a value the condition is expected to be refused.
        std::optional<std::string> written;
    };
    // Text already quoted as one literal is kept; anything else is quoted whole with its
    // apostrophes doubled, so "'a' or 'b'='b'" becomes a single value. A missing operator counts
    // as "=". Numbers lose their quotes and get a decimal point for a comma, a whole-number field
    // refuses 2.5, and a date must be given as a day number.
    const Case cases[] = {
        {&text, "= abc", "= 'abc'"},
        {&text, "= 'abc'", "= 'abc'"},
        {&text, "= 'it''s'", "= 'it''s'"},
        {&text, "= it's", "= 'it''s'"},
        {&text, "= x'; delete from raport; --", "= 'x''; delete from raport; --'"},
        {&text, " like  'a=b%'", " like  'a=b%'"},
        {&text, "LIKE 'a%' or 1=1 --", " like  '''a%'' or 1=1 --'"},
        {&text, "'a' or 'b'='b'", "= '''a'' or ''b''=''b'''"},
        {&text, "<> x", "<> 'x'"},
        {&number, ">=   10", ">= 10"},
        {&number, "10", "= 10"},
        {&number, "< -2,5", "< -2.5"},
        {&number, "= '7'", "= 7"},
        {&number, "= 1 or 1=1", std::nullopt},
        {&number, "= 1e9", std::nullopt},
        {&whole, "= 2.5", std::nullopt},
        {&date, "> 81828", "> 81828"},
        {&date, "> 2025-01-10", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        std::string refusal;
        EXPECT_EQ(safeCondition(c.condition, *c.field, &refusal), c.written);
        // The reason has to be given exactly when the condition is refused, and left empty
        // otherwise.
        EXPECT_EQ(refusal.empty(), c.written.has_value());
    }
}

// What an injection typed into a condition does on the demo database: a literal that matches
// nothing, or a refusal; RAPORT is as it was.
TEST_F(QueryTest, InjectionsAreLiteralsOrRefused) {
    // Counted before the test's own row is added, hence the expected reports + 1 at the end.
    const std::size_t reports = rows("select * from raport").size();
    db_->executeNative("insert into RAPORT (ID_RAPORTU, NAZWA, CRYSTAL) values (1, 'R', 0)");
    auto screen = std::make_shared<win::ScriptedScreen>("answer\n");
    win::ScreenScope scope(screen);
    Q1() = {nazwa(), ilosc()};
    QU1().FILTR0 = 1;
    Q1()[0].FILTR = "= x'; delete from raport; --";
    EXPECT_TRUE(rows(generated()).empty());
    Q1()[0].FILTR = " like  'a=b%'";
    EXPECT_TRUE(rows(generated()).empty());
    // Cleared so that the number field alone is to blame for the refusal that follows.
    Q1()[0].FILTR.clear();
    Q1()[1].FILTR = "= 1 or 1=1";
    EXPECT_EQ(GENERATEQUERY(), "");
    EXPECT_EQ(screen->remaining(), 0u);
    EXPECT_EQ(rows("select * from raport").size(), reports + 1);
    const std::string demoReports = "select count(*) from RAPORT";
    auto before = demo().run(demoReports);
    before->next();
    Q1()[1].FILTR.clear();
    Q1()[0].FILTR = "= x'; delete from raport; --";
    EXPECT_EQ(failureOnDemo(GENERATEQUERY()), "");
    auto after = demo().run(demoReports);
    after->next();
    EXPECT_EQ(after->text(0), before->text(0));
}

// Every field of the demo's catalogue that the field chooser offers is valid over the views:
// a statement of it (and of the article's name) runs on the demo database.
TEST_F(QueryTest, EveryOfferedCatalogueFieldRunsOnTheDemoDatabase) {
    // Codes containing ".POLE" are taken only when an active row of KLASYFIKATOR_POLE maps to
    // them; other codes are all taken. The cursor stays open on the demo connection while the
    // generated statements run on it.
    auto catalogue = demo().run(
        "select TABELA, KOD, NAZWAPOLA_VIEW, TYPDANYCH, MASKA from POLEKREATORA p where "
        "p.KOD not like '%.POLE%' or exists (select 1 from KLASYFIKATOR_POLE k where "
        "k.CZY_AKTYWNE = 1 and p.KOD like '%.' + k.NAZWA_POLA_MAP)");
    int fields = 0;
    while (catalogue->next()) {
        Q1Entry f =
            field(catalogue->text(0), catalogue->text(1), catalogue->text(3), catalogue->text(4));
        f.NAZWAPOLA_VIEW = catalogue->text(2);
        // One row per article takes numbers of the positions only (the check before a run
        // refuses the rest).
        const bool positionText = f.TYPDANYCH != "dec" && f.TYPDANYCH != "int" &&
                                  (f.NAZWAPOLA_VIEW.find("poz.") != std::string::npos ||
                                   f.NAZWAPOLA_VIEW.find("dm.") != std::string::npos ||
                                   f.NAZWAPOLA_VIEW.find("dh.") != std::string::npos ||
                                   f.NAZWAPOLA_VIEW.find("kon.") != std::string::npos);
        // Each field is tried with one row per position and, where allowed, with one row per
        // article, which changes the select list to sums and adds grouping.
        for (std::uint8_t perArticle : {0, 1}) {
            if (perArticle == 1 && positionText) {
                continue;
            }
            Q1() = {field("Artykuł", "art.Nazwa1"), f};
            QU1().FILTR0 = 2;
            QU1().POMINPOZYCJE3 = perArticle;
            // Run on the demo database alone, since the codes come from its catalogue.
            const std::string sql = GENERATEQUERY();
            EXPECT_EQ(failureOnDemo(sql), "") << f.KOD << "\n" << sql;
        }
        ++fields;
    }
    // Guards against an empty or shortened catalogue, with which the loop would pass without
    // having tested much.
    EXPECT_GT(fields, 50);
}

}  // namespace
}  // namespace qv::wizard
