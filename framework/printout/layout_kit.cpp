/*
 * Builds fonts, footer texts and bands as plain values for a layout to put into its report;
 * nothing is printed here. The table helpers share one geometry: a column goes through tableCell,
 * which insets it, and captions, row values and totals take their place from there, so they line
 * up under each other. The band builders receive their controls by value and move them into the
 * band. The page footers place their cells by their own offsets instead.
 */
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
    // The cells are placed by hand for the portrait width: the last starts at 6650 and is 618
    // wide, ending at 7268, which is kPortraitWidth. Changing that constant moves the rule but not
    // these cells.
    std::vector<Control> controls = {
        Line{"LINE_FUT", {0, 0, kPortraitWidth, 0}},
        String{"TekstStopkiWydruku", {0, 40, 5200, 160}, "@s120", Align::Left, arial(6)},
        Caption{"STRING_STRONA", {5900, 40, 450, 160}, "Strona", Align::Left, arial(7)},
        String{
            "REPORTPAGENUMBER", {6350, 40, 300, 160}, "@n3", Align::Left, arial(7), pageNumber()},
        String{"CPCSPGOFPGSTR", {6650, 40, 618, 160}, "@s10", Align::Left, arial(7)},
    };
    if (withTitle) {
        // The title takes a second line from 210 to 370, under the first line's end at 200. The
        // band is 400 high with or without it.
        controls.push_back(String{
            "TYTUL_STOPKI", {0, 210, kPortraitWidth, 160}, "@s60", Align::Left, arial(7, true)});
    }
    return pageFooter("FUT", {500, 11050, kPortraitWidth, 400}, std::move(controls));
}

Band pageOfPagesFooter(std::string_view textControl, Rect place, std::int32_t textWidth) {
    // The page cells are measured back from the right edge. With a width of 10800, "Strona" starts
    // at 9200, the number at 9750, the slash at 10180 and the page of pages at 10300, so textWidth
    // has to stay within width - 1600 or the text runs into "Strona".
    const std::int32_t width = place.width;
    return pageFooter(
        "STOPKA_STRONY", place,
        {
            Line{"LINE_STOPKA", {0, 0, width, 0}},
            String{
                std::string(textControl), {0, 40, textWidth, 160}, "@s100", Align::Left, arial(6)},
            Caption{
                "STRING_STRONA", {width - 1600, 40, 500, 160}, "Strona", Align::Right, arial(7)},
            String{"REPORTPAGENUMBER",
                   {width - 1050, 40, 400, 160},
                   "@n5",
                   Align::Right,
                   arial(7),
                   pageNumber()},
            Caption{"STRING_SLASH", {width - 620, 40, 100, 160}, "/", Align::Center, arial(7)},
            String{"CPCSPGOFPGSTR", {width - 500, 40, 500, 160}, "@s10", Align::Left, arial(7)},
        });
}

Band landscapePageFooter(std::string_view textControl) {
    return pageOfPagesFooter(textControl, {400, 7550, 10800, 300}, 8000);
}

TableColumn span(TableColumn first, TableColumn last) {
    // Gaps between the columns are included: {100, 200} and {500, 300} give {100, 700}. `first`
    // has to be the left one.
    return {first.x, last.x + last.width - first.x};
}

Rect tableCell(TableColumn column, std::int32_t y) {
    constexpr std::int32_t kLine = 170;
    // The inset applies on both sides, so a column {1000, 700} gives a text area 640 wide from
    // 1030. A column of 60 or less leaves no width.
    return {column.x + 30, y, column.width - 60, kLine};
}

Caption columnCaption(std::string use, TableColumn column, std::int32_t y, std::string text) {
    return Caption{std::move(use), tableCell(column, y), std::move(text), Align::Center,
                   arial(7, true)};
}

String columnValue(std::string use, TableColumn column, std::string picture, Align align) {
    return String{std::move(use), tableCell(column), std::move(picture), align, arial(7)};
}

String columnTotal(std::string use, TableColumn column) {
    return String{std::move(use), tableCell(column, 45), kAmountSigned14, Align::Right,
                  arial(7, true)};
}

Band tableHeadingBand(std::int32_t width, std::vector<Control> captions) {
    Band band{"NAGLOWEK", 420, {Box{"BOX_NAGLOWEK", {0, 0, width, 400}, kBlack, kShade}}};
    for (Control& caption : captions) {
        band.controls.push_back(std::move(caption));
    }
    return band;
}

Band tableSummaryBand(std::int32_t width, TableColumn captionColumns, std::vector<Control> totals,
                      bool rule) {
    Band band{"PODSUMOWANIE", 300, {}};
    if (rule) {
        band.controls.push_back(Line{"LINE_PODSUMOWANIE", {0, 0, width, 0}});
    }
    // The box runs from 20 to 260, clear of the rule at 0. The caption at 45 ends at 215, inside
    // the box; columnTotal uses the same 45, so the two have to change together.
    band.controls.push_back(Box{"BOX_PODSUMOWANIE", {0, 20, width, 240}, kBlack, kShade});
    band.controls.push_back(Caption{"STRING_PODSUMOWANIE", tableCell(captionColumns, 45),
                                    "PODSUMOWANIE", Align::Left, arial(7, true)});
    for (Control& total : totals) {
        band.controls.push_back(std::move(total));
    }
    return band;
}

}  // namespace qv::framework::printout
