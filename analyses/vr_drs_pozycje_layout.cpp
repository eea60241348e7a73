// The printed layout of the sales-buffer reports: A4 landscape; the title with the day of
// printing, the shaded heading box with the scope line, the company and the six column
// captions, the line band, the total band and the page footer. The member's row gives the
// title, the scope line and the columns.

#include <array>

#include "analyses/vr_drs_pozycje.h"
#include "framework/printout/layout_kit.h"

namespace qv::analyses {
namespace {

using namespace qv::report;
using framework::printout::arial;
using framework::printout::kAmountSigned14;
using framework::printout::kLandscapeWidth;
using framework::printout::kShade;
using framework::printout::TableColumn;

constexpr std::int32_t kWidth = kLandscapeWidth;

// Position and width of the six columns. Each starts where the one before it ends, as in 900 +
// 2700 = 3600, and the last ends at 10938. Widening one means moving those to its right.
constexpr std::array<TableColumn, 6> kColumns = {{
    {0, 900},
    {900, 2700},
    {3600, 2300},
    {5900, 1700},
    {7600, 1700},
    {9300, 1638},
}};

// Narrower margins than the kit's cell: six columns across the page.
Rect cell(TableColumn column, std::int32_t y, std::int32_t height = 170) {
    // Takes 20 off each side: the second column, at 900 and 2700 wide, gives a cell at 920 that is
    // 2660 wide. Neighbouring texts so stay 40 apart.
    return {column.x + 20, y, column.width - 40, height};
}

// Index 0 gives "KOLUMNA1". The run builds the same names when it sets a line's values, so the two
// have to change together.
std::string columnUse(std::size_t column) {
    return "KOLUMNA" + std::to_string(column + 1);
}

// The right-hand part is measured from the page width: the caption ends at kWidth - 1200, 50
// before the date, and the title ends 100 before the caption.
Band naglowekRaportuP(const BufferReport& member) {
    return Band{
        "NAGLOWEKRAPORTUP",
        400,
        {
            Caption{"STRING_TYTUL",
                    {0, 0, kWidth - 2600, 250},
                    std::string(member.title),
                    Align::Left,
                    arial(12, true)},
            Caption{"STRING_WYDRUKOWANO",
                    {kWidth - 2500, 0, 1300, 170},
                    "Wydrukowano dnia:",
                    Align::Left,
                    arial(8)},
            String{"DATAWYDRUKU", {kWidth - 1150, 0, 1150, 170}, "@d17", Align::Left, arial(8)},
        }};
}

Band informacjaNaglowkowa(const BufferReport& member) {
    // The scope also decides the name of the value's control, CECRINFO or CFILTRINFO. The run
    // picks the name by the same test when it sets the text.
    const bool readOut = member.scope == BufferScope::ReadOut;
    Band band{"INFORMACJANAGLOWKOWA",
              900,
              {
                  Box{"BOX1", {0, 0, kWidth, 880}, kBlack, kShade},
                  Caption{"STRING_ZAKRES",
                          {100, 60, 1500, 170},
                          readOut ? "Odczytano z kasy:" : "Zakres dat:",
                          Align::Left,
                          arial(8)},
                  String{readOut ? "CECRINFO" : "CFILTRINFO",
                         {1650, 60, 6000, 170},
                         "@s255",
                         Align::Left,
                         arial(8, true)},
                  Caption{"STRING_FIRMA", {100, 260, 1500, 170}, "Firma:", Align::Left, arial(8)},
                  String{"NFIRMY", {1650, 260, 6000, 170}, "@s50", Align::Left, arial(8, true)},
                  Line{"LINE_NAGLOWEK", {0, 520, kWidth, 0}},
              }};
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
        const BufferColumn& column = member.columns[i];
        // Captions use the same columns and the same alignment test as the values in pozycja:
        // places below 0 is text and goes left, numbers go right. That keeps a caption over its
        // values.
        band.controls.push_back(
            Caption{"STRING_" + columnUse(i), cell(kColumns[i], 600), std::string(column.caption),
                    column.places < 0 ? Align::Left : Align::Right, arial(7, true)});
    }
    return band;
}

Band pozycja(const BufferReport& member) {
    Band band{"POZYCJA", 200, {}};
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
        const BufferColumn& column = member.columns[i];
        // The picture set here is a starting point for whole-number columns; the run sets it again
        // for each line, because a value that is no number needs a text picture.
        band.controls.push_back(String{columnUse(i), cell(kColumns[i], 10),
                                       std::string(column.picture),
                                       column.places < 0 ? Align::Left : Align::Right, arial(7)});
    }
    return band;
}

// The total stands in the cell of the sixth column, so a member with a total band should have the
// summed amount there.
Band podsumowanie() {
    return Band{
        "PODSUMOWANIE",
        380,
        {
            Box{"BOX2", {0, 60, kWidth, 280}, kBlack, kShade},
            Caption{"STRING_PODSUMOWANIE",
                    {100, 110, 4000, 170},
                    "PODSUMOWANIE",
                    Align::Left,
                    arial(8, true)},
            String{"SUMA", cell(kColumns[5], 110), kAmountSigned14, Align::Right, arial(7, true)},
        }};
}

Layout buildLayout(const BufferReport& member) {
    Layout l;
    l.title = std::string(member.title);
    l.landscape = true;
    l.body = {400, 400, kWidth, 7050};
    l.font = arial(8);
    l.bands = {naglowekRaportuP(member), informacjaNaglowkowa(member), pozycja(member)};
    // The run prints PODSUMOWANIE under the same flag, so the band exists whenever it is asked
    // for.
    if (member.totalBand) {
        l.bands.push_back(podsumowanie());
    }
    l.bands.push_back(framework::printout::landscapePageFooter("STOPKA"));
    return l;
}

}  // namespace

const report::Layout& bufferLayout(BufferMember member) {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid. The entries have to follow the order of BufferMember, because the enum's value
    // is the index: Rap3 is 2 and picks the third layout.
    static const std::array<Layout, 4> layouts = {
        buildLayout(bufferReport(BufferMember::Rap1)),
        buildLayout(bufferReport(BufferMember::Rap2)),
        buildLayout(bufferReport(BufferMember::Rap3)),
        buildLayout(bufferReport(BufferMember::Rap4)),
    };
    return layouts[static_cast<std::size_t>(member)];
}

}  // namespace qv::analyses
