// The printed layout of the order history of an article: A4 portrait, the heading with the
// article ASORTYMENT, the column captions in the box BOX3, one line per order position with
// the sign ZNAK before the ordered quantity, the closing rule at a forced page break, the
// closing rule LINE32 and the summary in the box BOX4, and the page band with the footer
// STRING7.

#include "framework/printout/layout_kit.h"
#include "orders/historia_zamowien.h"
#include "orders/order_layout_parts.h"
#include "orders/order_report_parts.h"

namespace qv::orders {
namespace {

using namespace qv::report;
using framework::printout::arial;
using framework::printout::kShade;
using parts::cell;
using parts::Column;
using parts::heading;
using parts::kWidth;
using parts::with;

// Rows print with the picture that has no minus, because the direction of a row is shown by ZNAK.
// The summary uses the signed one, since the forecast can fall below zero: stock 5 with 8 still
// open for customers and nothing open from suppliers gives -3.
constexpr const char* kQuantity = "@n16_`4";
constexpr const char* kSignedQuantity = "@n-16_`4";

// Each column is a left edge and a width, and starts where the one before it ends: 1000 + 200 =
// 1200, 1200 + 650 = 1850, and so on to 5650 + 1618 = 7268. Widening one column means moving every
// later x by hand and taking the difference out of a later width, or the vertical rules and the
// texts drift apart.
constexpr Column kNumer{0, 1000};
constexpr Column kStan{1000, 200};
constexpr Column kData{1200, 650};
constexpr Column kTermin{1850, 650};
constexpr Column kZamowiono{2500, 850};
constexpr Column kZrealizowano{3350, 750};
constexpr Column kDoRezerwacji{4100, 750};
constexpr Column kZarezerwowano{4850, 800};  // as wide as its caption in bold
constexpr Column kKontrahent{5650, 1618};

// The summary's eight columns.
constexpr std::int32_t kSummaryColumn = 908;
// n runs from 0 to 7. Column 3 starts at 3 * 908 = 2724; the last one starts at 6356 and takes
// whatever is left up to kWidth, so the rounding of the equal widths never leaves a gap at the
// right side of the box.
constexpr Column summaryColumn(int n) {
    return Column{n * kSummaryColumn, n == 7 ? kWidth - 7 * kSummaryColumn : kSummaryColumn};
}

// The column edges of the table, its sides included.
std::vector<std::int32_t> edges() {
    // Ten edges for nine columns. The captions and the detail rows both draw their vertical rules
    // from this list, which keeps them in line; a new column needs its x here as well as its
    // fields in both bands.
    return {0,
            kStan.x,
            kData.x,
            kTermin.x,
            kZamowiono.x,
            kZrealizowano.x,
            kDoRezerwacji.x,
            kZarezerwowano.x,
            kKontrahent.x,
            kWidth};
}

// The defaults suit a detail row: y 10, unsigned, not bold. The summary passes its own y and the
// signed picture. Right alignment with a fixed four decimals keeps the decimal marks of a column
// under each other.
String quantity(const char* use, Column column, std::int32_t y = 10,
                const char* picture = kQuantity, bool bold = false) {
    return String{use, cell(column, y, 170), picture, Align::Right, arial(7, bold)};
}

// The caption of the due date is split in two lines, at 20 and 210, as its column is only 650
// wide; the one-line captions sit between them at 110.
Band masterHeader() {
    return reports::masterHeader(
        {heading("STRING_ZAMOWIENIE", kNumer, 110, "Zamówienie"),
         heading("STRING_S", kStan, 110, "S"), heading("STRING_DATA", kData, 110, "Data wyst."),
         heading("STRING_TERMIN", kTermin, 20, "Termin"),
         heading("STRING_REALIZACJI", kTermin, 210, "realizacji"),
         heading("STRING_ZAMOWIONO", kZamowiono, 110, "Zamówiono"),
         heading("STRING_ZREALIZOWANO", kZrealizowano, 110, "Zrealizowano"),
         heading("STRING_DO_REZERWACJI", kDoRezerwacji, 110, "Do rezerwacji"),
         heading("STRING_ZAREZERWOWANO", kZarezerwowano, 110, "Zarezerwowano"),
         heading("STRING_KONTRAHENT", kKontrahent, 110, "Kontrahent")},
        edges());
}

// The use names are the keys printRows sets for each row, so a name changed here must be changed
// there too. The column rules run the full height of the band and LINE_POZYCJI lies on its lower
// edge, so consecutive rows join into one closed grid; both follow the height constant.
Band masterDetail() {
    constexpr std::int32_t height = 200;
    return Band{
        "MASTER_DETAIL", height,
        with(
            {String{"ZAV:NUMER", cell(kNumer, 10, 170), "@s10", Align::Left, arial(7)},
             String{"ZAV:STAN_ZAM", cell(kStan, 10, 170), "@s1", Align::Center, arial(7)},
             String{"ZAV:DATA", cell(kData, 10, 170), "@d17", Align::Center, arial(7)},
             String{"ZAV:DATA_REALIZACJI", cell(kTermin, 10, 170), "@d17", Align::Center, arial(7)},
             String{"ZNAK", {kZamowiono.x + 30, 10, 100, 170}, "@s1", Align::Left, arial(7)},
             quantity("ZAV:ZAMOWIONO", {kZamowiono.x + 100, kZamowiono.width - 100}),
             quantity("ZAV:ZREALIZOWANO", kZrealizowano),
             quantity("ZAV:DO_REZERWACJI", kDoRezerwacji),
             quantity("ZAV:ZAREZERWOWANO", kZarezerwowano),
             String{"ZAV:KONTRAHENT", cell(kKontrahent, 10, 170), "@s50", Align::Left, arial(7)},
             Line{"LINE_POZYCJI", {0, height, kWidth, 0}}},
            parts::columnRules("LINE_D", edges(), height))};
}

// Captions use two heights: 120 for the upper line, which holds the group names, and 310 for the
// line directly above the values.
Caption summaryCaption(const char* use, Column column, std::int32_t y, const char* text) {
    return Caption{use, cell(column, y, 170), text, Align::Center, arial(7, true)};
}

// Three lines fit the box, which spans 100 to 720 of the band's 800: group captions at 120, column
// captions at 310, values at 510. A group caption covers two columns, so the one for suppliers
// starts at 908 and is 1816 wide. The forecast has no group and uses both caption lines for its
// own two-part name.
Band podsumowanie2() {
    const Column stan = summaryColumn(0);
    const Column dZam = summaryColumn(1);
    const Column dZre = summaryColumn(2);
    const Column oZam = summaryColumn(3);
    const Column oZre = summaryColumn(4);
    const Column doRez = summaryColumn(5);
    const Column zarez = summaryColumn(6);
    const Column prognoza = summaryColumn(7);
    return Band{"PODSUMOWANIE2",
                800,
                {
                    Box{"BOX4", {0, 100, kWidth, 620}, kBlack, kShade},
                    summaryCaption("STRING_STAN_MAGAZYNU", stan, 310, "Stan magazynu"),
                    summaryCaption("STRING_DOSTAWCY", {dZam.x, dZam.width + dZre.width}, 120,
                                   "Dostawcy [+]"),
                    summaryCaption("STRING_D_ZAMOWIONO", dZam, 310, "Zamówiono"),
                    summaryCaption("STRING_D_ZREALIZOWANO", dZre, 310, "Zrealizowano"),
                    summaryCaption("STRING_ODBIORCY", {oZam.x, oZam.width + oZre.width}, 120,
                                   "Odbiorcy [-]"),
                    summaryCaption("STRING_O_ZAMOWIONO", oZam, 310, "Zamówiono"),
                    summaryCaption("STRING_O_ZREALIZOWANO", oZre, 310, "Zrealizowano"),
                    summaryCaption("STRING_DO_REZ", doRez, 310, "Do rezerwacji"),
                    summaryCaption("STRING_ZAREZ", zarez, 310, "Zarezerwowano"),
                    summaryCaption("STRING_PROGNOZOWANY", prognoza, 120, "Prognozowany"),
                    summaryCaption("STRING_STAN_MAG", prognoza, 310, "stan magazynu"),
                    quantity("GW:P13", stan, 510, kSignedQuantity),
                    quantity("GW:P14", dZam, 510, kSignedQuantity),
                    quantity("GW:P15", dZre, 510, kSignedQuantity),
                    quantity("GW:P16", oZam, 510, kSignedQuantity),
                    quantity("GW:P17", oZre, 510, kSignedQuantity),
                    quantity("GW:P18", doRez, 510, kSignedQuantity),
                    quantity("GW:P19", zarez, 510, kSignedQuantity),
                    quantity("GW:P20", prognoza, 510, kSignedQuantity, true),
                }};
}

}  // namespace

// The layout is built on the first call and kept for the life of the program, so the returned
// reference stays valid. It holds no data of a run; values reach it through the report by name.
// The bands are also printed by name, so renaming one here requires the same change in the
// report's code.
const report::Layout& historiaZamowienLayout() {
    static const Layout layout = reports::reportLayout({
        reports::naglowekRaportu(
            "NAGRAPORTU",
            {String{"ASORTYMENT", {0, 320, 7268, 220}, "@s100", Align::Left, arial(10, true)}}),
        reports::informacjaNaglowkowa(),
        masterHeader(),
        masterDetail(),
        parts::podsumowanieStrony(),
        parts::liniaKoncowa(),
        podsumowanie2(),
    });
    return layout;
}

}  // namespace qv::orders
