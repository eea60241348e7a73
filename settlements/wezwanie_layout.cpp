// The demand letter's layout: A4 portrait without page header or footer; the company header,
// the payer block and the title, the table of settlements with the interest column, the totals
// and the request, the own remarks and the signature.

#include "settlements/letter_layout.h"
#include "settlements/wezwanie.h"

namespace qv::settlements {
namespace {

using namespace qv::report;

// Columns: number, issue date, gross value, remaining, due date, interest.
constexpr std::int32_t kX[] = {0, 2100, 3000, 4100, 5200, 6000};
// Each column ends where the next begins: 2100 + 900 = 3000, 3000 + 1100 = 4100, and so on to 6000
// + 1268 = 7268. Change a width together with the later entries of kX, because the header, row and
// totals bands all take their positions from these two arrays.
constexpr std::int32_t kW[] = {2100, 900, 1100, 1100, 800, 1268};

// Opens the letter and is printed once, before the first settlement. The payer block starts at x
// 3800, and customizeReport may move it to the right. The control names are the keys under which
// the report sets its values, so a rename here needs the same rename there.
Band d1() {
    return Band{
        "RPT:D1",
        2300,
        {
            Text{"NAZWA_PLATNIK", {3800, 0, 3468, 700}, "@s299", Align::Left, arial(9, true)},
            Caption{"STRING_TYTUL",
                    {0, 900, kPageWidth, 300},
                    "Wezwanie do zapłaty",
                    Align::Center,
                    arial(14, true)},
            Caption{"STRING_FIRMA", {0, 1350, 600, 180}, "Firma:"},
            String{"FIR:NAZWA_PELNA", {650, 1350, 4300, 180}, "@s100", Align::Left, arial(8, true)},
            Caption{"STRING_DNIA", {5100, 1350, 500, 180}, "Dnia:", Align::Right},
            String{"DATA_WYDRUKU", {5650, 1350, 1600, 180}, "@d17"},
            Caption{"STRING_ZDANIE",
                    {0, 1750, kPageWidth, 360},
                    "wzywa o bezzwłoczne uregulowanie należności za faktury (rachunki) wg "
                    "przedstawionego poniżej zestawienia:"},
        }};
}

// The table header. The interest column is built apart from the other five, with names of its own,
// because customizeReport hides it when the variant prints no interest.
Band d2() {
    const char* captions[] = {"Faktura", "Z dnia", "Wartość", "Pozostało", "Termin płat."};
    std::vector<Control> controls = {Box{"BOX1", {0, 0, kPageWidth, 400}, kBlack, kShade}};
    for (std::size_t i = 0; i < 5; ++i) {
        // Text is inset by 30 on both sides of its column: the second one, at 2100 and 900 wide,
        // gets x 2130 and width 840. Captions 2 and 3, the two amounts, align right like the
        // figures below them.
        controls.push_back(Caption{"H_" + std::to_string(i + 1),
                                   {kX[i] + 30, 110, kW[i] - 60, 180},
                                   captions[i],
                                   i == 2 || i == 3 ? Align::Right : Align::Left,
                                   arial(8, true)});
    }
    // The interest heading takes two lines in the 400 high band: this caption from 20 to 200, and
    // the day from 200 to 380.
    controls.push_back(Caption{"STRING_ODSETKI",
                               {kX[5] + 30, 20, kW[5] - 60, 180},
                               "Odsetki na dzień",
                               Align::Right,
                               arial(8, true)});
    controls.push_back(String{"PAR:DATAODSETEK",
                              {kX[5] + 30, 200, kW[5] - 60, 180},
                              "@d17",
                              Align::Right,
                              arial(8, true)});
    // Zero width and the full band height make this a vertical rule on the left edge of the
    // interest column.
    controls.push_back(Line{"LINE_ODS1", {kX[5], 0, 0, 400}});
    return Band{"RPT:D2", 400, std::move(controls)};
}

// Printed once for each settlement, with the values set just before. LINE_ODS2 is as tall as the
// band, 220, so the rule of the header continues from row to row without gaps. LINE_D3 closes the
// row at its lower edge.
Band d3() {
    return Band{
        "RPT:D3",
        220,
        {
            String{"H:NUMER", {kX[0] + 30, 20, kW[0] - 60, 180}, "@s100"},
            String{"H:DATA_WYSTAWIENIA", {kX[1] + 30, 20, kW[1] - 60, 180}, "@d17"},
            String{"H:WARTOSC_BRUTTO", {kX[2] + 30, 20, kW[2] - 60, 180}, kAmount, Align::Right},
            String{"H:POZOSTALO", {kX[3] + 30, 20, kW[3] - 60, 180}, kAmount, Align::Right},
            String{"H:TERMIN_PLATNOSCI", {kX[4] + 30, 20, kW[4] - 60, 180}, "@d17"},
            String{"ODSETKI_ROZRACH", {kX[5] + 30, 20, kW[5] - 60, 180}, kAmount, Align::Right},
            Line{"LINE_ODS2", {kX[5], 0, 0, 220}},
            Line{"LINE_D3", {0, 220, kPageWidth, 0}},
        }};
}

// The totals reuse the column positions of the rows, so each sum stands under its figures; the due
// date column has none. SUMA_ODSETEK is hidden with the interest column, while RAZEM below holds
// the whole amount to pay. STRING_7DNI is emptied when the user's own remarks are printed instead.
Band d4() {
    return Band{
        "RPT:D4",
        2100,
        {
            Box{"BOX2", {0, 0, kPageWidth, 300}, kBlack, kShade},
            Caption{
                "STRING_RAZEM", {kX[1], 60, kW[1], 180}, "Razem:", Align::Right, arial(8, true)},
            String{"RAZ_WAR",
                   {kX[2] + 30, 60, kW[2] - 60, 180},
                   kAmount,
                   Align::Right,
                   arial(8, true)},
            String{"RAZ_POZ",
                   {kX[3] + 30, 60, kW[3] - 60, 180},
                   kAmount,
                   Align::Right,
                   arial(8, true)},
            String{"SUMA_ODSETEK",
                   {kX[5] + 30, 60, kW[5] - 60, 180},
                   kAmount,
                   Align::Right,
                   arial(8, true)},
            Caption{"STRING_RAZEM2", {0, 450, 1000, 200}, "RAZEM:", Align::Left, arial(9, true)},
            String{"RAZEM", {1000, 450, 1600, 200}, kAmount, Align::Right, arial(9, true)},
            Caption{"STRING_SLOWNIE", {0, 700, 1000, 180}, "SŁOWNIE:"},
            String{"SLOWNIE_TEKST", {1000, 700, 6268, 180}, "@s199"},
            Caption{"STRING_RACHUNEK",
                    {0, 1050, kPageWidth, 180},
                    "Wymienioną sumę proszę przekazać na nasz rachunek:"},
            String{"NAZWA_BANKU", {0, 1260, kPageWidth, 180}, "@s99", Align::Left, arial(8, true)},
            String{"KONTO_BANKU", {0, 1460, kPageWidth, 180}, "@s99", Align::Left, arial(8, true)},
            Caption{"STRING_7DNI",
                    {0, 1750, kPageWidth, 180},
                    "w ciągu 7 dni od daty otrzymania niniejszego wezwania."},
        }};
}

// The own remarks, printed only when the variant asks for them and the text is not blank.
Band d5() {
    return Band{"RPT:D5", 500, {Text{"PAR:OPIS", {0, 50, kPageWidth, 400}, "@s200"}}};
}

// The bands are printed by name from processRecord, which decides whether and how often each
// appears. A band named there has to be in this list.
Layout makeLayout() {
    Layout layout;
    layout.title = "Wezwanie do zapłaty";
    layout.body = {500, 500, kPageWidth, 10700};
    layout.font = arial(8);
    layout.bands = {naglowekFirmy(), d1(), d2(), d3(), d4(), d5(), podpis()};
    return layout;
}

}  // namespace

// Built on the first call and then shared by every letter. It is const, so what differs from
// letter to letter is changed on the report's controls, not here.
const report::Layout& wezwanieLayout() {
    static const report::Layout layout = makeLayout();
    return layout;
}

}  // namespace qv::settlements
