// The register of financial documents of 2025 over a large demo database: the whole run (the
// statement through the T-SQL bridge, every document printed into pages, the preview handed the
// pages), and its statement alone read through the free-SQL channel.
//
// The database is named by QV_BENCH_DB. With "--sqlite-form FILE" the program writes the
// register's statement for the sqlite3 shell (with bench/najlepsi_odbiorcy's tsqlcollation
// loaded) and ends.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/output_state.h"
#include "finance/rej_oper_fin.h"
#include "framework/report/report_devices.h"
#include "platform/db/result_channel.h"
#include "platform/db/sqlite_connection.h"
#include "platform/kit/previewer.h"
#include "platform/kit/printer.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/context.h"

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
    g.DATA_OD = k2025;
    g.DATA_DO = kEnd2025;
    g.ZAKRESPOS = 2;
    g.DATA_OD_LOC = k2025;
    g.DATA_DO_LOC = kEnd2025;
    g.CUINSTANCE = std::filesystem::temp_directory_path().string();
    g.LOCALPATH = g.CUINSTANCE;
    temba::parametryRaportu().clear();
    temba::parametryRaportu().KONTEKST = "REJ_DOK";
    app::outputState().setTrybWyjscia(true);
}

void BM_Register2025(benchmark::State& state) {
    setContext();
    auto screen =
        std::make_shared<win::ScriptedScreen>("", win::ScriptedScreen::WhenDone::PressDefault);
    win::ScreenScope scope(screen);
    CountingPreviewer previewer;
    kit::FilePrinter printer(std::filesystem::temp_directory_path() / "qv_bench_printer");
    framework::ScopedReportDevices devices({&previewer, &printer, {}});
    for (auto _ : state) {
        finance::RejOperFin_Rap(1);
    }
    state.counters["pages"] = static_cast<double>(previewer.shownPages);
}

void BM_StatementOnly(benchmark::State& state) {
    setContext();
    const std::string sql = finance::rejOperFinSql().select;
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

BENCHMARK(BM_Register2025)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(BM_StatementOnly)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--sqlite-form") {
        setContext();
        std::ofstream(argv[2]) << finance::rejOperFinSql().select << ";\n";
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
