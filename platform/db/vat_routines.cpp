// The VAT amount rule and the server functions built on it, for the embedded database.

#include "platform/db/vat_routines.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/routines.h"
#include "platform/db/server_procedures.h"
#include "platform/runtime/values/text.h"

namespace qv::db {
namespace {

const Decimal kHundred(100);

// An amount as an exact decimal; what is no amount of money (too large, not a number) is 0.
Decimal amountOf(const Value& value) {
    const double amount = toDouble(value);
    return std::isfinite(amount) && std::fabs(amount) < 1e18 ? Decimal::fromDouble(amount)
                                                             : Decimal();
}

Value obliczBrutto(Connection& db, const std::vector<Value>& args) {
    if (isNull(args[0])) {
        return {};
    }
    return grossAmount(amountOf(args[0]), vatRateOf(db, toText(args[1]))).toDouble();
}

Value obliczNetto(Connection& db, const std::vector<Value>& args) {
    if (isNull(args[0])) {
        return {};
    }
    return netAmount(amountOf(args[0]), vatRateOf(db, toText(args[1]))).toDouble();
}

}  // namespace

Decimal grossAmount(const Decimal& net, const Decimal& rate) {
    return Decimal::divide(net * (kHundred + rate), kHundred, 2);
}

Decimal netAmount(const Decimal& gross, const Decimal& rate) {
    const Decimal divisor = kHundred + rate;
    if (divisor.isZero()) {
        return gross.rounded(2);
    }
    return Decimal::divide(gross * kHundred, divisor, 2);
}

Decimal rateOfUnknownCode(std::string_view vatCode) {
    return Decimal::parse(clippedView(vatCode)).value_or(Decimal());
}

Decimal vatRateOf(Connection& db, std::string_view vatCode) {
    const std::string code(clippedView(vatCode));
    auto cursor =
        detail::runBound(db, "select STAWKA from STAWKA_VAT where KOD_VAT = ?1", {Value{code}});
    if (cursor->next()) {
        if (std::optional<Decimal> rate = Decimal::parse(cursor->text(0))) {
            return *rate;
        }
    }
    return rateOfUnknownCode(code);
}

void registerVatRoutines() {
    registerScalarFunction("QD_Func_ObliczBrutto", 2, obliczBrutto);
    registerScalarFunction("QD_Func_ObliczNetto", 2, obliczNetto);
}

}  // namespace qv::db
