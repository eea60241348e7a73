#pragma once
// The contractor filter window "Filtr kontrahentów": the user edits a working copy of the
// process's contractor filter (FK) and confirms it with "Zatwierdź", which stores it whole and
// answers its SQL condition. Every other way out leaves FK as it was.
//
// The window offers the company's classifications and price groups from two lists kept for the
// whole process: read on first use, read again by their refresh buttons and whenever the
// company (GLO:ID_FIRMY) is not the one they were read for.

#include <string>

namespace qv::framework {

// Opens the window on the calling thread. After "Zatwierdź" it answers the condition of the
// stored filter (empty when it selects every contractor), whole however long, with
// GLOBALRESPONSE 1; otherwise an empty text with GLOBALRESPONSE 2.
std::string FiltrKontrahenta();

// Forgets both lists, so that the next window reads them from the database (a new database
// for the same company).
void forgetContractorFilterLists();

}  // namespace qv::framework
