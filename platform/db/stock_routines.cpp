// Server functions of the stock level report, for the embedded database.

#include "platform/db/stock_routines.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/routines.h"
#include "platform/db/server_procedures.h"

namespace qv::db {
namespace {

using detail::runBound;

constexpr int kMaxDepth = 20;
// Half of a quantity's last place: what is left below it is nothing.
constexpr double kQuantityStep = 0.00005;

Value whole(const Value& value) {
    return std::int64_t{detail::intArgument(value)};
}

// The names from the article's tree category up to its root, deepest first.
constexpr const char* kTreePath =
    "with recursive up(ID, NAZWA, PARENT, DEPTH) as (select k.ID_KATEGORII, k.NAZWA, "
    "k.ID_NADRZEDNEJ, 0 from ARTYKUL a inner join KATEGORIA_ARTYKULU k on (k.ID_KATEGORII = "
    "a.ID_KATEGORII_TREE) where a.ID_ARTYKULU = ?1 union all select k.ID_KATEGORII, k.NAZWA, "
    "k.ID_NADRZEDNEJ, u.DEPTH + 1 from KATEGORIA_ARTYKULU k inner join up u on (k.ID_KATEGORII = "
    "u.PARENT) where u.DEPTH < ?2) select coalesce(NAZWA, '') from up order by DEPTH desc";

Value podajNazweDrzewiastaArt(Connection& db, const std::vector<Value>& args) {
    if (isNull(args[0])) {
        return std::string();
    }
    auto cursor = runBound(db, kTreePath, {whole(args[0]), Value{std::int64_t{kMaxDepth}}});
    std::string path;
    while (cursor->next()) {
        path += (path.empty() ? "" : " / ") + cursor->text(0);
    }
    return path;
}

}  // namespace

// The receipt positions of the article in its own warehouse up to the day, with the positions
// that correct a receipt (of any kind), in the order of their days and ids: id, receipt (1) or
// not, the corrected position when a correction, document id, number, day, quantity, purchase
// price, its gross twin, quantity issued from it up to the day.
const char* const kRozchodyDostawStatement =
    "select p.ID_POZ_DOK_MAG, p.RODZAJ_POZYCJI = 'P', case when p.POZ_KOREKTY = 1 then "
    "coalesce(p.ID_POZ_KORYGOWANEJ, 0) else 0 end, d.ID_DOK_MAGAZYNOWEGO, coalesce(d.NUMER, ''), "
    "d.DATA, coalesce(p.ILOSC, 0), coalesce(p.CENA_ZAKUPU, 0), round(coalesce(p.CENA_ZAKUPU, 0) * "
    "(100 + coalesce((select v.STAWKA from STAWKA_VAT v where v.KOD_VAT = p.KOD_VAT), 0)) / 100, "
    "2), coalesce((select sum(t.ILOSC) from TABELA_POWIAZAN_POZYCJI t inner join "
    "POZYCJA_DOKUMENTU_MAGAZYNOWEGO r on (r.ID_POZ_DOK_MAG = t.ID_POZ_DOK_ROZCH) inner join "
    "DOKUMENT_MAGAZYNOWY rd on (rd.ID_DOK_MAGAZYNOWEGO = r.ID_DOK_MAGAZYNOWEGO) where "
    "t.ID_POZ_DOK_PRZYCH = p.ID_POZ_DOK_MAG and rd.DATA <= ?2), 0) from ARTYKUL a inner join "
    "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p on (p.ID_MAGAZYNU = a.ID_MAGAZYNU and p.ID_ARTYKULU = "
    "a.ID_ARTYKULU) inner join DOKUMENT_MAGAZYNOWY d on (d.ID_DOK_MAGAZYNOWEGO = "
    "p.ID_DOK_MAGAZYNOWEGO) where a.ID_ARTYKULU = ?1 and d.DATA <= ?2 and (p.RODZAJ_POZYCJI = 'P' "
    "or p.POZ_KOREKTY = 1) order by d.DATA, p.ID_POZ_DOK_MAG";

namespace {

struct Correction {
    std::int64_t document = 0;
    std::string number;
};

double number(const std::string& text) {
    return toDouble(Value{text});
}

const std::vector<std::string> kDeliveryColumns = {
    "ID_POZ_DOK_MAG", "FLAGA",  "ID_OST_KOREKTY", "NUMER",      "NUMER_OST_KOREKTY", "DATA",
    "ILOSC",          "WYDANO", "WARTOSC_NETTO",  "CENA_NETTO", "CENA_BRUTTO"};

ResultSet rozchodyDostaw(Connection& db, const std::vector<Value>& args) {
    ResultSet result;
    result.columns = kDeliveryColumns;
    if (isNull(args[0]) || isNull(args[1])) {
        return result;
    }
    auto cursor = runBound(db, kRozchodyDostawStatement, {whole(args[0]), whole(args[1])});
    std::map<std::int64_t, Correction> lastCorrection;
    while (cursor->next()) {
        const std::int64_t position = std::stoll(cursor->text(0));
        const std::int64_t corrected = std::stoll(cursor->text(2));
        if (corrected != 0) {
            // Read in day order: the last one read is the last correction.
            lastCorrection[corrected] = {std::stoll(cursor->text(3)), cursor->text(4)};
        }
        if (cursor->text(1) != "1") {
            continue;
        }
        const double quantity = number(cursor->text(6));
        const double price = number(cursor->text(7));
        const double issued = number(cursor->text(9));
        const std::int64_t flag = corrected != 0 ? 2 : quantity - issued > kQuantityStep ? 0 : 1;
        const double value = static_cast<double>(std::llround(quantity * price * 100.0)) / 100.0;
        result.rows.push_back({Value{position}, Value{flag}, Value{std::int64_t{0}},
                               Value{cursor->text(4)}, Value{std::string()},
                               Value{std::int64_t{std::stoll(cursor->text(5))}}, Value{quantity},
                               Value{issued}, Value{value}, Value{price},
                               Value{number(cursor->text(8))}});
    }
    for (auto& row : result.rows) {
        const auto found = lastCorrection.find(std::get<std::int64_t>(row[0]));
        if (found != lastCorrection.end()) {
            row[2] = Value{found->second.document};
            row[4] = Value{found->second.number};
        }
    }
    return result;
}

}  // namespace

void registerStockRoutines() {
    registerScalarFunction("QF_Func_PodajNazweDrzewiastaArt", 2, podajNazweDrzewiastaArt);
    registerTableFunction("QF_Func_RozchodyDostaw", kDeliveryColumns, 2, rozchodyDostaw);
}

}  // namespace qv::db
