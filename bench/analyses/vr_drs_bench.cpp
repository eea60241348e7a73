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
        "select top 1 ID_DRSPAR from POZYCJA_DRSPAR group by ID_DRSPAR order by count(*) desc, "
        "ID_DRSPAR");
    return cursor->next() ? std::stod(cursor->text(0)) : 0;
}

// The statements of a run: the user's row, the read-out's label (302), the count, the total,
// the company and the lines.
std::vector<std::string> statements(analyses::BufferMember member, double readOut) {
    analyses::BufferSelection selection;
    selection.readOut = readOut;
    const analyses::BufferStatements s = analyses::bufferReport(member).statements(selection);
    std::vector<std::string> out = {"select * from UZYTKOWNIK where ID_UZYTKOWNIKA = 1"};
    if (member == analyses::BufferMember::Rap2) {
        out.push_back(analyses::readOutLabelSql(readOut));
    }
    out.insert(out.end(), {s.count, s.total, "select nazwa from firma where id_firmy=1", s.lines});
    return out;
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

// The read-out's label in SQLite's own words (the bridge's text functions are not the shell's).
std::string shellLabel(double readOut) {
    return "select rtrim(substr(drs.ECR_NAZWA, 1, 15)) || '/' || strftime('%Y-%m-%d', "
           "'1900-01-01', (drs.data - 36163) || ' days') || ' ' || printf('%02d:%02d', "
           "(drs.godzina - 1) / 360000, (drs.godzina - 1) / 6000 % 60) from drspar drs where "
           "drs.id_drspar = " +
           std::to_string(static_cast<long long>(readOut));
}

int writeSqliteForm(const std::string& dir) {
    bench::setReportContext();
    const std::filesystem::path folder(dir);
    const double largest = largestReadOut();
    std::vector<std::string> largestRun =
        forShell(statements(analyses::BufferMember::Rap2, largest));
    largestRun[1] = shellLabel(largest);
    const bool written =
        bench::writeShellStatements(folder / "301.sql",
                                    forShell(statements(analyses::BufferMember::Rap1, 0)), true) &&
        bench::writeShellStatements(folder / "302.sql", largestRun, true);
    return written ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, writeSqliteForm);
}
