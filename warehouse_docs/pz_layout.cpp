// The printed layout of the goods-receipt note: A4 portrait, the company header, the document
// header with the supplier and the warehouse in a frame, the positions table with its column
// headings, continuation lines and summary, the closing sections (VAT table, order numbers,
// quantity list, serial codes, signatures) and the page footer.
//
// The vertical rules of each table band are LINE_<band letter><n>, n the column border counted
// from the left edge (0) to the right edge (11): H headings, P positions, D continuation lines.

#include <string>
#include <vector>

#include "warehouse_docs/layout_parts.h"
#include "warehouse_docs/pz_layout.h"
#include "warehouse_docs/pz_rap.h"

namespace qv::warehouse_docs {
namespace {

using namespace qv::report;
using pz::kBorders;
using pz::kCellY;
using pz::kLeft;
using pz::kWidth;

using parts::arial;
using parts::courier;
using parts::kShade;
using parts::with;

// The money cells of the positions and the summary share this picture, so a column and its total
// are formatted alike.
constexpr const char* kMoney = "@n-22_`2";

// The letter ends up in the names of the rules, which PzRap::hideColumns rebuilds as "LINE_" +
// letter + border number for H, P and D. A band given another letter would keep its rules when a
// column is hidden.
std::vector<Control> rules(char band, std::int32_t height) {
    return parts::columnRules(std::string(1, band), kBorders, height);
}

// Columns run from 0 to 10, one fewer than the twelve borders. Column 5, the quantity, lies
// between kBorders[5] = 3920 and kBorders[6] = 4788.
Rect cell(int column, std::int32_t y = kCellY, std::int32_t height = 170) {
    return parts::columnCell(kBorders, column, y, height);
}

// PzRap finds these controls by name to fill, move or hide them, so a renamed control must be
// renamed there too. The rows at 1740 and 1950 are placed to move as one block: a transfer note
// lifts both by the same distance and shortens the band to match.
Band naglowek() {
    return Band{
        "NAGLOWEK", pz::kNaglowekHeight,
        with(parts::dateAndTime(5200, "DOKMRAP:DATA"),
             {
                 parts::documentTitle(kWidth, "@s100"),
                 Box{"BOXKONTRAHENT", {0, 850, kWidth, 800}},
                 Caption{"STRING_DOSTAWCA", {50, 900, 1200, 180}, "Dostawca:"},
                 Text{"KON:NAZWA_PELNA",
                      {1300, 900, 3600, 200},
                      "@s200",
                      Align::Left,
                      arial(8, true)},
                 String{"ADRESDOSTAWCY", {1300, 1110, 3600, 180}, "@s50"},
                 String{"ADRESDOSTAWCYCD", {1300, 1300, 3600, 180}, "@s80"},
                 Caption{"STRING_NRFAKTURY", {5200, 900, 800, 180}, "Nr faktury:"},
                 String{
                     "DOKHRAP:NUMER", {6000, 900, 1722, 180}, "@s30", Align::Left, arial(8, true)},
                 String{"IDKLIENTASTRING", {5200, 1110, 2522, 180}, "@s40"},
                 Caption{"STRING_MAGAZYN", {0, 1740, 1950, 180}, "Przyjęcie towaru do magazynu:"},
                 String{"MAG_OPIS", {2000, 1740, 5772, 180}, "@s120", Align::Left, arial(8, true)},
                 Caption{"STRING_UWAGI", {0, 1950, 600, 180}, "Uwagi:"},
                 Text{"DOKMRAP:UWAGI",
                      {650, 1950, kWidth - 650, 180},
                      "@s1000",
                      Align::Left,
                      {},
                      true},
             })};
}

// A heading of two lines is two controls, at 20 and 200; a heading of one line sits between them
// at 110. The texts of NAGLOWEKINDEKSU and NAGLOWEKSYMBOLU are only starting values, since
// customizeReport replaces them according to the variant.
Band naglowekStrony() {
    auto head = [](const char* use, int column, std::int32_t y, const char* text) {
        return parts::columnHeading(kBorders, use, column, y, text);
    };
    return Band{
        "NAGLOWEKSTRONY", 400,
        with(
            {Box{"BOXKOLUMNY", {0, 0, kWidth, 400}, kBlack, kShade},
             head("STRING_LP", 0, 20, "L p"), head("NAGLOWEKINDEKSU", 1, 110, "Nr kalalogowy"),
             head("NAGLOWEKNAZWY", 2, 110, "Nazwa artykułu"),
             head("STRING_SYMBOL", 3, 20, "Symbol"), head("NAGLOWEKSYMBOLU", 3, 200, "sww/ku"),
             head("STRING_JM", 4, 110, "J.m."), head("STRING_ILOSC", 5, 110, "Ilość"),
             head("STRING_ST", 6, 20, "St"), head("STRING_PROC", 6, 200, "%"),
             head("STRING_CENANETTO", 7, 20, "Cena (PLN)"), head("STRING_NETTO1", 7, 200, " netto"),
             head("STRING_WARNETTO", 8, 20, "Wartość (PLN)"),
             head("STRING_NETTO2", 8, 200, " netto"),
             head("STRING_CENABRUTTO", 9, 20, "Cena (PLN)"),
             head("STRING_BRUTTO1", 9, 200, "brutto"),
             head("STRING_WARBRUTTO", 10, 20, "Wartość (PLN)"),
             head("STRING_BRUTTO2", 10, 200, "brutto")},
            rules('H', 400))};
}

// The name is set in Courier because PzRap breaks it at a number of characters, and only a
// fixed-pitch font turns such a number into a steady width.
Band pozycje() {
    // The band, its vertical rules and the separating line at the bottom edge all take this
    // height; changing just one would leave gaps between rows.
    constexpr std::int32_t height = 200;
    return Band{"POZYCJE", height,
                with({String{"LP", cell(0), "@n4", Align::Right}, String{"INDEKS", cell(1), "@s40"},
                      String{"TOWAR", cell(2), "@s50", Align::Left, courier(8)},
                      String{"SYMBOL", cell(3), "@s20"}, String{"JEDNOSTKA", cell(4), "@s10"},
                      String{"ILOSC", cell(5), "@s20", Align::Right, arial(8)},
                      String{"KOD_VAT", cell(6), "@s2", Align::Center},
                      String{"CENA_NETTO", cell(7), kMoney, Align::Right, arial(7)},
                      String{"WAR_NETTO", cell(8), kMoney, Align::Right, arial(7)},
                      String{"CENA_BRUTTO", cell(9), kMoney, Align::Right, arial(7)},
                      String{"WAR_BRUTTO", cell(10), kMoney, Align::Right, arial(7)},
                      Line{"LINEPOZYCJI", {0, height, kWidth, 0}}},
                     rules('P', height))};
}

// One continuation line: a caption under the identifier column and the text under the name.
// LINIAOPISU uses the font and column of TOWAR, so wrapped text lines up with the first line of
// the name.
Band pozycja2() {
    return Band{"POZYCJA2", 180,
                with({String{"OPISPOLA", cell(1), "@s19", Align::Left, arial(7, false, true)},
                      String{"LINIAOPISU", cell(2), "@s50", Align::Left, courier(8)}},
                     rules('D', 180))};
}

// Each total reuses the column of the figures it sums. The quantity total starts at 80 + 10 = 90,
// but outside text mode setQuantityCells places it relative to the net total at 80, so moving that
// control moves the quantity as well.
Band podsumowanie() {
    return Band{
        "PODSUMOWANIE",
        300,
        {
            Box{"BOXSUMA", {0, 40, kWidth, 240}, kBlack, kShade},
            Caption{"STRING_RAZEM",
                    {kBorders[2] + 20, 80, 1000, 170},
                    "Razem:",
                    Align::Left,
                    arial(8, true)},
            String{"CSUMA_ILOSCI", cell(5, 80 + kCellY), "@s20", Align::Right, arial(8, true)},
            String{"DOKMRAP:WARTOSC_NETTO", cell(8, 80), kMoney, Align::Right, arial(7, true)},
            String{"DOKMRAP:WARTOSC_BRUTTO", cell(10, 80), kMoney, Align::Right, arial(7, true)},
        }};
}

Layout makeLayout() {
    Layout layout;
    layout.title = "Dokument PZ";
    // Measures are thousandths of an inch. The left edge 248 plus the width 7772 gives 8020, which
    // leaves 248 on the right of an A4 sheet 8268 wide.
    layout.body = {kLeft, 400, kWidth, 10600};
    layout.font = arial(8);
    // The VAT heading and the line of its total start at 3200 and are 4572 wide, so they end at
    // 7772, flush with the right edge of the positions table.
    layout.bands = {parts::companyHeader(kWidth),
                    naglowek(),
                    Band{"POLADODATKOWE", 200, {}},
                    naglowekStrony(),
                    pozycje(),
                    pozycja2(),
                    podsumowanie(),
                    parts::vatHeading(3200, 4572),
                    parts::vatRow(),
                    parts::vatTotal({Line{"LINE_VATSUMA", {3200, 10, 4572, 0}}}),
                    parts::orderNumbers(kWidth, "@s100"),
                    parts::quantityListHeading("BOXSPECILOSC", "STRING_SPECILOSCI", "Ilość"),
                    parts::receiptQuantityListRow(),
                    parts::quantityListTotal("BOXSPECILOSCSUMA"),
                    parts::serialCodes(kWidth, "BOXKODY", "@n3"),
                    parts::longText(kWidth),
                    parts::receiptSignatures(5200),
                    parts::documentFooter(kLeft, kWidth)};
    return layout;
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference stays valid for
// callers. It is const: what a single printout changes goes into its own Report.
const report::Layout& pzLayout() {
    static const report::Layout layout = makeLayout();
    return layout;
}

}  // namespace qv::warehouse_docs
