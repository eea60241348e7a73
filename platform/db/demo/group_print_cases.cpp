// What group printing and the report catalogue meet, in the first company:
// - two more receipts on the day with the most sales invoices, copies of the first two receipts
//   (document, VAT rows, warehouse documents and positions), so that one day holds five "FV"
//   and two "PR" to print in one batch;
// - two interest notes (settlements of type "n"), one paid in full and one with an amount left;
// - "Stan magazynu" (21) under "ANAL_SPRZ" besides "STAN_MAG";
// - own lists in "Moje zestawienia": user 1 keeps the VAT sales register (10) and the export to
//   RAKS (34, hidden while the company does not work with RAKS), user 2 the two rankings
//   (11, 52).
// The FN, FW and FUE invoices a batch also meets come from the invoice cases.
//
// This runs after everything else with new ids only and no random draws, so that the rest of
// the database stays as the same seed made it before.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/demo/bulk_insert.h"
#include "platform/db/demo/calendar.h"
#include "platform/db/demo/case_rows.h"
#include "platform/db/demo/generator_parts.h"
#include "platform/db/demo/tables.h"

namespace qv::db::demo {
namespace {

constexpr long long kCompany = 1;

std::vector<long long> numbers(Run& run, const std::string& sql) {
    std::vector<long long> out;
    auto cursor = run.db.run(sql);
    while (cursor->next()) {
        out.push_back(std::stoll(cursor->text(0)));
    }
    return out;
}

std::string text(long long value) {
    return std::to_string(value);
}

// Copies the rows of a table the condition selects, with `changes` (an SQL SET list over the
// copied columns) applied to the copies. "ORDINAL" in the changes is each copy's place among
// them, from 0.
void copyRows(Run& run, const std::string& table, const std::string& where, std::string changes) {
    for (std::size_t at = changes.find("ORDINAL"); at != std::string::npos;
         at = changes.find("ORDINAL", at)) {
        changes.replace(at, 7, "(select count(*) from qv_copy c where c.rowid < qv_copy.rowid)");
    }
    // The stored columns only: a generated column takes no value.
    std::string columns;
    auto cursor = run.db.runPrepared("select name from pragma_table_info('" + table + "')", {});
    while (cursor->next()) {
        columns += (columns.empty() ? "" : ", ") + cursor->text(0);
    }
    run.db.executeNative("create temp table qv_copy as select * from " + table + " where " + where +
                         "; update qv_copy set " + changes + "; insert into " + table + " (" +
                         columns + ") select " + columns + " from qv_copy; drop table qv_copy;");
}

// A day column moved to the copy's day; an empty date stays empty.
std::string movedDay(const std::string& column, int day) {
    return column + "=case when " + column + ">0 then " + std::to_string(day) + " else " + column +
           " end";
}

void copyWarehouseDocument(Run& run, long long original, long long tradeDocument, int day) {
    const long long document = run.newId();
    const std::string signature =
        "select t.SYGNATURA from DOKUMENT_MAGAZYNOWY d inner join "
        "TYP_DOKUMENTU_MAGAZYNOWEGO t on (t.ID_TYPU=d.ID_TYPU) where "
        "d.ID_DOK_MAGAZYNOWEGO=" +
        text(original);
    std::string kind = "WZ";
    if (auto cursor = run.db.run(signature); cursor->next()) {
        kind = cursor->text(0);
    }
    copyRows(run, "DOKUMENT_MAGAZYNOWY", "ID_DOK_MAGAZYNOWEGO=" + text(original),
             "ID_DOK_MAGAZYNOWEGO=" + text(document) +
                 ", ID_DOKUMENTU_HANDLOWEGO=" + text(tradeDocument) +
                 ", ID_DOK_ORYGINALNEGO=case when ID_DOK_ORYGINALNEGO=" + text(original) +
                 " then " + text(document) + " else ID_DOK_ORYGINALNEGO end" + ", NUMER='" +
                 run.documentNumber(kCompany, kind, day) + "', " + movedDay("DATA", day));
    const long long positions = firstNumber(
        run, "select count(*) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_DOK_MAGAZYNOWEGO=" +
                 text(original));
    const long long first = run.nextId;
    run.nextId += positions;
    copyRows(run, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO", "ID_DOK_MAGAZYNOWEGO=" + text(original),
             "ID_POZ_DOK_MAG=" + text(first) + "+ORDINAL, ID_DOK_MAGAZYNOWEGO=" + text(document) +
                 ", ID_DOK_HANDLOWEGO=" + text(tradeDocument) +
                 ", ID_POZ_ORYGINALNEJ=case when ID_POZ_ORYGINALNEJ=ID_POZ_DOK_MAG then " +
                 text(first) + "+ORDINAL else ID_POZ_ORYGINALNEJ end");
}

void copyReceipt(Run& run, long long original, int day) {
    const long long document = run.newId();
    const std::string id = text(document);
    copyRows(run, "DOKUMENT_HANDLOWY", "ID_DOKUMENTU_HANDLOWEGO=" + text(original),
             "ID_DOKUMENTU_HANDLOWEGO=" + id + ", ID_DOK_ORYGINALNEGO=" + id +
                 ", ID_OSTATNIEJ_WERSJI=" + id + ", NUMER='" +
                 run.documentNumber(kCompany, "PR", day) + "', " +
                 movedDay("DATA_WYSTAWIENIA", day) + ", " + movedDay("DATA_SPRZEDAZY", day) + ", " +
                 movedDay("DATA_WPLYWU", day) + ", " + movedDay("TERMIN_PLAT", day) + ", " +
                 movedDay("DATA_KURSU", day) + ", " + movedDay("DATA_OST_ROZLICZENIA", day));
    copyRows(run, "INTER_DOKH_VAT", "ID_DOKUMENTU_HANDLOWEGO=" + text(original),
             "ID_DOKUMENTU_HANDLOWEGO=" + id);
    for (long long warehouse : numbers(run,
                                       "select ID_DOK_MAGAZYNOWEGO from DOKUMENT_MAGAZYNOWY where "
                                       "ID_DOKUMENTU_HANDLOWEGO=" +
                                           text(original) + " order by ID_DOK_MAGAZYNOWEGO")) {
        copyWarehouseDocument(run, warehouse, document, day);
    }
}

long long tradeType(Run& run, std::string_view signature) {
    return firstNumber(run, "select ID_TYPU from TYP_DOKUMENTU_HANDLOWEGO where ID_FIRMY=" +
                                text(kCompany) + " and SYGNATURA='" + std::string(signature) + "'");
}

void writeReceiptsBesideInvoices(Run& run) {
    const long long invoices = tradeType(run, "FV");
    const long long receipts = tradeType(run, "PR");
    const int day = static_cast<int>(firstNumber(
        run, "select top 1 DATA_WYSTAWIENIA from DOKUMENT_HANDLOWY where ID_FIRMY=" +
                 text(kCompany) + " and ID_TYPU=" + text(invoices) +
                 " group by DATA_WYSTAWIENIA order by count(*) desc, DATA_WYSTAWIENIA"));
    if (day == 0) {
        return;
    }
    for (long long receipt : numbers(run,
                                     "select top 2 ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_HANDLOWY "
                                     "where ID_TYPU=" +
                                         text(receipts) + " order by ID_DOKUMENTU_HANDLOWEGO")) {
        copyReceipt(run, receipt, day);
    }
}

// The first company's cash report of a day in the last month (there is no later report whose
// opening balance would follow), made when the main stream left that month without one.
long long lastCashReport(Run& run, int day) {
    const Company& company = run.companies.at(0);
    const std::string desk = " where ID_FIRMY=" + text(kCompany) +
                             " and ID_RACHUNKU_KASY=" + text(company.cashDesk) + " and RODZAJ='K'";
    const long long found =
        firstNumber(run, "select ID_RAPORTU_KB from RAPORT_KAS_BANK" + desk +
                             " and DATA_OD<=" + text(day) + " and DATA_DO>=" + text(day));
    if (found != 0) {
        return found;
    }
    const long long id = run.newId();
    run.db.executeNative(
        "insert into RAPORT_KAS_BANK (ID_RAPORTU_KB, ID_FIRMY, RODZAJ, ID_RACHUNKU_KASY, NUMER, "
        "DATA_OD, DATA_DO, SALDO_POCZATKOWE, SALDO_KONCOWE, SYM_WAL) select " +
        text(id) + "," + text(kCompany) + ",'K'," + text(company.cashDesk) + ",'RK 12/2026'," +
        text(dayNumber(2026, 12, 1)) + "," + text(run.lastDay) +
        ", isnull(max(SALDO_KONCOWE),0), isnull(max(SALDO_KONCOWE),0), 'PLN' from "
        "RAPORT_KAS_BANK" +
        desk + " and DATA_DO=(select max(DATA_DO) from RAPORT_KAS_BANK" + desk + ")");
    return id;
}

// A note paid in cash on the day: the receipt, its link to the note's settlement and the cash
// report's closing balance.
void payInCash(Run& run, long long settlement, long long customer, int day,
               const std::string& amount, const std::string& number) {
    const Company& company = run.companies.at(0);
    const long long report = lastCashReport(run, day);
    const long long document = run.newId();
    run.db.executeNative(
        "insert into DOKUMENT_FINANSOWY (ID_DOKUMENTU_FINANSOWEGO, ID_FIRMY, ID_TYPU, "
        "ID_RAPORTU_KB, ID_RACHUNKU_KASY, NUMER, DATA, TYP_PLATNIKA, ID_PLATNIKA, KWOTA, "
        "KWOTA_WAL, "
        "SYM_WAL, TYTULEM, ID_UZYTKOWNIKA, TRYBREJESTRACJI, DOK_ZABLOKOWANY) values (" +
        text(document) + "," + text(kCompany) + "," + text(company.financeTypes.at("KP")) + "," +
        text(report) + "," + text(company.cashDesk) + ",'" +
        run.documentNumber(kCompany, "KP", day) + "'," + text(day) + ",'k'," + text(customer) +
        "," + amount + "," + amount + ",'PLN','Zapłata noty " + number + "',1,0,0)");
    run.db.executeNative(
        "insert into INTER_FIN_ROZRACH (ID_POZYCJI, ID_DOKUMENTU_FINANSOWEGO, ID_ROZRACHUNKU, "
        "KWOTA, KWOTA_WAL, CZY_POWSTAJE_ROZRACHUNEK, SUMA_ODSETEK, ID_NOTY) values (" +
        text(run.newId()) + "," + text(document) + "," + text(settlement) + "," + amount + "," +
        amount + ",0,0,0)");
    run.db.executeNative("update RAPORT_KAS_BANK set SALDO_KONCOWE=round(SALDO_KONCOWE+" + amount +
                         ",2) where ID_RAPORTU_KB=" + text(report));
}

void writeInterestNotes(Run& run) {
    const Company& company = run.companies.at(0);
    const long long customer = company.customers.at(0);
    BulkInsert settlements(run.db, "ROZRACHUNEK", columns::kSettlement);
    struct Note {
        const char* number;
        int day;
        double value;
        const char* paid;  // in cash on the first of December, or nothing
    };
    const int paidDay = dayNumber(2026, 12, 1);
    const Note notes[] = {{"NO 1/11/2026", run.lastDay - 45, 35.20, "35.20"},
                          {"NO 2/11/2026", run.lastDay - 40, 48.90, nullptr}};
    std::vector<std::pair<long long, const Note*>> paidNotes;
    for (const Note& note : notes) {
        const long long id = run.newId();
        const double paid = note.paid != nullptr ? std::stod(note.paid) : 0.0;
        settlements.row(id, kCompany, "n", id, note.number, note.day, note.day + 14, "k", customer,
                        "N", note.value, paid, note.value - paid, "PLN", 1.0, note.value, paid,
                        note.value - paid, 0.0, note.paid != nullptr ? paidDay : 0);
        if (note.paid != nullptr) {
            paidNotes.emplace_back(id, &note);
        }
    }
    for (const auto& [id, note] : paidNotes) {
        payInCash(run, id, customer, paidDay, note->paid, note->number);
    }
}

void writeCatalogueCases(Run& run) {
    BulkInsert menu(run.db, "INTER_RAPORTMENU", columns::kReportMenu);
    menu.row("ANAL_SPRZ", 21,
             static_cast<int>(firstNumber(
                 run, "select max(KOLEJNOSC) from INTER_RAPORTMENU where ID_MENU='ANAL_SPRZ'")) +
                 1,
             1);
    BulkInsert own(run.db, "RAPORT_UZYTKOWNIKA", {"ID_RAPORTU", "ID_UZYTKOWNIKA"});
    own.row(10, 1LL);
    own.row(34, 1LL);
    own.row(11, 2LL);
    own.row(52, 2LL);
}

}  // namespace

void generateGroupPrintCases(Run& run) {
    writeReceiptsBesideInvoices(run);
    writeInterestNotes(run);
    writeCatalogueCases(run);
}

}  // namespace qv::db::demo
