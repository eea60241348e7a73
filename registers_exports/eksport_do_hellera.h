#pragma once
// The factoring export, EKSPORTDOHELLERA: the trade documents the user has marked in the
// trade-document list written as delivery files for Handlowy-Heller SA, one per currency and
// sign, numbered per company, kind and year in NUMERACJA. Called by the host only, as is
// ELIMINACJAPOLSKICHLITER.

#include <string>
#include <string_view>

namespace qv::registers {

// Opens the window "Eksport do Handlowego-Hellera SA".
void EKSPORTDOHELLERA();

// The text with its 18 Polish letters replaced by their Latin bases; the length and the blanks
// at the end stay.
std::string ELIMINACJAPOLSKICHLITER(std::string_view text);

}  // namespace qv::registers
