// The interest note's layout: A4 portrait; the issue date at the top of every page, the company
// header, the note's heading with the payer, the sentence, the account and the term, two lines
// per late payment, the total in figures and words, the own remarks, the signature and the page
// number.

#include "settlements/letter_layout.h"
#include "settlements/nota.h"

namespace qv::settlements {
namespace {

using namespace qv::report;

// Columns: invoice, issued, value, due date.
constexpr std::int32_t kX[] = {0, 2600, 4000, 5600};
// Each column starts where the one before ends: 0 + 2600 = 2600, then 4000, then 5600, and the
// last ends at 5600 + 1668 = 7268. Change a width together with the starts after it.
constexpr std::int32_t kW[] = {2600, 1400, 1600, 1668};

// The date control ends at 5750 + 1518 = 7268, level with the right edge of the last table column.
Band header() {
    return pageHeader("HEADER", {500, 250, kPageWidth, 220},
                      {
                          Caption{"STRING_DNIA", {5100, 0, 600, 180}, "Dnia:", Align::Right},
                          String{"ROZ:DATA_WYSTAWIENIA", {5750, 0, 1518, 180}, "@d17"},
                      });
}

// Heading of the note down to the table's caption row. The controls are placed by fixed heights,
// so a longer sentence or an extra line means moving everything beneath it and raising the band
// height of 3300.
Band d1() {
    const char* captions[] = {"Faktura", "Z dnia", "Wartość", "Termin płat."};
    std::vector<Control> controls = {
        Caption{"STRING_NOTA",
                {0, 0, 2400, 260},
                "Nota odsetkowa numer:",
                Align::Left,
                arial(12, true)},
        String{"ROZ:NUMER", {2450, 0, 2000, 260}, "@s30", Align::Left, arial(12, true)},
        Text{"NAZWA_PLATNIK", {3800, 400, 3468, 700}, "@s299", Align::Left, arial(9, true)},
        Caption{"STRING_ZDANIE1",
                {0, 1300, kPageWidth, 180},
                "Na podstawie art. 481 Kodeksu Cywilnego wzywamy do uregulowania tytułem "
                "odsetek za zwłokę "},
        Caption{"STRING_SUMY", {0, 1500, 500, 180}, "sumy:"},
        String{"SUMA_NOTY", {500, 1500, 1300, 180}, kAmount, Align::Right, arial(8, true)},
        Caption{"STRING_ZDANIE2", {1850, 1500, 5418, 180}, "według podanego niżej zestawienia."},
        Caption{"STRING_RACHUNEK",
                {0, 1800, kPageWidth, 180},
                "Wymienioną sumę proszę przekazać na nasz rachunek:"},
        String{"NAZWA_BANKU", {0, 2000, kPageWidth, 180}, "@s99", Align::Left, arial(8, true)},
        String{"KONTO_BANKU", {0, 2200, kPageWidth, 180}, "@s99", Align::Left, arial(8, true)},
        Caption{"STRING_TERMIN", {0, 2450, 1800, 180}, "w terminie do dnia :"},
        String{
            "ROZ:TERMIN_PLATNOSCI", {1850, 2450, 1200, 180}, "@d17", Align::Left, arial(8, true)},
        Caption{"STRING_SAD",
                {0, 2700, kPageWidth, 180},
                "W przypadku nie przekazania nam niniejszej sumy, sprawę kierujemy do sądu bez "
                "dalszych wezwań."},
        Box{"BOX1", {0, 3000, kPageWidth, 260}, kBlack, kShade},
    };
    // Lays the captions over BOX1, with 30 units free on either side of each column. The third
    // gets x 4030 and width 1540 and is aligned right, like the amounts printed under it. At 3050
    // + 180 = 3230 the captions end inside the box, which reaches 3260.
    for (std::size_t i = 0; i < 4; ++i) {
        controls.push_back(Caption{"H_" + std::to_string(i + 1),
                                   {kX[i] + 30, 3050, kW[i] - 60, 180},
                                   captions[i],
                                   i == 2 ? Align::Right : Align::Left,
                                   arial(8, true)});
    }
    return Band{"RPT:D1", 3300, std::move(controls)};
}

// The settlement's line, built on the same column starts and inset as the captions so that values
// stand under their headings.
Band d2() {
    return Band{
        "RPT:D2",
        220,
        {
            String{
                "H:NUMER", {kX[0] + 30, 20, kW[0] - 60, 180}, "@s100", Align::Left, arial(8, true)},
            String{"H:DATA_WYSTAWIENIA", {kX[1] + 30, 20, kW[1] - 60, 180}, "@d17"},
            String{"H:WARTOSC_BRUTTO", {kX[2] + 30, 20, kW[2] - 60, 180}, kAmount, Align::Right},
            String{"H:TERMIN_PLATNOSCI", {kX[3] + 30, 20, kW[3] - 60, 180}, "@d17"},
        }};
}

// The payment's two lines under its settlement. The document number is indented by 200 more than
// the settlement's, and its width is 200 less, so both end at 2570. The closing line at 430 lies
// just inside the band height of 440.
Band d3() {
    return Band{"RPT:D3",
                440,
                {
                    String{"F:NUMER", {kX[0] + 230, 20, kW[0] - 260, 180}, "@s100"},
                    String{"F:DATA", {kX[1] + 30, 20, kW[1] - 60, 180}, "@d17"},
                    String{"I:KWOTA", {kX[2] + 30, 20, kW[2] - 60, 180}, kAmount, Align::Right},
                    Caption{"STRING_OD", {kX[0] + 230, 220, 700, 180}, "Od dnia:"},
                    String{"DATA_OD", {kX[0] + 950, 220, 1000, 180}, "@d17"},
                    Caption{"STRING_DO", {kX[1] - 600, 220, 600, 180}, "do dnia:"},
                    String{"F:DATA_DO", {kX[1] + 30, 220, kW[1] - 60, 180}, "@d17"},
                    Caption{"STRING_NAKWOTE", {kX[2] + 30, 220, 700, 180}, "na kwotę"},
                    String{"I:SUMA_ODSETEK", {kX[2] + 730, 220, 1300, 180}, kAmount, Align::Right},
                    Line{"LINE_D3", {0, 430, kPageWidth, 0}},
                }};
}

// The note's total is shown here a second time. SUMA_NOTY2 is bound to SUMA_NOTY, so the report
// sets the value once and the heading and the total cannot differ.
Band d4() {
    return Band{
        "RPT:D4",
        800,
        {
            Box{"BOX2", {0, 100, kPageWidth, 600}, kBlack, kShade},
            Caption{
                "STRING_SUMA", {100, 180, 1500, 200}, "Suma odsetek:", Align::Left, arial(9, true)},
            String{"SUMA_NOTY2",
                   {1600, 180, 1500, 200},
                   kAmount,
                   Align::Right,
                   arial(9, true),
                   bind("SUMA_NOTY")},
            Caption{"STRING_SLOWNIE", {100, 450, 1000, 180}, "SŁOWNIE:"},
            String{"SLOWNIE_TEKST", {1100, 450, 6068, 180}, "@s199"},
        }};
}

// Printed only when the variant asks for the remarks and they are not blank, so the layout
// reserves no place for them otherwise.
Band d5() {
    return Band{"RPT:D5", 500, {Text{"PAR:OPIS", {0, 50, kPageWidth, 400}, "@s200"}}};
}

// Starts at 11050, 100 units below the body, which ends at 500 + 10450 = 10950. The number comes
// from pageNumber() and is not set by the report.
Band footer() {
    return pageFooter(
        "FOOTER", {500, 11050, kPageWidth, 220},
        {
            Caption{"STRING_STRONA", {5900, 0, 600, 180}, "Strona:", Align::Right},
            String{"REPORTPAGENUMBER", {6550, 0, 400, 180}, "@n3", Align::Left, {}, pageNumber()},
        });
}

// Puts the bands defined here together with naglowekFirmy() and podpis(), which are declared
// elsewhere. NotaRap prints the RPT: bands by name, so renaming one here means changing its
// printBand call too.
Layout makeLayout() {
    Layout layout;
    layout.title = "Nota odsetkowa";
    layout.body = {500, 500, kPageWidth, 10450};
    layout.font = arial(8);
    layout.bands = {header(), naglowekFirmy(), d1(), d2(), d3(), d4(), d5(), podpis(), footer()};
    return layout;
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference; the
// language guarantees a single initialisation even with several threads.
const report::Layout& notaLayout() {
    static const report::Layout layout = makeLayout();
    return layout;
}

}  // namespace qv::settlements
