#pragma once
// Pieces the letters' layouts share: fonts, the amount picture, the company header band and
// the signature band.

#include <cstdint>

#include "platform/runtime/report/layout.h"

namespace qv::settlements {

inline constexpr std::int32_t kPageWidth = 7268;  // the detail area of an A4 portrait page
inline constexpr std::int32_t kShade = 0xD9D9D9;
// Blank grouping, decimal comma, two places, a leading minus.
inline constexpr const char* kAmount = "@n-17_`2";

report::Font arial(double points, bool bold = false, bool italic = false);
report::Font courier(double points, bool bold = false);

// RPT:NAGLOWEKFIRMY: the logo IMAGE1 and the header text NAGLOWEKFIRMOWY.
report::Band naglowekFirmy();
// RPT:D6: a line of 38 dots over "pieczęć, podpis".
report::Band podpis();

}  // namespace qv::settlements
