#pragma once
// The option window of the best customers and best suppliers ranking (reports 11 and 52):
// whether the ranking is limited to its first N contractors, and N.

#include <string>
#include <string_view>

namespace qv::framework {

// Variant keys of the ranking.
inline constexpr std::string_view KluczTopOK = "TopOK";  // 1 = only the first N contractors
inline constexpr std::string_view KluczTop = "Top";      // N

// Edits the variant `variantId` (0 = a new one) of the report; returns the variant's name.
// GLOBALRESPONSE is 1 when the variant was saved, 2 otherwise. The caller's variantId takes
// the id of a saved new variant.
std::string NajlepsiOdbiorcy_War(double reportId, double& variantId, std::string_view previousName);

}  // namespace qv::framework
