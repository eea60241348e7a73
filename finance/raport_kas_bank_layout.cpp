// The cash report's and bank statement's layout: A4 portrait; the head with the title, print
// date, number, cash desk or account and company; the column head once; one row per document
// with continuation lines; the stored totals; the currency transactions and cash state of a
// cash report; the signature; the page footer with the report's title.

#include "finance/raport_kas_bank.h"
#include "framework/printout/layout_kit.h"

namespace qv::finance {
namespace {

using namespace qv::report;
using namespace qv::framework::printout;

// Columns: Lp., number, date, payer, receipt, payment, marker, description.
constexpr std::int32_t kX[] = {0, 380, 1650, 2400, 3950, 4800, 5650, 5850};
// Fourteen characters wide with four decimal places, used for exchange rates; amounts take the
// shared amount pictures instead.
constexpr const char* kRate = "@n14_`4";

// Leaves 60 units free in a column: callers start the text 30 past the left rule, so 30 remain
// before the next one. For i = 4 that is 4800 - 3950 - 60 = 790, and a field starting at 3980 ends
// at 4770. The last column has no next edge and is measured to the page width. The index must be
// below the number of entries in kX.
std::int32_t widthOf(std::size_t i) {
    return (i + 1 < std::size(kX) ? kX[i + 1] : kPortraitWidth) - kX[i] - 60;
}

// The wording of the title and of the "Kasa:" line is that of a cash report. The number's label is
// right-aligned and ends at 5500, with the value starting at 5550, so the two read as one phrase.
Band naglowekRaportu() {
    return Band{
        "NAGLOWEKRAPORTUP",
        820,
        {
            Caption{"TYTUL",
                    {0, 0, kPortraitWidth, 300},
                    "RAPORT OPERACJI KASOWYCH",
                    Align::Center,
                    arial(12, true)},
            Caption{"STRING_WYDRUKOWANO", {0, 380, 1300, 160}, "Wydrukowano dnia:"},
            String{"DATAWYDRUKU", {1300, 380, 1200, 160}, "@d17"},
            Caption{"STRING_NUMER", {4300, 380, 1200, 160}, "Numer raportu:", Align::Right},
            String{"RAPKB:NUMER", {5550, 380, 1718, 160}, "@s30", Align::Left, arial(8, true)},
            Caption{"KASA", {0, 600, kPortraitWidth, 180}, "Kasa:", Align::Left, arial(8, true)},
        }};
}

Band naglowek() {
    return Band{"NAGLOWEK",
                300,
                {
                    Line{"LINE_NAGLOWEK", {0, 20, kPortraitWidth, 0}},
                    Caption{"STRING_FIRMA", {0, 80, 800, 160}, "Firma:"},
                    String{"NFIRMY", {800, 80, 6468, 160}, "@s50", Align::Left, arial(8, true)},
                }};
}

// The remarks take the full page width and hold up to 199 characters, in a smaller font than the
// company name above.
Band informacja() {
    return Band{"INFORMACJANAGLOWKOWAEXT1",
                240,
                {Text{"UWAGI", {0, 20, kPortraitWidth, 200}, "@s199", Align::Left, arial(7)}}};
}

// captions, uses and kX are parallel arrays joined by index, and the loop runs to the size of kX.
// A column added to kX therefore needs an entry in both other arrays, or the loop reads past their
// ends.
Band tabela() {
    const char* captions[] = {"Lp.",    "Numer dokumentu", "Data", "Wpłacający/Wypłacający",
                              "Wpłata", "Wypłata",         "",     "Opis operacji"};
    const char* uses[] = {"H_LP",     "H_NUMER",   "H_DATA",     "H_PLATNIK",
                          "H_WPLATA", "H_WYPLATA", "H_ZNACZNIK", "H_OPIS"};
    std::vector<Control> controls = {Box{"BOX_TAB", {0, 0, kPortraitWidth, 260}, kBlack, kShade}};
    for (std::size_t i = 0; i < std::size(kX); ++i) {
        // Indexes 4 and 5 are the receipt and the payment; their captions are right-aligned to
        // stand over the right-aligned amounts in pozycja.
        const bool amount = i == 4 || i == 5;
        controls.push_back(Caption{uses[i],
                                   {kX[i] + 30, 50, widthOf(i), 160},
                                   captions[i],
                                   amount ? Align::Right : Align::Left,
                                   arial(7, true)});
        // Column 0 needs no rule, because the box already draws the left edge. The rules are thus
        // LINE_TAB1 to LINE_TAB7.
        if (i > 0) {
            controls.push_back(Line{"LINE_TAB" + std::to_string(i), {kX[i], 0, 0, 260}});
        }
    }
    return Band{"NAGLOWEKTABELI", 260, std::move(controls)};
}

// Builds the vertical rules for one table row. Suffix 0 is the left page edge, 8 the right one,
// and 1 to 7 the inner column edges. The height of 200 equals that of both bands using it, so the
// rules of successive rows join into unbroken lines. The literal 8 is the size of kX: with a ninth
// column the loop would produce that name a second time.
std::vector<Control> rules(const std::string& prefix) {
    std::vector<Control> out = {Line{prefix + "0", {0, 0, 0, 200}},
                                Line{prefix + "8", {kPortraitWidth, 0, 0, 200}}};
    for (std::size_t i = 1; i < std::size(kX); ++i) {
        out.push_back(Line{prefix + std::to_string(i), {kX[i], 0, 0, 200}});
    }
    return out;
}

// Only this band has a horizontal rule on top. Continuation rows go without, so that they read as
// part of the same document. The payer and description show 22 and 23 characters here, and
// pozycja2 takes what follows.
Band pozycja() {
    std::vector<Control> controls = {
        Line{"LINE_POZ_GORA", {0, 0, kPortraitWidth, 0}},
        String{"LP", {kX[0], 20, 320, 160}, "@n_6", Align::Right},
        String{"DOKF:NUMER", {kX[1] + 30, 20, widthOf(1), 160}, "@s30"},
        String{"DOKF:DATA", {kX[2] + 30, 20, widthOf(2), 160}, "@d17"},
        String{"NAZWA_PLATNIKA", {kX[3] + 30, 20, widthOf(3), 160}, "@s22"},
        String{"WPLATA", {kX[4] + 30, 20, widthOf(4), 160}, kAmount17, Align::Right},
        String{"WYPLATA", {kX[5] + 30, 20, widthOf(5), 160}, kAmount17, Align::Right},
        String{"ZNACZNIKWALUTA", {kX[6] + 30, 20, 140, 160}, "@s1"},
        String{"OPIS", {kX[7] + 30, 20, widthOf(7), 160}, "@s23"},
    };
    // The loop keeps the returned vector alive until it ends, so each rule can be moved out of it
    // instead of copied. The prefix differs from the one in pozycja2, which keeps control names
    // distinct across the layout.
    for (Control& rule : rules("LINE_POZ")) {
        controls.push_back(std::move(rule));
    }
    return Band{"POZYCJA", 200, std::move(controls)};
}

// Repeats the position, width and picture of the payer and description fields in pozycja, so
// continued text lines up under its first part. Change them in both bands together. The other
// columns stay blank but keep their rules.
Band pozycja2() {
    std::vector<Control> controls = {
        String{"NAZWA_CD", {kX[3] + 30, 20, widthOf(3), 160}, "@s22"},
        String{"OPIS_CD", {kX[7] + 30, 20, widthOf(7), 160}, "@s23"},
    };
    for (Control& rule : rules("LINE_CD")) {
        controls.push_back(std::move(rule));
    }
    return Band{"POZYCJA2", 200, std::move(controls)};
}

// Three rows, 220 units apart, sit in one shaded box: opening balance, turnover, closing balance.
// The opening balance stands in the receipt column and the closing one in the payment column,
// while turnover fills both. The currency symbol appears in each row, so its three controls have
// their own names and bind to the same RAPKB:SYM_WAL. At 600 wide the symbol crosses the column
// edge at 5850, which works because this band draws no column rules.
Band detail1() {
    return Band{
        "DETAIL1",
        740,
        {
            Box{"BOX_SUM", {0, 0, kPortraitWidth, 700}, kBlack, kShade},
            Caption{"STRING_RAZEM", {50, 30, 1200, 160}, "Razem:", Align::Left, arial(8, true)},
            Caption{"STRING_OTW", {kX[3], 30, 1490, 160}, "Saldo otwarcia", Align::Right},
            String{"RAPKB:SALDO_OTWARCIA",
                   {kX[4] + 30, 30, widthOf(4), 160},
                   kAmountSigned17,
                   Align::Right},
            String{"WAL_OTW",
                   {kX[6] + 30, 30, 600, 160},
                   "@s3",
                   Align::Left,
                   {},
                   bind("RAPKB:SYM_WAL")},
            Caption{"STRING_OBR", {kX[3], 250, 1490, 160}, "Suma obrotów", Align::Right},
            String{
                "RAPKB:WPLYW", {kX[4] + 30, 250, widthOf(4), 160}, kAmountSigned17, Align::Right},
            String{
                "RAPKB:WYPLYW", {kX[5] + 30, 250, widthOf(5), 160}, kAmountSigned17, Align::Right},
            String{"WAL_OBR",
                   {kX[6] + 30, 250, 600, 160},
                   "@s3",
                   Align::Left,
                   {},
                   bind("RAPKB:SYM_WAL")},
            Caption{"STRING_KON", {kX[3], 470, 1490, 160}, "Saldo końcowe", Align::Right},
            String{"RAPKB:SALDO_KONCOWE",
                   {kX[5] + 30, 470, widthOf(5), 160},
                   kAmountSigned17,
                   Align::Right},
            String{"WAL_KON",
                   {kX[6] + 30, 470, 600, 160},
                   "@s3",
                   Align::Left,
                   {},
                   bind("RAPKB:SYM_WAL")},
        }};
}

// One line of up to 99 characters across the left 5000 units of the page.
Band detail2() {
    return Band{"DETAIL2",
                240,
                {String{"OPISSTRING", {0, 40, 5000, 160}, "@s99", Align::Left, arial(8, true)}}};
}

// The text ends at 460 and the line is drawn at 750, which leaves 290 units for the stamp and
// signature. All three controls share the same left edge and width, so they stay centred on each
// other.
Band podpis() {
    return Band{"PODPIS",
                900,
                {
                    String{"PODPISSTRING", {4800, 300, 2468, 160}, "@s50", Align::Center},
                    Line{"LINE_PODPIS", {4800, 750, 2468, 0}},
                    Caption{"STRING_PODPIS",
                            {4800, 770, 2468, 160},
                            "pieczęć, podpis",
                            Align::Center,
                            arial(7)},
                }};
}

// Currency part: columns Lp., number, receipt, payment, rate.
constexpr std::int32_t kW[] = {0, 400, 2400, 3600, 4800, 6000};

// The symbol begins at 1900, exactly where the caption ends, so both read as one heading. It binds
// to CSYMBOLWALUTY under another name because pozycjaSumaW already has a control called that.
Band naglowekW() {
    return Band{"NAGLOWEKW",
                330,
                {
                    Caption{"STRING_TRANSAKCJE",
                            {0, 100, 1900, 200},
                            "Transakcje walutowe - ",
                            Align::Left,
                            arial(9, true)},
                    String{"CSYMBOLWALUTY_W",
                           {1900, 100, 600, 200},
                           "@s3",
                           Align::Left,
                           arial(9, true),
                           bind("CSYMBOLWALUTY")},
                }};
}

// kW holds six edges for five columns; the last, 6000, serves only as the right border of the box.
// This table is therefore narrower than the document table and doesn't follow kX.
Band naglowekWaluta() {
    return Band{
        "NAGLOWEKWALUTA",
        260,
        {
            Box{"BOX_WAL", {0, 0, kW[5], 260}, kBlack, kNoColour},
            Caption{"W_LP", {30, 50, 340, 160}, "Lp.", Align::Left, arial(7, true)},
            Caption{"W_NUMER",
                    {kW[1] + 30, 50, 1900, 160},
                    "Numer dokumentu",
                    Align::Left,
                    arial(7, true)},
            Caption{
                "W_WPLATA", {kW[2] + 30, 50, 1140, 160}, "Wpłata", Align::Right, arial(7, true)},
            Caption{
                "W_WYPLATA", {kW[3] + 30, 50, 1140, 160}, "Wypłata", Align::Right, arial(7, true)},
            Caption{"W_KURS", {kW[4] + 30, 50, 1140, 160}, "Kurs", Align::Right, arial(7, true)},
        }};
}

// Fields start at the same kW offsets as the captions in naglowekWaluta. The 1140 width is a 1200
// column less the 60 units of spacing that widthOf also leaves.
Band pozycjaWaluta() {
    return Band{"POZYCJAWALUTA",
                200,
                {
                    String{"LPW", {0, 20, 340, 160}, "@n_6", Align::Right},
                    String{"Q_NUMER", {kW[1] + 30, 20, 1900, 160}, "@s30"},
                    String{"Q_WPLATA", {kW[2] + 30, 20, 1140, 160}, kAmount17, Align::Right},
                    String{"Q_WYPLATA", {kW[3] + 30, 20, 1140, 160}, kAmount17, Align::Right},
                    String{"Q_KURS", {kW[4] + 30, 20, 1140, 160}, kRate, Align::Right},
                }};
}

// Despite its name this band holds no sums, just the heading and column captions of the cash state
// table; the figures are in pozycjaSumaW. The closing line runs to 6200, a little past the last
// column, which ends at 4800 + 1300 = 6100.
Band podsumaWaluta() {
    return Band{
        "PODSUMAWALUTA",
        520,
        {
            Caption{"STRING_STAN", {0, 80, 2000, 200}, "Stan kasy", Align::Left, arial(9, true)},
            Caption{"S_WALUTA", {30, 320, 800, 160}, "Waluta", Align::Left, arial(7, true)},
            Caption{"S_POCZATKOWY",
                    {1000, 320, 1300, 160},
                    "Stan początkowy",
                    Align::Right,
                    arial(7, true)},
            Caption{"S_WPLATA", {2400, 320, 1100, 160}, "Wpłata", Align::Left, arial(7, true)},
            Caption{"S_WYPLATA", {3600, 320, 1100, 160}, "Wypłata", Align::Left, arial(7, true)},
            Caption{
                "S_KONCOWY", {4800, 320, 1300, 160}, "Stan końcowy", Align::Left, arial(7, true)},
            Line{"LINE_STAN", {0, 500, kW[5] + 200, 0}},
        }};
}

// The offsets and widths repeat those of the captions in podsumaWaluta as plain numbers, so a
// column must be moved in both places. Balances use the signed picture, turnovers the unsigned
// one.
Band pozycjaSumaW() {
    return Band{"POZYCJASUMAW",
                200,
                {
                    String{"CSYMBOLWALUTY", {30, 20, 800, 160}, "@s3"},
                    String{"NSTANPOCZATKOWY", {1000, 20, 1300, 160}, kAmountSigned17, Align::Right},
                    String{"NOBROTYWPLATA", {2400, 20, 1100, 160}, kAmount17, Align::Right},
                    String{"NOBROTYWYPLATA", {3600, 20, 1100, 160}, kAmount17, Align::Right},
                    String{"NSTANKONCOWY", {4800, 20, 1300, 160}, kAmountSigned17, Align::Right},
                }};
}

// Bands are listed in the order they follow in the report: head, document rows, totals, signature,
// then the currency part and the page footer. The layout's font is 7 point, and controls that need
// another size or bold type give their own.
Layout makeLayout() {
    Layout layout;
    layout.title = "RAPORT KASOWY";
    layout.body = {500, 500, kPortraitWidth, 10450};
    layout.font = arial(7);
    layout.bands = {naglowekRaportu(), naglowek(),       informacja(),
                    tabela(),          pozycja(),        pozycja2(),
                    detail1(),         detail2(),        podpis(),
                    naglowekW(),       naglowekWaluta(), pozycjaWaluta(),
                    podsumaWaluta(),   pozycjaSumaW(),   programFooterBand(true)};
    return layout;
}

}  // namespace

// The layout is built on the first call and kept until the program ends, so the reference stays
// valid and all callers share one object. Being const, it has to be copied by a caller that wants
// to alter it for one printout.
const report::Layout& raportKasBankLayout() {
    static const report::Layout layout = makeLayout();
    return layout;
}

}  // namespace qv::finance
