// The printed layout of the state of deliveries: A4 landscape; the heading with the description
// of the run, the column captions, a group's and an article's headers, one line per delivery,
// the summaries of an article, a group and the whole printout, and the page footer.

#include "framework/printout/layout_kit.h"
#include "stock/stan_dostaw.h"

namespace qv::stock {
namespace {

using namespace qv::report;
using framework::printout::arial;
using framework::printout::kShade;

// The columns below fill this width exactly: the last starts at 9900 and is 900 wide. The page
// body takes the same width, so a box of kWidth reaches from edge to edge.
constexpr std::int32_t kWidth = 10800;
constexpr std::int32_t kLine = 170;

// A slot across the band, measured from its left edge. The slots lie side by side, so widening one
// means moving the x of those to its right and taking the same amount from another to stay within
// kWidth.
struct Column {
    std::int32_t x;
    std::int32_t width;
};

constexpr Column kInnaNazwa{0, 2000};
constexpr Column kNumerDm{2000, 1200};
constexpr Column kDataDm{3200, 700};
constexpr Column kNumerDh{3900, 1200};
constexpr Column kDataDh{5100, 700};
constexpr Column kBylo{5800, 900};
constexpr Column kPozostalo{6700, 900};
constexpr Column kJed{7600, 500};
constexpr Column kCena{8100, 900};
constexpr Column kWartosc{9000, 900};
constexpr Column kWartoscPoz{9900, 900};

// For the quantities of the summaries. The delivery lines receive theirs as text and use a string
// picture instead.
constexpr const char* kQuantity = "@n-14_`4";
constexpr const char* kMoney = "@n-14_`2";

// One column covering two neighbours and what lies between, for a caption above both.
// span(kWartosc, kWartoscPoz) gives x 9000 and width 9900 + 900 - 9000 = 1800.
Column span(Column first, Column last) {
    return {first.x, last.x + last.width - first.x};
}

// Insets the column by 30 on either side so that neighbouring texts do not touch: kCena (8100,
// 900) becomes x 8130 and width 840. With the default y of 15 a line ends at 185, inside the 190
// of a delivery line.
Rect cell(Column c, std::int32_t y = 15) {
    return {c.x + 30, y, c.width - 60, kLine};
}

Caption caption(const char* use, Column c, std::int32_t y, const char* text,
                Align align = Align::Center) {
    return Caption{use, cell(c, y), text, align, arial(7, true)};
}

String text(const char* use, Column c, const char* picture, Align align = Align::Left) {
    return String{use, cell(c), picture, align, arial(7)};
}

// Takes the control name as a string by value because summary() composes it from a prefix at run
// time; the other helpers get literals.
String number(std::string use, Column c, const char* picture) {
    return String{std::move(use), cell(c), picture, Align::Right, arial(7, true)};
}

// The two description texts start at the same height and share the font size, so label n stands
// level with value n. They are one line high here and marked to resize, since the run fills them
// with one line per setting.
Band naglowekRaportuL() {
    return Band{
        "NAGLOWEKRAPORTUL",
        520,
        {
            Caption{"STRING_TYTUL",
                    {0, 0, 7000, 300},
                    "Stan dostaw towarów",
                    Align::Left,
                    arial(12, true)},
            Caption{"STRING_WYDRUKOWANO",
                    {8200, 0, 1500, 180},
                    "Wydrukowano dnia:",
                    Align::Right,
                    arial(7)},
            String{"DATAWYDRUKU", {9750, 0, 1050, 180}, "@d17", Align::Left, arial(7, true)},
            Text{.use = "OPISPROMPT",
                 .at = {0, 340, 1400, 170},
                 .picture = "@s199",
                 .font = arial(8),
                 .resize = true},
            Text{.use = "OPISWARTOSC",
                 .at = {1450, 340, 9350, 170},
                 .picture = "@s499",
                 .font = arial(8, true),
                 .resize = true},
        }};
}

// Two storeys of captions: one that stands alone sits at 110, in the middle of the box, while the
// value columns have a common caption at 20 and their own at 210. The lower one ends at 380,
// within the 400 of the box.
Band naglowek() {
    Band band{"NAGLOWEK",
              420,
              {
                  Box{"BOX1", {0, 0, kWidth, 400}, kBlack, kShade},
                  caption("STRING_KONTRAHENT", kInnaNazwa, 110, "Kontrahent", Align::Left),
                  caption("STRING_DOKMAG", span(kNumerDm, kDataDm), 110, "Dok. magazynowy,data"),
                  caption("STRING_DOKHAN", span(kNumerDh, kDataDh), 110, "Dokument handlowy, data"),
                  caption("STRING_ILOSC", kBylo, 110, "Ilość"),
                  caption("STRING_POZOSTALO", kPozostalo, 110, "Pozostało"),
                  caption("STRING_JED", kJed, 110, "Jed.m."),
                  caption("STRING_CENA", kCena, 110, "Cena (zł)"),
                  caption("STRING_WARTOSC", span(kWartosc, kWartoscPoz), 20, "Wartość (zł)"),
                  caption("STRING_BYLO", kWartosc, 210, "Było"),
                  caption("STRING_WARTOSCPOZ", kWartoscPoz, 210, "Pozostało"),
              }};
    // Set on the finished band because the initialiser above stops at the controls.
    band.heading = true;
    return band;
}

// Printed when the articles are grouped at all. The caption is the category's wording; the run
// replaces it when the grouping is by contractor.
Band naglowekKategorii() {
    return Band{
        "NAGLOWEKKATEGORII",
        260,
        {
            Caption{"STRING_NAGLOWEKKATEGORII",
                    {0, 50, 1300, 180},
                    "Kategoria:",
                    Align::Left,
                    arial(9, true)},
            String{"NAZWAGRUPY", {1350, 50, 9450, 180}, "@s50", Align::Left, arial(9, true)},
        }};
}

// Three pairs of a plain label and a bold value. The last value ends at 8920 + 1880 = 10800, the
// full width, so a longer label has to take its room from a neighbour.
Band naglowekArtykulu() {
    const Font label = arial(7);
    const Font value = arial(7, true);
    return Band{
        "NAGLOWEKARTYKULU",
        220,
        {
            Caption{"STRING_KATEGORIA", {0, 20, 700, kLine}, "Kategoria", Align::Left, label},
            String{"ART_GRUPA", {720, 20, 3000, kLine}, "@s50", Align::Left, value},
            Caption{"STRING_ARTYKUL", {3750, 20, 600, kLine}, "Artykuł:", Align::Left, label},
            String{"ART_NAZWA", {4370, 20, 3400, kLine}, "@s50", Align::Left, value},
            Caption{
                "STRING_INDEKS", {7800, 20, 1100, kLine}, "Indeks katalogowy:", Align::Left, label},
            String{"ART_INDEKS", {8920, 20, 1880, kLine}, "@s30", Align::Left, value},
        }};
}

// The quantities and dates arrive as ready text, hence their string pictures, and the quantities
// are aligned right to stand over the figures of the summaries. Price and the two values arrive as
// numbers. These three names are repeated in kPriceFields, so renaming one here without the list
// would leave it visible to users who may not see purchase prices.
Band pozycja() {
    return Band{"POZYCJA",
                190,
                {
                    text("RAP:INNANAZWA", kInnaNazwa, "@s50"),
                    text("RAP:NUMERDM", kNumerDm, "@s20"),
                    text("RAP:DATADM", kDataDm, "@s10"),
                    text("RAP:NUMERDH", kNumerDh, "@s20"),
                    text("RAP:DATADH", kDataDh, "@s10"),
                    text("RAP:BYLO", kBylo, "@s20", Align::Right),
                    text("RAP:JED", kJed, "@s10"),
                    String{"RAP:CENA", cell(kCena), kMoney, Align::Right, arial(7)},
                    String{"RAP:WARTOSC", cell(kWartosc), kMoney, Align::Right, arial(7)},
                    String{"RAP:WARTOSCPOZ", cell(kWartoscPoz), kMoney, Align::Right, arial(7)},
                    text("RAP:POZOSTALO", kPozostalo, "@s20", Align::Right),
                }};
}

// A summary line: its caption and name, then the five figures under their columns, the
// fields named with the summary's prefix; a group's summary has no shade.
Band summary(const char* band, const char* box, const char* captionUse, const char* text,
             const char* nameUse, const std::string& prefix, std::int32_t fill = kShade) {
    // The names are built as printSummary in the run builds them: "SA_" and "BYLO" give "SA_BYLO".
    // A new figure therefore needs the same suffix in both places, and a price or value also an
    // entry in kPriceFields. The name field ends at 2250 + 3500 = 5750, just short of the first
    // figure column at 5800.
    return Band{band,
                230,
                {
                    Box{box, {0, 0, kWidth, 210}, kBlack, fill},
                    Caption{captionUse, {30, 20, 2200, kLine}, text, Align::Left, arial(7, true)},
                    String{nameUse, {2250, 20, 3500, kLine}, "@s50", Align::Left, arial(7, true)},
                    number(prefix + "BYLO", kBylo, kQuantity),
                    number(prefix + "POZOSTALO", kPozostalo, kQuantity),
                    number(prefix + "CENA", kCena, kMoney),
                    number(prefix + "WARTOSC", kWartosc, kMoney),
                    number(prefix + "WARTOSCPOZ", kWartoscPoz, kMoney),
                }};
}

// The argument is the name of the control for the footer text; the run sets its content under the
// same name in customizeReport.
Band pageFooter() {
    return framework::printout::landscapePageFooter("GLO:WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY");
}

}  // namespace

// Built on the first call and kept for the life of the program, so the reference stays valid. It
// is shared by all runs and constant; what differs between runs is changed on the run's own
// report.
const report::Layout& stanDostawLayout() {
    static const Layout layout = [] {
        Layout l;
        l.title = "Stan dostaw towarów";
        l.landscape = true;
        l.body = {400, 400, kWidth, 7050};
        l.font = arial(8);
        // The run prints the bands by name, so a name here must match the one handed to printBand.
        // The sequence on paper comes from those calls: an article's summary, for instance, is
        // followed by the next article's header.
        l.bands = {
            naglowekRaportuL(),
            naglowek(),
            naglowekKategorii(),
            naglowekArtykulu(),
            pozycja(),
            summary("PODSUMOWANIEARTYKULU", "BOX2", "STRING_PODSUMOWANIEARTYKULU",
                    "PODSUMOWANIE ARTYKUŁU:", "SA_INDEKS", "SA_"),
            summary("PODSUMOWANIEKATEGORII", "BOX3", "STRING_PODSUMOWANIEKATEGORII",
                    "PODSUMOWANIE KATEGORII:", "SK_NAZWA", "SK_", kNoColour),
            summary("PODSUMOWANIE", "BOX4", "STRING_PODSUMOWANIE", "PODSUMOWANIE KOŃCOWE",
                    "S_NAZWA", "S_"),
            pageFooter(),
        };
        return l;
    }();
    return layout;
}

}  // namespace qv::stock
