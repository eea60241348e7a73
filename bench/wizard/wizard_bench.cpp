// The report wizard at size: the spreadsheet writer with 16,000 rows of 20 labels and a caption
// row, and the result list of the demo's sales analysis (a statement like the "Analiza
// sprzedaży" template: positions grouped by category and article, the margin computed) on a
// demo database of real size. The database is named by QV_BENCH_DB (made at scale 1 in the
// temporary folder when unset).
//
// With "--sqlite-form FILE" the program writes the sales analysis' statement as the bridge gives
// it to SQLite, for the sqlite3 shell; with "--spreadsheet FILE" it writes the spreadsheet once,
// for bench/wizard/bench-wizard.sh to time against Spreadsheet::WriteExcel.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/db/demo/demo.h"
#include "platform/db/result_channel.h"
#include "platform/db/sqlite_connection.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/record_buffers.h"
#include "wizard/export.h"
#include "wizard/model.h"
#include "wizard/query.h"
#include "wizard/result_list.h"
#include "wizard/server_functions.h"

namespace qv::wizard {
namespace {

namespace fs = std::filesystem;

std::shared_ptr<db::SqliteConnection> database() {
    static std::shared_ptr<db::SqliteConnection> db = [] {
        registerWizardServerFunctions();
        const char* named = std::getenv("QV_BENCH_DB");
        fs::path path =
            named != nullptr ? fs::path(named) : fs::temp_directory_path() / "qv_wizard_bench.db";
        if (!fs::exists(path)) {
            auto made = db::SqliteConnection::open(path.string());
            db::demo::generate(*made, db::demo::Options{});
        }
        std::shared_ptr<db::SqliteConnection> connection =
            db::SqliteConnection::open(path.string());
        db::setCurrentConnection(connection);
        temba::glo().ID_FIRMY = 1;
        temba::glo().ID_MAGAZYNU = 1;
        temba::glo().ID_UZYTKOWNIKA = 1;
        temba::glo().DATA_OD = 81819;  // 2025
        temba::glo().DATA_DO = 82183;
        return connection;
    }();
    return db;
}

// The demo's sales analysis in the globals.
void salesAnalysis() {
    database();
    auto cursor = db::currentConnection()->run(
        "select ID_RAPORTU from RAPORT where NAZWA='Analiza sprzedaży (kreator)'");
    cursor->next();
    ODCZYTRAPORTU(std::stoi(cursor->text(0)));
}

// 16,000 rows of 20 columns: names with Polish letters and amounts, with a caption row.
void largeList() {
    Q1().clear();
    for (int j = 0; j < 20; ++j) {
        Q1Entry f;
        f.NAZWAPOLA = "Kolumna " + std::to_string(j + 1);
        f.MASKA = j % 2 == 0 ? "s50" : "n-14_`2";
        f.TYPDANYCH = j % 2 == 0 ? "char" : "dec";
        Q1().push_back(f);
    }
    QU1() = QU1Group{};
    QU1().EKSPORTUJNAGLOWKI = 1;
    LIS().clear();
    for (int i = 0; i < 16000; ++i) {
        LisRow row;
        row.LP = i + 1;
        for (int j = 0; j < 20; ++j) {
            row.P[j] =
                j % 2 == 0 ? "Łódź " + std::to_string(i) : std::to_string(i * 20 + j) + ".25";
        }
        LIS().push_back(std::move(row));
    }
}

bool writeSpreadsheet(const std::string& file) {
    QU1().NAZWAPLIKU = file;
    return exportResultList(true);
}

void BM_SpreadsheetWriter(benchmark::State& state) {
    largeList();
    const std::string file = (fs::temp_directory_path() / "qv_wizard_bench.xls").string();
    for (auto _ : state) {
        if (!writeSpreadsheet(file)) {
            state.SkipWithError("the spreadsheet was not written");
        }
    }
    fs::remove(file);
}
BENCHMARK(BM_SpreadsheetWriter)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5);

void BM_SalesAnalysisList(benchmark::State& state) {
    salesAnalysis();
    for (auto _ : state) {
        if (!loadResultList()) {
            state.SkipWithError("the statement did not run");
        }
    }
    state.counters["rows"] = static_cast<double>(LIS().size());
}
BENCHMARK(BM_SalesAnalysisList)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5);

int writeSqliteForm(const std::string& file) {
    salesAnalysis();
    std::ofstream(file) << database()->rewrite(GENERATEQUERY()) << ";\n";
    return 0;
}

}  // namespace
}  // namespace qv::wizard

int main(int argc, char** argv) {
    auto screen = std::make_shared<qv::win::ScriptedScreen>("");
    qv::win::ScreenScope scope(screen);
    if (argc == 3 && std::string(argv[1]) == "--sqlite-form") {
        return qv::wizard::writeSqliteForm(argv[2]);
    }
    if (argc == 3 && std::string(argv[1]) == "--spreadsheet") {
        qv::wizard::largeList();
        return qv::wizard::writeSpreadsheet(argv[2]) ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
