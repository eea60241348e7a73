// The printed layout of the check journal: A4 portrait in Arial, a header with the title, a
// rule, the print date, who ran it and the calling list's filter; the dash line of the text
// copy and the rule of the graphic one that part the categories; a category line with its
// rule; the function's name; the numbered finding, which grows with its text; and a page
// footer with the page of pages and the footer text.

#include "framework/printout/layout_kit.h"
#include "framework/raport_kontroli_systemu/raport_kontroli_systemu.h"

namespace qv::framework {
namespace {

using namespace qv::report;
using namespace qv::framework::printout;

constexpr std::int32_t kWidth = kPortraitWidth;

Band naglowek() {
    return Band{
        "NAGLOWEKRAPORTUP",
        1060,
        {
            String{"TYTUL", {0, 0, kWidth, 260}, "@s100", Align::Left, arial(12, true)},
            Line{"LINE1", {0, 300, kWidth, 0}},
            Caption{"STRING1", {0, 360, 1300, 180}, "Wydrukowano dnia:"},
            String{"DATAWYDRUKU", {1300, 360, 1400, 180}, "@d17"},
            String{"WYKONAL", {0, 580, kWidth, 180}, "@s100", Align::Left, arial(9, true)},
            Text{
                "FILTRY", {0, 800, kWidth, 180}, "@s200", Align::Left, arial(8, false, true), true},
        }};
}

Band liniaTxt() {
    return Band{"LINIATXT", 180, {String{"LINIATXT", {0, 0, kWidth, 180}, "@s100"}}};
}

Band linia() {
    return Band{"LINIA", 120, {Line{"LINE2", {0, 60, kWidth, 0}}}};
}

Band kategorie() {
    return Band{"KATEGORIE",
                280,
                {
                    String{"KATEGORIA", {0, 30, kWidth, 200}, "@s100", Align::Left, arial(9, true)},
                    Line{"LINE3", {0, 250, kWidth, 0}},
                }};
}

Band funkcje() {
    return Band{
        "FUNKCJE",
        260,
        {String{"FUNKCJA", {150, 40, kWidth - 150, 200}, "@s100", Align::Left, arial(9, true)}}};
}

Band zapisy() {
    return Band{"ZAPISY",
                200,
                {
                    String{"LP", {150, 10, 500, 180}, "@s5", Align::Right},
                    Text{"ZAPIS", {750, 10, kWidth - 750, 180}, "@s2000", Align::Left, {}, true},
                }};
}

Band stopka() {
    return pageFooter(
        "STOPKA", {500, 10950, kWidth, 420},
        {
            Caption{"STRING2", {0, 0, 550, 180}, "Strona"},
            String{"REPORTPAGENUMBER", {560, 0, 400, 180}, "@n3", Align::Left, {}, pageNumber()},
            Caption{"STRING3", {960, 0, 100, 180}, "/"},
            String{"CPCSPGOFPGSTR", {1070, 0, 600, 180}, "@s10"},
            String{"TEKSTSTOPKI", {0, 220, kWidth, 180}, "@s100", Align::Left, arial(7)},
        });
}

Layout makeLayout() {
    Layout layout;
    layout.body = {500, 500, kWidth, 10300};
    layout.font = arial(8);
    layout.bands = {naglowek(), liniaTxt(), linia(), kategorie(), funkcje(), zapisy(), stopka()};
    return layout;
}

}  // namespace

const report::Layout& raportKontroliSystemuLayout() {
    static const report::Layout layout = makeLayout();
    return layout;
}

}  // namespace qv::framework
