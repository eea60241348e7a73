// The printed layout of the users' activity register: A4 landscape; the title, the header
// information with the column captions in the shaded box BOX_KOLUMNY (first page only), a
// numbered line per entry, and the page footer with the program's footer and the page of pages.

#include "analyses/aktywnosc.h"
#include "analyses/analysis_layout.h"
#include "framework/printout/layout_kit.h"

namespace qv::analyses {
namespace {

using namespace qv::report;
using framework::printout::arial;
using framework::printout::kLandscapeWidth;
using framework::printout::kShade;

// Describes the single page layout on which the journal is printed and hands it out by reference.
// One column table drives both the shaded captions and the line band, so a caption and its values
// share the same x and width. The report procedure fills controls and prints bands by name, so a
// name changed here must change in aktywnosc_rap.cpp too.
constexpr std::int32_t kWidth = kLandscapeWidth;

struct Column {
    const char* use;
    const char* caption;
    std::int32_t x;
    std::int32_t width;
};
// Kept out of kColumns because the number is right-aligned with its own numeric picture, while the
// table's fields are left-aligned text of up to 100 characters.
constexpr Column kLp{"LP", "Lp.", 0, 500};
// Each x is the previous x plus the previous width, up to 8500 + 2438 = 10938, so widening one
// column means moving those after it.
constexpr Column kColumns[] = {
    {"DOKUMENT", "Dokument", 500, 1300},
    {"IDENTYFIKATOR_OPISOWY", "Identyfikator opisowy", 1800, 2400},
    {"OPERACJA", "Operacja", 4200, 1300},
    {"DATAICZAS", "Data i czas", 5500, 1600},
    {"UZYTKOWNIK", "Identyfikator", 7100, 1400},
    {"NAZWA", "Nazwa użytkownika", 8500, 2438},
};

// Leaves 20 units free on each side: the column at 500 with width 1300 gives text from 520 with
// width 1260.
Rect cell(std::int32_t x, std::int32_t width, std::int32_t y) {
    return {x + 20, y, width - 40, 170};
}

Band informacjaNaglowkowa() {
    std::vector<Control> controls{
        Caption{"STRING_ZAKRES", {0, 0, 1200, 170}, "Zakres dat:", Align::Left, arial(8)},
        String{"GLO:ZAKRESOPIS", {1250, 0, 6000, 170}, "@s100", Align::Left, arial(8, true)},
        Caption{"STRING_FIRMA", {0, 200, 1200, 170}, "Firma:", Align::Left, arial(8)},
        String{"NFIRMY", {1250, 200, 6000, 170}, "@s50", Align::Left, arial(8, true)},
        Box{"BOX_KOLUMNY", {0, 450, kWidth, 240}, kBlack, kShade},
        Caption{"STRING_LP", cell(kLp.x, kLp.width, 480), kLp.caption, Align::Center,
                arial(7, true)},
    };
    for (const Column& c : kColumns) {
        // The prefix keeps the caption's name apart from the field's: STRING_DOKUMENT here,
        // DOKUMENT in BODY.
        controls.push_back(Caption{std::string("STRING_") + c.use, cell(c.x, c.width, 480),
                                   c.caption, Align::Center, arial(7, true)});
    }
    return Band{"INFORMACJANAGLOWKOWA", 750, std::move(controls)};
}

Band body() {
    std::vector<Control> controls{
        String{kLp.use, cell(kLp.x, kLp.width, 10), "@n7", Align::Right, arial(7)}};
    for (const Column& c : kColumns) {
        controls.push_back(String{c.use, cell(c.x, c.width, 10), "@s100", Align::Left, arial(7)});
    }
    return Band{"BODY", 200, std::move(controls)};
}

}  // namespace

const report::Layout& aktywnoscLayout() {
    // Built at the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const Layout layout = [] {
        Layout l;
        l.title = "Rejestr aktywności użytkowników";
        l.landscape = true;
        // 400 + 7050 = 7450 keeps the body 100 above the page footer, which starts at 7550.
        l.body = {400, 400, kWidth, 7050};
        l.font = arial(8);
        l.bands = {
            Band{"NAGLOWEKRAPORTUP",
                 450,
                 {
                     Caption{"STRING_TYTUL",
                             {0, 0, 6000, 250},
                             "Rejestr aktywności użytkowników",
                             Align::Left,
                             arial(12, true)},
                     Caption{"STRING_WYDRUKOWANO",
                             {kWidth - 2500, 0, 1300, 170},
                             "Wydrukowano dnia:",
                             Align::Left,
                             arial(8)},
                     String{"DATAWYDRUKU",
                            {kWidth - 1150, 0, 1150, 170},
                            "@d17",
                            Align::Left,
                            arial(8)},
                 }},
            informacjaNaglowkowa(),
            body(),
            pageFooterBand({"FUT", "LINE_FUT", "TekstStopkiWydruku", "@s120", false}),
        };
        return l;
    }();
    return layout;
}

}  // namespace qv::analyses
