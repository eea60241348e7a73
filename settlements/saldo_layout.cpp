// The layouts of the settlement balances: the contractor balance (A4 landscape, nine amount
// columns) and the customer or supplier balance (A4 portrait, four columns of one side, both
// sides' controls at the same places). Title, range and company, currency line, parameter
// line, column headings, section heading, name lines, rule, totals and the page footer.

#include "settlements/letter_layout.h"
#include "settlements/saldo.h"

namespace qv::settlements {
namespace {

using namespace qv::report;

// Builds both balance layouts from one set of band functions, each driven by a Geometry and, where
// the columns differ, by the contractor flag. makeLayout collects the bands, and saldoLayout keeps
// the two results for the life of the program. Column headings, row values and totals take their
// place from valueX, so a column moves as a whole. SaldoRap fills controls and prints bands by
// their names, so a name changed here must be changed there too.
constexpr const char* kSaldoAmount = framework::printout::kAmountSigned16;

struct Geometry {
    std::int32_t width;      // the detail area
    std::int32_t nameWidth;  // the name column
    std::int32_t column;     // one amount column
};
constexpr Geometry kKontrahent{10200, 1950, 920};
// The columns fill the width exactly: 3268 + 4 * 1000 = 7268. Change one of the three numbers and
// the others have to follow.
constexpr Geometry kOdbDost{7268, 3268, 1000};

// The values of a payer row in the order of the columns, and their totals.
constexpr const char* kValues[] = {
    "saldo_zakup_dn_suma", "saldo_sprze_dn_suma", "d_zakup",         "d_sprzedaz", "r_zakup",
    "r_sprzedaz",          "NSALDO_ZAKUP",        "NSALDO_SPRZEDAZ", "NSALDO"};
// Runs parallel to kValues: the total at index i belongs to the value at index i and is printed in
// the same column.
constexpr const char* kTotals[] = {"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "NSUMSALDO"};

// x of the value i: the contractor balance puts the nine side by side; the customer or
// supplier balance puts the purchase and the sale value of a pair at the same place.
std::int32_t valueX(const Geometry& g, bool kontrahent, std::size_t i) {
    // Whole-number division pairs the values: indexes 6 and 7 both give column 3, at 3268 + 3 *
    // 1000 = 6268. In the contractor balance index 4 lies at 1950 + 4 * 920 = 5630.
    const std::size_t column = kontrahent ? i : i / 2;
    return g.nameWidth + static_cast<std::int32_t>(column) * g.column;
}

Band naglowek(const Geometry& g) {
    // Date and caption are placed from the right edge, so they follow the width of either layout:
    // the caption ends at width - 1100, and the date starts 50 further on.
    return Band{
        "NAGLOWEKRAPORTUP",
        360,
        {
            String{"TYTUL", {0, 0, 6000, 300}, "@s60", Align::Left, arial(13, true)},
            Caption{
                "STRING_WYDR", {g.width - 2400, 0, 1300, 180}, "Wydrukowano dnia:", Align::Right},
            String{"DATAWYDRUKU", {g.width - 1050, 0, 1050, 180}, "@d17", Align::Right},
        }};
}

Band zakres(const Geometry& g) {
    // Values start at 1800, just where the captions end. The currency and parameter lines use the
    // same place, so the head of the report lines up.
    return Band{
        "ZAKRES",
        440,
        {
            Line{"LINE_ZAKRES", {0, 20, g.width, 0}},
            Caption{"STRING_ZAKRES", {0, 60, 1800, 180}, "Dokumenty z zakresu dat:"},
            String{"CZAKRESOPIS", {1800, 60, 4000, 180}, "@s99", Align::Left, arial(8, true)},
            Caption{"STRING_FIRMA", {0, 250, 1800, 180}, "Firma:"},
            String{
                "NFIRMY", {1800, 250, g.width - 1800, 180}, "@s100", Align::Left, arial(8, true)},
        }};
}

// The currency line and the column headings head the rows: a page the engine breaks to
// itself, because it filled before the line count ended it, starts with them too.
Band waluta() {
    return Band{
        .name = "WALUTA",
        .height = 200,
        .controls =
            {
                Caption{"STRING_WALUTA", {0, 10, 1800, 180}, "Waluta:"},
                String{"WALUTA", {1800, 10, 2000, 180}, "@s20", Align::Left, arial(8, true)},
            },
        .heading = true};
}

Band parametr(const Geometry& g) {
    // Both texts are filled at run time, so this one band serves as many parameter lines as the
    // run needs; headingLines prints it once for each.
    return Band{"PARAMETR",
                200,
                {
                    String{"STRINGPARAMETR", {0, 10, 1800, 180}, "@s30"},
                    String{"STRINGPARAMETRVALUE",
                           {1800, 10, g.width - 1800, 180},
                           "@s199",
                           Align::Left,
                           arial(8, true)},
                }};
}

Band headings(const Geometry& g, bool kontrahent) {
    // The remarks use the top 200 units; the shaded box runs from 220 to 640, where the closing
    // line lies. The separators added below repeat 220 and 420 and have to change together with
    // the box.
    std::vector<Control> controls = {
        Text{"UWAGI", {0, 0, g.width, 200}, "@s199", Align::Left, arial(7, false, true)},
        Box{"BOX_NAGLOWEK", {0, 220, g.width, 420}, kBlack, kShade},
        String{"STRING_PLATNIK",
               {40, 260, g.nameWidth - 80, 170},
               "@s20",
               Align::Left,
               arial(7, true)},
        Line{"LINE_NAGL", {0, 640, g.width, 0}},
    };
    if (kontrahent) {
        // The empty entries hold the places of the two balance groups, whose text contains a day
        // and is set at run time. They keep the index equal to the group number.
        const char* groups[] = {"", "Transakcje handlowe", "Rozliczenie transakcji", "",
                                "Saldo na dzień"};
        const char* captions[] = {"Zakup",     "Sprzedaż", "Zakup",    "Sprzedaż", "Zakupu",
                                  "Sprzedaży", "Zakup",    "Sprzedaż", "ogółem"};
        for (std::size_t p = 0; p < 5; ++p) {
            const std::int32_t x = valueX(g, true, p * 2);
            // A group spans a purchase and a sale column, 2 * 920 = 1840; the last one stands over
            // the single overall balance at index 8.
            const std::int32_t w = p == 4 ? g.column : 2 * g.column;
            // Groups 0 and 3 take the names under which customizeReport sets the opening and
            // closing captions; the others become GRUPA_1, GRUPA_2 and GRUPA_4.
            const std::string use = p == 0   ? "OPIS_SALDA_POCZ"
                                    : p == 3 ? "OPIS_SALDA_KON"
                                             : "GRUPA_" + std::to_string(p);
            if (p == 0 || p == 3) {
                controls.push_back(
                    String{use, {x + 20, 250, w - 40, 170}, "@s40", Align::Center, arial(7, true)});
            } else {
                controls.push_back(Caption{
                    use, {x + 20, 250, w - 40, 170}, groups[p], Align::Center, arial(7, true)});
            }
            controls.push_back(Line{"LINE_G" + std::to_string(p), {x, 220, 0, 420}});
        }
        for (std::size_t i = 0; i < 9; ++i) {
            controls.push_back(Caption{"KOL_" + std::to_string(i + 1),
                                       {valueX(g, true, i) + 20, 450, g.column - 40, 170},
                                       captions[i],
                                       Align::Right,
                                       arial(7, true)});
        }
    } else {
        const char* first[] = {"Saldo", "Transakcje", "Rozliczenie", "Saldo na"};
        // An empty name here means that the second heading line is a fixed word from `fixed`; a
        // name means a text set at run time, the opening or closing day.
        const char* second[] = {"POCZ2", "", "", "KON2"};
        const char* fixed[] = {"", "handlowe", "transakcji", ""};
        for (std::size_t c = 0; c < 4; ++c) {
            // Doubling c undoes the halving in valueX, so heading c stands over the value pair 2c
            // and 2c + 1.
            const std::int32_t x = valueX(g, false, c * 2);
            controls.push_back(Caption{"KOL_" + std::to_string(c + 1),
                                       {x + 20, 260, g.column - 40, 170},
                                       first[c],
                                       Align::Right,
                                       arial(7, true)});
            if (second[c][0] != '\0') {
                controls.push_back(String{second[c],
                                          {x + 20, 450, g.column - 40, 170},
                                          "@s20",
                                          Align::Right,
                                          arial(7, true)});
            } else {
                controls.push_back(Caption{"KOL2_" + std::to_string(c + 1),
                                           {x + 20, 450, g.column - 40, 170},
                                           fixed[c],
                                           Align::Right,
                                           arial(7, true)});
            }
            controls.push_back(Line{"LINE_G" + std::to_string(c), {x, 220, 0, 420}});
        }
    }
    return Band{.name = "INFORMACJANAGLOWKOWA",
                .height = 660,
                .controls = std::move(controls),
                .heading = true};
}

Band sekcja(const Geometry& g) {
    // The heading has no text of its own: it is bound to STRING_PLATNIK, which processRecord sets
    // before each section, so section and column heading show the same payer kind.
    return Band{"RPT:D1",
                240,
                {
                    Box{"BOX_SEKCJA", {0, 20, g.width, 200}, kBlack, kShade},
                    String{"CAPTION_SEKCJI",
                           {40, 30, 2000, 170},
                           "@s20",
                           Align::Left,
                           arial(8, true),
                           bind("STRING_PLATNIK")},
                }};
}

Band wiersz(const Geometry& g, bool kontrahent) {
    std::vector<Control> controls = {String{
        "CNAZWAKONTRAHENTA1", {20, 0, g.nameWidth - 40, 150}, "@s199", Align::Left, courier(7)}};
    // The overall balance at index 8 is left out of the one-sided layout: its place would be 3268
    // + 4 * 1000 = 7268, already past the right edge. Of the eight others two share each place,
    // and customizeReport hides one of them.
    for (std::size_t i = 0; i < (kontrahent ? 9u : 8u); ++i) {
        controls.push_back(String{kValues[i],
                                  {valueX(g, kontrahent, i) + 20, 0, g.column - 40, 150},
                                  kSaldoAmount,
                                  Align::Right,
                                  arial(7)});
    }
    return Band{"RPT:D2A", 160, std::move(controls)};
}

// Has the place, width and font of the first name line, so a name continued here stays aligned
// under its beginning.
Band dalszaNazwa(const Geometry& g) {
    return Band{"RPT:D2B",
                160,
                {String{"CNAZWAKONTRAHENTA2",
                        {20, 0, g.nameWidth - 40, 150},
                        "@s199",
                        Align::Left,
                        courier(7)}}};
}

// Serves two purposes: the rule under a payer, and the last line of a full page, when countLine
// sets the page break on it.
Band kreska(const Geometry& g) {
    return Band{"RPT:D2C", 10, {Line{"LINE_D2C", {0, 5, g.width, 0}}}};
}

Band razem(const Geometry& g, bool kontrahent) {
    std::vector<Control> controls = {
        Box{"BOX_RAZEM", {0, 30, g.width, 220}, kBlack, kShade},
        Caption{"STRING_RAZEM", {40, 60, 1200, 170}, "Razem:", Align::Left, arial(8, true)},
    };
    for (std::size_t i = 0; i < (kontrahent ? 9u : 8u); ++i) {
        // Totals get 20 units more width than the row values (column - 20 against column - 40) and
        // end 10 further to the right.
        controls.push_back(String{kTotals[i],
                                  {valueX(g, kontrahent, i) + 10, 60, g.column - 20, 170},
                                  kSaldoAmount,
                                  Align::Right,
                                  arial(7, true)});
    }
    return Band{"RPT:D3", 280, std::move(controls)};
}

Band stopka(const Geometry& g, std::int32_t top) {
    // The footer lies outside the body area, and its top is passed in because the page heights
    // differ. Its second line is bound to TYTUL and so repeats the title that customizeReport
    // sets.
    return pageFooter(
        "STOPKA_STRONY", {400, top, g.width, 420},
        {
            Line{"LINE_STOPKA", {0, 0, g.width, 0}},
            String{"STOPKA", {0, 40, g.width - 2200, 160}, "@s100", Align::Left, arial(6)},
            Caption{
                "STRING_STRONA", {g.width - 2000, 40, 500, 160}, "Strona", Align::Left, arial(7)},
            String{"REPORTPAGENUMBER",
                   {g.width - 1500, 40, 400, 160},
                   "@n3",
                   Align::Left,
                   arial(7),
                   pageNumber()},
            Caption{"STRING_SLASH", {g.width - 1100, 40, 100, 160}, "/", Align::Left, arial(7)},
            String{"CPCSPGOFPGSTR", {g.width - 1000, 40, 1000, 160}, "@s10", Align::Left, arial(7)},
            String{"TYTUL_STOPKI",
                   {0, 220, g.width, 160},
                   "@s60",
                   Align::Left,
                   arial(6, false, true),
                   bind("TYTUL")},
        });
}

Layout makeLayout(bool kontrahent) {
    const Geometry& g = kontrahent ? kKontrahent : kOdbDost;
    Layout layout;
    if (kontrahent) {
        layout.landscape = true;
        // The body ends at 400 + 7000 = 7400 and the footer starts at 7500; upright it is 400 +
        // 10500 = 10900 and 11000. A taller body needs a lower footer.
        layout.body = {400, 400, g.width, 7000};
    } else {
        layout.body = {400, 400, g.width, 10500};
    }
    layout.font = arial(8);
    layout.bands = {naglowek(g),
                    zakres(g),
                    waluta(),
                    parametr(g),
                    headings(g, kontrahent),
                    sekcja(g),
                    wiersz(g, kontrahent),
                    dalszaNazwa(g),
                    kreska(g),
                    razem(g, kontrahent),
                    stopka(g, kontrahent ? 7500 : 11000)};
    return layout;
}

}  // namespace

const report::Layout& saldoLayout(SaldoLayout kind) {
    // Both layouts are built on the first call, whichever is asked for, and later runs share them.
    // They are const: what differs between runs is set on the Report in customizeReport.
    static const report::Layout kontrahent = makeLayout(true);
    static const report::Layout odbDost = makeLayout(false);
    return kind == SaldoLayout::Kontrahent ? kontrahent : odbDost;
}

}  // namespace qv::settlements
