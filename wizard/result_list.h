#pragma once
// The result list of the statement (ZALADUJLISTE) and the check before a statement runs
// (KONTROLAPRZEDGENERACJA).

#include <cstdint>

namespace qv::wizard {

// Runs the statement and rebuilds LIS: one row per result row with the repeated group names
// blanked, and with summed fields a total row after each group ("RAZEM Artykuł:", "RAZEM
// Kategoria:", "RAZEM Magazyn:") and "RAZEM:" at the end. A statement the database refuses is
// told with the driver's text and leaves the list empty.
void ZALADUJLISTE();
// The same; false when the statement could not run (nothing to show or export).
bool loadResultList();

// 0 the statement may run, 1 a contractor is needed, 2 a price column is needed, 3 it cannot
// run as defined. silent 1 keeps the messages of 1 and 2 unshown; scope 1 tests the contractor
// only, 2 the price column only.
std::uint8_t KONTROLAPRZEDGENERACJA(std::uint8_t silent = 0, std::uint8_t scope = 0);

}  // namespace qv::wizard
