#pragma once
// The run of a saved wizard report from the print-configuration window
// (WYKONAJRAPORTKREATORA): the statement loaded, what it needs and does not keep asked for in
// "Wprowadź dane" (DANEPRZEDRAPORTEM), the contractors picked when it is limited to chosen ones,
// then the printout or the export file in a place the user chooses. Also the registration of
// the wizard's entries.

#include <cstdint>
#include <string>

namespace qv::win {
class Window;
}

namespace qv::wizard {

void WYKONAJRAPORTKREATORA(std::int32_t reportId, std::uint8_t preview, win::Window* owner);

// The contractors of a statement limited to chosen ones: picked in Kontrahent2_Brw, the picked
// one marked (usage 120) when the user marked none; QU1:KONTRWYBRANY1 := 1. False when the list
// was left, or the mark could not be written (the driver's text shown).
bool chooseContractors();

// The pre-run window; GLOBALRESPONSE 1 when valid data were confirmed, 2 when cancelled.
void DANEPRZEDRAPORTEM();

// Registers the runner of saved reports with the dispatcher and the server functions with the
// embedded database; the module does it when it loads.
void registerWizard();

}  // namespace qv::wizard
