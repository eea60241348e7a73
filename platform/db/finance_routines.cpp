#include "platform/db/finance_routines.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/routines.h"
#include "platform/db/server_procedures.h"

namespace qv::db {
namespace {

using detail::intArgument;
using detail::literal;

constexpr int kMarkedSettlements = 5;

void expect(const std::vector<Value>& args, std::size_t count, const char* name) {
    if (args.size() != count) {
        throw std::runtime_error("Procedure or function '" + std::string(name) + "' expects " +
                                 std::to_string(count) + " parameters, " +
                                 std::to_string(args.size()) + " were supplied.");
    }
}

std::vector<std::string> firstRow(Connection& db, const std::string& sql) {
    auto cursor = db.run(sql);
    std::vector<std::string> row;
    if (cursor->next()) {
        for (int i = 0; i < cursor->columnCount(); ++i) {
            row.push_back(cursor->text(i));
        }
    }
    return row;
}

// A decimal argument as a plain number of the statement.
std::string decimal(const Value& value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.10f", toDouble(value));
    std::string out = text;
    out.erase(out.find_last_not_of('0') + 1);
    if (!out.empty() && out.back() == '.') {
        out.pop_back();
    }
    return out;
}

long long nextId(Connection& db, const std::string& table, const std::string& column) {
    const auto row = firstRow(db, "select isnull(max(" + column + "),0)+1 from " + table);
    return row.empty() ? 1 : std::stoll(row[0]);
}

ResultSet settlementForTransfer(Connection& db, const std::vector<Value>& args) {
    expect(args, 2, "QF_PodajRozrachunkiDoPrzelewu");
    const std::int32_t user = intArgument(args[0]);
    const std::int32_t count = intArgument(args[1]);
    ResultSet result;
    result.columns = {"rodzaj",      "pozostalo", "sym_waluty",
                      "pozostalo_w", "nr_dok",    "id_rozrachunku"};
    if (count < 1) {
        return result;
    }
    auto cursor = db.run(
        "select m.rodzaj,m.pozostalo,m.sym_waluty,m.pozostalo_w,m.nr_dok,v.id_rozrachunku from "
        "rozrachunek_mag_v m inner join rozrachunek_v v on v.id_rozrachunku=m.id_rozrachunku "
        "where v.id_rozrachunku in (select id from zaznaczone where uzycie=" +
        std::to_string(kMarkedSettlements) + " and id_sesji=" + std::to_string(user) +
        ") order by v.id_rozrachunku");
    for (std::int32_t n = 1; cursor->next(); ++n) {
        if (n == count) {
            std::vector<Value> row;
            for (int i = 0; i < cursor->columnCount(); ++i) {
                row.push_back(cursor->isNull(i) ? Value{} : Value{cursor->text(i)});
            }
            result.rows.push_back(std::move(row));
            break;
        }
    }
    return result;
}

ResultSet addFinancialDocument(Connection& db, const std::vector<Value>& args) {
    expect(args, 10, "QF_DodajDokumentFinansowyPP");
    const std::string company = std::to_string(intArgument(args[0]));
    const std::string account = std::to_string(intArgument(args[1]));
    const std::string type = std::to_string(intArgument(args[2]));
    const std::string settlement = std::to_string(intArgument(args[3]));
    const std::string user = std::to_string(intArgument(args[4]));
    if (firstRow(db, "select 1 from rachunek_firmy where id_rachunku=" + account +
                         " and id_firmy=" + company)
            .empty()) {
        throw std::runtime_error("Rachunek bankowy nie należy do firmy.");
    }
    const auto signature = firstRow(db,
                                    "select sygnatura from typ_dokumentu_finansowego where "
                                    "id_typu=" +
                                        type + " and id_firmy=" + company);
    if (signature.empty()) {
        throw std::runtime_error("Typ dokumentu nie należy do firmy.");
    }
    if (toDouble(args[5]) == 0) {
        throw std::runtime_error("Kwota przelewu nie może być zerowa.");
    }
    const auto payer = firstRow(
        db, "select typ_platnika,id_platnika from rozrachunek where id_rozrachunku=" + settlement);
    if (payer.empty()) {
        throw std::runtime_error("Rozrachunek nie istnieje.");
    }
    const auto day = firstRow(db, "select datediff(day,0,getdate())+36163, year(getdate())");
    const std::string year = day[1];
    const auto numbering = firstRow(db, "select numer from numeracja where id_firmy=" + company +
                                            " and id_typu=" + type + " and rok=" + year);
    long long next = 1;
    if (numbering.empty()) {
        db.execute(
            "insert into numeracja (id_numeracji,id_firmy,id_typu,rok,numer,maska) values (" +
            std::to_string(nextId(db, "numeracja", "id_numeracji")) + "," + company + "," + type +
            "," + year + ",1,'')");
    } else {
        next = (numbering[0].empty() ? 0 : std::stoll(numbering[0])) + 1;
        db.execute("update numeracja set numer=" + std::to_string(next) +
                   " where id_firmy=" + company + " and id_typu=" + type + " and rok=" + year);
    }
    std::string sig = signature[0];
    sig.erase(sig.find_last_not_of(' ') + 1);
    const std::string numer = sig + " " + std::to_string(next) + "/" + year;
    std::string payerAccount;
    if (payer[0] == "k" || payer[0] == "K") {
        const auto own = firstRow(db,
                                  "select top 1 numer_rachunku from rachunek_kontrahenta "
                                  "where id_kontrahenta=" +
                                      payer[1] + " order by id_rachunku");
        payerAccount = own.empty() ? std::string() : own[0];
    }
    const long long id = nextId(db, "dokument_finansowy", "id_dokumentu_finansowego");
    db.execute(
        "insert into dokument_finansowy (id_dokumentu_finansowego,id_firmy,id_typu,"
        "id_rachunku_kasy,numer,data,typ_platnika,id_platnika,kwota,kwota_wal,sym_wal,kurs,"
        "tytulem,id_uzytkownika,trybrejestracji,dok_zablokowany,numer_rachunku) values (" +
        std::to_string(id) + "," + company + "," + type + "," + account + "," +
        literal(Value{numer}) + "," + day[0] + "," + literal(Value{payer[0]}) + "," + payer[1] +
        "," + decimal(args[5]) + "," + decimal(args[6]) + "," + literal(args[8]) + "," +
        decimal(args[7]) + "," + literal(args[9]) + "," + user + ",0,0," +
        literal(Value{payerAccount}) + ")");
    db.execute(
        "insert into inter_fin_rozrach (id_pozycji,id_dokumentu_finansowego,id_rozrachunku,"
        "kwota,kwota_wal,czy_powstaje_rozrachunek) values (" +
        std::to_string(nextId(db, "inter_fin_rozrach", "id_pozycji")) + "," + std::to_string(id) +
        "," + settlement + "," + decimal(args[5]) + "," + decimal(args[6]) + ",0)");
    ResultSet result;
    result.columns = {"id_dokumentu_finansowego"};
    result.rows.push_back({Value{static_cast<std::int64_t>(id)}});
    return result;
}

}  // namespace

void registerFinanceRoutines() {
    registerProcedure("QF_PodajRozrachunkiDoPrzelewu", settlementForTransfer);
    registerProcedure("QF_DodajDokumentFinansowyPP", addFinancialDocument);
}

}  // namespace qv::db
