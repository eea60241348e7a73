// The delivery liquidity analysis (50) of a large demo database: its larger stored analysis
// with the delivery rows under every article (a variant with "PozycjeDostaw" 1). Each whole run
// goes through its dispatcher (the variant, the statements through the T-SQL bridge, each
// article's delivery statement while the articles stay open, every line printed into pages, the
// preview handed the pages).
//
// The database is named by QV_BENCH_DB. With "--sqlite-form DIR" the program writes the run's
// statements as the bridge gives them to SQLite (50.sql: the warehouse, the count, the articles
// and every article's deliveries) for the sqlite3 shell (with bench/najlepsi_odbiorcy's
// tsqlcollation loaded) and ends.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/report_bench.h"
#include "framework/dispatch/dispatch.h"
#include "library/quorvane.h"
#include "platform/db/result_channel.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/variants.h"
#include "stock/analiza_plynnosci.h"

namespace {

using namespace qv;

std::string firstValue(const std::string& sql) {
    auto cursor = bench::database()->run(sql);
    return cursor->next() ? cursor->text(0) : std::string();
}

// The analysis with the most article rows (the first of them on a tie).
double largerAnalysis() {
    static const double id = std::stod(
        firstValue("select top 1 ID_ANALIZY from ANALIZA_PLYNNOSCI_POZ group by ID_ANALIZY order "
                   "by count(*) desc, ID_ANALIZY"));
    return id;
}

void setContext() {
    bench::setReportContext();
    temba::glo().ID_MAGAZYNU = 1;
    temba::parametryRaportu().KONTEKST = "STAN_MAG";
}

void BM_Liquidity50WithDeliveries(benchmark::State& state) {
    setContext();
    registerAll();
    bench::PreviewedRun run;
    for (auto _ : state) {
        vorrun::INICJUJWARIANT(50, 0);
        vorrun::ZAPISZWARTOSCPARAMETRU("PozycjeDostaw", "1");
        framework::EXECQDRAP(50, largerAnalysis(), 1);
    }
    state.counters["pages"] = run.shownPages();
}

BENCHMARK(BM_Liquidity50WithDeliveries)->Apply(bench::oneRunEach)->Repetitions(3);

// The run's statements: the warehouse, the count, the articles in the view's order, then each
// article's deliveries.
std::vector<std::string> statements() {
    const stock::AnalizaPlynnosciRows rows =
        stock::analizaPlynnosciRows("", "", "", largerAnalysis());
    std::vector<std::string> sql = {stock::analizaPlynnosciWarehouseSql(1),
                                    stock::analizaPlynnosciCountSql(rows),
                                    stock::analizaPlynnosciArticlesSql(rows)};
    auto articles = bench::database()->run(stock::analizaPlynnosciArticlesSql(rows));
    while (articles->next()) {
        sql.push_back(stock::analizaPlynnosciDeliveriesSql(largerAnalysis(),
                                                           db::wholeValue(articles->text(8))));
    }
    return sql;
}

int writeSqliteForm(const std::string& dir) {
    setContext();
    return bench::writeShellStatements(std::filesystem::path(dir) / "50.sql", statements()) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, writeSqliteForm);
}
