// The printed layouts of the summary histories: A4 portrait; the heading with the description,
// the column captions once at the top of the first page, the article lines, the category
// headers and totals, the category lines of level 2, the report totals and the page footer.
// The receipts show the remaining quantity and the value in stock; the issues the PKWiU code.

#include "analyses/historia_sumaryczna.h"
#include "framework/printout/layout_kit.h"

namespace qv::analyses {
namespace {

using namespace qv::report;
using framework::printout::arial;
using framework::printout::kShade;

// Builds the two portrait layouts of the summary histories from one set of band functions and
// returns the one that fits the kind. A table of columns per kind gives the positions, while the
// kind's flags decide which optional controls exist, so table and flags must agree. Captions,
// lines and totals take their places from the same table entry, which keeps them in line with each
// other. Each layout carries the bands of both levels, and level 2 controls that repeat a level 1
// name get the suffix ":2".
constexpr std::int32_t kWidth = framework::printout::kPortraitWidth;
// Height of a text line; at the default top of 15 it ends at 185, inside the 200 of a line band.
constexpr std::int32_t kLine = 170;

constexpr const char* kQuantity = "@n-14_`4";
constexpr const char* kMoney = "@n-14_`2";
// Used for one field, the level 2 total S_WARTOSC_POZOSTALO; the other amounts take kMoney.
constexpr const char* kMoney19 = "@n-19_`2";

// The bounds of a column from rule to rule; cell() takes the text margin off them.
struct Column {
    std::int32_t x;
    std::int32_t width;
};

// The columns of a kind, left to right; a column a kind lacks has no width.
struct Columns {
    Column indeks;
    Column nazwa;
    Column pkwiu;
    Column ilosc;
    Column pozostalo;
    Column jedn;
    Column cena;
    Column wartoscBylo;
    Column wartoscPozostalo;
};

// Each present column starts where the one before it ends, the last at 6500 + 768 = 7268. A
// changed width moves every column to its right.
constexpr Columns kReceiptColumns{
    .indeks = {0, 900},
    .nazwa = {900, 2000},
    .pkwiu = {0, 0},
    .ilosc = {2900, 800},
    .pozostalo = {3700, 800},
    .jedn = {4500, 450},
    .cena = {4950, 750},
    .wartoscBylo = {5700, 800},
    .wartoscPozostalo = {6500, 768},
};

// Ends at 6350 + 918 = 7268, the same right edge as the receipts. The two columns with no width
// must not reach cell(), which would give them a width of -60, so the band functions test the
// kind's flags first.
constexpr Columns kIssueColumns{
    .indeks = {0, 1000},
    .nazwa = {1000, 2300},
    .pkwiu = {3300, 800},
    .ilosc = {4100, 900},
    .pozostalo = {0, 0},
    .jedn = {5000, 500},
    .cena = {5500, 850},
    .wartoscBylo = {6350, 918},
    .wartoscPozostalo = {0, 0},
};

// Leaves 30 units free on each side: the receipts' price column at 4950 with width 750 gives text
// from 4980 with width 690.
Rect cell(Column c, std::int32_t y = 15) {
    return {c.x + 30, y, c.width - 60, kLine};
}

Caption caption(const char* use, Column c, std::int32_t y, const char* text,
                Align align = Align::Center) {
    return Caption{use, cell(c, y), text, align, arial(7, true)};
}

String number(std::string use, Column c, const char* picture, bool bold = false) {
    return String{std::move(use), cell(c), picture, Align::Right, arial(7, bold)};
}

// A control of a level-2 band showing the field of its namesake.
String numberOf(const std::string& field, Column c, const char* picture) {
    // The suffix keeps the control's name unique while bind() points it at the plain field, so
    // KS_ILOSC:2 shows KS_ILOSC and the value needs setting only once for both levels.
    return String{field + ":2", cell(c), picture, Align::Right, arial(7, true), bind(field)};
}

Line rule(const char* use, std::int32_t y) {
    return Line{use, {0, y, kWidth, 0}};
}

// The two option blocks start at the same 380 with the same line height and font size, so that a
// label stands beside its value; a change to one must be made to the other.
Band naglowekRaportu(const HistoryKind& kind) {
    return Band{
        "NAGLOWEKRAPORTUP",
        600,
        {
            Caption{"STRING_TYTUL",
                    {0, 0, 5000, 300},
                    std::string(kind.title),
                    Align::Left,
                    arial(12, true)},
            rule("LINE_TYTUL", 320),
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

// The column captions of level 1.
Band naglowek(const HistoryKind& kind, const Columns& c) {
    // Single captions at 110 sit near the middle of the 400 high box; where a caption has two
    // rows, they stand at 20 and 210.
    std::vector<Control> controls{
        Box{"BOX1:2", {0, 0, kWidth, 400}, kBlack, kShade},
        caption("STRING_INDEKS", c.indeks, 110, "Nr katalog."),
        caption("STRING_NAZWA", c.nazwa, 110, "Nazwa artykułu", Align::Left),
        caption("STRING_ILOSC", c.ilosc, 110, "Ilość"),
        caption("STRING_JEDN", c.jedn, 110, "Jed.m."),
        caption("STRING_CENA", c.cena, 110, "Cena (zł)"),
    };
    // STRING_WARTOSC is added under both flags, so exactly one of them must be set, as in both
    // kinds: with both the name would occur twice, with neither the value column would have no
    // caption.
    if (kind.pkwiuColumn) {
        controls.push_back(caption("STRING_PKWIU", c.pkwiu, 110, "PKWiU"));
        controls.push_back(caption("STRING_WARTOSC", c.wartoscBylo, 110, "Wartość (zł)"));
    }
    if (kind.remainingColumns) {
        controls.push_back(caption("STRING_POZOSTALO", c.pozostalo, 110, "Pozostało"));
        // One caption spans both value columns: for the receipts it starts at 5700 and covers 800
        // + 768 = 1568, above the separate captions for the two halves.
        controls.push_back(caption(
            "STRING_WARTOSC", {c.wartoscBylo.x, c.wartoscBylo.width + c.wartoscPozostalo.width}, 20,
            "Wartość (zł)"));
        controls.push_back(caption("STRING_BYLO", c.wartoscBylo, 210, "Było"));
        controls.push_back(caption("STRING_WPOZOSTALO", c.wartoscPozostalo, 210, "Pozostało"));
    }
    return Band{"NAGLOWEK", 420, std::move(controls)};
}

// The column captions of level 2.
Band naglowekKategorii2(const HistoryKind& kind, const Columns& c) {
    // Level 2 shows no article columns, so the category name takes all the room left of the
    // quantity: 2900 for receipts, 4100 for issues.
    std::vector<Control> controls{
        Box{"BOX5", {0, 0, kWidth, 400}, kBlack, kShade},
        caption("STRING_NAZWAKAT:2", {0, c.ilosc.x}, 110, "Nazwa kategorii", Align::Left),
        caption("STRING_ILOSC:2", c.ilosc, 110, "Ilość"),
    };
    // Unlike level 1, this flag alone decides between the split and the single value caption,
    // since the PKWiU code has no place here.
    if (kind.remainingColumns) {
        controls.push_back(caption("STRING_POZOSTALO:2", c.pozostalo, 110, "Pozostało"));
        controls.push_back(caption(
            "STRING_WARTOSC:2", {c.wartoscBylo.x, c.wartoscBylo.width + c.wartoscPozostalo.width},
            20, "Wartość (zł)"));
        controls.push_back(caption("STRING_BYLO:2", c.wartoscBylo, 210, "Było"));
        controls.push_back(caption("STRING_WPOZOSTALO:2", c.wartoscPozostalo, 210, "Pozostało"));
    } else {
        controls.push_back(caption("STRING_WARTOSC:2", c.wartoscBylo, 110, "Wartość (zł)"));
    }
    return Band{"NAGLOWEKKATEGORII:2", 420, std::move(controls)};
}

// Takes no column table because the category's name runs across the columns, which makes the band
// the same for both kinds.
Band naglowekKategorii() {
    return Band{
        "NAGLOWEKKATEGORII",
        260,
        {
            Caption{
                "STRING_KATEGORIA", {0, 30, 1000, 180}, "Kategoria:", Align::Left, arial(8, true)},
            String{"NAZWAKAT", {1050, 30, 5000, 180}, "@s50", Align::Left, arial(8, true)},
            rule("LINE_KATEGORIA", 240),
        }};
}

// The article line, between vertical rules.
Band pozycja(const HistoryKind& kind, const Columns& c) {
    std::vector<Control> controls{
        String{"IDXKATALOGOWY", cell(c.indeks), "@s30", Align::Left, arial(7)},
        String{"NAZWA", cell(c.nazwa), "@s50", Align::Left, arial(7)},
        number("ILOSC", c.ilosc, kQuantity),
        String{"JEDN", cell(c.jedn), "@s10", Align::Left, arial(7)},
        number("CENAPOZYCJI", c.cena, kMoney),
        number("WARTOSCBYLO", c.wartoscBylo, kMoney),
    };
    // The article line follows the same flags as its captions in naglowek(); a column added to one
    // needs its counterpart in the other.
    if (kind.pkwiuColumn) {
        controls.push_back(String{"PKWIU", cell(c.pkwiu), "@s14", Align::Left, arial(7)});
    }
    if (kind.remainingColumns) {
        controls.push_back(number("POZOSTALO", c.pozostalo, kQuantity));
        controls.push_back(number("WARTOSCPOZOSTALO", c.wartoscPozostalo, kMoney));
    }
    int n = 0;
    // The first column is left out because it starts at the left edge, where no separating rule is
    // wanted.
    for (const Column& col : {c.nazwa, c.pkwiu, c.ilosc, c.pozostalo, c.jedn, c.cena, c.wartoscBylo,
                              c.wartoscPozostalo}) {
        // Skips the columns this kind lacks, which would otherwise draw a rule at x 0. Counting
        // only drawn rules numbers them without gaps: 1 to 7 for receipts, 1 to 6 for issues.
        if (col.width > 0) {
            // No width makes the rule vertical, and its 200 equals the band's height, so the rules
            // of successive lines meet.
            controls.push_back(Line{"LINE_POZYCJA" + std::to_string(++n), {col.x, 0, 0, 200}});
        }
    }
    return Band{"POZYCJA", 200, std::move(controls)};
}

// The totals of a category (KS_) or of the report (S_) at level 1.
Band totals(const char* name, const char* box, const char* text, const std::string& prefix,
            const HistoryKind& kind, const Columns& c) {
    // The box name is a parameter because this function serves two bands of one layout. The text
    // ends 30 short of the quantity column: for receipts 30 + 2900 - 60 = 2870. Prices get no
    // total.
    std::vector<Control> controls{
        Box{box, {0, 0, kWidth, 220}, kBlack, kShade},
        Caption{std::string("STRING_") + name,
                {30, 20, c.ilosc.x - 60, kLine},
                text,
                Align::Right,
                arial(7, true)},
        number(prefix + "ILOSC", c.ilosc, kQuantity, true),
        number(prefix + "WARTOSC_BYLO", c.wartoscBylo, kMoney, true),
    };
    if (kind.remainingColumns) {
        controls.push_back(number(prefix + "POZOSTALO", c.pozostalo, kQuantity, true));
        controls.push_back(number(prefix + "WARTOSC_POZOSTALO", c.wartoscPozostalo, kMoney, true));
    }
    return Band{name, 240, std::move(controls)};
}

// A category's line of level 2.
Band pozycjaKategorii(const HistoryKind& kind, const Columns& c) {
    // Shows the same KS_ fields as the category totals of level 1, so one set of sums serves
    // whichever level is printed.
    std::vector<Control> controls{
        String{"POPKATEGORIA", cell({0, c.ilosc.x}), "@s50", Align::Left, arial(7)},
        numberOf("KS_ILOSC", c.ilosc, kQuantity),
        numberOf("KS_WARTOSC_BYLO", c.wartoscBylo, kMoney),
    };
    if (kind.remainingColumns) {
        controls.push_back(numberOf("KS_POZOSTALO", c.pozostalo, kQuantity));
        controls.push_back(numberOf("KS_WARTOSC_POZOSTALO", c.wartoscPozostalo, kMoney));
    }
    return Band{"POZYCJAKATEGORII", 200, std::move(controls)};
}

// The report totals of level 2.
Band podsumowanieKategorii2(const HistoryKind& kind, const Columns& c) {
    // The S_ fields are those of the level 1 report totals, reached through bound controls with
    // their own names.
    std::vector<Control> controls{
        Box{"BOX6", {0, 0, kWidth, 220}, kBlack, kShade},
        Caption{"STRING_PODSUMOWANIE:2",
                {30, 20, c.ilosc.x - 60, kLine},
                "PODSUMOWANIE",
                Align::Right,
                arial(7, true)},
        numberOf("S_ILOSC", c.ilosc, kQuantity),
        numberOf("S_WARTOSC_BYLO", c.wartoscBylo, kMoney),
    };
    if (kind.remainingColumns) {
        controls.push_back(numberOf("S_POZOSTALO", c.pozostalo, kQuantity));
        controls.push_back(numberOf("S_WARTOSC_POZOSTALO", c.wartoscPozostalo, kMoney19));
    }
    return Band{"PODSUMOWANIEKATEGORII2", 240, std::move(controls)};
}

Band pageFooter() {
    // The qualification is needed: this function has the same name and hides the library's
    // pageFooter() from an unqualified call.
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

Layout makeLayout(const HistoryKind& kind) {
    // The table is chosen by the flag that also adds the remaining columns, so those controls get
    // their real widths; the PKWiU width exists only in the other table.
    const Columns& c = kind.remainingColumns ? kReceiptColumns : kIssueColumns;
    Layout l;
    l.title = std::string(kind.title);
    // The body ends at 500 + 10300 = 10800, which leaves 100 before the page footer at 10900.
    l.body = {500, 500, kWidth, 10300};
    l.font = arial(8);
    // Bands of both levels stand side by side under different names, so the level is chosen by
    // which bands are printed and not by a separate layout.
    l.bands = {
        Band{"NAGLOWEKPOZDOK", 0, {}},
        naglowekRaportu(kind),
        naglowek(kind, c),
        naglowekKategorii2(kind, c),
        naglowekKategorii(),
        pozycja(kind, c),
        totals("PODSUMOWANIEKATEGORII", "BOX3", "PODSUMOWANIE", "KS_", kind, c),
        pozycjaKategorii(kind, c),
        totals("PODSUMOWANIE", "BOX3:2", "PODSUMOWANIE KOŃCOWE", "S_", kind, c),
        podsumowanieKategorii2(kind, c),
        pageFooter(),
    };
    return l;
}

}  // namespace

const report::Layout& historiaSumarycznaLayout(const HistoryKind& kind) {
    // The first call builds both layouts, whichever kind it asks for, and they live until the
    // program ends, so the returned reference stays valid.
    static const Layout receipts = makeLayout(kReceiptHistory);
    static const Layout issues = makeLayout(kIssueHistory);
    // Only the receipts flag is looked at: a further HistoryKind would get one of these two
    // layouts and not one made from its own fields.
    return kind.receipts ? receipts : issues;
}

}  // namespace qv::analyses
