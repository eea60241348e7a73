// The printed layouts of the two statements of returns, A4 landscape: the title, the header
// information, the column captions in the shaded box BOX1:2 (the identifier's caption under the
// article's), the line of an item, its identifier line, the totals in the shaded box BOX3:2,
// and the page footer with the program's footer and the page of pages. The statement of
// returns from customers has a sale and a purchase pair of columns; that of returns to
// suppliers the purchase price and value alone.

#include "analyses/analysis_layout.h"
#include "analyses/zwroty.h"
#include "framework/printout/layout_kit.h"

namespace qv::analyses {
namespace {

using namespace qv::report;
using framework::printout::arial;
using framework::printout::kAmountSigned14;
using framework::printout::kLandscapeWidth;
using framework::printout::kShade;

// The width that bands and shaded boxes span. Both column sets below end at 10938, so a column
// added or widened has to take its room from a neighbour.
constexpr std::int32_t kWidth = kLandscapeWidth;
// The picture of R_ILOSC alone: printLine reads quantities to four places, while prices and values
// are read to two and use kAmountSigned14.
constexpr const char* kQuantity = "@n-14_`4";

// A vertical strip of the table, shared by its heading caption, its line control and its total, so
// that moving the strip moves all of them together.
struct Column {
    std::int32_t x;
    std::int32_t width;
};
// The columns of the returns from customers stand edge to edge: each x is the previous x plus its
// width, as 400 + 750 = 1150 for kDokument. A changed width means shifting every column to its
// right.
constexpr Column kLp{0, 400};
constexpr Column kData{400, 750};
constexpr Column kDokument{1150, 1400};
constexpr Column kKontrahent{2550, 1700};
constexpr Column kArtykul{4250, 2000};
constexpr Column kJed{6250, 450};
constexpr Column kIlosc{6700, 900};
constexpr Column kSCena{7600, 800};
constexpr Column kSWartosc{8400, 900};
constexpr Column kZCena{9300, 750};
constexpr Column kZWartosc{10050, 888};

// Insets the strip by 20 on both sides, which keeps 40 between the texts of neighbouring columns.
// kData at y 10 becomes x 420, width 710, height 170.
Rect cell(Column column, std::int32_t y, std::int32_t height = 170) {
    return {column.x + 20, y, column.width - 40, height};
}

// Bold centred heading text over a column; the box is the same cell the line's control uses, so
// the two stay aligned.
Caption caption(std::string use, Column column, std::int32_t y, const char* text) {
    return Caption{std::move(use), cell(column, y), text, Align::Center, arial(7, true)};
}

// The title takes what the print date leaves: it ends at kWidth - 2600, 100 short of the date's
// caption, and the date itself runs from kWidth - 1150 to the right edge. DATAWYDRUKU is filled by
// setHeading.
Band naglowekRaportuP(const char* title) {
    return Band{
        "NAGLOWEKRAPORTUP",
        500,
        {
            Caption{
                "STRING_TYTUL", {0, 0, kWidth - 2600, 250}, title, Align::Left, arial(12, true)},
            Caption{"STRING_WYDRUKOWANO",
                    {kWidth - 2500, 0, 1300, 170},
                    "Wydrukowano dnia:",
                    Align::Left,
                    arial(8)},
            String{"DATAWYDRUKU", {kWidth - 1150, 0, 1150, 170}, "@d17", Align::Left, arial(8)},
        }};
}

// Three prompt and value rows 200 apart, shared by both statements. The control names are the ones
// setHeading sets, so renaming one here needs the same change there.
Band informacjaNaglowkowa() {
    // Prompts are 1000 wide and values start at 1050, so a longer prompt text needs both numbers
    // changed.
    auto prompt = [](const char* use, std::int32_t y, const char* text) {
        return Caption{use, {0, y, 1000, 170}, text, Align::Left, arial(8)};
    };
    auto value = [](const char* use, std::int32_t y, const char* picture) {
        return String{use, {1050, y, kWidth - 1050, 170}, picture, Align::Left, arial(8, true)};
    };
    // UWAGI has no prompt and spans the full width; it holds the access note and has text only
    // when prepareStatement found an access filter.
    return Band{"INFORMACJANAGLOWKOWA",
                900,
                {
                    prompt("STRING_FIRMA", 0, "Firma:"),
                    value("NFIRMY", 0, "@s50"),
                    prompt("STRING_MAGAZYN", 200, "Magazyn:"),
                    value("NMAGAZYNU", 200, "@s50"),
                    prompt("STRING_ZAKRES", 400, "Zakres dat:"),
                    value("GLO:ZAKRESOPIS", 400, "@s100"),
                    String{"UWAGI", {0, 620, kWidth, 170}, "@s200", Align::Left, arial(8, true)},
                }};
}

// Captions in two rows inside the box of height 420: kTop covers 30 to 200 and kBottom 220 to 390.
// "Sprzedaż" and "Zakup" each span a price and value pair, for sales x 7600 and width 800 + 900 =
// 1700, with the pair's own captions below. OPISLINII sits under the article caption and is filled
// at run time, as its text depends on DrukujIndeks.
Band naglowek() {
    constexpr std::int32_t kTop = 30;
    constexpr std::int32_t kBottom = 220;
    return Band{"NAGLOWEK",
                440,
                {
                    Box{"BOX1:2", {0, 0, kWidth, 420}, kBlack, kShade},
                    caption("STRING_LP", kLp, kTop, "Lp"),
                    caption("STRING_DATA", kData, kTop, "Data"),
                    caption("STRING_DOKUMENT", kDokument, kTop, "Dokument"),
                    caption("STRING_KONTRAHENT", kKontrahent, kTop, "Nazwa kontrahenta"),
                    caption("STRING_ARTYKUL", kArtykul, kTop, "Nazwa artykułu"),
                    String{"OPISLINII", cell(kArtykul, kBottom), "@s20", Align::Center,
                           arial(7, false, true)},
                    caption("STRING_JED", kJed, kTop, "Jed.m."),
                    caption("STRING_ILOSC", kIlosc, kTop, "Ilość"),
                    Caption{"STRING_SPRZEDAZ",
                            {kSCena.x, kTop, kSCena.width + kSWartosc.width, 170},
                            "Sprzedaż",
                            Align::Center,
                            arial(7, true)},
                    caption("STRING_S_CENA", kSCena, kBottom, "Cena(zł)"),
                    caption("STRING_S_WARTOSC", kSWartosc, kBottom, "Wartość(zł)"),
                    Caption{"STRING_ZAKUP",
                            {kZCena.x, kTop, kZCena.width + kZWartosc.width, 170},
                            "Zakup",
                            Align::Center,
                            arial(7, true)},
                    caption("STRING_Z_CENA", kZCena, kBottom, "Cena(zł)"),
                    caption("STRING_Z_WARTOSC", kZWartosc, kBottom, "Wartość(zł)"),
                }};
}

// A right-aligned number of an item line. Its right edge is the column's end less 20, 8380 for
// kSCena, so the digits line up down the page.
String amount(const char* use, Column column, const char* picture = kAmountSigned14,
              bool bold = false) {
    return String{use, cell(column, 10), picture, Align::Right, arial(7, bold)};
}

// The item line of the returns from customers. The control names must match those printLine sets
// before it prints this band; cells start at 10 and end at 180 within a height of 200.
Band pozycja() {
    return Band{
        "POZYCJA",
        200,
        {
            String{"LP", cell(kLp, 10), "@n4", Align::Right, arial(7)},
            String{"R_DATA", cell(kData, 10), "@d17", Align::Left, arial(7)},
            String{"R_NUMER", cell(kDokument, 10), "@s30", Align::Left, arial(7)},
            String{"R_NAZWA_KONTRAHENTA", cell(kKontrahent, 10), "@s50", Align::Left, arial(7)},
            String{"R_NAZWA_ARTYKULU", cell(kArtykul, 10), "@s50", Align::Left, arial(7)},
            String{"R_JED", cell(kJed, 10), "@s10", Align::Left, arial(7)},
            amount("R_ILOSC", kIlosc, kQuantity),
            amount("R_S_CENA", kSCena),
            amount("R_S_WARTOSC", kSWartosc),
            amount("R_Z_CENA", kZCena),
            amount("R_Z_WARTOSC", kZWartosc),
        }};
}

// The identifier line, a band of its own because printLine prints it only when DrukujIndeks is not
// 0 and the identifier is not blank; other items take no extra space. The column is a parameter
// since the article starts at 4250 in one statement and at 400 in the other.
Band pozycja1(Column artykul) {
    return Band{"POZYCJA1",
                180,
                {String{"R_INDEKS_ARTYKULU", cell(artykul, 0), "@s20", Align::Left,
                        arial(7, false, true)}}};
}

// The final total: the caption in a shaded box, each total under its column.
struct Total {
    // The name under which processRecord sets the sum.
    const char* use;
    // The column whose values are summed, which places the total beneath them.
    Column column;
};
// The box and caption are fixed and the totals vary: two for customers, one for suppliers. The
// caption ends at 4100, well left of the first total column, so they share one row at y 110.
Band podsumowanie(std::initializer_list<Total> totals) {
    Band band{"PODSUMOWANIE",
              380,
              {
                  Box{"BOX3:2", {0, 60, kWidth, 280}, kBlack, kShade},
                  Caption{"STRING_PODSUMOWANIE",
                          {100, 110, 4000, 170},
                          "PODSUMOWANIE KOŃCOWE",
                          Align::Left,
                          arial(8, true)},
              }};
    for (const Total& total : totals) {
        // Uses the same cell and picture as the item amounts, so S_S_WARTOSC gets x 8420 and width
        // 860, exactly under R_S_WARTOSC.
        band.controls.push_back(String{total.use, cell(total.column, 110), kAmountSigned14,
                                       Align::Right, arial(7, true)});
    }
    return band;
}

// The returns to suppliers: the article first, the purchase price and value last.
namespace dostawcy {

// Inside this namespace these names hide the outer columns of the same name, while Column, cell,
// caption and amount are still the shared ones. A column missing here would silently resolve to
// the customers' position.
constexpr Column kLp{0, 400};
constexpr Column kArtykul{400, 2500};
constexpr Column kDokument{2900, 1400};
constexpr Column kKontrahent{4300, 2400};
constexpr Column kData{6700, 750};
constexpr Column kIlosc{7450, 1000};
constexpr Column kJed{8450, 500};
constexpr Column kZCena{8950, 950};
constexpr Column kZWartosc{9900, 1038};

// The title with a rule under it.
Band naglowekRaportuP() {
    // The qualification is needed: the function being defined hides the outer one of the same
    // name. The rule goes in at y 300, below the title, which ends at 250, and inside the band's
    // height of 500.
    Band band = qv::analyses::naglowekRaportuP("Zestawienie zwrotów do dostawców");
    band.controls.push_back(Line{"LINE_TYTUL", {0, 300, kWidth, 0}});
    return band;
}

// Without paired columns the captions need one row, set at 60 to sit lower in the box. The article
// caption alone stays at 30, ending at 200, because at 60 it would reach 230 and run into
// OPISLINII at 220.
Band naglowek() {
    constexpr std::int32_t kTop = 60;
    constexpr std::int32_t kBottom = 220;
    return Band{"NAGLOWEK",
                440,
                {
                    Box{"BOX1:2", {0, 0, kWidth, 420}, kBlack, kShade},
                    caption("STRING_LP", kLp, kTop, "Lp."),
                    caption("STRING_ARTYKUL", kArtykul, 30, "Nazwa artykułu"),
                    String{"OPISLINII", cell(kArtykul, kBottom), "@s20", Align::Center,
                           arial(7, false, true)},
                    caption("STRING_DOKUMENT", kDokument, kTop, "Dokument"),
                    caption("STRING_KONTRAHENT", kKontrahent, kTop, "Kontrahent"),
                    caption("STRING_DATA", kData, kTop, "Data"),
                    caption("STRING_ILOSC", kIlosc, kTop, "Ilość"),
                    caption("STRING_JED", kJed, kTop, "Jed.m."),
                    caption("STRING_Z_CENA", kZCena, kTop, "Cena zakupu"),
                    caption("STRING_Z_WARTOSC", kZWartosc, kTop, "Wartość(zł)"),
                }};
}

// Carries no R_S_ controls, as this statement has no sale amounts; the names follow what the
// suppliers' printLine sets.
Band pozycja() {
    return Band{
        "POZYCJA",
        200,
        {
            String{"LP", cell(kLp, 10), "@n4", Align::Right, arial(7)},
            String{"R_NAZWA_ARTYKULU", cell(kArtykul, 10), "@s50", Align::Left, arial(7)},
            String{"R_NUMER", cell(kDokument, 10), "@s30", Align::Left, arial(7)},
            String{"R_NAZWA_KONTRAHENTA", cell(kKontrahent, 10), "@s50", Align::Left, arial(7)},
            String{"R_DATA", cell(kData, 10), "@d17", Align::Left, arial(7)},
            amount("R_ILOSC", kIlosc, kQuantity),
            String{"R_JED", cell(kJed, 10), "@s10", Align::Left, arial(7)},
            amount("R_Z_CENA", kZCena),
            amount("R_Z_WARTOSC", kZWartosc),
        }};
}

}  // namespace dostawcy

}  // namespace

// Built once, on the first call, and kept until the program ends, so the returned reference stays
// valid and later runs share the same layout.
const report::Layout& zwrotyDoOdbiorcowLayout() {
    static const Layout layout = [] {
        Layout l;
        l.title = "Zestawienie zwrotów od odbiorców";
        l.landscape = true;
        l.body = {400, 400, kWidth, 7050};
        l.font = arial(8);
        // processRecord prints the bands by name, so each name it uses must be in this list.
        // pozycja1 gets this statement's article column.
        l.bands = {naglowekRaportuP("Zestawienie zwrotów od odbiorców"),
                   informacjaNaglowkowa(),
                   naglowek(),
                   pozycja(),
                   pozycja1(kArtykul),
                   podsumowanie({{"S_S_WARTOSC", kSWartosc}, {"S_Z_WARTOSC", kZWartosc}}),
                   pageFooterBand({"STOPKA", "LINE_STOPKA", "STOPKA", "@s100", true})};
        return l;
    }();
    return layout;
}

// No title of its own: the run names it after the procedure.
const report::Layout& zwrotyDoDostawcowLayout() {
    static const Layout layout = [] {
        Layout l;
        l.landscape = true;
        l.body = {400, 400, kWidth, 7050};
        l.font = arial(8);
        // Band and control names match the customers' layout wherever setHeading reaches them,
        // BOX1:2, BOX3:2 and the purchase controls included; a rename here would break the shared
        // code.
        l.bands = {dostawcy::naglowekRaportuP(),
                   informacjaNaglowkowa(),
                   dostawcy::naglowek(),
                   dostawcy::pozycja(),
                   pozycja1(dostawcy::kArtykul),
                   podsumowanie({{"S_Z_WARTOSC", dostawcy::kZWartosc}}),
                   pageFooterBand({"STOPKA", "LINE_STOPKA", "STOPKA", "@s100", true})};
        return l;
    }();
    return layout;
}

}  // namespace qv::analyses
