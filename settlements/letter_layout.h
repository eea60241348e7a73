#pragma once
// Pieces the letters' layouts share: the company header band and the signature band, with the
// layout kit's fonts, shade, page width and amount picture under the names the layouts use.

#include <cstdint>

#include "framework/printout/layout_kit.h"
#include "platform/runtime/report/layout.h"

namespace qv::settlements {

using framework::printout::arial;
using framework::printout::courier;
using framework::printout::kShade;
inline constexpr std::int32_t kPageWidth = framework::printout::kPortraitWidth;
inline constexpr const char* kAmount = framework::printout::kAmountSigned17;

// RPT:NAGLOWEKFIRMY: the logo IMAGE1 and the header text NAGLOWEKFIRMOWY.
report::Band naglowekFirmy();
// RPT:D6: a line of 38 dots over "pieczęć, podpis".
report::Band podpis();

}  // namespace qv::settlements
