#pragma once
// MERVANT, the customer library: its contractor lookup, opened by the library's windows to pick
// a contractor. No customer windows exist here: the lookup is a small list window over the
// company's contractors (lookup_window.h) that records its call in the sibling call log
// (call_log.h). Opened with the select request (GLOBALREQUEST 4), a chosen row fills the calling
// thread's KONTRAHENT1 record and answers GLOBALRESPONSE 1; otherwise the record stays as it was
// and the answer is 2.

#include <string>

namespace qv::siblings {

// A row of KONTRAHENT1 (the contractor table under its second name).
struct KONTRAHENT1 {
    double ID_KONTRAHENTA = 0;
    std::string NAZWA;
    std::string NIP;
    std::string MIEJSCOWOSC;
};

// The calling thread's KONTRAHENT1 record.
KONTRAHENT1& kontrahent1();

// The contractors of the company (GLO:ID_FIRMY) by name.
void KONTRAHENT1_BRW();

}  // namespace qv::siblings
