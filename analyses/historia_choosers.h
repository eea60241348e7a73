#pragma once
// The choosers of the receipt and issue histories (QD 6/18 and 7/19): the variant's detail
// level "Szczegoly" decides between the detailed history (0, or never saved) and the summary.

#include <cstdint>

namespace qv::analyses {

void PRZYCHODYSUMARYCZNE_PRE(std::uint8_t preview);
void ROZCHODYSUMARYCZNE_PRE(std::uint8_t preview);

}  // namespace qv::analyses
