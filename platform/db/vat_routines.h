#pragma once
// VAT amounts: the one rule that turns a net amount into a gross one and back by the rate of a
// VAT code, for the run time (vorrun's OBLICZBRUTTO, OBLICZNETTO) and for the embedded
// database's server functions:
//   dbo.QD_Func_ObliczBrutto(net amount, VAT code) → the gross amount;
//   dbo.QD_Func_ObliczNetto(gross amount, VAT code) → the net amount.
// The rate is the code's STAWKA_VAT.STAWKA; a code the table lacks counts by its number ("23")
// or as 0% ("zw", "np"); trailing blanks of the code do not count. A NULL amount gives NULL.

#include <string_view>

#include "platform/db/connection.h"
#include "platform/runtime/values/decimal.h"

namespace qv::db {

// net × (100 + rate) / 100, rounded half away from zero to grosze.
Decimal grossAmount(const Decimal& net, const Decimal& rate);
// gross × 100 / (100 + rate), rounded half away from zero to grosze; with a rate of -100 the
// amount itself, rounded.
Decimal netAmount(const Decimal& gross, const Decimal& rate);
// The rate of a code the rate table lacks: the code read as a number, else 0.
Decimal rateOfUnknownCode(std::string_view vatCode);
// The rate of a code as the database holds it (STAWKA_VAT), else rateOfUnknownCode.
Decimal vatRateOf(Connection& db, std::string_view vatCode);

// Adds the two functions to the routine registry; called by registerServerRoutines.
void registerVatRoutines();

}  // namespace qv::db
