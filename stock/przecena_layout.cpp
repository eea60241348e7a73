// The printed layout of the price-change protocol: A4 portrait, the document heading, the
// column captions in the shaded box BOX1, the article line, the identifier line, the line per
// price list, the totals, the committee's signatures and the page footer. Thousandths of an
// inch; the table spans the detail area's 7268.

#include <string>

#include "framework/printout/layout_kit.h"
#include "stock/przecena_layout.h"

namespace qv::stock {
namespace {

using namespace qv::report;
using framework::printout::arial;
using framework::printout::kAmountSigned16;
using framework::printout::kPortraitWidth;
using framework::printout::kShade;
namespace c = przecena_controls;

// Describes the price-change protocol as fixed geometry: eight band functions return their
// controls, and przecenaLayout gathers them into one static Layout. The Column constants place
// captions, article amounts, price-list amounts and totals, so a column moved once moves in each
// of these bands. Controls are known by name, some spelled out here and some taken from
// przecena_controls; a name is what code filling the report must match. Row heights and offsets
// are chosen together, so a taller text needs a taller band.
constexpr std::int32_t kWidth = kPortraitWidth;
constexpr std::int32_t kLineHeight = 180;

// The table's columns, left edge and width.
struct Column {
    std::int32_t x;
    std::int32_t width;
};
// The columns join without gaps: 300 + 1868 = 2168 starts kStan, and 6918 + 350 = 7268 ends the
// table at kWidth. To widen one, take the same amount from another and shift those between. The
// types and constants sit in an unnamed namespace, so the columns of the same names in the
// liquidity report's layout are separate.
constexpr Column kLp{0, 300};
constexpr Column kNazwa{300, 1868};
constexpr Column kStan{2168, 700};
constexpr Column kJm{2868, 350};
constexpr Column kCenaPrzed{3218, 700};
constexpr Column kCenaPo{3918, 700};
constexpr Column kWartoscPrzed{4618, 750};
constexpr Column kWartoscPo{5368, 750};
constexpr Column kRoznica{6118, 800};
constexpr Column kWaluta{6918, 350};

// A cell of a column, inset from its edges.
Rect cell(Column column, std::int32_t y, std::int32_t height = 170) {
    // The inset of 20 on each side leaves 40 between neighbouring texts; kLp becomes x 20 and
    // width 260. A column must be wider than 40 to leave room for text.
    return {column.x + 20, y, column.width - 40, height};
}

// The controls take std::string, to which a string_view does not convert by itself; this makes the
// copy explicit for the shared names.
std::string name(std::string_view use) {
    return std::string(use);
}

Caption caption(std::string use, Column column, std::int32_t y, const char* text) {
    return Caption{std::move(use), cell(column, y), text, Align::Center, arial(7, true)};
}

// Two blocks share the band: dates and hour at the right in steps of 200, then, below the title
// box that ends at 680 + 320 = 1000, the warehouse, basis and description at the left in the same
// steps. The right-hand fields end at 6250 + 1018 = 7268, as do the left-hand ones at 950 + 6318,
// so both keep to the table's edge.
Band naglowekDokumentu() {
    return Band{
        "NAGLOWEKDOKUMENTU",
        1750,
        {
            Caption{"STRING_WYDRUKOWANO",
                    {4900, 0, 1300, 170},
                    "Wydrukowano dnia:",
                    Align::Left,
                    arial(8)},
            String{name(c::kToday), {6250, 0, 1018, 170}, "@d17", Align::Left, arial(8)},
            Caption{"STRING_ZDNIA", {4900, 200, 1300, 170}, "Z dnia:", Align::Left, arial(8)},
            String{"PRZ:DATA", {6250, 200, 1018, 170}, "@d17", Align::Left, arial(8, true)},
            Caption{"STRING_GODZINA", {4900, 400, 1300, 170}, "Godzina:", Align::Left, arial(8)},
            String{"PRZ:GODZINA", {6250, 400, 1018, 170}, "@t1", Align::Left, arial(8, true)},
            Box{"BOX_NAGLOWEK", {0, 680, kWidth, 320}},
            String{name(c::kTitle),
                   {50, 720, kWidth - 100, 250},
                   "@s80",
                   Align::Center,
                   arial(12, true)},
            Caption{"STRING_MAGAZYN", {0, 1100, 900, 170}, "Magazyn:", Align::Left, arial(8)},
            String{name(c::kWarehouse),
                   {950, 1100, kWidth - 950, 170},
                   "@s50",
                   Align::Left,
                   arial(8, true)},
            Caption{"STRING_PODSTAWA", {0, 1300, 900, 170}, "Podstawa:", Align::Left, arial(8)},
            String{
                "PRZ:NAZWA", {950, 1300, kWidth - 950, 170}, "@s100", Align::Left, arial(8, true)},
            Caption{"STRING_OPIS", {0, 1500, 900, 170}, "Opis:", Align::Left, arial(8)},
            Text{"PRZ:OPIS", {950, 1500, kWidth - 950, 170}, "@s255", Align::Left, arial(8), true},
        }};
}

// Captions use two rows, at 30 and at 200, each 170 high, so the first ends where the second
// starts and the second ends at 370, inside the box of 400. The lower row under the article name
// is a String, not a Caption, because its wording is supplied as a value; it heads the identifier
// that POZYCJE1 prints in the same column.
Band naglowekPozycji() {
    constexpr std::int32_t kTop = 30;
    constexpr std::int32_t kBottom = 200;
    return Band{"NAGLOWEKPOZYCJI",
                420,
                {
                    Box{name(c::kHeaderBox), {0, 0, kWidth, 400}, kBlack, kShade},
                    caption("STRING_LP", kLp, kTop, "Lp."),
                    caption("STRING_NAZWA", kNazwa, kTop, "Nazwa artykułu"),
                    String{name(c::kIdentifierCaption), cell(kNazwa, kBottom), "@s30",
                           Align::Center, arial(7, true)},
                    caption("STRING_STAN", kStan, kTop, "Stan"),
                    caption("STRING_MAGAZYNU", kStan, kBottom, "magazynu"),
                    caption("STRING_JM", kJm, kTop, "j.m."),
                    caption(name(c::kPriceBefore), kCenaPrzed, kTop, "Ceny netto"),
                    caption("STRING_PRZED1", kCenaPrzed, kBottom, "przed zmianą"),
                    caption(name(c::kPriceAfter), kCenaPo, kTop, "Ceny netto"),
                    caption("STRING_PO1", kCenaPo, kBottom, "po zmianie"),
                    caption(name(c::kValueBefore), kWartoscPrzed, kTop, "Wartość netto"),
                    caption("STRING_PRZED2", kWartoscPrzed, kBottom, "przed zmianą"),
                    caption(name(c::kValueAfter), kWartoscPo, kTop, "Wartość netto"),
                    caption("STRING_PO2", kWartoscPo, kBottom, "po zmianie"),
                    caption("STRING_ROZNICA", kRoznica, kTop, "Różnica wartości"),
                    caption(name(c::kDifferenceKind), kRoznica, kBottom, "netto magazynu"),
                    caption("STRING_SYM", kWaluta, kTop, "Sym."),
                    caption("STRING_WAL", kWaluta, kBottom, "wal."),
                }};
}

// The picture is for text, so the amount arrives already formatted and this control does no
// rounding or grouping. Right alignment still lines it up with the numeric cells built by money.
String amountText(std::string_view use, Column column) {
    return String{name(use), cell(column, 10), "@s20", Align::Right, arial(7)};
}

// Cells start at 10 and end at 180 in a band of 200. Quantity has a numeric picture with 4
// decimals, while prices, values and the difference go through amountText.
Band pozycje() {
    return Band{"POZYCJE",
                200,
                {
                    String{"RAP:LP", cell(kLp, 10), "@n5", Align::Right, arial(7)},
                    String{"GR:ART", cell(kNazwa, 10), "@s50", Align::Left, arial(7, true)},
                    String{"GR:ILOSC", cell(kStan, 10), "@n-14_`4", Align::Right, arial(7)},
                    String{"GR:JM", cell(kJm, 10), "@s10", Align::Left, arial(7)},
                    amountText(c::kOldPrice, kCenaPrzed),
                    amountText(c::kNewPrice, kCenaPo),
                    amountText(c::kOldValue, kWartoscPrzed),
                    amountText(c::kNewValue, kWartoscPo),
                    amountText(c::kDifference, kRoznica),
                    String{name(c::kCurrency), cell(kWaluta, 10), "@s3", Align::Center, arial(7)},
                }};
}

// The identifier has a band of its own, so it can be printed or left out without a gap in the
// article line. Its cell starts at 0 and ends at 170, within kLineHeight.
Band pozycje1() {
    return Band{"POZYCJE1",
                kLineHeight,
                {String{name(c::kIdentifier), cell(kNazwa, 0), "@s30", Align::Left, arial(7)}}};
}

// Unlike amountText, this takes a numeric picture, so the control formats the number itself. The
// default top of 0 suits the low price-list line; the totals pass 70 to clear their rule.
String money(const char* use, Column column, const char* picture, std::int32_t y = 0) {
    return String{use, cell(column, y), picture, Align::Right, arial(7)};
}

// The price list's name runs across the name, stock and unit columns, which this line does not
// use: x 500 and width 1868 + 700 + 350 - 220 = 2698 end at 3198, 20 before kCenaPrzed. The 220 is
// the indent of 200 plus the usual right inset, so the two must change together.
Band pozycje2() {
    return Band{"POZYCJE2",
                kLineHeight,
                {
                    String{"GR:CENA",
                           {kNazwa.x + 200, 0, kNazwa.width + kStan.width + kJm.width - 220, 170},
                           "@s50",
                           Align::Left,
                           arial(7, false, true)},
                    money("GR:S_CENA", kCenaPrzed, "@n14_`2"),
                    money("GR:N_CENA", kCenaPo, "@n14_`2"),
                    money("GR:S_WARTOSC", kWartoscPrzed, "@n14_`2"),
                    money("GR:N_WARTOSC", kWartoscPo, "@n14_`2"),
                    money("GR:ROZNICA", kRoznica, "@n-14_`2"),
                    String{"GR:WAL", cell(kWaluta, 0), "@s3", Align::Center, arial(7)},
                }};
}

// The rule is at 20 and the figures at 70, ending at 240 within 300. Only the value columns and
// the difference are summed; "Razem:" takes the price-after column, directly left of the first
// total.
Band pozycje3() {
    return Band{
        "POZYCJE3",
        300,
        {
            Line{"LINE_RAZEM", {0, 20, kWidth, 0}},
            Caption{"STRING_RAZEM", cell(kCenaPo, 70), "Razem:", Align::Right, arial(7, true)},
            money("GS:W_N_PRZED", kWartoscPrzed, kAmountSigned16, 70),
            money("GS:W_N_PO", kWartoscPo, kAmountSigned16, 70),
            money("GS:W_ROZNICY", kRoznica, kAmountSigned16, 70),
        }};
}

// The dotted lines start at 700 so that the space above them is left for handwriting. Each label
// begins at 880, 10 below the dots that end at 870, and has their x and width, so both stay
// centred on the same axis.
Band podsumowanie() {
    constexpr const char* kDots = "..................................................";
    return Band{
        "PODSUMOWANIE",
        1100,
        {
            Caption{"STRING_KROPKI1", {300, 700, 2800, 170}, kDots, Align::Center, arial(8)},
            Caption{"STRING_KOMISJA",
                    {300, 880, 2800, 170},
                    "Podpisy osób z komisji",
                    Align::Center,
                    arial(7)},
            Caption{"STRING_KROPKI2", {4200, 700, 2800, 170}, kDots, Align::Center, arial(8)},
            Caption{"STRING_PIECZEC",
                    {4200, 880, 2800, 170},
                    "Podpis i  pieczęć",
                    Align::Center,
                    arial(7)},
        }};
}

// Placed outside the body, 100 below its end at 10950. The page number comes first here, then the
// rule at 190 and the program text at 220, which ends at 380 within the footer's 400. With the
// text on its own row, it can use the whole width without meeting the page number.
Band stopka() {
    return pageFooter(
        "STOPKA", {500, 11050, kWidth, 400},
        {
            Caption{"STRING_STRONA", {5900, 0, 450, 160}, "Strona", Align::Left, arial(7)},
            String{"REPORTPAGENUMBER",
                   {6350, 0, 300, 160},
                   "@n3",
                   Align::Left,
                   arial(7),
                   pageNumber()},
            String{"CPCSPGOFPGSTR", {6650, 0, 618, 160}, "@s10", Align::Left, arial(7)},
            Line{"LINE_STOPKA", {0, 190, kWidth, 0}},
            String{name(c::kFooterText), {0, 220, kWidth, 160}, "@s255", Align::Left, arial(6)},
        });
}

}  // namespace

// Created on the first call and shared by later ones, so it must stay free of values that belong
// to a single document. The title member is left at its default; the heading that is printed comes
// from the control c::kTitle, filled as a value. A new band function has no effect until it is
// added to this list.
const report::Layout& przecenaLayout() {
    static const Layout layout{
        .body = {500, 500, kWidth, 10450},
        .font = arial(8),
        .bands = {naglowekDokumentu(), naglowekPozycji(), pozycje(), pozycje1(), pozycje2(),
                  pozycje3(), podsumowanie(), stopka()},
    };
    return layout;
}

}  // namespace qv::stock
