// The interest of a settlement, worked out over the rate periods of its interest table.

#include "platform/db/interest_routines.h"

#include <algorithm>
#include <string>

#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/db/routines.h"
#include "platform/db/server_procedures.h"

namespace qv::db {
namespace {

std::vector<RatePeriod> periodsOf(Connection& db, std::int64_t table) {
    std::vector<RatePeriod> periods;
    auto cursor = db.run("select DATA_OD, STOPA from TABELA_ODSETEK_STOPA where ID_TABELI=" +
                         std::to_string(table) + " order by DATA_OD");
    while (cursor->next()) {
        periods.push_back({std::stoll(cursor->text(0)), amountValue(cursor->text(1), kAsWritten)});
    }
    return periods;
}

Value podajKwoteOdsetek(Connection& db, const std::vector<Value>& args) {
    if (isNull(args[0]) || isNull(args[1]) || isNull(args[2])) {
        return 0.0;
    }
    const Decimal interest =
        interestOf(db, detail::intArgument(args[0]), detail::intArgument(args[1]),
                   detail::intArgument(args[2]), toInt(args[3]) == 1, toInt(args[4]) == 1);
    return interest.toDouble();
}

}  // namespace

Decimal sumOfRates(const std::vector<RatePeriod>& periods, std::int64_t after, std::int64_t upTo) {
    Decimal sum;
    for (std::size_t i = 0; i < periods.size(); ++i) {
        // The days of this period that lie in (after, upTo].
        const std::int64_t first = std::max(periods[i].from, after + 1);
        const std::int64_t last =
            i + 1 < periods.size() ? std::min(periods[i + 1].from - 1, upTo) : upTo;
        if (last >= first) {
            sum += periods[i].rate * Decimal(last - first + 1);
        }
    }
    return sum;
}

Decimal interestOf(Connection& db, std::int64_t settlement, std::int64_t table, std::int64_t day,
                   bool currency, bool latePayments) {
    auto found = db.run(std::string("select TERMIN_PLATNOSCI, ") +
                        (currency ? "POZOSTALO_WAL" : "POZOSTALO") +
                        " from ROZRACHUNEK where ID_ROZRACHUNKU=" + std::to_string(settlement));
    if (!found->next()) {
        return Decimal().rounded(2);
    }
    const std::int64_t due = found->isNull(0) ? 0 : std::stoll(found->text(0));
    const Decimal remaining = amountValue(found->text(1), kAsWritten);
    const std::vector<RatePeriod> periods = periodsOf(db, table);

    Decimal total = remaining * sumOfRates(periods, due, day);
    if (latePayments) {
        auto payments =
            db.run(std::string("select f.DATA, ") + (currency ? "i.KWOTA_WAL" : "i.KWOTA") +
                   " from INTER_FIN_ROZRACH i inner join DOKUMENT_FINANSOWY f on "
                   "f.ID_DOKUMENTU_FINANSOWEGO=i.ID_DOKUMENTU_FINANSOWEGO where "
                   "i.ID_ROZRACHUNKU=" +
                   std::to_string(settlement) + " and f.DATA>" + std::to_string(due));
        while (payments->next()) {
            total += amountValue(payments->text(1), kAsWritten) *
                     sumOfRates(periods, due, std::stoll(payments->text(0)));
        }
    }
    return Decimal::divide(total, Decimal(36500), 2);
}

void registerInterestRoutines() {
    registerScalarFunction("QF_Func_PodajKwoteOdsetek", 5, podajKwoteOdsetek);
}

}  // namespace qv::db
