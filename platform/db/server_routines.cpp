#include "platform/db/server_routines.h"

#include <mutex>
#include <string>

#include "platform/db/routines.h"

namespace qv::db {
namespace {

// Ids and day numbers enter the statements as plain numbers.
std::string number(const Value& value) {
    return std::to_string(toInt(value));
}

constexpr const char* kAddressColumns =
    "ID_KONTRAHENTA, NAZWA_PELNA, NIP, SYM_KRAJU, KOD_POCZTOWY, MIEJSCOWOSC, ULICA_LOKAL, "
    "WOJEWODZTWO";

Value czyZaznaczony(Connection& db, const std::vector<Value>& args) {
    if (isNull(args[0]) || isNull(args[1]) || isNull(args[2])) {
        return std::int64_t{0};
    }
    auto cursor = db.run("select count(*) from ZAZNACZONE where UZYCIE=" + number(args[0]) +
                         " and ID_SESJI=" + number(args[1]) + " and ID=" + number(args[2]));
    cursor->next();
    return static_cast<std::int64_t>(std::stoll(cursor->text(0)));
}

ResultSet readRows(Connection& db, const std::string& sql) {
    ResultSet result;
    auto cursor = db.run(sql);
    for (int k = 0; k < cursor->columnCount(); ++k) {
        result.columns.push_back(cursor->columnName(k));
    }
    while (cursor->next()) {
        std::vector<Value> row;
        for (int k = 0; k < cursor->columnCount(); ++k) {
            if (cursor->isNull(k)) {
                row.emplace_back();
            } else if (k == 0) {
                row.emplace_back(static_cast<std::int64_t>(std::stoll(cursor->text(k))));
            } else {
                row.emplace_back(cursor->text(k));
            }
        }
        result.rows.push_back(std::move(row));
    }
    return result;
}

ResultSet adresKontrahenta(Connection& db, const std::vector<Value>& args) {
    if (isNull(args[0]) || isNull(args[1])) {
        return {};
    }
    std::string id = number(args[0]);
    ResultSet dated =
        readRows(db, std::string("select top 1 ") + kAddressColumns +
                         " from ADRESY_KONTRAHENTA where ID_KONTRAHENTA=" + id +
                         " and DATA<=" + number(args[1]) + " order by DATA desc, ID_ADRESU desc");
    if (!dated.rows.empty()) {
        return dated;
    }
    return readRows(db, std::string("select ") + kAddressColumns +
                            " from KONTRAHENT where ID_KONTRAHENTA=" + id);
}

}  // namespace

void registerServerRoutines() {
    static std::once_flag once;
    std::call_once(once, [] {
        registerScalarFunction("QZ_Func_CzyZaznaczony", 3, czyZaznaczony);
        registerTableFunction("QF_Func_AdresKontrahenta",
                              {"ID_KONTRAHENTA", "NAZWA_PELNA", "NIP", "SYM_KRAJU", "KOD_POCZTOWY",
                               "MIEJSCOWOSC", "ULICA_LOKAL", "WOJEWODZTWO"},
                              2, adresKontrahenta);
    });
}

}  // namespace qv::db
