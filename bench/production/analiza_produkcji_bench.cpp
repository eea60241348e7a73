// The open-production analysis over a large demo database: the whole run of report 27 for
// every open assembly order of the warehouse holding the demo's serial orders (the statement
// through the T-SQL bridge, every component row printed into pages, the preview handed the
// pages), and its statement alone read through the free-SQL channel.
//
// The database is named by QV_BENCH_DB and the warehouse by QV_BENCH_WAREHOUSE (default 2).
// With "--sqlite-form FILE" the program writes the statement as the bridge gives it to SQLite,
// for the sqlite3 shell (with bench/najlepsi_odbiorcy's tsqlcollation loaded), and ends.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/support/report_bench.h"
#include "platform/temba/globals.h"
#include "warehouse_docs/analiza_produkcji_rap.h"

namespace {

using namespace qv;

double warehouse() {
    const char* id = std::getenv("QV_BENCH_WAREHOUSE");
    return id != nullptr ? std::atof(id) : 2;
}

void setContext() {
    bench::setReportContext();
    auto& g = temba::glo();
    g.ID_MAGAZYNU = warehouse();
}

std::string statement() {
    return warehouse_docs::analizaProdukcjiSql(warehouse(), "", "");
}

void BM_AnalysisOfAllOpenOrders(benchmark::State& state) {
    setContext();
    bench::PreviewedRun run;
    for (auto _ : state) {
        warehouse_docs::ANALIZAPRODUKCJI_RAP(0, 1);
    }
    state.counters["pages"] = run.shownPages();
}

void BM_StatementOnly(benchmark::State& state) {
    setContext();
    const std::string sql = statement();
    bench::readStatement(state, sql);
}

BENCHMARK(BM_AnalysisOfAllOpenOrders)->Apply(bench::oneRunEach)->Repetitions(5);
BENCHMARK(BM_StatementOnly)->Apply(bench::oneRunEach)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--sqlite-form") {
        setContext();
        std::ofstream(argv[2]) << bench::database()->rewrite(statement()) << ";\n";
        return 0;
    }
    return bench::runBenchmarks(argc, argv);
}
