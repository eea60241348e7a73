// The printed layout of the register of issue documents: A4 landscape; the title with the
// option lines and the shaded column headings, printed once before the first line; one line per
// document; the totals in a shaded box; the page footer with the program's footer and the page
// of pages on every page.

#include "analyses/zestaw_dok_mag.h"
#include "framework/printout/layout_kit.h"

namespace qv::analyses {
namespace {

using namespace qv::report;
using framework::printout::arial;
using framework::printout::kAmountSigned14;
using framework::printout::kShade;

// Builds the register's printed page on one fixed grid: the Column constants give each field an x
// and a width, and small helpers turn them into rectangles, captions and number fields. Headings,
// document lines and totals are placed through the same constants, so a figure stays under its
// caption and above its total. zestawDokMagLayout gathers the bands into one Layout, which is
// built on the first call and shared afterwards. No value is computed here; the bands only name
// the fields and give their place, format and font.
constexpr std::int32_t kWidth = 10800;
constexpr std::int32_t kLine = 170;

struct Column {
    std::int32_t x;
    std::int32_t width;
};

// Each column starts where the one before it ends, and the last ends at 10300 + 500 = 10800, which
// is kWidth. Widening one column means moving all those to its right and taking the same amount
// from another.
constexpr Column kLp{0, 400};
constexpr Column kDmNumer{400, 1100};
constexpr Column kDmData{1500, 650};
constexpr Column kDhNumer{2150, 1100};
constexpr Column kDhData{3250, 650};
constexpr Column kZakup{3900, 800};
constexpr Column kNetto{4700, 800};
constexpr Column kBrutto{5500, 800};
constexpr Column kRNetto{6300, 800};
constexpr Column kRBrutto{7100, 800};
constexpr Column kR2Netto{7900, 800};
constexpr Column kR2Brutto{8700, 800};
constexpr Column kZysk{9500, 800};
constexpr Column kMarza{10300, 500};

// Shared by the margin of a line and the margin of the totals, so both print in the same format.
constexpr const char* kPercent = "@n-8_`2";
constexpr std::int32_t kHeadingHeight = 720;

// Leaves 20 free on each side, so neighbouring columns stay 40 apart: kLp, 400 wide from 0, gives
// a field from 20 to 380, and kDmNumer starts its own at 420.
Rect cell(Column c, std::int32_t y, std::int32_t height = kLine) {
    return {c.x + 20, y, c.width - 40, height};
}
// A heading caption over one column, or over two (from `c` to the end of `last`).
Caption heading(std::string use, Column c, std::int32_t y, const char* text) {
    return Caption{std::move(use), cell(c, y), text, Align::Center, arial(7, true)};
}
// The width runs to the right edge of the last column's own cell. For kDmNumer to kDmData it is
// 1500 + 650 - 400 - 40 = 1710, from 420 to 2130, which is also where cell(kDmData) ends. `last`
// must lie to the right of `c`.
Caption headingOver(std::string use, Column c, Column last, std::int32_t y, const char* text) {
    return Caption{std::move(use),
                   {c.x + 20, y, last.x + last.width - c.x - 40, kLine},
                   text,
                   Align::Center,
                   arial(7, true)};
}
// The defaults suit a document line; the totals pass their own y and bold. Both use one format, so
// a column's figures and its sum look alike.
String amount(std::string use, Column c, std::int32_t y = 15, bool bold = false) {
    return String{std::move(use), cell(c, y), kAmountSigned14, Align::Right, arial(7, bold)};
}

// The right-hand parts end at the page grid's edge: the date at 9950 + 850 and the option values
// at 1850 + 8950, both 10800. The two option texts share the same top and are both resizable, the
// prompts on the left and their values on the right.
Band naglowekRaportu() {
    return Band{
        "NAGLOWEKRAPORTUP",
        900,
        {Caption{"STRING_TYTUL",
                 {0, 0, 7000, 320},
                 "Rejestr dokumentów rozchodowych",
                 Align::Left,
                 arial(14, true)},
         Caption{"STRING_WYDRUKOWANO", {8800, 0, 1100, 170}, "Wydrukowano", Align::Right, arial(7)},
         String{"REPORTRUNDATE", {9950, 0, 850, 170}, "@d17", Align::Right, arial(7)},
         Line{"LINE_TYTUL", {0, 380, kWidth, 0}},
         Text{.use = "OPISPROMPT",
              .at = {0, 450, 1800, 170},
              .font = arial(8, true),
              .resize = true},
         Text{.use = "OPISWARTOSC", .at = {1850, 450, 8950, 170}, .resize = true}}};
}

// The heading has four text rows, at 40, 210, 380 and 550. Group captions take up to three of
// them, and `second` is the fourth, which holds the Numer, Data, Netto and Brutto captions. That
// row ends at 550 + 170 = 720, exactly the box height, so another row needs a larger
// kHeadingHeight. The band adds 60 below the box.
Band naglowek() {
    constexpr std::int32_t top = 40;
    constexpr std::int32_t second = 40 + 3 * kLine;
    return Band{
        "NAGLOWEK",
        kHeadingHeight + 60,
        {Box{"BOX_NAGLOWEK", {0, 0, kWidth, kHeadingHeight}, kBlack, kShade},
         heading("STRING_LP", kLp, top, "Lp"),
         headingOver("STRING_DM", kDmNumer, kDmData, top, "Dokument magazynowy"),
         heading("STRING_DM_NUMER", kDmNumer, second, "Numer"),
         heading("STRING_DM_DATA", kDmData, second, "Data"),
         headingOver("STRING_DH", kDhNumer, kDhData, top, "Dokument handlowy"),
         heading("STRING_DH_NUMER", kDhNumer, second, "Numer"),
         heading("STRING_DH_DATA", kDhData, second, "Data"),
         heading("STRING_ZAKUP1", kZakup, top, "Wartość "),
         heading("STRING_ZAKUP2", kZakup, top + kLine, "zakupu netto"),
         headingOver("STRING_R0_1", kNetto, kBrutto, top, "Wartość sprzedaży"),
         headingOver("STRING_R0_2", kNetto, kBrutto, top + kLine, "bez uwzględniania rabatów"),
         heading("STRING_R0_NETTO", kNetto, second, "Netto"),
         heading("STRING_R0_BRUTTO", kBrutto, second, "Brutto"),
         headingOver("STRING_R1_1", kRNetto, kRBrutto, top, "Wartość sprzedaży"),
         headingOver("STRING_R1_2", kRNetto, kRBrutto, top + kLine, "uwzględniając rabaty"),
         headingOver("STRING_R1_3", kRNetto, kRBrutto, top + 2 * kLine, "w pozycjach dokumentów"),
         heading("STRING_R1_NETTO", kRNetto, second, "Netto"),
         heading("STRING_R1_BRUTTO", kRBrutto, second, "Brutto"),
         headingOver("STRING_R2_1", kR2Netto, kR2Brutto, top, "Wartość sprzedaży "),
         headingOver("STRING_R2_2", kR2Netto, kR2Brutto, top + kLine, "uwzględniając wszystkie"),
         headingOver("STRING_R2_3", kR2Netto, kR2Brutto, top + 2 * kLine, "rabaty (z faktur)"),
         heading("STRING_R2_NETTO", kR2Netto, second, "Netto"),
         heading("STRING_R2_BRUTTO", kR2Brutto, second, "Brutto"),
         heading("STRING_ZYSK", kZysk, top, "Zysk netto"),
         heading("STRING_MARZA1", kMarza, top, "Marża"),
         heading("STRING_MARZA2", kMarza, top + kLine, "%")}};
}

// The text starts at 15 and is 170 high in a band of 200, which leaves 15 above and below. Each
// field uses the column constant of its heading, so a new column needs an entry here, in naglowek
// and, if it is summed, in podsumowanie.
Band pozycja() {
    return Band{
        "POZYCJA",
        kLine + 30,
        {String{"LP", cell(kLp, 15), "@n_6", Align::Right, arial(7)},
         String{"DM_NUMER", cell(kDmNumer, 15), "@s16", Align::Left, arial(7)},
         String{"DM_DATA", cell(kDmData, 15), "@d17b", Align::Left, arial(7)},
         String{"DH_NUMER", cell(kDhNumer, 15), "@s16", Align::Left, arial(7)},
         String{"DH_DATA", cell(kDhData, 15), "@d17b", Align::Left, arial(7)},
         amount("R_Z_NETTO", kZakup), amount("R_NETTO", kNetto), amount("R_BRUTTO", kBrutto),
         amount("R_R_NETTO", kRNetto), amount("R_R_BRUTTO", kRBrutto),
         amount("R_R2_NETTO", kR2Netto), amount("R_R2_BRUTTO", kR2Brutto), amount("R_ZYSK", kZysk),
         String{"R_ZYSKPR", cell(kMarza, 15), kPercent, Align::Right, arial(7)}}};
}

// The box runs from 20 to 270 and the text from 60 to 230, so there is 40 of shading above and
// below it. The caption may be 3000 wide because the first sum starts only at kZakup, 3900; number
// and date columns have no total.
Band podsumowanie() {
    constexpr std::int32_t y = 60;
    return Band{"PODSUMOWANIE",
                kLine + 160,
                {Box{"BOX_PODSUMOWANIE", {0, 20, kWidth, kLine + 80}, kBlack, kShade},
                 Caption{"STRING_PODSUMOWANIE",
                         {100, y, 3000, kLine},
                         "PODSUMOWANIE",
                         Align::Left,
                         arial(7, true)},
                 amount("S_Z_NETTO", kZakup, y, true), amount("S_NETTO", kNetto, y, true),
                 amount("S_BRUTTO", kBrutto, y, true), amount("S_R_NETTO", kRNetto, y, true),
                 amount("S_R_BRUTTO", kRBrutto, y, true), amount("S_R2_NETTO", kR2Netto, y, true),
                 amount("S_R2_BRUTTO", kR2Brutto, y, true), amount("S_ZYSK", kZysk, y, true),
                 String{"S_ZYSKPR", cell(kMarza, y), kPercent, Align::Right, arial(7, true)}}};
}

Band pageFooter() {
    return framework::printout::landscapePageFooter("STOPKA");
}

}  // namespace

// The local static is initialised once, even if several threads make the first call together, and
// lives until the program ends, so callers may keep the reference. It is const: anything that must
// differ between runs has to reach the fields from outside this layout.
const report::Layout& zestawDokMagLayout() {
    static const Layout layout = [] {
        Layout l;
        // The same words stand in the STRING_TYTUL caption of naglowekRaportu; a renamed report
        // needs both changed.
        l.title = "Rejestr dokumentów rozchodowych";
        l.landscape = true;
        // The body is kWidth wide, the same constant the boxes, the title rule and the column grid
        // are fitted to.
        l.body = {400, 400, kWidth, 7050};
        l.font = arial(8);
        l.bands = {naglowekRaportu(), naglowek(), pozycja(), podsumowanie(), pageFooter()};
        return l;
    }();
    return layout;
}

}  // namespace qv::analyses
