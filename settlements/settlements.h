#pragma once
// The settlement printouts: demand letters and interest notes, settlement balances and lists,
// the CRM task list and the contractor list report.

namespace qv::settlements {

// Registers the report procedures and option windows with the dispatchers and routers.
void registerSettlementReports();

}  // namespace qv::settlements
