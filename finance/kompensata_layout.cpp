// The offset notice's layout: A4 portrait without page header or footer; the company header
// with its logo, the letter, the settlement tables and the closing lines.

#include "finance/kompensata.h"
#include "framework/printout/layout_kit.h"

namespace qv::finance {
namespace {

using namespace qv::report;
using namespace qv::framework::printout;

// Columns: number, issue date, gross value, remaining, due date, settled amount.
constexpr std::int32_t kX[] = {0, 2000, 3000, 4200, 5400, 6200};
// Each width reaches the next column's start, and the last column ends at 6200 + 1068 = 7268.
// Change kX and kW together, since the captions, rows and totals all take their positions from
// them.
constexpr std::int32_t kW[] = {2000, 1000, 1200, 1200, 800, 1068};

// The logo and the text both start at x 0 and overlap over the first 2000 units. The image starts
// hidden, which leaves the text the full width until a logo is shown. FinanceReport::companyHeader
// addresses both controls by these names, so a rename here must be made there too.
Band naglowekFirmy() {
    return Band{
        "NAGLOWEKFIRMY",
        1000,
        {
            Image{.use = "IMAGE1", .at = {0, 0, 2000, 900}, .hidden = true},
            Text{"NAGLOWEKFIRMOWY", {0, 0, kPortraitWidth, 900}, "@s255", Align::Left, arial(8)},
        }};
}

// The second line of the sentence is pieced together from five controls at y 1680: caption up to
// 3300, date up to 4200, caption from 4250 to 5050, amount up to 6550, currency from 6600. A
// longer caption needs the controls after it moved. The currency control has its own name and is
// bound to DOKF:SYM_WAL, because the closing band shows the same field again.
Band napis() {
    return Band{
        "NAPIS",
        2300,
        {
            String{"NAGLOWEK", {0, 100, 5000, 260}, "@s49", Align::Left, arial(12, true)},
            Caption{"STRING_DNIA", {5200, 100, 500, 200}, "Dnia:", Align::Right},
            String{"DOKF:DATA", {5750, 100, 1518, 200}, "@d17"},
            Text{"NAZWA_PLATNIK", {3800, 500, 3468, 700}, "@s499", Align::Left, arial(9, true)},
            Caption{"STRING_ZDANIE1",
                    {0, 1450, kPortraitWidth, 200},
                    "Na podstawie posiadanych dokumentów informujemy, że dokonujemy kompensaty"},
            Caption{"STRING_ZDANIE2",
                    {0, 1680, 3300, 200},
                    "zobowiązań i należności wg stanu na dzień:"},
            String{"DATA_RAPORTU", {3300, 1680, 900, 200}, "@d17"},
            Caption{"STRING_NAKWOTE", {4250, 1680, 800, 200}, "na kwotę:"},
            String{"KWOTA", {5050, 1680, 1500, 200}, kAmount17, Align::Right, arial(9, true)},
            String{"SYM_WAL_KWOTY",
                   {6600, 1680, 500, 200},
                   "@s3",
                   Align::Left,
                   {},
                   bind("DOKF:SYM_WAL")},
        }};
}

// The heading is a field and not a fixed caption, so one band can head either table.
Band detNag() {
    return Band{
        "DETNAG",
        350,
        {String{"NAGLOWEK_BREAK", {0, 100, 3000, 220}, "@s20", Align::Left, arial(10, true)}}};
}

// Captions are inset by 30 on both sides, hence the width less 60: the second runs from 2030 to
// 2970. Amount columns align right like the values under them, while index 4, the due date, stays
// left with the number and the issue date.
Band detTab() {
    const char* captions[] = {"Numer rozrachunku", "Data wyst.", "Wartość brutto",
                              "Pozostało",         "Termin",     "Kwota rozrachunku"};
    std::vector<Control> controls = {Box{"BOX_TAB", {0, 0, kPortraitWidth, 260}, kBlack, kShade}};
    for (std::size_t i = 0; i < 6; ++i) {
        controls.push_back(Caption{"H_" + std::to_string(i + 1),
                                   {kX[i] + 30, 50, kW[i] - 60, 160},
                                   captions[i],
                                   i >= 2 && i != 4 ? Align::Right : Align::Left,
                                   arial(7, true)});
        // Column 0 needs no line of its own, as the box already draws the outer frame.
        if (i > 0) {
            controls.push_back(Line{"LINE_TAB" + std::to_string(i), {kX[i], 0, 0, 260}});
        }
    }
    return Band{"DETTAB", 260, std::move(controls)};
}

// One table row. It draws its left, right and bottom edges but no top: the band is exactly 200
// high, so the bottom line at 200 meets the next row and serves as its top edge. A change of the
// band height must go with the line lengths.
Band detNal() {
    std::vector<Control> controls = {
        String{"H_NUMER", {kX[0] + 30, 20, kW[0] - 60, 160}, "@s30"},
        String{"H_DATA_WYSTAWIENIA", {kX[1] + 30, 20, kW[1] - 60, 160}, "@d17"},
        String{"H_WARTOSC_BRUTTO", {kX[2] + 30, 20, kW[2] - 60, 160}, kAmount17, Align::Right},
        String{"H_POZOSTALO", {kX[3] + 30, 20, kW[3] - 60, 160}, kAmount17, Align::Right},
        String{"H_TERMIN_PLATNOSCI", {kX[4] + 30, 20, kW[4] - 60, 160}, "@d17"},
        String{"KW", {kX[5] + 30, 20, kW[5] - 60, 160}, kAmount17, Align::Right},
        Line{"LINE_NAL0", {0, 0, 0, 200}},
        Line{"LINE_NAL6", {kPortraitWidth, 0, 0, 200}},
        Line{"LINE_NALD", {0, 200, kPortraitWidth, 0}},
    };
    // Inner column lines take the numbers 1 to 5, between the left edge LINE_NAL0 and the right
    // edge LINE_NAL6, so the control names stay distinct.
    for (std::size_t i = 1; i < 6; ++i) {
        controls.push_back(Line{"LINE_NAL" + std::to_string(i), {kX[i], 0, 0, 200}});
    }
    return Band{"DETNAL", 200, std::move(controls)};
}

// The total stands under column 3, the remaining amount, and not under the settled amount in the
// last column. Its cell has no top line because the row above ends with one; the 40 units below
// the cell separate it from what follows.
Band detSum() {
    return Band{"DETSUM",
                260,
                {
                    Caption{"STRING_RAZEM",
                            {kX[2], 30, kW[2] - 30, 160},
                            "Razem:",
                            Align::Right,
                            arial(8, true)},
                    String{"TEMP_POZ",
                           {kX[3] + 30, 30, kW[3] - 60, 160},
                           kAmount17,
                           Align::Right,
                           arial(8, true)},
                    Line{"LINE_SUM1", {kX[3], 0, 0, 220}},
                    Line{"LINE_SUM2", {kX[4], 0, 0, 220}},
                    Line{"LINE_SUM3", {kX[3], 220, kW[3], 0}},
                }};
}

// The wording before the amount is a field, so the report can word it to suit the side that still
// owes. The signature caption starts 30 units below its line.
Band detEnd() {
    return Band{
        "DETEND",
        1500,
        {
            String{"NAPISPOZOSTALO", {0, 200, 4500, 200}, "@s99", Align::Left, arial(9, true)},
            String{"ROZNICA", {4500, 200, 1500, 200}, kAmount17, Align::Right, arial(9, true)},
            String{"SYM_WAL_ROZNICY",
                   {6050, 200, 500, 200},
                   "@s3",
                   Align::Left,
                   arial(9, true),
                   bind("DOKF:SYM_WAL")},
            Caption{"STRING_PROSIMY", {0, 550, 5000, 200}, "Prosimy o zgodne księgowanie."},
            Line{"LINE_PODPIS", {4800, 1250, 2468, 0}},
            Caption{"STRING_PODPIS",
                    {4800, 1280, 2468, 160},
                    "pieczęć,podpis",
                    Align::Center,
                    arial(7)},
        }};
}

Layout makeLayout() {
    Layout layout;
    layout.title = "Kompensata";
    layout.body = {500, 500, kPortraitWidth, 10700};
    layout.font = arial(8);
    // The bands are listed in the order of the letter, with the heading, captions, row and total
    // of a table kept as separate bands so that each can be printed as often as needed.
    layout.bands = {naglowekFirmy(), napis(), detNag(), detTab(), detNal(), detSum(), detEnd()};
    return layout;
}

}  // namespace

const report::Layout& kompensataLayout() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid and later calls share the same object.
    static const report::Layout layout = makeLayout();
    return layout;
}

}  // namespace qv::finance
