#pragma once
// Measures of the goods-receipt note's layout that its printout changes at run time.

#include <array>
#include <cstdint>

namespace qv::warehouse_docs::pz {

inline constexpr std::int32_t kLeft = 248;
inline constexpr std::int32_t kWidth = 7772;
// The column borders of the positions table: number, identifier, name, symbol, unit,
// quantity, VAT rate, net price, net value, gross price, gross value.
inline constexpr std::array<std::int32_t, 12> kBorders = {0,    204,  1004, 3012, 3612, 3920,
                                                          4788, 5026, 5654, 6412, 7040, kWidth};
inline constexpr int kQuantityBorder = 6;  // the quantity column's right rule
inline constexpr std::int32_t kNaglowekHeight = 2150;
inline constexpr std::int32_t kCellY = 10;  // the unit cell's line

}  // namespace qv::warehouse_docs::pz
