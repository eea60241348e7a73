// The register of issue documents (QD 24) of a large demo database over 2025, from the report
// catalogue of warehouse 1, with the demo's variant "Wg daty dokumentu" (by date, a service
// sale's profit its net value). The whole run goes through its dispatcher (the variant's keys,
// the statement through the T-SQL bridge, a line per document, the totals, the pages handed to
// the preview); the statement is also read alone through the free-SQL channel. The counters
// give the pages.
//
// The database is named by QV_BENCH_DB. With "--sqlite-form DIR" the program writes the run's
// statements as the bridge gives them to SQLite (24.sql) for the sqlite3 shell (with
// bench/najlepsi_odbiorcy's tsqlcollation loaded) and ends.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analyses/zestaw_dok_mag.h"
#include "bench/support/report_bench.h"
#include "framework/dispatch/dispatch.h"
#include "library/quorvane.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/variants.h"

namespace {

using namespace qv;

void setContext() {
    bench::setReportContext();
    auto& g = temba::glo();
    g.ID_MAGAZYNU = 1;
    g.DATA_OD = bench::k2025;
    g.DATA_DO = bench::kEnd2025;
    temba::parametryRaportu().KONTEKST = "ANAL_SPRZ";
}

// The statements of a run, in the order it sends them: the view's warehouse row, the company's
// name, then the register's.
std::vector<std::string> statements() {
    analyses::ZestawDokMagQuery query;
    query.variant.Sortowanie = 1;
    query.variant.ZerujZyskUslug = 1;
    query.launch.catalogue = true;
    query.dataOd = bench::k2025;
    query.dataDo = bench::kEnd2025;
    query.idMagazynu = 1;
    return {"select * from MAGAZYN where ID_MAGAZYNU = 1 order by ID_MAGAZYNU",
            "select nazwa from firma where id_firmy=1", analyses::zestawDokMagSql(query)};
}

void BM_IssueRegister2025(benchmark::State& state) {
    setContext();
    registerAll();
    bench::PreviewedRun run;
    for (auto _ : state) {
        vorrun::INICJUJWARIANT(24, 0);
        vorrun::ZAPISZWARTOSCPARAMETRU("Sortowanie", 1.0);
        vorrun::ZAPISZWARTOSCPARAMETRU("ZerujZyskUslug", 1.0);
        framework::EXECQDRAP(24, 0, 1);
    }
    state.counters["pages"] = run.shownPages();
}

void BM_IssueRegister2025StatementsOnly(benchmark::State& state) {
    setContext();
    bench::readStatements(state, statements());
}

BENCHMARK(BM_IssueRegister2025)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_IssueRegister2025StatementsOnly)->Apply(bench::oneRunEach)->Repetitions(3);

int writeSqliteForm(const std::string& dir) {
    setContext();
    std::vector<std::string> shell;
    for (const std::string& sql : statements()) {
        shell.push_back(bench::database()->rewrite(sql));
    }
    return bench::writeShellStatements(std::filesystem::path(dir) / "24.sql", shell, true) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, writeSqliteForm);
}
