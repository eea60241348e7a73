#pragma once
// The position table of the invoices in the sales invoice's form (the sales invoice and the
// intra-Community acquisition invoice): its columns left to right, the frames of the two parties
// above it, and the cells, rules and empty fillers the layouts draw in it. Units: thousandths of
// an inch.

#include <cstdint>

#include "platform/runtime/report/layout.h"

namespace qv::framework::printout::invoice_table {

// The table's width and each column's left edge and width.
inline constexpr std::int32_t kTable = 7400;
struct Column {
    std::int32_t x;
    std::int32_t width;
    constexpr std::int32_t right() const { return x + width; }
};
inline constexpr Column kLp{0, 250};
inline constexpr Column kNazwa{250, 1560};
inline constexpr Column kSymbol{1810, 700};
inline constexpr Column kIlosc{2510, 600};
inline constexpr Column kJm{3110, 330};
inline constexpr Column kCenaBr{3440, 640};
inline constexpr Column kRabat{4080, 356};
inline constexpr Column kCena{4436, 720};
inline constexpr Column kNetto{5156, 720};
inline constexpr Column kStawka{5876, 280};
inline constexpr Column kKwota{6156, 580};
inline constexpr Column kBrutto{6736, 664};
inline constexpr std::int32_t kPad = 30;

// The two parties' frames side by side, the right one flush with the table's right edge.
inline constexpr std::int32_t kFrameWidth = 3550;
inline constexpr std::int32_t kBuyerX = kTable - kFrameWidth;

// A cell of a column at a height: the column's width less the padding on both sides.
inline report::Rect cell(Column c, std::int32_t y, std::int32_t height) {
    return report::Rect{c.x + kPad, y, c.width - 2 * kPad, height};
}

// A vertical rule of a band at x, the band's height long.
inline report::Line rule(const char* use, std::int32_t x, std::int32_t height) {
    return report::Line{use, {x, 0, 0, height}};
}

// An empty caption filling a column's cell (the fast printout's filler).
inline report::Caption empty(const char* use, Column c, std::int32_t height) {
    return report::Caption{use, cell(c, 0, height), ""};
}

}  // namespace qv::framework::printout::invoice_table
