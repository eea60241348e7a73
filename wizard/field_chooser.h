#pragma once
// The field chooser WYBIERZPOLA ("Edycja pól"), the field editor EdycjaPola ("Edycja pola"), the
// condition form the editor stores, and the document pickers of the workbench.

#include <cstdint>
#include <string>
#include <string_view>

#include "wizard/model.h"

namespace qv::wizard {

// Moves fields between the catalogue and Q1; "Zatwierdź" replaces Q1 (numbered 1..n), "Anuluj"
// leaves it. The first argument is not used; the source is "Artykuł".
void WYBIERZPOLA(std::uint8_t unused, std::string_view source);

// Edits one field; GLOBALRESPONSE and the answer are 1 when confirmed (the field then holds the
// edits), 2 when cancelled.
int EdycjaPola(Q1Entry& field);

// A typed condition in the form the editor stores: the operator at the start (after leading
// blanks) of "<>", "<=", ">=", "=", "<", ">", "like", a blank and the rest without its outer
// blanks; "like" is stored as " like ". Without an operator at the start: "= " and the whole
// text. Empty stays empty. At most 99 characters.
std::string normaliseCondition(std::string_view typed);

// The workbench's pickers: the company's trade documents (usage 4) or warehouse documents
// (usage 1) of the date range, marked by the user for the statement; GLOBALRESPONSE 1 on
// "Wybierz".
void WYBIERZDOKUMENTY(bool trade);

}  // namespace qv::wizard
