// The printed wizard report on the report-procedure shape: the view yields the current
// company's row, whose body runs the statement and prints its rows with group headers and
// summaries.

#include "wizard/generacja_raportu.h"
#include "platform/runtime/values/text.h"

#include <cmath>

#include "app/output_state.h"
#include "framework/printout/layout_kit.h"
#include "framework/printout/printout_lookups.h"
#include "platform/runtime/values/dates.h"
#include "platform/temba/globals.h"
#include "platform/temba/record_buffers.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "wizard/model.h"
#include "wizard/query.h"
#include "wizard/statement_rows.h"
#include "wizard/texts.h"

namespace qv::wizard {
namespace {

using namespace qv::report;
using framework::printout::arial;
using temba::glo;

constexpr std::int32_t kPortrait = 7500;
constexpr std::int32_t kLandscape = 11000;
constexpr std::int32_t kLandscapeGrowth = 3000;
// The colours keep red in the lowest byte and blue in the highest: in 0x400080 red is 0x80 and
// blue 0x40. A value written in the usual RGB order would come out with red and blue exchanged.
constexpr std::int32_t kHeadingFill = 0x400080;  // RGB 128, 0, 64
constexpr std::int32_t kTableFill = 0xE3E3E3;    // RGB 227, 227, 227
constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kDarkRed = 0x000080;  // RGB 128, 0, 0
constexpr std::int32_t kHeadingY = 104;
constexpr std::int32_t kCellHeight = 156;
constexpr std::int32_t kCellIndent = 30;
constexpr const char* kVendor = "Tovarix dla Windows, Quorvane";

// The bands of a group level, outermost first.
constexpr const char* kHeaderBands[kLevels] = {"NAGLOWEK1", "NAGLOWEK2", "NAGLOWEK3"};
constexpr const char* kSummaryBands[kLevels] = {"PODSUMOWANIE1", "PODSUMOWANIE2", "PODSUMOWANIE3"};
// These bands have no height and no controls, only pageBefore, so printing one serves as the page
// break in front of a group. takeRow() does that for the levels with PAGEGR1 to PAGEGR3 set.
constexpr const char* kBreakBands[kLevels] = {"PODS1", "PODS2", "PODS3"};
// The names are both the controls that addCounters() creates in the group headers and the ones
// printHeader() fills. The position in the array is the level, as in the band arrays above.
constexpr const char* kCounters[kLevels] = {"LPMAG", "LPKAT", "LPART"};

// The title's type: Arial 20, bold italic, dark red.
Font titleFont() {
    Font font = arial(20, true, true);
    font.colour = kDarkRed;
    return font;
}

// A summary band is a bold caption between two rules. The prefix makes the control names unique,
// for example P1GORA and P1DOL, and kWideControls lists the rules by these names, so a new prefix
// has to be entered there too.
Band summary(const char* name, const char* caption, const char* prefix) {
    return Band{name,
                220,
                {
                    Line{std::string(prefix) + "GORA", {0, 0, kPortrait, 0}},
                    Caption{std::string(prefix) + "OPIS",
                            {52, 30, 2500, kCellHeight},
                            caption,
                            Align::Left,
                            arial(8, true)},
                    Line{std::string(prefix) + "DOL", {0, 210, kPortrait, 0}},
                }};
}

// Holds only what is the same for each report. POZYCJA is empty and the heading, group and summary
// bands have just their rules, boxes and captions, because the columns depend on Q1 and are added
// by layOutStatement(). The later functions find bands and controls by the names given here.
Layout makeLayout() {
    Layout layout;
    layout.body = {384, 400, kPortrait, 10500};
    layout.font = arial(8);
    layout.bands = {
        Band{"NAGLOWEKLOGO",
             760,
             {
                 Image{"IMAGE1", {0, 0, 2600, 700}},
                 Text{"NAGLOWEKFIRMOWY", {2700, 0, 4800, 700}, "@s255"},
             }},
        Band{"NAGLOWEKRAPORTU",
             760,
             {
                 String{"TYTUL", {52, 52, 6300, 400}, "@s200", Align::Left, titleFont()},
                 Line{"LINIATYTULU", {0, 521, kPortrait, 0}},
                 String{"DATAWYDRUKU", {6417, 0, 700, 170}, "@d17", Align::Left, arial(7)},
                 String{"GODZINAWYDRUKU", {7135, 0, 365, 170}, "@s5", Align::Left, arial(7)},
                 Text{.use = "OPISPROMPT",
                      .at = {52, 560, 1667, 170},
                      .picture = "@s499",
                      .font = arial(8, true),
                      .resize = true},
                 Text{.use = "OPISWARTOSC",
                      .at = {1771, 560, 4635, 170},
                      .picture = "@s1999",
                      .resize = true},
             }},
        Band{"NAGLOWEKTABELI", 300, {Box{"BOX1", {0, 52, kPortrait, 240}, kBlack, kHeadingFill}}},
        Band{"NAGLOWEK1", 330, {Line{"LINIAMAG", {0, 313, kPortrait, 0}}}},
        Band{"NAGLOWEK2", 280, {Line{"LINIAKAT", {0, 260, kPortrait, 0}}}},
        Band{"NAGLOWEK3", 230, {Line{"LINIAART", {0, 208, kPortrait, 0}}}},
        Band{"POZYCJA", 160, {}},
        summary("PODSUMOWANIE3", "Podsumowanie artykułu:", "P3"),
        summary("PODSUMOWANIE2", "Podsumowanie kategorii:", "P2"),
        summary("PODSUMOWANIE1", "Podsumowanie magazynu:", "P1"),
        summary("PODSUMOWANIE", "Podsumowanie całości:", "P0"),
        Band{.name = "PODS1", .height = 0, .pageBefore = true},
        Band{.name = "PODS2", .height = 0, .pageBefore = true},
        Band{.name = "PODS3", .height = 0, .pageBefore = true},
        Band{"NAGLOWEKRAPORTUUZYTKOWNIKA",
             220,
             {Text{.use = "OPISNAGLOWKARAPORTU",
                   .at = {52, 20, 7448, 180},
                   .picture = "@s1000",
                   .resize = true}}},
        Band{"STOPKARAPORTUUZYTKOWNIKA",
             220,
             {Text{.use = "OPISZAKONCZENIARAPORT",
                   .at = {52, 20, 7448, 180},
                   .picture = "@s1000",
                   .resize = true}}},
        Band{
            "NAGLOWEKTABELI1", 440, {Box{"BOX1:2", {0, 52, kPortrait, 380}, kBlack, kHeadingFill}}},
        Band{"PODSUMOWANIECALOSCI1", 60, {Line{"LINIAKONCOWA", {0, 20, kPortrait, 0}}}},
        pageFooter("STOPKASTRONY", {384, 10950, kPortrait, 420},
                   {
                       Caption{"STRONA", {0, 0, 500, 170}, "Strona", Align::Left, arial(7)},
                       String{"REPORTPAGENUMBER",
                              {520, 0, 350, 170},
                              "@n3",
                              Align::Left,
                              arial(7),
                              pageNumber()},
                       Caption{"UKOSNIK", {880, 0, 80, 170}, "/", Align::Left, arial(7)},
                       String{"CPCSPGOFPGSTR", {970, 0, 600, 170}, "@s10", Align::Left, arial(7)},
                       Line{"LINIASTOPKI", {0, 200, kPortrait, 0}},
                       Caption{"PRODUCENT",
                               {0, 230, kPortrait, 170},
                               kVendor,
                               Align::Left,
                               arial(7, false, true)},
                   }),
    };
    return layout;
}

// Reads the number stored by the field editor's alignment choice: 0 left, 1 centred, 2 right. Any
// other value counts as left.
Align alignOf(std::uint8_t wyrownanie) {
    return wyrownanie == 1 ? Align::Center : wyrownanie == 2 ? Align::Right : Align::Left;
}

bool tableStyle() {
    return QU1().STYLRAPORTU == 1;
}

Font bodyFont() {
    Font font = arial(8);
    font.face = tableStyle() ? "Tahoma" : "Arial";
    return font;
}

// The heading text has to stand out from its box: white on the dark fill of the layout, black on
// the light grey that applyTableStyle() sets.
Font headingFont() {
    Font font = bodyFont();
    font.bold = true;
    font.colour = tableStyle() ? kBlack : kWhite;
    return font;
}

// The size shows the depth of the group: the callers pass 14 points for warehouses, 12 for
// categories and 10 for articles.
Font groupFont(double points) {
    Font font = bodyFont();
    font.points = points;
    font.bold = true;
    font.italic = true;
    return font;
}

// Size 1 selects the taller band, 440 high instead of 300. The headings are created in this band
// and processRecord() prints it, so both must ask here; otherwise the captions would sit in a band
// that is not printed.
std::string headingBand() {
    return QU1().ROZMIARNAGLOWKA == 1 ? "NAGLOWEKTABELI1" : "NAGLOWEKTABELI";
}

// Names a value cell by its position in Q1, counted from 1: index 0 is "W1". addField() creates
// the cell and setValues() fills it under this name, so both must use the same index.
std::string valueName(std::size_t n) {
    return std::string("W").append(std::to_string(n + 1));
}

// Table 0 is the grand total, and 1 to 3 are the group levels plus one. sumName(2, 4) is
// "SUMA2_5", the category total of the fifth field.
std::string sumName(int table, std::size_t n) {
    return "SUMA" + std::to_string(table) + "_" + std::to_string(n + 1);
}

// The next free x position in the detail row and in each group header, indexed by level. Whatever
// places a cell adds its width here, so cells of one band stand side by side in the order they are
// added.
struct Cursors {
    std::int32_t detail = 10;
    std::array<std::int32_t, kLevels> header{104, 104, 104};
};

void addHeading(Report& r, std::int32_t x, std::int32_t width, const std::string& use,
                const std::string& caption) {
    Control c;
    c.use = use;
    c.literal = true;
    c.text = caption;
    c.align = Align::Center;
    c.font = headingFont();
    // With the large heading size the caption becomes a Text control 312 high, twice the normal
    // cell height; otherwise it keeps the default kind and one cell height.
    if (QU1().ROZMIARNAGLOWKA == 1) {
        c.kind = ControlKind::Text;
        c.at = {x, kHeadingY, width, 312};
    } else {
        c.at = {x, kHeadingY, width, kCellHeight};
    }
    r.create(headingBand(), c);
}

void addCell(Report& r, const std::string& band, const std::string& use, Rect at,
             const std::string& picture, Align align, const Font& font) {
    Control c = String{use, at, picture, align, font};
    r.create(band, c);
}

// Runs before the fields are placed, so the running numbers take the leftmost position in their
// bands. Each one moves its cursor by the number's width, and the first field starts right after
// it.
void addCounters(Report& r, Cursors& at) {
    const QU1Group& q = QU1();
    const std::int32_t w = W(q.SZEROKOSCLP);
    // The row number appears when numbering of positions is on. It also appears when numbering of
    // articles is on without article grouping, since there is then no article header to carry that
    // number.
    if (q.LP4 == 1 || (q.LP3 == 1 && q.GRUPUJ3 == 0)) {
        addHeading(r, at.detail, w, "NAGLLP", "Lp");
        Control c =
            String{"LPPOZ", {at.detail, 0, w, kCellHeight}, "@n9", Align::Right, bodyFont()};
        r.create("POZYCJA", c);
        at.detail += w;
    }
    if (q.LP3 == 1 && q.GRUPUJ3 == 1) {
        addCell(r, "NAGLOWEK3", "LPART", {at.header[Article], 30, w, 208}, "@n9", Align::Right,
                groupFont(10));
        at.header[Article] += w;
    }
    // GRUPUJ2 has two active values, 1 and 2, for the two kinds of category, hence the test
    // against 0 where the other levels test for 1.
    if (q.LP2 == 1 && q.GRUPUJ2 != 0) {
        addCell(r, "NAGLOWEK2", "LPKAT", {at.header[Category], 52, w, 208}, "@n9", Align::Right,
                groupFont(12));
        at.header[Category] += w;
    }
    if (q.LP1 == 1 && q.GRUPUJ1 == 1) {
        addCell(r, "NAGLOWEK1", "LPMAG", {at.header[Warehouse], 52, w, 260}, "@n9", Align::Right,
                groupFont(14));
        at.header[Warehouse] += w;
    }
}

// The group level whose header shows the field instead of a column, or -1.
int groupedLevel(const Q1Entry& f, const QU1Group& q) {
    if (f.TABELA == "Magazyn" && q.GRUPUJ1 == 1) {
        return Warehouse;
    }
    // The value of GRUPUJ2 decides which of the two category tables moves into the header. With 1,
    // a field of "Kategoria wielopoziomowa" stays an ordinary column, and the reverse holds for 2.
    if ((f.TABELA == "Kategoria asortymentowa" && q.GRUPUJ2 == 1) ||
        (f.TABELA == "Kategoria wielopoziomowa" && q.GRUPUJ2 == 2)) {
        return Category;
    }
    if (f.TABELA == "Artykuł" && q.GRUPUJ3 == 1) {
        return Article;
    }
    return -1;
}

// Places the field's totals in the grand summary and in the summary of each active group level.
// They share x, indent, width and alignment with the detail column, so a total stands under its
// values.
void addSumCells(Report& r, std::size_t n, const Q1Entry& f, std::int32_t x, std::int32_t w) {
    const QU1Group& q = QU1();
    const Rect at{x + kCellIndent, 30, w, kCellHeight};
    const std::string picture = "@" + f.MASKA;
    const Align align = alignOf(f.WYROWNANIE);
    if (q.GRUPUJ1 == 1) {
        addCell(r, "PODSUMOWANIE1", sumName(1, n), at, picture, align, bodyFont());
    }
    if (q.GRUPUJ2 != 0) {
        addCell(r, "PODSUMOWANIE2", sumName(2, n), at, picture, align, bodyFont());
    }
    if (q.GRUPUJ3 == 1) {
        addCell(r, "PODSUMOWANIE3", sumName(3, n), at, picture, align, bodyFont());
    }
    addCell(r, "PODSUMOWANIE", sumName(0, n), at, picture, align, bodyFont());
}

void addField(Report& r, std::size_t n, const Q1Entry& f, Cursors& at,
              const std::vector<bool>& hidden) {
    const QU1Group& q = QU1();
    const std::int32_t w = W(f.SZEROKOSCKOLUMNY);
    const std::string picture = "@" + f.MASKA;
    const Align align = alignOf(f.WYROWNANIE);
    // The totals take the detail cursor before it moves on, which puts them at the left edge of
    // this field's own column. Purchase fields hidden from the user get no total cell.
    if (f.TOTAL != 0 && !hidden[n]) {
        addSumCells(r, n, f, at.detail, w);
    }
    // A field of a grouped table goes into that level's header and moves only the header's cursor,
    // so it takes no room in the detail row and gets no column heading.
    const int level = groupedLevel(f, q);
    if (level == Warehouse) {
        addCell(r, "NAGLOWEK1", valueName(n), {at.header[level], 52, w, 260}, picture, align,
                groupFont(14));
        at.header[level] += w;
    } else if (level == Category) {
        addCell(r, "NAGLOWEK2", valueName(n), {at.header[level], 52, w, 208}, picture, align,
                groupFont(12));
        at.header[level] += w;
    } else if (level == Article) {
        addCell(r, "NAGLOWEK3", valueName(n), {at.header[level], 30, w, 208}, picture, align,
                groupFont(10));
        at.header[level] += w;
    } else {
        addHeading(r, at.detail, w, "NAGL" + std::to_string(n + 1), f.NAZWAPOLA);
        addCell(r, "POZYCJA", valueName(n), {at.detail + kCellIndent, 0, w, kCellHeight}, picture,
                align, bodyFont());
        at.detail += w;
        // The cursor has already moved, so both rules stand on the right edge of the column just
        // added. The left edge of the table is drawn once, as PION0, in applyTableStyle().
        if (tableStyle()) {
            r.create("POZYCJA", Line{"PION" + std::to_string(n + 1), {at.detail, 0, 0, 157}});
            r.create(headingBand(), Line{"PIONN" + std::to_string(n + 1),
                                         {at.detail, 52, 0, q.ROZMIARNAGLOWKA == 1 ? 380 : 240}});
        }
    }
}

// The rules that run across the page: group, summary and closing rules and heading boxes.
const char* const kWideControls[] = {"LINIAMAG", "LINIAKAT",     "LINIAART", "P3GORA", "P3DOL",
                                     "P2GORA",   "P2DOL",        "P1GORA",   "P1DOL",  "P0GORA",
                                     "P0DOL",    "LINIAKONCOWA", "BOX1",     "BOX1:2"};

// Exchanges the body's proportions and stretches what was laid out for the portrait width: a rule
// of 7500 becomes 10500. In the table style the wide rules are left alone, because
// applyTableStyle() gives them the table's own width afterwards. LINIATYTULU is not among them and
// grows in both styles.
void turnToLandscape(Report& r) {
    r.setLandscape(true);
    Rect body = r.body();
    body.width = kLandscape;
    body.height = kPortrait;
    r.setBody(body);
    auto grow = [&](const char* use) {
        ControlRef c = r.control(use);
        c.setWidth(c.width() + kLandscapeGrowth);
    };
    grow("LINIATYTULU");
    if (!tableStyle()) {
        for (const char* use : kWideControls) {
            grow(use);
        }
    }
    // Date and time are moved and not widened, so they stay at the right: the date goes from 6417
    // to 9417.
    for (const char* use : {"DATAWYDRUKU", "GODZINAWYDRUKU"}) {
        r.control(use).setX(r.control(use).x() + kLandscapeGrowth);
    }
    r.band("STOPKASTRONY").setWidth(kLandscape);
}

// Cuts the rules and heading boxes to the width of the columns, so that they end with the last
// vertical rule. detailX must therefore be the final detail cursor, after the last field has been
// placed.
void applyTableStyle(Report& r, std::int32_t detailX) {
    for (const char* use : kWideControls) {
        r.control(use).setWidth(detailX);
    }
    r.control("BOX1").setFill(kTableFill);
    r.control("BOX1:2").setFill(kTableFill);
    Font title = r.control("TYTUL").font();
    title.bold = true;
    title.italic = false;
    title.colour = kBlack;
    r.control("TYTUL").setFont(title);
    r.create("POZYCJA", Line{"PION0", {0, 0, 0, kCellHeight}});
}

void showHeader(Report& r) {
    // Kind 1 prints the company text alone, 2 the logo alone, 3 both with the text to the right.
    // Other values change nothing here, and for 0 processRecord() does not print the band.
    const std::uint8_t kind = QU1().DRUKUJNAGLOWEK;
    ControlRef image = r.control("IMAGE1");
    ControlRef text = r.control("NAGLOWEKFIRMOWY");
    const std::string logo = clipped(temba::firma().PLIK_LOGO);
    if (kind == 1) {
        image.hide();
        text.setAlign(Align::Left);
    } else if (kind == 2) {
        text.hide();
        image.setFile(logo);
    } else if (kind == 3) {
        text.setAlign(Align::Right);
        image.setFile(logo);
        // The logo is scaled by one factor in both directions, which keeps its proportions: a
        // natural width of 6667 becomes 5208. When the natural size is not known, the 2600 by 700
        // of the layout remains.
        if (const auto natural = image.naturalSize()) {
            image.setWidth(natural->width * 5208 / 6667);
            image.setHeight(natural->height * 5208 / 6667);
        }
    }
}

}  // namespace

const Layout& generacjaRaportuLayout() {
    // Built on the first call and then shared. It stays constant because the columns of a
    // statement are added to the Report and not to this layout.
    static const Layout layout = makeLayout();
    return layout;
}

// Adds the columns of the current Q1 to a report made from the fixed layout. The order counts:
// numbers before fields, all columns before the width is measured, landscape before the table
// style, whose rule widths must be the last ones set.
void layOutStatement(Report& r) {
    showHeader(r);
    Cursors at;
    addCounters(r, at);
    const std::vector<bool> hidden = hiddenPurchaseFields();
    bool detail = false;
    for (std::size_t n = 0; n < Q1().size() && n < kListColumns; ++n) {
        const Q1Entry& f = Q1()[n];
        // A field of width 0 gets no cell, but its index is still used up. The cell names
        // therefore keep matching the positions in Q1 and in the statement's result.
        if (f.SZEROKOSCKOLUMNY == 0) {
            continue;
        }
        const std::int32_t before = at.detail;
        addField(r, n, f, at, hidden);
        detail = detail || at.detail != before;
    }
    (void)detail;
    // Any band may be the widest, since grouped fields lengthen the headers and not the detail
    // row. With a detail cursor of 6000 and a header cursor of 7600 the page is turned, because
    // 7600 is over 7500.
    std::int32_t widest = at.detail;
    for (std::int32_t x : at.header) {
        widest = std::max(widest, x);
    }
    if (widest > kPortrait) {
        turnToLandscape(r);
    }
    if (tableStyle()) {
        applyTableStyle(r, at.detail);
    }
    if (r.title().empty()) {
        r.setTitle("GeneracjaRaportu");
    }
}

namespace {

// prepare() works out the grouping, the hidden fields and the two flags that the printing methods
// rely on. Sums, counters and the row count then build up while the statement runs and are not
// reset as a whole, so an object serves one run only.
class GeneracjaRaportuRap final : public framework::ReportProcedure {
  public:
    GeneracjaRaportuRap(std::uint8_t preview, framework::TextModePrinter* text)
        : ReportProcedure(preview), text_(text) {}

  protected:
    std::string procedureName() const override { return "GeneracjaRaportu"; }
    const Layout& layout() const override { return generacjaRaportuLayout(); }
    framework::ViewSpec viewSpec() const override {
        return {"FIRMA", "ID_FIRMY", "ID_FIRMY = " + std::to_string(glo().ID_FIRMY)};
    }
    bool hasOutlookRoute() const override { return true; }
    std::string outlookRecipient() override { return {}; }
    std::string outlookSubject() override { return "Raport kreatora"; }
    framework::TextModePrinter* textModePrinter() override { return text_; }

    void prepare() override {
        app::outputState().setTrybWyjscia(glo().EMAILRAPORT != 1);
        const QU1Group& q = QU1();
        if (q.ID1 > 0) {
            describe("Dane dla kontrahenta:",
                     vorrun::FUNCSQL("select nazwa from kontrahent where id_kontrahenta=" +
                                     whole(q.ID1)));
        }
        if (q.ID3 > 0) {
            describe("Cena sprzedaży:",
                     vorrun::FUNCSQL("select nazwa from cena where id_ceny=" + whole(q.ID3)));
        }
        // One field with dates behind it is enough for the range to be described, and the loop
        // stops there so that the line appears once. Such a field belongs to the document
        // positions or has hz1., hz2. or hz3. in its expression.
        for (const Q1Entry& f : Q1()) {
            if (f.TABELA == "Pozycja dokumentu" ||
                containsAny(f.NAZWAPOLA_VIEW, {"hz1.", "hz2.", "hz3."})) {
                describe("Zakres dat:", glo().ZAKRESOPIS);
                break;
            }
        }
        grouping_ = groupingOf();
        hidden_ = hiddenPurchaseFields();
        for (std::size_t n = 0; n < Q1().size() && n < kListColumns; ++n) {
            totals_ = totals_ || Q1()[n].TOTAL != 0;
            // Stays false when each field has width 0 or sits in a group header. takeRow() then
            // prints no detail band, and the report consists of headers and summaries. The loop
            // has the same upper limit as layOutStatement().
            detail_ =
                detail_ || (Q1()[n].SZEROKOSCKOLUMNY != 0 && groupedLevel(Q1()[n], QU1()) < 0);
        }
    }

    void customizeReport(Report& r) override {
        layOutStatement(r);
        r.set("TYTUL", QU1().NAGLOWEKRAPORTU);
        r.set("DATAWYDRUKU", static_cast<std::int64_t>(today()));
        const ClockTime now = clockNow();
        char time[16];
        // The clock counts hundredths of a second starting from 1 at midnight, hence the
        // subtraction; 360000 make an hour and 6000 a minute. 4530001 gives 4530000 / 360000 = 12
        // and 4530000 / 6000 = 755, of which 755 % 60 = 35, so "12:35".
        std::snprintf(time, sizeof time, "%02d:%02d", static_cast<int>((now - 1) / 360000),
                      static_cast<int>((now - 1) / 6000 % 60));
        r.set("GODZINAWYDRUKU", std::string(time));
        // The lengths are those of the pictures @s499 and @s1999 that the two controls have in the
        // layout.
        r.set("OPISPROMPT", temba::cutString(prompts_, 499));
        r.set("OPISWARTOSC", temba::cutString(values_, 1999));
        r.set("OPISNAGLOWKARAPORTU", QU1().OPISNAGLOWKARAPORTU);
        r.set("OPISZAKONCZENIARAPORT", QU1().OPISZAKONCZENIARAPORT);
        r.set("CPCSPGOFPGSTR", std::string());
    }

    void processRecord() override {
        const QU1Group& q = QU1();
        temba::fetchFirma(glo().ID_FIRMY);
        std::string header;
        framework::PODAJNAGLOWEKMAGAZYNU(0, header);
        report().set("NAGLOWEKFIRMOWY", header);
        if (q.DRUKUJNAGLOWEK != 0) {
            // Goes straight to the report and not through print(), so this band is not handed on
            // as a text band like the others.
            report().print("NAGLOWEKLOGO");
        }
        print("NAGLOWEKRAPORTU");
        if (!q.OPISNAGLOWKARAPORTU.empty()) {
            print("NAGLOWEKRAPORTUUZYTKOWNIKA");
        }
        print(headingBand());
        runStatement();
        // A group's summary is normally printed when the next group starts, so after the last row
        // the last group of each level is still open. These are closed here from the innermost
        // outwards, followed by the grand total. Without totals a closing rule is enough.
        if (totals_) {
            for (int level = kLevels - 1; level >= 0; --level) {
                if (grouping_.active[level]) {
                    printSummary(level);
                }
            }
            printTotals(grand_, 0);
            print("PODSUMOWANIE");
        } else {
            print("PODSUMOWANIECALOSCI1");
        }
        if (!q.OPISZAKONCZENIARAPORT.empty()) {
            print("STOPKARAPORTUUZYTKOWNIKA");
        }
    }

  private:
    // A band, handed in text mode to the text-printing library with its flags: the report's and
    // the user's header 0 and 0, the headings 1, the user's closing text 1 and 0, every other
    // band 0 alone.
    void print(const std::string& band) {
        framework::TextBand text{100, 0, std::nullopt};
        if (band == "NAGLOWEKRAPORTU" || band == "NAGLOWEKRAPORTUUZYTKOWNIKA") {
            text.second = 0;
        } else if (band == "NAGLOWEKTABELI" || band == "NAGLOWEKTABELI1") {
            text.first = 1;
        } else if (band == "STOPKARAPORTUUZYTKOWNIKA") {
            text = {100, 1, 0};
        }
        printBand(band, text);
    }

    static std::string whole(double id) {
        // Passing the double directly to std::to_string would put decimals into the SQL text: 12
        // would become "12.000000" and not "12".
        return std::to_string(static_cast<long long>(std::trunc(id)));
    }

    // Prompt and value are added together, one line each, because they are printed in two separate
    // controls side by side and must stay level with each other.
    void describe(const std::string& prompt, const std::string& value) {
        prompts_ += (prompts_.empty() ? "" : "\r\n") + prompt;
        values_ += (values_.empty() ? "" : "\r\n") + value;
    }

    void runStatement() {
        StatementRows rows;
        // A failed open with an error text stops the report. One without a text just yields no
        // rows, and the bands after the statement are still printed.
        if (!rows.open(GENERATEQUERY())) {
            if (!rows.error().empty()) {
                stopOnFailure(rows.error());
            }
            return;
        }
        GroupChanges changes(grouping_);
        while (rows.next()) {
            // Counted before the row is handled, so the first row has the number 1. The tests for
            // a count above 1 in takeRow() use this to avoid a summary or page break before the
            // first group.
            ++rowCount_;
            // The W cells already hold the new row when takeRow() prints the summary of the group
            // before it. That does not disturb the summary, whose bands hold only SUMA cells.
            setValues(rows.values());
            changes.take(rows.values());
            takeRow(rows.values(), changes);
        }
        if (!rows.error().empty()) {
            stopOnFailure(rows.error());
        }
    }

    void setValues(const std::vector<std::string>& values) {
        for (std::size_t n = 0; n < values.size(); ++n) {
            // Result column n belongs to Q1()[n]. This needs a statement with no more columns than
            // Q1 has entries, in the same order, and a Q1 that does not change while the rows are
            // read.
            report().set(valueName(n), fieldValue(Q1()[n], values[n]));
        }
    }

    // The first letter of the mask decides the type: "n10.2" turns "12.50" into a Decimal, and
    // "d17" turns a day number into a whole number for the date picture. Empty text becomes no
    // value for these masks, so no 0 is set for it. Text that is not a number is passed on as
    // text, as it is for an empty mask.
    static FieldValue fieldValue(const Q1Entry& f, const std::string& text) {
        const char kind = f.MASKA.empty() ? 's' : static_cast<char>(std::tolower(f.MASKA[0]));
        if (kind == 'n' || kind == 'd') {
            if (text.empty()) {
                return std::monostate{};
            }
            if (const auto number = Decimal::parse(text)) {
                if (kind == 'd') {
                    return static_cast<std::int64_t>(number->toDouble());
                }
                return *number;
            }
        }
        return text;
    }

    // Closes the old groups, then opens the new ones. Summaries come first, before the row is
    // added to the sums; then the page breaks, so that totals stay on the page of their group and
    // the new headers start the next one; then headers and the row itself.
    void takeRow(const std::vector<std::string>& values, const GroupChanges& changes) {
        const QU1Group& q = QU1();
        if (totals_) {
            for (int level = kLevels - 1; level >= 0; --level) {
                if (grouping_.active[level] && changes.changed(level) && rowCount_ > 1) {
                    printSummary(level);
                    // Cleared after printing and before addSums(), so the new group's total starts
                    // with the current row. The grand total is left to run on.
                    levels_[level].clear();
                }
            }
            addSums(values);
        }
        const std::uint8_t pageBreaks[kLevels] = {q.PAGEGR1, q.PAGEGR2, q.PAGEGR3};
        for (int level = kLevels - 1; level >= 0; --level) {
            if (pageBreaks[level] == 1 && changes.changed(level) && rowCount_ > 1) {
                print(kBreakBands[level]);
            }
        }
        printHeaders(changes);
        if (detail_) {
            ++counters_[3];
            report().set("LPPOZ", static_cast<std::int64_t>(counters_[3]));
            print("POZYCJA");
        }
    }

    void addSums(const std::vector<std::string>& values) {
        for (std::size_t n = 0; n < values.size(); ++n) {
            if (Q1()[n].TOTAL == 0 || hidden_[n]) {
                continue;
            }
            // Parsed once and added to the grand total and to each active level, so the totals of
            // one level's groups add up to the grand total.
            const Decimal v = summedValue(values[n]);
            grand_.add(n, v);
            for (int level = 0; level < kLevels; ++level) {
                if (grouping_.active[level]) {
                    levels_[level].add(n, v);
                }
            }
        }
    }

    // Goes from the outermost level to the innermost, the opposite of the summaries, so that a
    // warehouse header stands above its categories and articles.
    void printHeaders(const GroupChanges& changes) {
        const QU1Group& q = QU1();
        if (grouping_.active[Warehouse] && changes.changed(Warehouse)) {
            ++counters_[Warehouse];
            // The reset has to come before the lower levels count up. With ZERUJLP2 = 1, a
            // category counter at 5 is set to 0, and a category starting on the same row becomes
            // number 1; without the reset it becomes number 6.
            resetCounters(q.ZERUJLP2 == 1, q.ZERUJLP3 == 1, q.ZERUJLP4 == 1);
            printHeader(Warehouse);
        }
        if (grouping_.active[Category] && changes.changed(Category)) {
            ++counters_[Category];
            resetCounters(false, q.ZERUJLP3 == 1, q.ZERUJLP4 == 1);
            printHeader(Category);
        }
        if (grouping_.active[Article] && changes.changed(Article)) {
            ++counters_[Article];
            resetCounters(false, false, q.ZERUJLP4 == 1);
            printHeader(Article);
        }
    }

    void resetCounters(bool category, bool article, bool position) {
        if (category) {
            counters_[Category] = 0;
        }
        if (article) {
            counters_[Article] = 0;
        }
        if (position) {
            counters_[3] = 0;
        }
    }

    void printHeader(int level) {
        report().set(kCounters[level], static_cast<std::int64_t>(counters_[level]));
        print(kHeaderBands[level]);
    }

    void printTotals(const LevelSums& sums, int table) {
        for (std::size_t n = 0; n < Q1().size() && n < kListColumns; ++n) {
            // The same test as in addField(), which creates total cells only for summed fields
            // that are not hidden.
            if (Q1()[n].TOTAL != 0 && !hidden_[n]) {
                report().set(sumName(table, n), sums.total(n));
            }
        }
    }

    // The table number is the level plus one, because table 0 belongs to the grand total. The sums
    // are not cleared here; takeRow() does that when another group follows.
    void printSummary(int level) {
        printTotals(levels_[level], level + 1);
        print(kSummaryBands[level]);
    }

    // Handed to the framework through textModePrinter() and not deleted here, so the caller keeps
    // it alive until run() has returned.
    framework::TextModePrinter* text_;
    std::string prompts_;
    std::string values_;
    Grouping grouping_;
    bool totals_ = false;
    bool detail_ = false;
    std::vector<bool> hidden_;
    LevelSums grand_;
    std::array<LevelSums, kLevels> levels_;
    std::array<std::int32_t, 4> counters_{};  // warehouses, categories, articles, positions
    long long rowCount_ = 0;
};

}  // namespace

void GeneracjaRaportu(std::uint8_t preview, framework::TextModePrinter* text) {
    // A new object for each call, so sums, counters and descriptions start empty.
    GeneracjaRaportuRap(preview, text).run();
}

}  // namespace qv::wizard
