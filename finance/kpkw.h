#pragma once
// KPKW_Rap: the cash voucher (report 111) of one cash document, a receipt "KP" ("DOWÓD
// WPŁATY") or a payment "KW" ("DOWÓD WYPŁATY"): the payer with the address valid on the
// document's date, optionally its positions, the total in the chosen currency and in words, the
// title, the chosen classifier columns and the signatures. KPKW_War edits its variants.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/report/layout.h"

namespace qv::finance {

void KPKW_Rap(std::uint8_t preview, double documentId);
std::string KPKW_War(double reportId, double& variantId, std::string_view variantName);

const report::Layout& kpkwLayout();

}  // namespace qv::finance
