// The printed layout of the best-customers and best-suppliers ranking: A4 portrait, a header
// with the title, run date, company, date range and access note, the column headings in a
// shaded box, one line per contractor, the summary in a shaded box, and a page footer with
// the page of pages and the footer text.

#include "framework/najlepsi_odbiorcy/najlepsi_odbiorcy_rap.h"
#include "framework/printout/layout_kit.h"

namespace qv::framework {
namespace {

using namespace qv::report;
using namespace qv::framework::printout;

// The band width shared by the boxes, the row lines, the remarks and the footer, so the page's
// right edge is set in one place.
constexpr std::int32_t kWidth = kPortraitWidth;
constexpr const char* kAmount = kAmountSigned14;
constexpr const char* kPercent = "@n-8_`2";

// The company, date range and remarks rows start at 420, 620 and 840, and the last ends at 1060,
// inside the band's 1100. NajlepsiOdbiorcyRap fills the fields by these names and replaces the
// text of TYTUL for suppliers, so a control renamed here has to be renamed there too.
Band naglowek() {
    return Band{
        "NAGLOWEK",
        1100,
        {
            Caption{"TYTUL", {0, 0, 5000, 320}, "Najlepsi odbiorcy ", Align::Left, arial(14, true)},
            Caption{"STRING2", {5000, 0, 1000, 180}, "Wydrukowano", Align::Right},
            String{"DATAWYDRUKU", {6100, 0, 1168, 180}, "@d17", Align::Right},
            Caption{"STRING3", {0, 420, 900, 180}, "Firma:"},
            String{"FIRMA", {900, 420, 6368, 180}, "@s50", Align::Left, arial(8, true)},
            Caption{"STRING4", {0, 620, 900, 180}, "Zakres dat:"},
            String{"ZAKRESOPIS", {900, 620, 6368, 180}, "@s100"},
            Text{"UWAGI", {0, 840, kWidth, 220}, "@s200", Align::Left, arial(7, false, true)},
        }};
}

// The headings share their x positions with the fields of pozycja(): 600 for the name, 4300 for
// the turnover and 6100 for the share. Moving a column means changing both bands and
// podsumowanie().
Band naglowek2() {
    return Band{
        "NAGLOWEK2",
        300,
        {
            Box{"BOX1", {0, 0, kWidth, 280}, kBlack, kShade},
            Caption{"STRING5", {50, 50, 450, 180}, "Lp.", Align::Left, arial(8, true)},
            Caption{"STRING6", {600, 50, 3500, 180}, "Kontrahent", Align::Left, arial(8, true)},
            Caption{"STRING7", {4300, 50, 1600, 180}, "Obrót", Align::Right, arial(8, true)},
            Caption{"STRING8", {6100, 50, 1100, 180}, "%", Align::Right, arial(8, true)},
        }};
}

// The vertical lines run in the gaps between fields: 530 lies between the number's end at 470 and
// the name at 600, 4250 between 4200 and 4300, 6000 between 5900 and 6100. They are as tall as the
// band, so consecutive rows show unbroken column lines.
Band pozycja() {
    return Band{"POZYCJA",
                220,
                {
                    String{"LP", {0, 20, 470, 180}, "@n_5", Align::Right},
                    String{"NAZWAKONTRAHENTA", {600, 20, 3600, 180}, "@s50"},
                    String{"OBROTKONTRAHENTA", {4300, 20, 1600, 180}, kAmount, Align::Right},
                    String{"PROCENTOBROTU", {6100, 20, 1100, 180}, kPercent, Align::Right},
                    Line{"LINE1", {530, 0, 0, 220}},
                    Line{"LINE2", {4250, 0, 0, 220}},
                    Line{"LINE3", {6000, 0, 0, 220}},
                    Line{"LINE4", {0, 220, kWidth, 0}},
                }};
}

Band podsumowanie() {
    return Band{
        "PODSUMOWANIE",
        340,
        {
            Box{"BOX2", {0, 40, kWidth, 280}, kBlack, kShade},
            Caption{"STRING9", {600, 90, 3000, 180}, "PODSUMOWANIE", Align::Left, arial(8, true)},
            String{"OBROT2", {4300, 90, 1600, 180}, kAmount, Align::Right, arial(8, true)},
            String{"PROCENT2", {6100, 90, 1100, 180}, kPercent, Align::Right, arial(8, true)},
        }};
}

// The footer starts at 10950, below the body, which ends at 500 + 10300 = 10800. The page number
// comes from pageNumber(); the other two fields are set by name in customizeReport().
Band stopka() {
    return pageFooter(
        "STOPKA_STRONY", {500, 10950, kWidth, 420},
        {
            Caption{"STRING10", {0, 0, 550, 180}, "Strona"},
            String{"REPORTPAGENUMBER", {560, 0, 400, 180}, "@n3", Align::Left, {}, pageNumber()},
            Caption{"STRING11", {960, 0, 100, 180}, "/"},
            String{"CPCSPGOFPGSTR", {1070, 0, 600, 180}, "@s10"},
            String{"STOPKA", {0, 220, kWidth, 180}, "@s100", Align::Left, arial(7)},
        });
}

Layout makeLayout() {
    Layout layout;
    layout.body = {500, 500, kWidth, 10300};
    layout.font = arial(8);
    layout.bands = {naglowek(), naglowek2(), pozycja(), podsumowanie(), stopka()};
    return layout;
}

}  // namespace

// Built on the first call and kept for the rest of the program, so the reference stays valid. The
// layout is shared and const: whatever differs from run to run, such as the supplier title,
// belongs in customizeReport().
const report::Layout& najlepsiOdbiorcyLayout() {
    static const report::Layout layout = makeLayout();
    return layout;
}

}  // namespace qv::framework
