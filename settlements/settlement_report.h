#pragma once
// What the settlement printouts share: amounts and day numbers of the database. Statements,
// the payer's address block, the company account, the logo and the shaded boxes are the
// report procedure's services.

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/report/report_procedure.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/text.h"

namespace qv::settlements {

// Leading and trailing blanks removed.
std::string trimmed(std::string_view text);

// A settlement printout: a report procedure with nothing of its own on top.
using SettlementReport = framework::ReportProcedure;

}  // namespace qv::settlements
