// The printed layout of the open-production analysis: the title box and the column headings
// once, then per order (a break on its number) its header and footer, per product line (a
// break on the line id inside the order) its header and footer, and one component per detail
// band. Thousandths of an inch on A4, 7396 wide.

#include <string>
#include <vector>

#include "framework/printout/layout_kit.h"
#include "warehouse_docs/analiza_produkcji_rap.h"

namespace qv::warehouse_docs {
namespace {

using namespace qv::report;
using namespace qv::framework::printout;

// Describes the report purely as data: each small function returns one band, makeLayout() puts the
// bands in order and sets up the breaks, and analizaProdukcjiLayout() hands out one shared,
// read-only result. No totals or quantities are computed here; the strings only name a value and
// give it a picture, a place and a font. Control positions start from the left edge of their band,
// while the body and the page footer are placed on the page with kLeft. The column edges in
// kBorders tie the bands together, so moving one means moving the headings, component fields and
// footer amounts that line up with it.
constexpr std::int32_t kWidth = 7396;
constexpr std::int32_t kLeft = 450;
constexpr const char* kQuantity = "@n-14_`4";
constexpr const char* kAmount = kAmountSigned14;
// The two break names link a group's header, its footer, the detail band and the entries in
// layout.breaks, so both sides must use these constants.
constexpr const char* kOrderBreak = "ZLECENIE";
constexpr const char* kLineBreak = "POZYCJA";
// The vertical rules of the heading box and of a component row.
constexpr std::int32_t kBorders[] = {0, 2300, 3600, 4050, 4800, 5650, 6500, kWidth};

// Makes one zero-width line per entry of kBorders, as tall as the caller asks. The band text goes
// into the control name to keep names distinct: "H" gives LINE_H0 to LINE_H7, "S" gives LINE_S0 to
// LINE_S7. Pass the height of the band itself, or the rules stop short of its edge or run past it.
std::vector<Control> rules(const std::string& band, std::int32_t height) {
    std::vector<Control> lines;
    for (std::size_t n = 0; n < std::size(kBorders); ++n) {
        lines.push_back(Line{"LINE_" + band + std::to_string(n), {kBorders[n], 0, 0, height}});
    }
    return lines;
}

// Takes both lists by value and appends the second, so a band can be written as a literal list of
// fields followed by the generated rules.
std::vector<Control> with(std::vector<Control> controls, std::vector<Control> more) {
    controls.insert(controls.end(), more.begin(), more.end());
    return controls;
}

Band naglowek() {
    return Band{"NAGLOWEK",
                650,
                {
                    Box{"BOXTYTUL", {0, 0, kWidth, 420}},
                    Caption{"STRING_TYTUL",
                            {0, 40, kWidth, 260},
                            "Analiza zleceń produkcyjnych montażu",
                            Align::Center,
                            arial(12, true)},
                    Caption{"STRING_TYLKO",
                            {0, 440, kWidth, 180},
                            "(Tylko zlecenia niezrealizowane)",
                            Align::Center,
                            arial(8)},
                }};
}

// Each caption sits between two neighbouring values of kBorders. For example, "Do produkcji"
// starts at 4096 and is 690 wide, ending at 4786, inside the column from 4050 to 4800.
Band naglowek2() {
    const Font bold = arial(8, true);
    return Band{
        "NAGLOWEK2", 260,
        with(
            {
                Box{"BOXKOLUMNY", {0, 0, kWidth, 260}},
                Caption{"STRING_SUROWIEC", {52, 40, 2200, 180}, "Surowiec", Align::Left, bold},
                Caption{"STRING_INDEKS", {2500, 40, 1050, 180}, "Nr katalogowy", Align::Left, bold},
                Caption{"STRING_JM", {3646, 40, 380, 180}, "j.m.", Align::Left, bold},
                Caption{"STRING_DOPRODUKCJI",
                        {4096, 40, 690, 180},
                        "Do produkcji",
                        Align::Center,
                        bold},
                Caption{
                    "STRING_DOSTEPNA", {4844, 40, 790, 180}, "Ilość dostępna", Align::Center, bold},
                Caption{"STRING_BRAKUJACA",
                        {5729, 40, 760, 180},
                        "Ilość brakująca",
                        Align::Center,
                        bold},
                Caption{"STRING_CENA", {6563, 40, 820, 180}, "Cena zak.netto", Align::Center, bold},
            },
            rules("H", 260))};
}

Band naglowekZlecenia() {
    return groupHeader(
        kOrderBreak,
        Band{"NAGLOWEKZLECENIA",
             300,
             {
                 Caption{"STRING_ZLECENIE",
                         {0, 50, 900, 180},
                         "Zlecenie nr:",
                         Align::Left,
                         arial(8, true)},
                 String{"Z:NUMER", {950, 50, 2500, 180}, "@s30", Align::Left, arial(8, true)},
                 Caption{"STRING_DATA", {3600, 50, 450, 180}, "Data:", Align::Left, arial(8)},
                 String{"Z:DATA", {4100, 50, 1200, 180}, "@d17", Align::Left, arial(8)},
                 Line{"LINE_ZLECENIE", {0, 260, kWidth, 0}},
             }});
}

// The rule starts at 313 and is kWidth - 313 = 7083 wide, so it is indented on the left yet still
// ends at the right edge, 7396. The product name starts at 365, left of the component names at
// 521, which shows the nesting.
Band naglowekPozycji() {
    return groupHeader(
        kLineBreak,
        Band{
            "NAGLOWEKPOZYCJI",
            230,
            {
                String{"A:NAZWA", {365, 20, 1927, 180}, "@s50", Align::Left, arial(8, true)},
                String{"A:INDEKS_KATALOGOWY", {2344, 20, 1100, 180}, "@s50", Align::Left, arial(8)},
                String{"P_JEDNOSTKA", {3490, 20, 450, 180}, "@s10", Align::Left, arial(8)},
                String{"P_ILOSC", {3958, 20, 800, 180}, kQuantity, Align::Right, arial(8, true)},
                Line{"LINE_POZYCJA", {313, 210, kWidth - 313, 0}},
            }});
}

// The component name is 1771 wide from 521, ending at 2292, just before the border at 2300. The
// missing quantity has its own picture with a trailing B, so kQuantity cannot replace it.
Band sekcjaDefinicjiProduktu() {
    Band band{
        "SEKCJADEFINICJIPRODUKTU", 200,
        with(
            {
                String{"NAZWASKLADNIKA", {521, 10, 1771, 180}, "@s50", Align::Left, arial(8)},
                String{"S:INDEKS_KATALOGOWY", {2344, 10, 1200, 180}, "@s50", Align::Left, arial(8)},
                String{"J_SKROT", {3646, 10, 380, 180}, "@s10", Align::Left, arial(8)},
                String{"ILOSC_POTRZEBNA", {4060, 10, 720, 180}, kQuantity, Align::Right, arial(8)},
                String{"ILOSC_DOSTEPNA", {4844, 10, 780, 180}, kQuantity, Align::Right, arial(8)},
                String{
                    "ILOSC_BRAKUJACA", {5677, 10, 800, 180}, "@n-14_`4B", Align::Right, arial(8)},
                String{
                    "S_CENA_ZAKUPU_NETTO", {6510, 10, 860, 180}, kAmount, Align::Right, arial(8)},
            },
            rules("S", 200))};
    // This band is not built by groupHeader() or groupFooter(), so its link to the product line
    // break is set by hand.
    band.group = kLineBreak;
    return band;
}

// The amount has the same left edge and width as the component price, 6510 and 860, so the figures
// share a right edge at 7370.
Band stopkaPozycji() {
    return groupFooter(
        kLineBreak,
        Band{"STOPKAPOZYCJI",
             250,
             {
                 Line{"LINE_STOPKAPOZYCJI", {313, 0, kWidth - 313, 0}},
                 Caption{"STRING_WARTOSC",
                         {4792, 30, 1700, 180},
                         "Szacunkowa wartość zlecenia:",
                         Align::Left,
                         arial(8)},
                 String{"WARTOSC", {6510, 30, 860, 180}, kAmount, Align::Right, arial(8, true)},
             }});
}

// Repeats the columns of stopkaPozycji() for the order level, with its rule across the full width
// instead of indented.
Band stopkaZlecenia() {
    return groupFooter(
        kOrderBreak,
        Band{"STOPKAZLECENIA",
             300,
             {
                 Line{"LINE_STOPKAZLECENIA", {0, 0, kWidth, 0}},
                 Caption{"STRING_WARTOSCZLECEN",
                         {4792, 40, 1700, 180},
                         "Szacunkowa wartość zleceń:",
                         Align::Left,
                         arial(8, true)},
                 String{
                     "WARTOSCZLECEN", {6510, 40, 860, 180}, kAmount, Align::Right, arial(8, true)},
             }});
}

// Placed on the page rather than in the body: the body ends at 400 + 10600 = 11000 and this starts
// at 11100. REPORTPAGENUMBER is the one string given an explicit value source, pageNumber().
Band stopka() {
    return pageFooter(
        "STOPKA", {kLeft, 11100, kWidth, 400},
        {
            Caption{"STRING_STRONA", {6200, 0, 500, 160}, "Strona", Align::Left, arial(6)},
            String{"REPORTPAGENUMBER",
                   {6700, 0, 350, 160},
                   "@n3",
                   Align::Right,
                   arial(6),
                   pageNumber()},
            Caption{"STRING_Z", {7060, 0, 150, 160}, "/", Align::Center, arial(6)},
            String{"CPCSPGOFPGSTR", {7220, 0, 170, 160}, "@s10", Align::Left, arial(6)},
            Line{"LINE_STOPKA", {0, 180, kWidth, 0}},
            String{"GLO:WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY",
                   {0, 200, 5500, 160},
                   "@s255",
                   Align::Left,
                   arial(6)},
        });
}

Layout makeLayout() {
    Layout layout;
    // Separate from the heading printed by naglowek(); changing one does not change the other.
    layout.title = "Analiza produkcji";
    layout.body = {kLeft, 400, kWidth, 10600};
    layout.font = arial(8);
    layout.bands = {naglowek(),
                    naglowek2(),
                    naglowekZlecenia(),
                    naglowekPozycji(),
                    sekcjaDefinicjiProduktu(),
                    stopkaPozycji(),
                    stopkaZlecenia(),
                    Band{"PODSUMOWANIE", 0, {}},
                    stopka()};
    // Each entry gives a break's name, the value it watches and its enclosing break. The order
    // break has no parent, and the line break names kOrderBreak as its own.
    layout.breaks = {{kOrderBreak, "Z:NUMER", ""}, {kLineBreak, "P:ID_POZYCJI", kOrderBreak}};
    return layout;
}

}  // namespace

// The layout is built on the first call and kept until the program ends, so callers may hold the
// reference; later calls return the same object.
const report::Layout& analizaProdukcjiLayout() {
    static const report::Layout layout = makeLayout();
    return layout;
}

}  // namespace qv::warehouse_docs
