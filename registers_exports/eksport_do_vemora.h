#pragma once
// The document export to Vemor, EKSPORTDOVEMORA: the trade documents of a period (from a menu)
// or of the trade-document list (GLO:KONTEKST "ListaDH") written as a Vemor exchange file,
// saved or sent by e-mail, and optionally marked as posted. Called by the host only.

namespace qv::registers {

// Opens the window "Eksport dokumentów do programu Vemor" and exports on "Zatwierdź";
// GLOBALRESPONSE is left as the window sets it.
void EKSPORTDOVEMORA();

}  // namespace qv::registers
