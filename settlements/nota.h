#pragma once
// Nota_Rap: the interest note (report 101). A note is a settlement of kind "n" whose amount is
// the interest stored on the links of late payments (INTER_FIN_ROZRACH.SUMA_ODSETEK, ID_NOTY);
// the printout lists each settlement paid after its due date with the payment, the days of the
// delay and the interest, and states the note's amount in figures and in words.
// Nota_War: its option window (the account, own remarks and payer position of the letter).

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/report/layout.h"
#include "settlements/letter_keys.h"

namespace qv::settlements {

void Nota_Rap(std::uint8_t preview, double settlementId);
std::string Nota_War(double reportId, double& variantId, std::string_view variantName);

// The note's lines: every link of a payment to a settlement that belongs to the note and whose
// payment came after the settlement's due date.
std::string noteLinesSql(double note);

const report::Layout& notaLayout();

}  // namespace qv::settlements
