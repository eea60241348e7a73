// The stock level report's run-time layout: the columns one variant prints, and the opening
// that makes them in the opened report.

#include <cairo.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/runtime/report/report.h"
#include "platform/vorrun/settings.h"
#include "stock/stan_magazynu_layout.h"

namespace qv::stock {
namespace {

// x, y, width, height.
using Place = std::array<std::int32_t, 4>;

// One row of the table test: the switches to change, the right to pass, and the columns expected
// from stanMagazynuColumns. The captions and widths run in parallel, left to right.
struct LayoutCase {
    const char* what;
    // Changes a params object that starts at its defaults, where stock and purchase price are on.
    // A case therefore names only its differences and has to switch those two off when it doesn't
    // want them.
    std::function<void(StanMagazynuParams&)> set;
    // Passed as the purchase right. When it is false, the purchase columns are left out even if
    // their switches are on.
    bool right;
    std::vector<std::string> captions;
    std::vector<std::int32_t> widths;
    // The right edge of the table, not the bare sum of the widths: it includes the 365 in front of
    // the first column. For the smallest case, 365 + 3300 + 469 = 4134.
    std::int32_t total;
    // True where the article name is 3300 wide; in the cases with a code column such as PLU or the
    // catalogue number it is 2300 and this is false.
    bool wideName;
    bool landscape;
};

// Pulls the captions into a plain vector, so one comparison checks their number, order and text,
// and a failure prints both lists.
std::vector<std::string> captionsOf(const StanMagazynuColumns& c) {
    std::vector<std::string> out;
    for (const LayoutColumn& column : c.columns) {
        out.push_back(column.caption);
    }
    return out;
}

std::vector<std::int32_t> widthsOf(const StanMagazynuColumns& c) {
    std::vector<std::int32_t> out;
    for (const LayoutColumn& column : c.columns) {
        out.push_back(column.width);
    }
    return out;
}

// Runs stanMagazynuColumns on its own, with no report or database. Each case fixes which columns
// appear, in what order and how wide, and the totals and flags that follow from them.
TEST(StanMagazynuColumns, FollowTheVariantAndTheRight) {
    const LayoutCase cases[] = {
        {"smallest: no option, stock off",
         [](StanMagazynuParams& p) { p.DRUKUJ_STAN_MAGAZYNU = p.DRUKUJ_CENY_ZAKUPU = 0; },
         true,
         {"Artykuł", "j.m."},
         {3300, 469},
         4134,
         true,
         false},
        {"default variant with the right",
         [](StanMagazynuParams&) {},
         true,
         {"Artykuł", "Stan", "j.m.", "Kart.c.zak."},
         {3300, 833, 469, 900},
         5867,
         true,
         false},
        {"without the right no purchase columns",
         [](StanMagazynuParams& p) { p.DRUKUJ_WARTOSC_ZAKUPU_R = p.DRUKUJ_WARTOSC_ZAKUPU_E = 1; },
         false,
         {"Artykuł", "Stan", "j.m."},
         {3300, 833, 469},
         4967,
         true,
         false},
        {"a code column narrows the name",
         [](StanMagazynuParams& p) { p.DRUKUJ_PLU = 1; },
         true,
         {"Artykuł", "PLU", "Stan", "j.m.", "Kart.c.zak."},
         {2300, 900, 833, 469, 900},
         5767,
         false,
         false},
        {"7496 stays portrait",
         [](StanMagazynuParams& p) {
             // The purchase price stays on by default and adds 900, while dropping the stock saves
             // 833: 365 + 3300 + 469 + 900 + 900 + 781 + 781 = 7496, just under the 7500 limit.
             p.DRUKUJ_STAN_MAGAZYNU = 0;
             p.DRUKUJ_WARTOSC_ZAKUPU_R = p.DRUKUJ_CENE_SPRZEDAZY = p.DRUJUJ_CENY_KONTRAHENTA = 1;
         },
         true,
         {"Artykuł", "j.m.", "Kart.c.zak.", "Rzecz.war.zak.", "Cena sprzed.", "Cena kontr."},
         {3300, 469, 900, 900, 781, 781},
         7496,
         true,
         false},
        {"7504 turns landscape",
         [](StanMagazynuParams& p) {
             // Both default columns go, so no purchase column is left. The currency switch adds a
             // 304 column after each of the two prices, and the catalogue numbers narrow the name:
             // 365 + 1100 + 1100 + 2300 + 469 + 781 + 304 + 781 + 304 = 7504.
             p.DRUKUJ_STAN_MAGAZYNU = p.DRUKUJ_CENY_ZAKUPU = 0;
             p.DRUKUJ_NR_KAT = p.DRUKUJ_NR_HANDL = p.DRUKUJ_CENE_SPRZEDAZY = 1;
             p.DRUKUJ_SYMBOL_WALUTY = p.DRUJUJ_CENY_KONTRAHENTA = 1;
         },
         true,
         {"Nr katalogowy", "Nr handlowy", "Artykuł", "j.m.", "Cena sprzed.", "Wal", "Cena kontr.",
          "Wal"},
         {1100, 1100, 2300, 469, 781, 304, 781, 304},
         7504,
         false,
         true},
        {"the promotional price without the selling price",
         [](StanMagazynuParams& p) {
             p.DRUKUJ_STAN_MAGAZYNU = p.DRUKUJ_CENY_ZAKUPU = 0;
             // With the selling price off, the promotional price still gets its own 781 column,
             // and the margin follows it: 365 + 3300 + 469 + 781 + 500 = 5415.
             p.DRUKUJ_CENE_PROMOCYJNA = 1;
             p.DRUKUJ_MARZE = 1;
         },
         true,
         {"Artykuł", "j.m.", "Cena promoc.", "Marża"},
         {3300, 469, 781, 500},
         5415,
         true,
         false},
        {"a currency column only after its price",
         [](StanMagazynuParams& p) { p.DRUKUJ_SYMBOL_WALUTY = p.DRUKUJ_WAGE = 1; },
         false,
         {"Artykuł", "Stan", "j.m.", "Waga"},
         {3300, 833, 469, 500},
         5467,
         true,
         false},
        {"every column",
         [](StanMagazynuParams& p) {
             // Fifteen switches give 21 columns: the name and unit need no switch, stock and
             // purchase price are on by default, and the currency and margin switches each add two
             // columns, one for the selling price and one for the contractor's.
             for (std::uint8_t* f :
                  {&p.DRUKUJ_NR_KAT, &p.DRUKUJ_NR_HANDL, &p.DRUKUJ_PKWIU, &p.DRUKUJ_SWWKU,
                   &p.DRUKUJ_PLU, &p.DRUKUJ_KOD_KRESKOWY, &p.DRUKUJ_WAGE, &p.DRUKUJ_STAWKI_VAT,
                   &p.DRUKUJ_WARTOSC_ZAKUPU_R, &p.DRUKUJ_WARTOSC_ZAKUPU_E, &p.DRUKUJ_CENE_SPRZEDAZY,
                   &p.DRUKUJ_SYMBOL_WALUTY, &p.DRUKUJ_WARTOSC_SPRZEDAZY, &p.DRUKUJ_MARZE,
                   &p.DRUJUJ_CENY_KONTRAHENTA}) {
                 *f = 1;
             }
         },
         true,
         {"Nr katalogowy", "Nr handlowy",  "Artykuł",        "PKWiU",          "SWW/KU",
          "PLU",           "Kod kreskowy", "Stan",           "j.m.",           "Waga",
          "VAT",           "Kart.c.zak.",  "Rzecz.war.zak.", "Kart.wart.zak.", "Cena sprzed.",
          "Wal",           "Wart.sprzed.", "Marża",          "Cena kontr.",    "Wal",
          "Marża"},
         {1100, 1100, 2300, 900, 900, 900, 900, 833, 469, 500, 300,
          900,  900,  900,  781, 304, 900, 500, 781, 304, 500},
         17337,
         false,
         true},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Made afresh for each case, so switches set by one case don't carry over into the next.
        StanMagazynuParams par;
        c.set(par);
        const StanMagazynuColumns columns = stanMagazynuColumns(par, c.right);
        EXPECT_EQ(captionsOf(columns), c.captions);
        EXPECT_EQ(widthsOf(columns), c.widths);
        EXPECT_EQ(columns.totalWidth, c.total);
        EXPECT_EQ(columns.wideName, c.wideName);
        EXPECT_EQ(columns.landscape, c.landscape);
        // The text width depends only on the orientation here: 150 in landscape, 100 in portrait.
        EXPECT_EQ(columns.textWidth, c.landscape ? 150 : 100);
        // Columns must touch: each starts where the one before it ends, with no gap. By default
        // the name starts at 365, the stock at 3665, the unit at 4498 and the purchase price at
        // 4967.
        std::int32_t x = kFirstColumnX;
        for (const LayoutColumn& column : columns.columns) {
            EXPECT_EQ(column.x, x) << column.caption;
            x += column.width;
        }
    }
}

// The limit is exclusive: a table of exactly 7500 still fits portrait. The column cases come close
// only at 7496 and 7504, so the edge itself is checked on the function directly.
TEST(StanMagazynuColumns, TheBoundaryOfLandscapeIs7500) {
    EXPECT_FALSE(turnsToLandscape(7500));
    EXPECT_TRUE(turnsToLandscape(7501));
}

// Every column on, with deliveries: the rows of the table, their cells and their totals.
TEST(StanMagazynuColumns, CellsAndTotalsOfEveryColumnWithDeliveries) {
    // The same switches as the "every column" case plus the split into deliveries, which adds
    // delivery cells and turns the purchase price caption from "Kart.c.zak." into "Rzecz.c.zak.".
    StanMagazynuParams par;
    for (std::uint8_t* f :
         {&par.DRUKUJ_NR_KAT, &par.DRUKUJ_NR_HANDL, &par.DRUKUJ_PKWIU, &par.DRUKUJ_SWWKU,
          &par.DRUKUJ_PLU, &par.DRUKUJ_KOD_KRESKOWY, &par.DRUKUJ_WAGE, &par.DRUKUJ_STAWKI_VAT,
          &par.DRUKUJ_WARTOSC_ZAKUPU_R, &par.DRUKUJ_WARTOSC_ZAKUPU_E, &par.DRUKUJ_CENE_SPRZEDAZY,
          &par.DRUKUJ_SYMBOL_WALUTY, &par.DRUKUJ_WARTOSC_SPRZEDAZY, &par.DRUKUJ_MARZE,
          &par.DRUJUJ_CENY_KONTRAHENTA, &par.ROZBIJAJ_NA_DOSTAWY}) {
        *f = 1;
    }
    const StanMagazynuColumns columns = stanMagazynuColumns(par, true);
    // Has to stop the test on a mismatch, because the loop below indexes expected[] by the number
    // of columns and would read past its end if there were more than 21.
    ASSERT_EQ(columns.columns.size(), 21u);
    using K = LayoutCell::Kind;
    // What one column should hold: the kind, field name and picture of its article cell, the same
    // for its delivery cell without the picture, and how it takes part in the totals.
    struct Expected {
        const char* caption;
        K article;
        const char* use;
        const char* picture;
        const char* delivery;  // nullptr: no delivery cell
        K deliveryKind;
        // Pair means a group total and a grand total, such as SK_ILOSCTXT and S_ILOSCTXT;
        // EmptyCells means blank cells in both total bands; None means the column adds nothing
        // there.
        ColumnTotals totals;
    };
    // Listed in print order, since the loop matches by index. An Empty cell still exists and keeps
    // its field name but shows no value: the purchase price, for example, is empty on the article
    // and a number on the delivery.
    const Expected expected[] = {
        {"Nr katalogowy", K::Text, "NRKATALOGOWY", "@s30", "D_NRKATALOGOWY", K::Empty,
         ColumnTotals::None},
        {"Nr handlowy", K::Text, "NRHANDLOWY", "@s30", "D_NRHANDLOWY", K::Empty,
         ColumnTotals::None},
        {"Artykuł", K::Text, "NAZWA", "@s100", "D_OPIS", K::Text, ColumnTotals::None},
        {"PKWiU", K::Text, "PKWIU", "@s20", "D_PKWIU", K::Empty, ColumnTotals::EmptyCells},
        {"SWW/KU", K::Text, "SWWKU", "@s20", "D_SWWKU", K::Empty, ColumnTotals::EmptyCells},
        {"PLU", K::Text, "PLU", "@s20", "D_PLU", K::Empty, ColumnTotals::EmptyCells},
        {"Kod kreskowy", K::Text, "KODKRESKOWY", "@s20", "D_KODKRESKOWY", K::Empty,
         ColumnTotals::EmptyCells},
        {"Stan", K::Text, "ILOSCTXT", "@s15", "D_ILOSCTXT", K::Text, ColumnTotals::Pair},
        {"j.m.", K::Text, "JM", "@s15", "D_JM", K::Empty, ColumnTotals::None},
        {"Waga", K::Text, "WAGATXT", "@s10", "D_WAGATXT", K::Empty, ColumnTotals::None},
        {"VAT", K::Text, "VAT", "@s5", "D_VAT", K::Empty, ColumnTotals::EmptyCells},
        {"Rzecz.c.zak.", K::Empty, "CENAZAKUPU", "@s8", "D_CENA", K::Number, ColumnTotals::None},
        {"Rzecz.war.zak.", K::Number, "WARTOSCZAKUPUR", "@n-14_`2", "D_WARTOSC", K::Number,
         ColumnTotals::Pair},
        {"Kart.wart.zak.", K::Number, "WARTOSCZAKUPUE", "@n-14_`2", nullptr, K::Empty,
         ColumnTotals::Pair},
        {"Cena sprzed.", K::Number, "CENASPRZEDAZY", "@n14_`2", nullptr, K::Empty,
         ColumnTotals::EmptyCells},
        {"Wal", K::Text, "WALUTASPRZEDAZY", "@s3", "D_WALUTASPRZEDAZY", K::Empty,
         ColumnTotals::EmptyCells},
        {"Wart.sprzed.", K::Number, "WARTOSCSPRZEDAZY", "@n14_`2", nullptr, K::Empty,
         ColumnTotals::Pair},
        {"Marża", K::Number, "MARZA", "@n-8_`2", nullptr, K::Empty, ColumnTotals::None},
        {"Cena kontr.", K::Number, "CENAKONTRAHENTA", "@n14_`2", nullptr, K::Empty,
         ColumnTotals::EmptyCells},
        {"Wal", K::Text, "WALUTAKONTRAHENTA", "@s3", "D_WALUTAKONTRAHENTA", K::Empty,
         ColumnTotals::EmptyCells},
        {"Marża", K::Number, "MARZAKONTRAHENTA", "@n-8_`2", nullptr, K::Empty, ColumnTotals::None},
    };
    for (std::size_t i = 0; i < columns.columns.size(); ++i) {
        const LayoutColumn& column = columns.columns[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(column.caption);
        // Rows count from 1, while the vector index starts at 0.
        EXPECT_EQ(column.row, static_cast<int>(i) + 1);
        EXPECT_EQ(column.caption, e.caption);
        EXPECT_EQ(column.article.kind, e.article);
        EXPECT_EQ(column.article.use, e.use);
        EXPECT_EQ(column.article.picture, e.picture);
        // Stops the test on a mismatch, so the comparison with e.delivery below is reached only
        // when that pointer isn't null.
        ASSERT_EQ(column.delivery.has_value(), e.delivery != nullptr);
        if (column.delivery) {
            EXPECT_EQ(column.delivery->use, e.delivery);
            EXPECT_EQ(column.delivery->kind, e.deliveryKind);
            // A delivery cell takes the font size of the article cell above it, whatever that size
            // is.
            EXPECT_EQ(column.delivery->fontSize, column.article.fontSize);
        }
        EXPECT_EQ(column.totals, e.totals);
    }
    // Spot checks by position, counting from 0: 0 is the catalogue number, 3 PKWiU, 7 the stock, 9
    // the weight, 12 and 13 the two purchase values and 16 the sales value. A column inserted
    // earlier in the order shifts them all.
    EXPECT_EQ(columns.columns[0].article.fontSize, 7);
    EXPECT_EQ(columns.columns[3].article.fontSize, 6);
    EXPECT_TRUE(columns.columns[7].article.rightAligned);
    EXPECT_TRUE(columns.columns[9].delivery->rightAligned);
    // Total names are the article field with a prefix: SK_ for the group total, S_ for the grand
    // total.
    EXPECT_EQ(columns.columns[7].groupTotal, "SK_ILOSCTXT");
    EXPECT_EQ(columns.columns[12].grandTotal, "S_WARTOSCZAKUPUR");
    EXPECT_EQ(columns.columns[13].groupTotal, "SK_WARTOSCZAKUPUE");
    EXPECT_EQ(columns.columns[16].grandTotal, "S_WARTOSCSPRZEDAZY");
}

// ---------------------------------------------------------------- the opening

class StanMagazynuOpeningTest : public ::testing::Test {
  protected:
    // Gives each test an empty in-memory database with the schema applied and makes it the current
    // connection, which must be in place before a test calls open() or changes a setting.
    void SetUp() override {
        db_ = db::SqliteConnection::open(":memory:");
        db::applySchema(*db_);
        db::setCurrentConnection(db_);
    }
    // Clears the current connection so that it doesn't outlast the test that set it.
    void TearDown() override { db::setCurrentConnection(nullptr); }

    // Builds a new report from the layout, applies the variant to it and returns the computed
    // columns. The report stays in report_ for the checks that follow. No logo is passed, so the
    // logo test does these steps itself.
    StanMagazynuColumns open(const StanMagazynuParams& par, bool right,
                             std::function<void()> header = {}) {
        report_ = std::make_unique<report::Report>(stanMagazynuLayout());
        return applyStanMagazynuLayout(
            *report_, par,
            {.purchaseRight = right, .logoFile = {}, .warehouseHeader = std::move(header)});
    }
    // Reads a control's place in the order of Place. The figures are thousandths of an inch, as
    // the logo test shows: 192 pixels at 96 to the inch make 2000.
    Place at(std::string_view use) {
        const report::ControlRef c = report_->control(use);
        return {c.x(), c.y(), c.width(), c.height()};
    }
    std::shared_ptr<db::SqliteConnection> db_;
    // Null until open() or the logo test creates it, so at() can be used only after that.
    std::unique_ptr<report::Report> report_;
};

// The default variant with deliveries: Artykuł, Stan, j.m., Rzecz.c.zak.
TEST_F(StanMagazynuOpeningTest, MakesTheControlsOfEachColumnInOrderAtTheirPlaces) {
    StanMagazynuParams par;
    par.ROZBIJAJ_NA_DOSTAWY = 1;
    const StanMagazynuColumns columns = open(par, true);
    // The delivery split changes the price caption but not its width: 365 + 3300 + 833 + 469 + 900
    // = 5867. The places below all rest on these widths, so the test stops if the sum is off.
    ASSERT_EQ(columns.totalWidth, 5867);

    // Each column: article cell, delivery cell, heading rule, caption, [empty totals], the
    // article band's rule, the delivery band's rule.
    const std::vector<std::string> order = {"NAZWA",
                                            "D_OPIS",
                                            "LINIA_N_NAZWA",
                                            "NAG_NAZWA",
                                            "LINIA_P_NAZWA",
                                            "LINIA_D_NAZWA",
                                            "ILOSCTXT",
                                            "D_ILOSCTXT",
                                            "LINIA_N_ILOSCTXT",
                                            "NAG_ILOSCTXT",
                                            "LINIA_P_ILOSCTXT",
                                            "LINIA_D_ILOSCTXT",
                                            "JM",
                                            "D_JM",
                                            "LINIA_N_JM",
                                            "NAG_JM",
                                            "LINIA_P_JM",
                                            "LINIA_D_JM",
                                            "CENAZAKUPU",
                                            "D_CENA",
                                            "LINIA_N_CENAZAKUPU",
                                            "NAG_CENAZAKUPU",
                                            "LINIA_P_CENAZAKUPU",
                                            "LINIA_D_CENAZAKUPU"};
    // Controls made at run time are numbered one after another from kFirstCreatedControl, so the
    // order of creation can be read back by number: four columns of six controls, none of them
    // with empty total cells.
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(report_->control(static_cast<int>(report::kFirstCreatedControl + i)).use(),
                  order[i]);
    }
    // The next number must not exist, which proves that nothing beyond the 24 listed controls was
    // created.
    EXPECT_THROW(report_->control(static_cast<int>(report::kFirstCreatedControl + order.size())),
                 std::out_of_range);

    // Text cells x + 50, w - 100; number cells x + 50, w - 50, right-aligned; rules at the right
    // edge; captions at header y + 50.
    EXPECT_EQ(at("NAZWA"), (Place{415, 0, 3200, 156}));
    EXPECT_EQ(report_->control("NAZWA").band(), "POZYCJA");
    EXPECT_EQ(report_->control("NAZWA").picture(), "@s100");
    EXPECT_EQ(at("D_OPIS"), (Place{415, 0, 3200, 156}));
    EXPECT_EQ(report_->control("D_OPIS").band(), "POZYCJAD");
    // The rule has no width and stands where the column ends, 365 + 3300 = 3665. The heading rule
    // is 260 high, the rules in the article and delivery bands 156.
    EXPECT_EQ(at("LINIA_N_NAZWA"), (Place{3665, 0, 0, 260}));
    EXPECT_EQ(at("NAG_NAZWA"), (Place{415, 50, 3200, 156}));
    EXPECT_EQ(report_->control("NAG_NAZWA").text(), "Artykuł");
    EXPECT_EQ(report_->control("NAG_NAZWA").align(), report::Align::Center);
    EXPECT_EQ(at("LINIA_P_NAZWA"), (Place{3665, 0, 0, 156}));
    // The stock starts at 3665 and is a text cell, so it loses 100 of its 833 even though it is
    // right-aligned.
    EXPECT_EQ(at("ILOSCTXT"), (Place{3715, 0, 733, 156}));
    EXPECT_EQ(report_->control("ILOSCTXT").align(), report::Align::Right);
    // The column starts at 365 + 3300 + 833 + 469 = 4967. With deliveries the article's cell is a
    // blank text cell 800 wide, while the price itself goes into D_CENA, a number cell 850 wide
    // that reaches the column's right edge.
    EXPECT_EQ(at("CENAZAKUPU"), (Place{5017, 0, 800, 156}));
    EXPECT_EQ(report_->control("CENAZAKUPU").text(), " ");
    EXPECT_EQ(report_->control("CENAZAKUPU").picture(), "@s8");
    EXPECT_EQ(at("D_CENA"), (Place{5017, 0, 850, 156}));
    EXPECT_EQ(report_->control("D_CENA").align(), report::Align::Right);
    EXPECT_EQ(report_->control("D_CENA").picture(), "@n14_`2");
    // The last column's rule falls exactly on the table's total width.
    EXPECT_EQ(at("LINIA_D_CENAZAKUPU"), (Place{5867, 0, 0, 156}));
    EXPECT_EQ(report_->control("D_JM").text(), " ");

    // The stock total under its column; the other totals stay hidden.
    for (const char* use : {"SK_ILOSCTXT", "S_ILOSCTXT"}) {
        // The totals are part of the fixed layout, which is why they are missing from the created
        // controls above. Opening the report shows those whose column prints and moves them to
        // that column's place and width.
        EXPECT_FALSE(report_->control(use).hidden()) << use;
        EXPECT_EQ(report_->control(use).x(), 3715) << use;
        EXPECT_EQ(report_->control(use).width(), 733) << use;
    }
    for (const char* use : {"SK_WARTOSCZAKUPUR", "SK_WARTOSCZAKUPUE", "SK_WARTOSCSPRZEDAZY",
                            "S_WARTOSCZAKUPUR", "S_WARTOSCZAKUPUE", "S_WARTOSCSPRZEDAZY"}) {
        EXPECT_TRUE(report_->control(use).hidden()) << use;
    }

    // Rules and boxes to the total width; the rule under each article shows.
    for (const char* use : {"LINE7", "BOX2", "BOX3", "LINE6", "BOX3:2", "LINEPOZYCJI"}) {
        EXPECT_EQ(report_->control(use).width(), 5867) << use;
    }
    // Shown because the articles are split into deliveries; without the split this rule is hidden.
    EXPECT_FALSE(report_->control("LINEPOZYCJI").hidden());

    // Portrait: the footer 177 high with its texts at the top; the footer text keeps its place.
    EXPECT_FALSE(report_->landscape());
    EXPECT_FALSE(report_->band("STOPKA").hidden());
    EXPECT_EQ(report_->band("STOPKA").height(), 177);
    for (const char* use :
         {"LINIA_STOPKI", "STRONA", "REPORTPAGENUMBER", "CPCSPGOFPGSTR", "UKOSNIK", "DATASTOPKI"}) {
        EXPECT_EQ(report_->control(use).y(), 0) << use;
    }
    EXPECT_EQ(report_->control("TEKSTSTOPKI").y(), 0);
    EXPECT_EQ(report_->control("STRING5").text(), "Stan magazynu:");
    EXPECT_EQ(report_->title(), "StanMagazynu_Rap");
    // Unshaded unless the user asked for the background.
    EXPECT_EQ(report_->control("BOX2").fill(), report::kNoColour);
}

// Covers a report without deliveries: VAT gets blank cells in both total bands, and the sales
// value gets its real total.
TEST_F(StanMagazynuOpeningTest, EmptyTotalCellsStandUnderTheirColumns) {
    StanMagazynuParams par;
    par.DRUKUJ_STAWKI_VAT = 1;
    par.DRUKUJ_WARTOSC_SPRZEDAZY = 1;
    open(par, true);
    // VAT: after Artykuł 3300, Stan 833, j.m. 469 it starts at 4967.
    for (const char* use : {"SK_VAT", "S_VAT"}) {
        // A blank total cell is placed like a text cell: 4967 + 50 = 5017, and 300 - 100 = 200
        // wide.
        EXPECT_EQ(at(use), (Place{5017, 0, 200, 156})) << use;
        EXPECT_EQ(report_->control(use).text(), "");
    }
    EXPECT_EQ(report_->control("SK_VAT").band(), "PODSUMOWANIEKATEGORII");
    EXPECT_EQ(report_->control("S_VAT").band(), "PODSUMOWANIE");
    // Wart.sprzed. after VAT 300 and Kart.c.zak. 900: 6167.
    EXPECT_EQ(report_->control("S_WARTOSCSPRZEDAZY").x(), 6217);
    EXPECT_FALSE(report_->control("S_WARTOSCSPRZEDAZY").hidden());
    EXPECT_TRUE(report_->control("LINEPOZYCJI").hidden());
    // Without the delivery split no delivery cells or delivery rules are created at all, rather
    // than created and hidden.
    EXPECT_FALSE(report_->hasControl("D_JM"));

    // The grand totals print under their columns.
    report_->set("S_ILOSCTXT", std::string("12,5"));
    report_->set("S_WARTOSCSPRZEDAZY", 99.5);
    std::vector<std::pair<std::string, std::int32_t>> shown;
    // Items come in control order, not from left to right: the layout's own totals first, then the
    // created S_VAT, so the blank at 5017 follows the value at 6217. The hidden purchase totals
    // don't appear.
    for (const report::TextItem& t : report_->band("PODSUMOWANIE").texts().texts) {
        shown.emplace_back(t.text, t.at.x);
    }
    const std::vector<std::pair<std::string, std::int32_t>> expected = {
        {"RAZEM", 50}, {"12,5", 3715}, {"99,50", 6217}, {"", 5017}};
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(report_->hasControl("LINIA_D_JM"));
}

// Two different outcomes for a missing right: the column cells are never created, while the
// totals, which belong to the fixed layout, exist but stay hidden. The switches are on, so only
// the right can cause this.
TEST_F(StanMagazynuOpeningTest, WithoutTheRightNoPurchaseColumnAndItsTotalsStayHidden) {
    StanMagazynuParams par;
    par.DRUKUJ_WARTOSC_ZAKUPU_R = par.DRUKUJ_WARTOSC_ZAKUPU_E = 1;
    open(par, false);
    EXPECT_FALSE(report_->hasControl("CENAZAKUPU"));
    EXPECT_FALSE(report_->hasControl("WARTOSCZAKUPUR"));
    EXPECT_FALSE(report_->hasControl("WARTOSCZAKUPUE"));
    EXPECT_TRUE(report_->control("SK_WARTOSCZAKUPUR").hidden());
    EXPECT_TRUE(report_->control("S_WARTOSCZAKUPUE").hidden());
}

TEST_F(StanMagazynuOpeningTest, TheOfferHidesTheValueTotalsAndKeepsTheQuantities) {
    StanMagazynuParams par;
    // This text does two things: it becomes the report's heading and it suppresses the value
    // totals. Here the sales value is switched on and the purchase right granted, yet the value
    // totals are still hidden.
    par.CO_DRUKOWAC = "Oferta handlowa";
    par.DRUKUJ_WARTOSC_SPRZEDAZY = 1;
    open(par, true);
    EXPECT_EQ(report_->control("STRING5").text(), "Oferta handlowa");
    EXPECT_TRUE(report_->control("RAZEM").hidden());
    EXPECT_FALSE(report_->control("RAZEM:2").hidden());
    EXPECT_TRUE(report_->control("SK_WARTOSCSPRZEDAZY").hidden());
    EXPECT_TRUE(report_->control("S_WARTOSCSPRZEDAZY").hidden());
    EXPECT_FALSE(report_->control("SK_ILOSCTXT").hidden());
    EXPECT_FALSE(report_->control("S_ILOSCTXT").hidden());
}

TEST_F(StanMagazynuOpeningTest, AWideTableTurnsTheReportAndHidesTheFooter) {
    StanMagazynuParams par;
    // The same switches as the 7504 case above, the narrowest table in these tests that turns the
    // page.
    par.DRUKUJ_STAN_MAGAZYNU = par.DRUKUJ_CENY_ZAKUPU = 0;
    par.DRUKUJ_NR_KAT = par.DRUKUJ_NR_HANDL = par.DRUKUJ_CENE_SPRZEDAZY = 1;
    par.DRUKUJ_SYMBOL_WALUTY = par.DRUJUJ_CENY_KONTRAHENTA = 1;
    const StanMagazynuColumns columns = open(par, true);
    EXPECT_EQ(columns.textWidth, 150);
    EXPECT_TRUE(report_->landscape());
    // Landscape gives a body 11000 wide and 7500 high, so the 7504 table fits its width.
    EXPECT_EQ(report_->body().width, 11000);
    EXPECT_EQ(report_->body().height, 7500);
    EXPECT_TRUE(report_->band("STOPKA").hidden());
    EXPECT_EQ(report_->control("BOX2").width(), 7504);
}

// Checks the order of the opening through what the callback sees: the page must already be turned,
// and the title must still be empty.
TEST_F(StanMagazynuOpeningTest, TheWarehouseHeaderComesAfterTheLayoutAndBeforeTheTitle) {
    std::vector<std::string> seen;
    StanMagazynuParams par;
    par.DRUKUJ_MARZE = par.DRUKUJ_STAN_MAGAZYNU = par.DRUKUJ_CENY_ZAKUPU = 0;
    par.DRUKUJ_NR_KAT = par.DRUKUJ_NR_HANDL = par.DRUKUJ_PKWIU = par.DRUKUJ_SWWKU = 1;
    // The sum is 8934, well past 7500. A wide table is needed here, because in portrait the
    // callback would see the same orientation before and after the layout step.
    par.DRUKUJ_PLU = par.DRUKUJ_KOD_KRESKOWY = 1;  // 365 + 2200 + 2300 + 3600 + 469: landscape
    // The callback may use report_, since open() stores the new report there before it applies the
    // layout.
    open(par, true, [&] {
        seen.push_back(report_->landscape() ? "landscape" : "portrait");
        seen.push_back(report_->title());
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"landscape", ""}));
    EXPECT_EQ(report_->title(), "StanMagazynu_Rap");
}

TEST_F(StanMagazynuOpeningTest, TheLogoPrintsAt5208Over6667OfItsSizeBesideTheHeader) {
    // The process number in the name keeps test runs going on at the same time from overwriting
    // each other's picture.
    const std::filesystem::path png = std::filesystem::temp_directory_path() /
                                      ("qv_stock_logo_" + std::to_string(getpid()) + ".png");
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 192, 96);
    ASSERT_EQ(cairo_surface_write_to_png(surface, png.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(surface);
    // Done by hand instead of through open(), which passes an empty logo file.
    report_ = std::make_unique<report::Report>(stanMagazynuLayout());
    applyStanMagazynuLayout(*report_, StanMagazynuParams{},
                            {.purchaseRight = true, .logoFile = png.string()});
    // The file can go once the layout is applied; the checks below use only the place and the path
    // held by the control.
    std::filesystem::remove(png);
    // 192 × 96 pixels at 96 to the inch: 2000 × 1000, scaled to 1562 × 781.
    EXPECT_EQ(at("IMAGE1"), (Place{0, 0, 1562, 781}));
    EXPECT_FALSE(report_->control("IMAGE1").hidden());
    EXPECT_EQ(report_->control("IMAGE1").file(), png.string());
    // With a logo at the left edge, the company header is aligned to the right.
    EXPECT_EQ(report_->control("NAGLOWEKFIRMOWY").align(), report::Align::Right);
}

TEST_F(StanMagazynuOpeningTest, TheBackgroundStaysWhenTheUserAskedForIt) {
    // Must be set before open(), which decides whether the boxes keep their fill. Stops the test
    // if the setting can't be stored, as the boxes would then be checked under the default.
    ASSERT_TRUE(vorrun::USTAWPARAMKONF("u", "DrukujTlo", "Tak"));
    open(StanMagazynuParams{}, true);
    for (const char* use : {"BOX2", "BOX3", "BOX3:2"}) {
        EXPECT_NE(report_->control(use).fill(), report::kNoColour) << use;
    }
}

// The cells print the values the report sets, in the band the engine lays out.
TEST_F(StanMagazynuOpeningTest, TheArticleBandShowsItsValuesUnderTheirColumns) {
    StanMagazynuParams par;
    // The catalogue number takes 1100 and narrows the name to 2300, so the columns start at 365,
    // 1465, 3765, 4598 and 5067, and each cell stands 50 further right.
    par.DRUKUJ_NR_KAT = 1;
    open(par, true);
    // The ordinal number belongs to the fixed layout, at 20, left of the first column, so no
    // switch controls it.
    report_->set("LP", std::int64_t{7});
    report_->set(cell::NrKatalogowy, std::string("KAT-1"));
    report_->set(cell::Nazwa, std::string("Młotek"));
    report_->set(cell::IloscTxt, std::string("12,5"));
    report_->set(cell::Jm, std::string("szt"));
    // The price is set as a number and its cell's picture formats it: 1234.5 prints as "1 234,50".
    // The stock is set as ready text and prints unchanged.
    report_->set(cell::CenaZakupu, 1234.5);
    const report::BandTexts texts = report_->band("POZYCJA").texts();
    std::vector<std::pair<std::string, std::int32_t>> shown;
    for (const report::TextItem& t : texts.texts) {
        // The x recorded is the left edge of the cell, also for right-aligned ones: the stock
        // shows 3765 + 50 = 3815, however short its text is.
        shown.emplace_back(t.text, t.at.x);
    }
    const std::vector<std::pair<std::string, std::int32_t>> expected = {
        {"7", 20},      {"KAT-1", 415}, {"Młotek", 1515},
        {"12,5", 3815}, {"szt", 4648},  {"1 234,50", 5117}};
    EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace qv::stock
