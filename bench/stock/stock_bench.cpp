// The stock level report (21) over every article of the first warehouse of a large demo database:
// (a) on a stock day with both purchase values, grouped by category (the variant "Stan na dzień z
// wartościami zakupu"), (b) the current stock with the delivery lines ("Stan aktualny z
// dostawami"); and the price-change protocol (190) of "PRZ 3/12/2026", both price kinds of every
// article of the first company. Each whole run goes through its dispatcher (the variant, the
// statements through the T-SQL bridge, every line printed into pages, the preview handed the
// pages).
//
// The database is named by QV_BENCH_DB. With "--sqlite-form DIR" the program writes the
// statements of each run as the bridge gives them to SQLite (21a.sql, 21b.sql, 190.sql) for the
// sqlite3 shell (with bench/najlepsi_odbiorcy's tsqlcollation loaded) and ends; in 21b.sql every
// article's delivery lines are the statement the delivery function runs for it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/report_bench.h"
#include "framework/dispatch/dispatch.h"
#include "library/quorvane.h"
#include "platform/db/stock_routines.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/variants.h"
#include "stock/przecena_rap.h"
#include "stock/stan_magazynu_params.h"
#include "stock/stan_magazynu_sql.h"

namespace {

using namespace qv;

constexpr double kWarehouse = 1;
constexpr const char* kOnADay = "Stan na dzień z wartościami zakupu";
constexpr const char* kWithDeliveries = "Stan aktualny z dostawami";

std::string firstValue(const std::string& sql) {
    auto cursor = bench::database()->run(sql);
    return cursor->next() ? cursor->text(0) : std::string();
}

double variantOf(const char* name) {
    return std::stod(firstValue("select ID_WARIANTU from WARIANT where ID_RAPORTU=21 and NAZWA=" +
                                db::sqlText(name)));
}

const std::string& benchPriceChange() {
    static const std::string id =
        firstValue("select ID_PRZECENY from PRZECENA where NUMER='PRZ 3/12/2026'");
    return id;
}

// Today as the report takes it for the current stock (the delivery lines' day): days since 28
// December 1800.
std::int32_t today() {
    using namespace std::chrono;
    const sys_days now = floor<days>(system_clock::now());
    return static_cast<std::int32_t>((now - sys_days(year(1800) / December / 28)).count());
}

void setContext() {
    bench::setReportContext();
    auto& g = temba::glo();
    g.ID_MAGAZYNU = kWarehouse;
    g.WAL_BAZOWA = "PLN";
    g.ILOSCKOPII = 1;
}

void runStockLevel(benchmark::State& state, const char* variant) {
    setContext();
    registerAll();
    bench::PreviewedRun run;
    const double id = variantOf(variant);
    for (auto _ : state) {
        temba::parametryRaportu().clear();
        temba::parametryRaportu().KONTEKST = "STAN_MAG";
        vorrun::INICJUJWARIANT(21, id);
        framework::EXECQDRAP(21, 0, 1);
    }
    state.counters["pages"] = run.shownPages();
}

void BM_StockOnADay21(benchmark::State& state) {
    runStockLevel(state, kOnADay);
}
void BM_StockWithDeliveries21(benchmark::State& state) {
    runStockLevel(state, kWithDeliveries);
}

void BM_PriceChange190(benchmark::State& state) {
    setContext();
    registerAll();
    bench::PreviewedRun run;
    for (auto _ : state) {
        vorrun::INICJUJWARIANT(190, 0);
        framework::EXECQFRAP(190, std::stod(benchPriceChange()), 1);
    }
    state.counters["pages"] = run.shownPages();
}

BENCHMARK(BM_StockOnADay21)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_StockWithDeliveries21)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_PriceChange190)->Apply(bench::oneRunEach)->Repetitions(3);

// The stock level report's data statements of a run: the company's name, the warehouse, the
// count and the article statement of the variant (the right "ArtykCenOZ" held).
std::vector<std::string> stockStatements(const stock::StanMagazynuParams& par) {
    stock::StanMagazynuContext context;
    context.kontekst = "STAN_MAG";
    context.idMagazynu = kWarehouse;
    context.prawoCenZakupu = true;
    return {"select nazwa from firma with (nolock) where id_firmy=1",
            "select * from MAGAZYN where ID_MAGAZYNU=1", stock::stanMagazynuCount(kWarehouse),
            stock::stanMagazynuStatement(par, context)};
}

stock::StanMagazynuParams onADay() {
    stock::StanMagazynuParams par;
    par.STAN_NA_DZIEN = "Na wybrany dzień";
    par.DATA_STANU = std::stoi(firstValue(
        "select p.WARTOSC from WARIANT_PARAMETR p inner join WARIANT w on (w.ID_WARIANTU = "
        "p.ID_WARIANTU) where w.ID_RAPORTU=21 and w.NAZWA=" +
        db::sqlText(kOnADay) + " and p.KLUCZ='Data_stanu'"));
    par.DRUKUJ_WARTOSC_ZAKUPU_R = 1;
    par.DRUKUJ_WARTOSC_ZAKUPU_E = 1;
    par.GRUPUJ_KATEGORIE = 1;
    return par;
}

stock::StanMagazynuParams withDeliveries() {
    stock::StanMagazynuParams par;
    par.DRUKUJ_WARTOSC_ZAKUPU_R = 1;
    par.ROZBIJAJ_NA_DOSTAWY = 1;
    return par;
}

// Each article's delivery statement as the function runs it, the article and the day written in.
std::vector<std::string> deliveryStatements(std::int32_t day) {
    std::vector<std::string> sql;
    auto articles = bench::database()->run(
        "select id_artykulu from artykul where id_magazynu=1 and rodzaj <>'Usługa'");
    while (articles->next()) {
        std::string statement = db::kRozchodyDostawStatement;
        for (const auto& [mark, value] :
             {std::pair<std::string, std::string>{"?1", articles->text(0)},
              {"?2", std::to_string(day)}}) {
            for (auto at = statement.find(mark); at != std::string::npos;
                 at = statement.find(mark, at)) {
                statement.replace(at, mark.size(), value);
            }
        }
        sql.push_back(statement);
    }
    return sql;
}

// The protocol's statements: the change's row, the warehouse text, the count and the lines of
// the default variant (net prices, by name, every price list, no identifier).
std::vector<std::string> priceChangeStatements() {
    const double change = std::stod(benchPriceChange());
    return {"select * from PRZECENA where ID_PRZECENY=" + benchPriceChange(),
            stock::przecenaWarehouseSql(change), stock::przecenaCountSql(change),
            stock::przecenaLinesSql(change, stock::przecenaIdentifier("brak").column, 0, 0,
                                    stock::przecenaOrder("nazwa"))};
}

int writeSqliteForm(const std::string& dir) {
    setContext();
    const std::filesystem::path folder(dir);
    // The run with the delivery lines: the report's statements, then every article's delivery
    // statement, which is SQLite's own already.
    const bool written =
        bench::writeShellStatements(folder / "21a.sql", stockStatements(onADay())) &&
        bench::writeShellStatements(folder / "21b.sql", stockStatements(withDeliveries())) &&
        bench::writeShellStatements(folder / "21b.sql", deliveryStatements(today()), true, true) &&
        bench::writeShellStatements(folder / "190.sql", priceChangeStatements());
    return written ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, writeSqliteForm);
}
