// The standard sales VAT register of 2025 over a large demo database: the whole run (every
// statement through the T-SQL bridge, every document printed into pages, the preview handed the
// pages), and the main statement alone read through the free-SQL channel.
//
// The database is named by QV_BENCH_DB. With "--sqlite-form FILE" the program writes the main
// statement as the bridge gives it to SQLite, the purchase-value function replaced by its own
// query, for the sqlite3 shell (with bench/najlepsi_odbiorcy's tsqlcollation loaded), and ends.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/support/report_bench.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/variants.h"
#include "registers_exports/rejestr_vat.h"

namespace {

using namespace qv;

using bench::k2025;
using bench::kEnd2025;

void setContext() {
    bench::setReportContext();
    auto& g = temba::glo();
    g.ID_MAGAZYNU = 1;
    g.DATA_OD = k2025;
    g.DATA_DO = kEnd2025;
    temba::parametryRaportu().KONTEKST = "REJ_DOK";
}

// Every warehouse and the active rates.
void wariant() {
    vorrun::INICJUJWARIANT(10, 0);
    vorrun::ZAPISZWARTOSCPARAMETRU("Magazyny", 1.0);
    vorrun::ZAPISZWARTOSCPARAMETRU("StawkiVat", 1.0);
}

registers::KontekstRejestru kontekst() {
    registers::KontekstRejestru k;
    k.kontekst = "REJ_DOK";
    k.firma = 1;
    k.uzytkownik = 1;
    k.magazyn = 1;
    k.od = k2025;
    k.doDnia = kEnd2025;
    return k;
}

std::string mainStatement() {
    registers::WariantRejestru w;
    w.Magazyny = 1;
    const auto k = kontekst();
    const auto warunki = warunkiRejestru(registers::RodzajRejestru::SprzedazNonMp, w, k);
    return zapytaniaRejestru(registers::RodzajRejestru::SprzedazNonMp, warunki, k, 0, "''").glowne;
}

void BM_SalesRegister2025(benchmark::State& state) {
    setContext();
    wariant();
    bench::PreviewedRun run;
    for (auto _ : state) {
        wariant();
        registers::RejestrSprzedazyNONMP_Rap(1);
    }
    state.counters["pages"] = run.shownPages();
}

void BM_MainStatementOnly(benchmark::State& state) {
    setContext();
    const std::string sql = mainStatement();
    bench::readStatement(state, sql);
}

BENCHMARK(BM_SalesRegister2025)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_MainStatementOnly)->Apply(bench::oneRunEach)->Repetitions(3);

int writeSqliteForm(const std::string& file) {
    std::string sql = mainStatement();
    const std::string function =
        "dbo.QF_Func_PodajWartoscZakupuDokHan(a.ID_DOKUMENTU_HANDLOWEGO,'Netto')";
    const std::string query =
        "isnull((select WARTOSC_ZAKUPU_NETTO from WARTOSC_ZAKUPU_DOKUMENTU_HANDLOWEGO where "
        "ID_DOK_HANDLOWEGO=a.ID_DOKUMENTU_HANDLOWEGO),0)";
    sql.replace(sql.find(function), function.size(), query);
    std::ofstream out(file);
    out << bench::database()->rewrite(sql) << ";\n";
    return out ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, writeSqliteForm);
}
