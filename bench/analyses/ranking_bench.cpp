// The goods ranking (VR 310) of a large demo database from the stock catalogue of the first
// warehouse, the first hundred: by storage period (the deliveries with something left) and by
// sales value over the last year. Each whole run goes through its dispatcher (the variant's
// keys, the name queries and the statement through the T-SQL bridge, the pages handed to the
// preview); the statement is also read alone through the free-SQL channel.
//
// The database is named by QV_BENCH_DB. With "--sqlite-form DIR" the program writes each run's
// statements as the bridge gives them to SQLite (310a.sql storage period, 310b.sql sales value)
// for the sqlite3 shell and ends.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "analyses/ranking_towarow.h"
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

// The statement of a ranking kind, the first hundred, highest first, as the stock catalogue of
// warehouse 1 starts it.
std::string statement(std::int32_t kind) {
    analyses::RankingVariant v;
    v.WariantRaportu = kind;
    analyses::RankingQuery q;
    q.wariant = kind;
    q.liczbaDni = 365;
    q.limit = analyses::rankingLimitText(4);
    q.warehouseCondition = analyses::rankingWarehouseCondition(v, 1, 1);
    q.listFilter = std::string(1, ' ');
    q.order = analyses::rankingSortText(kind, kind == 1 ? 106 : 100);
    return analyses::rankingTowarowSql(q);
}

std::vector<std::string> statements(std::int32_t kind) {
    return {"select * from MAGAZYN where ID_MAGAZYNU = 1",
            "select nazwa from magazyn where id_magazynu=1",
            "select nazwa from firma where id_firmy=1", statement(kind)};
}

void runRanking(benchmark::State& state, const char* kind, const char* sort) {
    setContext();
    registerAll();
    bench::PreviewedRun run;
    for (auto _ : state) {
        vorrun::INICJUJWARIANT(310, 0);
        vorrun::ZAPISZWARTOSCPARAMETRU("WariantRaportu", kind);
        vorrun::ZAPISZWARTOSCPARAMETRU("LiczbaDni", "365");
        vorrun::ZAPISZWARTOSCPARAMETRU("MaxPozycji", "4");
        vorrun::ZAPISZWARTOSCPARAMETRU("Sortowanie", sort);
        framework::EXECVRRAP(310, 0, 1);
    }
    state.counters["pages"] = run.shownPages();
}

void BM_GoodsRankingStoragePeriod(benchmark::State& state) {
    runRanking(state, "0", "100");
}
void BM_GoodsRankingSalesValue(benchmark::State& state) {
    runRanking(state, "1", "106");
}
void BM_GoodsRankingSalesValueStatementOnly(benchmark::State& state) {
    setContext();
    bench::readStatement(state, statement(1));
}

BENCHMARK(BM_GoodsRankingStoragePeriod)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_GoodsRankingSalesValue)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_GoodsRankingSalesValueStatementOnly)->Apply(bench::oneRunEach)->Repetitions(3);

// The statements for the plain sqlite3 shell: today's day number written in, the bridge's
// arithmetic as SQLite's operators and its average as SQLite's.
std::vector<std::string> forShell(const std::vector<std::string>& statements) {
    auto cursor = bench::database()->run("select cast(GetDate() as int)+36163");
    const std::string today = cursor->next() ? cursor->text(0) : "0";
    const std::string tsqlToday = "(cast( GetDate() as int)+36163)";
    std::vector<std::string> out;
    for (std::string sql : statements) {
        for (std::size_t at = sql.find(tsqlToday); at != std::string::npos;
             at = sql.find(tsqlToday)) {
            sql.replace(at, tsqlToday.size(), today);
        }
        sql = bench::database()->rewrite(sql);
        for (const auto& [function, op] : {std::pair{"tsql_add(", " + "},
                                           {"tsql_sub(", " - "},
                                           {"tsql_mul(", " * "},
                                           {"tsql_div(", " / "}}) {
            sql = bench::callsAsOperator(sql, function, op);
        }
        for (std::size_t at = sql.find("tsql_avg("); at != std::string::npos;
             at = sql.find("tsql_avg(")) {
            sql.erase(at, 5);
        }
        out.push_back(sql);
    }
    return out;
}

int writeSqliteForm(const std::string& dir) {
    setContext();
    const std::filesystem::path folder(dir);
    const bool written =
        bench::writeShellStatements(folder / "310a.sql", forShell(statements(0)), true) &&
        bench::writeShellStatements(folder / "310b.sql", forShell(statements(1)), true);
    return written ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, writeSqliteForm);
}
