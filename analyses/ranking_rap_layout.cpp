// The printed layout of the grouped rankings: A4 portrait; the title, the header information
// (date range, the ranking's measure line, company), per group the shaded header with the
// group's label, value and the column captions, a line per row, the shaded group footer with
// the subtotals, the shaded grand total, and the page footer with the program's footer and the
// page of pages.

#include "analyses/ranking_rap.h"
#include "framework/printout/layout_kit.h"

namespace qv::analyses {
namespace {

using namespace qv::report;
using framework::printout::arial;
using framework::printout::kPortraitWidth;
using framework::printout::kShade;

constexpr std::int32_t kWidth = kPortraitWidth;
// Shared by the lines and both footers, so an amount looks the same in a row and in its sum.
constexpr const char* kValue = "@n-22_`2";

// The columns touch: each x is the previous x plus its width (500 + 2700 = 3200, 3200 + 1200 =
// 4400), and the last ends at 5830 + 1438 = 7268. Widening one means moving those to its right.
struct Column {
    std::int32_t x;
    std::int32_t width;
};
constexpr Column kLp{0, 500};
constexpr Column kName{500, 2700};
constexpr Column kCount{3200, 1200};
constexpr Column kNet{4400, 1430};
constexpr Column kGross{5830, 1438};

// Leaves 20 units free on each side, so the texts of neighbouring columns don't meet: kNet gives x
// 4420 and width 1390, ending at 5810, while kGross starts at 5850.
Rect cell(Column column, std::int32_t y) {
    return {column.x + 20, y, column.width - 40, 170};
}

Band naglowekRaportuP(const char* title) {
    return Band{"NAGLOWEKRAPORTUP",
                450,
                {
                    Caption{"STRING_TYTUL", {0, 0, 4600, 250}, title, Align::Left, arial(12, true)},
                    Caption{"STRING_WYDRUKOWANO",
                            {4700, 0, 1300, 170},
                            "Wydrukowano dnia:",
                            Align::Left,
                            arial(8)},
                    String{"DATAWYDRUKU", {6050, 0, 1218, 170}, "@d17", Align::Left, arial(8)},
                }};
}

// `y` runs down the band, so the optional line moves what follows. With it the company stands at
// 400 and the band is 700 high; without it, at 200 and 500.
Band informacjaNaglowkowa(bool measureLine) {
    std::vector<Control> controls{
        Caption{"STRING_ZAKRES", {0, 0, 1200, 170}, "Zakres dat:", Align::Left, arial(8)},
        String{
            "GLO:ZAKRESOPIS", {1250, 0, kWidth - 1250, 170}, "@s100", Align::Left, arial(8, true)},
    };
    std::int32_t y = 200;
    // The text is the default for records credited to their creator; customizeReport() replaces it
    // when the latest modification counts.
    if (measureLine) {
        controls.push_back(Caption{"STRING_ZAPISY",
                                   {0, y, kWidth, 170},
                                   "Zapisy według daty utworzenia",
                                   Align::Left,
                                   arial(8, true)});
        y += 200;
    }
    controls.push_back(Caption{"STRING_FIRMA", {0, y, 1200, 170}, "Firma:", Align::Left, arial(8)});
    controls.push_back(
        String{"NFIRMY", {1250, y, kWidth - 1250, 170}, "@s50", Align::Left, arial(8, true)});
    return Band{"INFORMACJANAGLOWKOWA", y + 300, std::move(controls)};
}

// Puts a caption on the header's second line: 240 + 170 = 410 stays within the 420-high box, below
// the group label that ends at 200.
Caption caption(const char* use, Column column, const char* text) {
    return Caption{use, cell(column, 240), text, Align::Center, arial(7, true)};
}

// V1 takes the person or the kind, depending on the grouping. The label and the STRING_KOLUMNA
// caption given here suit a ranking by person and are changed at run time for the other cases.
Band naglowek(const char* groupPicture) {
    return Band{
        "NAGLOWEK",
        440,
        {
            Box{"BOX_NAGLOWEK", {0, 0, kWidth, 420}, kBlack, kShade},
            Caption{
                "STRING_GRUPA", {40, 30, 1400, 170}, "Użytkownik:", Align::Left, arial(8, true)},
            String{"V1", {1450, 30, kWidth - 1500, 170}, groupPicture, Align::Left, arial(8, true)},
            caption("STRING_LP", kLp, "Lp."),
            caption("STRING_KOLUMNA", kName, "Dokument"),
            caption("STRING_ILOSC", kCount, "Ilość"),
            caption("STRING_NETTO", kNet, "Wartość netto"),
            caption("STRING_BRUTTO", kGross, "Wartość brutto"),
        }};
}

// V2 holds whichever of person and kind is not in the group header. V3 has a text picture because
// printRow() sets the count as text.
Band body() {
    return Band{"BODY",
                200,
                {
                    String{"LP", cell(kLp, 10), "@n6", Align::Right, arial(7)},
                    String{"V2", cell(kName, 10), "@s49", Align::Left, arial(7)},
                    String{"V3", cell(kCount, 10), "@s22", Align::Right, arial(7)},
                    String{"V4", cell(kNet, 10), kValue, Align::Right, arial(7)},
                    String{"V5", cell(kGross, 10), kValue, Align::Right, arial(7)},
                }};
}

// Builds both the group footer and the grand total. The prefix keeps their value names apart, so
// setting the sums of one leaves the other alone. The label ends at 40 + 3100 = 3140, just before
// the count cell at 3220.
Band totals(const char* band, const char* box, const char* label, const char* labelText,
            const char* prefix) {
    const std::string p = prefix;
    return Band{
        band,
        300,
        {
            Box{box, {0, 20, kWidth, 240}, kBlack, kShade},
            Caption{label, {40, 50, 3100, 170}, labelText, Align::Left, arial(8, true)},
            String{p + "SUMA_ILOSC", cell(kCount, 50), "@n-22_", Align::Right, arial(7, true)},
            String{p + "SUMA_WART", cell(kNet, 50), kValue, Align::Right, arial(7, true)},
            String{p + "SUMA_WART_BRUTTO", cell(kGross, 50), kValue, Align::Right, arial(7, true)},
        }};
}

// RankingRap prints the bands by name and sets controls by name, so a renamed band or control must
// be changed there too. STOPKA's label is a default that customizeReport() overwrites.
Layout makeLayout(const char* title, bool measureLine, const char* groupPicture) {
    Layout l;
    l.title = title;
    l.body = {500, 500, kWidth, 10500};
    l.font = arial(8);
    l.bands = {naglowekRaportuP(title),
               informacjaNaglowkowa(measureLine),
               naglowek(groupPicture),
               body(),
               totals("STOPKA", "BOX_STOPKA", "STRING_RAZEM_GRUPY", "Razem dla użytkownika:", ""),
               totals("RAZEM", "BOX_RAZEM", "STRING_RAZEM", "Razem:", "G_"),
               framework::printout::programFooterBand(false)};
    return l;
}

}  // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// Per-run changes are made on the report, not on this shared constant.
const report::Layout& rankingLayout() {
    static const Layout layout = makeLayout("Ranking aktywności użytkowników", true, "@s49");
    return layout;
}

const report::Layout& turnoverLayout() {
    // Differs from the ranking in having no measure line, hence no STRING_ZAPISY, and in a shorter
    // picture for the group name.
    static const Layout layout = makeLayout("Obroty pracowników", false, "@s20");
    return layout;
}

}  // namespace qv::analyses
