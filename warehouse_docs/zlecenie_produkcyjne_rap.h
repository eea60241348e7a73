#pragma once
// The production order (report 26): ZlecenieProdukcyjne_Rap prints one assembly or dismantling
// order with its product lines, their descriptions, the order's classifier fields and the
// signature box; ZlecenieProdukcyjne_War edits its variants (the classifier fields to print).

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/report/layout.h"

namespace qv::warehouse_docs {

// preview: 1 when the preview was asked for; orderId: the production order. Leaves the
// response in GLOBALRESPONSE.
void ZlecenieProdukcyjne_Rap(std::uint8_t preview, double orderId);

// The statement of the order's lines, in line-id order.
std::string zlecenieLinesSql(double orderId);

// The layout ("Zlecenie produkcyjne"); thousandths of an inch, page width 7404.
const report::Layout& zlecenieProdukcyjneLayout();

// Edits the variant `variantId` (0 = a new one) of report 26; returns the name in the name
// field when the window ends. GLOBALRESPONSE is 1 when the variant was saved.
std::string ZlecenieProdukcyjne_War(double reportId, double& variantId,
                                    std::string_view previousName);

}  // namespace qv::warehouse_docs
