// The bands the correction layouts share.

#include "farmer_eu_invoices/correction_bands.h"

#include <cstdint>
#include <string>

#include "framework/printout/layout_kit.h"

namespace qv::farmer_eu_invoices {

using namespace qv::report;
using namespace qv::framework::printout;

namespace {

constexpr std::int32_t kTable = 7400;
constexpr std::int32_t kPad = 30;
constexpr const char* kAmount13 = "@n-16_`2";

// The correction's value per rate lines up under the right half of the table.
constexpr std::int32_t kVatX = 2200;
constexpr std::int32_t kVatCol = 1300;

Rect vatCell(int i, std::int32_t y) {
    return Rect{kVatX + i * kVatCol + kPad, y, kVatCol - 2 * kPad, 180};
}

}  // namespace

Band correctionHeadingBand() {
    return Band{
        "NAGLOWEKKOREKTY",
        260,
        {Caption{"STRING1:2", {0, 50, kTable, 200}, "Przed korektą", Align::Left, arial(9, true)}}};
}

std::array<Band, 3> correctionVatBands(std::string_view rateHeading, std::string_view vatHeading) {
    const Font h = arial(7, true);
    const Font bold = arial(8, true);
    const auto col = [](int i) { return Rect{kVatX + i * kVatCol, 260, kVatCol, 160}; };
    return {
        Band{"NAGLOWEKVAT",
             460,
             {
                 Caption{"STRING60",
                         {0, 30, kTable, 200},
                         "Wartość korekty",
                         Align::Left,
                         arial(9, true)},
                 Box{"BOX1:6", {kVatX, 230, 4 * kVatCol, 220}, kBlack, kShade},
                 Caption{"STRING61", col(0), std::string(rateHeading), Align::Center, h},
                 Caption{"STRING62", col(1), "Wartość netto", Align::Center, h},
                 Caption{"STRING63", col(2), std::string(vatHeading), Align::Center, h},
                 Caption{"STRING64", col(3), "Wartość brutto", Align::Center, h},
             }},
        Band{"SEKCJAVAT",
             200,
             {
                 String{"VAT_STAWKA", vatCell(0, 10), "@s2", Align::Center},
                 String{"VAT_NETTO", vatCell(1, 10), kAmount13, Align::Right},
                 String{"VAT_VAT", vatCell(2, 10), kAmount13, Align::Right},
                 String{"VAT_BRUTTO", vatCell(3, 10), kAmount13, Align::Right},
             }},
        Band{"PODSUMOWANIEVAT",
             230,
             {
                 Box{"BOX1:7", {kVatX, 0, 4 * kVatCol, 220}, kBlack, kShade},
                 Caption{"STRING65", vatCell(0, 20), "OGÓŁEM", Align::Center, bold},
                 String{"SUMA_VATNETTO:2", vatCell(1, 20), kAmount13, Align::Right, bold},
                 String{"SUMA_VAT_VAT:2", vatCell(2, 20), kAmount13, Align::Right, bold},
                 String{"SUMA_VATBRUTTO:2", vatCell(3, 20), kAmount13, Align::Right, bold},
             }},
    };
}

Band correctionSerialCodesBand() {
    const Font bold = arial(8, true);
    return Band{
        "KODY_EGZEMPLARZOWE",
        230,
        {
            Box{"BOX11:6:1", {0, 10, kTable, 210}, kBlack, kShade},
            String{"LP:1", {60, 25, 300, 180}, "@n3", Align::Right, bold},
            String{"KOL:INDEKS", {420, 25, 1700, 180}, "@s100", Align::Left, bold},
            String{"KOL:NAZWART", {2160, 25, kTable - 2220, 180}, "@s100", Align::Left, bold},
        }};
}

}  // namespace qv::farmer_eu_invoices
