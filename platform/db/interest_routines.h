#pragma once
// The interest of a settlement, for the embedded database:
//   dbo.QF_Func_PodajKwoteOdsetek(settlement, interest table, day, currency flag, late flag)
// The rate of day d is that of TABELA_ODSETEK_STOPA's row of the table with the latest DATA_OD
// not after d (percent a year; none: 0). The interest is the settlement's remaining amount
// times the sum of rate(d)/36500 over the days after its due date up to `day`; with the late
// flag 1 it adds, for every payment dated after the due date, the amount paid times the sum of
// rate(d)/36500 over the days after the due date up to the payment's day. The currency flag 1
// takes the amounts in the settlement's currency (POZOSTALO_WAL, KWOTA_WAL). Exact decimals,
// rounded once to the grosz, half away from zero. A settlement that does not exist gives 0.

#include <cstdint>
#include <vector>

#include "platform/runtime/values/decimal.h"

namespace qv::db {

class Connection;

// One period of an interest table: from `from` on, `rate` percent a year.
struct RatePeriod {
    std::int64_t from = 0;
    Decimal rate;
};

// The sum of the rates of the days after `after` up to and including `upTo` (0 when `upTo` is
// not after `after`); the periods in the order of their start.
Decimal sumOfRates(const std::vector<RatePeriod>& periods, std::int64_t after, std::int64_t upTo);

// What the server function gives, from the database.
Decimal interestOf(Connection& db, std::int64_t settlement, std::int64_t table, std::int64_t day,
                   bool currency, bool latePayments);

void registerInterestRoutines();

}  // namespace qv::db
