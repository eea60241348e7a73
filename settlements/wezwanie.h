#pragma once
// Wezwanie_Rap: the payment demand letter (report 102). A letter to one payer listing the
// settlement it runs for, or the user's marked settlements of that payer and company, each
// with its remaining amount and, when the variant asks, its interest up to a day; the totals,
// the amount to pay in figures and in words, the company account and the closing request.
// Wezwanie_War: its option window.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/report/layout.h"
#include "settlements/letter_keys.h"

namespace qv::settlements {

void Wezwanie_Rap(std::uint8_t preview, double settlementId);
std::string Wezwanie_War(double reportId, double& variantId, std::string_view variantName);

// The rows statement: the columns of the chosen currency (suffix "" or "_wal"); one settlement,
// or the marks of usage 5 of `user` whose settlement belongs to the payer and company given.
struct LetterRows {
    std::string suffix;
    double settlement = 0;
    bool marked = false;
    std::int32_t user = 0;
    std::string payerKind;
    std::int64_t payer = 0;
    std::int64_t company = 0;
};
std::string letterRowsSql(const LetterRows& rows);
// The marked settlements of the payer and company (alias h).
std::string markedCondition(const LetterRows& rows);

const report::Layout& wezwanieLayout();

}  // namespace qv::settlements
