// The stocktaking printouts of the stocktaking of every article of the first warehouse of a
// large demo database ("INW 3/12/2026", made at scale 100 and above): 121 the inventory report,
// 122 the inventory report after stocktaking, 123 the stocktaking sheet priced and without
// prices ("Ceny" "bezcen", the grouped counting sheet). Each whole run goes through its
// dispatcher (the variant's keys, the header and count, the rows in the user's saved sort order
// "wg nazwy" with their article and default price, every row printed into pages, the preview
// handed the pages); the rows' statement is also read alone through the free-SQL channel.
//
// The database is named by QV_BENCH_DB. With "--sqlite-form DIR" the program writes the
// statements of each run as the bridge gives them to SQLite (121.sql, 122.sql, 123.sql,
// 123-bezcen.sql) for the sqlite3 shell (with bench/najlepsi_odbiorcy's tsqlcollation loaded),
// and the document it runs on ("ID DOCUMENT" lines in documents.txt), and ends.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/report_bench.h"
#include "framework/dispatch/dispatch.h"
#include "library/quorvane.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/variants.h"

namespace {

using namespace qv;

std::string firstValue(const std::string& sql) {
    auto cursor = bench::database()->run(sql);
    return cursor->next() ? cursor->text(0) : std::string();
}

// The stocktaking with the most rows.
const std::string& stocktaking() {
    static const std::string document = firstValue(
        "select top 1 ID_DOK_MAGAZYNOWEGO from REM_ARTYKUL group by ID_DOK_MAGAZYNOWEGO order by "
        "count(*) desc, ID_DOK_MAGAZYNOWEGO");
    return document;
}

double rowCount() {
    const std::string count =
        firstValue("select count(*) from rem_artykul where id_dok_magazynowego=" + stocktaking());
    return count.empty() ? 0.0 : std::stod(count);
}

void setContext() {
    bench::setReportContext();
    temba::glo().ID_MAGAZYNU = 1;
}

std::string header(bool withoutLocks) {
    const std::string tables = withoutLocks
                                   ? "magazyn m with (nolock),dokument_magazynowy d with (nolock)"
                                   : "magazyn m,dokument_magazynowy d";
    return "select m.nazwa,d.data,m.symbol,d.numer from " + tables +
           " where d.id_magazynu=m.id_magazynu and d.id_dok_magazynowego=" + stocktaking();
}

// The rows with their article and its default price, in the order of the names.
std::string rows() {
    return "select A.*, B.INDEKS_KATALOGOWY, B.INDEKS_HANDLOWY, B.KOD_KRESKOWY, B.PLU, "
           "C.CENA_NETTO, C.CENA_BRUTTO, C.SYM_WAL, C.KURS from REM_ARTYKUL A left outer join "
           "ARTYKUL B on (A.ID_ARTYKULU=B.ID_ARTYKULU) left outer join CENA_ARTYKULU_V C on "
           "(B.ID_ARTYKULU=C.ID_ARTYKULU and B.ID_CENY_DOM=C.ID_CENY) where "
           "A.ID_DOK_MAGAZYNOWEGO = " +
           stocktaking() + " order by A.NAZWA,A.ID_REM";
}

std::vector<std::string> statements(bool withoutLocks) {
    return {header(withoutLocks),
            "select count(*) from rem_artykul where id_dok_magazynowego=" + stocktaking(),
            "select WARTOSC from PARAMETR_OKNA where ID_UZYTKOWNIKA=1 and "
            "OKNO='Artykul_Remanentu_Brw' and KLUCZ='sortowanie'",
            rows()};
}

// The counting sheet: the rows grouped by name and unit, their stocks in the rows' units.
std::vector<std::string> countingSheetStatements() {
    return {header(false),
            "select count(*) from rem_artykul where id_dok_magazynowego=" + stocktaking(),
            "select * from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO=" + stocktaking(),
            "select a.nazwa,a.jednostka,sum(round(a.stan/(case when isnull(a.przelicznik,0)=0 "
            "then 1 else a.przelicznik end),4)) from rem_artykul a inner join artykul r on "
            "(a.id_artykulu=r.id_artykulu) where a.ID_DOK_MAGAZYNOWEGO = " +
                stocktaking() + " group by a.nazwa,a.jednostka order by a.nazwa,a.jednostka"};
}

void runReport(benchmark::State& state, double reportId, const char* prices) {
    setContext();
    registerAll();
    bench::PreviewedRun run;
    const double document = std::stod(stocktaking());
    for (auto _ : state) {
        vorrun::INICJUJWARIANT(reportId, 0);
        vorrun::ZAPISZWARTOSCPARAMETRU("Ceny", prices);
        framework::EXECQFRAP(reportId, document, 1);
    }
    state.counters["pages"] = run.shownPages();
    state.counters["rows"] = rowCount();
}

void BM_Inventory121(benchmark::State& state) {
    runReport(state, 121, "netto");
}
void BM_InventoryAfter122(benchmark::State& state) {
    runReport(state, 122, "netto");
}
void BM_StocktakingSheet123(benchmark::State& state) {
    runReport(state, 123, "netto");
}
void BM_CountingSheet123(benchmark::State& state) {
    runReport(state, 123, "bezcen");
}
void BM_RowsStatementOnly(benchmark::State& state) {
    setContext();
    bench::readStatement(state, rows());
}

BENCHMARK(BM_Inventory121)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_InventoryAfter122)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_StocktakingSheet123)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_CountingSheet123)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_RowsStatementOnly)->Apply(bench::oneRunEach)->Repetitions(3);

int writeSqliteForm(const std::string& dir) {
    setContext();
    const std::vector<std::pair<std::string, std::vector<std::string>>> runs = {
        {"121", statements(false)},
        {"122", statements(true)},
        {"123", statements(false)},
        {"123-bezcen", countingSheetStatements()}};
    for (const auto& [name, sqls] : runs) {
        std::ofstream out(std::filesystem::path(dir) / (name + ".sql"));
        for (const std::string& sql : sqls) {
            out << bench::database()->rewrite(sql) << ";\n";
        }
        if (!out) {
            return 1;
        }
    }
    std::ofstream documents(std::filesystem::path(dir) / "documents.txt");
    for (const char* report : {"121", "122", "123"}) {
        documents << report << " " << stocktaking() << "\n";
    }
    return documents ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, writeSqliteForm);
}
