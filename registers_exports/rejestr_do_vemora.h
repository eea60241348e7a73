#pragma once
// The register export to Vemor: REJESTRDOVEMORA (report 25) writes the sales and purchase
// documents of a date range, filtered like a VAT register, as a Vemor exchange file; its
// option window RejestrDoVemora_War. Nothing is marked in the database.

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/variant_keys.h"

namespace qv::registers {

// The export's own keys after the filters' (filtry_raks.h), in the order the option window
// saves them. The export reads them as numbers cut to their whole part: KOREKTY here is the
// VAT register's key under the export's own reading, without the register's range check.
namespace key {
inline constexpr framework::VariantKey KorektyVemora{.name = "KOREKTY",
                                                     .type = framework::KeyType::Whole};
// 0 purchases and sales, 1 purchases, 2 sales.
inline constexpr framework::VariantKey RodzajDokumentu{.name = "RodzajDokumentu",
                                                       .type = framework::KeyType::Whole};
}  // namespace key
inline constexpr const framework::VariantKey* KluczeVemora[] = {&key::KorektyVemora,
                                                                &key::RodzajDokumentu};

void REJESTRDOVEMORA(std::uint8_t preview);

// The option window of report 25; the variant id by value.
std::string RejestrDoVemora_War(double reportId, double variantId, std::string_view name);

// The export in the QD dispatcher (25) and its option window in the QD router (25).
void registerVemorExports();

}  // namespace qv::registers
