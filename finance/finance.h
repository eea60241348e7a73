#pragma once
// The cash and bank printouts' places in the QF dispatcher and their option windows in the
// QF router.

namespace qv::finance {

void registerFinanceReports();

}  // namespace qv::finance
