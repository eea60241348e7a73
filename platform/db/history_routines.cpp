// Server functions of the state of deliveries, for the embedded database.

#include "platform/db/history_routines.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/db/routines.h"
#include "platform/db/server_procedures.h"
#include "platform/db/vat_routines.h"
#include "platform/runtime/values/decimal.h"

namespace qv::db {
namespace {

using detail::runBound;

// The receipt positions of the days with their pairs (?1 mode, ?2 user, ?3 first day, ?4 last
// day): id, correction (1) or not, the position's quantity, converter, report prices and VAT
// code, the same of its pair, the price basis of the pair's document; on a plain position (a
// delivery) what issues dated up to the last day took from it and from its corrections
// (registered and unregistered, both in one text, "20.0 5.0", so that the links are read once)
// and the number of its last registered correction up to that day. The positions are read in
// the order of their ids ("+r.DATA" keeps the documents' day index out): over a long range that
// reads the table once instead of jumping from document to document.
constexpr const char* kReceipts =
    "select r.ID_POZ_DOK_MAG, r.POZ_KOREKTY is not null, r.ILOSC, r.PRZELICZNIK, "
    "r.CENA_NETTO_RAP, r.CENA_BRUTTO_RAP, coalesce(r.KOD_VAT, ''), pk.ILOSC, pk.PRZELICZNIK, "
    "pk.CENA_NETTO_RAP, pk.CENA_BRUTTO_RAP, coalesce(pk.KOD_VAT, ''), coalesce(d.BRUTTO_NETTO, "
    "''), case when r.POZ_KOREKTY is null then (select coalesce(sum(case when "
    "coalesce(i.TRYBREJESTRACJI, di.TRYBREJESTRACJI, 0) = 0 then t.ILOSC end), 0) || ' ' || "
    "coalesce(sum(case when coalesce(i.TRYBREJESTRACJI, di.TRYBREJESTRACJI, 0) = 1 then t.ILOSC "
    "end), 0) from TABELA_POWIAZAN_POZYCJI t inner join POZYCJA_DOKUMENTU_MAGAZYNOWEGO i on "
    "(i.ID_POZ_DOK_MAG = t.ID_POZ_DOK_ROZCH) inner join DOKUMENT_MAGAZYNOWY di on "
    "(di.ID_DOK_MAGAZYNOWEGO = i.ID_DOK_MAGAZYNOWEGO) where di.DATA <= ?4 and "
    "t.ID_POZ_DOK_PRZYCH in (select r.ID_POZ_DOK_MAG union all select q.ID_POZ_DOK_MAG from "
    "POZYCJA_DOKUMENTU_MAGAZYNOWEGO q where q.ID_POZ_ORYGINALNEJ = r.ID_POZ_DOK_MAG and "
    "coalesce(q.POZ_KOREKTY, 0) <> 0 and q.ID_POZ_DOK_MAG <> r.ID_POZ_DOK_MAG)) else '' end, "
    "case when r.POZ_KOREKTY is null then coalesce((select dq.NUMER from "
    "POZYCJA_DOKUMENTU_MAGAZYNOWEGO q inner join DOKUMENT_MAGAZYNOWY dq on "
    "(dq.ID_DOK_MAGAZYNOWEGO = q.ID_DOK_MAGAZYNOWEGO) where q.ID_POZ_ORYGINALNEJ = "
    "r.ID_POZ_DOK_MAG and coalesce(q.POZ_KOREKTY, 0) <> 0 and q.ID_POZ_DOK_MAG <> "
    "r.ID_POZ_DOK_MAG and coalesce(q.TRYBREJESTRACJI, dq.TRYBREJESTRACJI, 0) = 0 and dq.DATA <= "
    "?4 order by dq.DATA desc, q.ID_POZ_DOK_MAG desc limit 1), '') else '' end from A1_POZYCJA "
    "r inner join A1_POZYCJA pk on (pk.ID_POZ_DOK_MAG = r.ID_POZ_KORYGOWANEJ) inner join "
    "DOKUMENT_MAGAZYNOWY d on (d.ID_DOK_MAGAZYNOWEGO = pk.ID_DOK_MAGAZYNOWEGO) where "
    "r.RODZAJ_POZYCJI = 'P' and r.TRYBREJESTRACJI = 0 and +r.DATA between ?3 and ?4 and (?1 = "
    "0 "
    "or (?1 = 1 and r.ID_DOK_MAGAZYNOWEGO in (select z.ID from ZAZNACZONE z where z.UZYCIE = 1 "
    "and z.ID_SESJI = ?2)) or (?1 = 10 and r.ID_ARTYKULU in (select z.ID from ZAZNACZONE z where "
    "z.UZYCIE = 10 and z.ID_SESJI = ?2))) order by r.ID_POZ_DOK_MAG";

const std::vector<std::string> kColumns = {"id_pozycji",    "bylo",          "wydano",
                                           "zarezerwowano", "numer_ost_kor", "cena_netto",
                                           "cena_brutto",   "wartosc"};

Decimal decimalOf(const std::string& text) {
    return Decimal::parse(text).value_or(Decimal());
}

// One side of a pair as the statement reads it, from the column `first` on.
struct Side {
    Decimal quantity;
    Decimal converter;
    Decimal net;  // report prices per unit of the position
    Decimal gross;
    std::string vatCode;
};

Side sideAt(Cursor& cursor, int first) {
    Decimal converter = decimalOf(cursor.text(first + 1));
    return {decimalOf(cursor.text(first)), converter.isZero() ? Decimal(1) : converter,
            decimalOf(cursor.text(first + 2)), decimalOf(cursor.text(first + 3)),
            cursor.text(first + 4)};
}

class Pricing {
  public:
    explicit Pricing(Connection& db) : db_(db) {}

    // Net and gross price per unit of the position on the basis of the document.
    std::pair<Decimal, Decimal> prices(const Side& side, bool netBasis) {
        const Decimal rate = rateOf(side.vatCode);
        return netBasis ? std::pair{side.net, grossAmount(side.net, rate)}
                        : std::pair{netAmount(side.gross, rate), side.gross};
    }

    // The net value of the side's quantity.
    Decimal netValue(const Side& side, bool netBasis) {
        const Decimal units = Decimal::divide(side.quantity, side.converter, 4);
        if (netBasis) {
            return (units * side.net).rounded(2);
        }
        return netAmount((units * side.gross).rounded(2), rateOf(side.vatCode));
    }

  private:
    Decimal rateOf(const std::string& code) {
        auto found = rates_.find(code);
        if (found == rates_.end()) {
            found = rates_.emplace(code, vatRateOf(db_, code)).first;
        }
        return found->second;
    }

    Connection& db_;
    std::map<std::string, Decimal> rates_;
};

ResultSet rozchodyDostawArtykulow(Connection& db, const std::vector<Value>& args) {
    ResultSet result;
    result.columns = kColumns;
    for (const Value& arg : args) {
        if (isNull(arg)) {
            return result;
        }
    }
    const std::int64_t mode = detail::intArgument(args[0]);
    if (mode != 0 && mode != 1 && mode != 10) {
        return result;
    }
    auto receipts = runBound(db, kReceipts,
                             {Value{mode}, Value{std::int64_t{detail::intArgument(args[1])}},
                              Value{std::int64_t{detail::intArgument(args[2])}},
                              Value{std::int64_t{detail::intArgument(args[3])}}});
    Pricing pricing(db);
    while (receipts->next()) {
        const bool correction = receipts->text(1) == "1";
        const Side own = sideAt(*receipts, 2);
        const Side pair = sideAt(*receipts, 7);
        const bool netBasis = receipts->text(12) == "Netto";
        const auto [net, gross] = pricing.prices(own, netBasis);
        Decimal value = pricing.netValue(own, netBasis);
        Decimal delivered = own.quantity;
        if (correction) {
            value = value - pricing.netValue(pair, netBasis);
            delivered = delivered - pair.quantity;
        }
        // Issued and reserved, on a delivery; nothing on a correction.
        const std::string taken = receipts->text(13);
        const std::size_t blank = taken.find(' ');
        const Decimal issued = decimalOf(taken.substr(0, blank));
        const Decimal reserved =
            blank == std::string::npos ? Decimal() : decimalOf(taken.substr(blank + 1));
        result.rows.push_back(
            {Value{std::int64_t{std::stoll(receipts->text(0))}}, Value{delivered.toDouble()},
             Value{issued.toDouble()}, Value{reserved.toDouble()}, Value{receipts->text(14)},
             Value{Decimal::divide(net, own.converter, 2).toDouble()},
             Value{Decimal::divide(gross, own.converter, 2).toDouble()}, Value{value.toDouble()}});
    }
    return result;
}

}  // namespace

void registerHistoryRoutines() {
    registerTableFunction("QF_Func_RozchodyDostawArtykulow", kColumns, 4, rozchodyDostawArtykulow);
}

}  // namespace qv::db
