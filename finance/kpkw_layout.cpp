// The cash voucher's layout: A4 portrait; the company header with its logo, the title, the
// header line and number, the payer lines with the right-hand column, positions, the total, the
// amount in words and title, the classifier band and the signatures.

#include "finance/kpkw.h"
#include "framework/printout/layout_kit.h"

namespace qv::finance {
namespace {

using namespace qv::report;
using namespace qv::framework::printout;

// Shared by the positions and the total, so the amounts in the right-hand column have the same
// format.
constexpr const char* kAmount = "@n20_`2";
// The vertical rules of DETAIL1, POZYCJA and POZYCJA1 all stand at this offset and are as tall as
// their bands, so they join into one line down the page. A change to a band's height needs the
// same change to its rule.
constexpr std::int32_t kRight = 5200;  // the right-hand column

// The image takes the left 2000 units of the area that the header text spans, and it starts
// hidden.
Band naglowekFirmy() {
    return Band{
        "NAGLOWEKFIRMY",
        1000,
        {
            Image{.use = "IMAGE1", .at = {0, 0, 2000, 900}, .hidden = true},
            Text{"NAGLOWEKFIRMOWY", {0, 0, kPortraitWidth, 900}, "@s255", Align::Left, arial(8)},
        }};
}

// KpkwRap sets NAPIS_ZM to the voucher title; the longer one, "DOWÓD WYPŁATY", has 13 characters
// and fits the 19 of the picture.
Band napis() {
    return Band{
        "NAPIS",
        400,
        {String{"NAPIS_ZM", {0, 50, kPortraitWidth, 300}, "@s19", Align::Center, arial(14, true)}}};
}

// Printed once for the voucher's own header line and, when positions are wanted, a second time as
// their heading with the number left blank.
Band naglowek() {
    return Band{
        "NAGLOWEK",
        300,
        {
            Line{"LINE_NAG1", {0, 0, kPortraitWidth, 0}},
            String{
                "OPIS_NAGLOWKA", {0, 60, kRight - 100, 180}, "@s100", Align::Left, arial(8, true)},
            String{"DOKF:NUMER",
                   {kRight, 60, kPortraitWidth - kRight, 180},
                   "@s30",
                   Align::Right,
                   arial(9, true)},
            Line{"LINE_NAG2", {0, 280, kPortraitWidth, 0}},
        }};
}

// One payer line per printing; the voucher prints this band three times with new values. The left
// text runs from 50 to 5100 and so ends 100 units before the rule at 5200.
Band detail1() {
    return Band{"DETAIL1",
                220,
                {
                    String{"NAZWA_PLATNIK", {50, 30, kRight - 150, 170}, "@s99"},
                    String{"KOLUMNA_PLATNIK",
                           {kRight + 50, 30, kPortraitWidth - kRight - 100, 170},
                           "@s20",
                           Align::Center,
                           arial(8, true)},
                    Line{"LINE_D1", {kRight, 0, 0, 220}},
                }};
}

// Holds the first line of a position's description together with its amount.
Band pozycja() {
    return Band{"POZYCJA",
                200,
                {
                    String{"POZ_OPIS", {50, 20, kRight - 150, 170}, "@s99"},
                    String{"POZ_KWOTA",
                           {kRight + 50, 20, kPortraitWidth - kRight - 100, 170},
                           kAmount,
                           Align::Right},
                    Line{"LINE_POZ", {kRight, 0, 0, 200}},
                }};
}

// Continues a long description. It has no amount field, so the amount is not repeated beside the
// wrapped lines.
Band pozycja1() {
    return Band{"POZYCJA1",
                200,
                {
                    String{"POZ_OPIS_CD", {50, 20, kRight - 150, 170}, "@s99"},
                    Line{"LINE_POZ1", {kRight, 0, 0, 200}},
                }};
}

// The caption starts at 4100 and is 1000 wide, so it ends at 5100, just left of the column that
// holds the amount.
Band detail3() {
    return Band{"DETAIL3",
                300,
                {
                    Line{"LINE_D3", {0, 0, kPortraitWidth, 0}},
                    Caption{"STRING_RAZEM",
                            {kRight - 1100, 60, 1000, 180},
                            "Razem:",
                            Align::Right,
                            arial(9, true)},
                    String{"KWOTA",
                           {kRight + 50, 60, kPortraitWidth - kRight - 100, 180},
                           kAmount,
                           Align::Right,
                           arial(9, true)},
                }};
}

// The title text begins at 700, where its caption ends, and both share the top offset 420, below
// the amount in words.
Band tytulem() {
    return Band{
        "TYTULEM",
        800,
        {
            Text{"SLOWNIE_TEKST", {0, 40, kPortraitWidth, 340}, "@s499"},
            Caption{"STRING_TYTUL", {0, 420, 700, 180}, "[Tytuł]", Align::Left, arial(8, true)},
            Text{"DOKF:TYTULEM", {700, 420, kPortraitWidth - 700, 360}, "@s200"},
        }};
}

// Has no controls of its own: KpkwRap passes the band's name to KLASYFIKATORY_RAPORT together with
// the chosen columns, and prints it only when that call returns 0.
Band polaDodatkowe() {
    return Band{"POLADODATKOWE", 200, {}};
}

// Three signature fields side by side, each a third of the width with its line inset by 100 on
// both sides, and the cash signatures below. KpkwRap hides or rewords several of these controls by
// name, so a renamed control must be changed there too.
Band detail4() {
    const std::int32_t third = kPortraitWidth / 3;
    return Band{
        "DETAIL4",
        1500,
        {
            String{"DANEPRACOWNIKA", {0, 100, third, 180}, "@s49", Align::Center},
            Line{"LINE_WYSTAWIL", {100, 500, third - 200, 0}},
            Caption{"STRING_WYSTAWIL", {0, 520, third, 160}, "wystawił", Align::Center, arial(7)},
            Line{"LINE_SPRAWDZIL", {third + 100, 500, third - 200, 0}},
            Caption{
                "STRING_SPRAWDZIL", {third, 520, third, 160}, "sprawdził", Align::Center, arial(7)},
            Line{"LINE_ZATWIERDZIL", {2 * third + 100, 500, third - 200, 0}},
            Caption{"STRING_ZATWIERDZIL",
                    {2 * third, 520, third, 160},
                    "zatwierdził",
                    Align::Center,
                    arial(7)},
            Caption{"STRING_KWOTE", {0, 1000, 700, 180}, "Kwotę:", Align::Left, arial(8, true)},
            Line{"LINE_PRZYJAL", {900, 1250, 2600, 0}},
            Caption{"STRING_PRZYJAL", {900, 1270, 2600, 160}, "przyjął", Align::Center, arial(7)},
            Line{"LINE_WPLACIL", {4000, 1250, 2600, 0}},
            Caption{"STRING_WPLACIL", {4000, 1270, 2600, 160}, "wpłacił", Align::Center, arial(7)},
        }};
}

// The body starts at 500 and is 10700 high, so it ends at 11200, which leaves 100 units before the
// footer at 11300.
Layout makeLayout() {
    Layout layout;
    layout.title = "KPKW_Rap";
    layout.body = {500, 500, kPortraitWidth, 10700};
    layout.font = arial(8);
    layout.bands = {naglowekFirmy(),
                    napis(),
                    naglowek(),
                    detail1(),
                    pozycja(),
                    pozycja1(),
                    detail3(),
                    tytulem(),
                    polaDodatkowe(),
                    detail4(),
                    pageFooter("STOPKA", {500, 11300, kPortraitWidth, 100}, {})};
    return layout;
}

}  // namespace

// The layout is built on the first call and kept for the life of the program, so the returned
// reference stays valid.
const report::Layout& kpkwLayout() {
    static const report::Layout layout = makeLayout();
    return layout;
}

}  // namespace qv::finance
