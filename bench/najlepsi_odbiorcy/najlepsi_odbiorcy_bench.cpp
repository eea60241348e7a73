// The best-customers ranking over a large demo database: the whole report run (both
// statements through the T-SQL bridge, every row printed into pages, the preview handed the
// pages) for the whole range, and for the variant limited to the first ten contractors.
//
// The database is named by QV_BENCH_DB. With "--sqlite-form FILE" the program writes the
// two statements as the bridge gives them to SQLite, for the sqlite3 shell to run in
// scripts/bench-pages.sh, and ends.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/output_state.h"
#include "framework/najlepsi_odbiorcy/najlepsi_odbiorcy_rap.h"
#include "framework/report/report_devices.h"
#include "platform/db/result_channel.h"
#include "platform/db/sqlite_connection.h"
#include "platform/kit/previewer.h"
#include "platform/kit/printer.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/variants.h"

namespace {

using namespace qv;

// The preview window of a person who looks at the pages and closes it: counts them.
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
    auto& g = temba::glo();
    g.ID_FIRMY = 1;
    g.DATA_OD = 0;
    g.DATA_DO = 0;  // open end
    g.CUINSTANCE = std::filesystem::temp_directory_path().string();
    g.LOCALPATH = g.CUINSTANCE;
    app::outputState().setTrybWyjscia(true);
}

void runRanking(benchmark::State& state, int top) {
    db::setCurrentConnection(database());
    setContext();
    vorrun::INICJUJWARIANT(11, 0);
    if (top > 0) {
        vorrun::ZAPISZWARTOSCPARAMETRU("TopOK", 1.0);
        vorrun::ZAPISZWARTOSCPARAMETRU("Top", static_cast<double>(top));
    }
    auto screen =
        std::make_shared<win::ScriptedScreen>("", win::ScriptedScreen::WhenDone::PressDefault);
    win::ScreenScope scope(screen);
    CountingPreviewer previewer;
    kit::FilePrinter printer(std::filesystem::temp_directory_path() / "qv_bench_printer");
    framework::ScopedReportDevices devices({&previewer, &printer, {}});
    for (auto _ : state) {
        framework::NAJLEPSIODBIORCY_RAP(1, 0);
    }
    state.counters["pages"] = static_cast<double>(previewer.shownPages);
}

void BM_RankingWholeRange(benchmark::State& state) {
    runRanking(state, 0);
}

// The two statements alone, read row by row through the free-SQL channel as the report reads
// them: what the report adds on top is the printing.
void BM_StatementsOnly(benchmark::State& state) {
    db::setCurrentConnection(database());
    const auto sql = framework::najlepsiOdbiorcySql(false, 1, 0, 0, "", "");
    for (auto _ : state) {
        std::size_t rows = 0;
        for (const std::string* statement : {&sql.total, &sql.rows}) {
            auto& vax = db::VAX();
            vax.open(*statement);
            while (vax.next()) {
                ++rows;
            }
            vax.close();
        }
        benchmark::DoNotOptimize(rows);
    }
}

// The rows of the whole range, read once: name and turnover as the database gives them.
const std::vector<std::pair<std::string, std::string>>& rankingRows() {
    static const auto rows = [] {
        db::setCurrentConnection(database());
        const auto sql = framework::najlepsiOdbiorcySql(false, 1, 0, 0, "", "");
        std::vector<std::pair<std::string, std::string>> all;
        auto& vax = db::VAX();
        vax.open(sql.rows);
        while (vax.next()) {
            all.emplace_back(vax.value(0), vax.value(1));
        }
        vax.close();
        return all;
    }();
    return rows;
}

// The printing alone: the rows of the whole range set into the ranking's layout and printed
// band by band as the report does, without the database.
void BM_RankingPrintingOnly(benchmark::State& state) {
    const auto& rows = rankingRows();
    std::size_t pages = 0;
    std::uint64_t bytes = 0;
    for (auto _ : state) {
        report::Report r(framework::najlepsiOdbiorcyLayout());
        const Decimal suma(1000000000);
        std::int64_t lp = 0;
        for (const auto& [nazwa, obrot] : rows) {
            const Decimal value = Decimal::parse(obrot).value_or(Decimal(0)).rounded(2);
            r.set("LP", ++lp);
            r.set("NAZWAKONTRAHENTA", nazwa);
            r.set("OBROTKONTRAHENTA", value);
            r.set("PROCENTOBROTU", (Decimal::divide(value, suma, 12) * Decimal(100)).rounded(2));
            r.print("POZYCJA");
        }
        pages = r.finish().size();
        bytes = r.pages().fileSize();
    }
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["page_file_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_RankingTopTen(benchmark::State& state) {
    runRanking(state, 10);
}

BENCHMARK(BM_RankingWholeRange)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5);
BENCHMARK(BM_StatementsOnly)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5);
BENCHMARK(BM_RankingPrintingOnly)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5);
BENCHMARK(BM_RankingTopTen)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5);

// The statements of the two runs above in their SQLite form.
int writeSqliteForm(const std::string& file) {
    std::ofstream out(file);
    for (const char* top : {"", "top 10"}) {
        const auto sql = framework::najlepsiOdbiorcySql(false, 1, 0, 0, top, "");
        out << database()->rewrite(sql.total) << ";\n" << database()->rewrite(sql.rows) << ";\n";
    }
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
