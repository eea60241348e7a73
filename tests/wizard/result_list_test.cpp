// The result list and its totals, and the check before a statement runs, as tables of cases on
// the small company.

#include <gtest/gtest.h>

#include "platform/runtime/windows/scripted_screen.h"
#include "tests/wizard/wizard_test_support.h"
#include "wizard/result_list.h"
#include "wizard/statement_rows.h"

namespace qv::wizard {
namespace {

using namespace testing;
using Table = std::vector<std::vector<std::string>>;

// The list as rows of texts: the counter (blank on a total row) and the columns of the fields.
Table listed() {
    // The comparison is on plain texts, so number formatting counts as well: a detail row carries
    // the value as it was read, such as "20.0", while a total carries the formatted sum, such as
    // "30".
    Table out;
    for (const LisRow& row : LIS()) {
        // A counter LP of 0 marks a total row. It is turned into an empty text so that the
        // expected tables can tell a total from a numbered position.
        std::vector<std::string> line{row.LP == 0 ? "" : std::to_string(row.LP)};
        // P is read only as far as Q1 has fields, so the width of the result depends on Q1 at the
        // time of the call. Changing Q1 between load() and listed() would change the shape of the
        // table.
        for (std::size_t i = 0; i < Q1().size(); ++i) {
            line.push_back(row.P[i]);
        }
        out.push_back(std::move(line));
    }
    return out;
}

// Fixture for the result list. A test puts the chosen fields in Q1 and the options in QU1, calls
// load() and compares listed() with a table. Q1, QU1 and LIS are reached through functions and
// shared with the code under test, so a test sets them before loading.
class ResultListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = openFixture();
        QU1().FILTR0 = 1;
        QU1().FILTR1 = 2;  // issues
        QU1().USUWAJPUSTENAGLOWKI = 1;
    }

    // The scripted screen is in force only while the list loads, but it stays in screen_ so that a
    // test can read its transcript afterwards. The check on remaining() fails a test whose script
    // holds an answer nobody asked for. With the default empty script no message box is expected.
    bool load(const std::string& script = {}) {
        screen_ = std::make_shared<win::ScriptedScreen>(script);
        win::ScreenScope scope(screen_);
        const bool ok = loadResultList();
        EXPECT_EQ(screen_->remaining(), 0u);
        return ok;
    }

    // The net value both summed and sorted descending. The sort makes the row order predictable:
    // of the two rows of Woda the one worth 20 comes before the one worth 10.
    Q1Entry net() {
        Q1Entry f = summed(money("poz.WartoscNetto"));
        f.SORTOWANIE = 2;
        return f;
    }

    std::shared_ptr<db::SqliteConnection> db_;
    std::shared_ptr<win::ScriptedScreen> screen_;
};

// Totals close from the inside out: the article total comes before the category total, and the
// grand total ends the list. Woda gives 20 + 10 = 30, Sok jabłkowy 20, together 50. The label
// stands in the column of the field that is grouped, and the label of the grand total in the first
// field column.
TEST_F(ResultListTest, ArticleAndCategoryTotalsFollowTheirGroupsAndTheGrandTotalEnds) {
    Q1() = {field("Kategoria asortymentowa", "kat.Nazwa"), field("Artykuł", "art.Nazwa1"), net()};
    QU1().GRUPUJ2 = 1;
    QU1().GRUPUJ3 = 1;
    ASSERT_TRUE(load());
    EXPECT_EQ(listed(), (Table{
                            {"1", "Napoje", "Woda", "20.0"},
                            {"2", "", "", "10.0"},
                            {"", "", "RAZEM Artykuł:", "30"},
                            {"", "RAZEM Kategoria:", "", "30"},
                            {"3", "Soki", "Sok jabłkowy", "20.0"},
                            {"", "", "RAZEM Artykuł:", "20"},
                            {"", "RAZEM Kategoria:", "", "20"},
                            {"", "RAZEM:", "", "50"},
                        }));
}

// A category of the same name in the next warehouse is a new group: it gets its total and its
// name is shown again.
TEST_F(ResultListTest, AChangeOfWarehouseClosesTheCategoryToo) {
    Q1() = {field("Magazyn", "mag.Nazwa"), field("Kategoria asortymentowa", "kat.Nazwa"), net()};
    QU1().GRUPUJ1 = 1;
    QU1().GRUPUJ2 = 1;
    // FILTR0 leaves the 1 of SetUp so that rows of both warehouses come back, and the extra
    // condition narrows them to two articles whose category has the same name. The sums are 20 +
    // 10 = 30 for Magazyn A and 6 for Magazyn B, 36 in all.
    QU1().FILTR0 = 0;
    temba::parametryRaportu().FILTRSQL = "+a.id_artykulu in (100,200)";
    ASSERT_TRUE(load());
    EXPECT_EQ(listed(), (Table{
                            {"1", "Magazyn A", "Napoje", "20.0"},
                            {"2", "", "", "10.0"},
                            {"", "", "RAZEM Kategoria:", "30"},
                            {"", "RAZEM Magazyn:", "", "30"},
                            {"3", "Magazyn B", "Napoje", "6.0"},
                            {"", "", "RAZEM Kategoria:", "6"},
                            {"", "RAZEM Magazyn:", "", "6"},
                            {"", "RAZEM:", "", "36"},
                        }));
}

TEST_F(ResultListTest, ComputedTotalsComeFromTheSumsOfTheirLevel) {
    // TOTAL 10 asks for a total computed from other sums, where TOTAL 1 asks for a plain sum of
    // the column.
    Q1Entry margin = money("poz.MarzaNaPozycji");
    margin.TOTAL = 10;
    Q1Entry price = money("poz.CenaNetto");
    price.TOTAL = 10;
    Q1() = {field("Artykuł", "art.Nazwa1"),
            summed(money("poz.Ilosc")),
            net(),
            summed(money("poz.WartoscZakupuNetto")),
            margin,
            price};
    QU1().GRUPUJ3 = 1;
    ASSERT_TRUE(load());
    const Table list = listed();
    ASSERT_EQ(list.size(), 6u);
    // For Woda the margin is (30 - 15) / 30 = 50 percent and the price 30 / 15 = 2. For the first
    // article it is (20 - 12) / 20 = 40 and 20 / 4 = 5.
    EXPECT_EQ(list[4],
              (std::vector<std::string>{"", "RAZEM Artykuł:", "15", "30", "15", "50", "2"}));
    EXPECT_EQ(list[1],
              (std::vector<std::string>{"", "RAZEM Artykuł:", "4", "20", "12", "40", "5"}));
    // The grand total divides the overall sums: (50 - 27) / 50 = 46 percent, while the mean of the
    // two article margins would be 45. The price is 50 / 19, rounded to four places.
    EXPECT_EQ(list[5], (std::vector<std::string>{"", "RAZEM:", "19", "50", "27", "46", "2.6316"}));
}

TEST(LevelSumsTest, ComputedTotalsAndTheirZeroDivisors) {
    openFixture();
    Q1Entry margin = money("poz.MarzaNaPozycji");
    margin.TOTAL = 10;
    Q1Entry markup = money("poz.NarzutNaPozycji");
    markup.TOTAL = 10;
    Q1Entry gross = money("poz.CenaBrutto");
    gross.TOTAL = 10;
    // The positions matter: 0 to 3 are the sums that the loop below feeds in, and 4, 5 and 6 are
    // the margin, the markup and the gross price computed from them. Reordering the fields means
    // changing the indexes in add() and total() too.
    Q1() = {summed(money("poz.WartoscNetto")),
            summed(money("poz.WartoscZakupuNetto")),
            summed(money("poz.Ilosc")),
            summed(money("poz.WartoscBrutto")),
            margin,
            markup,
            gross};
    struct Case {
        const char* net;
        const char* purchase;
        const char* quantity;
        const char* grossValue;
        const char* margin;
        const char* markup;
        const char* grossPrice;
    };
    // In the first case the profit of 20 is 20 percent of the net value and 25 percent of the
    // purchase value, and 123 / 4 = 30.75. A zero divisor gives 0 and not an error: net for the
    // margin, purchase for the markup, quantity for the price. Negative sums keep their sign in
    // the division, so -61.5 / -2 is 30.75 again. Unreadable and empty texts count as 0.
    const Case cases[] = {
        {"100", "80", "4", "123", "20", "25", "30.75"},
        {"0", "80", "0", "0", "0", "-100", "0"},
        {"-50", "0", "-2", "-61.5", "100", "0", "30.75"},
        {"abc", "", "3", "1", "0", "0", "0.3333"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.net);
        LevelSums sums;
        sums.clear();
        // Only the first pair names its type. The list takes its element type from it and the
        // remaining braces are converted to that.
        for (auto [i, text] :
             {std::pair{0, c.net}, {1, c.purchase}, {2, c.quantity}, {3, c.grossValue}}) {
            sums.add(i, summedValue(text));
        }
        EXPECT_EQ(sums.total(4).toPlainString(), c.margin);
        EXPECT_EQ(sums.total(5).toPlainString(), c.markup);
        EXPECT_EQ(sums.total(6).toPlainString(), c.grossPrice);
    }
}

// Blanking of repeated names depends on the grouping and not on sums. With the category grouped
// and the article not, the second row loses "Napoje" but repeats "Woda".
TEST_F(ResultListTest, WithoutSumsNamesAreStillBlankedAndAnEmptyResultHasNoTotal) {
    Q1() = {field("Kategoria asortymentowa", "kat.Nazwa"), field("Artykuł", "art.Nazwa1"),
            money("poz.WartoscNetto")};
    Q1()[2].SORTOWANIE = 2;
    QU1().GRUPUJ2 = 1;
    ASSERT_TRUE(load());
    EXPECT_EQ(listed(), (Table{{"1", "Napoje", "Woda", "20.0"},
                               {"2", "", "Woda", "10.0"},
                               {"3", "Soki", "Sok jabłkowy", "20.0"}}));
    Q1()[2] = net();
    // The field is now a summed one, so a total row could appear. The condition lets no row
    // through, and the list has to stay empty and not end with a lone grand total.
    Q1()[2].FILTR = "> 1000";
    ASSERT_TRUE(load());
    EXPECT_TRUE(LIS().empty());
}

TEST_F(ResultListTest, ARefusedStatementIsToldAndLeavesTheListEmpty) {
    // A row is left in the list beforehand, so that finding it empty proves the failed load
    // cleared it.
    LIS().push_back({});
    Q1() = {field("Artykuł", "art.Nazwa1"), field("Artykuł", "art.NieMaTakiejKolumny")};
    EXPECT_FALSE(load("answer\n"));
    EXPECT_TRUE(LIS().empty());
    bool told = false;
    for (const auto& line : screen_->transcript()) {
        told = told || line.find("no such column") != std::string::npos;
    }
    EXPECT_TRUE(told);
}

TEST_F(ResultListTest, PurchaseFieldsAreEmptyAndUnsummedWithoutTheRight) {
    Q1() = {field("Artykuł", "art.Nazwa1"), net(), summed(money("poz.WartoscZakupuNetto"))};
    // The right is refused to user 1 before the load. The purchase column stays in the list but is
    // blank on the three positions and on the total, while the net total is still 50.
    db_->executeNative(
        "insert into UPRAWNIENIE (KOD, ID_UZYTKOWNIKA, ID_GRUPY, DOZWOLONE) values "
        "('ArtykCenOZ', 1, 0, 0)");
    ASSERT_TRUE(load());
    const Table list = listed();
    ASSERT_EQ(list.size(), 4u);
    for (const auto& row : list) {
        EXPECT_EQ(row[3], "");
    }
    EXPECT_EQ(list.back(), (std::vector<std::string>{"", "RAZEM:", "50", ""}));
}

// Fixture for the check before a statement runs: check() reports both the result code and the
// message box, if one was shown.
class CheckTest : public ::testing::Test {
  protected:
    void SetUp() override { openFixture(); }

    std::pair<int, std::string> check(std::uint8_t silent, std::uint8_t scope) {
        auto screen = std::make_shared<win::ScriptedScreen>("");
        // The trailing underscore keeps this apart from the parameter scope, which is passed on to
        // the check.
        win::ScreenScope scope_(screen);
        std::string told;
        int result = 0;
        try {
            result = KONTROLAPRZEDGENERACJA(silent, scope);
        } catch (const std::exception& e) {
            told = e.what();  // an unscripted message box names its text
        }
        // A message box without an answer in the script throws, which shows that the check wants
        // to speak but loses its result. The check is then run again with one answer ready, and
        // this time both the code and the last line of the transcript are kept.
        if (!told.empty()) {
            auto answering = std::make_shared<win::ScriptedScreen>("answer\n");
            win::ScreenScope again(answering);
            result = KONTROLAPRZEDGENERACJA(silent, scope);
            for (const auto& line : answering->transcript()) {
                told = line;
            }
        }
        return {result, told};
    }
};

TEST_F(CheckTest, RulesScopesAndMessages) {
    const Q1Entry nazwa = field("Artykuł", "art.Nazwa1");
    const Q1Entry numer = field("Dokument magazynowy", "dm.Numer");
    Q1Entry margin = money("poz.MarzaNaPozycji");
    margin.TOTAL = 10;
    Q1Entry price = money("poz.CenaNetto");
    price.TOTAL = 10;
    const Q1Entry individual = field("Artykuł", "ind.NazwaIndywidualna");
    const Q1Entry chosenPrice = field("Artykuł", "art.CenaNettoSprzedazyWybrana", "dec");
    struct Case {
        const char* what;
        std::vector<Q1Entry> fields;
        std::uint8_t oneRowPerArticle;
        std::uint8_t silent;
        std::uint8_t scope;
        int result;
        const char* message;  // a part of the message shown, "" for none
    };
    // Result 3 refuses the fields or their totals, 1 asks for the contractor, 2 for the price
    // column, and 0 lets the statement run. With both choices missing the contractor comes first,
    // and scope 2 looks at the price column alone. The silent flag mutes the questions about
    // contractor and price, but the second case shows that a refusal of the fields is still told.
    const std::vector<Case> cases = {
        {"nothing chosen", {}, 0, 0, 0, 3, "przynajmniej jednego pola z kartoteki asortymentowej"},
        {"text of a document per article", {nazwa, numer}, 1, 1, 0, 3, "jedynie pola numeryczne"},
        {"the same per position", {nazwa, numer}, 0, 0, 0, 0, ""},
        {"margin with the net value only",
         {nazwa, summed(money("poz.WartoscNetto")), margin},
         0,
         0,
         0,
         3,
         "marży/narzutu średniego"},
        {"margin with both values",
         {nazwa, summed(money("poz.WartoscNetto")), summed(money("poz.WartoscZakupuNetto")),
          margin},
         0,
         0,
         0,
         0,
         ""},
        {"margin summed plainly", {nazwa, summed(money("poz.MarzaNaPozycji"))}, 0, 0, 0, 0, ""},
        {"net price with quantity and value",
         {nazwa, summed(money("poz.Ilosc")), summed(money("poz.WartoscNetto")), price},
         0,
         0,
         0,
         0,
         ""},
        {"net price without quantity nor value",
         {nazwa, price},
         0,
         0,
         0,
         3,
         "sumowanie ilości pozycji"},
        {"net price without value",
         {nazwa, summed(money("poz.Ilosc")), price},
         0,
         0,
         0,
         3,
         "sumowanie wartości netto pozycji"},
        {"contractor missing", {nazwa, individual}, 0, 0, 0, 1, "proszę wybrać kontrahenta"},
        {"contractor missing, scope 1", {nazwa, individual}, 0, 0, 1, 1, "wybrać kontrahenta"},
        {"contractor missing, scope 2", {nazwa, individual}, 0, 0, 2, 0, ""},
        {"contractor missing, silent", {nazwa, individual}, 0, 1, 0, 1, ""},
        {"price column missing", {nazwa, chosenPrice}, 0, 0, 0, 2, "rubrykę cenową"},
        {"both missing", {nazwa, individual, chosenPrice}, 0, 1, 0, 1, ""},
        {"both missing, scope 2", {nazwa, individual, chosenPrice}, 0, 1, 2, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Q1() = c.fields;
        QU1().POMINPOZYCJE3 = c.oneRowPerArticle;
        const auto [result, told] = check(c.silent, c.scope);
        EXPECT_EQ(result, c.result);
        // An expected empty message needs its own comparison: searching for an empty text succeeds
        // in whatever was told and would hide an unwanted box.
        if (*c.message == '\0') {
            EXPECT_EQ(told, "");
        } else {
            EXPECT_NE(told.find(c.message), std::string::npos) << told;
        }
    }
}

}  // namespace
}  // namespace qv::wizard
