#pragma once
// The pieces every printout layout draws with: the fonts, the shade of the heading boxes, the
// page widths, the amount pictures, and the program's footer (its text and the page-footer
// band that prints it). A layout takes them from here instead of spelling them again.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/report/layout.h"

namespace qv::framework::printout {

// The detail area of an A4 page, portrait and landscape (thousandths of an inch).
inline constexpr std::int32_t kPortraitWidth = 7268;
inline constexpr std::int32_t kLandscapeWidth = 10938;

// The light grey of shaded boxes (column headings, totals).
inline constexpr std::int32_t kShade = 0xD9D9D9;

// Amount pictures: blank grouping, decimal comma, two places. "Signed" ones print a leading
// minus; the number is the picture's width.
inline constexpr const char* kAmountSigned14 = "@n-14_`2";
inline constexpr const char* kAmountSigned16 = "@n-16_`2";
inline constexpr const char* kAmountSigned17 = "@n-17_`2";
inline constexpr const char* kAmountSigned19 = "@n-19_`2";
inline constexpr const char* kAmount17 = "@n17_`2";
// No grouping, decimal comma, two places (for absolute values).
inline constexpr const char* kAmountPlain15 = "@n_15`2";

report::Font arial(double points, bool bold = false, bool italic = false, bool underline = false);
report::Font courier(double points, bool bold = false);

// "Wydrukowano z programu Tovarix dla Windows (wersja <wersjaStopki>)", the version from
// GLO:WERSJABAZY, or from the database version given.
std::string programFooterText();
std::string programFooterText(std::string_view wersjaBazy);
// The same text followed by " dnia " and today's date (@d17).
std::string programFooterTextDated();

// The page footer FUT: a rule, the footer text TekstStopkiWydruku, "Strona" with the page
// number, the page of pages CPCSPGOFPGSTR and, when asked, the report title TYTUL_STOPKI.
report::Band programFooterBand(bool withTitle);

// "UWAGA: Raport bazuje jedynie na dokumentach, dostępnych dla obecnie zalogowanego
// użytkownika.": the note of a list that the user's access filter of documents limits.
inline constexpr const char* kDocumentAccessNote =
    "UWAGA: Raport bazuje jedynie na dokumentach, dostępnych dla obecnie zalogowanego "
    "użytkownika.";

// The page footer STOPKA_STRONY at `place`: a rule, the footer text in the control
// `textControl` (@s100, `textWidth` wide), "Strona" with the page number, "/" and the page of
// pages CPCSPGOFPGSTR at the right edge.
report::Band pageOfPagesFooter(std::string_view textControl, report::Rect place,
                               std::int32_t textWidth);
// That footer on an A4 landscape page, the text 8000 wide.
report::Band landscapePageFooter(std::string_view textControl);

// A table of columns with their captions above, one line per row and totals below. A column:
// its left edge and width.
struct TableColumn {
    std::int32_t x;
    std::int32_t width;
};
// The columns from `first` to `last` as one (a caption over several columns).
TableColumn span(TableColumn first, TableColumn last);
// The text area of a column in a band, `y` from the band's top: one line high, inset 30.
report::Rect tableCell(TableColumn column, std::int32_t y = 15);
// A column caption (Arial 7 bold, centred).
report::Caption columnCaption(std::string use, TableColumn column, std::int32_t y,
                              std::string text);
// A row's value (Arial 7).
report::String columnValue(std::string use, TableColumn column, std::string picture,
                           report::Align align = report::Align::Left);
// A total under its column (an amount, Arial 7 bold, right).
report::String columnTotal(std::string use, TableColumn column);
// The column-heading band NAGLOWEK: the shaded box BOX_NAGLOWEK behind the captions.
report::Band tableHeadingBand(std::int32_t width, std::vector<report::Control> captions);
// The totals band PODSUMOWANIE: an optional rule on top, the shaded box BOX_PODSUMOWANIE,
// "PODSUMOWANIE" over the columns `captionColumns` and the totals.
report::Band tableSummaryBand(std::int32_t width, TableColumn captionColumns,
                              std::vector<report::Control> totals, bool rule);

}  // namespace qv::framework::printout
