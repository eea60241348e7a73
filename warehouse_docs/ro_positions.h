#pragma once
// The arithmetic of a packaging settlement's position: its own unit conversion (the sales unit
// through the rounded ratio of the factors), the values of the chosen pricing, receipt ("P")
// positions valued negative at positive prices, and the packaging texts.

#include <optional>
#include <string>

#include "platform/runtime/values/decimal.h"
#include "warehouse_docs/position_values.h"

namespace qv::warehouse_docs {

// One row of the settlement's positions statement. `unit`: what the variant's unit lookup
// found (nothing when it found nothing or the position's own unit prints).
PositionValues valuePackagingPosition(const ValuationRules& rules, const PositionRow& row,
                                      const std::optional<OtherUnit>& unit, const VatRates& vat);

// A packaging amount or total as printed: decimal text with its first point a comma, empty
// for 0. The received column prints the absolute value; the totals keep their sign.
std::string packagingText(const Decimal& amount);

}  // namespace qv::warehouse_docs
