// The cash-register sales buffers of a large demo database: the shortages over every read-out
// (VR 301, started with no list filter) and over the read-out with the most lines (302). Each
// whole run goes through its dispatcher (the count, the total, the company and the lines
// through the T-SQL bridge, the pages handed to the preview).
//
// The database is named by QV_BENCH_DB. With "--sqlite-form DIR" the program writes each run's
// statements as the bridge gives them to SQLite (301.sql, 302.sql) for the sqlite3 shell and
// ends.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "analyses/vr_drs_pozycje.h"
#include "bench/support/report_bench.h"
#include "framework/dispatch/dispatch.h"
#include "library/quorvane.h"
#include "platform/temba/globals.h"

namespace {

using namespace qv;

// The read-out with the most lines.
double largestReadOut() {
    auto cursor = bench::database()->run(
        "select ID_DRSPAR from POZYCJA_DRSPAR group by ID_DRSPAR order by count(*) desc, "
        "ID_DRSPAR limit 1");
    return cursor->next() ? std::stod(cursor->text(0)) : 0;
}

// The statements of a run: the user's row, the count, the total, the company and the lines.
std::vector<std::string> statements(analyses::BufferMember member, double readOut) {
    analyses::BufferSelection selection;
    selection.readOut = readOut;
    const analyses::BufferStatements s = analyses::bufferReport(member).statements(selection);
    return {"select * from UZYTKOWNIK where ID_UZYTKOWNIKA = 1", s.count, s.total,
            "select nazwa from firma where id_firmy=1", s.lines};
}

void runBuffer(benchmark::State& state, double reportId, double readOut) {
    bench::setReportContext();
    registerAll();
    bench::PreviewedRun run;
    for (auto _ : state) {
        framework::EXECVRRAP(reportId, readOut, 1);
    }
    state.counters["pages"] = run.shownPages();
}

void BM_SalesBufferEveryReadOut(benchmark::State& state) {
    runBuffer(state, 301, 0);
}
void BM_SalesBufferLargestReadOut(benchmark::State& state) {
    bench::setReportContext();
    runBuffer(state, 302, largestReadOut());
}
void BM_SalesBufferEveryReadOutLinesOnly(benchmark::State& state) {
    bench::setReportContext();
    bench::readStatement(state, statements(analyses::BufferMember::Rap1, 0).back());
}

BENCHMARK(BM_SalesBufferEveryReadOut)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_SalesBufferLargestReadOut)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_SalesBufferEveryReadOutLinesOnly)->Apply(bench::oneRunEach)->Repetitions(3);

// The statements for the plain sqlite3 shell: the bridge's arithmetic as SQLite's operators.
std::vector<std::string> forShell(const std::vector<std::string>& statements) {
    std::vector<std::string> out;
    for (const std::string& statement : statements) {
        std::string sql = bench::database()->rewrite(statement);
        for (const auto& [function, op] : {std::pair{"tsql_add(", " + "},
                                           {"tsql_sub(", " - "},
                                           {"tsql_mul(", " * "},
                                           {"tsql_div(", " / "}}) {
            sql = bench::callsAsOperator(sql, function, op);
        }
        out.push_back(sql);
    }
    return out;
}

int writeSqliteForm(const std::string& dir) {
    bench::setReportContext();
    const std::filesystem::path folder(dir);
    const bool written =
        bench::writeShellStatements(folder / "301.sql",
                                    forShell(statements(analyses::BufferMember::Rap1, 0)), true) &&
        bench::writeShellStatements(
            folder / "302.sql",
            forShell(statements(analyses::BufferMember::Rap2, largestReadOut())), true);
    return written ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, writeSqliteForm);
}
