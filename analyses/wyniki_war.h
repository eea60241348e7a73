#pragma once
// Wyniki_War, the option window of the turnover summary (QD 17).

#include <string>
#include <string_view>

namespace qv::analyses {

// Which of the summary's five sections print (a variant with none opens with all five), the
// prices of the warehouse issues ("s" sale, "z" purchase; none reads "s"), services and the
// warehouse documents without a trade document. Refuses to save a variant with no section. The
// saved variant's id goes back through variantId.
std::string Wyniki_War(double reportId, double& variantId, std::string_view previousName);

}  // namespace qv::analyses
