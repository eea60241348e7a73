#pragma once
// The register export to Vemor: REJESTRDOVEMORA (report 25) writes the sales and purchase
// documents of a date range, filtered like a VAT register, as a Vemor exchange file; its
// option window RejestrDoVemora_War. Nothing is marked in the database.

#include <cstdint>
#include <string>
#include <string_view>

namespace qv::registers {

void REJESTRDOVEMORA(std::uint8_t preview);

// The option window of report 25; the variant id by value.
std::string RejestrDoVemora_War(double reportId, double variantId, std::string_view name);

// The export in the QD dispatcher (25) and its option window in the QD router (25).
void registerVemorExports();

}  // namespace qv::registers
