// The printed layout of the turnover summary: A4 portrait; the title with the run date, the
// range and the company, the variant lines and a rule; then per table a shaded heading, its
// rows and a shaded total; the page footer with the program's footer, the page of pages and the
// report's name.

#include "analyses/wyniki.h"
#include "framework/printout/layout_kit.h"

namespace qv::analyses {
namespace {

using namespace qv::report;
using framework::printout::arial;
using framework::printout::kAmountSigned14;
using framework::printout::kPortraitWidth;
using framework::printout::kShade;

// The boxes, the rules, the body and the footer all take this width, so they end at the same right
// edge.
constexpr std::int32_t kWidth = kPortraitWidth;
constexpr std::int32_t kLine = 180;

// The horizontal slot of a table column; cell() turns it into the rectangle of a control at a
// given height.
struct Column {
    std::int32_t x;
    std::int32_t width;
};
// The name column and the one or two amount columns of a table.
constexpr Column kName{0, 3800};
// The slots are 100 units apart: the name ends at 3800, this one runs from 3900 to 5500 and the
// second starts at 5600.
constexpr Column kFirst{3900, 1600};
constexpr Column kSecond{5600, 1600};

// The text is inset by 50 units on both sides of its slot, so kFirst gives x 3950 and width 1500.
Rect cell(Column c, std::int32_t y) {
    return {c.x + 50, y, c.width - 100, kLine};
}

// A table's heading: its caption and the captions of its amount columns in a shaded box.
Band heading(const char* band, const char* captionUse, const char* caption,
             std::vector<const char*> columns, std::int32_t top = 0,
             std::vector<Control> above = {}) {
    // Controls passed in `above` belong to the same band and come first; the caller must choose
    // `top` large enough to hold them, because only the box and the captions move down with it.
    std::vector<Control> controls = std::move(above);
    controls.push_back(Box{std::string(band) + ":BOX", {0, top + 60, kWidth, 280}, kBlack, kShade});
    // This caption takes its name from the caller because the program looks some headings up by
    // name to change their text; the box and the column captions get names derived from the band.
    controls.push_back(
        Caption{captionUse, cell(kName, top + 110), caption, Align::Left, arial(8, true)});
    // There are two places, so `columns` may hold at most two entries; a third would read past the
    // array. The same limit holds in row() and total().
    const Column places[] = {kFirst, kSecond};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        controls.push_back(Caption{std::string(band) + ":KOLUMNA" + std::to_string(i + 1),
                                   cell(places[i], top + 110), columns[i], Align::Right,
                                   arial(8, true)});
    }
    // The box ends at top + 340, which leaves 20 units below it. With top 300 the box runs from
    // 360 to 640 and the band is 660 high.
    return Band{band, top + 360, std::move(controls)};
}

// A row: the name and the amounts, ruled below.
Band row(const char* band, const char* name, const char* picture,
         std::vector<const char*> amounts) {
    // The name and the entries of `amounts` are the control names that the program fills with
    // set() before it prints the band; they are not texts to print.
    std::vector<Control> controls = {String{name, cell(kName, 20), picture}};
    const Column places[] = {kFirst, kSecond};
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        controls.push_back(String{amounts[i], cell(places[i], 20), kAmountSigned14, Align::Right});
    }
    // The text ends at 200, the rule lies at 220 and the band closes at 230, so consecutive rows
    // do not touch.
    controls.push_back(Line{std::string(band) + ":LINIA", {0, 220, kWidth, 0}});
    return Band{band, 230, std::move(controls)};
}

// A total line in a shaded box: its caption and the totals.
Band total(const char* band, const char* caption, std::vector<const char*> totals) {
    std::vector<Control> controls = {
        Box{std::string(band) + ":BOX", {0, 20, kWidth, 260}, kBlack, kShade},
        Caption{std::string(band) + ":NAPIS", cell(kName, 60), caption, Align::Left,
                arial(8, true)},
    };
    const Column places[] = {kFirst, kSecond};
    for (std::size_t i = 0; i < totals.size(); ++i) {
        controls.push_back(
            String{totals[i], cell(places[i], 60), kAmountSigned14, Align::Right, arial(8, true)});
    }
    // The box ends at 280; the remaining 80 units separate the total from the next table's
    // heading.
    return Band{band, 360, std::move(controls)};
}

// REPORTRUNDATE receives a day number in customizeReport, and its picture "@d17" turns that into a
// printed date.
Band naglowekRaportu() {
    return Band{
        "NAGLOWEKRAPORTUP",
        460,
        {
            Caption{"STRING_TYTUL",
                    {0, 0, 5000, 300},
                    "PODSUMOWANIE OBROTU HANDLOWEGO",
                    Align::Left,
                    arial(12, true)},
            Caption{"STRING_WYDRUKOWANO",
                    {5000, 20, 1300, 180},
                    "Wydrukowano dnia:",
                    Align::Right,
                    arial(7)},
            String{"REPORTRUNDATE", {6350, 20, 918, 180}, "@d17", Align::Left, arial(7, true)},
        }};
}

// The pictures agree with the lengths the values are cut to beforehand: 100 for the range text in
// wynikiZakresOpis and 50 for the company name in prepare().
Band zakresIFirma() {
    return Band{
        "ZAKRESIFIRMA",
        460,
        {
            Caption{"STRING_ZAKRES", {0, 20, 1900, 180}, "Dokumenty z zakresu dat:"},
            String{"CZAKRESOPIS", {1950, 20, 5318, 180}, "@s100", Align::Left, arial(8, true)},
            Caption{"STRING_FIRMA", {0, 240, 1900, 180}, "Firma:"},
            String{"NFIRMY", {1950, 240, 5318, 180}, "@s50", Align::Left, arial(8, true)},
        }};
}

// One band serves every variant line: variantLine() sets the value and prints it again for each.
// STRING_WARIANT is renamed on the way, when header() goes on from the tables to the parameters.
Band wariant() {
    return Band{"WARIANT",
                220,
                {
                    Caption{"STRING_WARIANT", {0, 20, 1900, 180}, "Wariant:"},
                    String{"STRINGPARAMETRVALUE", {1950, 20, 5318, 180}, "@s200"},
                }};
}

// The footer starts at 10950, 50 units below the end of the body, which runs from 500 for 10400
// units. Changing either the body height or this position has to keep that gap.
Band stopka() {
    return pageFooter(
        "STOPKA_STRONY", {500, 10950, kWidth, 440},
        {
            Line{"LINIA_STOPKI", {0, 0, kWidth, 0}},
            Caption{"STRING_STRONA", {0, 30, 550, 180}, "Strona", Align::Left, arial(7)},
            String{"REPORTPAGENUMBER",
                   {560, 30, 400, 180},
                   "@n3",
                   Align::Left,
                   arial(7),
                   pageNumber()},
            Caption{"STRING_Z", {960, 30, 100, 180}, "/", Align::Left, arial(7)},
            String{"CPCSPGOFPGSTR", {1070, 30, 600, 180}, "@s10", Align::Left, arial(7)},
            Caption{"STRING_NAZWA",
                    {2000, 30, 5268, 180},
                    "WYNIKI - PODSUMOWANIE SPRZEDAŻY I OBROTU",
                    Align::Right,
                    arial(7)},
            String{"STOPKA", {0, 230, kWidth, 180}, "@s100", Align::Left, arial(7)},
        });
}

Layout makeLayout() {
    Layout layout;
    layout.title = "Podsumowanie obrotu handlowego";
    layout.body = {500, 500, kWidth, 10400};
    layout.font = arial(8);
    // Printing goes by band name, and WynikiRap decides which bands appear and how often; the
    // sales bands are printed a second time for the purchases. The names ending in DP and DR are
    // put together from a prefix in warehouseTable, so a search for the full name does not find
    // their use.
    layout.bands = {
        naglowekRaportu(),
        zakresIFirma(),
        wariant(),
        Band{"LINIA", 120, {Line{"LINIA_WARIANTU", {0, 60, kWidth, 0}}}},
        heading("NAGLOWEKDH", "STRING_NAGLOWEKDH", "Sprzedaż wg rodzaju dokumentu",
                {"Netto", "Brutto"}),
        row("POZYCJADH", "TYPDOKUMENTU", "@s50", {"SPRZ_NETTO", "SPRZ_BRUTTO"}),
        total("PODSUMOWANIEDH", "RAZEM", {"S_NETTO", "S_BRUTTO"}),
        heading("NAGLOWEKRODZPLAT", "STRING_NAGLOWEKRODZPLAT", "Sprzedaż wg rodzajów płatności",
                {"Wartość brutto", "Zapłacono"}),
        row("POZYCJARODZPLAT", "RODZAJPLAT", "@s30", {"RP_WARTOSC", "RP_ZAPLACONO"}),
        total("PODSUMOWANIERODZPLAT", "RAZEM", {"S_RP_WARTOSC", "S_RP_ZAPLACONO"}),
        heading("NAGLOWEKOF", "STRING_NAGLOWEKOF", "Operacje finansowe", {"Kwota brutto"}),
        row("POZYCJAOF", "OF_RODZAJ", "@s60", {"OF_WARTOSC"}),
        total("PODSUMOWANIEOF", "RAZEM", {"S_OF_WARTOSC"}),
        heading("NAGLOWEKRZK", "STRING_NAGLOWEKRZK",
                "Rozrachunki z kontrahentami (powstałe w wybranym okresie)", {"Wartość brutto"}),
        row("POZYCJARZK", "RZK_RODZAJ", "@s20", {"RZK_WARTOSC"}),
        total("PODSUMOWANIERZK", "SALDO", {"S_RZK_WARTOSC"}),
        heading("NAGLOWEKDP", "STRING_NAGLOWEKDP", "Dokumenty przychodu", {"Netto", "Brutto"}, 300,
                {Caption{"STRING_DOKUMENTYMAGAZYNOWE",
                         {0, 60, kWidth, 220},
                         "Dokumenty magazynowe",
                         Align::Left,
                         arial(10, true)}}),
        row("POZYCJADP", "DP_DOKUMENT", "@s50", {"DP_NETTO", "DP_BRUTTO"}),
        total("PODSUMOWANIEDP", "RAZEM", {"S_DP_NETTO", "S_DP_BRUTTO"}),
        heading("NAGLOWEKDR", "STRING_NAGLOWEKDR", "Dokumenty rozchodu", {"Netto", "Brutto"}),
        row("POZYCJADR", "DR_DOKUMENT", "@s50", {"DR_NETTO", "DR_BRUTTO"}),
        total("PODSUMOWANIEDR", "RAZEM", {"S_DR_NETTO", "S_DR_BRUTTO"}),
        stopka(),
    };
    return layout;
}

}  // namespace

// The layout is built at the first call and kept until the program ends, so the reference that
// WynikiRap::layout() passes on stays valid for every run.
const report::Layout& wynikiLayout() {
    static const report::Layout layout = makeLayout();
    return layout;
}

}  // namespace qv::analyses
