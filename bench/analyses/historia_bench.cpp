// The summary receipt and issue histories of a large demo database, started from the stock
// catalogue ("STAN_MAG") of the first warehouse over the whole range (2025-2026), one line per
// article: the receipts at purchase prices, the issues at their purchase value and at the
// documents' own prices. Each whole run goes through the report procedure (the variant's keys,
// the statement through the T-SQL bridge, the lines and totals, the pages handed to the
// preview); the statement is also read alone through the free-SQL channel.
//
// The database is named by QV_BENCH_DB. With "--sqlite-form DIR" the program writes each run's
// statements as the bridge gives them to SQLite (przychody.sql, rozchody-0.sql, rozchody-2.sql)
// for the sqlite3 shell (with bench/najlepsi_odbiorcy's tsqlcollation loaded) and ends.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analyses/historia_sumaryczna.h"
#include "bench/support/report_bench.h"
#include "library/quorvane.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/variants.h"

namespace {

using namespace qv;

constexpr std::int32_t kEnd2026 = bench::kEnd2025 + 365;

// A run of the benchmark: the history, its report id and its price basis.
struct Run {
    const analyses::HistoryKind* kind;
    int report;
    std::uint8_t zakupSprzedaz;
    const char* file;
};
constexpr Run kPrzychody{&analyses::kReceiptHistory, 6, 0, "przychody.sql"};
constexpr Run kRozchodyZakup{&analyses::kIssueHistory, 7, 0, "rozchody-0.sql"};
constexpr Run kRozchodyRzeczywiste{&analyses::kIssueHistory, 7, 2, "rozchody-2.sql"};

void setContext() {
    bench::setReportContext();
    auto& g = temba::glo();
    g.ID_MAGAZYNU = 1;
    g.DATA_OD = bench::k2025;
    g.DATA_DO = kEnd2026;
    g.ZAKRESOPIS = "od 01.01.2025 do 31.12.2026";
    temba::parametryRaportu().KONTEKST = "STAN_MAG";
}

// The run's statement as the procedure builds it from the variant of one line per article.
std::string statement(const Run& run) {
    framework::HistoryVariant v;
    v.Szczegoly = 1;
    v.ZakupSprzedaz = run.zakupSprzedaz;
    analyses::HistoryContext c;
    c.kontekst = "STAN_MAG";
    c.idMagazynu = 1;
    c.idUzytkownika = 1;
    c.dataOd = bench::k2025;
    c.dataDo = kEnd2026;
    return analyses::historiaSumarycznaSql(*run.kind, v, c);
}

// Every statement of a run: the view's row, the description's names and the history's.
std::vector<std::string> statements(const Run& run) {
    return {"select * from MAGAZYN where ID_MAGAZYNU = 1",
            "select nazwa from firma where id_firmy=1",
            "select nazwa from magazyn where id_magazynu=1", statement(run)};
}

void runReport(benchmark::State& state, const Run& run) {
    setContext();
    registerAll();
    bench::PreviewedRun devices;
    for (auto _ : state) {
        vorrun::INICJUJWARIANT(run.report, 0);
        vorrun::ZAPISZWARTOSCPARAMETRU("Szczegoly", 1);
        vorrun::ZAPISZWARTOSCPARAMETRU("ZakupSprzedaz", run.zakupSprzedaz);
        if (run.kind->receipts) {
            analyses::PrzychodySumaryczne_Rap(1);
        } else {
            analyses::RozchodySumaryczne_Rap(1);
        }
    }
    state.counters["pages"] = devices.shownPages();
}

void BM_PrzychodyZakup(benchmark::State& state) {
    runReport(state, kPrzychody);
}
void BM_RozchodyZakup(benchmark::State& state) {
    runReport(state, kRozchodyZakup);
}
void BM_RozchodyRzeczywiste(benchmark::State& state) {
    runReport(state, kRozchodyRzeczywiste);
}
void BM_PrzychodyZakupStatementOnly(benchmark::State& state) {
    setContext();
    bench::readStatement(state, statement(kPrzychody));
}
void BM_RozchodyZakupStatementOnly(benchmark::State& state) {
    setContext();
    bench::readStatement(state, statement(kRozchodyZakup));
}
void BM_RozchodyRzeczywisteStatementOnly(benchmark::State& state) {
    setContext();
    bench::readStatement(state, statement(kRozchodyRzeczywiste));
}

// One run a process: compare-historia.sh times whole processes, as a user runs a report.
BENCHMARK(BM_PrzychodyZakup)->Apply(bench::oneRunEach);
BENCHMARK(BM_RozchodyZakup)->Apply(bench::oneRunEach);
BENCHMARK(BM_RozchodyRzeczywiste)->Apply(bench::oneRunEach);
BENCHMARK(BM_PrzychodyZakupStatementOnly)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_RozchodyZakupStatementOnly)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_RozchodyRzeczywisteStatementOnly)->Apply(bench::oneRunEach)->Repetitions(3);

// The arguments of each call of a function in a statement, split at the commas outside
// parentheses and quotes, and the call replaced by what `expression` makes of them.
template <class Expression>
std::string replaceCalls(std::string sql, const std::string& function, Expression expression) {
    for (std::size_t at = sql.find(function); at != std::string::npos;
         at = sql.find(function, at)) {
        std::size_t close = at + function.size();
        std::size_t from = close;
        std::vector<std::string> arguments;
        int depth = 0;
        bool quoted = false;
        for (; close < sql.size(); ++close) {
            const char c = sql[close];
            if (c == '\'') {
                quoted = !quoted;
            } else if (!quoted && c == '(') {
                ++depth;
            } else if (!quoted && c == ')' && depth-- == 0) {
                break;
            } else if (!quoted && c == ',' && depth == 0) {
                arguments.push_back(sql.substr(from, close - from));
                from = close + 1;
            }
        }
        arguments.push_back(sql.substr(from, close - from));
        const std::string replacement = expression(arguments);
        sql.replace(at, close + 1 - at, replacement);
        at += replacement.size();
    }
    return sql;
}

// The net amount of a gross one by its VAT code, as the server function computes it, in the
// shell's SQL: one rate lookup per call, as the function makes.
std::string netAmountInShell(const std::vector<std::string>& arguments) {
    return "tsql_round((" + arguments.at(0) +
           ") * 100 / (100 + coalesce((select STAWKA from STAWKA_VAT where KOD_VAT = (" +
           arguments.at(1) + ")), 0)), 2)";
}

// A chain of additions and subtractions (the bridge's tsql_addsub('-+', a, b, c)) as SQLite's
// own arithmetic: a - b + c.
std::string chainInShell(const std::vector<std::string>& arguments) {
    const std::string signs = arguments.at(0).substr(arguments.at(0).find('\'') + 1);
    std::string out = "((" + arguments.at(1) + ")";
    for (std::size_t i = 2; i < arguments.size(); ++i) {
        out += std::string(signs.at(i - 2) == '-' ? " - (" : " + (") + arguments[i] + ")";
    }
    return out + ")";
}

int writeSqliteForm(const std::string& dir) {
    setContext();
    for (const Run* run : {&kPrzychody, &kRozchodyZakup, &kRozchodyRzeczywiste}) {
        std::vector<std::string> shell;
        for (const std::string& sql : statements(*run)) {
            const std::string rewritten = replaceCalls(bench::database()->rewrite(sql),
                                                       "QD_Func_ObliczNetto(", netAmountInShell);
            shell.push_back(replaceCalls(rewritten, "tsql_addsub(", chainInShell));
        }
        if (!bench::writeShellStatements(std::filesystem::path(dir) / run->file, shell, true)) {
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, writeSqliteForm);
}
