#include "framework/printout/layout_kit.h"

#include "framework/printout_texts.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/picture.h"
#include "platform/temba/globals.h"

namespace qv::framework::printout {

using namespace qv::report;

Font arial(double points, bool bold, bool italic, bool underline) {
    Font font;
    font.face = "Arial";
    font.points = points;
    font.bold = bold;
    font.italic = italic;
    font.underline = underline;
    return font;
}

Font courier(double points, bool bold) {
    Font font;
    font.face = "Courier New";
    font.points = points;
    font.bold = bold;
    return font;
}

std::string programFooterText(std::string_view wersjaBazy) {
    return "Wydrukowano z programu Tovarix dla Windows (wersja " + wersjaStopki(wersjaBazy) + ")";
}

std::string programFooterText() {
    return programFooterText(temba::glo().WERSJABAZY);
}

std::string programFooterTextDated() {
    return programFooterText() + " dnia " +
           formatPicture(static_cast<std::int64_t>(today()), "@d17");
}

Band programFooterBand(bool withTitle) {
    std::vector<Control> controls = {
        Line{"LINE_FUT", {0, 0, kPortraitWidth, 0}},
        String{"TekstStopkiWydruku", {0, 40, 5200, 160}, "@s120", Align::Left, arial(6)},
        Caption{"STRING_STRONA", {5900, 40, 450, 160}, "Strona", Align::Left, arial(7)},
        String{
            "REPORTPAGENUMBER", {6350, 40, 300, 160}, "@n3", Align::Left, arial(7), pageNumber()},
        String{"CPCSPGOFPGSTR", {6650, 40, 618, 160}, "@s10", Align::Left, arial(7)},
    };
    if (withTitle) {
        controls.push_back(String{
            "TYTUL_STOPKI", {0, 210, kPortraitWidth, 160}, "@s60", Align::Left, arial(7, true)});
    }
    return pageFooter("FUT", {500, 11050, kPortraitWidth, 400}, std::move(controls));
}

Band landscapePageFooter(std::string_view textControl) {
    constexpr std::int32_t kWidth = 10800;
    return pageFooter(
        "STOPKA_STRONY", {400, 7550, kWidth, 300},
        {
            Line{"LINE_STOPKA", {0, 0, kWidth, 0}},
            String{std::string(textControl), {0, 40, 8000, 160}, "@s100", Align::Left, arial(6)},
            Caption{
                "STRING_STRONA", {kWidth - 1600, 40, 500, 160}, "Strona", Align::Right, arial(7)},
            String{"REPORTPAGENUMBER",
                   {kWidth - 1050, 40, 400, 160},
                   "@n5",
                   Align::Right,
                   arial(7),
                   pageNumber()},
            Caption{"STRING_SLASH", {kWidth - 620, 40, 100, 160}, "/", Align::Center, arial(7)},
            String{"CPCSPGOFPGSTR", {kWidth - 500, 40, 500, 160}, "@s10", Align::Left, arial(7)},
        });
}

}  // namespace qv::framework::printout
