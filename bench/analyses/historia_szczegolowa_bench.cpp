// The detailed receipt history (QD 6, the demo's variant "Pozycje dokumentów") of a large demo
// database over one month (March 2025), from the stock catalogue of warehouse 1. The whole run
// goes through its dispatcher and chooser (the variant's keys, the statement through the T-SQL
// bridge, a line per position with the article, category and final summaries, the pages handed
// to the preview); the statement is also read alone through the free-SQL channel. The counters
// give the pages.
//
// The database is named by QV_BENCH_DB. With "--sqlite-form DIR" the program writes the run's
// statements as the bridge gives them to SQLite (6.sql) for the sqlite3 shell (with
// bench/najlepsi_odbiorcy's tsqlcollation loaded) and ends.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analyses/historia_szczegolowa.h"
#include "bench/support/report_bench.h"
#include "framework/dispatch/dispatch.h"
#include "library/quorvane.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/variants.h"

namespace {

using namespace qv;

// March 2025 as day numbers.
constexpr std::int32_t kOd = 81878;
constexpr std::int32_t kDo = 81908;

void setContext() {
    bench::setReportContext();
    auto& g = temba::glo();
    g.ID_MAGAZYNU = 1;
    g.DATA_OD = kOd;
    g.DATA_DO = kDo;
    temba::parametryRaportu().KONTEKST = "STAN_MAG";
}

// The statements of a run, in the order it sends them: the view's warehouse row, the heading's
// names, then the history's.
std::vector<std::string> statements() {
    framework::HistoryVariant v;
    v.GrupujWKategorie = 1;
    analyses::DetailedHistoryContext c;
    c.kontekst = "STAN_MAG";
    c.idMagazynu = 1;
    c.idUzytkownika = 1;
    c.dataOd = kOd;
    c.dataDo = kDo;
    return {"select * from MAGAZYN where ID_MAGAZYNU = 1 order by ID_MAGAZYNU",
            "select nazwa from firma where id_firmy=1",
            "select nazwa from magazyn where id_magazynu=1",
            analyses::historiaPrzychodowSzczegSql(v, c)};
}

void BM_ReceiptHistoryMonth(benchmark::State& state) {
    setContext();
    registerAll();
    bench::PreviewedRun run;
    for (auto _ : state) {
        vorrun::INICJUJWARIANT(6, 0);
        vorrun::ZAPISZWARTOSCPARAMETRU("Szczegoly", 0.0);
        framework::EXECQDRAP(6, 0, 1);
    }
    state.counters["pages"] = run.shownPages();
}

void BM_ReceiptHistoryMonthStatementsOnly(benchmark::State& state) {
    setContext();
    bench::readStatements(state, statements());
}

BENCHMARK(BM_ReceiptHistoryMonth)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_ReceiptHistoryMonthStatementsOnly)->Apply(bench::oneRunEach)->Repetitions(3);

int writeSqliteForm(const std::string& dir) {
    setContext();
    std::vector<std::string> shell;
    for (const std::string& sql : statements()) {
        shell.push_back(bench::database()->rewrite(sql));
    }
    return bench::writeShellStatements(std::filesystem::path(dir) / "6.sql", shell, true) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, writeSqliteForm);
}
