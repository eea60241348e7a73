#pragma once
// The option window of the best customers and best suppliers ranking (reports 11 and 52):
// whether the ranking is limited to its first N contractors, and N.

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/variant_keys.h"

namespace qv::framework {

// Variant keys of the ranking.
inline constexpr VariantKey KluczTopOK{.name = "TopOK"};  // 1 = only the first N contractors
inline constexpr VariantKey KluczTop{.name = "Top", .type = KeyType::Long, .range = kLongRange};

// The variant as the ranking reads it.
struct NajlepsiOdbiorcyVariant {
    std::uint8_t TopOK = 0;
    std::int32_t Top = 0;
};
inline constexpr VariantField<NajlepsiOdbiorcyVariant> NajlepsiOdbiorcyKeys[] = {
    {KluczTopOK, &NajlepsiOdbiorcyVariant::TopOK},
    {KluczTop, &NajlepsiOdbiorcyVariant::Top},
};

// Edits the variant `variantId` (0 = a new one) of the report; returns the variant's name.
// GLOBALRESPONSE is 1 when the variant was saved, 2 otherwise. The caller's variantId takes
// the id of a saved new variant.
std::string NajlepsiOdbiorcy_War(double reportId, double& variantId, std::string_view previousName);

}  // namespace qv::framework
