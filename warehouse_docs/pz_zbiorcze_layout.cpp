// The printed layout of the collective goods receipt: A4 portrait, the company header, the
// trade document's header with the supplier in a frame and the warehouse, the positions table
// with its two-line column headings, continuation lines and totals, the closing sections (VAT
// table, order numbers, quantity list, serial codes, signatures) and the page footer.
//
// The table is 7500 wide: number, identifier (208), name (1052), code (3063), unit (3635),
// quantity (3979, closed by the rule at 4458), VAT rate (4479), net price (4667), net value
// (5250), gross price (6083), gross value (6677). The vertical rules of each table band are
// LINE_<band letter><n>, n the column border counted from the left edge (0) to the right edge
// (11): H headings, P positions, D continuation lines, S totals.

#include <string>
#include <vector>

#include "warehouse_docs/layout_parts.h"
#include "warehouse_docs/pz_zbiorcze_layout.h"
#include "warehouse_docs/pz_zbiorcze_rap.h"

namespace qv::warehouse_docs {
namespace {

using namespace qv::report;
using parts::arial;
using parts::courier;
using parts::kShade;
using parts::with;
using pz_zb::kBorders;
using pz_zb::kCellY;
using pz_zb::kWidth;

// Left edge of the printed body. makeLayout gives the same value to the body and to
// documentFooter, so the footer lines up with the table. With the 7500 width the right edge falls
// at 7800.
constexpr std::int32_t kLeft = 300;
constexpr const char* kPrice = framework::printout::kAmountSigned14;
constexpr const char* kValue = framework::printout::kAmountSigned19;
// Where each column's cell starts.
constexpr std::array<std::int32_t, 11> kCells = {10,   208,  1052, 3063, 3635, 3979,
                                                 4479, 4667, 5250, 6083, 6677};

// Builds the vertical rules of one table band. The letter becomes part of each control's name, and
// hideColumns in the printout finds the rules again by letter and border number, so a changed
// letter or border order must be carried over there.
std::vector<Control> rules(char band, std::int32_t height) {
    return parts::columnRules(std::string(1, band), kBorders, height);
}

// Rectangle of a cell in one of the columns 0 to 10. The width is taken from the next border, less
// 10, so the text stops short of the rule: column 1 starts at 208 and is 1047 - 208 - 10 = 829
// wide, ending at 1037. Column 10 still has a border after it, because kBorders holds 12 entries
// for 11 columns.
Rect cell(int column, std::int32_t y = kCellY, std::int32_t height = 170) {
    return {kCells[column], y, kBorders[column + 1] - kCells[column] - 10, height};
}

// The supplier's three lines end at 1480, inside the frame that closes at 1500; the warehouse line
// starts below it at 1540. fillHeader fills the supplier and the remarks for the document, while
// MAG_OPIS is set earlier, in customizeReport.
Band naglowek() {
    return Band{
        "NAGLOWEK", 1900,
        with(parts::dateAndTime(5000, "DOKHRAP:DATA_WYSTAWIENIA"),
             {
                 parts::documentTitle(kWidth, "@s100"),
                 Box{"BOX7", {0, 850, kWidth, 650}},
                 Caption{"STRING_DOSTAWCA", {50, 900, 1200, 180}, "Dostawca:"},
                 Text{"KON:NAZWA_PELNA",
                      {1300, 900, 5000, 200},
                      "@s200",
                      Align::Left,
                      arial(8, true)},
                 String{"ADRESODBIORCY", {1300, 1110, 5000, 180}, "@s100"},
                 String{"KON:MIEJSCOWOSC", {1300, 1300, 5000, 180}, "@s50"},
                 String{"MAG_OPIS", {0, 1540, kWidth, 180}, "@s100", Align::Left, arial(8, true)},
                 Caption{"STRING_UWAGI", {0, 1720, 600, 180}, "Uwagi:"},
                 Text{"DOKHRAP:UWAGI",
                      {650, 1720, kWidth - 650, 180},
                      "@s1000",
                      Align::Left,
                      {},
                      true},
             })};
}

// The captions are partly placeholders. customizeReport replaces the second line of the symbol
// column and, for DrukujIndeks 0 to 2, the identifier heading; identifierOnSecondLine moves or
// hides headings by name. Renaming a control here therefore means changing those lookups too.
Band naglowekStrony() {
    // Each heading line is 150 high. A first line at 52 ends at 202, before the second begins at
    // 208, and that one ends at 358, inside the 400 of the band.
    auto head = [](const char* use, int column, std::int32_t y, const char* text) {
        return parts::columnHeading(kBorders, use, column, y, text, 150);
    };
    return Band{"NAGLOWEKSTRONY", 400,
                with({Box{"BOX1", {0, 0, kWidth, 400}, kBlack, kShade},
                      head("STRING_LP", 0, 52, "Lp"),
                      head("NAGLOWEKINDEKSU", 1, 52, "Nr kalalogowy"),
                      head("PUSTE_PKWIU", 1, 208, ""),
                      head("NAGLOWEKNAZWY", 2, 52, "Nazwa artykułu"),
                      head("PUSTE_LOPIS", 2, 208, ""),
                      head("STRING_SYMBOL", 3, 52, "Symbol"),
                      head("NAGLOWEKSYMBOLU", 3, 208, "sww/ku"),
                      head("STRING_JM", 4, 52, "J.m."),
                      head("STRING_ILOSC", 5, 52, "Ilość"),
                      head("STRING_ST", 6, 52, "St."),
                      head("STRING_PROC", 6, 208, "%"),
                      head("STRING_CENANETTO", 7, 52, "Cena (PLN)"),
                      head("STRING_NETTO1", 7, 208, " netto"),
                      head("STRING_WARNETTO", 8, 52, "Wartość (PLN)"),
                      head("STRING_NETTO2", 8, 208, " netto"),
                      head("STRING_CENABRUTTO", 9, 52, "Cena (PLN)"),
                      head("STRING_BRUTTO1", 9, 208, "brutto"),
                      head("STRING_WARBRUTTO", 10, 52, "Wartość (PLN)"),
                      head("STRING_BRUTTO2", 10, 208, "brutto")},
                     rules('H', 400))};
}

// One row for each position, filled by printPosition. The band and its vertical rules share the
// one height, so the rules of successive rows meet without gaps. The name is in fixed-pitch
// Courier, which lets a line length counted in characters stand for a printed width.
Band pozycje() {
    constexpr std::int32_t height = 200;
    return Band{"POZYCJE", height,
                with({Line{"LINEPOZYCJI", {0, 0, kWidth, 0}},
                      String{"LP", cell(0), "@n3", Align::Right}, String{"INDEKS", cell(1), "@s40"},
                      String{"TOWAR", cell(2), "@s100", Align::Left, courier(8)},
                      String{"SYMBOL", cell(3), "@s14"}, String{"JEDNOSTKA", cell(4), "@s10"},
                      String{"ILOSC2", cell(5), "@s20", Align::Right, arial(8)},
                      String{"KOD_VAT", cell(6), "@s2", Align::Center},
                      String{"CENA_NETTO", cell(7), kPrice, Align::Right, arial(7)},
                      String{"WAR_NETTO", cell(8), kValue, Align::Right, arial(7)},
                      String{"CENA_BRUTTO", cell(9), kPrice, Align::Right, arial(7)},
                      String{"WAR_BRUTTO", cell(10), kValue, Align::Right, arial(7)}},
                     rules('P', height))};
}

// One continuation line under a position: a short label in the identifier column and text in the
// name column. LINIAOPISU uses the same cell and font size as TOWAR, so wrapped names continue
// directly under their first line. identifierOnSecondLine has to move both controls together to
// keep that.
Band pozycja2() {
    return Band{
        "POZYCJA2", 180,
        with({String{"OPIS_NRSER_DATWAZ", cell(1), "@s19", Align::Left, arial(7, false, true)},
              String{"LINIAOPISU", cell(2), "@s50", Align::Left, courier(8)}},
             rules('D', 180))};
}

// The shaded box and the rules are 260 high in a band of 300, which leaves 40 free beneath the
// totals. The quantity starts at 50 here, but outside text mode setQuantityCells places it again
// relative to STRING_XXNETTO, at 40 or 55.
Band podsumowanie() {
    return Band{
        "PODSUMOWANIE", 300,
        with({Box{"BOX11:6", {0, 0, kWidth, 260}, kBlack, kShade},
              String{"CSUMA_ILOSCI", cell(5, 40 + kCellY), "@s20", Align::Right, arial(8, true)},
              Caption{"STRING_XXNETTO", cell(7, 40), "XXXXXXXX", Align::Center},
              String{"DOKHRAP:WARTOSC_NETTO", cell(8, 40), kValue, Align::Right, arial(7, true)},
              Caption{"STRING_XXBRUTTO", cell(9, 40), "XXXXXXXX", Align::Center},
              String{"DOKHRAP:WARTOSC_BRUTTO", cell(10, 40), kValue, Align::Right, arial(7, true)}},
             rules('S', 260))};
}

Layout makeLayout() {
    Layout layout;
    layout.title = "Dokument PZ";
    layout.body = {kLeft, 400, kWidth, 10600};
    layout.font = arial(8);
    // The printout prints bands by name, so their place on paper follows its calls: the additional
    // fields, for example, come before or after the positions depending on the variant. The VAT
    // table starts at 3000 and is 4500 wide, which puts its right edge at 7500, flush with the
    // positions table.
    layout.bands = {
        parts::companyHeader(kWidth),
        naglowek(),
        Band{"POLADODATKOWE", 200, {}},
        naglowekStrony(),
        pozycje(),
        pozycja2(),
        podsumowanie(),
        parts::vatHeading(3000, 4500),
        parts::vatRow(),
        parts::vatTotal({Box{"BOXVATSUMA", {3000, 0, 4500, 220}, kBlack, kShade},
                         Caption{"STRING_VATXX", {4400, 30, 400, 170}, "XX", Align::Center}}),
        parts::orderNumbers(kWidth, "@s100"),
        parts::quantityListHeading("BOX6:5", "STRING_SPECILOSCI", "Ilość"),
        parts::receiptQuantityListRow(),
        parts::quantityListTotal("BOX6:6"),
        parts::serialCodes(kWidth, "BOX11:6:1", "@n3"),
        parts::longText(kWidth),
        parts::receiptSignatures(5000),
        parts::documentFooter(kLeft, kWidth, {"LINE16", "DOKHRAP:NUMER"}, -200, 500)};
    return layout;
}

}  // namespace

// Built on the first call and kept for the life of the program, so all printouts share one object.
// It is returned const; changes for a single run belong on the Report passed to customizeReport.
const report::Layout& pzZbiorczeLayout() {
    static const report::Layout layout = makeLayout();
    return layout;
}

}  // namespace qv::warehouse_docs
