// The statement's layout: A4 portrait; the title with the cash desk or account, the company,
// per currency its caption, column head, rows, count and totals, the signature and the footer.

#include "finance/zestawienie_kas_bank.h"
#include "framework/printout/layout_kit.h"

namespace qv::finance {
namespace {

using namespace qv::report;
using namespace qv::framework::printout;

// Columns: Lp., number, date, payer, receipt, payment, description.
constexpr std::int32_t kX[] = {0, 400, 1700, 2450, 4250, 5050, 5850};

// The title and the cash desk caption written here are defaults: customizeReport() replaces both
// texts for each run and fills DATAWYDRUKU, while NFIRMY sits in the next band. Renaming a control
// therefore means changing the report class as well, because it finds them by these strings.
Band naglowek() {
    return Band{
        "NAGLOWEKRAPORTUP",
        620,
        {
            Caption{"TYTUL",
                    {0, 0, 5000, 300},
                    "Zestawienie operacji kasowych",
                    Align::Left,
                    arial(14, true)},
            Caption{"STRING_WYDRUKOWANO", {4700, 20, 1400, 160}, "Wydrukowano dnia:", Align::Right},
            String{"DATAWYDRUKU", {6150, 20, 1118, 160}, "@d17", Align::Right},
            Caption{"KASA", {0, 380, kPortraitWidth, 200}, "Kasa:", Align::Left, arial(9, true)},
        }};
}

// The name field takes 50 characters, the same length prepare() cuts the company name to.
Band firma() {
    return Band{"NAGLOWEK",
                250,
                {
                    Caption{"STRING_FIRMA", {0, 20, 900, 160}, "Firma:"},
                    String{"NFIRMY", {900, 20, 6368, 160}, "@s50", Align::Left, arial(8, true)},
                }};
}

// Printed once at the start of each currency section; body() writes the whole sentence into the
// field, so there is no caption beside it.
Band naglowekWaluty() {
    return Band{
        "NAGLOWEKWALUTY",
        320,
        {String{"NAGLOWEK_WALUTY", {0, 80, 5000, 200}, "@s30", Align::Left, arial(10, true)}}};
}

// Builds the column head from kX so that its cells and separators follow the column starts.
Band tabela() {
    // One caption for each entry of kX, in the same order; the loop below indexes both arrays with
    // one counter, so they must keep the same length.
    const char* captions[] = {"Lp.",    "Numer dokumentu", "Data",         "Wpłacający/Wypłacający",
                              "Wpłata", "Wypłata",         "Opis operacji"};
    std::vector<Control> controls = {Box{"BOX_TAB", {0, 0, kPortraitWidth, 260}, kBlack, kShade}};
    for (std::size_t i = 0; i < std::size(kX); ++i) {
        // Columns 4 and 5 are receipt and payment; their heads are right-aligned like the amounts
        // under them.
        const bool amount = i == 4 || i == 5;
        // A cell runs to the next column start, the last one to the page width, less 30 on either
        // side. For the number column that is 1700 - 400 - 60 = 1240, the width NR_DOK has in the
        // row band.
        const std::int32_t width =
            (i + 1 < std::size(kX) ? kX[i + 1] : kPortraitWidth) - kX[i] - 60;
        controls.push_back(Caption{"H_" + std::to_string(i + 1),
                                   {kX[i] + 30, 50, width, 160},
                                   captions[i],
                                   amount ? Align::Right : Align::Left,
                                   arial(7, true)});
        // The first column needs no separator, since the left edge of the box already stands at 0.
        if (i > 0) {
            controls.push_back(Line{"LINE_TAB" + std::to_string(i), {kX[i], 0, 0, 260}});
        }
    }
    return Band{"NAGLOWEKTABELI", 260, std::move(controls)};
}

// The row's widths are written out by hand but match the head's cells, so a change in kX has to be
// carried over here. The lengths in the text pictures (38, 29 and 49) are those body() cuts the
// texts to.
Band pozycja() {
    std::vector<Control> controls = {
        String{"LP", {kX[0], 20, 340, 160}, "@n_6", Align::Right},
        String{"NR_DOK", {kX[1] + 30, 20, 1240, 160}, "@s38"},
        String{"DATA_DOK", {kX[2] + 30, 20, 690, 160}, "@d17"},
        String{"NAZWA_PLATNIKA", {kX[3] + 30, 20, 1740, 160}, "@s29"},
        String{"WPLATA", {kX[4] + 30, 20, 740, 160}, kAmountPlain15, Align::Right},
        String{"WYPLATA", {kX[5] + 30, 20, 740, 160}, kAmountPlain15, Align::Right},
        String{"OPIS_DOK", {kX[6] + 30, 20, 1388, 160}, "@s49", Align::Left, arial(6)},
        Line{"LINE_POZ0", {0, 0, 0, 200}},
        Line{"LINE_POZ7", {kPortraitWidth, 0, 0, 200}},
        Line{"LINE_POZD", {0, 200, kPortraitWidth, 0}},
    };
    // Adds the inner separators LINE_POZ1 to LINE_POZ6; with LINE_POZ0 and LINE_POZ7 above, the
    // numbers run from left to right across the row.
    for (std::size_t i = 1; i < std::size(kX); ++i) {
        controls.push_back(Line{"LINE_POZ" + std::to_string(i), {kX[i], 0, 0, 200}});
    }
    return Band{"POZYCJA", 200, std::move(controls)};
}

Band zalaczniki() {
    return Band{"ZALACZNIKI",
                230,
                {String{"OPISSTRING", {0, 40, 5000, 160}, "@s99", Align::Left, arial(8, true)}}};
}

// The section's totals in three lines, 220 apart. The opening balance stands in the receipt
// column, the closing balance in the payment column, and the turnover uses both. WAL1, WAL2 and
// WAL3 are bound to the one value SYM_WAL_PREV, so a single set() in closeSection() fills all
// three.
Band detail1() {
    return Band{
        "DETAIL1",
        760,
        {
            Box{"BOX_SUM", {0, 0, kPortraitWidth, 720}, kBlack, kShade},
            Caption{"STRING_RAZEM", {50, 30, 1200, 160}, "Razem:", Align::Left, arial(8, true)},
            Caption{"STRING_SALDO_OTW", {kX[3], 30, 1750, 160}, "Saldo otwarcia:", Align::Right},
            String{"SALDO_OTWARCIA", {kX[4] + 30, 30, 740, 160}, "@n-_15`2", Align::Right},
            String{
                "WAL1", {kX[6] + 30, 30, 500, 160}, "@s3", Align::Left, {}, bind("SYM_WAL_PREV")},
            Caption{"STRING_BILANS", {kX[3], 250, 1750, 160}, "Bilans operacji:", Align::Right},
            String{"WPLYW", {kX[4] + 30, 250, 740, 160}, kAmountPlain15, Align::Right},
            String{"WYPLYW", {kX[5] + 30, 250, 740, 160}, kAmountPlain15, Align::Right},
            String{
                "WAL2", {kX[6] + 30, 250, 500, 160}, "@s3", Align::Left, {}, bind("SYM_WAL_PREV")},
            Caption{"STRING_SALDO_KON", {kX[3], 470, 1750, 160}, "Saldo końcowe:", Align::Right},
            String{"SALDO_KONCOWE", {kX[5] + 30, 470, 740, 160}, "@n-_15`2", Align::Right},
            String{
                "WAL3", {kX[6] + 30, 470, 500, 160}, "@s3", Align::Left, {}, bind("SYM_WAL_PREV")},
        }};
}

// The signature text sits above the line and the fixed caption below it; the report sets
// PODPISSTRING to empty, which leaves the space above the line free.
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

Layout makeLayout() {
    Layout layout;
    layout.title = "Zestawienie operacji kasowych";
    layout.body = {500, 500, kPortraitWidth, 10450};
    layout.font = arial(7);
    // The report prints the bands by name, so NAGLOWEKWALUTY to DETAIL1 can repeat for each
    // currency although they are listed once.
    layout.bands = {naglowek(), firma(),   naglowekWaluty(),
                    tabela(),   pozycja(), zalaczniki(),
                    detail1(),  podpis(),  programFooterBand(false)};
    return layout;
}

}  // namespace

// The layout is built on the first call and kept until the program ends, so the reference stays
// valid. It is shared by all runs: anything that differs between runs is set on the report in
// customizeReport(), not here.
const report::Layout& zestawienieKasBankLayout() {
    static const report::Layout layout = makeLayout();
    return layout;
}

}  // namespace qv::finance
