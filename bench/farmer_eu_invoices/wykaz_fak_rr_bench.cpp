// The list of VAT-RR invoices (QD 60) of a large demo database, started from the catalogue of
// document registers ("REJ_DOK") over 2026 with a never-saved variant (every document). The
// whole run goes through its dispatcher (the variant's key, the count and the list through the
// T-SQL bridge, the fund blocks, the pages handed to the preview); the list's statement is also
// read alone through the free-SQL channel. The counters give the pages and the rows.
//
// The database is named by QV_BENCH_DB. With "--sqlite-form DIR" the program writes the run's
// statements as the bridge gives them to SQLite (60.sql) for the sqlite3 shell (with
// bench/najlepsi_odbiorcy's tsqlcollation loaded) and ends.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/report_bench.h"
#include "farmer_eu_invoices/wykaz_fak_rr.h"
#include "framework/dispatch/dispatch.h"
#include "library/quorvane.h"
#include "platform/temba/globals.h"

namespace {

using namespace qv;

// The first and the last day of 2026, the year of the demo's VAT-RR invoices.
constexpr std::int32_t k2026 = bench::kEnd2025 + 1;
constexpr std::int32_t kEnd2026 = bench::kEnd2025 + 365;

void setContext() {
    bench::setReportContext();
    auto& g = temba::glo();
    g.ID_MAGAZYNU = 1;
    g.DATA_OD = k2026;
    g.DATA_DO = kEnd2026;
    temba::parametryRaportu().KONTEKST = "REJ_DOK";
}

// The statements of a run as the list sends them: the company's name, the process view's row,
// the count and the list.
std::vector<std::string> statements() {
    farmer_eu_invoices::WykazFakRRLaunch launch;
    launch.catalogue = true;
    launch.dataOd = k2026;
    launch.dataDo = kEnd2026;
    launch.idFirmy = 1;
    const farmer_eu_invoices::WykazFakRRStatements s =
        farmer_eu_invoices::wykazFakRRStatements(launch);
    return {"select nazwa from firma where id_firmy=1",
            "select * from MAGAZYN where ID_MAGAZYNU = 1", s.count, s.main};
}

double rows() {
    auto cursor = bench::database()->run(statements()[2]);
    return cursor->next() ? std::stod(cursor->text(0)) : 0.0;
}

void BM_WykazFakRR(benchmark::State& state) {
    setContext();
    registerAll();
    bench::PreviewedRun run;
    for (auto _ : state) {
        framework::EXECQDRAP(60, 0, 1);
    }
    state.counters["pages"] = run.shownPages();
    state.counters["rows"] = rows();
}

void BM_WykazFakRRStatementOnly(benchmark::State& state) {
    setContext();
    bench::readStatement(state, statements()[3]);
}

BENCHMARK(BM_WykazFakRR)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_WykazFakRRStatementOnly)->Apply(bench::oneRunEach)->Repetitions(3);

int writeSqliteForm(const std::string& dir) {
    setContext();
    return bench::writeShellStatements(std::filesystem::path(dir) / "60.sql", statements()) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, writeSqliteForm);
}
