// The register of financial documents of 2025 over a large demo database: the whole run (the
// statement through the T-SQL bridge, every document printed into pages, the preview handed the
// pages), and its statement alone read through the free-SQL channel.
//
// The database is named by QV_BENCH_DB. With "--sqlite-form FILE" the program writes the
// register's statement and the payers' names as the run reads them, as the bridge gives them to
// SQLite, for the sqlite3 shell (with bench/najlepsi_odbiorcy's tsqlcollation loaded), and ends.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/support/report_bench.h"
#include "finance/rej_oper_fin.h"
#include "platform/temba/globals.h"

namespace {

using namespace qv;

using bench::k2025;
using bench::kEnd2025;

void setContext() {
    bench::setReportContext();
    auto& g = temba::glo();
    g.DATA_OD = k2025;
    g.DATA_DO = kEnd2025;
    g.ZAKRESPOS = 2;
    g.DATA_OD_LOC = k2025;
    g.DATA_DO_LOC = kEnd2025;
    temba::parametryRaportu().KONTEKST = "REJ_DOK";
}

void BM_Register2025(benchmark::State& state) {
    setContext();
    bench::PreviewedRun run;
    for (auto _ : state) {
        finance::RejOperFin_Rap(1);
    }
    state.counters["pages"] = run.shownPages();
}

void BM_StatementOnly(benchmark::State& state) {
    setContext();
    const std::string sql = finance::rejOperFinSql().select;
    bench::readStatement(state, sql);
}

BENCHMARK(BM_Register2025)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_StatementOnly)->Apply(bench::oneRunEach)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--sqlite-form") {
        setContext();
        // The register, then the payers' names as the run reads them: each kind whole.
        std::ofstream out(argv[2]);
        out << bench::database()->rewrite(finance::rejOperFinSql().select) << ";\n";
        for (const char* names : {"select id_kontrahenta,nazwa,'' from kontrahent where id_firmy=1",
                                  "select id_pracownika,imie_1,nazwisko from pracownik where "
                                  "id_firmy=1"}) {
            out << bench::database()->rewrite(names) << ";\n";
        }
        return out ? 0 : 1;
        return 0;
    }
    return bench::runBenchmarks(argc, argv);
}
