#pragma once
// The entries of two sibling libraries that the print-configuration window calls: the user
// slots of VORDEF (their stand-ins live with the other siblings) and the printer list of
// TEXPRIN. Neither library exists here; each entry records its call in the sibling call log
// (platform/siblings/call_log.h).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/siblings/vordef.h"

namespace qv::framework {

// VORDEF: the user slots (platform/siblings/vordef.h), under the names the window calls them.
using siblings::clearSlotAnswers;
using siblings::setSlotAnswer;
using siblings::SLOTY_KASUJZMIENNEGNIAZDA;
using siblings::SLOTY_RUN;
using siblings::SLOTY_USTAWZMIENNA;

// The user slots run before and after a report, and the variable that hands them the report's
// launch context (the object code).
inline constexpr std::string_view kSlotBefore = "XGWW1";
inline constexpr std::string_view kSlotAfter = "XGWW2";
inline constexpr std::string_view kSlotVariable = "$Raport_KontekstUruchomienia";
inline constexpr std::string_view kSlotType = "varchar(50)";

// TEXPRIN: the list of printers, opened with the select request. The user picks a row and
// confirms ("Wybierz", GLOBALRESPONSE 1; the name is returned) or leaves it ("Anuluj" or Esc,
// GLOBALRESPONSE 2; an empty name).
std::string DRUKARKA_BRW();
// The printers the list offers (the host fills it from the machine's printers).
void setPrinterList(std::vector<std::string> printers);
std::vector<std::string> printerList();

}  // namespace qv::framework
