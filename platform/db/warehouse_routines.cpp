// Server functions the warehouse document printouts read, for the embedded database.

#include "platform/db/warehouse_routines.h"
#include "platform/db/result_channel.h"

#include <string>
#include <vector>

#include "platform/db/routines.h"
#include "platform/db/server_procedures.h"
#include "platform/runtime/values/decimal.h"

namespace qv::db {
namespace {

Value money(const Decimal& amount) {
    return amount.rounded(2).toDouble();
}

ResultSet podajTabVatuMag(Connection& db, const std::vector<Value>& args) {
    ResultSet result;
    result.columns = {"KOD_VAT", "NETTO", "VAT"};
    if (isNull(args[0])) {
        return result;
    }
    const bool gross = toText(args[1]) == "Brutto" || toText(args[1]) == "brutto";
    const std::string value = gross ? "WARTOSC_BRUTTO" : "WARTOSC_NETTO";
    const std::string price = gross ? "CENA_BRUTTO" : "CENA_NETTO";
    // Sums per code of the positions' values; the rates come from the rate table, a code it
    // lacks counting by its number ("23") or as 0% ("zw").
    auto cursor = db.run(
        "select p.KOD_VAT, sum(round(isnull(p." + value + ", isnull(p." + price +
        ",0) * case when isnull(p.PRZELICZNIK,0)=0 then p.ILOSC else p.ILOSC/p.PRZELICZNIK "
        "end), 2)), isnull(max(s.STAWKA), 0) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p left outer "
        "join STAWKA_VAT s on (s.KOD_VAT = p.KOD_VAT) where p.ID_DOK_MAGAZYNOWEGO=" +
        std::to_string(detail::intArgument(args[0])) + " group by p.KOD_VAT order by p.KOD_VAT");
    while (cursor->next()) {
        const std::string code = cursor->text(0);
        const Decimal sum = amountValue(cursor->text(1), kAsWritten).rounded(2);
        Decimal rate = amountValue(cursor->text(2), kAsWritten);
        if (rate.isZero()) {
            rate = Decimal::parse(code).value_or(Decimal(0));
        }
        Decimal vat;
        Decimal net;
        if (gross) {
            vat = Decimal::divide(sum * rate, Decimal(100) + rate, 2);
            net = sum - vat;
        } else {
            net = sum;
            vat = Decimal::divide(sum * rate, Decimal(100), 2);
        }
        result.rows.push_back({Value{code}, money(net), money(vat)});
    }
    return result;
}

}  // namespace

void registerWarehouseRoutines() {
    registerTableFunction("QF_Func_PodajTabVatuMag", {"KOD_VAT", "NETTO", "VAT"}, 2,
                          podajTabVatuMag);
}

}  // namespace qv::db
