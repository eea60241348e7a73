#pragma once
// The position table of the invoices in the sales invoice's form (the sales invoice and the
// intra-Community acquisition invoice): its columns left to right, the frames of the two parties
// above it, and the cells, rules and empty fillers the layouts draw in it. Units: thousandths of
// an inch.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/printout/layout_kit.h"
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

// The position line's cells. The price columns take the layout's price picture and the VAT and
// gross columns are bound to the fields the layout names; the value columns print signed amounts.
struct PositionCells {
    std::string pricePicture;
    std::string vatValue;
    std::string grossValue;
};
inline std::vector<report::Control> positionCells(const PositionCells& p) {
    using report::Align;
    using report::String;
    constexpr std::int32_t y = 10, th = 180;
    constexpr const char* kAmount = kAmountSigned14;
    return {
        String{"LP", cell(kLp, y, th), "@n_5", Align::Right},
        String{"TOWAR", cell(kNazwa, y, th), "@s100"},
        String{"SYMBOLPKWIU", cell(kSymbol, y, th), "@s20", Align::Center},
        String{"ILOSC", cell(kIlosc, y, th), "@s20", Align::Right},
        String{"JEDN", cell(kJm, y, th), "@s10", Align::Center},
        String{"CENANETTOBR", cell(kCenaBr, y, th), p.pricePicture, Align::Right},
        String{"NARZUT", cell(kRabat, y, th), "@n-7`2", Align::Right},
        String{"CENANETTO", cell(kCena, y, th), p.pricePicture, Align::Right},
        String{"NETTO", cell(kNetto, y, th), kAmount, Align::Right},
        String{"VATSTAWKA", cell(kStawka, y, th), "@s2", Align::Center},
        String{p.vatValue, cell(kKwota, y, th), kAmount, Align::Right},
        String{p.grossValue, cell(kBrutto, y, th), kAmount, Align::Right},
    };
}

// The column rules of the headings band, of the position line and of the continuation line,
// appended to a band's controls.
inline void appendHeadingRules(std::vector<report::Control>& controls, std::int32_t height) {
    controls.insert(controls.end(), {
                                        rule("LINE3:21", kNazwa.x, height),
                                        rule("LINE3:19", kSymbol.x, height),
                                        rule("LINE3:18", kIlosc.x, height),
                                        rule("LINE3:20", kJm.x, height),
                                        rule("LINE3:16", kCenaBr.x, height),
                                        rule("LINE3:14", kRabat.x, height),
                                        rule("LINE3:12", kCena.x, height),
                                        rule("LINE3:13", kNetto.x, height),
                                        rule("LINE3:5", kStawka.x, height),
                                        rule("LINE3:7", kKwota.x, height),
                                        rule("LINE3:2", kBrutto.x, height),
                                    });
}
inline void appendPositionRules(std::vector<report::Control>& controls, std::int32_t height) {
    controls.insert(controls.end(), {
                                        rule("LINE2:1", kLp.x, height),
                                        rule("LINE2:4", kNazwa.x, height),
                                        rule("LINE2:3", kSymbol.x, height),
                                        rule("LINE2:2", kIlosc.x, height),
                                        rule("LINE3:10", kJm.x, height),
                                        rule("LINE3:17", kCenaBr.x, height),
                                        rule("LINE3:15", kRabat.x, height),
                                        rule("LINE3:23", kCena.x, height),
                                        rule("LINE3:24", kNetto.x, height),
                                        rule("LINE3:4", kStawka.x, height),
                                        rule("LINE3:3", kKwota.x, height),
                                        rule("LINE3", kBrutto.x, height),
                                        rule("LINE3:11", kTable, height),
                                    });
}
inline void appendContinuationRules(std::vector<report::Control>& controls, std::int32_t height) {
    controls.insert(controls.end(), {
                                        rule("LINEK2:1", kLp.x, height),
                                        rule("LINEK2:4", kNazwa.x, height),
                                        rule("LINEK2:3", kSymbol.x, height),
                                        rule("LINEK2:2", kIlosc.x, height),
                                        rule("LINEK2:6", kJm.x, height),
                                        rule("LINEK3:17", kCenaBr.x, height),
                                        rule("LINEK3:15", kRabat.x, height),
                                        rule("LINEK3:13", kCena.x, height),
                                        rule("LINEK3:12", kNetto.x, height),
                                        rule("LINEK3:4", kStawka.x, height),
                                        rule("LINEK3:3", kKwota.x, height),
                                        rule("LINEK3", kBrutto.x, height),
                                        rule("LINEK3:11", kTable, height),
                                    });
}

}  // namespace qv::framework::printout::invoice_table
