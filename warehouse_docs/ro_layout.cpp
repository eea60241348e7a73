// The printed layout of the packaging settlement: A4 portrait, the company header, the
// document header with the recipient, the warehouse, the document it belongs to and the
// payment, the positions table with the packaging received and issued, the summary, the
// closing sections (order numbers, quantity and weight lists, serial codes,
// signatures) and the page footer. The vertical rules of each table band are
// LINE_<band letter><n>, n the column border counted from the left edge (0).

#include <string>
#include <vector>

#include "warehouse_docs/layout_parts.h"
#include "warehouse_docs/ro_rap.h"

namespace qv::warehouse_docs {
namespace {

using namespace qv::report;

// The left edge goes to both the body and the page footer, and the width to the frames of the
// bands, so that they all end at 248 + 7772 = 8020.
constexpr std::int32_t kRoLeft = 248;
constexpr std::int32_t kRoWidth = 7772;
using parts::arial;
using parts::courier;
using parts::kShade;
using parts::with;

// The picture of position values and money totals. It has room for a minus sign because receipt
// positions ("P") are valued negative and can pull a total below zero.
constexpr const char* kMoney = "@n-22_`2";

// One vertical rule per column border, as tall as its band so that the rules of stacked bands
// join. The band letter becomes part of the control names, and ro_rap.cpp finds the rules by those
// names (LINE_P9, LINE_H2), so the letters H, P, D and L can't be changed here alone.
std::vector<Control> rules(char band, std::int32_t height) {
    return parts::columnRules(std::string(1, band), kRoBorders, height);
}

// The defaults end at 10 + 170 = 180, the full height of the continuation bands. The summary
// passes y = 80 instead to sit inside its shaded box, which spans 40 to 280.
Rect cell(int column, std::int32_t y = 10, std::int32_t height = 170) {
    return parts::columnCell(kRoBorders, column, y, height);
}

// The text is filled for each document from that document's warehouse, so it may differ between
// documents of one run.
Band naglowekFirmy() {
    return Band{
        "NAGLOWEKFIRMY",
        700,
        {Text{"NAGLOWEKFIRMOWY", {0, 0, kRoWidth, 600}, "@s255", Align::Left, arial(8), true}}};
}

// The recipient stands on the left, the linked document and the payment on the right from x =
// 5200, and the warehouse and the remarks in the two lowest rows. For a transfer prepareTransfer
// moves those two rows and shortens the band by one constant, so a change to these positions has
// to be checked there too. The text lengths in the pictures match the cuts in fillHeader, for
// example 100 for the address and 1000 for the remarks.
Band naglowek() {
    return Band{
        "NAGLOWEK", 1950,
        with(parts::dateAndTime(5200, "DOKMRAP:DATA"),
             {
                 Box{"BOXNAGLOWEK", {0, 400, kRoWidth, 420}},
                 parts::documentTitle(kRoWidth, "@s50"),
                 Box{"BOXODBIORCA", {0, 880, 5000, 640}},
                 Caption{"STRING_ODBIORCA", {50, 900, 1200, 180}, "Odbiorca:"},
                 Text{"KON:NAZWA_PELNA",
                      {1300, 900, 3600, 200},
                      "@s200",
                      Align::Left,
                      arial(8, true)},
                 String{"ADRESODBIORCY", {1300, 1110, 3600, 180}, "@s100"},
                 String{"KON:KOD_POCZTOWY", {1300, 1300, 700, 180}, "@s10"},
                 String{"KON:MIEJSCOWOSC", {2050, 1300, 2850, 180}, "@s60"},
                 Caption{"STRING_DODOKUMENTU", {5200, 900, 1000, 180}, "Do dokumentu"},
                 String{"NR_DOK_MAG", {6200, 900, 1572, 180}, "@s30", Align::Left, arial(8, true)},
                 String{"IDKLIENTASTRING", {5200, 1110, 2572, 180}, "@s51"},
                 Caption{"STRING_FORMA", {5200, 1300, 1000, 180}, "Forma płatności"},
                 String{"FORMA_DOK_MAG", {6200, 1300, 1572, 180}, "@s30"},
                 Caption{"STRING_TERMIN", {5200, 1490, 1000, 180}, "Termin"},
                 String{"TERMIN_DOK_MAG", {6200, 1490, 1572, 180}, "@d17"},
                 Caption{"STRING_MAGAZYN", {0, 1540, 1750, 180}, "Wydanie towaru z magazynu:"},
                 String{"MAG_OPIS", {1800, 1540, 3200, 180}, "@s100", Align::Left, arial(8, true)},
                 Caption{"STRING_UWAGI", {0, 1750, 600, 180}, "Uwagi:"},
                 Text{"DOKMRAP:UWAGI",
                      {650, 1750, kRoWidth - 650, 180},
                      "@s1000",
                      Align::Left,
                      {},
                      true},
             })};
}

Band naglowekStrony() {
    // Headings of two lines stand at y = 20 and 200, and headings of one line halfway between them
    // at 110. Columns count from 0, and 8 to 11 are the money columns that pricing 3 removes.
    auto head = [](const char* use, int column, std::int32_t y, const char* text) {
        return parts::columnHeading(kRoBorders, use, column, y, text);
    };
    return Band{
        "NAGLOWEKSTRONY", 400,
        with(
            {Box{"BOXKOLUMNY", {0, 0, kRoWidth, 400}, kBlack, kShade},
             head("STRING_LP", 0, 110, "Lp"), head("NAGLOWEKINDEKSU", 1, 110, "Nr katalogowy"),
             head("NAGLOWEKNAZWY", 2, 110, "Nazwa artykułu"),
             head("STRING_SYMBOL", 3, 20, "Symbol"), head("NAGLOWEKSYMBOLU", 3, 200, "sww/ku"),
             head("STRING_JM", 4, 110, "J.m."), head("STRING_PRZYJETO", 5, 110, "Przyjęto"),
             head("STRING_WYDANO", 6, 110, "Wydano"), head("STRING_ST", 7, 20, "St"),
             head("STRING_PROC", 7, 200, "%"), head("STRING_CENANETTO", 8, 20, "Cena netto"),
             head("STRING_PLN1", 8, 200, "(PLN)"), head("STRING_WARNETTO", 9, 20, "Wartość netto"),
             head("STRING_PLN2", 9, 200, "(PLN)"), head("STRING_CENABRUTTO", 10, 20, "Cena brutto"),
             head("STRING_PLN3", 10, 200, "(PLN)"),
             head("STRING_WARBRUTTO", 11, 20, "Wartość brutto"),
             head("STRING_PLN4", 11, 200, "(PLN)")},
            rules('H', 400))};
}

// The name is set in a fixed-pitch font because it is wrapped by a count of characters, not by
// measured width. The packaging columns are text, not numbers, since packagingText gives a decimal
// comma and a blank for 0. The closing line lies at y = 200, the bottom edge of the band, and is
// hidden when the variant wants no lines between positions.
Band pozycje() {
    return Band{
        "POZYCJE", 200,
        with({String{"LP", cell(0), "@n_5", Align::Right}, String{"INDEKS", cell(1), "@s40"},
              String{"TOWAR", cell(2), "@s50", Align::Left, courier(8)},
              String{"SYMBOL", cell(3), "@s20"}, String{"JEDNOSTKA", cell(4), "@s12"},
              String{"PRZYJETO", cell(5), "@s10", Align::Right, arial(8)},
              String{"WYDANO", cell(6), "@s10", Align::Right, arial(8)},
              String{"KOD_VAT", cell(7), "@s5", Align::Center},
              String{"CENA_NETTO", cell(8), framework::printout::kAmountSigned14, Align::Right,
                     arial(7)},
              String{"WAR_NETTO", cell(9), kMoney, Align::Right, arial(7)},
              String{"CENA_BRUTTO", cell(10), framework::printout::kAmountSigned14, Align::Right,
                     arial(7)},
              String{"WAR_BRUTTO", cell(11), kMoney, Align::Right, arial(7)},
              Line{"LINEPOZYCJI", {0, 200, kRoWidth, 0}}},
             rules('P', 200))};
}

// A shared continuation line for the rest of the name, the second name, the identifier, the
// description and the serial numbers. The last of these also use the symbol column for the expiry
// date and the issued column for the quantity, and printSerials empties both fields after each
// line.
Band pozycja2() {
    return Band{"POZYCJA2", 180,
                with({String{"LINIAOPISU", cell(2), "@s50", Align::Left, courier(8)},
                      String{"DOSTAWA_DATA", cell(3), "@s10"},
                      String{"DOSTAWA_ILOSC", cell(6), "@s6", Align::Right}},
                     rules('D', 180))};
}

// The caption takes the identifier column, which is why the rules of this band stay complete when
// the identifier moves under the name.
Band pozycja3() {
    return Band{"POZYCJA3", 180,
                with({Caption{"STRING_LOKALIZACJA", cell(1), "Lokalizacja", Align::Left,
                              arial(7, false, true)},
                      String{"LINIALOKALIZACJI", cell(2), "@s100", Align::Left, courier(8)}},
                     rules('L', 180))};
}

// Totals stand under the packaging and value columns. The two price columns get a filler, since
// unit prices have no meaningful sum. With pricing 3 the fillers and both money totals are hidden.
Band podsumowanie() {
    return Band{"PODSUMOWANIE",
                300,
                {
                    Box{"BOXSUMA", {0, 40, kRoWidth, 240}, kBlack, kShade},
                    String{"SUMA_PRZYJETO", cell(5, 80), "@s10", Align::Right, arial(8, true)},
                    String{"SUMA_WYDANO", cell(6, 80), "@s10", Align::Right, arial(8, true)},
                    Caption{"STRING_X1", cell(8, 80), "XXXXXXXX", Align::Center, arial(7)},
                    String{"NETTO", cell(9, 80), kMoney, Align::Right, arial(7, true)},
                    Caption{"STRING_X2", cell(10, 80), "XXXXXXXX", Align::Center, arial(7)},
                    String{"BRUTTO", cell(11, 80), kMoney, Align::Right, arial(7, true)},
                }};
}

// This list has its own grid, independent of kRoBorders: the last column ends at 5900 + 1250 =
// 7150, just inside the frame of 7200. The same 50 and 1250 go to weightListRow in makeLayout, so
// change them together.
Band specWaga() {
    return Band{"SPECWAGANAGLOWEK",
                420,
                {
                    Caption{"STRING_SPECWAGA",
                            {0, 0, 2500, 180},
                            "Specyfikacja wagowa",
                            Align::Left,
                            arial(8, true)},
                    Box{"BOXSPECWAGA", {0, 200, 7200, 200}},
                    Caption{"STRING_WLP", {50, 210, 400, 170}, "Lp"},
                    Caption{"STRING_WNR", {450, 210, 1500, 170}, "Nr kalalogowy"},
                    Caption{"STRING_WNAZWA", {2000, 210, 3300, 170}, "Nazwa artykułu"},
                    Caption{"STRING_WJEDN", {5350, 210, 500, 170}, "Jedn."},
                    Caption{"STRING_WWAGA", {5900, 210, 1250, 170}, "Waga", Align::Right},
                }};
}

// Bands are printed by name from ro_rap.cpp, so a band may print many times, once or not at all
// within a document. The title given here is only the starting one; prepareTransfer replaces it
// for a transfer between warehouses.
Layout makeLayout() {
    Layout layout;
    layout.title = "Dokument WZ";
    layout.body = {kRoLeft, 400, kRoWidth, 10600};
    layout.font = arial(8);
    layout.bands = {
        naglowekFirmy(),
        naglowek(),
        Band{"POLADODATKOWE", 200, {}},
        naglowekStrony(),
        pozycje(),
        pozycja2(),
        pozycja3(),
        podsumowanie(),
        parts::orderNumbers(kRoWidth, "@s50"),
        parts::quantityListHeading("BOXSPECILOSC", "STRING_ZADYSPONOWANO", "Zadysponowano"),
        parts::quantityListRow("ILOSC2"),
        parts::quantityListTotal("BOXSPECILOSCSUMA"),
        specWaga(),
        parts::weightListRow(50, 1250),
        parts::weightListTotal("@s100"),
        parts::serialCodes(kRoWidth, "BOXKODY", "@n_5"),
        parts::issueSignatures("@s51", {{{"LINE_PODPIS0", "STRING_PODPIS0"},
                                         {"LINE_PODPIS1", "STRING_PODPIS1"},
                                         {"LINE_PODPIS2", "STRING_PODPIS2"},
                                         {"LINE_PODPIS3", "STRING_PODPIS3"}}}),
        parts::longText(kRoWidth),
        parts::documentFooter(kRoLeft, kRoWidth)};
    return layout;
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference stays valid. It is
// const and shared by later runs; changes for one run are made through the Report.
const report::Layout& roLayout() {
    static const report::Layout layout = makeLayout();
    return layout;
}

}  // namespace qv::warehouse_docs
