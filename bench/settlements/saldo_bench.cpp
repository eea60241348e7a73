// The settlement balances (report 104, the contractor balance of the company's whole demo
// period) and the balance-sheet list (report 106, every settlement of the company) over a large
// demo database: each whole run (statements through the T-SQL bridge, every payer printed into
// pages, the preview handed the pages).
//
// The database is named by QV_BENCH_DB. With "--sqlite-form DIR" the program writes the
// statements of each report as the bridge gives them to SQLite (104.sql, 106.sql) for the
// sqlite3 shell (with bench/najlepsi_odbiorcy's tsqlcollation loaded), and ends.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/output_state.h"
#include "bench/support/report_bench.h"
#include "framework/report/report_devices.h"
#include "platform/db/result_channel.h"
#include "platform/db/sqlite_connection.h"
#include "platform/kit/previewer.h"
#include "platform/kit/printer.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/context.h"
#include "platform/vorrun/variants.h"
#include "settlements/rozrachunki.h"
#include "settlements/saldo.h"

namespace {

using namespace qv;

constexpr std::int32_t kFirst = 81818;  // 1 January 2025
constexpr std::int32_t kLast = 82547;   // 31 December 2026

class CountingPreviewer final : public kit::Previewer {
  public:
    bool show(const kit::PageSource& pages, const kit::PreviewSettings&) override {
        shownPages = pages.size();
        return false;
    }
    void showText(const std::string&) override {}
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
    g.DATA_OD = kFirst;
    g.DATA_DO = kLast;
    g.ZAKRESOPIS = "01.01.2025 - 31.12.2026";
    g.WAL_BAZOWA = "PLN";
    g.CUINSTANCE = std::filesystem::temp_directory_path().string();
    g.LOCALPATH = g.CUINSTANCE;
    temba::parametryRaportu().clear();
    temba::parametryRaportu().KONTEKST = "ZEST_FIN";
    app::outputState().setTrybWyjscia(true);
}

template <class Report>
void runReport(benchmark::State& state, double reportId, Report report) {
    setContext();
    auto screen =
        std::make_shared<win::ScriptedScreen>("", win::ScriptedScreen::WhenDone::PressDefault);
    win::ScreenScope scope(screen);
    CountingPreviewer previewer;
    kit::FilePrinter printer(std::filesystem::temp_directory_path() / "qv_bench_printer");
    framework::ScopedReportDevices devices({&previewer, &printer, {}});
    for (auto _ : state) {
        vorrun::INICJUJWARIANT(reportId, 0);
        report(1);
    }
    state.counters["pages"] = static_cast<double>(previewer.shownPages);
}

void BM_Saldo104(benchmark::State& state) {
    runReport(state, 104, settlements::Saldo_rozliczen_Rap);
}

void BM_Bilansowka106(benchmark::State& state) {
    runReport(state, 106, settlements::Rozrachunki_bilansowka_RapOld);
}

BENCHMARK(BM_Saldo104)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_Bilansowka106)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);

// The bridge's own functions in plain SQLite for the shell: every tsql_add of these statements
// joins texts (||) and every tsql_sub subtracts numbers.
std::string forShell(const std::string& sql) {
    return bench::callsAsOperator(bench::callsAsOperator(sql, "tsql_add(", " || "), "tsql_sub(",
                                  " - ");
}

int writeSqliteForm(const std::filesystem::path& dir) {
    setContext();
    settlements::BalanceLaunch launch;
    launch.kontekst = "ZEST_FIN";
    launch.zakresOpis = temba::glo().ZAKRESOPIS;
    launch.dataOd = kFirst;
    launch.dataDo = kLast;
    launch.firma = 1;
    const auto s = settlements::balanceCondition(launch);
    const auto o = settlements::openingCondition(s.s, false, kLast);
    std::ofstream saldo(dir / "104.sql");
    for (char kind : {'k', 'p', 'u'}) {
        saldo << forShell(
                     database()->rewrite(settlements::balanceSql(kind, 0, s.s, o.o, std::nullopt)))
              << ";\n";
    }
    // 106: the three sections (the contractors' with their first contact's telephone).
    const std::string c = "A.ID_FIRMY=1 and A.RODZAJ<>'P'";
    std::ofstream lista(dir / "106.sql");
    for (std::size_t section = 0; section < 3; ++section) {
        lista << forShell(database()->rewrite(
                     settlements::bilansowkaSql(section, c, settlements::listColumns(false))))
              << ";\n";
    }
    return saldo && lista ? 0 : 1;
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
