#pragma once
// Measures of the goods-issue note's layout that its printout changes at run time.

#include <array>
#include <cstdint>

namespace qv::warehouse_docs {

inline constexpr std::int32_t kLeft = 248;    // the left margin of the detail area
inline constexpr std::int32_t kWidth = 7772;  // the width of the detail area and the table
// The column borders of the positions table, from the left edge to the right edge.
inline constexpr std::array<std::int32_t, 13> kBorders = {0,    204,  1004, 2812, 3412, 3720,  4328,
                                                          4788, 5026, 5654, 6412, 7040, kWidth};
inline constexpr std::int32_t kNaglowekHeight = 1950;
inline constexpr std::int32_t kPozycjeHeight = 200;
inline constexpr std::int32_t kQuantityY = 10;  // the quantity cells' line (the unit cell's)

}  // namespace qv::warehouse_docs
