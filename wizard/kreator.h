#pragma once
// The wizard's entry for the host's menu (KREATORZESTAWIEN) and its start window
// (KREATORZESTAWIENOKNO, "Kreator zestawień "): a name, one of fifteen templates and the range of
// articles; confirming saves the statement as a new report at once.

#include <cstdint>

namespace qv::wizard {

void KREATORZESTAWIEN();

// The state of the box "Pokaz edytor zestawienia…" at closing; GLOBALRESPONSE 1 when a report
// was created, 2 when the user left.
std::uint8_t KREATORZESTAWIENOKNO();

}  // namespace qv::wizard
