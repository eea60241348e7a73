// The user ranking (QF 152) under both measures and the staff turnover (QF 153) of a large demo
// database over 2025, every kind chosen. The whole run goes through its dispatcher (the
// variant's keys, the one statement through the T-SQL bridge, the groups and totals, the pages
// handed to the preview); the statements are also read alone through the free-SQL channel.
//
// The database is named by QV_BENCH_DB. With "--sqlite-form DIR" the program writes each run's
// statements as the bridge gives them to SQLite (152d.sql, 152a.sql, 153.sql) for the sqlite3
// shell (with bench/najlepsi_odbiorcy's tsqlcollation loaded) and ends.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analyses/ranking_rap.h"
#include "bench/support/report_bench.h"
#include "framework/dispatch/dispatch.h"
#include "library/quorvane.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/variants.h"

namespace {

using namespace qv;

const char* const kKinds[] = {"Magazynowy",  "Zamówienie", "Handlowy",   "Finansowy",
                              "Rozrachunek", "Zlecenie",   "Kontrahent", "Artykuł"};

void setContext() {
    bench::setReportContext();
    auto& g = temba::glo();
    g.ID_MAGAZYNU = 1;
    g.DATA_OD = g.DATA_OD_LOC = bench::k2025;
    g.DATA_DO = g.DATA_DO_LOC = bench::kEnd2025;
    g.ZAKRESPOS = g.ZAKRESPOS_LOC = 2;
}

analyses::RankingContext context() {
    return {.idFirmy = 1,
            .idMagazynu = 1,
            .zakresPos = 2,
            .dataOd = bench::k2025,
            .dataDo = bench::kEnd2025};
}

// The statements of a run, in the order it sends them: the progress total, the view's user
// row, the company's name, then the ranking's.
std::vector<std::string> statements(char measure) {
    std::string total = "select count(*) from uzytkownik";
    std::string sql;
    if (measure == 't') {
        analyses::ObrotPracownikaVariant v;
        v.Magazynowy = v.Zamowienie = v.Handlowy = v.Finansowy = v.Rozrachunek = "1";
        sql = analyses::buildTurnoverQuery(v, context()).sql;
    } else {
        analyses::UserRankingVariant v;
        v.Magazynowy = v.Zamowienie = v.Handlowy = v.Finansowy = v.Rozrachunek = v.Zlecenie =
            v.Kontrahent = v.Artykul = "1";
        v.DodanieAktualizacja = std::string(1, measure);
        sql = measure == 'a' ? analyses::buildModificationQuery(v, context()).sql
                             : analyses::buildCreationQuery(v, context()).sql;
        total =
            "select count(*) from (select  distinct id_uzytkownika  from aktywnosc_uzytkownika "
            "where id_firmy = 1 group by id_uzytkownika) sel";
    }
    return {total, "select * from UZYTKOWNIK where ID_UZYTKOWNIKA = 1 order by ID_UZYTKOWNIKA",
            "select nazwa from firma where id_firmy=1", sql};
}

void runReport(int id, char measure) {
    vorrun::INICJUJWARIANT(id, 0);
    const int kinds = id == 153 ? 5 : 8;
    for (int i = 0; i < kinds; ++i) {
        vorrun::ZAPISZWARTOSCPARAMETRU(kKinds[i], std::string("1"));
    }
    if (id == 152) {
        vorrun::ZAPISZWARTOSCPARAMETRU("Dodanie_Aktualizacja", std::string(1, measure));
    }
    framework::EXECQFRAP(id, 0, 1);
}

void BM_Ranking(benchmark::State& state, int id, char measure) {
    setContext();
    registerAll();
    bench::PreviewedRun run;
    for (auto _ : state) {
        runReport(id, measure);
    }
    state.counters["pages"] = run.shownPages();
}

void BM_RankingStatementsOnly(benchmark::State& state, char measure) {
    setContext();
    bench::readStatements(state, statements(measure));
}

BENCHMARK_CAPTURE(BM_Ranking, created, 152, 'd')->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK_CAPTURE(BM_Ranking, modified, 152, 'a')->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK_CAPTURE(BM_Ranking, turnover, 153, 't')->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK_CAPTURE(BM_RankingStatementsOnly, created, 'd')->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK_CAPTURE(BM_RankingStatementsOnly, modified, 'a')
    ->Apply(bench::oneRunEach)
    ->Repetitions(3);
BENCHMARK_CAPTURE(BM_RankingStatementsOnly, turnover, 't')
    ->Apply(bench::oneRunEach)
    ->Repetitions(3);

int writeSqliteForm(const std::string& dir) {
    setContext();
    for (const auto& [measure, name] :
         {std::pair{'d', "152d.sql"}, std::pair{'a', "152a.sql"}, std::pair{'t', "153.sql"}}) {
        std::vector<std::string> shell;
        for (const std::string& sql : statements(measure)) {
            shell.push_back(bench::database()->rewrite(sql));
        }
        if (!bench::writeShellStatements(std::filesystem::path(dir) / name, shell, true)) {
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, writeSqliteForm);
}
