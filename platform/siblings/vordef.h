#pragma once
// VORDEF, the slots library: the user-defined slots that run around a report ("XGWW1" before
// it, whose refusal stops the report, and "XGWW2" after it) and the slot editor. No user slots
// exist here: each entry records its call in the sibling call log (call_log.h); a slot lets the
// run go on unless the host or a test says otherwise.

#include <cstdint>
#include <string_view>

namespace qv::siblings {

// Sets a variable of a slot before the slot runs (name, SQL type, value as text).
void SLOTY_USTAWZMIENNA(std::string_view slot, std::string_view variable, std::string_view type,
                        std::string_view value);
// Runs the user's slot; 0 when the slot refuses to go on. Answers 1 unless setSlotAnswer said
// otherwise for that slot.
std::uint8_t SLOTY_RUN(std::string_view slot, double reportId, std::int32_t zero,
                       double documentId);
// Forgets the variables of a slot.
void SLOTY_KASUJZMIENNEGNIAZDA(std::string_view slot);
// Opens the slot editor on a group of slots whose names start with the prefix.
void EDYTUJSLOTY(std::string_view group, std::string_view prefix);

// What SLOTY_RUN answers for a slot (compared exactly) from now on.
void setSlotAnswer(std::string_view slot, std::uint8_t answer);
// Every slot back to "go on".
void clearSlotAnswers();

}  // namespace qv::siblings
