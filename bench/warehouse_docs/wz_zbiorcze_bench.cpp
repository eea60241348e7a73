// The collective issue specification (report 47) over the first 5,000 issue notes of a large
// demo database, marked by user 1 on the warehouse-document list: the whole run (the marks
// checked, the receipt and correction check, the numbers, the grouped lines statement through
// the T-SQL bridge, every line printed into pages, the preview handed the pages).
//
// The database is named by QV_BENCH_DB; the program marks the documents itself. With
// "--sqlite-form FILE" it writes the run's statements as the bridge gives them to SQLite, for
// the sqlite3 shell (with bench/najlepsi_odbiorcy's tsqlcollation loaded), and ends.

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
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/variants.h"
#include "warehouse_docs/wz_zbiorcze_rap.h"

namespace {

using namespace qv;

constexpr int kMarked = 5000;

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

// The first issue notes of company 1 that the specification accepts, marked by user 1.
void markIssues() {
    database()->executeNative("delete from ZAZNACZONE where ID_SESJI = 1 and UZYCIE = 1");
    database()->executeNative(
        "insert into ZAZNACZONE (UZYCIE, ID_SESJI, ID) select 1, 1, d.ID_DOK_MAGAZYNOWEGO from "
        "DOKUMENT_MAGAZYNOWY d join TYP_DOKUMENTU_MAGAZYNOWEGO t on t.ID_TYPU = d.ID_TYPU where "
        "t.SYGNATURA = 'WZ' and d.ID_FIRMY = 1 and coalesce(d.DOK_KOREKTY, 0) = 0 and not "
        "exists (select 1 from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where p.ID_DOK_MAGAZYNOWEGO = "
        "d.ID_DOK_MAGAZYNOWEGO and (p.RODZAJ_POZYCJI = 'P' and p.RODZAJ_ARTYKULU <> 'O' or "
        "p.POZ_KOREKTY is not null)) order by d.ID_DOK_MAGAZYNOWEGO limit " +
        std::to_string(kMarked));
}

void setContext() {
    db::setCurrentConnection(database());
    vorrun::setContext({1, 1});
    auto& g = temba::glo();
    g.ID_FIRMY = 1;
    g.ID_UZYTKOWNIKA = 1;
    g.ID_MAGAZYNU = 1;
    g.CUINSTANCE = std::filesystem::temp_directory_path().string();
    g.LOCALPATH = g.CUINSTANCE;
    temba::parametryRaportu().clear();
    temba::parametryRaportu().KONTEKST = "QD_WZ";
    app::outputState().setTrybWyjscia(true);
}

void BM_Report47(benchmark::State& state) {
    setContext();
    auto screen =
        std::make_shared<win::ScriptedScreen>("", win::ScriptedScreen::WhenDone::PressDefault);
    win::ScreenScope scope(screen);
    CountingPreviewer previewer;
    kit::FilePrinter printer(std::filesystem::temp_directory_path() / "qv_bench_printer");
    framework::ScopedReportDevices devices({&previewer, &printer, {}});
    for (auto _ : state) {
        vorrun::INICJUJWARIANT(47, 0);
        warehouse_docs::WZ_ZbiorczeRap(1, 0);
    }
    state.counters["pages"] = static_cast<double>(previewer.shownPages);
}

// The grouped lines statement alone, read through the free-SQL channel.
void BM_LinesStatementOnly(benchmark::State& state) {
    setContext();
    const std::string sql = warehouse_docs::zbiorczeLinesSql(
        warehouse_docs::zbiorczeFragments(0, false, 0), false, 0, "a.nazwa",
        "p.ID_DOK_MAGAZYNOWEGO in (select id from zaznaczone where uzycie=1 and id_sesji=1)");
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = 0;
        vorrun::ESQL2(sql);
        while (vorrun::nextRow(db::VAX2())) {
            ++rows;
        }
        vorrun::CLOSESQL2();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

BENCHMARK(BM_Report47)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_LinesStatementOnly)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);

// The statements of a run with a new variant, in the order the run gives them.
int writeSqliteForm(const std::string& file) {
    setContext();
    const std::string marked = "(select id from zaznaczone where uzycie=1 and id_sesji=1)";
    const std::string count = "A.ID_DOK_MAGAZYNOWEGO in " + marked;
    const std::string positions = "p.ID_DOK_MAGAZYNOWEGO in " + marked;
    const std::string statements[] = {
        "select 1 from zaznaczone where uzycie=1 and id_sesji=1",
        "select numer from dokument_magazynowy where id_dok_magazynowego in " + marked,
        "select count(*) from pozycja_dokumentu_magazynowego A,dokument_magazynowy d where "
        "a.id_dok_magazynowego=d.id_dok_magazynowego and " +
            count +
            " and (A.RODZAJ_POZYCJI='P' and A.RODZAJ_ARTYKULU<>'O' or A.POZ_KOREKTY is not null "
            "or d.dok_korekty=1)",
        "select count(*) from pozycja_dokumentu_magazynowego A where " + count,
        warehouse_docs::zbiorczeLinesSql(warehouse_docs::zbiorczeFragments(0, false, 0), false, 0,
                                         "a.nazwa", positions),
    };
    std::ofstream out(file);
    for (const std::string& sql : statements) {
        out << database()->rewrite(sql) << ";\n";
    }
    return out ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--sqlite-form") {
        return writeSqliteForm(argv[2]);
    }
    markIssues();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
