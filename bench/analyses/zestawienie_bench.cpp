// The quantity-value statement (QD 8) of a large demo database, started from the stock catalogue
// ("STAN_MAG") of the first warehouse over the whole range (2025-2026), at the full detail
// (level 0: every document row, both halves) and as the turnover summary alone (level 3). Each
// whole run goes through its dispatcher (the variant's keys, the statement through the T-SQL
// bridge, part A over the rows with each row kept, part B from the kept rows, the pages handed
// to the preview); the statement is also read alone through the free-SQL channel. The counters
// give the pages, the statement's rows (the rows the run keeps in memory) and the process's peak
// resident memory.
//
// The database is named by QV_BENCH_DB. With "--sqlite-form DIR" the program writes the run's
// statements as the bridge gives them to SQLite (8.sql) for the sqlite3 shell (with
// bench/najlepsi_odbiorcy's tsqlcollation loaded) and ends.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
    temba::parametryRaportu().KONTEKST = "STAN_MAG";
}

// The statement as the stock catalogue starts it without grouping and without services, joined
// from its pieces in their order.
std::string statement() {
    const std::string from = std::to_string(bench::k2025);
    return "select h.RODZAJ, h.KOREKTA, a.NAZWA, a.INDEKS_KATALOGOWY, j.SKROT, spp.ilosc, "
           "spp.wartosc, h.data, h.numer, h.ilosc, h.ilosc2, h.cena, h.wartosc, "
           "h.wartosc_zakupu, h.zysk, a.id_artykulu,''  , a.rodzaj from JEDNOSTKA j with "
           "(nolock)  , ARTYKUL a with (nolock) LEFT OUTER JOIN (select id_artykulu, "
           "sum(stan_na_dzien) ilosc,sum(wartosc_na_dzien) wartosc from "
           "HISTORIA_MAGAZYNU_NA_DZIEN with (nolock) where DATA < " +
           from +
           " group by id_artykulu) spp ON (a.ID_ARTYKULU = spp.ID_ARTYKULU)  LEFT OUTER JOIN "
           "HISTORIA_MAGAZYNU h with (nolock) ON (a.ID_ARTYKULU = h.ID_ARTYKULU and h.data "
           "between " +
           from + " and " + std::to_string(kEnd2026) +
           ") where a.ID_JEDNOSTKI = j.ID_JEDNOSTKI and a.id_magazynu=1 and a.rodzaj<>'Usługa' "
           "and not (spp.ILOSC=0 and spp.wartosc=0 and h.RODZAJ is null) order by  "
           "a.nazwa,a.id_artykulu, h.DATA, h.id_pozycji";
}

std::vector<std::string> statements() {
    return {"select nazwa from firma with (nolock) where id_firmy=1",
            "select * from MAGAZYN where ID_MAGAZYNU = 1", statement()};
}

double statementRows() {
    static const double rows = [] {
        auto cursor = bench::database()->run("select count(*) from (" + statement() + ") s");
        return cursor->next() ? std::stod(cursor->text(0)) : 0.0;
    }();
    return rows;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void runStatement(benchmark::State& state, const char* level) {
    setContext();
    registerAll();
    const double rows = statementRows();
    bench::PreviewedRun run;
    for (auto _ : state) {
        vorrun::INICJUJWARIANT(8, 0);
        vorrun::ZAPISZWARTOSCPARAMETRU("Szczegoly", level);
        framework::EXECQDRAP(8, 0, 1);
    }
    state.counters["pages"] = run.shownPages();
    state.counters["kept_rows"] = rows;
    state.counters["peak_MB"] = peakMegabytes();
}

void BM_QuantityValueLevel0(benchmark::State& state) {
    runStatement(state, "0");
}
void BM_QuantityValueLevel3(benchmark::State& state) {
    runStatement(state, "3");
}
void BM_QuantityValueStatementOnly(benchmark::State& state) {
    setContext();
    bench::readStatement(state, statement());
}

BENCHMARK(BM_QuantityValueLevel0)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_QuantityValueLevel3)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_QuantityValueStatementOnly)->Apply(bench::oneRunEach)->Repetitions(3);

int writeSqliteForm(const std::string& dir) {
    setContext();
    std::ofstream out(std::filesystem::path(dir) / "8.sql");
    for (const std::string& sql : statements()) {
        out << bench::database()->rewrite(sql) << ";\n";
    }
    return out ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, writeSqliteForm);
}
