/*
 * Builds the bands and controls that the document layouts have in common, from the company header
 * down to the page footer. Each function returns new values and keeps no state, so a layout can
 * combine them freely and change its own copy. What differs between layouts (widths, pictures,
 * some control names) comes in as parameters. Heading, row and total of a section are separate
 * bands that line up only because they repeat the same x positions, so a column has to be moved in
 * all of them together.
 */
#include "warehouse_docs/layout_parts.h"

#include <utility>

namespace qv::warehouse_docs::parts {

using namespace qv::report;

// The first list is taken by value: a caller can move its list in, as vatTotal does, and the
// second list is copied behind it. The order of both is kept.
std::vector<Control> with(std::vector<Control> controls, const std::vector<Control>& more) {
    controls.insert(controls.end(), more.begin(), more.end());
    return controls;
}

// Draws one vertical rule per border, from top down to the band's height: with height 240 and top
// 20 each is 220 long. Names are the band's name and the border's index, such as LINE_SEKCJAVAT0,
// so a second set for the same band would repeat them.
std::vector<Control> columnRules(const std::string& band, std::span<const std::int32_t> borders,
                                 std::int32_t height, std::int32_t top) {
    std::vector<Control> lines;
    lines.reserve(borders.size());
    for (std::size_t n = 0; n < borders.size(); ++n) {
        lines.push_back(
            Line{"LINE_" + band + std::to_string(n), {borders[n], top, 0, height - top}});
    }
    return lines;
}

// Column n lies between borders n and n + 1, so the last valid column is the number of borders
// less two. The cell keeps 20 clear of the rule on both sides: with borders 0, 500 and 1500,
// column 1 starts at 520 and is 960 wide.
Rect columnCell(std::span<const std::int32_t> borders, int column, std::int32_t y,
                std::int32_t height) {
    const auto at = static_cast<std::size_t>(column);
    return {borders[at] + 20, y, borders[at + 1] - borders[at] - 40, height};
}

// Follows the same column numbering as columnCell but keeps only 8 clear on each side: with
// borders 0, 500 and 1500, column 1 starts at 508 and is 984 wide.
Caption columnHeading(std::span<const std::int32_t> borders, const char* use, int column,
                      std::int32_t y, const char* text, std::int32_t height, Align align) {
    const auto at = static_cast<std::size_t>(column);
    return Caption{use,
                   {borders[at] + 8, y, borders[at + 1] - borders[at] - 16, height},
                   text,
                   align,
                   arial(7, true)};
}

// The block takes 1800 in width from x. The time's caption and value both start hidden, so a
// layout that wants the time has to show the two of them.
std::vector<Control> dateAndTime(std::int32_t x, const char* dateField) {
    return {
        Caption{"STRING_DATA", {x, 0, 700, 180}, "Data"},
        String{dateField, {x + 700, 0, 1100, 180}, "@d17", Align::Left, arial(8, true)},
        Caption{
            .use = "STRING_GODZINA", .at = {x, 190, 700, 180}, .text = "Godzina", .hidden = true},
        String{.use = "GODZINA", .at = {x + 700, 190, 1100, 180}, .picture = "@t7", .hidden = true},
    };
}

// The title is centred between margins of 100, so a width of 7700 gives it 7500. It reaches down
// to 770, which the band holding it has to allow for.
Control documentTitle(std::int32_t width, const char* picture) {
    return String{
        "NAGLOWEKDOKUMENTU", {100, 450, width - 200, 320}, picture, Align::Center, arial(17)};
}

// The picture starts hidden and shares its top left corner with the header text, so a layout that
// shows it must move one of them to keep them apart.
Band companyHeader(std::int32_t width) {
    return Band{
        "NAGLOWEKFIRMY",
        700,
        {
            Image{.use = "IMAGE1", .at = {0, 0, 1500, 600}, .hidden = true},
            Text{"NAGLOWEKFIRMOWY", {0, 0, width, 600}, "@s255", Align::Left, arial(8), true},
        }};
}

// The captions set the columns for vatRow and vatTotal: net from 3250, rate from 4400, VAT from
// 4850 and gross from 6200 to 7700. The caller's box has to span 3250 to 7700 to enclose them.
Band vatHeading(std::int32_t boxLeft, std::int32_t boxWidth) {
    return Band{
        "NAGLOWEKVAT",
        420,
        {
            Caption{"STRING_SPECVAT",
                    {3200, 0, 2000, 180},
                    "Specyfikacja VAT",
                    Align::Left,
                    arial(8, true)},
            Box{"BOXVAT", {boxLeft, 200, boxWidth, 200}, kBlack, kShade},
            Caption{"STRING_VATNETTO", {3250, 210, 1100, 170}, "Wartość netto", Align::Right},
            Caption{"STRING_VATST", {4400, 210, 400, 170}, "St", Align::Center},
            Caption{"STRING_VATVAT", {4850, 210, 1300, 170}, "Wartość VAT", Align::Right},
            Caption{"STRING_VATBRUTTO", {6200, 210, 1500, 170}, "Wartość brutto", Align::Right},
        }};
}

Band vatRow() {
    return Band{"SEKCJAVAT",
                180,
                {
                    String{"VAT_NETTO", {3250, 0, 1100, 170}, "@n-20_`2", Align::Right},
                    String{"VAT_STAWKA", {4400, 0, 400, 170}, "@s2", Align::Center},
                    String{"VAT_VAT", {4850, 0, 1300, 170}, "@n-20_`2", Align::Right},
                    String{"VAT_BRUTTO", {6200, 0, 1500, 170}, "@n-22_`2", Align::Right},
                }};
}

// The caller's frame comes first in the band, the sums after it. They stand under the columns of
// vatRow, 30 lower in their band; the rate column has no sum, and RAZEM lies left of the net
// column.
Band vatTotal(std::vector<Control> frame) {
    return Band{
        "PODSUMOWANIEVAT", 220,
        with(std::move(frame),
             {
                 Caption{
                     "STRING_VATRAZEM", {2500, 30, 700, 170}, "RAZEM", Align::Left, arial(8, true)},
                 String{"SUMA_VATNETTO",
                        {3250, 30, 1100, 170},
                        "@n-20_`2",
                        Align::Right,
                        arial(8, true)},
                 String{"SUMA_VAT_VAT",
                        {4850, 30, 1300, 170},
                        "@n-20_`2",
                        Align::Right,
                        arial(8, true)},
                 String{"SUMA_VATBRUTTO",
                        {6200, 30, 1500, 170},
                        "@n-22_`2",
                        Align::Right,
                        arial(8, true)},
             })};
}

// The control has a name of its own but is bound to LINIAOPISU, so it shows that value, while code
// that addresses the control itself must use LINIAOPISU:2.
Band orderNumbers(std::int32_t width, const char* picture) {
    return Band{"ZAMOWIENIA",
                180,
                {
                    String{.use = "LINIAOPISU:2",
                           .at = {0, 0, width, 170},
                           .picture = picture,
                           .font = courier(8),
                           .value = bind("LINIAOPISU")},
                }};
}

// The quantity column runs from 1100 to 2550, inside a box 2600 wide; the rows and the total
// repeat these positions.
Band quantityListHeading(const char* box, const char* columnName, const char* caption) {
    return Band{"SPECILOSCNAGLOWEK",
                420,
                {
                    Caption{"STRING_SPECILOSC",
                            {0, 0, 2500, 180},
                            "Specyfikacja ilościowa",
                            Align::Left,
                            arial(8, true)},
                    Box{box, {0, 200, 2600, 200}, kBlack, kShade},
                    Caption{"STRING_JEDNMIARY", {50, 210, 1000, 170}, "Jedn. miary"},
                    Caption{columnName, {1100, 210, 1450, 170}, caption, Align::Right},
                }};
}

// The caller names the quantity control, yet it shows SPEC_ILOSC whatever the name, through the
// binding.
Band quantityListRow(const char* use) {
    return Band{"SPECILOSCPOZYCJE",
                180,
                {
                    String{"JEDN", {50, 0, 1000, 170}, "@s12"},
                    String{.use = use,
                           .at = {1100, 0, 1450, 170},
                           .picture = "@s20",
                           .align = Align::Right,
                           .value = bind("SPEC_ILOSC")},
                }};
}

// Differs from quantityListRow in two ways: the unit has room for 6 characters instead of 12, and
// the quantity control is itself called SPEC_ILOSC, without a binding.
Band receiptQuantityListRow() {
    return Band{"SPECILOSCPOZYCJE",
                180,
                {
                    String{"JEDN", {50, 0, 1000, 170}, "@s6"},
                    String{"SPEC_ILOSC", {1100, 0, 1450, 170}, "@s20", Align::Right},
                }};
}

Band quantityListTotal(const char* box) {
    return Band{
        "SPECILOSCPODSUMOWANIE",
        240,
        {
            Box{box, {0, 20, 2600, 200}, kBlack, kShade},
            Caption{"STRING_SPECRAZEM", {50, 30, 1000, 170}, "RAZEM", Align::Left, arial(8, true)},
            String{"SPEC_SUMA_ILOSCI", {1100, 30, 1450, 170}, "@s20", Align::Right, arial(8, true)},
        }};
}

// The text pictures match the lengths noted at WeightEntry: 20, 40 and 5 characters. The number is
// 400 wide and the identifier starts at 450, so numberX can be at most 50 before they overlap. A
// weightWidth of 1300 ends at 7200, the right edge of the box in weightListTotal.
Band weightListRow(std::int32_t numberX, std::int32_t weightWidth) {
    return Band{"SPECWAGAPOZYCJE",
                180,
                {
                    String{"WQ:LP_W", {numberX, 0, 400, 170}, "@n_5", Align::Right},
                    String{"WQ:NUMER_W", {450, 0, 1500, 170}, "@s20"},
                    String{"WQ:NAZWA_W", {2000, 0, 3300, 170}, "@s40"},
                    String{"WQ:JED_W", {5350, 0, 500, 170}, "@s5"},
                    String{"WQ:WAGA", {5900, 0, weightWidth, 170}, "@n-16.3", Align::Right},
                }};
}

// The total is a single text and not a column of sums, so the picture must leave room for the
// caption and the amounts together.
Band weightListTotal(const char* picture) {
    return Band{"SPECWAGAPODSUMOWANIE",
                260,
                {
                    Box{"BOXWAGA", {0, 20, 7200, 220}},
                    String{"OPISWAGI", {50, 40, 7100, 180}, picture, Align::Left, arial(8, true)},
                }};
}

// The name column ends at 7650, so a smaller width leaves the box short of its text.
Band serialCodes(std::int32_t width, const char* box, const char* numberPicture) {
    return Band{"KODY_EGZEMPLARZOWE",
                220,
                {
                    Box{box, {0, 0, width, 210}, kBlack, kShade},
                    String{"KOL_NR", {50, 20, 400, 170}, numberPicture, Align::Right},
                    String{"KOL:INDEKS", {500, 20, 2000, 170}, "@s40"},
                    String{"KOL:NAZWART", {2550, 20, 5100, 170}, "@s100", Align::Left, courier(8)},
                }};
}

Band longText(std::int32_t width) {
    return Band{"BARDZODUZYTEKST",
                180,
                {
                    Text{"DUZYTEKST", {0, 0, width, 170}, "@s255", Align::Left, courier(8), true},
                }};
}

// The first signature rule ends at 2500, so acceptedX must lie beyond that to keep the two apart.
// The employee's name stands just above the first rule.
Band receiptSignatures(std::int32_t acceptedX) {
    return Band{
        "PODPISY",
        950,
        {
            String{"OPISWYCENY", {0, 50, 5000, 180}, "@s100", Align::Left, arial(7, false, true)},
            String{"DANEPRACOWNIKA", {300, 450, 2200, 180}, "@s50", Align::Center},
            Line{"LINE_SPORZADZIL", {300, 700, 2200, 0}},
            Caption{
                "STRING_SPORZADZIL", {300, 720, 2200, 170}, "Sporządził", Align::Center, arial(7)},
            Line{"LINE_PRZYJAL", {acceptedX, 700, 2200, 0}},
            Caption{
                "STRING_PRZYJAL", {acceptedX, 720, 2200, 170}, "Przyjął", Align::Center, arial(7)},
        }};
}

// The entries of names pair with the captions by position: the first belongs to Odebrał, the last
// to Wystawił. The employee's name is placed above that last rule.
Band issueSignatures(const char* employeePicture, const std::array<SignatureNames, 4>& names) {
    static constexpr const char* captions[] = {"Odebrał", "Wydał", "Zatwierdził", "Wystawił"};
    std::vector<Control> controls{
        String{"OPISWYCENY", {0, 50, 5000, 180}, "@s100", Align::Left, arial(7, false, true)},
        String{"DANEPRACOWNIKA", {5800, 450, 1900, 180}, employeePicture, Align::Center},
    };
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The rules start at 100, 2043, 3986 and 5929. Each is 1700 wide, which leaves 243 between
        // them and ends the last at 7629.
        const auto x = static_cast<std::int32_t>(i) * 1943 + 100;
        controls.push_back(Line{names[i].line, {x, 700, 1700, 0}});
        controls.push_back(
            Caption{names[i].caption, {x, 720, 1700, 170}, captions[i], Align::Center, arial(7)});
    }
    return Band{"PODPISY", 950, std::move(controls)};
}

// The shift widens the footer text and moves everything to its right by the same amount, so the
// gaps stay: with 300 the text is 5100 wide and the number starts at 5150. The last field starts
// at 7220 plus the shift, so with a width of 7700 and no shift pagesWidth can be at most 480. A
// layout converted for the fast printout has to give names.rule as its footerRule, or the rule is
// not found under that name.
Band documentFooter(std::int32_t left, std::int32_t width, FooterNames names, std::int32_t shift,
                    std::int32_t pagesWidth) {
    return pageFooter(
        "STOPKA", {left, 11100, width, 400},
        {
            Line{names.rule, {0, 0, width, 0}},
            String{"TEKSTSTOPKI", {0, 30, 4800 + shift, 160}, "@s255", Align::Left, arial(6)},
            String{.use = names.number,
                   .at = {4850 + shift, 30, 1300, 160},
                   .picture = "@s30",
                   .font = arial(6)},
            Caption{"STRING_STRONA", {6200 + shift, 30, 500, 160}, "Strona", Align::Left, arial(6)},
            String{"REPORTPAGENUMBER",
                   {6700 + shift, 30, 350, 160},
                   "@n3",
                   Align::Right,
                   arial(6),
                   pageNumber()},
            Caption{"STRING_Z", {7060 + shift, 30, 150, 160}, "/", Align::Center, arial(6)},
            String{"CPCSPGOFPGSTR",
                   {7220 + shift, 30, pagesWidth, 160},
                   "@s10",
                   Align::Left,
                   arial(6)},
        });
}

}  // namespace qv::warehouse_docs::parts
