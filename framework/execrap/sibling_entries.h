#pragma once
// The entries of two sibling libraries that the print-configuration window calls: the user
// slots of VORDEF and the printer list of TEXPRIN. Neither library exists here; each entry
// records its call in the sibling call log (platform/siblings/call_log.h).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv::framework {

// VORDEF: sets a variable of a slot before the slot runs.
void SLOTY_USTAWZMIENNA(std::string_view slot, std::string_view variable, std::string_view type,
                        std::string_view value);
// VORDEF: runs the user's slot; 0 when the slot refuses to go on. No user slots are defined
// here, so every slot lets the run go on unless told otherwise with setSlotAnswer.
std::uint8_t SLOTY_RUN(std::string_view slot, double reportId, double zero, double documentId);
// VORDEF: forgets the variables of a slot.
void SLOTY_KASUJZMIENNEGNIAZDA(std::string_view slot);

// What SLOTY_RUN answers for a slot from now on (the host's script and tests say it).
void setSlotAnswer(std::string_view slot, std::uint8_t answer);
void clearSlotAnswers();

// TEXPRIN: the list of printers, opened with the select request. The user picks a row and
// confirms ("Wybierz", GLOBALRESPONSE 1; the name is returned) or leaves it ("Anuluj" or Esc,
// GLOBALRESPONSE 2; an empty name).
std::string DRUKARKA_BRW();
// The printers the list offers (the host fills it from the machine's printers).
void setPrinterList(std::vector<std::string> printers);
std::vector<std::string> printerList();

}  // namespace qv::framework
