#pragma once
// The collective goods receipt (report 58): every position of every warehouse document of one
// purchase invoice (or VAT-RR invoice) on one note, titled "PRZYCHÓD ZBIORCZY". Its variants
// are the goods-receipt note's (PZ_War).

#include <cstdint>

#include "platform/runtime/report/layout.h"

namespace qv::warehouse_docs {

// preview: 1 when the preview was asked for; the two flags are the dispatcher's and are not
// read; documentId: the trade document, or from the warehouse-document list a warehouse
// document whose trade document prints. Leaves the response in GLOBALRESPONSE.
void PZ_Zbiorcze_Rap(std::uint8_t preview, std::uint8_t, std::uint8_t, double documentId);

// The layout of the collective receipt ("Dokument PZ").
const report::Layout& pzZbiorczeLayout();

}  // namespace qv::warehouse_docs
