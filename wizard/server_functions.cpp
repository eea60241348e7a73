// The wizard's server functions for the embedded database.

#include "wizard/server_functions.h"

#include <mutex>

#include "platform/db/contractor_price_routines.h"
#include "platform/db/routines.h"

namespace qv::wizard {
namespace {

using db::Connection;
using db::Value;
using db::detail::firstText;
using db::detail::idOrZero;

// Answers three scalar SQL functions with small queries on the connection handed to each callback,
// and enters them in the routine registry by name and argument count. The callbacks read their
// arguments by position without checking the length, so a registered count must cover the highest
// index its callback uses.
Value salePrice(Connection& db, const std::vector<Value>& a) {
    const auto price = firstText(
        db, "select " + std::string(db::detail::asksGross(a[2]) ? "CENA_BRUTTO" : "CENA_NETTO") +
                " from CENA_ARTYKULU where ID_ARTYKULU=" + idOrZero(a[0]) +
                " and ID_CENY=" + idOrZero(a[1]) + " order by ID_CENY_ARTYKULU");
    return price ? db::toDouble(Value{*price}) : 0.0;
}

Value saleCurrency(Connection& db, const std::vector<Value>& a) {
    // isnull covers a price row without a currency, which counts as PLN; value_or covers an
    // article with no such price.
    return firstText(db, "select isnull(SYM_WALUTY,'PLN') from CENA_ARTYKULU where ID_ARTYKULU=" +
                             idOrZero(a[0]) + " and ID_CENY=" + idOrZero(a[1]) +
                             " order by ID_CENY_ARTYKULU")
        .value_or("");
}

Value unitAbbreviation(Connection& db, const std::vector<Value>& a) {
    return firstText(db, "select SKROT from JEDNOSTKA where ID_JEDNOSTKI=" + idOrZero(a[0]))
        .value_or("");
}

}  // namespace

void registerWizardServerFunctions() {
    static std::once_flag once;
    // Repeated or concurrent calls register the three names once.
    std::call_once(once, [] {
        db::registerScalarFunction("QD_Func_PobierzCeneSprzedazy", 3, salePrice);
        db::registerScalarFunction("QD_Func_PobierzWaluteCenySprzedazy", 2, saleCurrency);
        db::registerScalarFunction("QF_Func_PodajSkrotJednostki", 1, unitAbbreviation);
    });
}

}  // namespace qv::wizard
