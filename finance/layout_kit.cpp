/*
 * Builds the fonts, the page footer and the footer sentence that the cash and bank layouts share.
 * The footer is a list of named controls handed to pageFooter; the page number carries its own
 * value source, while TekstStopkiWydruku and TYTUL_STOPKI are declared with just a name and a
 * picture. The sentence is put together separately by tekstStopkiWydruku.
 */
#include "finance/layout_kit.h"

#include "framework/printout_texts.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/picture.h"
#include "platform/temba/globals.h"

namespace qv::finance {

using namespace qv::report;

Font arial(double points, bool bold) {
    Font font;
    font.face = "Arial";
    font.points = points;
    font.bold = bold;
    return font;
}

Font courier(double points, bool bold) {
    Font font;
    font.face = "Courier New";
    font.points = points;
    font.bold = bold;
    return font;
}

Band financeFooter(bool withTitle) {
    std::vector<Control> controls = {
        Line{"LINE_FUT", {0, 0, kPageWidth, 0}},
        String{"TekstStopkiWydruku", {0, 40, 5200, 160}, "@s120", Align::Left, arial(6)},
        Caption{"STRING_STRONA", {5900, 40, 450, 160}, "Strona", Align::Left, arial(7)},
        String{
            "REPORTPAGENUMBER", {6350, 40, 300, 160}, "@n3", Align::Left, arial(7), pageNumber()},
        String{"CPCSPGOFPGSTR", {6650, 40, 618, 160}, "@s10", Align::Left, arial(7)},
    };
    // The title takes a second row: the first ends at 40 + 160 = 200, this one runs from 210 to
    // 370 and stays inside the band's height of 400.
    if (withTitle) {
        controls.push_back(
            String{"TYTUL_STOPKI", {0, 210, kPageWidth, 160}, "@s60", Align::Left, arial(7, true)});
    }
    return pageFooter("FUT", {500, 11050, kPageWidth, 400}, std::move(controls));
}

std::string tekstStopkiWydruku() {
    return "Wydrukowano z programu Tovarix dla Windows (wersja " +
           framework::wersjaStopki(temba::glo().WERSJABAZY) + ") dnia " +
           formatPicture(static_cast<std::int64_t>(today()), "d17");
}

}  // namespace qv::finance
