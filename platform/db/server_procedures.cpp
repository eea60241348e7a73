#include "platform/db/server_procedures.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/db/collation.h"
#include "platform/db/sqlite_connection.h"

namespace qv::db {
namespace {

using detail::intArgument;
using detail::number;

constexpr std::int32_t kMarkedContractors = 120;

// A text argument as an SQL literal, apostrophes doubled; NULL stays NULL.
std::string literal(const Value& value) {
    if (isNull(value)) {
        return "null";
    }
    std::string out = "'";
    for (char c : toText(value)) {
        out += c;
        if (c == '\'') {
            out += '\'';
        }
    }
    return out + "'";
}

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

// The statements of one procedure run whole or not at all.
class Savepoint {
  public:
    explicit Savepoint(Connection& db) : db_(dynamic_cast<SqliteConnection*>(&db)) {
        if (db_ != nullptr) {
            db_->executeNative("savepoint qv_card_procedure");
        }
    }
    ~Savepoint() {
        if (db_ != nullptr && !released_) {
            try {
                db_->executeNative("rollback to qv_card_procedure; release qv_card_procedure");
            } catch (const std::exception&) {
                // The connection is gone: nothing is left to undo.
            }
        }
    }
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;
    void release() {
        if (db_ != nullptr) {
            db_->executeNative("release qv_card_procedure");
        }
        released_ = true;
    }

  private:
    SqliteConnection* db_;
    bool released_ = false;
};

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
    Savepoint whole(db);
    for (std::string_view table : kOwnTables) {
        db.execute("delete from " + std::string(table) + " where ID_KONTRAHENTA=" + contractor);
    }
    db.execute("delete from KONTRAHENT where ID_KONTRAHENTA=" + contractor);
    whole.release();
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

}  // namespace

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
}

}  // namespace qv::db
