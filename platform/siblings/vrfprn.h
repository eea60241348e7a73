#pragma once
// VRFPRN, the fiscal-printer library: the entries with which an invoice or a receipt is handed
// to the fiscal printer before its printout. No fiscal printer exists here: each entry records
// its call in the sibling call log (call_log.h) and answers "not printed", so the normal
// printout follows, unless the host or a test says otherwise.

#include <cstdint>

namespace qv::siblings {

// Prints the trade document on the fiscal printer as an invoice; 1 when it was printed and
// nothing else is to print. Answers 0 unless setFiscalInvoiceAnswer said otherwise.
std::int32_t XPRINTFISCALINVOICE(std::int32_t zero, std::int32_t documentId);
// Prints the trade document on the fiscal printer as a receipt; 0 when the receipt's report
// must print now, any other value when it is done. Answers 0 unless setFiscalBillAnswer said
// otherwise.
std::int32_t XPRINTFISCALBILL(std::int32_t zero, std::int32_t documentId);

// What the two entries answer from now on.
void setFiscalInvoiceAnswer(std::int32_t answer);
void setFiscalBillAnswer(std::int32_t answer);
// Both back to "not printed".
void clearFiscalAnswers();

}  // namespace qv::siblings
