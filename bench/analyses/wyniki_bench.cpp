// The turnover summary (QD 17) of a large demo database over the whole range (2025-2026), every
// table (the variant chooses none), the issues at sale and at purchase prices. Each whole run
// goes through its dispatcher (the variant's keys, the nine statements through the T-SQL
// bridge, the tables with their totals, the pages handed to the preview); the statements are
// also read alone through the free-SQL channel. The counters give the pages.
//
// The database is named by QV_BENCH_DB. With "--sqlite-form DIR" the program writes the runs'
// statements as the bridge gives them to SQLite (17.sql at sale prices, 17z.sql at purchase
// prices) for the sqlite3 shell (with bench/najlepsi_odbiorcy's tsqlcollation loaded) and ends.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analyses/wyniki.h"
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
}

// The statements of a run, in the order it sends them: the view's company row, the company's
// name, then the tables'.
std::vector<std::string> statements(bool salePrices) {
    analyses::WynikiQuery query;
    query.company = 1;
    query.warehouse = 1;
    query.from = bench::k2025;
    query.to = kEnd2026;
    query.salePrices = salePrices;
    const analyses::WynikiStatements s = analyses::wynikiStatements(query);
    return {"select * from FIRMA where ID_FIRMY = 1 order by ID_FIRMY",
            "select case when isnull(nazwa_pelna,'')='' then nazwa else nazwa_pelna end from "
            "firma where id_firmy=1",
            s.salesByType,
            s.salesByPayment,
            s.purchasesByType,
            s.purchasesByPayment,
            s.financialOperations,
            s.receivables,
            s.liabilities,
            s.receipts,
            s.issues};
}

void runSummary(benchmark::State& state, const char* prices) {
    setContext();
    registerAll();
    bench::PreviewedRun run;
    for (auto _ : state) {
        vorrun::INICJUJWARIANT(17, 0);
        vorrun::ZAPISZWARTOSCPARAMETRU("WJakichCenach", std::string_view(prices));
        framework::EXECQDRAP(17, 0, 1);
    }
    state.counters["pages"] = run.shownPages();
}

void BM_TurnoverSummarySalePrices(benchmark::State& state) {
    runSummary(state, "s");
}
void BM_TurnoverSummaryPurchasePrices(benchmark::State& state) {
    runSummary(state, "z");
}
void BM_TurnoverSummaryStatementsOnly(benchmark::State& state) {
    setContext();
    bench::readStatements(state, statements(false));
}

BENCHMARK(BM_TurnoverSummarySalePrices)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_TurnoverSummaryPurchasePrices)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_TurnoverSummaryStatementsOnly)->Apply(bench::oneRunEach)->Repetitions(3);

// The bridge's own functions in plain SQLite for the shell: every tsql_add of these statements
// joins texts (the types' signature and name).
std::vector<std::string> forShell(const std::vector<std::string>& statements) {
    std::vector<std::string> out;
    for (const std::string& sql : statements) {
        out.push_back(bench::callsAsOperator(bench::database()->rewrite(sql), "tsql_add(", " || "));
    }
    return out;
}

int writeSqliteForm(const std::string& dir) {
    setContext();
    const std::filesystem::path folder(dir);
    const bool written =
        bench::writeShellStatements(folder / "17.sql", forShell(statements(true)), true) &&
        bench::writeShellStatements(folder / "17z.sql", forShell(statements(false)), true);
    return written ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, writeSqliteForm);
}
