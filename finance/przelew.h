#pragma once
// The transfer and deposit form (reports 112 and 117): one bank document printed twice onto
// the two-part form "Polecenie przelewu / wpłata gotówkowa", on preprinted paper (the data in
// its boxes) or on blank paper (the whole form drawn in red). PrzelewWgTypu passes only the
// types "PW", "PO", "BP" and "BW" to Przelew_Rap; Przelew_War edits the report's variants.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/report/layout.h"

namespace qv::finance {

void PrzelewWgTypu(std::uint8_t preview, double documentId);
void Przelew_Rap(std::uint8_t preview, double documentId);
std::string Przelew_War(double reportId, double& variantId, std::string_view variantName);

// Where the 26 boxed digits of an account stand from the field's left edge, in tenths of a
// millimetre: 4.0 mm after each of the first two digits, 4.5 mm after every later one, and
// 1.5 mm more after digits 2, 6, 10, 14, 18 and 22.
std::array<std::int32_t, 26> digitOffsets();
// The account's characters without blanks when they can go one to a box: 26 digits; nothing
// for a text with a letter (an IBAN with its country code) or of another length.
std::string boxedDigits(std::string_view account);

// The controls of the drawing printed on blank paper.
const std::vector<std::string>& drawingControls();

const report::Layout& przelewLayout();

}  // namespace qv::finance
