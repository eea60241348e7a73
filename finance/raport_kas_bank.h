#pragma once
// RaportKasBank_Rap: one cash report or bank statement with every document attached to it
// (reports 115 and 116; the report row's kind, not the id, says which). A cash report that
// keeps per-currency balances ends with its foreign-currency transactions and its cash state
// per currency. RapKasBank_War edits the report's one option, full payer names.

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/variant_keys.h"
#include "platform/runtime/report/layout.h"

namespace qv::finance {

// The report's one variant key: the payers' full names at 1.
namespace key {
inline constexpr framework::VariantKey NazwaPelna{.name = "NazwaPelna",
                                                  .type = framework::KeyType::Byte};
}  // namespace key

void RaportKasBank_Rap(std::uint8_t preview, double reportId);
std::string RapKasBank_War(double reportId, double& variantId, std::string_view variantName);

const report::Layout& raportKasBankLayout();

}  // namespace qv::finance
