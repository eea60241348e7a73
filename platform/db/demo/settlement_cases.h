#pragma once

namespace qv::db::demo {

struct Run;

// The settlement cases, after everything else (new ids, a random stream of its own): rate
// periods of both interest tables and contractors with a table of their own; receivables paid
// in part, late and on time, with the payments' own settlements; receivables in EUR and with no
// currency symbol; liabilities; employee and tax-office settlements; interest notes whose
// payment links carry the note and their interest; CRM tasks of every status and one of an
// unknown type; contacts with a telephone and a mobile number.
void generateSettlementCases(Run& run);

}  // namespace qv::db::demo
