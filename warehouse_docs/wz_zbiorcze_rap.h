#pragma once
// The collective goods-issue list (report 47): WZ_ZbiorczeRap prints one list of the goods
// issued by the documents the user marked, like positions merged into one line, and
// WZ_ZbiorczeWar edits its variants.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/report/layout.h"

namespace qv::warehouse_docs {

// preview: 1 when the preview was asked for; the document id is not read: the marks of the
// current user under the launch context's list decide. Leaves the response in GLOBALRESPONSE.
void WZ_ZbiorczeRap(std::uint8_t preview, double documentId);

// The variant keys in the order the option window saves them.
inline constexpr std::array<std::string_view, 16> WZZbiorczeKeys = {
    "Wycena",           "Po_Pozycjach",     "IdCeny",           "DrukujOpisWyceny",
    "Lokalizacja",      "DrukujSpecZamKli", "DrukujSpecIlosci", "DrukujIndeks",
    "DrukujPracownika", "DrukujIdKlienta",  "Identw2Linii",     "Sortowanie",
    "PolaDodatkowe",    "PrzedPoPozycjach", "DrukujGodzine",    "DrukujWage",
};

// The layout of the list.
const report::Layout& wzZbiorczeLayout();

// The left edges of the table's columns and its right edge: number, identifier, name, unit,
// quantity, issued, VAT, net price, net value, gross price, gross value.
inline constexpr std::array<std::int32_t, 12> kZbBorders = {0,    208,  1042, 2604, 3021, 3594,
                                                            4063, 4375, 5104, 5938, 6667, 7396};
// What the table's middle columns move by when no price prints: the width of the four money
// columns.
inline constexpr std::int32_t kZbMoneyWidth = 3021;

// The valuation's parts of the lines statement, by the pricing ("Wycena", "Po_Pozycjach",
// "IdCeny"), and the valuation's name.
struct ZbiorczeFragments {
    std::string priceColumns;
    std::string joins;
    std::string priceGrouping;
    std::string extraColumns = ",0,0,0,0,0";
    std::string extraGrouping;
    std::string valuation;
};
ZbiorczeFragments zbiorczeFragments(std::uint8_t wycena, bool poPozycjach, double idCeny);
// The grouped statement of the lines over the positions of a condition, in the order column.
std::string zbiorczeLinesSql(const ZbiorczeFragments& fragments, bool noPrices,
                             std::uint8_t drukujIndeks, std::string_view order,
                             std::string_view positionCondition);

// Edits the variant `variantId` (0 = a new one) of report 47; returns the name in the name
// field when the window ends. GLOBALRESPONSE is 1 when the variant was saved.
std::string WZ_ZbiorczeWar(double reportId, double& variantId, std::string_view previousName);

}  // namespace qv::warehouse_docs
