#pragma once
// The workbench's two small windows: the name a new statement is saved under (NAZWARAPORTU)
// and the free texts printed before and after it (NAGLOWEKSTOPKARAPORTU).

namespace qv::wizard {

// "Dane raportu": the name into the RAPORT buffer's NAZWA; GLOBALRESPONSE 1 when confirmed, 2
// when abandoned.
void NAZWARAPORTU();

// "Nagłówek i zakończenie raportu": QU1:OPISNAGLOWKARAPORTU and QU1:OPISZAKONCZENIARAPORT
// edited in place; closes with the completed response.
void NAGLOWEKSTOPKARAPORTU();

}  // namespace qv::wizard
