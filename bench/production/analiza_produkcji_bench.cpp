// The open-production analysis over a large demo database: the whole run of report 27 for
// every open assembly order of the warehouse holding the demo's serial orders (the statement
// through the T-SQL bridge, every component row printed into pages, the preview handed the
// pages), and its statement alone read through the free-SQL channel.
//
// The database is named by QV_BENCH_DB and the warehouse by QV_BENCH_WAREHOUSE (default 2).
// With "--sqlite-form FILE" the program writes the statement as the bridge gives it to SQLite,
// for the sqlite3 shell (with bench/najlepsi_odbiorcy's tsqlcollation loaded), and ends.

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
#include "warehouse_docs/analiza_produkcji_rap.h"

namespace {

using namespace qv;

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

double warehouse() {
    const char* id = std::getenv("QV_BENCH_WAREHOUSE");
    return id != nullptr ? std::atof(id) : 2;
}

void setContext() {
    db::setCurrentConnection(database());
    vorrun::setContext({1, 1});
    auto& g = temba::glo();
    g.ID_FIRMY = 1;
    g.ID_UZYTKOWNIKA = 1;
    g.ID_MAGAZYNU = warehouse();
    g.CUINSTANCE = std::filesystem::temp_directory_path().string();
    g.LOCALPATH = g.CUINSTANCE;
    temba::parametryRaportu().clear();
    app::outputState().setTrybWyjscia(true);
}

std::string statement() {
    return warehouse_docs::analizaProdukcjiSql(warehouse(), "", "");
}

void BM_AnalysisOfAllOpenOrders(benchmark::State& state) {
    setContext();
    auto screen =
        std::make_shared<win::ScriptedScreen>("", win::ScriptedScreen::WhenDone::PressDefault);
    win::ScreenScope scope(screen);
    CountingPreviewer previewer;
    kit::FilePrinter printer(std::filesystem::temp_directory_path() / "qv_bench_printer");
    framework::ScopedReportDevices devices({&previewer, &printer, {}});
    for (auto _ : state) {
        warehouse_docs::ANALIZAPRODUKCJI_RAP(0, 1);
    }
    state.counters["pages"] = static_cast<double>(previewer.shownPages);
}

void BM_StatementOnly(benchmark::State& state) {
    setContext();
    const std::string sql = statement();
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

BENCHMARK(BM_AnalysisOfAllOpenOrders)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5);
BENCHMARK(BM_StatementOnly)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--sqlite-form") {
        setContext();
        std::ofstream(argv[2]) << database()->rewrite(statement()) << ";\n";
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
