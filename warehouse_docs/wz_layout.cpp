// The printed layout of the goods-issue note: A4 portrait, the company header, the document
// header with the recipient and the warehouse, the positions table with its column headings,
// continuation and location lines and summary, the closing sections (VAT table, order numbers,
// quantity and weight lists, serial codes, signatures) and the page footer.
//
// The table's columns, left to right: position number, identifier, name, symbol, unit,
// ordered, issued, VAT rate, net price, net value, gross price, gross value. The vertical
// rules of each table band are LINE_<band letter><n>, n the column border counted from the
// left edge (0) to the right edge (12).

#include "warehouse_docs/wz_layout.h"

#include <string>
#include <vector>

#include "warehouse_docs/layout_parts.h"
#include "warehouse_docs/wz_rap.h"

namespace qv::warehouse_docs {
namespace {

using namespace qv::report;

using parts::arial;
using parts::courier;
using parts::kShade;
using parts::with;

// Amounts and unit prices share one picture today but have separate names, so the format of one
// can change without touching the other.
constexpr const char* kMoney = "@n-22_`2";
constexpr const char* kPrice = "@n-22_`2";

// The vertical rules of a table band of the given height.
std::vector<Control> rules(char band, std::int32_t height, std::int32_t top = 0) {
    // Turns the band letter into the one-character string that goes into the line names, so each
    // band needs a letter of its own; H, P, D and L are taken here. The borders come from
    // kBorders, as they do for the headings and cells, so moving a border shifts rules, headings
    // and cells together.
    return parts::columnRules(std::string(1, band), kBorders, height, top);
}

// Rectangles are left, top, width, height. The box starts at 400 and ends at 820, leaving a gap
// before the first text row at 900. Below it the recipient's block runs from 1300 to 4900, and the
// invoice number and client identifier begin at 5200. The remarks take the width left over after
// their caption, kWidth - 650. They come last, below all the other rows.
Band naglowek() {
    return Band{
        "NAGLOWEK", kNaglowekHeight,
        with(parts::dateAndTime(5200, "DOKMRAP:DATA"),
             {
                 Box{"BOXNAGLOWEK", {0, 150 + 250, kWidth, 420}},
                 parts::documentTitle(kWidth, "@s100"),
                 Caption{"STRING_ODBIORCA", {0, 900, 1250, 180}, "Odbiorca:"},
                 Text{"KON:NAZWA_PELNA",
                      {1300, 900, 3600, 200},
                      "@s200",
                      Align::Left,
                      arial(8, true)},
                 String{"ADRESODBIORCY", {1300, 1110, 3600, 180}, "@s60"},
                 String{"ADRESODBIORCYCD", {1300, 1300, 3600, 180}, "@s80"},
                 Caption{"STRING_NRFAKTURY", {5200, 900, 800, 180}, "Nr faktury:"},
                 String{
                     "DOKHRAP:NUMER", {6000, 900, 1772, 180}, "@s30", Align::Left, arial(8, true)},
                 String{"IDKLIENTASTRING", {5200, 1110, 2572, 180}, "@s40"},
                 Caption{"STRING_MAGAZYN", {0, 1540, 1750, 180}, "Wydanie towaru z magazynu:"},
                 String{"MAG_OPIS", {1800, 1540, 5972, 180}, "@s120", Align::Left, arial(8, true)},
                 Caption{"STRING_UWAGI", {0, 1750, 600, 180}, "Uwagi:"},
                 Text{"DOKMRAP:UWAGI",
                      {650, 1750, kWidth - 650, 180},
                      "@s1000",
                      Align::Left,
                      {},
                      true},
             })};
}

// A heading of one line sits at 110, roughly mid-height, while a heading of two lines is two
// separate captions at 20 and 200. Column 5, for example, splits its word into "Zadyspo-" and
// "nowano". The height 400 appears in the band, the shaded box and the rules, and must change in
// all three, or the rules will no longer span the heading.
Band naglowekStrony() {
    auto head = [](const char* use, int column, std::int32_t y, const char* text,
                   Align align = Align::Center) {
        // Binds the borders and the text height, so that an entry below gives only its name,
        // column, top, text and, if needed, alignment.
        return parts::columnHeading(kBorders, use, column, y, text, 170, align);
    };
    return Band{"NAGLOWEKSTRONY", 400,
                with({Box{"BOXKOLUMNY", {0, 0, kWidth, 400}, kBlack, kShade},
                      head("STRING_LP", 0, 20, "L p"),
                      head("NAGLOWEKINDEKSU", 1, 110, "Nr katalogowy"),
                      head("NAGLOWEKNAZWY", 2, 110, "Nazwa artykułu"),
                      head("STRING_SYMBOL", 3, 20, "Symbol"),
                      head("NAGLOWEKSYMBOLU", 3, 200, "sww/ku"),
                      head("STRING_JM", 4, 110, "J.m."),
                      head("STRING_ZADYSPO", 5, 20, "Zadyspo-"),
                      head("STRING_NOWANO", 5, 200, "nowano"),
                      head("NAGLOWEKWYDANO", 6, 110, "Wydano"),
                      head("STRING_ST", 7, 20, "St"),
                      head("STRING_PROC", 7, 200, "%"),
                      head("STRING_CENANETTO", 8, 20, "Cena netto"),
                      head("STRING_PLN1", 8, 200, "(PLN)"),
                      head("STRING_WARNETTO", 9, 20, "Wartość netto"),
                      head("STRING_PLN2", 9, 200, "(PLN)"),
                      head("STRING_CENABRUTTO", 10, 20, "Cena brutto"),
                      head("STRING_PLN3", 10, 200, "(PLN)"),
                      head("STRING_WARBRUTTO", 11, 20, "Wartość brutto"),
                      head("STRING_PLN4", 11, 200, "(PLN)")},
                     rules('H', 400))};
}

// A cell of a table band: the column's width less a small gap on each side.
Rect cell(int column, std::int32_t y = 10, std::int32_t height = 170) {
    // Columns count from 0 to 11, column n lying between borders n and n + 1. With the default top
    // 10 and height 170 a cell ends at 180, which is exactly the height of the continuation and
    // location bands.
    return parts::columnCell(kBorders, column, y, height);
}

// One row of the table, with a cell for each of the twelve columns. The two quantities have their
// own top, kQuantityY, instead of the default 10. Prices and amounts use a 7-point font, one point
// below the layout's default. The closing line lies at kPozycjeHeight, the band's lower edge, and
// the rules take the same height, so a change to that constant moves both.
Band pozycje() {
    return Band{
        "POZYCJE", kPozycjeHeight,
        with({String{"LP", cell(0), "@n_5", Align::Right}, String{"INDEKS", cell(1), "@s40"},
              String{"TOWAR", cell(2), "@s50", Align::Left, courier(8)},
              String{"SYMBOL", cell(3), "@s20"}, String{"JEDNOSTKA", cell(4), "@s10"},
              String{"ILOSC2", cell(5, kQuantityY), "@s20", Align::Right, arial(8)},
              String{"WYDANO", cell(6, kQuantityY), "@s10", Align::Right, arial(8)},
              String{"KOD_VAT", cell(7), "@s5", Align::Center},
              String{"CENA_NETTO", cell(8), kPrice, Align::Right, arial(7)},
              String{"WAR_NETTO", cell(9), kMoney, Align::Right, arial(7)},
              String{"CENA_BRUTTO", cell(10), kPrice, Align::Right, arial(7)},
              String{"WAR_BRUTTO", cell(11), kMoney, Align::Right, arial(7)},
              Line{"LINEPOZYCJI", {0, kPozycjeHeight, kWidth, 0}}},
             rules('P', kPozycjeHeight))};
}

// Carries on the row above: the description line goes under the name, in the same Courier font, a
// delivery date under the symbol and a delivery quantity under the ordered quantity. The other
// columns stay empty, but the rules still cross the band, so the table's vertical lines do not
// break.
Band pozycja2() {
    return Band{"POZYCJA2", 180,
                with({String{"LINIAOPISU", cell(2), "@s100", Align::Left, courier(8)},
                      String{"DOSTAWA_DATA", cell(3), "@s20"},
                      String{"DOSTAWA_ILOSC", cell(5), "@s6", Align::Right}},
                     rules('D', 180))};
}

// Draws its own frame, with a line at the top, one at 180 and one down the right edge, besides the
// column rules. The band height, the lower line and the rules all use 180 and have to stay equal.
Band pozycja3() {
    return Band{
        "POZYCJA3", 180,
        with({Caption{"STRING_LOKALIZACJA", cell(1), "Lokalizacja", Align::Left,
                      arial(7, false, true)},
              String{"LINIALOKALIZACJI", cell(2), "@s100", Align::Left, courier(8)},
              Line{"LINE_LOKGORA", {0, 0, kWidth, 0}}, Line{"LINE_LOKDOL", {0, 180, kWidth, 0}},
              Line{"LINE_LOKKONIEC", {kWidth, 0, 0, 180}}},
             rules('L', 180))};
}

// The shaded box runs from 40 to 280 inside a band 300 high, which leaves some space on both
// sides. Totals reuse the columns of the rows above, so each stands under its own figures:
// quantities in 5 and 6, values in 9 and 11. The unit price columns 8 and 10 have no total. This
// band has no vertical rules, which lets the "Razem:" caption have a width of its own, measured
// from the left border of the name column.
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
            String{"CSUMA_ILOSCI", cell(5, 80 + kQuantityY), "@s20", Align::Right, arial(8, true)},
            String{"SUMA_WYDANO", cell(6, 80 + kQuantityY), "@s20", Align::Right, arial(8, true)},
            String{"NETTO", cell(9, 80), kMoney, Align::Right, arial(7, true)},
            String{"BRUTTO", cell(11, 80), kMoney, Align::Right, arial(7, true)},
        }};
}

// The weight list does not follow kBorders but has columns of its own, each starting 50 after the
// one before ends: 450 + 1500 = 1950, then 2000. The last ends at 5900 + 1300 = 7200, the length
// of the line below the headings. The rows come from parts::weightListRow, so a column moved here
// must still match them.
Band specWaga() {
    return Band{"SPECWAGANAGLOWEK",
                420,
                {
                    Caption{"STRING_SPECWAGA",
                            {0, 0, 2500, 180},
                            "Specyfikacja wagowa",
                            Align::Left,
                            arial(8, true)},
                    Caption{"STRING_WLP", {0, 210, 400, 170}, "Lp"},
                    Caption{"STRING_WNR", {450, 210, 1500, 170}, "Nr kalalogowy"},
                    Caption{"STRING_WNAZWA", {2000, 210, 3300, 170}, "Nazwa artykułu"},
                    Caption{"STRING_WJEDN", {5350, 210, 500, 170}, "Jedn."},
                    Caption{"STRING_WWAGA", {5900, 210, 1300, 170}, "Waga", Align::Right},
                    Line{"LINE_SPECWAGA", {0, 400, 7200, 0}},
                }};
}

// Gathers the bands built above and the shared ones from parts into one layout. POLADODATKOWE is
// given only a height here and no controls.
Layout makeLayout() {
    Layout layout;
    layout.title = "Dokument WZ";
    layout.body = {kLeft, 400, kWidth, 10600};
    layout.font = arial(8);
    // The list follows the note from top to bottom: headers, positions table, summary, closing
    // sections, footer. The VAT table starts at 3200 and is 4572 wide, and the line over its total
    // repeats both numbers, so they must change together.
    layout.bands = {
        parts::companyHeader(kWidth),
        naglowek(),
        Band{"POLADODATKOWE", 200, {}},
        naglowekStrony(),
        pozycje(),
        pozycja2(),
        pozycja3(),
        podsumowanie(),
        parts::vatHeading(3200, 4572),
        parts::vatRow(),
        parts::vatTotal({Line{"LINE_VATSUMA", {3200, 10, 4572, 0}}}),
        parts::orderNumbers(kWidth, "@s100"),
        parts::quantityListHeading("BOXSPECILOSC", "STRING_ZADYSPONOWANO", "Zadysponowano"),
        parts::quantityListRow("ILOSC2:2"),
        parts::quantityListTotal("BOXSPECILOSCSUMA"),
        specWaga(),
        parts::weightListRow(0, 1300),
        parts::weightListTotal("@s120"),
        parts::serialCodes(kWidth, "BOXKODY", "@n_5"),
        parts::issueSignatures("@s50", {{{"LINE_ODEBRAL", "STRING_ODEBRAL"},
                                         {"LINE_WYDAL", "STRING_WYDAL"},
                                         {"LINE_ZATWIERDZIL", "STRING_ZATWIERDZIL"},
                                         {"LINE_WYSTAWIL", "STRING_WYSTAWIL"}}}),
        parts::longText(kWidth),
        parts::documentFooter(kLeft, kWidth)};
    return layout;
}

}  // namespace

// The layout is built on the first call and kept for the rest of the program. Every caller gets a
// reference to that same constant object, so it can be held without copying, and values that
// differ between printouts cannot be stored in it.
const report::Layout& wzLayout() {
    static const report::Layout layout = makeLayout();
    return layout;
}

}  // namespace qv::warehouse_docs
