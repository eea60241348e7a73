// The printed layout of the production order (it has no title of its own): the company header, the
// order header with its warehouse, the column headings, the product lines with their continuation
// lines, the classifier fields, the signature box and the page footer. Thousandths of an inch on
// A4, 7404 wide.

#include <string>
#include <vector>

#include "warehouse_docs/layout_parts.h"
#include "warehouse_docs/zlecenie_produkcyjne_rap.h"

namespace qv::warehouse_docs {
namespace {

using namespace qv::report;
using parts::arial;
using parts::courier;
using parts::with;

// Builds the fixed description of a printed page: one function for a band, makeLayout to put the
// bands in order, and an accessor that hands out a single shared copy. Positions inside a band
// count from the band's own corner, so bands can be stacked at any height. The band and control
// names are the link to the report procedure, which sets values and prints bands by these strings;
// a name changed here has to change there too. Column positions repeat between the heading, the
// product line and its continuation line and must move together with kBorders.
constexpr std::int32_t kWidth = 7404;
constexpr std::int32_t kLeft = 450;
constexpr std::int32_t kHeading = 0xDEDEDE;
constexpr const char* kQuantity = "@n-14_`4";
// The vertical rules of the table, left edge to right edge.
constexpr std::int32_t kBorders[] = {0, 221, 1063, 3361, 3761, 4460, 5137, kWidth};

// The three callers pass a letter of their own (H, P, Q) and the full height of their band, so the
// rules run from its top to its bottom and join up when the bands are stacked.
std::vector<Control> rules(const std::string& band, std::int32_t height) {
    return parts::columnRules(band, kBorders, height);
}

Band naglowekFirmy() {
    return Band{
        "NAGLOWEKFIRMY",
        260,
        {Text{"NAGLOWEKFIRMOWY", {0, 0, kWidth, 240}, "@s255", Align::Left, arial(8), true}}};
}

// The warehouse box spans 650 to 870 and its texts 670 to 850, which leaves 20 above and below.
// The remarks start at 650 and take the rest of the width, 6754.
Band naglowek() {
    return Band{
        "NAGLOWEK",
        1150,
        {
            Caption{"STRING_DATA", {5300, 0, 500, 180}, "Data :", Align::Left, arial(8)},
            String{"ZLERAP:DATA", {5850, 0, 1200, 180}, "@d17", Align::Left, arial(8, true)},
            Caption{"ZLECENIE",
                    {0, 300, 4200, 260},
                    "Zlecenie produkcyjne demontażu nr",
                    Align::Left,
                    arial(12, true)},
            String{"ZLERAP:NUMER", {4250, 300, 3100, 260}, "@s30", Align::Left, arial(12, true)},
            Box{"BOXMAGAZYN", {0, 650, kWidth, 220}},
            Caption{"STRING_MAGAZYN",
                    {60, 670, 1800, 180},
                    "Produkty w magazynie nr:",
                    Align::Left,
                    arial(8)},
            String{"MAG1:ID_MAGAZYNU", {1900, 670, 400, 180}, "@n4", Align::Left, arial(8, true)},
            String{"MAG1:NAZWA", {2350, 670, 4900, 180}, "@s50", Align::Left, arial(8, true)},
            Caption{"STRING_UWAGI", {0, 920, 600, 180}, "Uwagi:", Align::Left, arial(8)},
            Text{"ZLERAP:UWAGI",
                 {650, 920, kWidth - 650, 180},
                 "@s255",
                 Align::Left,
                 arial(8),
                 true},
        }};
}

// The captions sit between the rules of kBorders: the product name runs from 1083 to 3320, inside
// the rules at 1063 and 3361. The two quantity captions given here suit an assembly order;
// customizeReport replaces them for a dismantling one.
Band naglowekStrony() {
    return Band{
        "NAGLOWEKSTRONY", 260,
        with(
            {
                Box{"BOXNAGLOWKA", {0, 0, kWidth, 260}, kBlack, kHeading},
                Caption{"STRING_LP", {0, 40, 202, 180}, "Lp", Align::Center, arial(8, true)},
                Caption{"STRING_INDEKS",
                        {240, 40, 842, 180},
                        "Nr kalalogowy",
                        Align::Center,
                        arial(8, true)},
                Caption{"STRING_NAZWA",
                        {1083, 40, 2237, 180},
                        "Nazwa artykułu",
                        Align::Center,
                        arial(8, true)},
                Caption{"STRING_JM", {3406, 40, 316, 180}, "j.m.", Align::Center, arial(8, true)},
                Caption{"STRING_DOPRODUKCJI",
                        {3802, 40, 640, 180},
                        "Do produkcji",
                        Align::Center,
                        arial(8, true)},
                Caption{"STRING_WYPRODUKOWANO",
                        {4479, 40, 640, 180},
                        "Wyproduk.",
                        Align::Center,
                        arial(8, true)},
                Caption{"STRING_OPIS",
                        {5156, 40, 2202, 180},
                        "Opis pozycji",
                        Align::Center,
                        arial(8, true)},
            },
            rules("H", 260))};
}

// The fields use the left edges and widths of the heading's captions. The description is in
// Courier because it is broken by character count, and a fixed pitch gives lines of equal count
// equal width.
Band pozycje() {
    return Band{
        "POZYCJE", 200,
        with(
            {
                String{"LP", {0, 10, 202, 180}, "@n3", Align::Right, arial(8)},
                String{"A:INDEKS_KATALOGOWY", {240, 10, 842, 180}, "@s50", Align::Left, arial(8)},
                String{"A:NAZWA", {1083, 10, 2237, 180}, "@s50", Align::Left, arial(8)},
                String{"P:JEDNOSTKA", {3406, 10, 316, 180}, "@s10", Align::Left, arial(8)},
                String{"ILOSC", {3802, 10, 640, 180}, kQuantity, Align::Right, arial(8)},
                String{"WYPRODUKOWANO", {4479, 10, 640, 180}, kQuantity, Align::Right, arial(8)},
                String{"LINIAOPISU", {5156, 10, 2202, 180}, "@s50", Align::Left, courier(8)},
            },
            rules("P", 200))};
}

// Index, unit and quantities have no field here, yet all the column rules are drawn, so the
// table's grid continues unbroken. The fields have names of their own, apart from those of the
// main line.
Band pozycja2() {
    return Band{
        "POZYCJA2", 200,
        with(
            {
                String{"LP_PUSTY", {0, 10, 202, 180}, "@s3", Align::Right, arial(8)},
                String{"NAZWA1", {1083, 10, 2237, 180}, "@s50", Align::Left, arial(8)},
                String{"LINIAOPISU1", {5156, 10, 2202, 180}, "@s50", Align::Left, courier(8)},
            },
            rules("Q", 200))};
}

// The line at the top closes the table from below. The signature line at 550 leaves room for a
// stamp, and its caption ends at 760 of the 800.
Band podsumowanie() {
    return Band{"PODSUMOWANIE",
                800,
                {
                    Line{"LINE_PODSUMOWANIE", {0, 0, kWidth, 0}},
                    Line{"LINE_PODPIS", {5000, 550, 2281, 0}},
                    Caption{"STRING_PODPIS",
                            {5000, 580, 2281, 180},
                            "Pieczęć i podpisy",
                            Align::Center,
                            arial(7)},
                }};
}

Band stopka() {
    // The body ends at 400 + 10600 = 11000, so a footer placed at 11100 stays 100 clear of it and
    // ends at 11500, within the 11693 of an A4 sheet. The page number ends at 7050, the slash at
    // 7210 and the last field at 7400, just inside the width.
    return pageFooter(
        "STOPKA", {kLeft, 11100, kWidth, 400},
        {
            Line{"LINE_STOPKA", {0, 0, kWidth, 0}},
            String{"GLO:WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY",
                   {0, 30, 5500, 160},
                   "@s255",
                   Align::Left,
                   arial(6)},
            Caption{"STRING_STRONA", {6200, 30, 500, 160}, "Strona", Align::Left, arial(6)},
            String{"REPORTPAGENUMBER",
                   {6700, 30, 350, 160},
                   "@n3",
                   Align::Right,
                   arial(6),
                   pageNumber()},
            Caption{"STRING_Z", {7060, 30, 150, 160}, "/", Align::Center, arial(6)},
            String{"CPCSPGOFPGSTR", {7220, 30, 180, 160}, "@s10", Align::Left, arial(6)},
        });
}

Layout makeLayout() {
    Layout layout;
    layout.body = {kLeft, 400, kWidth, 10600};
    layout.font = arial(8);
    // POLADODATKOWE is declared without controls: its name is passed to the classifier call at
    // print time, together with the report, and the band is printed after that call.
    layout.bands = {naglowekFirmy(), naglowek(), naglowekStrony(),
                    pozycje(),       pozycja2(), Band{"POLADODATKOWE", 200, {}},
                    podsumowanie(),  stopka()};
    return layout;
}

}  // namespace

const report::Layout& zlecenieProdukcyjneLayout() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // Changes for a single printout are made on the report::Report, as customizeReport does, not
    // on this shared constant.
    static const report::Layout layout = makeLayout();
    return layout;
}

}  // namespace qv::warehouse_docs
