// The standard sales VAT register of 2025 over a large demo database: the whole run (every
// statement through the T-SQL bridge, every document printed into pages, the preview handed the
// pages), and the main statement alone read through the free-SQL channel.
//
// The database is named by QV_BENCH_DB. With "--sqlite-form FILE" the program writes the run's
// statements as the bridge gives them to SQLite (the main one with the purchase-value function
// replaced by its own query, the rate columns' widths, the payers' addresses), for the sqlite3
// shell (with bench/najlepsi_odbiorcy's tsqlcollation loaded), and ends.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/report_bench.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/variants.h"
#include "registers_exports/adresy_platnikow.h"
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

registers::ZapytaniaRejestru statements(registers::WarunkiRejestru* warunkiRunu = nullptr) {
    registers::WariantRejestru w;
    w.Magazyny = 1;
    const auto k = kontekst();
    const auto warunki = warunkiRejestru(registers::RodzajRejestru::SprzedazNonMp, w, k);
    if (warunkiRunu != nullptr) {
        *warunkiRunu = warunki;
    }
    return zapytaniaRejestru(registers::RodzajRejestru::SprzedazNonMp, warunki, k, 0, "''");
}

std::string mainStatement() {
    return statements().glowne;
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

// The widths' totals with SQLite's own rounding and text, for the shell, which has not the
// bridge's functions: the same pass over the same rows.
std::string plainSums(std::string sql) {
    const std::vector<std::pair<std::string, std::string>> plain{
        {"tsql_convert('varchar', 30, NULL, tsql_convert('decimal', 16, 2, ", "round("},
        {"END), NULL), NULL)", "END), 2)"},
        {"tsql_round(", "round("}};
    for (const auto& [bridge, own] : plain) {
        for (std::size_t at = 0; (at = sql.find(bridge, at)) != std::string::npos;) {
            sql.replace(at, bridge.size(), own);
            at += own.size();
        }
    }
    return sql;
}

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
    // The run's other passes: the rate columns' widths and the payers' addresses.
    registers::WarunkiRejestru warunki;
    const auto run = statements(&warunki);
    std::vector<std::string> kody;
    for (auto rows = bench::database()->run(
             "select kod_vat from stawka_vat where aktywny=1 order by stawka desc,kod_vat");
         rows->next() && kody.size() < registers::kMaxStawek;) {
        kody.push_back(rows->text(0));
    }
    if (!kody.empty()) {
        out << plainSums(bench::database()->rewrite(
                   zapytanieSzerokosci(registers::RodzajRejestru::SprzedazNonMp, warunki, kody)))
            << ";\n";
    }
    out << bench::database()->rewrite(registers::zapytanieAdresow(run.platnicy)) << ";\n";
    return out ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, writeSqliteForm);
}
