// The stock level report's layout: the fixed bands, the columns of one run and the opening that
// makes them in the opened report.

#include "stock/stan_magazynu_layout.h"

#include <string>

#include "app/output_state.h"
#include "framework/printout/layout_kit.h"
#include "framework/report/report_procedure.h"
#include "platform/runtime/values/dates.h"

namespace qv::stock {
namespace {

using namespace qv::report;
using framework::printout::arial;
using framework::printout::kShade;

// Builds the stock level report in two stages. A fixed layout of named bands is made once and
// shared, and each opened report is then fitted to its parameters. For the second stage a running
// x cursor lays the chosen columns side by side from the "Lp." rule, and its end gives the table
// width and the page orientation. Each column is then turned into controls in the heading,
// article, delivery and totals bands, after which widths, offer wording and orientation are
// adjusted. Both stages meet only through control and band names, so a name changed in the layout
// must be changed in the opening too.
constexpr std::int32_t kWidth = kPortraitLimit;
constexpr std::int32_t kLandscapeWidth = 11000;
constexpr std::int32_t kLandscapeHeight = 7500;
// Leaves room for the footer controls, 170 high, once placeFooter has moved them to the top of the
// band.
constexpr std::int32_t kFooterHeight = 177;
constexpr std::int32_t kWideName = 3300;
constexpr std::int32_t kNarrowName = 2300;

// Prices and the sale value cells use kMoney; purchase values and the three value totals use the
// signed picture, margins the short signed one.
constexpr const char* kMoney = "@n14_`2";
constexpr const char* kSignedMoney = framework::printout::kAmountSigned14;
constexpr const char* kSignedShort = "@n-8_`2";

constexpr const char* kFooter = "STOPKA";
constexpr const char* kOfferTitle = "Oferta handlowa";
constexpr const char* kJobName = "StanMagazynu_Rap";

// Bound as a lambda because the layout is kept in a static: a date computed while building it
// would stay the same for the life of the process.
Binding printDate() {
    return bind([] { return FieldValue{static_cast<std::int64_t>(today())}; });
}

// The left edge and the rule after "Lp." of a band of cells.
std::vector<Control> lpRules(const std::string& band, std::int32_t height) {
    // These two verticals belong to the fixed layout since "Lp." prints in every run; the rules to
    // the right of the other columns are added by makeColumn. The band name is part of the use
    // name, which keeps the article and delivery rules apart.
    return {Line{"LINIA_" + band + "_L", {0, 0, 0, height}},
            Line{"LINIA_" + band + "_LP", {kFirstColumnX, 0, 0, height}}};
}

// Lets a band mix controls written in place with those returned by lpRules; the order is kept,
// with `more` last.
std::vector<Control> with(std::vector<Control> controls, std::vector<Control> more) {
    controls.insert(controls.end(), more.begin(), more.end());
    return controls;
}

// A totals band: its shaded box, "RAZEM" and the four total cells, hidden until a column
// shows them.
Band totalsBand(const std::string& name, const std::string& box, const std::string& razem,
                const std::string& prefix) {
    // The 230 high box and the 156 high cells give the offset of 37: 37 + 156 + 37 = 230, so the
    // text sits in the middle of the shading.
    const Font bold = arial(8, true);
    // The total is made with x and width 0 and hidden, because its place depends on the columns of
    // the run. makeColumn finds it by the name prefix + value, moves it under its column and
    // unhides it; a total whose column is not printed stays hidden.
    auto total = [&](const char* value, const char* picture) {
        return String{.use = prefix + value,
                      .at = {0, 37, 0, kCellHeight},
                      .picture = picture,
                      .align = Align::Right,
                      .font = bold,
                      .hidden = true};
    };
    return Band{name,
                260,
                {Box{box, {0, 0, kWidth, 230}, kBlack, kShade},
                 Caption{razem, {50, 37, 600, kCellHeight}, "RAZEM", Align::Left, bold},
                 total("ILOSCTXT", "@s14"), total("WARTOSCZAKUPUR", kSignedMoney),
                 total("WARTOSCZAKUPUE", kSignedMoney), total("WARTOSCSPRZEDAZY", kSignedMoney)}};
}

// Everything that does not depend on the parameters. Table-wide boxes and lines start at the
// portrait width of 7500 and are resized when the report opens. Control names are looked up as
// strings later, so "BOX3:2" and "RAZEM:2" mark the grand total's copies of the category controls.
Layout makeLayout() {
    Layout layout;
    // The body ends at 400 + 10450 = 10850, 50 above the footer at 10900.
    layout.body = {384, 400, kWidth, 10450};
    layout.font = arial(8);
    layout.bands = {
        Band{"NAGLOWEKFIRMY",
             760,
             {Image{"IMAGE1", {0, 0, 2600, 700}},
              Text{"NAGLOWEKFIRMOWY", {2700, 0, 4800, 700}, "", Align::Left, {}, true}}},
        Band{
            "NAGLOWEK",
            480,
            {Caption{"STRING5", {0, 0, 2400, 320}, "Stan magazynu:", Align::Left, arial(14, true)},
             String{"MAG:NAZWA", {2450, 40, 3300, 280}, "@s50", Align::Left, arial(12, true)},
             Caption{"STRING6", {5800, 0, 900, 170}, "Wydrukowano", Align::Right, arial(7)},
             String{
                 "REPORTRUNDATE", {6750, 0, 750, 170}, "@d17", Align::Right, arial(7), printDate()},
             Line{"LINE7", {0, 400, kWidth, 0}}}},
        Band{"OPISRAPORTU",
             220,
             {Text{.use = "OPISPROMPT",
                   .at = {0, 20, 1700, 170},
                   .picture = "@s199",
                   .font = arial(8, true),
                   .resize = true},
              Text{.use = "OPISWARTOSC",
                   .at = {1750, 20, 5750, 170},
                   .picture = "@s199",
                   .resize = true}}},
        // Printed once, at the top of the first page.
        Band{"NAGLOWEK2",
             kHeaderHeight + 20,
             {Box{"BOX2", {0, 0, kWidth, kHeaderHeight}, kBlack, kShade},
              Caption{"STRING_LP",
                      {50, 50, kFirstColumnX - 100, kCellHeight},
                      "Lp.",
                      Align::Center,
                      arial(7, true)},
              Line{"LINIA_NAGLOWEK2_LP", {kFirstColumnX, 0, 0, kHeaderHeight}}}},
        Band{
            "NAGLOWEKKATEGORII",
            260,
            {Caption{"STRING_KAT", {50, 50, 400, kCellHeight}, "Kat.", Align::Left, arial(8, true)},
             String{"NAZWAKATEGORII",
                    {450, 50, 7000, kCellHeight},
                    "@s200",
                    Align::Left,
                    arial(8, true)},
             Line{"LINE6", {0, 240, kWidth, 0}}}},
        Band{"POZYCJA", kCellHeight,
             with({String{"LP", {20, 0, kFirstColumnX - 70, kCellHeight}, "@n_6", Align::Right},
                   Line{"LINEPOZYCJI", {0, kCellHeight, kWidth, 0}}},
                  lpRules("POZYCJA", kCellHeight))},
        Band{"POZYCJAD", kCellHeight,
             with({String{"LPD", {20, 0, kFirstColumnX - 70, kCellHeight}, "@s6", Align::Right}},
                  lpRules("POZYCJAD", kCellHeight))},
        totalsBand("PODSUMOWANIEKATEGORII", "BOX3", "RAZEM", "SK_"),
        totalsBand("PODSUMOWANIE", "BOX3:2", "RAZEM:2", "S_"),
        pageFooter(
            kFooter, {384, 10900, kWidth, 400},
            {Line{"LINIA_STOPKI", {0, 30, kWidth, 0}},
             Caption{"STRONA", {0, 60, 450, 170}, "Strona", Align::Left, arial(7)},
             String{"REPORTPAGENUMBER",
                    {460, 60, 300, 170},
                    "@n3",
                    Align::Left,
                    arial(7),
                    pageNumber()},
             Caption{"UKOSNIK", {770, 60, 80, 170}, "/", Align::Left, arial(7)},
             String{"CPCSPGOFPGSTR", {860, 60, 600, 170}, "@s10", Align::Left, arial(7)},
             String{"DATASTOPKI", {1500, 60, 700, 170}, "@d17", Align::Left, arial(7), printDate()},
             String{"TEKSTSTOPKI",
                    {2300, 0, kWidth - 2300, 170},
                    "@s255",
                    Align::Right,
                    arial(6),
                    bind([] {
                        // Read inside the binding so the text comes from the output state when the
                        // binding runs, not when the shared layout is built.
                        return FieldValue{std::string(app::outputState().TekstStopkiWydruku.str())};
                    })}}),
    };
    return layout;
}

// ---------------------------------------------------------------- the columns

LayoutCell text(std::string_view use, int characters, std::optional<double> font = std::nullopt,
                bool right = false) {
    // The character count becomes the picture, so 30 gives "@s30". Without a font size the cell
    // takes the layout's Arial 8.
    return {LayoutCell::Kind::Text, std::string(use), "@s" + std::to_string(characters), font,
            right};
}

LayoutCell number(std::string_view use, const char* picture) {
    return {LayoutCell::Kind::Number, std::string(use), picture, std::nullopt, true};
}

// A blank cell; in the delivery band it is named after its column's value.
LayoutCell blank(std::string_view use, int characters, std::optional<double> font = std::nullopt,
                 bool right = false) {
    return {LayoutCell::Kind::Empty, std::string(use), "@s" + std::to_string(characters), font,
            right};
}

// Keeps the article cell's picture, font and alignment and changes only kind and name, for example
// NRKATALOGOWY to D_NRKATALOGOWY. The prefix keeps the name distinct from the article cell's.
LayoutCell blankDelivery(const LayoutCell& article) {
    LayoutCell cell = article;
    cell.kind = LayoutCell::Kind::Empty;
    cell.use = "D_" + article.use;
    return cell;
}

// What the caption puts into the totals bands.
void placeTotals(LayoutColumn& column) {
    // The caption text is the key, compared exactly, so rewording a heading in stanMagazynuColumns
    // without changing it here drops its total. The second member is the suffix that totalsBand
    // puts after "SK_" and "S_": "Stan" leads to SK_ILOSCTXT and S_ILOSCTXT.
    static constexpr std::pair<std::string_view, std::string_view> kPairs[] = {
        {"Stan", "ILOSCTXT"},
        {"Rzecz.war.zak.", "WARTOSCZAKUPUR"},
        {"Kart.wart.zak.", "WARTOSCZAKUPUE"},
        {"Wart.sprzed.", "WARTOSCSPRZEDAZY"}};
    static constexpr std::string_view kEmpty[] = {"VAT",          "Jedn.",        "PKWiU",
                                                  "SWW/KU",       "Kod kreskowy", "PLU",
                                                  "Cena sprzed.", "Cena kontr.",  "Wal"};
    for (const auto& [caption, total] : kPairs) {
        if (column.caption == caption) {
            column.totals = ColumnTotals::Pair;
            column.groupTotal = "SK_" + std::string(total);
            column.grandTotal = "S_" + std::string(total);
            return;
        }
    }
    // A caption found in neither list, such as "Waga" or "Cena promoc.", leaves the column at
    // ColumnTotals::None.
    for (std::string_view caption : kEmpty) {
        if (column.caption == caption) {
            column.totals = ColumnTotals::EmptyCells;
            return;
        }
    }
}

// Collects columns from left to right and holds the x cursor, so a column's position follows from
// the widths added before it. Call add in print order, then finish once.
class ColumnList {
  public:
    explicit ColumnList(bool deliveries) { result_.deliveries = deliveries; }

    // A column of the table; a delivery cell only with the delivery lines. An empty delivery
    // cell repeats the article cell's look.
    void add(int row, std::int32_t width, std::string caption, LayoutCell article,
             std::optional<LayoutCell> delivery) {
        // The column starts where the previous one ended. With the wide name first, "Artykuł" gets
        // x 365 and the next column 365 + 3300 = 3665.
        LayoutColumn column{.row = row,
                            .x = x_,
                            .width = width,
                            .caption = std::move(caption),
                            .article = std::move(article)};
        // Callers may pass a delivery cell whether or not deliveries print; it is dropped here
        // when they do not.
        if (result_.deliveries) {
            column.delivery = std::move(delivery);
        }
        placeTotals(column);
        x_ += width;
        result_.columns.push_back(std::move(column));
    }

    // Callable only on an rvalue because it moves the result out, leaving the list of no further
    // use. The cursor started at 365, so the total width already contains the "Lp." column.
    StanMagazynuColumns finish() && {
        result_.totalWidth = x_;
        result_.landscape = turnsToLandscape(x_);
        result_.textWidth = result_.landscape ? 150 : 100;
        return std::move(result_);
    }

  private:
    std::int32_t x_ = kFirstColumnX;
    StanMagazynuColumns result_;
};

// A code column (rows 1, 2, 4 to 7): a small text, blank in the delivery band.
void codeColumn(ColumnList& list, bool on, int row, std::int32_t width, const char* caption,
                std::string_view use, int characters, double font) {
    // A column switched off does not move the cursor, so the next one closes up without a gap.
    if (on) {
        const LayoutCell article = text(use, characters, font);
        list.add(row, width, caption, article, blankDelivery(article));
    }
}

}  // namespace

const report::Layout& stanMagazynuLayout() {
    static const Layout layout = makeLayout();
    return layout;
}

// Works only from its arguments and touches no report, so the column set can be worked out without
// opening one. The add calls run in print order, while the row number stays fixed when earlier
// columns are missing. With only "Nr katalogowy" switched on the cursor goes 365, 1465, 3765 and
// ends at 4234 after "j.m.".
StanMagazynuColumns stanMagazynuColumns(const StanMagazynuParams& par, bool purchaseRight) {
    const bool deliveries = par.ROZBIJAJ_NA_DOSTAWY == 1;
    ColumnList list(deliveries);
    // Any one of the six code columns narrows the name from 3300 to 2300. A flag counts as on only
    // when it equals 1.
    const bool wideName = par.DRUKUJ_NR_KAT != 1 && par.DRUKUJ_NR_HANDL != 1 &&
                          par.DRUKUJ_PKWIU != 1 && par.DRUKUJ_SWWKU != 1 && par.DRUKUJ_PLU != 1 &&
                          par.DRUKUJ_KOD_KRESKOWY != 1;

    codeColumn(list, par.DRUKUJ_NR_KAT == 1, 1, 1100, "Nr katalogowy", cell::NrKatalogowy, 30, 7);
    codeColumn(list, par.DRUKUJ_NR_HANDL == 1, 2, 1100, "Nr handlowy", cell::NrHandlowy, 30, 7);
    // The name column and "j.m." have no switch, so the narrowest table is 365 + 3300 + 469 =
    // 4134.
    list.add(3, wideName ? kWideName : kNarrowName, "Artykuł", text(cell::Nazwa, 100),
             text(cell::OpisDostawy, 100));
    codeColumn(list, par.DRUKUJ_PKWIU == 1, 4, 900, "PKWiU", cell::Pkwiu, 20, 6);
    codeColumn(list, par.DRUKUJ_SWWKU == 1, 5, 900, "SWW/KU", cell::Swwku, 20, 6);
    codeColumn(list, par.DRUKUJ_PLU == 1, 6, 900, "PLU", cell::Plu, 20, 6);
    codeColumn(list, par.DRUKUJ_KOD_KRESKOWY == 1, 7, 900, "Kod kreskowy", cell::KodKreskowy, 20,
               6);
    if (par.DRUKUJ_STAN_MAGAZYNU == 1) {
        list.add(8, 833, "Stan", text(cell::IloscTxt, 15, std::nullopt, true),
                 text(cell::IloscDostawyTxt, 15, std::nullopt, true));
    }
    const LayoutCell jm = text(cell::Jm, 15);
    list.add(9, 469, "j.m.", jm, blankDelivery(jm));
    if (par.DRUKUJ_WAGE == 1) {
        const LayoutCell waga = text(cell::WagaTxt, 10, std::nullopt, true);
        list.add(10, 500, "Waga", waga, blankDelivery(waga));
    }
    if (par.DRUKUJ_STAWKI_VAT == 1) {
        const LayoutCell vat = text(cell::Vat, 5);
        list.add(11, 300, "VAT", vat, blankDelivery(vat));
    }
    // Without the purchase right columns 12 to 14 are left out, whatever the parameters ask for.
    if (par.DRUKUJ_CENY_ZAKUPU == 1 && purchaseRight) {
        if (deliveries) {
            // With deliveries the price belongs to each delivery line, so the article cell is a
            // blank that still carries the name CENAZAKUPU, from which the column's rule and
            // caption names are made.
            list.add(12, 900, "Rzecz.c.zak.", blank(cell::CenaZakupu, 8),
                     number(cell::CenaDostawy, kMoney));
        } else {
            list.add(12, 900, "Kart.c.zak.", number(cell::CenaZakupu, kMoney), std::nullopt);
        }
    }
    if (par.DRUKUJ_WARTOSC_ZAKUPU_R == 1 && purchaseRight) {
        list.add(13, 900, "Rzecz.war.zak.", number(cell::WartoscZakupuR, kSignedMoney),
                 number(cell::WartoscDostawy, kSignedMoney));
    }
    if (par.DRUKUJ_WARTOSC_ZAKUPU_E == 1 && purchaseRight) {
        // No delivery cell is given, so delivery lines have nothing in this column, but makeColumn
        // still draws its rule there. The same holds for the sale price, sale value, margin and
        // contractor price columns.
        list.add(14, 900, "Kart.wart.zak.", number(cell::WartoscZakupuE, kSignedMoney),
                 std::nullopt);
    }
    const bool salePrice = par.DRUKUJ_CENE_SPRZEDAZY == 1 || par.DRUKUJ_CENE_PROMOCYJNA == 1;
    if (salePrice) {
        list.add(15, 781, par.DRUKUJ_CENE_PROMOCYJNA != 0 ? "Cena promoc." : "Cena sprzed.",
                 number(cell::CenaSprzedazy, kMoney), std::nullopt);
    }
    // The currency follows its price: it prints only next to a sale price and, in column 20, next
    // to a contractor price.
    if (salePrice && par.DRUKUJ_SYMBOL_WALUTY == 1) {
        const LayoutCell waluta = text(cell::WalutaSprzedazy, 3);
        list.add(16, 304, "Wal", waluta, blankDelivery(waluta));
    }
    if (par.DRUKUJ_WARTOSC_SPRZEDAZY == 1) {
        list.add(17, 900, "Wart.sprzed.", number(cell::WartoscSprzedazy, kMoney), std::nullopt);
    }
    if (par.DRUKUJ_MARZE == 1) {
        list.add(18, 500, "Marża", number(cell::Marza, kSignedShort), std::nullopt);
    }
    const bool contractor = par.DRUJUJ_CENY_KONTRAHENTA == 1;
    if (contractor) {
        list.add(19, 781, "Cena kontr.", number(cell::CenaKontrahenta, kMoney), std::nullopt);
    }
    if (contractor && par.DRUKUJ_SYMBOL_WALUTY == 1) {
        // Columns 16 and 20 share the caption "Wal", as 18 and 21 share "Marża"; control names
        // come from the article cell's name, so they do not clash.
        const LayoutCell waluta = text(cell::WalutaKontrahenta, 3);
        list.add(20, 304, "Wal", waluta, blankDelivery(waluta));
    }
    if (par.DRUKUJ_MARZE == 1 && contractor) {
        list.add(21, 500, "Marża", number(cell::MarzaKontrahenta, kSignedShort), std::nullopt);
    }
    StanMagazynuColumns columns = std::move(list).finish();
    // Set after finish because ColumnList knows only widths, not which parameters chose them.
    columns.wideName = wideName;
    return columns;
}

// ---------------------------------------------------------------- the opening

namespace {

// Turns a cell description into a string control at the top of its band. Without a font size the
// control's font is left unset, so the layout's font applies.
Control cellControl(const LayoutColumn& column, const LayoutCell& cell) {
    Control control;
    control.kind = ControlKind::String;
    control.use = cell.use;
    control.picture = cell.picture;
    const bool isNumber = cell.kind == LayoutCell::Kind::Number;
    // Text keeps 50 free on both sides, while a number runs up to the column's right rule. In a
    // column at 5267 with width 781, a number spans 5317 to 6048 and a text 5317 to 5998.
    control.at = {column.x + 50, 0, column.width - (isNumber ? 50 : 100), kCellHeight};
    control.align = cell.rightAligned ? Align::Right : Align::Left;
    if (cell.fontSize) {
        control.font = arial(*cell.fontSize);
    }
    if (cell.kind == LayoutCell::Kind::Empty) {
        // A literal space makes the control print nothing even though it carries a value's name.
        control.literal = true;
        control.text = " ";
    }
    return control;
}

// Zero width makes the line vertical.
Control line(std::string use, std::int32_t x, std::int32_t height) {
    return Line{std::move(use), {x, 0, 0, height}};
}

// An empty text control of a totals band, under its column.
Control emptyTotal(std::string use, const LayoutColumn& column) {
    // Fills the column's place in a totals band that has no figure for it; the literal text is
    // left empty.
    Control control;
    control.kind = ControlKind::String;
    control.use = std::move(use);
    control.at = {column.x + 50, 0, column.width - 100, kCellHeight};
    control.literal = true;
    return control;
}

// The column's cells, then its closing: the heading's rule and caption, its totals, the rules
// of the article and delivery bands.
void makeColumn(Report& report, const LayoutColumn& column, bool deliveries) {
    // The article cell's name is the stem of the other controls made here, so it must be unique
    // among the columns of a run.
    const std::string& stem = column.article.use;
    const std::int32_t right = column.x + column.width;
    // Created controls are numbered in the order they are made, so moving these calls or adding
    // one between them shifts the numbers of those that follow.
    report.create("POZYCJA", cellControl(column, column.article));
    if (column.delivery) {
        report.create("POZYCJAD", cellControl(column, *column.delivery));
    }
    report.create("NAGLOWEK2", line("LINIA_N_" + stem, right, kHeaderHeight));
    if (!column.caption.empty()) {
        report.create("NAGLOWEK2", Caption{"NAG_" + stem,
                                           {column.x + 50, 50, column.width - 100, kCellHeight},
                                           column.caption,
                                           Align::Center,
                                           arial(7, true)});
    }
    if (column.totals == ColumnTotals::Pair) {
        // These controls already exist in the fixed layout and are only moved and shown. For
        // "Stan" at x 3665 with width 833 the total goes to 3715 with width 733.
        for (const std::string& use : {column.groupTotal, column.grandTotal}) {
            ControlRef total = report.control(use);
            total.setX(column.x + 50);
            total.setWidth(column.width - 100);
            total.unhide();
        }
    } else if (column.totals == ColumnTotals::EmptyCells) {
        report.create("PODSUMOWANIEKATEGORII", emptyTotal("SK_" + stem, column));
        report.create("PODSUMOWANIE", emptyTotal("S_" + stem, column));
    }
    report.create("POZYCJA", line("LINIA_P_" + stem, right, kCellHeight));
    // Asks for the flag and not for column.delivery, so the vertical rules stay unbroken in
    // columns without a delivery cell.
    if (deliveries) {
        report.create("POZYCJAD", line("LINIA_D_" + stem, right, kCellHeight));
    }
}

// Lowers the footer from 400 to 177 and lifts its controls to the top to fit. TEKSTSTOPKI is not
// listed because the layout already has it at 0. The numbers are thousandths, so the report must
// be in those units.
void placeFooter(Report& report) {
    report.band(kFooter).setHeight(kFooterHeight);
    for (const char* use :
         {"LINIA_STOPKI", "STRONA", "REPORTPAGENUMBER", "CPCSPGOFPGSTR", "UKOSNIK", "DATASTOPKI"}) {
        report.control(use).setY(0);
    }
}

// Must run after the columns are made, since makeColumn unhides the totals it places. The quantity
// totals are not in the list and stay as makeColumn left them.
void hideValueTotals(Report& report) {
    for (const char* use :
         {"RAZEM", "SK_WARTOSCZAKUPUR", "SK_WARTOSCZAKUPUE", "SK_WARTOSCSPRZEDAZY",
          "S_WARTOSCZAKUPUR", "S_WARTOSCZAKUPUE", "S_WARTOSCSPRZEDAZY"}) {
        report.control(use).hide();
    }
}

// Changes only the body's size; its left and top stay as they were. The footer band is hidden, so
// the page number, print date and footer text in it do not print in landscape.
void turnToLandscape(Report& report) {
    report.setLandscape(true);
    Rect body = report.body();
    body.width = kLandscapeWidth;
    body.height = kLandscapeHeight;
    report.setBody(body);
    report.band(kFooter).hide();
}

}  // namespace

StanMagazynuColumns applyStanMagazynuLayout(Report& report, const StanMagazynuParams& par,
                                            const StanMagazynuOpening& opening) {
    // Positions and widths below are in thousandths, so the caller's units are kept here and put
    // back before warehouseHeader runs.
    const Unit own = report.units();
    report.setUnits(Unit::Thousandths);
    framework::ReportProcedure::showLogo(report, opening.logoFile, "IMAGE1", "NAGLOWEKFIRMOWY");
    placeFooter(report);
    framework::ReportProcedure::shadeBoxes(report, {"BOX2", "BOX3", "BOX3:2"});

    // The full set is computed before any control is made, because the total width is known only
    // after the last column.
    StanMagazynuColumns columns = stanMagazynuColumns(par, opening.purchaseRight);
    for (const LayoutColumn& column : columns.columns) {
        makeColumn(report, column, columns.deliveries);
    }
    // The layout drew these at 7500; they now take the real table width, for example 4134 for the
    // name and "j.m." alone.
    for (const char* use : {"LINE7", "BOX2", "BOX3", "LINE6", "BOX3:2"}) {
        report.control(use).setWidth(columns.totalWidth);
    }
    if (isOffer(par)) {
        // Replaces the heading "Stan magazynu:" for an offer.
        report.control("STRING5").setText(kOfferTitle);
        hideValueTotals(report);
    }
    // The line lies at the bottom of the article row and is shown only in runs with delivery
    // lines, where it parts the article from its deliveries.
    ControlRef rule = report.control("LINEPOZYCJI");
    if (columns.deliveries) {
        rule.setWidth(columns.totalWidth);
        rule.unhide();
    } else {
        rule.hide();
    }
    // One column can decide this: the wide name, "Stan", "j.m.", "VAT", a sale price, its value
    // and a margin reach 7448 and stay portrait, while adding "Waga" gives 7948 and turns the
    // page.
    if (columns.landscape) {
        turnToLandscape(report);
    }
    report.setUnits(own);
    // Calling an empty std::function throws, so the callback is optional only because of this
    // check.
    if (opening.warehouseHeader) {
        opening.warehouseHeader();
    }
    // Comes after the callback, so a title set there or earlier is kept.
    if (report.title().empty()) {
        report.setTitle(kJobName);
    }
    return columns;
}

}  // namespace qv::stock
