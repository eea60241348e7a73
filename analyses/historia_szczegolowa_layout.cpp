// The printed layouts of the detailed histories: A4 portrait; the heading with the option
// lines, the column captions once at the top of the first page, the group and article
// headings, the position lines, the article, group and final summaries and the page footer.
// The receipts show the remaining quantity and its value; the issues the PKWiU code.

#include "analyses/historia_szczegolowa.h"
#include "framework/printout/layout_kit.h"

namespace qv::analyses {
namespace {

using namespace qv::report;
using framework::printout::arial;
using framework::printout::kShade;

constexpr std::int32_t kWidth = framework::printout::kPortraitWidth;
// Height shared by the 7-point controls in the article headings, position lines and summaries, so
// that a row's texts sit level.
constexpr std::int32_t kLine = 170;

// Quantity picture of the summaries. The position line uses "@s20" for its quantities instead,
// because the run hands those over as text and not as numbers.
constexpr const char* kQuantity = "@n-14_`4";
constexpr const char* kMoney = "@n-14_`2";

// A printed column: its left edge inside the band and its full width, before the margins that
// cell() takes off.
struct Column {
    std::int32_t x;
    std::int32_t width;
};

// The columns left to right; a column a history lacks has no width.
struct Columns {
    Column dokMag;
    Column kontrahent;
    Column dokH;
    Column ilosc;
    Column pozostalo;
    Column jedn;
    Column cena;
    Column wartoscBylo;
    Column wartoscPozostalo;
};

// Each x is the previous x plus the previous width (1300 + 1250 = 2550, and so on) up to 6674 +
// 594 = 7268, so changing one width means moving every column to its right.
constexpr Columns kReceiptColumns{
    .dokMag = {0, 1300},
    .kontrahent = {1300, 1250},
    .dokH = {2550, 1300},
    .ilosc = {3850, 650},
    .pozostalo = {4500, 650},
    .jedn = {5150, 350},
    .cena = {5500, 580},
    .wartoscBylo = {6080, 594},
    .wartoscPozostalo = {6674, 594},
};

// The issues reach the same right edge, 6350 + 918 = 7268, without the two remaining-stock
// columns. Those stay {0, 0} and must not be drawn; the band builders below add their controls for
// receipts alone.
constexpr Columns kIssueColumns{
    .dokMag = {0, 1400},
    .kontrahent = {1400, 1600},
    .dokH = {3000, 1400},
    .ilosc = {4400, 700},
    .pozostalo = {0, 0},
    .jedn = {5100, 450},
    .cena = {5550, 800},
    .wartoscBylo = {6350, 918},
    .wartoscPozostalo = {0, 0},
};

// Insets a column by 20 on both sides so that neighbouring texts do not touch: the issues' price
// column {5550, 800} gives a control at 5570, 760 wide. A column of width 0 would come out at -40,
// which is why absent columns are skipped before this call.
Rect cell(Column c, std::int32_t y = 15) {
    return {c.x + 20, y, c.width - 40, kLine};
}

// The left or right part of a column holding two values.
Column firstPart(Column c) {
    // Three fifths in integer arithmetic, for the document number: a column 1300 wide gives 780.
    return {c.x, c.width * 3 / 5};
}
// Takes what firstPart leaves, by subtraction and not as two fifths, so the two parts add up to
// the column whatever the division drops: {2550, 1300} splits into {2550, 780} and {3330, 520}.
Column secondPart(Column c) {
    return {c.x + c.width * 3 / 5, c.width - c.width * 3 / 5};
}

// A bold column caption; y is passed in because the receipts stack some captions on two levels.
Caption caption(const char* use, Column c, std::int32_t y, const char* text,
                Align align = Align::Center) {
    return Caption{use, cell(c, y), text, align, arial(7, true)};
}

// A right-aligned figure, so that decimals line up down the column; the summaries ask for bold,
// the position lines do not.
String number(std::string use, Column c, const char* picture, bool bold = false) {
    return String{std::move(use), cell(c), picture, Align::Right, arial(7, bold)};
}

String text(std::string use, Column c, const char* picture) {
    return String{std::move(use), cell(c), picture, Align::Left, arial(7)};
}

// Title, print date and the option lines. The option labels and their values are two text blocks
// starting at the same height in the same font size, so each label line stands beside its value
// line; changing one block's y or size would set them apart.
Band naglowekRaportu(bool receipts) {
    return Band{
        "NAGLOWEKRAPORTUL",
        600,
        {
            Caption{"STRING_TYTUL",
                    {0, 0, 5000, 300},
                    receipts ? "Historia przychodów towarów" : "Historia rozchodów towarów",
                    Align::Left,
                    arial(12, true)},
            Line{"LINE_TYTUL", {0, 320, kWidth, 0}},
            Caption{"STRING_WYDRUKOWANO",
                    {4700, 0, 1500, 180},
                    "Wydrukowano dnia:",
                    Align::Right,
                    arial(7)},
            String{
                "DATAWYDRUKU", {6250, 0, kWidth - 6250, 180}, "@d17", Align::Left, arial(7, true)},
            Text{"OPISPROMPT", {0, 380, 1300, 180}, "@s200", Align::Left, arial(8), true},
            Text{"OPISWARTOSC",
                 {1350, 380, kWidth - 1350, 180},
                 "@s500",
                 Align::Left,
                 arial(8, true),
                 true},
        }};
}

// The column captions over a shaded box. STRING_KONTRAHENT is looked up by name at run time and
// recaptioned when the grouping is by contractor, so its name has to stay in step with
// customizeReport.
Band naglowek(bool receipts, const Columns& c) {
    std::vector<Control> controls{
        Box{"BOX_NAGLOWEK", {0, 0, kWidth, 400}, kBlack, kShade},
        caption("STRING_DOKMAG", c.dokMag, 110, "Dok. magazynowy,data", Align::Left),
        caption("STRING_KONTRAHENT", c.kontrahent, 110, "Kontrahent", Align::Left),
        caption("STRING_DOKH", c.dokH, 110, "Dokument handlowy, data", Align::Left),
        caption("STRING_ILOSC", c.ilosc, 110, "Ilość"),
        caption("STRING_JEDN", c.jedn, 110, "Jed.m."),
        caption("STRING_CENA", c.cena, 110, "Cena (zł)"),
    };
    if (receipts) {
        controls.push_back(caption("STRING_POZOSTALO", c.pozostalo, 110, "Pozostało"));
        // One caption spans both value columns, 594 + 594 = 1188 wide from 6080, at height 20;
        // "Było" and "Pozostało" stand under it at 210, while the single captions keep the middle
        // height 110.
        controls.push_back(caption(
            "STRING_WARTOSC", {c.wartoscBylo.x, c.wartoscBylo.width + c.wartoscPozostalo.width}, 20,
            "Wartość (zł)"));
        controls.push_back(caption("STRING_BYLO", c.wartoscBylo, 210, "Było"));
        controls.push_back(caption("STRING_WPOZOSTALO", c.wartoscPozostalo, 210, "Pozostało"));
    } else {
        controls.push_back(caption("STRING_WARTOSC", c.wartoscBylo, 110, "Wartość (zł)"));
    }
    return Band{"NAGLOWEK", 420, std::move(controls)};
}

// The group heading. "Kategoria:" is the text for grouping by category; the run replaces it
// through STRING_GRUPA when the groups are contractors.
Band naglowekKategorii() {
    return Band{
        "NAGLOWEKKATEGORII",
        260,
        {
            Caption{"STRING_GRUPA", {0, 30, 1100, 180}, "Kategoria:", Align::Left, arial(8, true)},
            String{"GRUPA", {1150, 30, 5000, 180}, "@s50", Align::Left, arial(8, true)},
            Line{"LINE_GRUPA", {0, 240, kWidth, 0}},
        }};
}

// GRUPA:2 has a use name of its own but is bound to GRUPA, so a single set of GRUPA feeds both the
// group heading and this line.
Band naglowekArtykulu(bool receipts) {
    if (receipts) {
        return Band{
            "NAGLOWEKARTYKULU",
            220,
            {
                Caption{"STRING_ARTYKUL", {0, 20, 500, kLine}, "Artykuł:", Align::Left, arial(7)},
                String{"NAZWA", {520, 20, 2600, kLine}, "@s50", Align::Left, arial(7, true)},
                Caption{"STRING_INDEKS",
                        {3150, 20, 1100, kLine},
                        "Indeks katalogowy:",
                        Align::Left,
                        arial(7)},
                String{"INDEKS", {4270, 20, 1500, kLine}, "@s30", Align::Left, arial(7, true)},
                Caption{
                    "STRING_KATEGORIA", {5800, 20, 500, kLine}, "Kategoria", Align::Left, arial(7)},
                String{"GRUPA:2",
                       {6320, 20, kWidth - 6320, kLine},
                       "@s50",
                       Align::Left,
                       arial(7, true),
                       bind("GRUPA")},
            }};
    }
    // The issues need room for the PKWiU code, so the captions are shorter and the index is held
    // to 20 characters, the length printRow cuts it to; the receipts allow 30.
    return Band{
        "NAGLOWEKARTYKULU",
        220,
        {
            Caption{"STRING_ARTYKUL", {0, 20, 500, kLine}, "Artykuł:", Align::Left, arial(7)},
            String{"NAZWA", {520, 20, 2600, kLine}, "@s50", Align::Left, arial(7, true)},
            Caption{"STRING_INDEKS", {3150, 20, 450, kLine}, "Nr kat.", Align::Left, arial(7)},
            String{"INDEKS", {3620, 20, 1100, kLine}, "@s20", Align::Left, arial(7, true)},
            Caption{"STRING_PKWIU", {4750, 20, 400, kLine}, "PKWiU", Align::Left, arial(7)},
            String{"PKWIU", {5170, 20, 1000, kLine}, "@s18", Align::Left, arial(7, true)},
            Caption{"STRING_KATEGORIA", {6200, 20, 300, kLine}, "Kat.", Align::Left, arial(7)},
            String{"GRUPA:2",
                   {6520, 20, kWidth - 6520, kLine},
                   "@s50",
                   Align::Left,
                   arial(7, true),
                   bind("GRUPA")},
        }};
}

// One document position. The use names are the ones printRow fills, so both sides change together.
// Number and date of a document share one column through firstPart and secondPart; DRUGA stands
// under the caption that switches between contractor and category.
Band pozycja(bool receipts, const Columns& c) {
    std::vector<Control> controls{
        text("NUMERDM", firstPart(c.dokMag), "@s20"),
        text("DATAPOZYCJI", secondPart(c.dokMag), "@d17"),
        text("DRUGA", c.kontrahent, "@s50"),
        text("NUMERDH", firstPart(c.dokH), "@s20"),
        text("DATADOKH", secondPart(c.dokH), "@d17b"),
        String{"ILOSC", cell(c.ilosc), "@s20", Align::Right, arial(7)},
        text("JEDN", c.jedn, "@s10"),
        number("CENA", c.cena, kMoney),
        number("WARTOSCBYLO", c.wartoscBylo, kMoney),
    };
    if (receipts) {
        controls.push_back(String{"POZOSTALO", cell(c.pozostalo), "@s20", Align::Right, arial(7)});
        controls.push_back(number("WARTOSCPOZOSTALO", c.wartoscPozostalo, kMoney));
    }
    return Band{"POZYCJA", 200, std::move(controls)};
}

// A summary of the article (A_), the group (G_) or the report (S_).
Band summary(const char* name, const char* box, const char* captionUse, const char* text,
             const char* keyField, const std::string& prefix, bool receipts, const Columns& c) {
    // The prefix joined to a field name gives the control name that setSums fills, such as "A_" +
    // "SREDNIA" = "A_SREDNIA". The average price sits in the price column, under the prices it
    // summarises.
    std::vector<Control> controls{
        Box{box, {0, 0, kWidth, 220}, kBlack, kShade},
        Caption{captionUse, {30, 20, 1700, kLine}, text, Align::Left, arial(7, true)},
        number(prefix + "ILOSC", c.ilosc, kQuantity, true),
        number(prefix + "SREDNIA", c.cena, kMoney, true),
        number(prefix + "WARTOSCBYLO", c.wartoscBylo, kMoney, true),
    };
    // The article and group summaries name their key beside the caption; the final one passes
    // nullptr and has none. The width stops 30 short of the quantity column: for receipts 1750 +
    // (3850 - 1780) = 3820 against 3850.
    if (keyField != nullptr) {
        controls.push_back(String{
            keyField, {1750, 20, c.ilosc.x - 1780, kLine}, "@s50", Align::Left, arial(7, true)});
    }
    if (receipts) {
        controls.push_back(number(prefix + "POZOSTALO", c.pozostalo, kQuantity, true));
        controls.push_back(number(prefix + "WARTOSCPOZOSTALO", c.wartoscPozostalo, kMoney, true));
    }
    return Band{name, 240, std::move(controls)};
}

// Placed on the page and not in the flow of bands: it starts at 10900, below the body, which ends
// at 500 + 10300 = 10800. A taller body would run into it.
Band pageFooter() {
    return report::pageFooter(
        "STOPKA_STRONY", {500, 10900, kWidth, 300},
        {
            Line{"LINE_STOPKA", {0, 0, kWidth, 0}},
            String{"STOPKA", {0, 40, 5200, 160}, "@s100", Align::Left, arial(6)},
            Caption{
                "STRING_STRONA", {kWidth - 1600, 40, 500, 160}, "Strona", Align::Right, arial(7)},
            String{"REPORTPAGENUMBER",
                   {kWidth - 1050, 40, 400, 160},
                   "@n5",
                   Align::Right,
                   arial(7),
                   pageNumber()},
            Caption{"STRING_SLASH", {kWidth - 620, 40, 100, 160}, "/", Align::Center, arial(7)},
            String{"CPCSPGOFPGSTR", {kWidth - 500, 40, 500, 160}, "@s10", Align::Left, arial(7)},
        });
}

// Builds the layout of one history from its column set. Bands are printed by name, so their order
// here does not decide the printing order, and a renamed band must be renamed in the run's
// printBand calls too.
Layout makeLayout(bool receipts) {
    const Columns& c = receipts ? kReceiptColumns : kIssueColumns;
    Layout l;
    l.title = receipts ? "PrzychodySumaryczneSzczeg_Rap" : "RozchodySumaryczneSzczeg_Rap";
    l.body = {500, 500, kWidth, 10300};
    l.font = arial(8);
    l.bands = {
        naglowekRaportu(receipts),
        naglowek(receipts, c),
        naglowekKategorii(),
        naglowekArtykulu(receipts),
        pozycja(receipts, c),
        summary("PODSUMOWANIEARTYKULU", "BOX_ARTYKUL", "STRING_PODSUMOWANIEARTYKULU",
                "PODSUMOWANIE ARTYKUŁU:", "POPINDEKS", "A_", receipts, c),
        summary("PODSUMOWANIEKATEGORII", "BOX_GRUPA", "STRING_PODSUMOWANIEGRUPY",
                "PODSUMOWANIE KATEGORII:", "POPGRUPA", "G_", receipts, c),
        summary("PODSUMOWANIE", "BOX_KONCOWE", "STRING_PODSUMOWANIE", "PODSUMOWANIE KOŃCOWE",
                nullptr, "S_", receipts, c),
        pageFooter(),
    };
    return l;
}

}  // namespace

// Both layouts are built on the first call, whichever is asked for, and live until the program
// ends, so the returned reference stays valid. They are shared by later runs; changes for one run
// belong on the Report, as customizeReport makes them.
const report::Layout& historiaSzczegolowaLayout(bool receipts) {
    static const Layout receiptLayout = makeLayout(true);
    static const Layout issueLayout = makeLayout(false);
    return receipts ? receiptLayout : issueLayout;
}

}  // namespace qv::analyses
