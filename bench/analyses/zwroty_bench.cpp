// The statement of returns from customers (22) of a large demo database, from the stock
// catalogue ("STAN_MAG") of the first warehouse over the whole range. Each whole run goes
// through its dispatcher (the variant, the statement through the T-SQL bridge, every line
// printed into pages, the preview handed the pages).
//
// The database is named by QV_BENCH_DB. With "--sqlite-form DIR" the program writes the run's
// statements as the bridge gives them to SQLite (22.sql: the company's and the warehouse's
// names, the statement) for the sqlite3 shell (with bench/najlepsi_odbiorcy's tsqlcollation
// loaded) and ends.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analyses/zwroty.h"
#include "bench/support/report_bench.h"
#include "framework/dispatch/dispatch.h"
#include "library/quorvane.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/variants.h"

namespace {

using namespace qv;

void setContext() {
    bench::setReportContext();
    temba::glo().ID_MAGAZYNU = 1;
    temba::parametryRaportu().KONTEKST = "STAN_MAG";
}

void BM_Returns22(benchmark::State& state) {
    setContext();
    registerAll();
    bench::PreviewedRun run;
    for (auto _ : state) {
        vorrun::INICJUJWARIANT(22, 0);
        framework::EXECQDRAP(22, 0, 1);
    }
    state.counters["pages"] = run.shownPages();
}

BENCHMARK(BM_Returns22)->Apply(bench::oneRunEach)->Repetitions(3);

// The run's statements: the company's and the warehouse's names and the statement of a new
// variant (no identifier, services kept) over an open range.
std::vector<std::string> statements() {
    analyses::ZwrotyQuery query;
    query.articles = analyses::zwrotyArticles("STAN_MAG", "", "", "", 1);
    return {"select nazwa from firma where id_firmy=1",
            "select nazwa from magazyn where id_magazynu=1", analyses::zwrotyDoOdbiorcowSql(query)};
}

int writeSqliteForm(const std::string& dir) {
    setContext();
    return bench::writeShellStatements(std::filesystem::path(dir) / "22.sql", statements()) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, writeSqliteForm);
}
