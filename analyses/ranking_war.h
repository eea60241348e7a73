#pragma once
// The option windows of the user ranking (QF 152) and the staff turnover (QF 153).

#include <string>
#include <string_view>

namespace qv::analyses {

// Edits the variant `variantId` of the report: the saved variant's id is written back through
// it; the answer is the variant's name as the window ends. GLOBALRESPONSE is 1 when it was saved.
std::string Ranking_War(double reportId, double& variantId, std::string_view previousName);
std::string Obrot_Pracownika_War(double reportId, double& variantId, std::string_view previousName);

}  // namespace qv::analyses
