#pragma once
// Small pickers of the shared run-time library: a date, and a date range that goes to the
// working copies GLO:DATA_OD_LOC and GLO:DATA_DO_LOC. Dates are day numbers, typed as
// dd.mm.yyyy.

#include <cstdint>

namespace qv::vorrun {

// A window "Kalendarz" at (x, y) with the date; the date the user confirms, or the date given
// when the user cancels.
std::int32_t KALENDARZ(std::int32_t x, std::int32_t y, std::int32_t date);

// A window "Zakres dat" starting from the working range (or, when that is empty, the global
// range GLO:DATA_OD, GLO:DATA_DO). On "Zatwierdź" the range goes to GLO:DATA_OD_LOC and
// GLO:DATA_DO_LOC (an empty end is 0) and the result is 1; "Anuluj" gives 0 and changes nothing.
// A start after the end, or a text that is no date, is refused with a warning. The argument is
// taken for the callers' form only.
std::int32_t PYTAJOZAKRESDAT(std::uint8_t mode = 1);

}  // namespace qv::vorrun
