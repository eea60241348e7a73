// Server functions the VAT registers read, for the embedded database.

#include "platform/db/vat_register_routines.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/db/routines.h"
#include "platform/db/server_procedures.h"

namespace qv::db {
namespace {

double firstNumber(Connection& db, const std::string& sql) {
    auto cursor = db.run(sql);
    if (!cursor->next() || cursor->isNull(0)) {
        return 0.0;
    }
    return toDouble(Value{cursor->text(0)});
}

// Half away from zero to the grosz; the small offset keeps 0.125 stored as 0.12499... on the
// side it was meant to be.
double toGrosze(double value) {
    const double scaled = value * 100.0;
    const double nudged = scaled + (scaled >= 0 ? 1e-7 : -1e-7);
    return std::round(nudged) / 100.0;
}

Value podajWartoscZakupuDokHan(Connection& db, const std::vector<Value>& args) {
    if (isNull(args[0])) {
        return 0.0;
    }
    (void)args[1];  // only the net purchase value is kept
    // Called once per row of a register: prepared once, the document's id bound.
    auto cursor = detail::runBound(
        db,
        "select WARTOSC_ZAKUPU_NETTO from WARTOSC_ZAKUPU_DOKUMENTU_HANDLOWEGO where "
        "ID_DOK_HANDLOWEGO=?1",
        {Value{std::int64_t{detail::intArgument(args[0])}}});
    if (!cursor->next() || cursor->isNull(0)) {
        return 0.0;
    }
    return toDouble(Value{cursor->text(0)});
}

// The payments of the document's settlement dated from `from` to `to`.
double paid(Connection& db, std::int32_t document, std::int32_t from, std::int32_t to) {
    return firstNumber(
        db,
        "select sum(p.KWOTA) from ROZRACHUNEK r inner join INTER_FIN_ROZRACH p on "
        "(p.ID_ROZRACHUNKU=r.ID_ROZRACHUNKU) inner join DOKUMENT_FINANSOWY f on "
        "(f.ID_DOKUMENTU_FINANSOWEGO=p.ID_DOKUMENTU_FINANSOWEGO) where r.TYP_DOK='h' and "
        "r.ID_DOKUMENTU=" +
            std::to_string(document) + " and f.DATA between " + std::to_string(from) + " and " +
            std::to_string(to));
}

// (document, period start, period end, amount, gross, last settlement, settled, sale date).
Value wartoscProporcji(Connection& db, const std::vector<Value>& args) {
    if (isNull(args[0]) || isNull(args[3]) || isNull(args[4])) {
        return 0.0;
    }
    const std::int32_t document = detail::intArgument(args[0]);
    const std::int32_t from = isNull(args[1]) ? 0 : detail::intArgument(args[1]);
    const std::int32_t to = isNull(args[2]) ? 99999 : detail::intArgument(args[2]);
    const double amount = toDouble(args[3]);
    const double gross = toDouble(args[4]);
    if (gross == 0.0) {
        return 0.0;
    }
    const std::int32_t sale = isNull(args[7]) ? 0 : detail::intArgument(args[7]);
    const std::int32_t day90 = sale + kCashMethodDays;
    // Payments count up to the 90th day; what is still unpaid then belongs to the period that
    // holds that day.
    double share = paid(db, document, from, std::min(to, day90));
    if (day90 >= from && day90 <= to) {
        share += gross - paid(db, document, 0, day90);
    }
    return toGrosze(amount * share / gross);
}

// (document id, document type, prices, position kind, 'Netto' or 'Vat'): the net value or the
// VAT of the document's positions of the kind; kind 5 is the service positions (RODZAJ_ARTYKULU
// 'U'), the only kind asked for here; any other kind sums nothing.
Value pobierzSumeDH(Connection& db, const std::vector<Value>& args) {
    if (isNull(args[0]) || isNull(args[3]) || detail::intArgument(args[3]) != 5) {
        return 0.0;
    }
    const std::string what = isNull(args[4]) ? std::string() : toText(args[4]);
    const bool vat = what.size() == 3 && (what[0] == 'V' || what[0] == 'v');
    const std::string column =
        vat ? "isnull(WARTOSC_BRUTTO,0) - isnull(WARTOSC_NETTO,0)" : "isnull(WARTOSC_NETTO,0)";
    return toGrosze(firstNumber(db, "select sum(" + column +
                                        ") from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where "
                                        "RODZAJ_ARTYKULU='U' and ID_DOK_HANDLOWEGO=" +
                                        std::to_string(detail::intArgument(args[0]))));
}

}  // namespace

void registerVatRegisterRoutines() {
    registerScalarFunction("QF_Func_PodajWartoscZakupuDokHan", 2, podajWartoscZakupuDokHan);
    registerScalarFunction("QD_Func_WartoscProporcjiRejestruVAT", 8, wartoscProporcji);
    registerScalarFunction("QD_Func_PobierzSumeDH", 5, pobierzSumeDH);
}

}  // namespace qv::db
