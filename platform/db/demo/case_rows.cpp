#include "platform/db/demo/case_rows.h"

#include "platform/db/demo/sql_literals.h"

namespace qv::db::demo {

using sql_literals::m;
using sql_literals::n;
using sql_literals::q;

long long firstNumber(Run& run, const std::string& sql) {
    auto cursor = run.db.run(sql);
    return cursor->next() && !cursor->isNull(0) ? std::stoll(cursor->text(0)) : 0;
}

long long writeVariant(Run& run, int report, const std::string& name,
                       const std::vector<std::pair<const char*, const char*>>& parameters) {
    const long long id = run.newId();
    run.db.executeNative("insert into WARIANT (ID_WARIANTU, ID_RAPORTU, NAZWA) values (" + n(id) +
                         ", " + n(report) + ", " + q(name) + ")");
    for (const auto& [key, value] : parameters) {
        run.db.executeNative("insert into WARIANT_PARAMETR (ID_WARIANTU, KLUCZ, WARTOSC) values (" +
                             n(id) + ", " + q(key) + ", " + q(value) + ")");
    }
    return id;
}

long long warehouseDocument(Run& run, const Company& company, const char* signature,
                            long long document, long long party, Grosze net, Grosze gross,
                            int day) {
    const long long id = run.newId();
    run.db.executeNative(
        "insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, ID_TYPU, "
        "NUMER, DATA, ID_KONTRAHENTA, ID_DOKUMENTU_HANDLOWEGO, ID_UZYTKOWNIKA, "
        "TRYBREJESTRACJI, WARTOSC_NETTO, WARTOSC_BRUTTO, DOK_ZABLOKOWANY) values (" +
        n(id) + ", " + n(company.id) + ", " + n(company.warehouses.front()) + ", " +
        n(company.warehouseTypes.at(signature)) + ", " +
        q(run.documentNumber(company.id, signature, day)) + ", " + n(day) + ", " + n(party) + ", " +
        n(document) + ", 2, 0, " + m(net) + ", " + m(gross) + ", 0)");
    return id;
}

}  // namespace qv::db::demo
