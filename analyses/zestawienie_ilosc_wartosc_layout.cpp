// The printed layout of the quantity-value statement: A4 landscape; part A's heading, captions
// and rows, part B's captions and rows from a new page, the turnover summary, and the page
// footer with the program's footer and the page of pages.

#include "analyses/zestawienie_ilosc_wartosc.h"
#include "framework/printout/layout_kit.h"

namespace qv::analyses {
namespace {

using namespace qv::report;
using framework::printout::arial;
using framework::printout::kShade;

// The full printing width. The columns of part A and of part B each add up to it: 9500 + 1300 and
// 9600 + 1200 both give 10800. Widening one column therefore means taking the same amount from
// another.
constexpr std::int32_t kWidth = 10800;
// The height of one line of text in a cell; the vertical positions in the heading bands are chosen
// around it.
constexpr std::int32_t kLine = 170;

// A column's left edge and width, shared by its caption, its row field and its total, so that
// changing it here moves them together.
struct Column {
    std::int32_t x;
    std::int32_t width;
};

// Part A.
constexpr Column kNazwa{0, 2400};
// Each column starts where the previous one ends, here 0 + 2400. The sums are written out by hand,
// so a changed width has to be carried through to the x of those that follow.
constexpr Column kIndeks{2400, 1000};
constexpr Column kData{3400, 700};
constexpr Column kJed{4100, 500};
constexpr Column kSpIlosc{4600, 1200};
constexpr Column kSpWartosc{5800, 1200};
constexpr Column kDokumentP{7000, 1200};
constexpr Column kIloscP{8200, 1300};
constexpr Column kCenaZakupu{9500, 1300};

// Part B.
constexpr Column kWartZakupuP{0, 1100};
// Part B prints on its own pages and starts again from the left edge; its columns have no tie to
// those of part A.
constexpr Column kDokumentR{1100, 1200};
constexpr Column kIloscR{2300, 1100};
constexpr Column kCenaSprzed{3400, 1100};
constexpr Column kWartZakupuR{4500, 1100};
constexpr Column kWartSprzed{5600, 1100};
constexpr Column kZyskWart{6700, 1100};
constexpr Column kZyskProc{7800, 700};
constexpr Column kSkIlosc{8500, 1100};
constexpr Column kSkWartosc{9600, 1200};

// The turnover summary.
constexpr Column kOpis{0, 1600};
// The summary ends at 9200 + 900 = 10100, short of the full width, while its frame is drawn across
// the whole of it.
constexpr Column kSumIlosc{1600, 1300};
constexpr Column kSumCenaZak{2900, 1200};
constexpr Column kSumWartZak{4100, 1300};
constexpr Column kSumCenaSprz{5400, 1200};
constexpr Column kSumWartSprz{6600, 1300};
constexpr Column kSumZysk{7900, 1300};
constexpr Column kSumZyskPr{9200, 900};

constexpr const char* kQuantity = "@n-14_`4";
// The money pictures widen with the level of the total: this one serves an article, the 13 wide
// one a category and the 14 wide one the summary, as sums grow with the rows behind them.
constexpr const char* kMoney12 = "@n-12_`2";
constexpr const char* kMoney13 = "@n-13_`2";
constexpr const char* kMoney14 = "@n-14_`2";
constexpr const char* kPercent7 = "@n-7_`2";
constexpr const char* kPercent8 = "@n-8_`2";

// Leaves 30 free on either side so that text does not touch the column lines: kSpIlosc at 4600,
// 1200 wide, gives a field at 4630, 1140 wide. The default y suits the row bands, while the
// headings pass their own.
Rect cell(Column c, std::int32_t y = 15) {
    return {c.x + 30, y, c.width - 60, kLine};
}

Caption caption(const char* use, Column c, std::int32_t y, const char* text,
                Align align = Align::Center) {
    return Caption{use, cell(c, y), text, align, arial(7, true)};
}

// A text filled per row (the row group RAP:).
String text(const char* use, Column c, const char* picture, Align align = Align::Left) {
    return String{use, cell(c), picture, align, arial(7)};
}

// The name is a std::string because totalsB puts it together from a prefix and an ending at run
// time.
String number(std::string use, Column c, const char* picture, bool bold = false) {
    return String{std::move(use), cell(c), picture, Align::Right, arial(7, bold)};
}

Line rule(const char* use, std::int32_t y) {
    // A height of 0 makes the line horizontal, across the full width.
    return Line{use, {0, y, kWidth, 0}};
}

Band naglowekRaportuA() {
    return Band{
        "NAGLOWEKRAPORTUA",
        600,
        {
            Caption{"STRING_TYTUL",
                    {0, 0, 7000, 300},
                    "Zestawienie ilościowo-wartościowe",
                    Align::Left,
                    arial(12, true)},
            Caption{"STRING_WYDRUKOWANO",
                    {8200, 0, 1500, 180},
                    "Wydrukowano dnia:",
                    Align::Right,
                    arial(7)},
            String{"DATAWYDRUKU", {9750, 0, 1050, 180}, "@d17", Align::Left, arial(7, true)},
            String{"UWAGI", {0, 360, kWidth, 180}, "@s200", Align::Left, arial(7, false, true)},
        }};
}

// Captions end at 1100 and values begin at 1150. The three lines are 200 apart with fields 180
// high, so they do not overlap.
Band informacjaNaglowkowaA() {
    const Font label = arial(8);
    const Font value = arial(8, true);
    return Band{
        "INFORMACJANAGLOWKOWAA",
        700,
        {
            Caption{"STRING_FIRMA", {0, 0, 1100, 180}, "Firma:", Align::Left, label},
            String{"NFIRMY", {1150, 0, 7000, 180}, "@s50", Align::Left, value},
            Caption{"STRING_ZAKRES", {0, 200, 1100, 180}, "Zakres dat:", Align::Left, label},
            String{"GLO:ZAKRESOPIS", {1150, 200, 7000, 180}, "@s100", Align::Left, value},
            Caption{"STRING_MAGAZYN", {0, 400, 1100, 180}, "Magazyn:", Align::Left, label},
            String{"MAG:NAZWA", {1150, 400, 7000, 180}, "@s50", Align::Left, value},
        }};
}

// Columns standing alone have their caption at 110, near the middle of the box, which is 400 high.
// Grouped ones use two lines, the group name at 20 and the columns at 210; with a text height of
// 170 the upper line ends at 190. A group caption spans the sum of its columns: "Stan początkowy"
// starts at 4600 and is 2400 wide, ending at 7000, where "Przychody" begins.
Band naglowekA() {
    return Band{
        "NAGLOWEKA",
        420,
        {
            Box{"BOX1", {0, 0, kWidth, 400}, kBlack, kShade},
            caption("STRING_NAZWA", kNazwa, 110, "Nazwa asortymentu/kategorii", Align::Left),
            caption("STRING_INDEKS", kIndeks, 110, "Indeks"),
            caption("STRING_DATA", kData, 110, "Data"),
            caption("STRING_JED", kJed, 110, "Jed.m."),
            caption("STRING_STANPOCZ", {kSpIlosc.x, kSpIlosc.width + kSpWartosc.width}, 20,
                    "Stan początkowy"),
            caption("STRING_SPILOSC", kSpIlosc, 210, "Ilość"),
            caption("STRING_SPWARTOSC", kSpWartosc, 210, "Wartość"),
            caption("STRING_PRZYCHODY",
                    {kDokumentP.x, kDokumentP.width + kIloscP.width + kCenaZakupu.width}, 20,
                    "Przychody"),
            caption("STRING_DOKUMENTP", kDokumentP, 210, "Dokument"),
            caption("STRING_ILOSCP", kIloscP, 210, "Ilość"),
            caption("STRING_CENAZAKUPU", kCenaZakupu, 210, "Cena zakupu"),
        }};
}

Band naglowekKategoriiA() {
    return Band{
        "NAGLOWEKKATEGORIIA",
        230,
        {
            Caption{
                "STRING_KATEGORIA", {0, 30, 1000, 180}, "Kategoria:", Align::Left, arial(8, true)},
            String{"NAZWAKAT", {1050, 30, 6000, 180}, "@s50", Align::Left, arial(8, true)},
        }};
}

// Opens an article with its name and opening stock; the receipts follow in POZYCJAA, which uses
// the columns left free here. Both bands read the same RAP: row group, so a field name has to
// match the group's member.
Band naglowekArtykuluA() {
    return Band{"NAGLOWEKARTYKULUA",
                200,
                {
                    String{"RAP:NAZWAAR", cell(kNazwa), "@s27", Align::Left, arial(7, true)},
                    text("RAP:INDEKS", kIndeks, "@s12"),
                    text("RAP:JED", kJed, "@s7"),
                    text("RAP:SPILOSC", kSpIlosc, "@s14"),
                    text("RAP:SPWARTOSC", kSpWartosc, "@s14"),
                }};
}

// Repeats neither the article nor its opening stock, just the date and the receipt's own columns.
Band pozycjaA() {
    return Band{"POZYCJAA",
                190,
                {
                    text("RAP:DATA", kData, "@s10"),
                    text("RAP:DOKUMENTP", kDokumentP, "@s10"),
                    text("RAP:ILOSCP", kIloscP, "@s14"),
                    text("RAP:CENAZAKUPU", kCenaZakupu, "@s14"),
                }};
}

// The box is 210 high in a band of 230, which leaves a gap of 20 before the next band. Lines with
// a width of 0 and a height of 210 are vertical and stand at the column edges inside the box.
// Being narrower than their pictures may need, the name and the index are limited by their cells.
Band podsumowanieArtykuluA() {
    return Band{"PODSUMOWANIEARTYKULUA",
                230,
                {
                    Box{"BOX1:3", {0, 0, kWidth, 210}, kBlack, kShade},
                    String{"R_NAZWA_ARTYKULU", cell(kNazwa), "@s50", Align::Left, arial(7, true)},
                    String{"R_INDEKS", cell(kIndeks), "@s30", Align::Left, arial(7)},
                    Line{"LINE_R1", {kIndeks.x, 0, 0, 210}},
                    String{"R_JEDNOSTKA", cell(kJed), "@s20", Align::Left, arial(7)},
                    Line{"LINE_R2", {kJed.x, 0, 0, 210}},
                    number("R_SP_ILOSC", kSpIlosc, kQuantity),
                    Line{"LINE_R3", {kSpIlosc.x, 0, 0, 210}},
                    number("R_SP_WARTOSC", kSpWartosc, kMoney12),
                    Line{"LINE_R4", {kSpWartosc.x, 0, 0, 210}},
                    caption("STRING_SUMA", kDokumentP, 15, "SUMA", Align::Right),
                    number("AS_ILOSCP", kIloscP, kQuantity, true),
                }};
}

// The category name runs over the first four columns: it starts at 30 and is 4600 - 60 = 4540
// wide, so it stops 30 short of the opening quantity. A change to kSpIlosc.x moves that limit
// along.
Band podsumowanieKategoriiA() {
    return Band{"PODSUMOWANIEKATEGORIIA",
                250,
                {
                    Box{"BOX1:5", {0, 0, kWidth, 230}, kBlack, kShade},
                    String{"R_NAZWA_KATEGORII",
                           {30, 25, kSpIlosc.x - 60, kLine},
                           "@s50",
                           Align::Left,
                           arial(7, true)},
                    number("KS_SPILOSC", kSpIlosc, kQuantity, true),
                    number("KS_SPWARTOSC", kSpWartosc, kMoney13, true),
                    number("KS_ILOSCP", kIloscP, kQuantity, true),
                }};
}

// Has no height and no controls; it exists for pageBefore, which starts part B on a new page.
Band naglowekRaportuB() {
    Band band{"NAGLOWEKRAPORTUB", 0, {}};
    band.pageBefore = true;
    return band;
}

// Built like the heading of part A, with the same box height and the same three caption positions.
// "Rozchody" takes its width from the edges of its first and last column: 5600 + 1100 - 1100 =
// 5600, so it runs from 1100 to 6700, where "Narzut średni" begins.
Band naglowekB() {
    return Band{"NAGLOWEKB",
                420,
                {
                    Box{"BOX1:2", {0, 0, kWidth, 400}, kBlack, kShade},
                    caption("STRING_WARTZAKUPUP", kWartZakupuP, 110, "Wart.zakupu"),
                    caption("STRING_ROZCHODY",
                            {kDokumentR.x, kWartSprzed.x + kWartSprzed.width - kDokumentR.x}, 20,
                            "Rozchody"),
                    caption("STRING_DOKUMENTR", kDokumentR, 210, "Dokument"),
                    caption("STRING_ILOSCR", kIloscR, 210, "Ilość"),
                    caption("STRING_CENASPRZED", kCenaSprzed, 210, "Cena sprzed."),
                    caption("STRING_WARTZAKUPUR", kWartZakupuR, 210, "Wart.zakupu"),
                    caption("STRING_WARTSPRZED", kWartSprzed, 210, "Wart.sprzed."),
                    caption("STRING_NARZUT", {kZyskWart.x, kZyskWart.width + kZyskProc.width}, 20,
                            "Narzut średni"),
                    caption("STRING_ZYSKWART", kZyskWart, 210, "Wartość"),
                    caption("STRING_ZYSKPROC", kZyskProc, 210, "%"),
                    caption("STRING_STANKONC", {kSkIlosc.x, kSkIlosc.width + kSkWartosc.width}, 20,
                            "Stan końcowy"),
                    caption("STRING_SKILOSC", kSkIlosc, 210, "Ilość"),
                    caption("STRING_SKWARTOSC", kSkWartosc, 210, "Wartość"),
                }};
}

// The first column still belongs to the receipts: it holds the purchase value that did not fit in
// part A. The issue's own columns start at kDokumentR.
Band pozycjaB() {
    return Band{"POZYCJAB",
                190,
                {
                    text("RAP:WARTZAKUPU", kWartZakupuP, "@s14"),
                    text("RAP:DOKUMENTR", kDokumentR, "@s10"),
                    text("RAP:ILOSCR", kIloscR, "@s14"),
                    text("RAP:CENASPRZED", kCenaSprzed, "@s14"),
                    text("RAP:WARTOSCZAKR", kWartZakupuR, "@s14"),
                    text("RAP:WARTSPRZEDR", kWartSprzed, "@s14"),
                    text("RAP:ZYSKWART", kZyskWart, "@s14"),
                    text("RAP:ZYSKPROC", kZyskProc, "@s7"),
                }};
}

// Part B's totals of an article (prefix "AS_", values 12 places wide) or of a category ("KS_",
// 13 places); the closing value is 13 places wide in both.
Band totalsB(const char* name, const char* box, const std::string& prefix, const char* money,
             std::int32_t height) {
    // Joins the prefix and the ending, so "AS_" with "SKILOSC" gives "AS_SKILOSC" and "KS_" gives
    // "KS_SKILOSC". An ending added here is therefore needed at both levels, as both bands are
    // made by this function.
    auto field = [&](const char* suffix, Column c, const char* picture) {
        return number(prefix + suffix, c, picture, true);
    };
    return Band{name,
                height,
                {
                    Box{box, {0, 0, kWidth, height - 20}, kBlack, kShade},
                    field("WARTOSCP", kWartZakupuP, money),
                    field("ILOSCR", kIloscR, kQuantity),
                    field("WARTOSCZAKUPU", kWartZakupuR, money),
                    field("WARTOSCR", kWartSprzed, money),
                    field("ZYSK", kZyskWart, money),
                    field("ZYSKPR", kZyskProc, kPercent7),
                    field("SKILOSC", kSkIlosc, kQuantity),
                    field("SKWARTOSC", kSkWartosc, kMoney13),
                }};
}

// The turnover summary: four rows under the column groups.
Band podsumowanie() {
    // The fixed captions come first; the row names and the figures are then appended to the same
    // vector. The frame spans 400 to 800, so its captions at 420, 510 and 610 lie inside it.
    std::vector<Control> controls = {
        Caption{"STRING_PODSUMOWANIE",
                {0, 100, kWidth, 220},
                "PODSUMOWANIE OBROTÓW MAGAZYNU",
                Align::Left,
                arial(10, true)},
        Box{"BOX_PODSUMOWANIE", {0, 400, kWidth, 400}, kBlack, kNoColour},
        caption("STRING_S_ILOSC", kSumIlosc, 510, "Ilość"),
        caption("STRING_S_ZAKUP", {kSumCenaZak.x, kSumCenaZak.width + kSumWartZak.width}, 420,
                "Wg cen zakupu"),
        caption("STRING_S_ZAKCENA", kSumCenaZak, 610, "Średnia cena"),
        caption("STRING_S_ZAKWART", kSumWartZak, 610, "Wartość"),
        caption("STRING_S_SPRZ", {kSumCenaSprz.x, kSumCenaSprz.width + kSumWartSprz.width}, 420,
                "Wg cen sprzedaży"),
        caption("STRING_S_SPRZCENA", kSumCenaSprz, 610, "Średnia cena"),
        caption("STRING_S_SPRZWART", kSumWartSprz, 610, "Wartość"),
        caption("STRING_S_NARZUT", {kSumZysk.x, kSumZysk.width + kSumZyskPr.width}, 420, "Narzut"),
        caption("STRING_S_NARZUTWART", kSumZysk, 610, "Wartość"),
        caption("STRING_S_NARZUTPROC", kSumZyskPr, 610, "%"),
    };
    // The order counts: the place in this list is the line number that the figures below pass to
    // at, 0 for the opening stock and 3 for the closing stock.
    const struct {
        const char* use;
        const char* text;
    } rows[] = {{"STRING_S_SP", "Stan początkowy"},
                {"STRING_S_P", "Przychody"},
                {"STRING_S_R", "Rozchody"},
                {"STRING_S_SK", "Stan końcowy"}};
    // Starts 50 below the frame, which ends at 800, and puts the names at 850, 1070, 1290 and
    // 1510.
    std::int32_t y = 850;
    for (const auto& row : rows) {
        controls.push_back(Caption{row.use, cell(kOpis, y), row.text, Align::Left, arial(8, true)});
        y += 220;
    }
    auto at = [](const char* use, Column c, std::int32_t line, const char* picture) {
        return String{use, cell(c, 850 + line * 220), picture, Align::Right, arial(8)};
    };
    for (Control c : {
             at("S_SPILOSC", kSumIlosc, 0, kQuantity),
             at("S_SPCENA", kSumCenaZak, 0, kMoney14),
             at("S_SPWARTOSC", kSumWartZak, 0, kMoney14),
             at("S_ILOSCP", kSumIlosc, 1, kQuantity),
             at("S_PCENA", kSumCenaZak, 1, kMoney14),
             at("S_WARTOSCP", kSumWartZak, 1, kMoney14),
             at("S_ILOSCR", kSumIlosc, 2, kQuantity),
             at("S_RCENA", kSumCenaZak, 2, kMoney14),
             at("S_WARTOSCZAKUPU", kSumWartZak, 2, kMoney14),
             at("S_RRCENA", kSumCenaSprz, 2, kMoney14),
             at("S_WARTOSCR", kSumWartSprz, 2, kMoney14),
             at("S_ZYSK", kSumZysk, 2, kMoney14),
             at("S_ZYSKPR", kSumZyskPr, 2, kPercent8),
             at("S_SKILOSC", kSumIlosc, 3, kQuantity),
             at("S_SKCENA", kSumCenaZak, 3, kMoney14),
             at("S_SKWARTOSC", kSumWartZak, 3, kMoney14),
         }) {
        // c is a copy, since the elements of a braced list are const, and so it can be moved into
        // the vector.
        controls.push_back(std::move(c));
    }
    // The height is the start plus four steps, 1730; the last row ends at 1510 + 170 = 1680, so it
    // fits.
    return Band{"PODSUMOWANIE", 850 + 4 * 220, std::move(controls)};
}

Band pageFooter() {
    // "STOPKA" names the control for the program's footer text, so the report has to set a value
    // under this very name.
    return framework::printout::landscapePageFooter("STOPKA");
}

}  // namespace

const report::Layout& zestawienieIloscWartoscLayout() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The language guarantees that this initialisation happens once, even with
    // several threads. As the layout is shared, what differs from run to run belongs in the report
    // and not here.
    static const Layout layout = [] {
        Layout l;
        l.title = "Zestawienie ilościowo-wartościowe";
        l.landscape = true;
        // The body is as wide as kWidth, so the full-width boxes and lines of the bands reach
        // exactly from edge to edge.
        l.body = {400, 400, kWidth, 7050};
        l.font = arial(8);
        // Listed in printing order: part A, then NAGLOWEKRAPORTUB with its page break, part B, the
        // summary and the page footer. The "BOX1" and "BOX1:2" to "BOX1:6" names are spread over
        // both parts, so a new box needs a number not yet taken.
        l.bands = {
            naglowekRaportuA(),
            informacjaNaglowkowaA(),
            naglowekA(),
            naglowekKategoriiA(),
            naglowekArtykuluA(),
            pozycjaA(),
            podsumowanieArtykuluA(),
            podsumowanieKategoriiA(),
            Band{"PODSUMOWANIEA", 60, {rule("LINE_PODSUMOWANIEA", 20)}},
            naglowekRaportuB(),
            Band{"INFORMACJANAGLOWKOWAB", 0, {}},
            naglowekB(),
            Band{"NAGLOWEKKATEGORIIB", 60, {rule("LINE_KATEGORIIB", 30)}},
            Band{"NAGLOWEKARTYKULUB", 40, {rule("LINE_ARTYKULUB", 20)}},
            pozycjaB(),
            totalsB("PODSUMOWANIEARTYKULUB", "BOX1:4", "AS_", kMoney12, 230),
            totalsB("PODSUMOWANIEKATEGORIIB", "BOX1:6", "KS_", kMoney13, 250),
            Band{"PODSUMOWANIEB", 60, {rule("LINE_PODSUMOWANIEB", 20)}},
            podsumowanie(),
            pageFooter(),
        };
        return l;
    }();
    return layout;
}

}  // namespace qv::analyses
