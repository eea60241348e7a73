// The statement of returns to suppliers (22 with a variant of the returns to suppliers) of a
// large demo database over every warehouse: started from the article list with a filter that
// lets every warehouse's articles through, over the whole range. Each whole run goes through
// its dispatcher (the variant, the hand-over, the statement through the T-SQL bridge, every
// line printed into pages, the preview handed the pages).
//
// The database is named by QV_BENCH_DB. With "--sqlite-form DIR" the program writes the run's
// statements as the bridge gives them to SQLite (22d.sql: the company's and the warehouse's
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

constexpr const char* kContext = "ListaArt";
constexpr const char* kEveryWarehouse = "ART:ID_MAGAZYNU>0";

void setContext() {
    bench::setReportContext();
    temba::glo().ID_MAGAZYNU = 1;
    auto& params = temba::parametryRaportu();
    params.KONTEKST = kContext;
    params.FILTR = kEveryWarehouse;
}

void BM_ReturnsToSuppliers22(benchmark::State& state) {
    setContext();
    registerAll();
    bench::PreviewedRun run;
    for (auto _ : state) {
        vorrun::INICJUJWARIANT(22, 0);
        vorrun::ZAPISZWARTOSCPARAMETRU("RodzajZwrotu", "Zwroty do dostawców");
        vorrun::ZAPISZWARTOSCPARAMETRU("DrukujIndeks", "1");
        framework::EXECQDRAP(22, 0, 1);
    }
    state.counters["pages"] = run.shownPages();
}

BENCHMARK(BM_ReturnsToSuppliers22)->Apply(bench::oneRunEach)->Repetitions(3);

// The run's statements: the company's and the warehouse's names and the statement with the
// catalogue index over an open range.
std::vector<std::string> statements() {
    analyses::ZwrotyQuery query;
    query.drukujIndeks = 1;
    query.articles = analyses::zwrotyArticles(kContext, kEveryWarehouse, "", "", 1);
    return {"select nazwa from firma where id_firmy=1",
            "select nazwa from magazyn where id_magazynu=1", analyses::zwrotyDoDostawcowSql(query)};
}

int writeSqliteForm(const std::string& dir) {
    setContext();
    return bench::writeShellStatements(std::filesystem::path(dir) / "22d.sql", statements()) ? 0
                                                                                             : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, writeSqliteForm);
}
