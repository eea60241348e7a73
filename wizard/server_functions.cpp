// The wizard's server functions for the embedded database.

#include "wizard/server_functions.h"

#include <cmath>
#include <mutex>
#include <optional>

#include "platform/db/collation.h"
#include "platform/db/routines.h"

namespace qv::wizard {
namespace {

using db::Connection;
using db::Value;

std::string id(const Value& value) {
    return std::to_string(db::isNull(value) ? 0 : db::toInt(value));
}

// The first column of the first row, or nothing.
std::optional<std::string> first(Connection& db, const std::string& sql) {
    auto cursor = db.run(sql);
    if (!cursor->next() || cursor->isNull(0)) {
        return std::nullopt;
    }
    return cursor->text(0);
}

// A column of the contractor's price list, else of its group's, for the article.
std::optional<std::string> individual(Connection& db, const std::vector<Value>& a,
                                      const std::string& column) {
    if (auto own = first(db, "select " + column + " from CENNIK_KONTRAHENTA where ID_ARTYKULU=" +
                                 id(a[0]) + " and ID_KONTRAHENTA=" + id(a[1]) +
                                 " and SPRZEDAZ_ZAKUP=0 order by ID_CENNIKA")) {
        return own;
    }
    return first(db, "select " + column +
                         " from CENNIK_INDYWIDUALNY where ID_ARTYKULU=" + id(a[0]) +
                         " and ID_GRUPY=" + id(a[2]) + " and SPRZEDAZ_ZAKUP=0 order by ID_CENNIKA");
}

bool gross(const Value& value) {
    return db::compareText(db::toText(value), "Brutto") == 0;
}

double number(const std::optional<std::string>& text) {
    return text ? db::toDouble(Value{*text}) : 0.0;
}

// Net to gross at the article's sale VAT rate.
double grossOf(Connection& db, const Value& article, double net) {
    const double rate =
        number(first(db,
                     "select s.STAWKA from ARTYKUL a inner join STAWKA_VAT s on (s.KOD_VAT = "
                     "a.VAT_SPRZEDAZY) where a.ID_ARTYKULU=" +
                         id(article)));
    return std::round(net * (100.0 + rate)) / 100.0;
}

std::string defaultPrice(const std::string& article, const std::string& column) {
    return "select " + column + " from CENA_ARTYKULU where ID_ARTYKULU=" + article +
           " order by ID_CENY, ID_CENY_ARTYKULU";
}

Value individualName(Connection& db, const std::vector<Value>& a) {
    if (auto name = individual(db, a, "NAZWA_ARTYKULU"); name && !name->empty()) {
        return *name;
    }
    return first(db, "select NAZWA from ARTYKUL where ID_ARTYKULU=" + id(a[0])).value_or("");
}

Value individualIndex(Connection& db, const std::vector<Value>& a) {
    if (auto index = individual(db, a, "INDEKS"); index && !index->empty()) {
        return *index;
    }
    return first(db, "select INDEKS_KATALOGOWY from ARTYKUL where ID_ARTYKULU=" + id(a[0]))
        .value_or("");
}

Value contractorPrice(Connection& db, const std::vector<Value>& a) {
    const auto own = individual(db, a, "CENA_NETTO");
    if (!own) {
        return number(
            first(db, defaultPrice(id(a[0]), gross(a[4]) ? "CENA_BRUTTO" : "CENA_NETTO")));
    }
    const double net = number(own);
    return gross(a[4]) ? grossOf(db, a[0], net) : net;
}

Value contractorCurrency(Connection& db, const std::vector<Value>& a) {
    if (individual(db, a, "CENA_NETTO")) {
        return std::string("PLN");
    }
    return first(db, defaultPrice(id(a[0]), "isnull(SYM_WALUTY,'PLN')")).value_or("");
}

Value salePrice(Connection& db, const std::vector<Value>& a) {
    return number(first(db, "select " + std::string(gross(a[2]) ? "CENA_BRUTTO" : "CENA_NETTO") +
                                " from CENA_ARTYKULU where ID_ARTYKULU=" + id(a[0]) +
                                " and ID_CENY=" + id(a[1]) + " order by ID_CENY_ARTYKULU"));
}

Value saleCurrency(Connection& db, const std::vector<Value>& a) {
    return first(db, "select isnull(SYM_WALUTY,'PLN') from CENA_ARTYKULU where ID_ARTYKULU=" +
                         id(a[0]) + " and ID_CENY=" + id(a[1]) + " order by ID_CENY_ARTYKULU")
        .value_or("");
}

Value unitAbbreviation(Connection& db, const std::vector<Value>& a) {
    return first(db, "select SKROT from JEDNOSTKA where ID_JEDNOSTKI=" + id(a[0])).value_or("");
}

}  // namespace

void registerWizardServerFunctions() {
    static std::once_flag once;
    std::call_once(once, [] {
        db::registerScalarFunction("QD_Func_PobierzNazweArtykuluIndywidualna", 4, individualName);
        db::registerScalarFunction("QD_Func_PobierzIndeksArtykuluIndywidualny", 4, individualIndex);
        db::registerScalarFunction("QD_Func_PobierzCenaKontrahenta", 5, contractorPrice);
        db::registerScalarFunction("QD_Func_PobierzWaluteCenyKontrahenta", 5, contractorCurrency);
        db::registerScalarFunction("QD_Func_PobierzCeneSprzedazy", 3, salePrice);
        db::registerScalarFunction("QD_Func_PobierzWaluteCenySprzedazy", 2, saleCurrency);
        db::registerScalarFunction("QF_Func_PodajSkrotJednostki", 1, unitAbbreviation);
    });
}

}  // namespace qv::wizard
