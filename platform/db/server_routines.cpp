#include "platform/db/server_routines.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/db/advance_routines.h"
#include "platform/db/collation.h"
#include "platform/db/contractor_price_routines.h"
#include "platform/db/farmer_routines.h"
#include "platform/db/finance_routines.h"
#include "platform/db/history_routines.h"
#include "platform/db/interest_routines.h"
#include "platform/db/result_channel.h"
#include "platform/db/routines.h"
#include "platform/db/server_procedures.h"
#include "platform/db/sqlite_connection.h"
#include "platform/db/stock_routines.h"
#include "platform/db/vat_register_routines.h"
#include "platform/db/vat_routines.h"
#include "platform/db/warehouse_routines.h"

namespace qv::db {
namespace detail {
namespace {

// The routines declare their ids and day numbers int, and the server converts the
// arguments as it does any value: a real is truncated, a text must be a whole number, and
// what int cannot hold is its overflow.
std::runtime_error intOverflow() {
    return std::runtime_error("Arithmetic overflow error converting expression to data type int.");
}

std::int64_t wholeNumberOf(const std::string& text) {
    std::size_t first = text.find_first_not_of(' ');
    std::size_t last = text.find_last_not_of(' ');
    std::string_view digits;
    if (first != std::string::npos) {
        digits = std::string_view(text).substr(first, last - first + 1);
    }
    if (!digits.empty() && digits[0] == '+') {
        digits.remove_prefix(1);
    }
    std::int64_t n = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec == std::errc::result_out_of_range) {
        throw intOverflow();
    }
    if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size()) {
        throw std::runtime_error(conversionFailedText(text, "int"));
    }
    return n;
}

std::int64_t wholeNumberOf(double d) {
    // Compared as reals before any cast: NaN and infinities fail too.
    if (!(d > std::numeric_limits<std::int32_t>::min() - 1.0 &&
          d < std::numeric_limits<std::int32_t>::max() + 1.0)) {
        throw intOverflow();
    }
    return static_cast<std::int64_t>(d);
}

}  // namespace

std::int32_t intArgument(const Value& value) {
    std::int64_t n = 0;
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        n = *i;
    } else if (const auto* d = std::get_if<double>(&value)) {
        n = wholeNumberOf(*d);
    } else if (const auto* s = std::get_if<std::string>(&value)) {
        n = wholeNumberOf(*s);
    }
    if (n < std::numeric_limits<std::int32_t>::min() ||
        n > std::numeric_limits<std::int32_t>::max()) {
        throw intOverflow();
    }
    return static_cast<std::int32_t>(n);
}

// Ids and day numbers enter the statements as plain numbers.
std::string number(const Value& value) {
    return std::to_string(intArgument(value));
}

std::unique_ptr<Cursor> runBound(Connection& db, std::string_view sql,
                                 const std::vector<Value>& values) {
    auto* sqlite = dynamic_cast<SqliteConnection*>(&db);
    if (sqlite == nullptr) {
        throw std::runtime_error("server routines run on the embedded database");
    }
    return sqlite->runPrepared(sql, values);
}

}  // namespace detail

namespace {

using detail::literal;
using detail::number;

// The routines below are called once per row of the statements that use them, so their own
// statements are written as the bridge gives them to SQLite, with ?1, ?2 … where the values
// go: the connection prepares each once and binds the values of every call.
using detail::runBound;

// Ids and day numbers are bound as whole numbers, as the server converts them to int.
Value id(const Value& value) {
    return std::int64_t{detail::intArgument(value)};
}

constexpr const char* kDatedAddress =
    "SELECT ID_KONTRAHENTA, NAZWA_PELNA, NIP, SYM_KRAJU, KOD_POCZTOWY, MIEJSCOWOSC, ULICA_LOKAL, "
    "WOJEWODZTWO FROM ADRESY_KONTRAHENTA WHERE ((ID_KONTRAHENTA = ?1) AND (DATA <= ?2)) ORDER BY "
    "DATA DESC, ID_ADRESU DESC LIMIT 1";
constexpr const char* kOwnAddress =
    "SELECT ID_KONTRAHENTA, NAZWA_PELNA, NIP, SYM_KRAJU, KOD_POCZTOWY, MIEJSCOWOSC, ULICA_LOKAL, "
    "WOJEWODZTWO FROM KONTRAHENT WHERE (ID_KONTRAHENTA = ?1)";

Value czyZaznaczony(Connection& db, const std::vector<Value>& args) {
    if (isNull(args[0]) || isNull(args[1]) || isNull(args[2])) {
        return std::int64_t{0};
    }
    auto cursor = runBound(db,
                           "SELECT count(*) AS \"\" FROM ZAZNACZONE WHERE (((UZYCIE = ?1) AND "
                           "(ID_SESJI = ?2)) AND (ID = ?3))",
                           {id(args[0]), id(args[1]), id(args[2])});
    cursor->next();
    return static_cast<std::int64_t>(std::stoll(cursor->text(0)));
}

ResultSet readRows(Connection& db, std::string_view sql, const std::vector<Value>& values) {
    ResultSet result;
    auto cursor = runBound(db, sql, values);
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
    const Value contractor = id(args[0]);
    ResultSet dated = readRows(db, kDatedAddress, {contractor, id(args[1])});
    if (!dated.rows.empty()) {
        return dated;
    }
    return readRows(db, kOwnAddress, {contractor});
}

// The contractor's virtual account for the company account, or an empty text.
Value rachunekWirtualnyKontr(Connection& db, const std::vector<Value>& args) {
    if (isNull(args[0]) || isNull(args[1])) {
        return std::string();
    }
    auto cursor = runBound(db,
                           "SELECT NUMER_RACHUNKU FROM RACHUNEK_WIRTUALNY_KONTRAHENTA WHERE "
                           "((ID_KONTRAHENTA = ?1) AND (ID_RACHUNKU = ?2))",
                           {id(args[0]), id(args[1])});
    return cursor->next() ? cursor->text(0) : std::string();
}

// The article's barcode in the unit: the article keeps one code, that of its own unit; in any
// other unit (a package of many) the article has none, and the text is empty.
Value pobierzKodKresArt(Connection& db, const std::vector<Value>& args) {
    if (isNull(args[0]) || isNull(args[1])) {
        return std::string();
    }
    auto cursor = db.run("select KOD_KRESKOWY from ARTYKUL where ID_ARTYKULU=" + number(args[0]) +
                         " and JEDNOSTKA=" + literal(args[1]));
    return cursor->next() ? cursor->text(0) : std::string();
}

// The waste-management cost of one unit of the warehouse position: the article's net cost per
// its own unit times the position's conversion, and for 'Brutto' with the position's VAT rate,
// each rounded to the grosz; 0 when the article bears none or the position does not exist.
Value podajCeneKGO(Connection& db, const std::vector<Value>& args) {
    if (isNull(args[0])) {
        return 0.0;
    }
    const std::string net =
        "round(isnull(a.CENA_KGO,0)*case when isnull(p.PRZELICZNIK,0)=0 then 1 else "
        "p.PRZELICZNIK end,2)";
    const bool gross = compareText(toText(args[1]), "Brutto") == 0;
    auto cursor = db.run(
        "select " + (gross ? "round(" + net + "*(100+isnull(s.STAWKA,0))/100,2)" : net) +
        " from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p inner join ARTYKUL a on "
        "(a.ID_ARTYKULU=p.ID_ARTYKULU) left outer join STAWKA_VAT s on (s.KOD_VAT=p.KOD_VAT) "
        "where p.ID_POZ_DOK_MAG=" +
        number(args[0]));
    return cursor->next() ? toDouble(Value{cursor->text(0)}) : 0.0;
}

// The lot of a warehouse position: its serial number, expiry day and quantity in the
// position's unit; the issue position when given, else the receipt position. A position that
// records neither a serial number nor an expiry day has no lot and gives no row.
ResultSet podajNrSeriiDateWaznosci(Connection& db, const std::vector<Value>& args) {
    const std::int32_t issue = isNull(args[0]) ? 0 : detail::intArgument(args[0]);
    const std::int32_t receipt = isNull(args[1]) ? 0 : detail::intArgument(args[1]);
    const std::int32_t position = issue != 0 ? issue : receipt;
    ResultSet result;
    result.columns = {"NR_SERII", "DATA_WAZNOSCI", "ILOSC"};
    if (position == 0) {
        return result;
    }
    auto cursor = runBound(
        db,
        "SELECT NR_SERII, ifnull(DATA_WAZNOSCI, 0) AS \"\", CASE WHEN (ifnull(PRZELICZNIK, 0) = 0) "
        "THEN ILOSC ELSE tsql_round(tsql_div(ILOSC, PRZELICZNIK), 4) END AS \"\" FROM "
        "POZYCJA_DOKUMENTU_MAGAZYNOWEGO WHERE ((ID_POZ_DOK_MAG = ?1) AND (((ifnull(NR_SERII, '' "
        "COLLATE TSQL) <> '' COLLATE TSQL) OR (ifnull(DATA_WAZNOSCI, 0) > 0))))",
        {std::int64_t{position}});
    while (cursor->next()) {
        result.rows.push_back(
            {cursor->isNull(0) ? Value{} : Value{cursor->text(0)},
             Value{static_cast<std::int64_t>(std::stoll(cursor->text(1)))},
             cursor->isNull(2) ? Value{} : Value{toDouble(Value{cursor->text(2)})}});
    }
    return result;
}

}  // namespace

void registerServerRoutines() {
    static std::once_flag once;
    std::call_once(once, [] {
        registerScalarFunction("QZ_Func_CzyZaznaczony", 3, czyZaznaczony);
        registerScalarFunction("QF_Func_RachunekWirtualnyKontr", 2, rachunekWirtualnyKontr);
        registerScalarFunction("QF_Func_PobierzKodKresArt", 2, pobierzKodKresArt);
        registerScalarFunction("QF_Func_PodajCeneKGO", 2, podajCeneKGO);
        registerTableFunction("QF_Func_PodajNrSeriiDateWaznosciPozRozch",
                              {"NR_SERII", "DATA_WAZNOSCI", "ILOSC"}, 2, podajNrSeriiDateWaznosci);
        registerServerProcedures();
        registerVatRegisterRoutines();
        registerWarehouseRoutines();
        registerAdvanceRoutines();
        registerInterestRoutines();
        registerFinanceRoutines();
        registerFarmerRoutines();
        registerContractorPriceRoutines();
        registerStockRoutines();
        registerVatRoutines();
        registerHistoryRoutines();
        registerTableFunction("QF_Func_AdresKontrahenta",
                              {"ID_KONTRAHENTA", "NAZWA_PELNA", "NIP", "SYM_KRAJU", "KOD_POCZTOWY",
                               "MIEJSCOWOSC", "ULICA_LOKAL", "WOJEWODZTWO"},
                              2, adresKontrahenta);
    });
}

}  // namespace qv::db
