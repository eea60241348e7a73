#pragma once
// The wizard's statement as one T-SQL statement over the wizard's server views (GENERATEQUERY),
// with its three small routines: the select expression of a field (WYRAZENIESELECT), a
// condition joined with " and " (ANDPLUS) and the historical-stock subquery (PodajZapytanieHz).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "wizard/model.h"

namespace qv::wizard {

// The statement of Q1 and QU1; empty when no field is chosen, the source is not "Artykuł" or a
// condition cannot be written (the user is told why). Numbers the fields 1..n and refreshes the
// contractor's group (QU1:ID2).
std::string GENERATEQUERY();

// The select expression of the current field (the entry GENERATEQUERY handled last), and of any.
std::string WYRAZENIESELECT();
std::string wyrazenieSelect(const Q1Entry& field, const QU1Group& options);

// Appends " and " with the term to a non-empty condition (after a line break), else the term
// alone; trailing blanks of the term cut. The condition keeps its capacity.
void ANDPLUS(std::string& condition, std::string_view term, std::size_t capacity = 4999);

// The subquery of the historical-stock column "Hz1", "Hz2" or "Hz3" over the date range; empty
// for any other text. An open end of the range counts as day 99999.
std::string PodajZapytanieHz(std::string_view column);

// A typed condition of a field made safe for SQL: its operator (one of <>, <=, >=, =, <, >,
// like) followed by its value written as a literal of the field's type, in the form the field
// editor stores it ("= 10", ">= 'abc'", " like  'a%'"). Nothing when the value of a number or
// date field is not a number; `refusal` then says why.
std::optional<std::string> safeCondition(std::string_view condition, const Q1Entry& field,
                                         std::string* refusal = nullptr);

}  // namespace qv::wizard
