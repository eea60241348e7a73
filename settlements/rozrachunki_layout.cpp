// The layouts of the three settlement lists: A4 portrait, the title and run date, the range and
// company, the currency line, the column headings in a shaded box, the rows and summaries, and
// the page footer with the footer text and the page of pages.

#include "settlements/letter_layout.h"
#include "settlements/rozrachunki.h"

namespace qv::settlements {
namespace {

using namespace qv::report;

// The columns of the detailed and the short list: number, issued, due, days or payer, gross,
// paid, remaining, interest.
constexpr std::int32_t kX[] = {0, 1600, 2400, 3200, 4000, 4800, 5600, 6400};
// Each width equals the step to the next left edge, so the columns meet without gaps: 1600 + 800 =
// 2400. The last column ends at 6400 + 868 = 7268, where the right-hand fields of the title and
// range bands end too. Change an edge here and its neighbour's width together.
constexpr std::int32_t kW[] = {1600, 800, 800, 800, 800, 800, 800, 868};
// The short list's payer column is wider; its amounts move right.
constexpr std::int32_t kSX[] = {0, 1300, 2000, 2700, 4400, 5100, 5800, 6500};
// The same rule as for the wider table holds here: 2700 + 1700 = 4400, and the last column again
// ends at 6500 + 768 = 7268. The eight positions match the order of the short list's headings,
// with the payer's name at index 3.
constexpr std::int32_t kSW[] = {1300, 700, 700, 1700, 700, 700, 700, 768};

// DATAWYDRUKU gets its value by name from ListReport::customizeReport, so renaming it here means
// renaming it there. The height of 560 serves the three kinds alike and leaves room for the
// subtitle, which ends at 320 + 200 = 520.
Band title(ListKind kind) {
    std::vector<Control> controls = {
        Caption{"STRING_TYTUL",
                {0, 0, 5000, 300},
                "LISTA TRANSAKCJI ROZRACHUNKOWYCH",
                Align::Left,
                arial(14, true)},
        Caption{"STRING_WYDR", {5000, 0, 1200, 180}, "Wydrukowano dnia:", Align::Right},
        String{"DATAWYDRUKU", {6250, 0, 1018, 180}, "@d17", Align::Right},
    };
    // The short list has no subtitle. The other two kinds differ in its wording, so a new kind
    // would fall to the "(bilansówka)" text unless it is handled here.
    if (kind != ListKind::Skrocona) {
        controls.push_back(Caption{
            "STRING_PODTYTUL",
            {0, 320, 5000, 200},
            kind == ListKind::Szczegolowa ? "(z rozbiciem na kontrahentów)" : "(bilansówka)",
            Align::Left,
            arial(9, true)});
    }
    return Band{"NAGLOWEKRAPORTUP", 560, std::move(controls)};
}

// Two lines, 200 apart, each a caption of 1000 and a value that starts where the caption ends and
// runs to 7268. GLO:ZAKRESOPIS and NFIRMY are filled once for the run, before the band is printed.
Band zakres() {
    return Band{"ZAKRES",
                420,
                {
                    Caption{"STRING_ZAKRES", {0, 20, 1000, 180}, "Zakres dat:"},
                    String{"GLO:ZAKRESOPIS", {1000, 20, 6268, 180}, "@s99"},
                    Caption{"STRING_FIRMA", {0, 220, 1000, 180}, "Firma:"},
                    String{"NFIRMY", {1000, 220, 6268, 180}, "@s50", Align::Left, arial(8, true)},
                }};
}

// The band is part of the three layouts, but processRecord prints it when the list has a currency
// and skips it otherwise.
Band waluta() {
    return Band{"WALUTA",
                220,
                {
                    Caption{"STRING_WALUTA", {0, 20, 1000, 180}, "Waluta:"},
                    String{"WALUTA", {1000, 20, 2000, 180}, "@s20", Align::Left, arial(8, true)},
                }};
}

// Builds one of three shapes: the notes line alone for the balance list, or the notes line, a
// shaded box and eight headings placed by the wide or the short column table. The band's name
// depends on the kind as well.
Band headings(ListKind kind) {
    const bool shortList = kind == ListKind::Skrocona;
    const char* captions[] = {"Numer",      "Z dnia",    "Termin płat.", "Przet.",
                              "Do zapłaty", "Zapłacono", "Pozostało",    "Odsetki"};
    const char* shortCaptions[] = {"Nr dokumentu", "Z dnia",    "Term płat.", "Nazwa kontrahenta",
                                   "Do zapłaty",   "Zapłacono", "Pozostało",  "Odsetki"};
    // The short list's closing summary already uses the name BOX1 in skrocona(), so its heading
    // box is called BOX2. In the detailed list it is the other way round: BOX2 belongs to the
    // section sums there.
    const std::string box = shortList ? "BOX2" : "BOX1";
    std::vector<Control> controls = {
        Text{"UWAGI", {0, 0, kPageWidth, 200}, "@s199", Align::Left, arial(7, false, true)}};
    // The balance list has no columns to head, because its row carries small captions beside the
    // four amounts. It therefore leaves before the box is added, with a band of 240 instead of
    // 500.
    if (kind == ListKind::Bilansowka) {
        return Band{"INFORMACJANAGLOWKOWA", 240, std::move(controls)};
    }
    controls.push_back(Box{box, {0, 220, kPageWidth, 260}, kBlack, kShade});
    // The names count from 1, so index 3 of the short list becomes H_4 at 2700 + 20 = 2720 with a
    // width of 1700 - 40 = 1660. The inset of 20 on both sides is the one the rows use, which
    // keeps headings and values in line. From index 4 on the columns hold amounts and are
    // right-aligned.
    for (std::size_t i = 0; i < 8; ++i) {
        const std::int32_t x = shortList ? kSX[i] : kX[i];
        const std::int32_t w = shortList ? kSW[i] : kW[i];
        controls.push_back(Caption{"H_" + std::to_string(i + 1),
                                   {x + 20, 260, w - 40, 180},
                                   shortList ? shortCaptions[i] : captions[i],
                                   i >= 4 ? Align::Right : Align::Left,
                                   arial(7, true)});
    }
    // processRecord picks the heading band by the same test on the kind, so the two names have to
    // be changed in both places.
    return Band{shortList ? "NAGLOWEK3" : "INFORMACJANAGLOWKOWA", 500, std::move(controls)};
}

// 105: the payer heading, a settlement, a clearing entry, the payer's and the section's sums.
std::vector<Band> szczegolowa() {
    // Printed by section() whenever the payer changes. The address ends at 4000 and the account
    // caption starts at 4100, so both share the second line. STRING_KONTR is a caption whose text
    // section() replaces for employees and offices.
    Band heading{
        "UNNAMED:2",
        460,
        {
            Caption{"STRING_KONTR", {0, 40, 1000, 180}, "Kontrahent:", Align::Left, arial(8, true)},
            String{"NAZWA_Z_TEL", {1000, 40, 6268, 180}, "@s200", Align::Left, arial(8, true)},
            Caption{"STRING_ADRES", {0, 240, 600, 180}, "Adres:"},
            String{"ADRES", {600, 240, 3400, 180}, "@s100"},
            Caption{"STRING_KONTO", {4100, 240, 500, 180}, "Konto"},
            String{"KONTO", {4600, 240, 2668, 180}, "@s100"},
        }};
    // Index i of the column tables gives the field its place: BYLO takes index 4 and runs from
    // 4020 to 4780. The names are those section() sets before each print of the band.
    Band row{"RPT:D2",
             200,
             {
                 String{"NUMER", {kX[0] + 20, 10, kW[0] - 40, 170}, "@s30"},
                 String{"DATA_WYSTAWIENIA", {kX[1] + 20, 10, kW[1] - 40, 170}, "@d17"},
                 String{"TERMIN_PLATNOSCI", {kX[2] + 20, 10, kW[2] - 40, 170}, "@d17"},
                 String{"DNI_PO", {kX[3] + 20, 10, kW[3] - 40, 170}, "@n_6", Align::Right},
                 String{"BYLO", {kX[4] + 20, 10, kW[4] - 40, 170}, kAmount, Align::Right},
                 String{"ZAPLACONO", {kX[5] + 20, 10, kW[5] - 40, 170}, kAmount, Align::Right},
                 String{"POZOSTALO", {kX[6] + 20, 10, kW[6] - 40, 170}, kAmount, Align::Right},
                 String{"ODSETKI", {kX[7] + 20, 10, kW[7] - 40, 170}, kAmount, Align::Right},
             }};
    // The document number is indented by 200 against the settlement above, and its width is cut by
    // the same 200, so both end at 1580. Z:KWOTA stands in the paid column because a clearing
    // entry is a part of that sum. PRZET begins left of its column to fit its text but keeps the
    // column's right edge, 5300 + 1080 = 6380.
    Band clearing{
        "RPT:D4",
        180,
        {
            String{"R:NR_DOK", {kX[0] + 220, 0, kW[0] - 240, 160}, "@s30", Align::Left, arial(7)},
            String{"R:DATA_DOK", {kX[1] + 20, 0, kW[1] - 40, 160}, "@d17", Align::Left, arial(7)},
            String{"Z:KWOTA", {kX[5] + 20, 0, kW[5] - 40, 160}, kAmount, Align::Right, arial(7)},
            String{"PRZET", {kX[6] - 300, 0, kW[6] + 280, 160}, "@s19", Align::Right, arial(7)},
            String{"NOTA", {kX[7] - 400, 0, kW[7] + 400, 160}, "@s29", Align::Right, arial(7)},
        }};
    // Makes the payer's and the section's summary bands from one pattern. The prefix keeps their
    // values apart from each other and from the row's own BYLO, ZAPLACONO, POZOSTALO and ODSETKI,
    // since values are set by control name.
    auto sums = [](const char* name, const char* box, const char* caption, const char* prefix) {
        std::vector<Control> controls = {Box{box, {0, 20, kPageWidth, 240}, kBlack, kShade}};
        // The caption argument works as a switch and its text is not printed: an empty one gives
        // the field for the payer's name, and any other, such as "x", gives CAPTION_SUMY. Both
        // fields end at 3940, before the first amount at 4020.
        if (caption[0] == '\0') {
            controls.push_back(String{
                "NAZWA_PLATNIKA", {40, 60, 3900, 170}, "@s200", Align::Left, arial(7, true)});
        } else {
            controls.push_back(
                String{"CAPTION_SUMY", {40, 60, 3900, 170}, "@s60", Align::Left, arial(8, true)});
        }
        const char* names[] = {"BYLO", "ZAPLACONO", "POZOSTALO", "ODSETKI"};
        for (std::size_t i = 0; i < 4; ++i) {
            // With i = 2 and the prefix "K_" this gives K_POZOSTALO at kX[6] + 20 = 5620, right
            // under the row's POZOSTALO. setSums() builds the same names from the same prefixes.
            controls.push_back(String{std::string(prefix) + names[i],
                                      {kX[4 + i] + 20, 60, kW[4 + i] - 40, 170},
                                      kAmount,
                                      Align::Right,
                                      arial(7, true)});
        }
        return Band{name, 300, std::move(controls)};
    };
    return {heading, row, clearing, sums("PODSUMOWANIE_KONTRAHENTA", "BOX6", "", "K_"),
            sums("RPT:D5", "BOX2", "x", "R_")};
}

// 106: one payer with its four sums, and the grand total.
std::vector<Band> bilansowka() {
    // The amounts stand in a frame on the third line, their fields 1080 apart: 3400, 4480, 5560,
    // 6640. CAPTION_PLATNIKA is a value and not a fixed caption because body() changes its word
    // from section to section.
    Band row{
        "RPT:D2",
        560,
        {
            String{"CAPTION_PLATNIKA", {0, 20, 1000, 180}, "@s20", Align::Left, arial(8, true)},
            String{"NAZWA", {1000, 20, 6268, 180}, "@s200", Align::Left, arial(8, true)},
            Caption{"STRING_ADRES", {0, 200, 1000, 180}, "Adres:"},
            String{"ADRES", {1000, 200, 6268, 180}, "@s100"},
            Box{"BOX1", {3000, 380, 4268, 170}, kBlack, kNoColour},
            Caption{"STRING_DOZAP", {3020, 385, 500, 160}, "Do zapłaty", Align::Left, arial(6)},
            String{"S_BYLO", {3400, 385, 640, 160}, kAmount, Align::Right, arial(7)},
            Caption{"STRING_ZAP", {4080, 385, 500, 160}, "Zapłacono", Align::Left, arial(6)},
            String{"S_ZAPLACONO", {4480, 385, 640, 160}, kAmount, Align::Right, arial(7)},
            Caption{"STRING_POZ", {5160, 385, 500, 160}, "Pozostało", Align::Left, arial(6)},
            String{"S_POZOSTALO", {5560, 385, 640, 160}, kAmount, Align::Right, arial(7)},
            Caption{"STRING_ODS", {6240, 385, 400, 160}, "Kwota odsetek", Align::Left, arial(5)},
            String{"S_ODSETKI", {6640, 385, 620, 160}, kAmount, Align::Right, arial(7)},
        }};
    // L1 to L4 take the totals in the order gross, paid, remaining, interest. They are spaced 1500
    // apart to hold larger figures and do not stand under the amounts of the rows.
    Band total{
        "RPT:D3",
        320,
        {
            Box{"BOX2", {0, 40, kPageWidth, 240}, kBlack, kShade},
            Caption{"STRING_RAZEM", {40, 80, 1000, 170}, "Razem:", Align::Left, arial(8, true)},
            String{"L1", {1200, 80, 1400, 170}, kAmount, Align::Right, arial(8, true)},
            String{"L2", {2700, 80, 1400, 170}, kAmount, Align::Right, arial(8, true)},
            String{"L3", {4200, 80, 1400, 170}, kAmount, Align::Right, arial(8, true)},
            String{"L4", {5700, 80, 1500, 170}, kAmount, Align::Right, arial(8, true)},
        }};
    return {row, total};
}

// 103: a settlement with the first line of its payer's name, further name lines, the summary.
std::vector<Band> skrocona() {
    // The payer's name is set in Courier because body() breaks it by a count of 20 characters, and
    // in a fixed-pitch face 20 characters take the same width whatever the letters. The other
    // fields are Arial 7 to fit the narrower columns.
    Band row{
        "RPT:D2",
        190,
        {
            String{"NUMER", {kSX[0] + 20, 10, kSW[0] - 40, 170}, "@s30", Align::Left, arial(7)},
            String{"DATA_WYSTAWIENIA",
                   {kSX[1] + 20, 10, kSW[1] - 40, 170},
                   "@d17",
                   Align::Left,
                   arial(7)},
            String{"TERMIN_PLATNOSCI",
                   {kSX[2] + 20, 10, kSW[2] - 40, 170},
                   "@d17",
                   Align::Left,
                   arial(7)},
            String{"NAZWA", {kSX[3] + 20, 10, kSW[3] - 40, 170}, "@s20", Align::Left, courier(7)},
            String{"BYLO", {kSX[4] + 20, 10, kSW[4] - 40, 170}, kAmount, Align::Right, arial(7)},
            String{"ZAPLACONO_TEMP",
                   {kSX[5] + 20, 10, kSW[5] - 40, 170},
                   kAmount,
                   Align::Right,
                   arial(7)},
            String{
                "POZOSTALO", {kSX[6] + 20, 10, kSW[6] - 40, 170}, kAmount, Align::Right, arial(7)},
            String{"ODSETKI", {kSX[7] + 20, 10, kSW[7] - 40, 170}, kAmount, Align::Right, arial(7)},
        }};
    // Repeats the place, width and typeface of NAZWA, so that further lines of the name stand
    // exactly under the first one.
    Band more{
        "RPT:D2A",
        170,
        {String{"NAZWA2", {kSX[3] + 20, 0, kSW[3] - 40, 160}, "@s20", Align::Left, courier(7)}}};
    // Each sum starts 220 further left than the amount above it to hold a longer figure, yet ends
    // at the same right edge: 4200 + 880 and 4420 + 660 are both 5080.
    Band total{"RPT:D3",
               320,
               {
                   Box{"BOX1", {0, 40, kPageWidth, 240}, kBlack, kShade},
                   Caption{"STRING_PODS",
                           {40, 80, 2500, 170},
                           "Podsumowanie końcowe",
                           Align::Left,
                           arial(8, true)},
                   String{"SUM_BYLO",
                          {kSX[4] - 200, 80, kSW[4] + 180, 170},
                          kAmount,
                          Align::Right,
                          arial(7, true)},
                   String{"SUM_ZAPLACONO",
                          {kSX[5] - 200, 80, kSW[5] + 180, 170},
                          kAmount,
                          Align::Right,
                          arial(7, true)},
                   String{"SUM_POZOSTALO",
                          {kSX[6] - 200, 80, kSW[6] + 180, 170},
                          kAmount,
                          Align::Right,
                          arial(7, true)},
                   String{"SUM_ODSETKI",
                          {kSX[7] - 200, 80, kSW[7] + 180, 170},
                          kAmount,
                          Align::Right,
                          arial(7, true)},
               }};
    return {row, more, total};
}

Band footer() {
    // The footer starts at 11050, which is 100 below the end of the body at 500 + 10450 = 10950.
    // Moving one of them means checking the other, or rows may run into the footer.
    return pageFooter(
        "FOOTER", {500, 11050, kPageWidth, 400},
        {
            Line{"LINE_FUT", {0, 0, kPageWidth, 0}},
            String{"STOPKA", {0, 40, 5200, 160}, "@s100", Align::Left, arial(6)},
            Caption{"STRING_STRONA", {5900, 40, 450, 160}, "Strona", Align::Left, arial(7)},
            String{"REPORTPAGENUMBER",
                   {6350, 40, 300, 160},
                   "@n3",
                   Align::Left,
                   arial(7),
                   pageNumber()},
            String{"CPCSPGOFPGSTR", {6650, 40, 618, 160}, "@s10", Align::Left, arial(7)},
        });
}

// Puts the four common bands first, then those of the kind, then the footer. Band names must stay
// unique within a layout, as the reports print by name.
Layout makeLayout(ListKind kind) {
    Layout layout;
    layout.title = "Lista transakcji rozrachunkowych";
    layout.body = {500, 500, kPageWidth, 10450};
    layout.font = arial(8);
    layout.bands = {title(kind), zakres(), waluta(), headings(kind)};
    // A kind that is neither the detailed nor the balance list gets the short list's bands, so a
    // new kind needs its own branch here and in rozrachunkiLayout.
    const std::vector<Band> own = kind == ListKind::Szczegolowa  ? szczegolowa()
                                  : kind == ListKind::Bilansowka ? bilansowka()
                                                                 : skrocona();
    layout.bands.insert(layout.bands.end(), own.begin(), own.end());
    layout.bands.push_back(footer());
    return layout;
}

}  // namespace

const report::Layout& rozrachunkiLayout(ListKind kind) {
    // All three layouts are built on the first call, whichever kind is asked for, and then live to
    // the end of the program. The returned reference therefore stays valid, and runs of the same
    // kind share one constant layout.
    static const report::Layout szczeg = makeLayout(ListKind::Szczegolowa);
    static const report::Layout bilans = makeLayout(ListKind::Bilansowka);
    static const report::Layout skrot = makeLayout(ListKind::Skrocona);
    return kind == ListKind::Szczegolowa ? szczeg : kind == ListKind::Bilansowka ? bilans : skrot;
}

}  // namespace qv::settlements
