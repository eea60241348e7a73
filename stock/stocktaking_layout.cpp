// The printed layouts of the stocktaking printouts, A4 portrait: the document heading
// (NAGLOWEKDOKUMENTU), the framed column captions (NAGLOWEKPOZYCJI, box BOX_NAGLOWEKPOZYCJI),
// the lines (POZYCJE, and POZYCJE2 for the further name lines and the identifier of the
// inventory reports), the framed summary (PODSUMOWANIE, box BOX_PODSUMOWANIE), the committee
// band (KONIEC) and the page footer PAGE_HEADER with the page of pages and the program's
// footer STOPKA.

#include <vector>

#include "framework/printout/layout_kit.h"
#include "stock/stocktaking.h"

namespace qv::stock {
namespace {

using namespace qv::report;
using framework::printout::arial;
using framework::printout::kPortraitWidth;
using framework::printout::kShade;

// Stocks print with the picture ending in 4, prices and values with those ending in 2. That agrees
// with stockInUnit, which works to 0.0001, and with stocktakingPrice, which gives two places.
constexpr const char* kQuantity = "@n-17_`4";
constexpr const char* kPrice = "@n-15_`2";
constexpr const char* kValue = "@n-17_`2";
// Height of one printed line. A field starts at 10 and is 170 high, so it ends at 180 and leaves
// 10 units before the rule at 190. A taller cell or a larger font has to be weighed against this
// height.
constexpr std::int32_t kLine = 190;

// A column is its left edge and its full width, rule to rule. In the three sets below each column
// starts where the one before ends and the last ends at 7268. Widening one means moving those to
// its right, in captions and lines alike.
struct Column {
    std::int32_t x;
    std::int32_t width;
};

// Insets the text by 20 on both sides so that it stays off the vertical rules: the column {0, 350}
// gives a cell at x 20, 310 wide. The y is counted from the top of the band, not of the page.
Rect cell(Column c, std::int32_t y, std::int32_t height = 170) {
    return {c.x + 20, y, c.width - 40, height};
}

// Captions use the same cell as the fields below them, which keeps a heading over its figures
// whatever the column's position.
Caption caption(const char* use, Column c, std::int32_t y, const char* text) {
    return Caption{use, cell(c, y), text, Align::Center, arial(7, true)};
}

// Text columns keep the left alignment; the callers pass Align::Right for the line number, stocks,
// prices and values so that their digits line up.
String field(const char* use, Column c, const char* picture, Align align = Align::Left,
             std::int32_t y = 10) {
    return String{use, cell(c, y), picture, align, arial(7)};
}

// The vertical rules between the columns, and the sides.
void columnRules(std::vector<Control>& controls, const std::vector<Column>& columns,
                 std::int32_t height, const std::string& band) {
    // The counter goes up before it is used, so the names run from LINE1. Eight columns give LINE1
    // to LINE8 on their left edges and LINE9 on the right side. The band's name in front keeps
    // them distinct from the rules of other bands.
    int n = 0;
    for (const Column& c : columns) {
        controls.push_back(Line{band + ":LINE" + std::to_string(++n), {c.x, 0, 0, height}});
    }
    // The right side is drawn at kPortraitWidth, not at the end of the last column. If a set of
    // columns stopped short of that width or passed it, the last column would not meet its frame.
    controls.push_back(Line{band + ":LINE" + std::to_string(++n), {kPortraitWidth, 0, 0, height}});
}

// Stacked by fixed offsets: the print date and the document's date on the right, the boxed title
// with the number from 420 to 720, then the warehouse and the description of the rows taken at
// 760. The warehouse name ends at 4300, exactly where OPIS begins, so neither can grow without
// moving the other.
Band documentHeading() {
    return Band{
        "NAGLOWEKDOKUMENTU",
        1000,
        {
            Caption{"STRING_WYDRUKOWANO",
                    {4800, 0, 1300, 180},
                    "Wydrukowano dnia:",
                    Align::Right,
                    arial(8)},
            String{"DATA_WYDRUKU", {6150, 0, 1118, 180}, "@d17", Align::Left, arial(8)},
            Caption{"STRING_ZDNIA", {4800, 200, 1300, 180}, "Z dnia:", Align::Right, arial(8)},
            String{"REM_DATA", {6150, 200, 1118, 180}, "@d17", Align::Left, arial(8)},
            Box{"BOX_NUMER", {0, 420, kPortraitWidth, 300}},
            String{"REM_NUMER",
                   {60, 470, kPortraitWidth - 120, 220},
                   "@s80",
                   Align::Center,
                   arial(12, true)},
            Caption{"STRING_MAGAZYN", {0, 760, 800, 180}, "Magazyn:", Align::Left, arial(8)},
            String{"NAZWA_MAGAZYNU", {800, 760, 3500, 180}, "@s50", Align::Left, arial(8, true)},
            String{"OPIS", {4300, 760, 2968, 180}, "@s200", Align::Right, arial(8)},
        }};
}

Band pageFooter() {
    // The qualifier is needed: inside this namespace the plain name finds the function being
    // defined, which takes no arguments and hides the one in report. The footer starts at 11050,
    // below the body that layoutOf ends at 10950. The page number, the slash and the page count
    // are three separate controls set side by side from 6350 on.
    return report::pageFooter(
        "PAGE_HEADER", {500, 11050, kPortraitWidth, 400},
        {
            Line{"LINE_STOPKA", {0, 0, kPortraitWidth, 0}},
            String{"STOPKA", {0, 40, 5300, 160}, "@s120", Align::Left, arial(6)},
            Caption{"STRING_STRONA", {5900, 40, 450, 160}, "Strona", Align::Left, arial(7)},
            String{"REPORTPAGENUMBER",
                   {6350, 40, 300, 160},
                   "@n3",
                   Align::Right,
                   arial(7),
                   pageNumber()},
            Caption{"STRING_UKOSNIK", {6670, 40, 60, 160}, "/", Align::Left, arial(7)},
            String{"CPCSPGOFPGSTR", {6750, 40, 518, 160}, "@s10", Align::Left, arial(7)},
        });
}

// The box, the rules and the band share one height, so the frame closes at the band's lower edge
// and meets the rules of the lines below. The callers pass 260 for one row of captions and 420 for
// two.
Band captionBand(std::int32_t height, std::vector<Control> captions,
                 const std::vector<Column>& columns) {
    // The shaded box heads the list, ahead of the captions and rules that lie over it.
    std::vector<Control> controls = {
        Box{"BOX_NAGLOWEKPOZYCJI", {0, 0, kPortraitWidth, height}, kBlack, kShade}};
    controls.insert(controls.end(), captions.begin(), captions.end());
    columnRules(controls, columns, height, "NAGLOWEKPOZYCJI");
    return Band{"NAGLOWEKPOZYCJI", height, std::move(controls)};
}

// Takes the fields by value and adds the column rules and a horizontal line at the lower edge.
// Consecutive lines therefore form a closed grid without a box of their own. The name also
// prefixes the rules, which keeps those of POZYCJE and POZYCJE2 apart.
Band lineBand(const char* name, std::vector<Control> fields, const std::vector<Column>& columns) {
    columnRules(fields, columns, kLine, name);
    fields.push_back(Line{std::string(name) + "_LINIA", {0, kLine, kPortraitWidth, 0}});
    return Band{name, kLine, std::move(fields)};
}

// The captions both sheets open with, over their first six columns (number, name, identifier,
// stock, book stock, unit), then the sheet's own.
std::vector<Control> sheetCaptions(const std::vector<Column>& columns,
                                   std::vector<Control> more = {}) {
    // Reads columns[0] to columns[5] without a check, so a caller must pass at least six columns,
    // in this order of meaning. The identifier's text here equals the otherIdentifierCaption of
    // both sheet kinds.
    std::vector<Control> captions = {
        caption("STRING_LP", columns[0], 40, "L p ."),
        caption("STRING_NAZWA", columns[1], 40, "Nazwa artykułu"),
        caption("STRING_IDENTYFIKATOR", columns[2], 40, "Brak identyfikatora"),
        caption("STRING_STAN", columns[3], 40, "Stan przed"),
        caption("STRING_STAN_EWID", columns[4], 40, "Stan ewid."),
        caption("STRING_JM", columns[5], 40, "Jed. m.")};
    captions.insert(captions.end(), more.begin(), more.end());
    return captions;
}

// A sheet's framed summary: the position it ended at (right of the caption of that width), the
// sheet's own figures, and the amount in words.
Band sheetSummary(const char* ended, std::int32_t captionWidth, std::vector<Control> figures = {}) {
    // The box runs from 100 to 660 in a band of 700, which leaves a gap under the last line. The
    // number starts 40 units after its caption: a width of 2600 puts it at 2700 and 2800 puts it
    // at 2900, ending at 3700. Figures added on that row must start to the right of it.
    std::vector<Control> controls = {
        Box{"BOX_PODSUMOWANIE", {0, 100, kPortraitWidth, 560}, kBlack, kShade},
        Caption{
            "STRING_ZAKONCZONO", {60, 140, captionWidth, 180}, ended, Align::Left, arial(8, true)},
        String{"RAP:LP:PODSUMOWANIE",
               {100 + captionWidth, 140, 800, 180},
               "@n_8",
               Align::Left,
               arial(8, true),
               bind("RAP:LP")}};
    controls.insert(controls.end(), figures.begin(), figures.end());
    controls.push_back(String{
        "SLOWNIE_TEXT", {60, 400, kPortraitWidth - 120, 180}, "@s200", Align::Left, arial(8)});
    return Band{"PODSUMOWANIE", 700, std::move(controls)};
}

// Adds the page footer after the bands given, so the four layouts share one footer, body and font.
// The body starts at 500 and is 10450 high, ending at 10950, 100 above the footer; changing its
// height means checking the footer's position too.
Layout layoutOf(std::vector<Band> bands) {
    bands.push_back(pageFooter());
    return Layout{.title = "Wydruk inwentaryzacyjny",
                  .body = {500, 500, kPortraitWidth, 10450},
                  .font = arial(8),
                  .bands = std::move(bands)};
}

// The priced sheet's columns.
constexpr Column kLp{0, 350};
constexpr Column kNazwa{350, 2600};
constexpr Column kIdentyfikator{2950, 1300};
constexpr Column kStan{4250, 800};
constexpr Column kStanEwid{5050, 500};
constexpr Column kJm{5550, 350};
constexpr Column kCena{5900, 600};
constexpr Column kWartosc{6500, 768};

// The same column list drives the captions, the rules of the heading and the rules of the lines,
// and its first six entries must stay in the order sheetCaptions reads. The total's caption starts
// at 4500, clear of the line number, which ends at 3500.
Layout spisZNatury() {
    const std::vector<Column> columns = {kLp,       kNazwa, kIdentyfikator, kStan,
                                         kStanEwid, kJm,    kCena,          kWartosc};
    return layoutOf({
        documentHeading(),
        captionBand(
            260,
            sheetCaptions(columns, {caption("STRING_CENA", kCena, 40, "Cena netto"),
                                    caption("STRING_WARTOSC", kWartosc, 40, "Wartość przed")}),
            columns),
        lineBand("POZYCJE",
                 {field("RAP:LP", kLp, "@n_5", Align::Right), field("REMA:NAZWA", kNazwa, "@s50"),
                  field("IDENTYFIKATOR_WARTOSC", kIdentyfikator, "@s26"),
                  field("L_STAN", kStan, kQuantity, Align::Right),
                  field("STAN_PUS", kStanEwid, "@s8"), field("REMA:JEDNOSTKA", kJm, "@s10"),
                  field("CENA_ZAKUPU", kCena, kPrice, Align::Right),
                  field("TEMP_WARTOSC_PO", kWartosc, kValue, Align::Right)},
                 columns),
        sheetSummary(
            "Spis z natury zakończono na pozycji:", 2600,
            {Caption{"STRING_RAZEM", {4500, 140, 800, 180}, "Razem:", Align::Right, arial(8, true)},
             String{"RAP:WARTOSCMAGAZYNU_PO",
                    {5400, 140, 1808, 180},
                    kValue,
                    Align::Right,
                    arial(8, true)}}),
    });
}

// The counting sheet's columns.
constexpr Column kArkuszLp{0, 400};
constexpr Column kArkuszNazwa{400, 3300};
constexpr Column kArkuszIdentyfikator{3700, 1500};
constexpr Column kArkuszStan{5200, 900};
constexpr Column kArkuszStanEwid{6100, 600};
constexpr Column kArkuszJm{6700, 568};

// Its fields are the ART_ columns of grouped lines rather than the REMA: fields of the view, in
// keeping with StocktakingRows::Grouped. It passes no further captions and no figures, so the
// summary has no total.
Layout spisArkusz() {
    const std::vector<Column> columns = {kArkuszLp,   kArkuszNazwa,    kArkuszIdentyfikator,
                                         kArkuszStan, kArkuszStanEwid, kArkuszJm};
    return layoutOf({
        documentHeading(),
        captionBand(260, sheetCaptions(columns), columns),
        lineBand(
            "POZYCJE",
            {field("RAP:LP", kArkuszLp, "@n_5", Align::Right),
             field("ART_NAZWA", kArkuszNazwa, "@s40"),
             field("ART_WARTOSC", kArkuszIdentyfikator, "@s30"),
             field("ART_STAN_PRZED", kArkuszStan, kQuantity, Align::Right),
             field("STAN_PUS", kArkuszStanEwid, "@s8"), field("ART_JEDNOSTKA", kArkuszJm, "@s10")},
            columns),
        sheetSummary("Arkusz spisowy zakończono na pozycji:", 2800),
    });
}

// The inventory reports' columns.
constexpr Column kInwLp{0, 300};
constexpr Column kInwNazwa{300, 1800};
constexpr Column kInwStanPrzed{2100, 750};
constexpr Column kInwStanPo{2850, 750};
constexpr Column kInwRoznica{3600, 750};
constexpr Column kInwJm{4350, 350};
constexpr Column kInwCena{4700, 650};
constexpr Column kInwWartoscPrzed{5350, 950};
constexpr Column kInwWartoscPo{6300, 968};

// Built on the first call and then shared by the captions, the lines and the further name lines of
// both inventory reports. A changed column moves in all of them together.
const std::vector<Column>& inventoryColumns() {
    static const std::vector<Column> columns = {kInwLp,     kInwNazwa,        kInwStanPrzed,
                                                kInwStanPo, kInwRoznica,      kInwJm,
                                                kInwCena,   kInwWartoscPrzed, kInwWartoscPo};
    return columns;
}

// Two columns carry two captions, one at 20 and one at 220; the single captions sit at 120, which
// is midway in the height of 420. The identifier is captioned under the name because it prints in
// that column.
Band inventoryCaptions() {
    return captionBand(420,
                       {caption("STRING_LP", kInwLp, 120, "L p ."),
                        caption("STRING_NAZWA", kInwNazwa, 20, "Nazwa artykułu"),
                        caption("STRING_IDENTYFIKATOR", kInwNazwa, 220, "Identyfikator"),
                        caption("STRING_STAN", kInwStanPrzed, 120, "Stan przed"),
                        caption("STRING_STAN_PO", kInwStanPo, 120, "Stan po"),
                        caption("STRING_NADWYZKI", kInwRoznica, 20, "Nadwyżki+"),
                        caption("STRING_NIEDOBORY", kInwRoznica, 220, "Niedobory-"),
                        caption("STRING_JM", kInwJm, 120, "Jed. m"),
                        caption("STRING_CENA", kInwCena, 120, "Cena netto"),
                        caption("STRING_WARTOSC", kInwWartoscPrzed, 120, "Wartość przed"),
                        caption("STRING_WARTOSC_PO", kInwWartoscPo, 120, "Wartość po")},
                       inventoryColumns());
}

// The further name lines and the identifier: empty fields in the other columns.
Band inventoryNameLine() {
    return lineBand(
        "POZYCJE2",
        {field("PUSTE_LP", kInwLp, "@s3"), field("IDENTYFIKATOR_WARTOSC", kInwNazwa, "@s29")},
        inventoryColumns());
}

Band committee() {
    return Band{
        "KONIEC",
        800,
        {Caption{"STRING_KOMISJA",
                 {0, 200, 5000, 180},
                 "Inwentaryzację sporządziła komisja w składzie:",
                 Align::Left,
                 arial(8, true)},
         Caption{
             "STRING_KROPKI", {0, 560, 7000, 180}, std::string(88, '.'), Align::Left, arial(8)}}};
}

// Summary captions stand in the price column, directly left of the value before, so a total reads
// along its row and lines up with the column it sums.
Caption summaryCaption(const char* use, std::int32_t y, const char* text) {
    return Caption{use, cell(kInwCena, y), text, Align::Right, arial(7, true)};
}
// The column is a parameter because the report after stocktaking prints two totals on its first
// row, one under each value column.
String summaryValue(const char* use, Column c, std::int32_t y) {
    return String{use, cell(c, y), kValue, Align::Right, arial(7, true)};
}

// The PUSTE_ fields take the stock after, difference and value after columns with plain text
// pictures, where the report after stocktaking has figures. The frame is 6300 - 4700 = 1600 wide
// and so stops before the value after, which has no total here.
Layout inwentaryzacyjny() {
    // The total's frame spans the price and the value before.
    const Column frame{kInwCena.x, kInwWartoscPo.x - kInwCena.x};
    return layoutOf({
        documentHeading(),
        inventoryCaptions(),
        lineBand("POZYCJE",
                 {field("RAP:LP", kInwLp, "@n_5", Align::Right), field("TOWAR", kInwNazwa, "@s30"),
                  field("REMA:STAN", kInwStanPrzed, kQuantity, Align::Right),
                  field("PUSTE_STAN_PO", kInwStanPo, "@s10"),
                  field("PUSTE_NAZ", kInwRoznica, "@s10"), field("REMA:JEDNOSTKA", kInwJm, "@s10"),
                  field("CENA_ZAKUPU", kInwCena, kPrice, Align::Right),
                  field("TEMP_WARTOSC_PRZED", kInwWartoscPrzed, kValue, Align::Right),
                  field("PUSTE_WARTOSC_PO", kInwWartoscPo, "@s10")},
                 inventoryColumns()),
        inventoryNameLine(),
        Band{"PODSUMOWANIE",
             260,
             {Box{"BOX_PODSUMOWANIE", {frame.x, 0, frame.width, 220}, kBlack, kShade},
              summaryCaption("STRING_RAZEM", 25, "Razem:"),
              summaryValue("RAP:WARTOSCMAGAZYNU", kInwWartoscPrzed, 25)}},
        committee(),
    });
}

Layout inwentaryzacyjnyPo() {
    // Everything in the summary is placed in steps of this height. The text starts 25 into its
    // row, at 25, 245, 465 and 685, and the frame closes at 880. A fifth row would need the box,
    // both loops' limits and the band's height changed together.
    const std::int32_t row = 220;
    std::vector<Control> summary = {
        Box{"BOX_PODSUMOWANIE",
            {kInwCena.x, 0, kPortraitWidth - kInwCena.x, 4 * row},
            kBlack,
            kShade},
        summaryCaption("STRING_RAZEM", 25, "Razem:"),
        summaryValue("RAP:WARTOSCMAGAZYNU_PRZED", kInwWartoscPrzed, 25),
        summaryValue("RAP:WARTOSCMAGAZYNU_PO", kInwWartoscPo, 25),
        summaryCaption("STRING_ROZNICA", row + 25, "Różnica:"),
        summaryValue("RAP:WARTOSCMAGAZYNU_ROZNICA", kInwWartoscPrzed, row + 25),
        summaryCaption("STRING_NIEDOBORY_RAZEM", 2 * row + 25, "Niedobory:"),
        summaryValue("RAP:NIEDOBORY", kInwWartoscPrzed, 2 * row + 25),
        summaryCaption("STRING_NADWYZKI_RAZEM", 3 * row + 25, "Nadwyżki:"),
        summaryValue("RAP:NADWYZKI", kInwWartoscPrzed, 3 * row + 25),
    };
    // Runs from 1 to 3, at 220, 440 and 660, because the box already draws the top and bottom
    // edges.
    for (int k = 1; k < 4; ++k) {
        summary.push_back(Line{"LINE_S" + std::to_string(k),
                               {kInwCena.x, k * row, kPortraitWidth - kInwCena.x, 0}});
    }
    // Carries the two value columns' left edges down through the summary. The position in the
    // name, such as LINE_SK5350, keeps the two lines distinct.
    for (const Column& c : {kInwWartoscPrzed, kInwWartoscPo}) {
        summary.push_back(Line{"LINE_SK" + std::to_string(c.x), {c.x, 0, 0, 4 * row}});
    }
    // The summary is moved into its band below, so its lines must all be added before this point.
    return layoutOf({
        documentHeading(),
        inventoryCaptions(),
        lineBand("POZYCJE",
                 {field("RAP:LP", kInwLp, "@n_5", Align::Right), field("TOWAR", kInwNazwa, "@s30"),
                  field("REMA:STAN", kInwStanPrzed, kQuantity, Align::Right),
                  field("REMA:STAN_PO", kInwStanPo, kQuantity, Align::Right),
                  field("TEMP_STAN_ROZNICA", kInwRoznica, kQuantity, Align::Right),
                  field("REMA:JEDNOSTKA", kInwJm, "@s10"),
                  field("CENA_ZAKUPU", kInwCena, kPrice, Align::Right),
                  field("TEMP_WARTOSC_PRZED", kInwWartoscPrzed, kValue, Align::Right),
                  field("TEMP_WARTOSC_PO", kInwWartoscPo, kValue, Align::Right)},
                 inventoryColumns()),
        inventoryNameLine(),
        Band{"PODSUMOWANIE", 4 * row + 40, std::move(summary)},
        committee(),
    });
}

}  // namespace

// The layout is built on the first call and the same object is returned from then on, so the
// reference stays valid for the rest of the run. StocktakingKind keeps the function's address
// rather than a layout, which lets the table of kinds be constexpr while the vectors of bands are
// made at run time.
const report::Layout& spisZNaturyLayout() {
    static const Layout layout = spisZNatury();
    return layout;
}

const report::Layout& spisArkuszLayout() {
    static const Layout layout = spisArkusz();
    return layout;
}

const report::Layout& inwentaryzacyjnyLayout() {
    static const Layout layout = inwentaryzacyjny();
    return layout;
}

const report::Layout& inwentaryzacyjnyPoLayout() {
    static const Layout layout = inwentaryzacyjnyPo();
    return layout;
}

}  // namespace qv::stock
