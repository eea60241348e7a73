#pragma once
// The option windows of the VAT registers. Each edits one variant of its report and returns the
// variant's name as it stands when the window ends; GLOBALRESPONSE is 1 when it was saved.

#include <string>
#include <string_view>

namespace qv::registers {

// Report 10; the variant id by value: a new variant's id is not handed back.
std::string RejestrSprzedazy_War(double reportId, double variantId, std::string_view name);
// Report 9; the variant id by reference: it receives the id saved.
std::string RejestrZakupu_War(double reportId, double& variantId, std::string_view name);

// Puts both windows into the QD option-window router.
void registerRegisterWindows();

}  // namespace qv::registers
