// The register's layout: A4 portrait; the title, the company and the date range, the column
// head in a shaded box, one row per document with its further title lines, the totals in a
// shaded box and the page footer.

#include "finance/rej_oper_fin.h"
#include "framework/printout/layout_kit.h"

namespace qv::finance {
namespace {

using namespace qv::report;
using namespace qv::framework::printout;

// Columns: Lp., Nr wew., number, date, payer, receipt, payment, description.
constexpr std::int32_t kX[] = {0, 400, 1000, 2300, 2950, 4400, 5350, 6300};

// The print date ends at 6150 + 1118 = 7268, the same right edge that the company and range fields
// and the signature line reach. Moving one of them means changing its width by the same amount.
Band naglowek() {
    return Band{
        "NAGLOWEKRAPORTUP",
        450,
        {
            Caption{"TYTUL",
                    {0, 0, 5000, 300},
                    "Rejestr dokumentów finansowych",
                    Align::Left,
                    arial(14, true)},
            Line{"LINE_TYTUL", {0, 330, kPortraitWidth, 0}},
            Caption{
                "STRING_WYDRUKOWANO", {4700, 360, 1400, 160}, "Wydrukowano dnia:", Align::Right},
            String{"DATAWYDRUKU", {6150, 360, 1118, 160}, "@d17", Align::Right},
        }};
}

// The company, the date range and the remarks are filled once, in customizeReport, before this
// band prints. The remarks stay blank unless an access filter is in force.
Band informacja() {
    return Band{"INFORMACJANAGLOWKOWA",
                620,
                {
                    Caption{"STRING_FIRMA", {0, 20, 900, 160}, "Firma:"},
                    String{"NFIRMY", {900, 20, 6368, 160}, "@s50", Align::Left, arial(8, true)},
                    Caption{"STRING_ZAKRES", {0, 210, 900, 160}, "Zakres dat:"},
                    String{"ZAKRESOPIS", {900, 210, 6368, 160}, "@s100"},
                    Text{"UWAGI", {0, 400, kPortraitWidth, 200}, "@s199", Align::Left, arial(7)},
                }};
}

// The captions sit at the same offsets from kX as the values in det1, with 30 units of indent for
// text and none for the right-aligned amounts. A shift in one band has to be repeated in the
// other, or heads and values part.
Band tabela() {
    return Band{
        "INFORMACJATAB",
        260,
        {
            Box{"BOX_TAB", {0, 0, kPortraitWidth, 260}, kBlack, kShade},
            Caption{"H_LP", {kX[0] + 30, 50, 350, 160}, "Lp.", Align::Left, arial(7, true)},
            Caption{"H_ID", {kX[1] + 30, 50, 550, 160}, "Nr wew.", Align::Left, arial(7, true)},
            Caption{"H_NUMER",
                    {kX[2] + 30, 50, 1250, 160},
                    "Numer dokumentu",
                    Align::Left,
                    arial(7, true)},
            Caption{"H_DATA", {kX[3] + 30, 50, 700, 160}, "Data", Align::Left, arial(7, true)},
            Caption{"H_PLATNIK",
                    {kX[4] + 30, 50, 1400, 160},
                    "Wpłacający/Wypłacający",
                    Align::Left,
                    arial(7, true)},
            Caption{"H_WPLATA", {kX[5], 50, 900, 160}, "Wpłata", Align::Right, arial(7, true)},
            Caption{"H_WYPLATA", {kX[6], 50, 900, 160}, "Wypłata", Align::Right, arial(7, true)},
            Caption{
                "H_OPIS", {kX[7] + 30, 50, 950, 160}, "Opis operacji", Align::Left, arial(7, true)},
        }};
}

// Builds the vertical rules between columns. The loop starts at 1 because column 0 is the left
// edge, so eight columns give seven rules, from LINE_1 at 400 to LINE_7 at 6300. The caller passes
// its band height, which lets the rules of successive rows join into one line.
std::vector<Control> rules(std::int32_t height) {
    std::vector<Control> out;
    for (std::size_t i = 1; i < std::size(kX); ++i) {
        out.push_back(Line{"LINE_" + std::to_string(i), {kX[i], 0, 0, height}});
    }
    return out;
}

// The first row of a document. An amount field is 900 wide in a column of 950, which leaves 50
// units before the next rule.
Band det1() {
    std::vector<Control> controls = {
        String{"LP", {kX[0], 20, 350, 160}, "@n_6", Align::Right},
        String{"ID_DOK", {kX[1] + 30, 20, 550, 160}, "@s9"},
        String{"NUMER", {kX[2] + 30, 20, 1250, 160}, "@s30"},
        String{"DATA", {kX[3] + 30, 20, 700, 160}, "@d17"},
        String{"NAZWA_PLATNIKA", {kX[4] + 30, 20, 1400, 160}, "@s29"},
        String{"WPLATA", {kX[5], 20, 900, 160}, kAmountPlain15, Align::Right},
        String{"WYPLATA", {kX[6], 20, 900, 160}, kAmountPlain15, Align::Right},
        String{"LINIAOPISU", {kX[7] + 30, 20, 950, 160}, "@s23"},
    };
    for (Control& rule : rules(200)) {
        controls.push_back(std::move(rule));
    }
    return Band{"DET1", 200, std::move(controls)};
}

// A further title line. The control has its own name but is bound to LINIAOPISU, the value det1
// shows as well, so the printing code sets one value and chooses the band.
Band det11() {
    std::vector<Control> controls = {
        String{.use = "LINIAOPISU_CD",
               .at = {kX[7] + 30, 20, 950, 160},
               .picture = "@s23",
               .value = bind("LINIAOPISU")},
    };
    for (Control& rule : rules(200)) {
        // The suffix keeps these rules apart from those of det1, which come from the same function
        // and would carry the same names.
        rule.use += "_CD";
        controls.push_back(std::move(rule));
    }
    return Band{"DET11", 200, std::move(controls)};
}

// The totals stand under the receipt and payment columns. The balance is placed under the
// receipts, and printTotals moves it one column to the right when payments are not the smaller
// side.
Band det2() {
    return Band{
        "DET2",
        900,
        {
            Box{"BOX_SUM", {0, 0, kPortraitWidth, 420}, kBlack, kShade},
            Caption{"STRING_BILANS",
                    {kX[4], 30, 1400, 160},
                    "Bilans operacji:",
                    Align::Right,
                    arial(8, true)},
            String{
                "SUMA_WPLAT", {kX[5], 30, 900, 160}, kAmountPlain15, Align::Right, arial(8, true)},
            String{
                "SUMA_WYPLAT", {kX[6], 30, 900, 160}, kAmountPlain15, Align::Right, arial(8, true)},
            Caption{"STRING_SALDO",
                    {kX[4], 230, 1400, 160},
                    "Saldo końcowe:",
                    Align::Right,
                    arial(8, true)},
            String{"ROZNICA", {kX[5], 230, 900, 160}, kAmountPlain15, Align::Right, arial(8, true)},
            Line{"LINE_PODPIS", {5000, 800, 2268, 0}},
            Caption{
                "STRING_PODPIS", {5000, 820, 2268, 160}, "pieczęć,podpis", Align::Center, arial(7)},
        }};
}

Layout makeLayout() {
    Layout layout;
    layout.title = "Rejestr dokumentów finansowych";
    layout.body = {500, 500, kPortraitWidth, 10450};
    layout.font = arial(7);
    layout.bands = {
        naglowek(), informacja(), tabela(), det1(), det11(), det2(), programFooterBand(false)};
    return layout;
}

}  // namespace

// The layout is built on the first call and kept for the rest of the program, so the returned
// reference stays valid and later calls cost nothing.
const report::Layout& rejOperFinLayout() {
    static const report::Layout layout = makeLayout();
    return layout;
}

}  // namespace qv::finance
