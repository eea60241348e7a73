// The registers of warehouse (QD 12) and trade (QD 13) documents of a large demo database,
// started from the catalogue of document registers ("REJ_DOK") over the whole range
// (2025-2026), 12 over every warehouse of the company. Each whole run goes through its
// dispatcher (the variant's keys, the count and the main statement through the T-SQL bridge,
// one line per document, the pages handed to the preview); the main statements are also read
// alone through the free-SQL channel. The counters give the pages and the documents.
//
// The database is named by QV_BENCH_DB. With "--sqlite-form DIR" the program writes each run's
// statements as the bridge gives them to SQLite (12.sql, 13.sql) for the sqlite3 shell (with
// bench/najlepsi_odbiorcy's tsqlcollation loaded) and ends.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analyses/wykaz_dok.h"
#include "bench/support/report_bench.h"
#include "framework/dispatch/dispatch.h"
#include "library/quorvane.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/variants.h"

namespace {

using namespace qv;

constexpr std::int32_t kEnd2026 = bench::kEnd2025 + 365;

void setContext() {
    bench::setReportContext();
    auto& g = temba::glo();
    g.ID_MAGAZYNU = 1;
    g.DATA_OD = bench::k2025;
    g.DATA_DO = kEnd2026;
    temba::parametryRaportu().KONTEKST = "REJ_DOK";
}

// The statements of a run as the register sends them: the company's name, the process view's
// row, the count, the main statement (12 also the warehouse line's row).
std::vector<std::string> statements(const analyses::RegisterKind& kind) {
    analyses::RegisterLaunch launch;
    launch.catalogue = true;
    if (kind.warehouseVariant) {
        launch.warehouseCondition = analyses::warehouseCondition({1, 0}, 1, 1);
    }
    launch.dataOd = bench::k2025;
    launch.dataDo = kEnd2026;
    launch.idFirmy = 1;
    const analyses::RegisterStatements s = analyses::registerStatements(kind, launch);
    return {"select nazwa from firma where id_firmy=1",
            "select * from MAGAZYN where ID_MAGAZYNU = 1", s.count, s.main};
}

double documents(const analyses::RegisterKind& kind) {
    auto cursor = bench::database()->run(statements(kind)[2]);
    return cursor->next() ? std::stod(cursor->text(0)) : 0.0;
}

void BM_WarehouseRegisterEveryWarehouse(benchmark::State& state) {
    setContext();
    registerAll();
    bench::PreviewedRun run;
    for (auto _ : state) {
        vorrun::INICJUJWARIANT(12, 0);
        vorrun::ZAPISZWARTOSCPARAMETRU("Magazyny", "1");
        framework::EXECQDRAP(12, 0, 1);
    }
    state.counters["pages"] = run.shownPages();
    state.counters["documents"] = documents(analyses::kWykazDokMag);
}

void BM_TradeRegister(benchmark::State& state) {
    setContext();
    registerAll();
    bench::PreviewedRun run;
    for (auto _ : state) {
        framework::EXECQDRAP(13, 0, 1);
    }
    state.counters["pages"] = run.shownPages();
    state.counters["documents"] = documents(analyses::kWykazDokHandl);
}

void BM_WarehouseRegisterStatementOnly(benchmark::State& state) {
    setContext();
    bench::readStatement(state, statements(analyses::kWykazDokMag)[3]);
}

void BM_TradeRegisterStatementOnly(benchmark::State& state) {
    setContext();
    bench::readStatement(state, statements(analyses::kWykazDokHandl)[3]);
}

BENCHMARK(BM_WarehouseRegisterEveryWarehouse)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_TradeRegister)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_WarehouseRegisterStatementOnly)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_TradeRegisterStatementOnly)->Apply(bench::oneRunEach)->Repetitions(3);

int writeSqliteForm(const std::string& dir) {
    setContext();
    const std::filesystem::path folder(dir);
    return bench::writeShellStatements(folder / "12.sql", statements(analyses::kWykazDokMag)) &&
                   bench::writeShellStatements(folder / "13.sql",
                                               statements(analyses::kWykazDokHandl))
               ? 0
               : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, writeSqliteForm);
}
