#pragma once
// Measures of the collective goods receipt's layout that its printout changes at run time.

#include <array>
#include <cstdint>

namespace qv::warehouse_docs::pz_zb {

inline constexpr std::int32_t kWidth = 7500;
// The column borders: number, identifier, name, code, unit, quantity, VAT rate, net price, net
// value, gross price, gross value.
inline constexpr std::array<std::int32_t, 12> kBorders = {0,    203,  1047, 3058, 3630, 3974,
                                                          4458, 4662, 5245, 6078, 6672, kWidth};
inline constexpr int kQuantityBorder = 6;  // the rule after the quantity column
inline constexpr std::int32_t kCellY = 10;

}  // namespace qv::warehouse_docs::pz_zb
