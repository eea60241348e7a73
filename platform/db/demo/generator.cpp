#include <cstdio>

#include "platform/db/demo/calendar.h"
#include "platform/db/demo/demo.h"
#include "platform/db/demo/generator_parts.h"
#include "platform/db/demo/packaging_cases.h"
#include "platform/db/demo/settlement_cases.h"
#include "platform/db/schema/schema.h"

namespace qv::db::demo {
namespace {

long long countRows(SqliteConnection& db, const char* table) {
    auto cursor = db.run(std::string("select count(*) from ") + table);
    return cursor->next() ? std::stoll(cursor->text(0)) : 0;
}

void countTables(Run& run) {
    Counts& c = run.counts;
    c.companies = countRows(run.db, "FIRMA");
    c.warehouses = countRows(run.db, "MAGAZYN");
    c.contractors = countRows(run.db, "KONTRAHENT");
    c.articles = countRows(run.db, "ARTYKUL");
    c.tradeDocuments = countRows(run.db, "DOKUMENT_HANDLOWY");
    c.warehouseDocuments = countRows(run.db, "DOKUMENT_MAGAZYNOWY");
    c.positions = countRows(run.db, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO");
    c.financialDocuments = countRows(run.db, "DOKUMENT_FINANSOWY");
    c.settlements = countRows(run.db, "ROZRACHUNEK");
    c.orders = countRows(run.db, "ZAMOWIENIE");
}

// Loading runs without a journal and without waiting for the disk; the usual safety comes
// back when the rows are in.
class FastLoading {
  public:
    explicit FastLoading(SqliteConnection& db) : db_(db) {
        db_.executeNative(
            "pragma journal_mode=OFF; pragma synchronous=OFF; "
            "pragma cache_size=-262144; pragma temp_store=MEMORY");
    }
    ~FastLoading() {
        try {
            db_.executeNative(
                "pragma journal_mode=DELETE; pragma synchronous=FULL; "
                "pragma cache_size=-2000");
        } catch (const Error&) {
            // The connection keeps working with the faster settings; nothing is lost.
        }
    }
    FastLoading(const FastLoading&) = delete;
    FastLoading& operator=(const FastLoading&) = delete;

  private:
    SqliteConnection& db_;
};

// What every trade document states the same way once all of them are written: the direction
// of its settlement (RODZAJ_PLAT: 1 a receivable on the sales side, -1 a payable on the
// purchase side), the currency flag 0 on a złoty document, and no correction mark (NULL) on a
// document that corrects nothing, as the statements that ask "DOK_KOREKTY is null" read it.
void settleTradeDocumentFlags(Run& run) {
    run.db.executeNative(
        "update DOKUMENT_HANDLOWY set RODZAJ_PLAT = case when TYP_DOKUMENTU in ('z', 'kz') then "
        "-1 else 1 end where RODZAJ_PLAT is null");
    run.db.executeNative("update DOKUMENT_HANDLOWY set DOK_WAL = 0 where DOK_WAL is null");
    run.db.executeNative("update DOKUMENT_HANDLOWY set DOK_KOREKTY = null where DOK_KOREKTY = 0");
}

}  // namespace

std::string Run::documentNumber(long long company, const std::string& signature, int day) {
    int year = 0;
    int month = 0;
    yearMonth(day, year, month);
    const int number = ++numbers[{company, signature, year, month}];
    char text[64];
    std::snprintf(text, sizeof text, "%s %d/%02d/%04d", signature.c_str(), number, month, year);
    return text;
}

int Run::workingDay(int from, int to) {
    const int day = static_cast<int>(random.between(from, to));
    // A Saturday moves to the Friday before it, a Sunday to the Monday after it, unless
    // that leaves the range; then the other way.
    switch (weekday(day)) {
        case 5:
            return day - 1 >= from ? day - 1 : day + 2;
        case 6:
            return day + 1 <= to ? day + 1 : day - 2;
        default:
            return day;
    }
}

Counts generate(SqliteConnection& connection, const Options& options) {
    if (options.scale < 1) {
        throw Error(1, "the demo database scale must be 1 or more");
    }
    applyTables(connection);
    if (countRows(connection, "FIRMA") > 0) {
        throw Error(1, "the database already holds companies; the demo needs an empty one");
    }
    Run run(connection, options);
    run.firstDay = dayNumber(2025, 1, 2);
    run.lastDay = dayNumber(2026, 12, 31);
    {
        FastLoading fast(connection);
        connection.executeNative("begin");
        try {
            generateDictionaries(run);
            generateContractors(run);
            generateArticles(run);
            generateDocuments(run);
            generateCatalogue(run);
            generateContractorCases(run);
            generateVirtualAccounts(run);
            generateInvoiceCases(run);
            generateRegisterCases(run);
            generateCheckJournalCases(run);
            generateWarehouseCases(run);
            generateAdvanceCases(run);
            generateWizardCases(run);
            generateFinanceCases(run);
            generateGroupPrintCases(run);
            generateReceiptCases(run);
            generateGoodsReceiptCases(run);
            generateSettlementCases(run);
            generateProductionCases(run);
            generateCorrectionCases(run);
            generatePackagingCases(run);
            generateRaksCases(run);
            generateVemorCases(run);
            settleTradeDocumentFlags(run);
            connection.executeNative("commit");
        } catch (...) {
            try {
                connection.executeNative("rollback");
            } catch (const Error&) {
                // Without a journal the rollback may be refused; the caller drops the file.
            }
            throw;
        }
        applyIndexes(connection);
        // Statistics for the query planner, so that report queries over the big tables
        // choose their indexes well.
        connection.executeNative("analyze");
    }
    countTables(run);
    return run.counts;
}

}  // namespace qv::db::demo
