// The standard sales VAT register of 2025 over a large demo database: the whole run (every
// statement through the T-SQL bridge, every document printed into pages, the preview handed the
// pages), and the main statement alone read through the free-SQL channel.
//
// The database is named by QV_BENCH_DB. With "--sqlite-form FILE" the program writes the main
// statement as the bridge gives it to SQLite, the purchase-value function replaced by its own
// query, for the sqlite3 shell (with bench/najlepsi_odbiorcy's tsqlcollation loaded), and ends.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/output_state.h"
#include "framework/report/report_devices.h"
#include "platform/db/result_channel.h"
#include "platform/db/sqlite_connection.h"
#include "platform/kit/previewer.h"
#include "platform/kit/printer.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/context.h"
#include "platform/vorrun/variants.h"
#include "registers_exports/rejestr_vat.h"

namespace {

using namespace qv;

constexpr std::int32_t k2025 = 81819;
constexpr std::int32_t kEnd2025 = 82183;

class CountingPreviewer final : public kit::Previewer {
  public:
    bool show(const kit::PageSource& pages, const kit::PreviewSettings&) override {
        shownPages = pages.size();
        return false;
    }
    std::size_t shownPages = 0;
};

std::shared_ptr<db::SqliteConnection> database() {
    static std::shared_ptr<db::SqliteConnection> db = [] {
        const char* path = std::getenv("QV_BENCH_DB");
        if (path == nullptr) {
            std::cerr << "QV_BENCH_DB names no database\n";
            std::exit(2);
        }
        return std::shared_ptr<db::SqliteConnection>(db::SqliteConnection::open(path));
    }();
    return db;
}

void setContext() {
    db::setCurrentConnection(database());
    vorrun::setContext({1, 1});
    auto& g = temba::glo();
    g.ID_FIRMY = 1;
    g.ID_UZYTKOWNIKA = 1;
    g.ID_MAGAZYNU = 1;
    g.DATA_OD = k2025;
    g.DATA_DO = kEnd2025;
    g.CUINSTANCE = std::filesystem::temp_directory_path().string();
    g.LOCALPATH = g.CUINSTANCE;
    temba::parametryRaportu().clear();
    temba::parametryRaportu().KONTEKST = "REJ_DOK";
    app::outputState().setTrybWyjscia(true);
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
    auto screen =
        std::make_shared<win::ScriptedScreen>("", win::ScriptedScreen::WhenDone::PressDefault);
    win::ScreenScope scope(screen);
    CountingPreviewer previewer;
    kit::FilePrinter printer(std::filesystem::temp_directory_path() / "qv_bench_printer");
    framework::ScopedReportDevices devices({&previewer, &printer, {}});
    for (auto _ : state) {
        wariant();
        registers::RejestrSprzedazyNONMP_Rap(1);
    }
    state.counters["pages"] = static_cast<double>(previewer.shownPages);
}

void BM_MainStatementOnly(benchmark::State& state) {
    setContext();
    const std::string sql = mainStatement();
    for (auto _ : state) {
        std::size_t rows = 0;
        auto& vax = db::VAX();
        vax.open(sql);
        while (vax.next()) {
            ++rows;
        }
        vax.close();
        state.counters["rows"] = static_cast<double>(rows);
    }
}

BENCHMARK(BM_SalesRegister2025)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(BM_MainStatementOnly)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);

int writeSqliteForm(const std::string& file) {
    std::string sql = mainStatement();
    const std::string function =
        "dbo.QF_Func_PodajWartoscZakupuDokHan(a.ID_DOKUMENTU_HANDLOWEGO,'Netto')";
    const std::string query =
        "isnull((select WARTOSC_ZAKUPU_NETTO from WARTOSC_ZAKUPU_DOKUMENTU_HANDLOWEGO where "
        "ID_DOK_HANDLOWEGO=a.ID_DOKUMENTU_HANDLOWEGO),0)";
    sql.replace(sql.find(function), function.size(), query);
    std::ofstream out(file);
    out << database()->rewrite(sql) << ";\n";
    return out ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--sqlite-form") {
        return writeSqliteForm(argv[2]);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
