#pragma once
// Pieces the cash and bank layouts share: fonts, the amount pictures and the page footer with
// its rule, footer text, page number and page of pages.

#include <string>

#include "platform/runtime/report/layout.h"

namespace qv::finance {

inline constexpr std::int32_t kPageWidth = 7268;  // the detail area of an A4 portrait page
inline constexpr std::int32_t kShade = 0xD9D9D9;

// Blank grouping, decimal comma, two places; with or without a leading minus.
inline constexpr const char* kAmountGrouped = "@n17_`2";
inline constexpr const char* kAmountGroupedSigned = "@n-17_`2";
// No grouping, decimal comma, two places; the printouts hand these pictures absolute values.
inline constexpr const char* kAmountPlain = "@n_15`2";

report::Font arial(double points, bool bold = false);
report::Font courier(double points, bool bold = false);

// The page footer FUT: a rule, the footer text TekstStopkiWydruku, "Strona" with the page
// number, the page of pages CPCSPGOFPGSTR and, when asked, the report title TYTUL_STOPKI.
report::Band financeFooter(bool withTitle);

// The program's footer text: "Wydrukowano z programu Tovarix dla Windows (wersja …) dnia …".
std::string tekstStopkiWydruku();

}  // namespace qv::finance
