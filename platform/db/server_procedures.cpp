#include "platform/db/server_procedures.h"
#include "platform/db/result_channel.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/db/collation.h"
#include "platform/db/sqlite_connection.h"
#include "platform/db/transaction.h"
#include "platform/db/tsql_dates.h"

namespace qv::db {
namespace {

using detail::intArgument;
using detail::literal;
using detail::number;

constexpr std::int32_t kMarkedContractors = 120;
// The day number of 1 January 1900, the server's day 0.
constexpr double kDayNumberOfServerZero = 36163;

void expectArguments(const std::vector<Value>& args, std::size_t count, std::string_view name) {
    if (args.size() != count) {
        throw std::runtime_error("Procedure or function '" + std::string(name) + "' expects " +
                                 std::to_string(count) + " parameters, " +
                                 std::to_string(args.size()) + " were supplied.");
    }
}

std::int64_t count(Connection& db, const std::string& sql) {
    auto cursor = db.run(sql);
    return cursor->next() ? std::stoll(cursor->text(0)) : 0;
}

// Only the contractor card is kept here; any other card name is refused.
void expectContractorCard(const Value& card) {
    if (compareText(toText(card), "kontrahent") != 0) {
        throw std::runtime_error("Unknown card '" + toText(card) + "'.");
    }
}

// QF_ZmienKlasyfikacje and QF_ZmienGrupeCenowa: the same move into another column.
struct MoveTarget {
    std::string_view procedure;
    std::string_view column;  // of KONTRAHENT
    std::string_view table;   // the classifications or price groups
    std::string_view key;     // their id
    std::string_view what;    // for the refusal
};

constexpr MoveTarget kClassification{"QF_ZmienKlasyfikacje", "ID_KLASYFIKACJI",
                                     "KLASYFIKACJA_KONTRAHENTA", "ID_KLASYFIKACJI",
                                     "classification"};
constexpr MoveTarget kPriceGroup{"QF_ZmienGrupeCenowa", "ID_GRUPY", "GRUPA_KONTRAHENTA", "ID_GRUPY",
                                 "price group"};

ResultSet moveContractors(const MoveTarget& target, Connection& db,
                          const std::vector<Value>& args) {
    expectArguments(args, 5, target.procedure);
    const std::string company = number(args[0]);
    const std::string contractor = number(args[1]);
    const std::string id = number(args[2]);
    const std::string user = number(args[3]);
    const std::int32_t usage = intArgument(args[4]);
    if (count(db, "select count(*) from " + std::string(target.table) + " where " +
                      std::string(target.key) + "=" + id + " and ID_FIRMY=" + company) == 0) {
        throw std::runtime_error("The " + std::string(target.what) + " " + id +
                                 " does not exist in company " + company + ".");
    }
    std::string which =
        usage == kMarkedContractors
            ? "ID_KONTRAHENTA in (select ID from ZAZNACZONE where UZYCIE=" + std::to_string(usage) +
                  " and ID_SESJI=" + user + ")"
            : "ID_KONTRAHENTA=" + contractor;
    db.execute("update KONTRAHENT set " + std::string(target.column) + "=" + id +
               " where ID_FIRMY=" + company + " and " + which);
    return {};
}

// The rows that name a contractor (table, the condition before the id): while one does, the
// contractor stays.
struct Reference {
    std::string_view table;
    std::string_view condition;
};
constexpr std::array<Reference, 7> kReferences = {{
    {"DOKUMENT_HANDLOWY", "ID_KONTRAHENTA="},
    {"DOKUMENT_MAGAZYNOWY", "ID_KONTRAHENTA="},
    {"ROZRACHUNEK", "TYP_PLATNIKA='k' and ID_PLATNIKA="},
    {"ZAMOWIENIE", "ID_KONTRAHENTA="},
    {"SAD", "ID_KONTRAHENTA="},
    {"ZLECENIE_PRODUKCYJNE", "ID_KONTRAHENTA="},
    {"CENNIK_KONTRAHENTA", "ID_KONTRAHENTA="},
}};

// The contractor's own rows that go with it.
constexpr std::array<std::string_view, 4> kOwnTables = {
    "ADRESY_KONTRAHENTA", "KONTAKT", "RACHUNEK_KONTRAHENTA", "RACHUNEK_WIRTUALNY_KONTRAHENTA"};

void refuseWhileReferenced(Connection& db, const std::string& contractor) {
    for (const Reference& reference : kReferences) {
        const std::string table(reference.table);
        if (count(db, "select count(*) from " + table + " where " +
                          std::string(reference.condition) + contractor) != 0) {
            throw std::runtime_error(
                "The DELETE statement conflicted with the REFERENCE constraint \"FK_" + table +
                "_KONTRAHENT\". The conflict occurred in table \"dbo." + table + "\".");
        }
    }
}

ResultSet deleteCard(Connection& db, const std::vector<Value>& args) {
    expectArguments(args, 3, "QFW_KartotekaZapisSkasuj");
    expectContractorCard(args[0]);
    const std::string contractor = number(args[1]);
    const std::int32_t user = intArgument(args[2]);
    auto cursor = db.run("select SEMAFOR from KONTRAHENT where ID_KONTRAHENTA=" + contractor);
    if (!cursor->next()) {
        throw std::runtime_error("The record " + contractor + " of 'kontrahent' does not exist.");
    }
    const std::string holder = cursor->text(0);
    cursor.reset();
    const double heldBy = holder.empty() ? 0 : std::stod(holder);
    if (heldBy > 0 && heldBy != user) {
        throw std::runtime_error("Lock: the record " + contractor +
                                 " of 'kontrahent' is being edited by another user.");
    }
    refuseWhileReferenced(db, contractor);
    // The statements of one procedure run whole or not at all.
    Transaction whole(db);
    for (std::string_view table : kOwnTables) {
        db.execute("delete from " + std::string(table) + " where ID_KONTRAHENTA=" + contractor);
    }
    db.execute("delete from KONTRAHENT where ID_KONTRAHENTA=" + contractor);
    whole.commit();
    return {};
}

ResultSet releaseCard(Connection& db, const std::vector<Value>& args) {
    expectArguments(args, 3, "QFW_KartotekaSemaforPoloz");
    expectContractorCard(args[0]);
    db.execute("update KONTRAHENT set SEMAFOR=0 where ID_KONTRAHENTA=" + number(args[1]) +
               " and SEMAFOR=" + number(args[2]));
    return {};
}

// The time of day as hundredths of a second after midnight plus one.
constexpr const char* kTimeOfDay =
    "datepart(hour,getdate())*360000+datepart(minute,getdate())*6000+"
    "datepart(second,getdate())*100+datepart(millisecond,getdate())/10+1";

ResultSet writeLog(Connection& db, const std::vector<Value>& args) {
    expectArguments(args, 8, "QF_ZapiszDoLogu");
    db.execute(
        "insert into DZIENNIK_ZMIAN (ID_FIRMY, PARAMETR, ID_UZYTKOWNIKA, ID_REKORDU, "
        "TABELA, AKCJA, OPIS, RODZAJ, DATA, GODZINA) select " +
        number(args[0]) + "," + number(args[1]) + "," + number(args[2]) + "," + number(args[3]) +
        "," + literal(args[4]) + "," + number(args[5]) + "," + literal(args[6]) + "," +
        number(args[7]) + ",datediff(day,0,getdate())+36163," + kTimeOfDay);
    return {};
}

// The receipt printed as an invoice: QD_Faktura_Pre(document, company, warehouse, issue day,
// user).
struct TradeDocument {
    std::string company;
    std::string signature;
    std::string number;
    std::string receiptNumber;
};

std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

TradeDocument tradeDocument(Connection& db, const std::string& document) {
    auto cursor = db.run(
        "select d.ID_FIRMY, t.SYGNATURA, d.NUMER, d.NUMER_PARAGONU from DOKUMENT_HANDLOWY d "
        "left outer join TYP_DOKUMENTU_HANDLOWEGO t on (t.ID_TYPU = d.ID_TYPU) "
        "where d.ID_DOKUMENTU_HANDLOWEGO=" +
        document);
    if (!cursor->next()) {
        throw std::runtime_error("The trade document " + document + " does not exist.");
    }
    return {cursor->text(0), trimmed(cursor->text(1)), trimmed(cursor->text(2)),
            trimmed(cursor->text(3))};
}

// The month's running number of a number "FV n/mm/yyyy" of that month, or 0 for any other text.
int runningNumber(std::string_view number, std::string_view prefix, std::string_view suffix) {
    if (number.size() <= prefix.size() + suffix.size() ||
        compareText(number.substr(0, prefix.size()), prefix) != 0 ||
        compareText(number.substr(number.size() - suffix.size()), suffix) != 0) {
        return 0;
    }
    const std::string_view digits =
        number.substr(prefix.size(), number.size() - prefix.size() - suffix.size());
    int n = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return ec == std::errc{} && end == digits.data() + digits.size() ? n : 0;
}

// The next number of a series of the company in the month of the day: "FV 7/03/2025" after the
// highest "FV 6/03/2025" that any of the columns of the company's documents holds, whatever the
// type of the document holding it.
std::string nextSeriesNumber(Connection& db, const std::string& company, std::int32_t day,
                             std::string_view prefix,
                             std::initializer_list<std::string_view> columns) {
    const double serverDay = static_cast<double>(day) - kDayNumberOfServerZero;
    if (!isServerDateTime(serverDay)) {
        throw std::runtime_error("The issue date " + std::to_string(day) +
                                 " is outside the range of dates.");
    }
    const CivilDateTime date = fromServerDays(serverDay);
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "/%02d/%04d", date.month, date.year);
    const std::string pattern = literal(std::string(prefix) + "%" + suffix);
    int highest = 0;
    for (std::string_view column : columns) {
        const std::string name(column);
        auto cursor =
            db.run("select " + name + " from DOKUMENT_HANDLOWY where ID_FIRMY=" + company +
                   " and " + name + " like " + pattern);
        while (cursor->next()) {
            highest = std::max(highest, runningNumber(trimmed(cursor->text(0)), prefix, suffix));
        }
    }
    if (highest == std::numeric_limits<int>::max()) {
        throw std::runtime_error("The series " + std::string(prefix) + "n" + suffix +
                                 " has no number left.");
    }
    return std::string(prefix) + std::to_string(highest + 1) + suffix;
}

std::string nextInvoiceNumber(Connection& db, const std::string& company, std::int32_t day) {
    return nextSeriesNumber(db, company, day, "FV ", {"NUMER"});
}

ResultSet numberAndPlace(Connection& db, const std::string& document) {
    ResultSet result;
    result.columns = {"NUMER", "MIEJSCE", "NUMER_PARAGONU"};
    auto cursor = db.run(
        "select NUMER, MIEJSCE, NUMER_PARAGONU from DOKUMENT_HANDLOWY where "
        "ID_DOKUMENTU_HANDLOWEGO=" +
        document);
    while (cursor->next()) {
        std::vector<Value> row;
        for (int k = 0; k < 3; ++k) {
            row.emplace_back(cursor->isNull(k) ? Value{} : Value{cursor->text(k)});
        }
        result.rows.push_back(std::move(row));
    }
    return result;
}

// A receipt ("PR") not yet printed as an invoice takes the next "FV" number, keeps its own
// number in NUMER_PARAGONU and gets the issue day; any other document, and a receipt that has
// its invoice number already, stays as it is. Either way the row's number, place and receipt
// number come back.
ResultSet fakturaPre(Connection& db, const std::vector<Value>& args) {
    expectArguments(args, 5, "QD_Faktura_Pre");
    const std::string document = number(args[0]);
    const std::string company = number(args[1]);
    intArgument(args[2]);
    const std::int32_t issued = intArgument(args[3]);
    intArgument(args[4]);
    // The statements of one procedure run whole or not at all.
    Transaction whole(db);
    const TradeDocument found = tradeDocument(db, document);
    if (found.company != company) {
        throw std::runtime_error("The trade document " + document + " does not belong to company " +
                                 company + ".");
    }
    if (compareText(found.signature, "PR") == 0 && found.receiptNumber.empty()) {
        // The receipt's own number is what marks it numbered: without one, every print would
        // take another invoice number.
        if (found.number.empty()) {
            throw std::runtime_error("The receipt " + document + " has no number of its own.");
        }
        db.execute("update DOKUMENT_HANDLOWY set NUMER_PARAGONU=NUMER, NUMER=" +
                   literal(nextInvoiceNumber(db, company, issued)) + ", DATA_WYSTAWIENIA=" +
                   std::to_string(issued) + " where ID_DOKUMENTU_HANDLOWEGO=" + document);
    }
    ResultSet result = numberAndPlace(db, document);
    whole.commit();
    return result;
}

// A document without a receipt number takes the next number of the company's "PR" series in
// the month of its issue day, counted over the receipts' own numbers and the receipt numbers
// other documents hold. A receipt (type "PR") is its own receipt and stays as it is, as does a
// document that has its receipt number already.
ResultSet nadajNumerParagonu(Connection& db, const std::vector<Value>& args) {
    expectArguments(args, 1, "QZ_NadajNumerParagonu");
    const std::string document = number(args[0]);
    // The statements of one procedure run whole or not at all.
    Transaction whole(db);
    const TradeDocument found = tradeDocument(db, document);
    if (compareText(found.signature, "PR") != 0 && found.receiptNumber.empty()) {
        auto cursor =
            db.run("select DATA_WYSTAWIENIA from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO=" +
                   document);
        if (!cursor->next() || cursor->isNull(0)) {
            throw std::runtime_error("The trade document " + document + " has no issue date.");
        }
        const std::int32_t issued = std::stoi(cursor->text(0));
        db.execute("update DOKUMENT_HANDLOWY set NUMER_PARAGONU=" +
                   literal(nextSeriesNumber(db, found.company, issued, "PR ",
                                            {"NUMER", "NUMER_PARAGONU"})) +
                   " where ID_DOKUMENTU_HANDLOWEGO=" + document);
    }
    whole.commit();
    return {};
}

}  // namespace

namespace detail {

std::string literal(const Value& value) {
    if (isNull(value)) {
        return "null";
    }
    return sqlText(toText(value));
}

}  // namespace detail

void registerServerProcedures() {
    registerProcedure("QF_ZmienKlasyfikacje", [](Connection& db, const std::vector<Value>& args) {
        return moveContractors(kClassification, db, args);
    });
    registerProcedure("QF_ZmienGrupeCenowa", [](Connection& db, const std::vector<Value>& args) {
        return moveContractors(kPriceGroup, db, args);
    });
    registerProcedure("QFW_KartotekaZapisSkasuj", deleteCard);
    registerProcedure("QFW_KartotekaSemaforPoloz", releaseCard);
    registerProcedure("QF_ZapiszDoLogu", writeLog);
    registerProcedure("QD_Faktura_Pre", fakturaPre);
    registerProcedure("QZ_NadajNumerParagonu", nadajNumerParagonu);
}

}  // namespace qv::db
