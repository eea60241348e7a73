// The printed layout of the delivery liquidity analysis: A4 portrait, the heading, the article
// captions in the shaded box BOX1, the article line with its rule LINEDUCH, the delivery
// captions and lines indented under it, the totals in the shaded box BOX2 under the rule
// LINEDUCH2 (right of the "Lp." column), and the page footer. Thousandths of an inch; the
// table spans the detail area's 7268.

#include "framework/printout/layout_kit.h"
#include "stock/analiza_plynnosci.h"

namespace qv::stock {
namespace {

using namespace qv::report;
using framework::printout::arial;
using framework::printout::kPortraitWidth;
using framework::printout::kShade;

// Builds the fixed geometry of the report: seven band functions each return one Band of named
// controls, and analizaPlynnosciLayout gathers them into one static Layout. Horizontal positions
// come from the shared Column constants, mostly through cell, caption and number, so that a
// heading, the article value, the delivery value and the total stay in line. Band and control
// names are the link to AnalizaPlynnosciRap, which prints bands and sets values by these strings,
// so a name changed here must change there too.
constexpr std::int32_t kWidth = kPortraitWidth;

// The decimals follow the reading side: AnalizaPlynnosciRap reads quantities to 4 places and
// values to 2. Changing a picture alone would print a different precision from the one the totals
// are summed in.
constexpr const char* kQuantity = "@n-15_`4";
constexpr const char* kValue = "@n-15_`2";
constexpr const char* kDays = "@n-7";

// The table's columns, left edge and width; the "Lp." column is the 365 the rule above the
// totals leaves out.
struct Column {
    std::int32_t x;
    std::int32_t width;
};
// Each column starts where the one before ends: 365 + 1935 = 2300 starts kIndeks, and 6350 + 918 =
// 7268 closes the table at kWidth. Widening one column means moving those after it. The width 365
// is repeated as kLpWidth in the report program, which stretches the totals rule by it, so the two
// must change together.
constexpr Column kLp{0, 365};
constexpr Column kNazwa{365, 1935};
constexpr Column kIndeks{2300, 900};
constexpr Column kPrzychod{3200, 800};
constexpr Column kJm{4000, 350};
constexpr Column kDoPierwszej{4350, 600};
constexpr Column kSprzedaz{4950, 600};
constexpr Column kStan{5550, 800};
constexpr Column kWartosc{6350, 918};

// Insets a column by 20 on both sides, which keeps neighbouring texts 40 apart: kNazwa gives x 385
// and width 1895, ending at 2280, 20 short of kIndeks.
Rect cell(Column column, std::int32_t y, std::int32_t height = 170) {
    return {column.x + 20, y, column.width - 40, height};
}

// The bold default serves the article captions; the delivery captions pass false so that the
// second heading stands back from the first.
Caption caption(std::string use, Column column, std::int32_t y, const char* text,
                bool bold = true) {
    return Caption{std::move(use), cell(column, y), text, Align::Center, arial(7, bold)};
}

// The fixed top of 10 with the height of 170 ends at 180, which fits both the 230 of POZYCJE and
// the 190 of POZYCJE2. Italic tells a delivery's figures from its article's.
String number(std::string use, Column column, const char* picture, bool italic = false) {
    return String{std::move(use), cell(column, 10), picture, Align::Right, arial(7, false, italic)};
}

Band naglowekDokumentu() {
    return Band{
        "NAGLOWEKDOKUMENTU",
        1000,
        {
            Caption{"STRING_WYDRUKOWANO",
                    {4900, 0, 1300, 170},
                    "Wydrukowano dnia:",
                    Align::Left,
                    arial(8)},
            String{"DATA_WYDRUKU", {6250, 0, 1018, 170}, "@d17", Align::Left, arial(8)},
            Caption{"STRING_TYTUL",
                    {0, 300, kWidth, 250},
                    "Analiza płynności sprzedaży towarów",
                    Align::Center,
                    arial(12, true)},
            Caption{"STRING_MAGAZYN", {0, 700, 900, 170}, "Magazyn:", Align::Left, arial(8)},
            String{"MAGAZYN", {950, 700, kWidth - 950, 170}, "@s50", Align::Left, arial(8, true)},
        }};
}

// Captions stand in two rows that touch without overlapping: 30 + 170 = 200 is where the second
// begins, and 200 + 170 = 370 stays inside the box of 400. A third row would need a higher box and
// band.
Band naglowekPozycji() {
    constexpr std::int32_t kTop = 30;
    constexpr std::int32_t kBottom = 200;
    return Band{"NAGLOWEKPOZYCJI",
                420,
                {
                    Box{"BOX1", {0, 0, kWidth, 400}, kBlack, kShade},
                    caption("STRING_LP", kLp, kTop, "Lp."),
                    caption("STRING_NAZWA", kNazwa, kTop, "Nazwa artykułu"),
                    caption("STRING_INDEKS", kIndeks, kTop, "Indeks katalogowy"),
                    caption("STRING_PRZYCHOD", kPrzychod, kTop, "Przychód"),
                    caption("STRING_PRZYCHOD_JM", kPrzychod, kBottom, "(w j.m.)"),
                    caption("STRING_JM", kJm, kTop, "j.m."),
                    caption("STRING_CZAS1", kDoPierwszej, kTop, "Czas (dni)"),
                    caption("STRING_DO_I", kDoPierwszej, kBottom, "do I sprzed."),
                    caption("STRING_CZAS2", kSprzedaz, kTop, "Czas (dni)"),
                    caption("STRING_SPRZED", kSprzedaz, kBottom, "sprzed."),
                    caption("STRING_STAN", kStan, kTop, "Stan dostaw"),
                    caption("STRING_STAN_JM", kStan, kBottom, "(w j.m.)"),
                    caption("STRING_WARTOSC", kWartosc, kTop, "Wartość dostaw"),
                }};
}

// LINEDUCH lies at 210, below the texts that end at 180 and inside the band's 230. It parts an
// article from the deliveries under it, and the report program hides it when no deliveries print.
Band pozycje() {
    return Band{"POZYCJE",
                230,
                {
                    String{"LP", cell(kLp, 10), "@n5", Align::Right, arial(7)},
                    String{"NAZWA", cell(kNazwa, 10), "@s50", Align::Left, arial(7, true)},
                    String{"INDEKS_KATALOGOWY", cell(kIndeks, 10), "@s20", Align::Left, arial(7)},
                    number("SUMA_PRZYCHODOW", kPrzychod, kQuantity),
                    String{"SKROT", cell(kJm, 10), "@s10", Align::Left, arial(7)},
                    number("CZAS_DO_PIERW_SPRZED", kDoPierwszej, kDays),
                    number("CZAS_SPRZED", kSprzedaz, kDays),
                    number("STAN_DOSTAW", kStan, kQuantity),
                    number("WARTOSC_DOSTAW", kWartosc, kValue),
                    Line{"LINEDUCH", {0, 210, kWidth, 0}},
                }};
}

// The delivery table sits under the article's name: the supplier under the name, the date
// under the index.
Band naglowekPozycji2() {
    return Band{"NAGLOWEKPOZYCJI2",
                190,
                {
                    caption("STRING_D_DOSTAWCA", kNazwa, 10, "Nazwa dostawcy", false),
                    caption("STRING_D_DATA", kIndeks, 10, "Data dostawy", false),
                    caption("STRING_D_PRZYCHOD", kPrzychod, 10, "Przychód", false),
                    caption("STRING_D_JM", kJm, 10, "j.m.", false),
                    caption("STRING_D_DO_I", kDoPierwszej, 10, "I sprzed.", false),
                    caption("STRING_D_SPRZED", kSprzedaz, 10, "Sprzed.", false),
                    caption("STRING_D_STAN", kStan, 10, "Stan dostaw", false),
                    caption("STRING_D_WARTOSC", kWartosc, 10, "Wartość dostaw", false),
                }};
}

// The "D:" names keep delivery values apart from the article fields of the same name. The supplier
// is indented by 120 and its width cut by 140, so its right edge, 485 + 1795 = 2280, is still that
// of an ordinary kNazwa cell.
Band pozycje2() {
    return Band{"POZYCJE2",
                190,
                {
                    String{"D:DOSTAWCA",
                           {kNazwa.x + 120, 10, kNazwa.width - 140, 170},
                           "@s50",
                           Align::Left,
                           arial(7, false, true)},
                    String{"D:DATA_DOSTAWY", cell(kIndeks, 10), "@d17", Align::Center,
                           arial(7, false, true)},
                    number("D:SUMA_PRZYCHODOW", kPrzychod, kQuantity, true),
                    String{"D:SKROT", cell(kJm, 10), "@s10", Align::Left, arial(7, false, true)},
                    number("D:CZAS_DO_PIERW_SPRZED", kDoPierwszej, kDays, true),
                    number("D:CZAS_SPRZED", kSprzedaz, kDays, true),
                    number("D:STAN_DOSTAW", kStan, kQuantity, true),
                    number("D:WARTOSC_DOSTAW", kWartosc, kValue, true),
                }};
}

// BOX2 begins 1000 left of kStan to make room for "Razem:" and still ends at the table's edge:
// 4550 + 2718 = 7268. The rule starts at 365 and is 6903 wide, the form for a report with
// deliveries.
Band podsumowanie() {
    return Band{
        "PODSUMOWANIE",
        330,
        {
            Line{"LINEDUCH2", {kLp.width, 20, kWidth - kLp.width, 0}},
            Box{"BOX2", {kStan.x - 1000, 60, kWidth - kStan.x + 1000, 250}, kBlack, kShade},
            Caption{"STRING_RAZEM",
                    {kStan.x - 980, 100, 940, 170},
                    "Razem:",
                    Align::Right,
                    arial(7, true)},
            String{"RAZEM_STAN_DOSTAW", cell(kStan, 100), kQuantity, Align::Right, arial(7, true)},
            String{"RAZEM_WARTOSC_DOSTAW", cell(kWartosc, 100), kValue, Align::Right,
                   arial(7, true)},
        }};
}

// The footer has its own place on the page, outside the body: the body ends at 500 + 10450 =
// 10950, and the footer starts 100 lower. Raising the body height by more than 100 would run rows
// into it.
Band pageFooterBand() {
    return pageFooter(
        "PAGE_HEADER", {500, 11050, kWidth, 400},
        {
            Line{"LINE_STOPKA", {0, 0, kWidth, 0}},
            String{"GLO:WYDRUKOWANOZPROGRAMU", {0, 40, 5600, 160}, "@s100", Align::Left, arial(6)},
            Caption{"STRING_STRONA", {5900, 40, 450, 160}, "Strona", Align::Left, arial(7)},
            String{"REPORTPAGENUMBER",
                   {6350, 40, 300, 160},
                   "@n3",
                   Align::Left,
                   arial(7),
                   pageNumber()},
            String{"CPCSPGOFPGSTR", {6650, 40, 618, 160}, "@s10", Align::Left, arial(7)},
        });
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference stays valid for
// callers. Being shared and const, it must hold nothing that depends on one run; such changes
// belong in customizeReport.
const report::Layout& analizaPlynnosciLayout() {
    static const Layout layout{
        .title = "Analiza płynności sprzedaży towarów",
        .body = {500, 500, kWidth, 10450},
        .font = arial(8),
        .bands = {naglowekDokumentu(), naglowekPozycji(), pozycje(), naglowekPozycji2(), pozycje2(),
                  podsumowanie(), pageFooterBand()},
    };
    return layout;
}

}  // namespace qv::stock
