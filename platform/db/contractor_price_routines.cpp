// A contractor's own article names and prices for the embedded database.

#include "platform/db/contractor_price_routines.h"

#include <cmath>

#include "platform/db/collation.h"

namespace qv::db {
namespace detail {

std::string idOrZero(const Value& value) {
    return std::to_string(isNull(value) ? 0 : toInt(value));
}

// A missing row and a NULL look the same to callers, which is what sends them on to the next price
// source. Only the first row is read, so the statement's order by decides which one counts.
std::optional<std::string> firstText(Connection& db, const std::string& sql) {
    auto cursor = db.run(sql);
    if (!cursor->next() || cursor->isNull(0)) {
        return std::nullopt;
    }
    return cursor->text(0);
}

bool asksGross(const Value& value) {
    return compareText(toText(value), "Brutto") == 0;
}

}  // namespace detail

namespace {

using detail::asksGross;
using detail::firstText;
using detail::idOrZero;

// A column of the contractor's price list, else of its group's, for the article.
std::optional<std::string> individual(Connection& db, const std::vector<Value>& a,
                                      const std::string& column) {
    // The arguments start with article, contractor and group. Among several entries the lowest
    // ID_CENNIKA wins, and a NULL in that entry's column moves the search on to the group's list.
    if (auto own =
            firstText(db, "select " + column + " from CENNIK_KONTRAHENTA where ID_ARTYKULU=" +
                              idOrZero(a[0]) + " and ID_KONTRAHENTA=" + idOrZero(a[1]) +
                              " and SPRZEDAZ_ZAKUP=0 order by ID_CENNIKA")) {
        return own;
    }
    return firstText(
        db, "select " + column + " from CENNIK_INDYWIDUALNY where ID_ARTYKULU=" + idOrZero(a[0]) +
                " and ID_GRUPY=" + idOrZero(a[2]) + " and SPRZEDAZ_ZAKUP=0 order by ID_CENNIKA");
}

double number(const std::optional<std::string>& text) {
    return text ? toDouble(Value{*text}) : 0.0;
}

// Net to gross at the article's sale VAT rate.
double grossOf(Connection& db, const Value& article, double net) {
    // A missing rate reads as 0 and leaves the net price, rounded. At a rate of 23, 10.99 * 123 =
    // 1351.77 rounds to 1352, giving 13.52.
    const double rate =
        number(firstText(db,
                         "select s.STAWKA from ARTYKUL a inner join STAWKA_VAT s on (s.KOD_VAT = "
                         "a.VAT_SPRZEDAZY) where a.ID_ARTYKULU=" +
                             idOrZero(article)));
    return std::round(net * (100.0 + rate)) / 100.0;
}

// Returns the statement, not the price; through firstText the row with the lowest ID_CENY supplies
// the value.
std::string defaultPrice(const std::string& article, const std::string& column) {
    return "select " + column + " from CENA_ARTYKULU where ID_ARTYKULU=" + article +
           " order by ID_CENY, ID_CENY_ARTYKULU";
}

Value individualName(Connection& db, const std::vector<Value>& a) {
    // An empty name counts as none. An empty one in the contractor's list still ends the search in
    // individual, so the article's own name follows without a look at the group's list.
    if (auto name = individual(db, a, "NAZWA_ARTYKULU"); name && !name->empty()) {
        return *name;
    }
    return firstText(db, "select NAZWA from ARTYKUL where ID_ARTYKULU=" + idOrZero(a[0]))
        .value_or("");
}

Value individualIndex(Connection& db, const std::vector<Value>& a) {
    if (auto index = individual(db, a, "INDEKS"); index && !index->empty()) {
        return *index;
    }
    return firstText(db,
                     "select INDEKS_KATALOGOWY from ARTYKUL where ID_ARTYKULU=" + idOrZero(a[0]))
        .value_or("");
}

Value contractorPrice(Connection& db, const std::vector<Value>& a) {
    // Only the net price is read from the lists, so gross is computed from it, while the default
    // price has a column for each basis. With no price anywhere the result is 0.
    const auto own = individual(db, a, "CENA_NETTO");
    if (!own) {
        return number(firstText(
            db, defaultPrice(idOrZero(a[0]), asksGross(a[4]) ? "CENA_BRUTTO" : "CENA_NETTO")));
    }
    const double net = number(own);
    return asksGross(a[4]) ? grossOf(db, a[0], net) : net;
}

Value contractorCurrency(Connection& db, const std::vector<Value>& a) {
    // Tests the same column as contractorPrice, so that the currency belongs to the source the
    // price came from. Without a list price, a NULL SYM_WALUTY reads as PLN, and no price row at
    // all gives an empty text.
    if (individual(db, a, "CENA_NETTO")) {
        return std::string("PLN");
    }
    return firstText(db, defaultPrice(idOrZero(a[0]), "isnull(SYM_WALUTY,'PLN')")).value_or("");
}

}  // namespace

void registerContractorPriceRoutines() {
    // The numbers are argument counts: contractorPrice reads a[4], so it needs five.
    registerScalarFunction("QD_Func_PobierzNazweArtykuluIndywidualna", 4, individualName);
    registerScalarFunction("QD_Func_PobierzIndeksArtykuluIndywidualny", 4, individualIndex);
    registerScalarFunction("QD_Func_PobierzCenaKontrahenta", 5, contractorPrice);
    registerScalarFunction("QD_Func_PobierzWaluteCenyKontrahenta", 5, contractorCurrency);
}

}  // namespace qv::db
