#pragma once
// The open-production analysis (report 27): what the open assembly orders of the current
// warehouse need in components, per product line and per order, with the stock available, the
// quantity missing and the estimated value at purchase prices.

#include <cstdint>
#include <string>

#include "platform/runtime/report/layout.h"

namespace qv::warehouse_docs {

// Exported entry: orderId > 0 analyses that order; otherwise the production orders the user
// marked, or every open assembly order of the warehouse when none is marked. preview: 1 when
// the preview was asked for. Leaves the response in GLOBALRESPONSE.
void ANALIZAPRODUKCJI_RAP(double orderId, std::uint8_t preview);

// The analysis statement. marksJoin: the join of the user's marks (empty for none);
// orderCondition: the single order's condition (empty for none).
std::string analizaProdukcjiSql(double warehouseId, const std::string& marksJoin,
                                const std::string& orderCondition);
// The join of the user's marked production orders (usage 49).
std::string analizaProdukcjiMarksJoin(double userId);

// The layout ("Analiza produkcji"); thousandths of an inch, page width 7396, breaks on the
// order number and the line id.
const report::Layout& analizaProdukcjiLayout();

}  // namespace qv::warehouse_docs
