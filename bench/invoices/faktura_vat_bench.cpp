// The VAT invoice printout of one long invoice: the demo company's net invoice with another
// payer and packaging, its positions repeated up to 200, 500, 1,000 and 2,000 rows, run whole
// (statements, every row and its continuation lines printed into pages, the VAT summary, the
// preview handed the pages). The counters give the pages and the time per position, which
// should stay flat as the invoice grows.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/output_state.h"
#include "framework/report/report_devices.h"
#include "invoices/faktura_vat_rap.h"
#include "platform/db/demo/demo.h"
#include "platform/db/result_channel.h"
#include "platform/db/sqlite_connection.h"
#include "platform/kit/previewer.h"
#include "platform/kit/printer.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/variants.h"

namespace {

using namespace qv;

constexpr long long kInvoice = 990000000;

// A person who looks at the pages and closes the preview: counts them.
class CountingPreviewer final : public kit::Previewer {
  public:
    bool show(const kit::PageSource& pages, const kit::PreviewSettings&) override {
        shownPages = pages.size();
        return false;
    }
    void showText(const std::string&) override {}
    std::size_t shownPages = 0;
};

std::string firstValue(db::SqliteConnection& db, const std::string& sql) {
    auto cursor = db.run(sql);
    return cursor->next() ? cursor->text(0) : std::string();
}

// The columns of a table, joined with ",", with one replaced by an expression.
std::string columnsOf(db::SqliteConnection& db, const std::string& table,
                      const std::vector<std::pair<std::string, std::string>>& replaced) {
    std::string out;
    // The stored columns only: a generated column takes no value.
    auto cursor = db.runPrepared("select name from pragma_table_info('" + table + "')", {});
    while (cursor->next()) {
        std::string column = cursor->text(0);
        for (const auto& [name, expression] : replaced) {
            if (column == name) {
                column = expression;
            }
        }
        out += (out.empty() ? "" : ",") + column;
    }
    return out;
}

// The demo database with one more invoice: the net case's header and its goods positions
// repeated to `positions` rows, with its VAT rows.
std::shared_ptr<db::SqliteConnection> databaseWith(int positions) {
    std::shared_ptr<db::SqliteConnection> db = db::SqliteConnection::open(":memory:");
    db::demo::generate(*db, db::demo::Options{});
    const std::string model = firstValue(
        *db,
        "select min(d.ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY d join "
        "TYP_DOKUMENTU_HANDLOWEGO t on t.ID_TYPU = d.ID_TYPU where d.ID_FIRMY = 1 and "
        "t.SYGNATURA = 'FV' and d.BRUTTO_NETTO = 'Netto' and d.ID_PLATNIKA <> d.ID_KONTRAHENTA");
    const std::string id = std::to_string(kInvoice);
    db->executeNative("insert into DOKUMENT_HANDLOWY select " +
                      columnsOf(*db, "DOKUMENT_HANDLOWY",
                                {{"ID_DOKUMENTU_HANDLOWEGO", id},
                                 {"ID_OSTATNIEJ_WERSJI", id},
                                 {"NUMER", "'FV 2000/12/2026'"}}) +
                      " from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO=" + model);
    db->executeNative(
        "create temp table WZOR as select row_number() over (order by ID_POZ_DOK_MAG) - 1 as K, "
        "* from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where RODZAJ_ARTYKULU <> 'O' and "
        "ID_DOK_HANDLOWEGO=" +
        model);
    const std::string count = firstValue(*db, "select count(*) from WZOR");
    db->executeNative(
        "with recursive N(I) as (select 0 union all select I + 1 from N where I + 1 < " +
        std::to_string(positions) + ") insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO select " +
        columnsOf(
            *db, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
            {{"ID_POZ_DOK_MAG", id + " + 1 + N.I"}, {"ID_DOK_HANDLOWEGO", id}, {"LP", "N.I + 1"}}) +
        " from N join WZOR on WZOR.K = N.I % " + count);
    db->executeNative(
        "insert into INTER_DOKH_VAT (ID_DOKUMENTU_HANDLOWEGO, KOD_VAT, NETTO, VAT, NETTO_WAL, "
        "VAT_WAL) select " +
        id +
        ", p.KOD_VAT, p.N, round(p.N * s.STAWKA / 100, 2), p.N, round(p.N * s.STAWKA / 100, 2) "
        "from (select KOD_VAT, sum(WARTOSC_NETTO) as N from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where "
        "ID_DOK_HANDLOWEGO=" +
        id + " group by KOD_VAT) p join STAWKA_VAT s on s.KOD_VAT = p.KOD_VAT");
    return db;
}

void BM_FakturaVat(benchmark::State& state) {
    const int positions = static_cast<int>(state.range(0));
    db::setCurrentConnection(databaseWith(positions));
    auto& g = temba::glo();
    g = temba::GLO{};
    g.ID_FIRMY = 1;
    g.ID_MAGAZYNU = 1;
    g.ILOSCKOPII = 1;
    g.WAL_BAZOWA = "PLN";
    g.CUINSTANCE = std::filesystem::temp_directory_path().string();
    g.LOCALPATH = g.CUINSTANCE;
    app::outputState().setTrybWyjscia(true);
    vorrun::INICJUJWARIANT(1, 0);
    vorrun::ZAPISZWARTOSCPARAMETRU("DrukujIKat", 1.0);
    vorrun::ZAPISZWARTOSCPARAMETRU("DrukujDM", 1.0);
    auto screen =
        std::make_shared<win::ScriptedScreen>("", win::ScriptedScreen::WhenDone::PressDefault);
    win::ScreenScope scope(screen);
    CountingPreviewer previewer;
    kit::FilePrinter printer(std::filesystem::temp_directory_path() / "qv_bench_printer");
    framework::ScopedReportDevices devices({&previewer, &printer, {}});
    for (auto _ : state) {
        invoices::FakturaVAT_Rap(1, static_cast<double>(kInvoice));
    }
    state.counters["pages"] = static_cast<double>(previewer.shownPages);
    state.counters["positions"] = positions;
    state.counters["per_position"] = benchmark::Counter(
        positions, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    db::VAX().close();
    db::setCurrentConnection(nullptr);
}

BENCHMARK(BM_FakturaVat)
    ->Arg(200)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
