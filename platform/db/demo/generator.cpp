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

}  // namespace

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

namespace {

// What the cases, each made with rows of its own, state as the main stream does: a purchase
// document came in on its issue day unless it says otherwise (DATA_WPLYWU); a warehouse document
// of a trade document prices as that document does (BRUTTO_NETTO); a document whose settlement
// is paid in full is settled (ROZLICZONY) on the day of its last payment; an ordinary
// sale whose positions state their purchase prices, one base unit to a unit, has its purchase
// value. Only the rows made after the main stream (ids from `casesFrom`) are looked at.
void settleCaseDocuments(Run& run, long long casesFrom) {
    const std::string from = std::to_string(casesFrom);
    run.db.executeNative(
        "update DOKUMENT_HANDLOWY set DATA_WPLYWU = DATA_WYSTAWIENIA where "
        "ID_DOKUMENTU_HANDLOWEGO >= " +
        from + " and TYP_DOKUMENTU in ('z', 'kz') and DATA_WPLYWU is null");
    run.db.executeNative(
        "update DOKUMENT_MAGAZYNOWY set BRUTTO_NETTO = (select h.BRUTTO_NETTO from "
        "DOKUMENT_HANDLOWY h where h.ID_DOKUMENTU_HANDLOWEGO = "
        "DOKUMENT_MAGAZYNOWY.ID_DOKUMENTU_HANDLOWEGO) where ID_DOK_MAGAZYNOWEGO >= " +
        from + " and BRUTTO_NETTO is null and ID_DOKUMENTU_HANDLOWEGO > 0");
    run.db.executeNative(
        "update DOKUMENT_HANDLOWY set ROZLICZONY = 1, DATA_OST_ROZLICZENIA = p.OSTATNIA from "
        "(select r.ID_DOKUMENTU ID, max(f.DATA) OSTATNIA from INTER_FIN_ROZRACH i cross join "
        "ROZRACHUNEK r cross join DOKUMENT_FINANSOWY f where i.ID_POZYCJI >= " +
        from +
        " and r.ID_ROZRACHUNKU = i.ID_ROZRACHUNKU and f.ID_DOKUMENTU_FINANSOWEGO = "
        "i.ID_DOKUMENTU_FINANSOWEGO and r.TYP_DOK = 'h' and r.POZOSTALO = 0 group by "
        "r.ID_DOKUMENTU) p where DOKUMENT_HANDLOWY.ID_DOKUMENTU_HANDLOWEGO = p.ID and "
        "(ROZLICZONY is not 1 or DATA_OST_ROZLICZENIA is not p.OSTATNIA)");
    run.db.executeNative(
        "insert into WARTOSC_ZAKUPU_DOKUMENTU_HANDLOWEGO (ID_DOK_HANDLOWEGO, "
        "WARTOSC_ZAKUPU_NETTO) select d.ID_DOKUMENTU_HANDLOWEGO, round(sum(case when "
        "p.RODZAJ_POZYCJI = 'P' then -1 else 1 end * round(p.ILOSC * p.CENA_ZAKUPU, 2)), 2) from "
        "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p cross join DOKUMENT_HANDLOWY d where p.ID_POZ_DOK_MAG "
        ">= " +
        from +
        " and d.ID_DOKUMENTU_HANDLOWEGO = p.ID_DOK_HANDLOWEGO and d.TYP_DOKUMENTU = 's' and "
        "d.DOK_KOREKTY is null and not exists (select 1 from WARTOSC_ZAKUPU_DOKUMENTU_HANDLOWEGO "
        "w where w.ID_DOK_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO) group by "
        "d.ID_DOKUMENTU_HANDLOWEGO having min(coalesce(p.CENA_ZAKUPU, 0)) > 0 and "
        "min(coalesce(p.PRZELICZNIK, 1)) = 1 and "
        "max(coalesce(p.PRZELICZNIK, 1)) = 1");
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
            const long long casesFrom = run.nextId;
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
            generateOrderCases(run);
            generateFarmerEuCases(run);
            generateOrderReportCases(run);
            generateStockCases(run);
            generateAnalysisCases(run);
            settleArticleState(run);
            settleOpeningBalances(run);
            linkIssuesToDeliveries(run);
            generateStocktakingCases(run);
            generateTurnoverCases(run);
            settleTradeDocumentFlags(run);
            settleCaseDocuments(run, casesFrom);
            generateHistoryCases(run);
            generateBufferCases(run);
            settleWarehouseDirections(run);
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
