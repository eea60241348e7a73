#pragma once
// What the settlement printouts share: amounts and day numbers of the database. Statements,
// the payer's address block, the company account, the logo and the shaded boxes are the
// report procedure's services.

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/report/report_procedure.h"
#include "platform/runtime/values/decimal.h"

namespace qv::settlements {

// A value of the database as a decimal of two places; empty (NULL, no row) is 0.
Decimal amountOf(const std::string& text);
// A whole number of the database (an id, a day number); empty or not a number is 0.
std::int64_t wholeOf(const std::string& text);
// Trailing blanks removed.
std::string clipped(std::string_view text);
// Leading and trailing blanks removed.
std::string trimmed(std::string_view text);

// A settlement printout: a report procedure with nothing of its own on top.
using SettlementReport = framework::ReportProcedure;

}  // namespace qv::settlements
