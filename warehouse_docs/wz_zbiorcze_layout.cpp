// The printed layout of the collective goods-issue list, in thousandths of an inch: the
// company header, the title in its frame with what was marked and the document numbers, the
// table of merged lines with its headings, continuation and location lines and totals, the
// order numbers, the quantity and weight lists, the signatures and the page footer.
// The vertical rules of each table band are LINE_<band letter><n>, n the rule counted from the
// left edge (0) to the right edge (11).

#include <string>
#include <vector>

#include "warehouse_docs/layout_parts.h"
#include "warehouse_docs/wz_zbiorcze_rap.h"

namespace qv::warehouse_docs {
namespace {

using namespace qv::report;
using parts::arial;
using parts::courier;
using parts::with;

// Describes the printed page as data: functions here return one band each, and makeLayout puts
// them together with the page's body area and font. The table bands share one column grid, kLefts
// with kWidths for the fields and kZbBorders for the vertical rules, so headings, lines and totals
// stay aligned. Nothing is printed from here. WzZbiorczeRap finds bands and controls by their
// names, fills them, hides or moves some and prints the bands in its own order, so a renamed
// control must be renamed there too.
constexpr std::int32_t kLeftEdge = 438;
// Equals the right end of the last column: it starts at 6667 and is 729 wide. Change the columns
// and this width together.
constexpr std::int32_t kTableWidth = 7396;
// Height of one printed table line, shared by the fields and their rules so that the rules of
// neighbouring lines meet.
constexpr std::int32_t kRow = 158;
// Red, green and blue are equal in both greys, so the byte order of the colour makes no
// difference.
constexpr std::int32_t kGrey = 0xDEDEDE;
constexpr std::int32_t kGreySpec = 0xDADADA;
constexpr const char* kPrice = framework::printout::kAmountSigned14;
constexpr const char* kValue = framework::printout::kAmountSigned19;

// Draws the rules at kZbBorders, the same borders by which hideMoneyColumns picks what to shift.
// The letter becomes part of the control names: 'P' gives LINE_P0, LINE_P1 and so on.
std::vector<Control> rules(char band, std::int32_t height) {
    return parts::columnRules(std::string(1, band), kZbBorders, height);
}

// The column's field: from its left edge, its width.
constexpr std::int32_t kLefts[] = {21, 208, 1042, 2604, 3021, 3594, 4063, 4375, 5104, 5938, 6667};
// Runs parallel to kLefts, index for index, for columns 0 to 10. A new column needs an entry in
// both arrays and a border.
constexpr std::int32_t kWidths[] = {177, 833, 1563, 417, 573, 490, 313, 729, 833, 729, 729};
// Column must be 0 to 10, as the index goes straight into both arrays. For example cell(2, 50)
// starts at 1042, is 1563 wide and lies 50 below the top of its band.
Rect cell(int column, std::int32_t y = 0, std::int32_t height = kRow) {
    return {kLefts[column], y, kWidths[column], height};
}

// The frame runs from 365 to 730 and encloses the title, which ends at 698. The two time controls
// start hidden and appear when DrukujGodzine is 1. The document numbers end at 1459, inside the
// band's 1500.
Band naglowek() {
    return Band{
        "NAGLOWEK",
        1500,
        {
            Caption{"STRING_DATA", {5240, 0, 313, 167}, "Data"},
            String{"DZIEN", {5563, 0, 781, 167}, "@d17", Align::Left, arial(8, true)},
            Caption{.use = "STRING_GODZINA",
                    .at = {6396, 0, 552, 167},
                    .text = "Godzina",
                    .hidden = true},
            String{.use = "GODZINA", .at = {6958, 0, 438, 167}, .picture = "@t7", .hidden = true},
            Box{"BOXTYTUL", {156, 365, 7240, 365}},
            String{"NAGLOWEKDOKUMENTU", {208, 396, 7136, 302}, "@s50", Align::Center, arial(17)},
            String{"OPISZAZNACZENIA", {156, 729, 7240, 198}, "@s100", Align::Left, arial(12, true)},
            Text{"NUMERY_DOK_ZAZ", {156, 938, 7240, 521}, "@s1000", Align::Left, arial(8), true},
        }};
}

// Headings take up to two text lines, at 42 and 208, the second ending at 368 of 417. "Zadyspo-"
// and "nowano" are one word broken over both lines of column 4. The two empty captions sit on the
// second line of columns 0 and 1 and are hidden when the identifier moves under the name.
Band naglowekStrony() {
    // Keeps each heading inside its table column, so a change of the grid carries the headings
    // along.
    auto head = [](const char* use, int column, std::int32_t y, const char* text) {
        return Caption{use, cell(column, y, 160), text, Align::Center, arial(7, true)};
    };
    // The grey box covers the full band height, as do the rules, so that they join the first line
    // below.
    return Band{
        "NAGLOWEKSTRONY", 417,
        with({Box{"BOXKOLUMNY", {0, 0, kTableWidth, 417}, kBlack, kGrey},
              head("STRING_LP", 0, 42, "Lp"), head("NAGLOWEKINDEKSU", 1, 42, "Nr kalalogowy"),
              head("NAGLOWEKNAZWY", 2, 42, "Nazwa artykułu"), head("STRING_JM", 3, 42, "Jed.m."),
              head("STRING_ZADYSPO", 4, 42, "Zadyspo-"), head("STRING_NOWANO", 4, 208, "nowano"),
              head("STRING_WYDANO", 5, 42, "Wydano"), head("STRING_VAT", 6, 42, "VAT"),
              head("STRING_CENANETTO", 7, 42, "Cena netto"), head("STRING_ZL1", 7, 208, "(zł)"),
              head("STRING_WARNETTO", 8, 42, "Wartość netto"), head("STRING_ZL2", 8, 208, "(zł)"),
              head("STRING_CENABRUTTO", 9, 42, "Cena brutto"), head("STRING_ZL3", 9, 208, "(zł)"),
              head("STRING_WARBRUTTO", 10, 42, "Wartość brutto"),
              head("STRING_ZL4", 10, 208, "(zł)"), Caption{"PUSTY_H1", cell(1, 208, 160), ""},
              Caption{"PUSTY_H2", cell(0, 208, 160), ""}},
             rules('H', 417))};
}

// TOWAR uses a fixed-pitch face because names are split by a count of characters, 21 or 50, and
// not by measured width. ILOSC2 starts at 8 points; printLine switches it to 6 for long quantities
// and back. The column for the issued quantity stays empty, as no value is set for it.
Band pozycje() {
    return Band{"POZYCJE", kRow,
                with({String{"LP", cell(0), "@n3", Align::Right}, String{"INDEKS", cell(1), "@s40"},
                      String{"TOWAR", cell(2), "@s50", Align::Left, courier(8)},
                      String{"JEDNOSTKA", cell(3), "@s10"},
                      String{"ILOSC2", cell(4), "@s20", Align::Right, arial(8)},
                      Caption{"PUSTY_WYDANO", cell(5), ""},
                      String{"KOD_VAT", cell(6), "@s5", Align::Center},
                      String{"CENA_NETTO", cell(7), kPrice, Align::Right, arial(7)},
                      String{"WAR_NETTO", cell(8), kValue, Align::Right, arial(7)},
                      String{"CENA_BRUTTO", cell(9), kPrice, Align::Right, arial(7)},
                      String{"WAR_BRUTTO", cell(10), kValue, Align::Right, arial(7)}},
                     rules('P', kRow))};
}

// Carries a line of text that continues a position, under the name column. Its own set of rules,
// as high as a normal line, keeps the table's verticals unbroken beside it.
Band pozycja2() {
    return Band{
        "POZYCJA2", kRow,
        with({String{"LINIAOPISU", cell(2), "@s50", Align::Left, courier(8)}}, rules('D', kRow))};
}

// Unlike the continuation line, this band uses column 1 for its caption, so its rule 1 stays
// visible when the identifier column is dropped.
Band pozycja3() {
    return Band{"POZYCJA3", kRow,
                with({Caption{"STRING_LOKALIZACJA", cell(1), "Lokalizacja", Align::Left,
                              arial(7, false, true)},
                      String{"LINIALOKALIZACJI", cell(2), "@s100", Align::Left, courier(8)}},
                     rules('L', kRow))};
}

// The box leaves 20 free above and below. The X marks fill the two unit price columns, where a sum
// would mean nothing; quantity and both values carry the totals.
Band podsumowanie() {
    return Band{"PODSUMOWANIE",
                260,
                {
                    Box{"BOXSUMA", {0, 20, kTableWidth, 220}, kBlack, kGrey},
                    Caption{"STRING_RAZEM", cell(2, 50), "Razem:", Align::Left, arial(8, true)},
                    String{"CSUMA_ILOSCI", cell(4, 50), "@s20", Align::Right, arial(8, true)},
                    Caption{"STRING_X1", cell(7, 50), "XXXXXXXX", Align::Center, arial(7)},
                    String{"NETTO", cell(8, 50), kValue, Align::Right, arial(7, true)},
                    Caption{"STRING_X2", cell(9, 50), "XXXXXXXX", Align::Center, arial(7)},
                    String{"BRUTTO", cell(10, 50), kValue, Align::Right, arial(7, true)},
                }};
}

// One general text line, used for the order numbers, for their heading and for blank spacing
// before a section. The control has its own name but takes its value from LINIAOPISU, so setting
// that one variable serves this band and POZYCJA2.
Band zamowienia() {
    return Band{"ZAMOWIENIA",
                167,
                {String{.use = "LINIAOPISU:2",
                        .at = {0, 0, 6510, 160},
                        .picture = "@s50",
                        .font = courier(8),
                        .value = bind("LINIAOPISU")}}};
}

// The left edges 177 and 844 return in the two bands below; move them in all three or the figures
// leave their headings.
Band specIlosc() {
    return Band{
        "SPECILOSCNAGLOWEK",
        417,
        {
            Caption{"STRING_SPECILOSC",
                    {0, 0, 2396, 167},
                    "Specyfikacja ilościowa",
                    Align::Left,
                    arial(8, true)},
            Box{"BOXSPECILOSC", {0, 208, 2396, 198}, kBlack, kGreySpec},
            Caption{"STRING_JEDNMIARY", {177, 229, 600, 160}, "Jedn. miary"},
            Line{"LINE_SPECILOSC", {813, 208, 0, 198}},
            Caption{"STRING_ZADYSPONOWANO", {844, 229, 1302, 160}, "Zadysponowano", Align::Right},
        }};
}

// The value is bound to SPEC_ILOSC, so filling this list does not disturb the ILOSC2 cell of the
// main table.
Band specIloscPozycje() {
    return Band{"SPECILOSCPOZYCJE",
                167,
                {
                    String{"JEDN", {177, 0, 600, 160}, "@s12"},
                    String{.use = "ILOSC2:2",
                           .at = {844, 0, 1302, 160},
                           .picture = "@s20",
                           .align = Align::Right,
                           .value = bind("SPEC_ILOSC")},
                }};
}

// Same box width as the heading, 2396, which closes the list with a frame of equal size.
Band specIloscSuma() {
    return Band{
        "SPECILOSCPODSUMOWANIE",
        240,
        {
            Box{"BOXSPECILOSCSUMA", {0, 20, 2396, 200}, kBlack, kGreySpec},
            Caption{"STRING_SPECRAZEM", {177, 40, 600, 160}, "RAZEM", Align::Left, arial(8, true)},
            String{"SPEC_SUMA_ILOSCI", {844, 40, 1302, 160}, "@s20", Align::Right, arial(8, true)},
        }};
}

// The left edges 21, 354, 1875, 4240 and 4781 match the fields of the lines below.
// NAGLOWEKINDEKSU:2 is given the same text as the main table's identifier heading at run time.
Band specWaga() {
    return Band{"SPECWAGANAGLOWEK",
                417,
                {
                    Caption{"STRING_SPECWAGA",
                            {0, 0, 2500, 167},
                            "Specyfikacja wagowa",
                            Align::Left,
                            arial(8, true)},
                    Box{"BOXSPECWAGA", {0, 208, 5990, 198}, kBlack, kGreySpec},
                    Caption{"STRING_WLP", {21, 229, 300, 160}, "Lp"},
                    Caption{"NAGLOWEKINDEKSU:2", {354, 229, 1406, 160}, "Nr kalalogowy"},
                    Caption{"STRING_WNAZWA", {1875, 229, 2198, 160}, "Nazwa artykułu"},
                    Caption{"STRING_WJEDN", {4240, 229, 500, 160}, "Jedn."},
                    Caption{"STRING_WWAGA", {4781, 229, 1146, 160}, "Waga", Align::Right},
                }};
}

// The pictures of 19, 39 and 4 characters go with the limits 20, 40 and 5 to which printLine cuts
// the key of an entry; widen them together. The weight shows 3 decimals, as it is rounded there.
Band specWagaPozycje() {
    return Band{"SPECWAGAPOZYCJE",
                167,
                {
                    String{"WQ:LP_W", {21, 0, 300, 160}, "@n8", Align::Right},
                    String{"WQ:NUMER_W", {354, 0, 1406, 160}, "@s19"},
                    String{"WQ:NAZWA_W", {1875, 0, 2198, 160}, "@s39"},
                    String{"WQ:JED_W", {4240, 0, 500, 160}, "@s4"},
                    String{"WQ:WAGA", {4781, 0, 1146, 160}, "@n-16`3", Align::Right},
                }};
}

// The total is one ready-made text and not separate fields, since it may name several units. It
// prints with the list and also without it.
Band specWagaSuma() {
    return Band{"SPECWAGAPODSUMOWANIE",
                260,
                {
                    Box{"BOXWAGA", {0, 20, 5990, 220}, kBlack, kGreySpec},
                    String{"OPISWAGI", {52, 50, 5900, 160}, "@s100", Align::Left, arial(8, true)},
                }};
}

// The pricing note stands at the top. The employee's name ends at 727, just above the first
// signature line at 781, and shares that line's right end, 1614.
Band podpisy() {
    std::vector<Control> controls{
        String{"OPISWYCENY", {52, 0, 6198, 167}, "@s100", Align::Left, arial(7, false, true)},
        String{"DANEPRACOWNIKA", {52, 560, 1562, 167}, "@s51", Align::Center},
    };
    // Horizontal extent of one signature place, as left and right ends and not as a width.
    struct Signature {
        const char* caption;
        std::int32_t from;
        std::int32_t to;
    };
    const Signature signatures[] = {{"Wystawił", 156, 1614},
                                    {"Zatwierdził", 1823, 3386},
                                    {"Wydał", 4375, 5781},
                                    {"Odebrał", 5990, 7292}};
    // Makes the control names distinct: LINE_PODPIS0 with STRING_PODPIS0, up to 3.
    int n = 0;
    for (const Signature& s : signatures) {
        // The width is the difference of the ends, for the first 1614 - 156 = 1458; height 0 makes
        // the line horizontal.
        controls.push_back(
            Line{"LINE_PODPIS" + std::to_string(n), {s.from, 781, s.to - s.from, 0}});
        // The caption has the same extent as its line, so centring puts it under the line's
        // middle.
        controls.push_back(Caption{"STRING_PODPIS" + std::to_string(n),
                                   {s.from, 800, s.to - s.from, 160},
                                   s.caption,
                                   Align::Center,
                                   arial(7)});
        ++n;
    }
    return Band{"PODPISY", 1000, controls};
}

// Placed on the page by itself, from 10700 to 11000, and so clear of the body, which ends at
// 10600. The page number, the slash and the last field follow one another up to the table's right
// edge, 6870 + 526 = 7396.
Band stopka() {
    return pageFooter(
        "STOPKA", {kLeftEdge, 10700, kTableWidth, 300},
        {
            Line{"LINE_STOPKA", {0, 0, kTableWidth, 0}},
            String{"TEKSTSTOPKI", {0, 30, 5000, 160}, "@s255", Align::Left, arial(6)},
            Caption{"STRING_STRONA", {5900, 30, 500, 160}, "Strona", Align::Left, arial(6)},
            String{"REPORTPAGENUMBER",
                   {6400, 30, 350, 160},
                   "@n3",
                   Align::Right,
                   arial(6),
                   pageNumber()},
            Caption{"STRING_Z", {6760, 30, 100, 160}, "/", Align::Center, arial(6)},
            String{"CPCSPGOFPGSTR", {6870, 30, 526, 160}, "@s10", Align::Left, arial(6)},
        });
}

// Lists the bands in the order in which a full run prints them, though it is processRecord that
// decides what prints and how often.
Layout makeLayout() {
    Layout layout;
    layout.title = "WZ_ZbiorczeRap";
    // On an A4 sheet, 8268 wide, the body leaves 434 at the right, close to the 438 at the left.
    layout.body = {kLeftEdge, 400, kTableWidth, 10200};
    layout.font = arial(8);
    layout.bands = {Band{"NAGLOWEKFIRMY",
                         700,
                         {Text{"NAGLOWEKFIRMOWY",
                               {0, 0, kTableWidth, 600},
                               "@s255",
                               Align::Left,
                               arial(8),
                               true}}},
                    naglowek(),
                    naglowekStrony(),
                    pozycje(),
                    pozycja2(),
                    pozycja3(),
                    podsumowanie(),
                    zamowienia(),
                    specIlosc(),
                    specIloscPozycje(),
                    specIloscSuma(),
                    specWaga(),
                    specWagaPozycje(),
                    specWagaSuma(),
                    podpisy(),
                    stopka()};
    return layout;
}

}  // namespace

// Built on the first call and kept for the life of the program, so the reference stays valid. It
// is const and shared by later runs; changes for a single run belong on the report::Report of that
// run.
const report::Layout& wzZbiorczeLayout() {
    static const report::Layout layout = makeLayout();
    return layout;
}

}  // namespace qv::warehouse_docs
