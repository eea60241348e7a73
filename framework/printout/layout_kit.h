#pragma once
// The pieces every printout layout draws with: the fonts, the shade of the heading boxes, the
// page widths, the amount pictures, and the program's footer (its text and the page-footer
// band that prints it). A layout takes them from here instead of spelling them again.

#include <cstdint>
#include <string>
#include <string_view>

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

// The page footer STOPKA_STRONY of the A4 landscape analyses: a rule, the footer text in the
// control `textControl` (@s100), "Strona" with the page number, "/" and the page of pages
// CPCSPGOFPGSTR.
report::Band landscapePageFooter(std::string_view textControl);

}  // namespace qv::framework::printout
