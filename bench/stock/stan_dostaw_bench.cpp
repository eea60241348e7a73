// The state of deliveries (QD 59) of a large demo database, started from the stock catalogue
// ("STAN_MAG") of the first warehouse over the whole date range, grouped by category at
// purchase prices (a variant that never saved a key). The whole run goes through its
// dispatcher (the variant's keys, the statement through the T-SQL bridge with the delivery
// function computing every receipt, every row printed into pages, the pages handed to the
// preview); the statement is also read alone through the free-SQL channel.
//
// The database is named by QV_BENCH_DB. With "--sqlite-form DIR" the program writes the run's
// statements as SQLite runs them (59.sql) for the sqlite3 shell (with bench/najlepsi_odbiorcy's
// tsqlcollation loaded) and ends: the delivery function's per-receipt reads there are one
// derived table giving the same rows.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/report_bench.h"
#include "framework/dispatch/dispatch.h"
#include "library/quorvane.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/variants.h"
#include "stock/stan_dostaw.h"

namespace {

using namespace qv;

constexpr std::int32_t kWarehouse = 1;
constexpr const char* kFunctionCall = "QF_Func_RozchodyDostawArtykulow";

void setContext() {
    bench::setReportContext();
    auto& g = temba::glo();
    g.ID_MAGAZYNU = kWarehouse;
    g.DATA_OD = 0;
    g.DATA_DO = 0;
    temba::parametryRaportu().KONTEKST = "STAN_MAG";
}

// The run's statement: the stock catalogue of the warehouse, the whole range, user 1.
std::string statement() {
    stock::StanDostawQuery query;
    query.context = *stock::stanDostawContext("STAN_MAG", kWarehouse, 1, "", "", "");
    query.idUzytkownika = 1;
    return stock::stanDostawStatement(query);
}

// What the delivery function gives for mode 0 up to the open end, as one SQLite derived table:
// every registered receipt with its pair, what registered and unregistered issues took from its
// delivery, its last correction's number, its prices per storage unit and its net value.
constexpr const char* kDeliveries =
    "(select r.ID_POZ_DOK_MAG as id_pozycji, case when r.POZ_KOREKTY is null then r.ILOSC else "
    "r.ILOSC - pk.ILOSC end as bylo, case when r.POZ_KOREKTY is null then (select "
    "coalesce(sum(case when coalesce(i.TRYBREJESTRACJI, di.TRYBREJESTRACJI, 0) = 0 then w.ILOSC "
    "end), 0) from TABELA_POWIAZAN_POZYCJI w inner join POZYCJA_DOKUMENTU_MAGAZYNOWEGO i on "
    "(i.ID_POZ_DOK_MAG = w.ID_POZ_DOK_ROZCH) inner join DOKUMENT_MAGAZYNOWY di on "
    "(di.ID_DOK_MAGAZYNOWEGO = i.ID_DOK_MAGAZYNOWEGO) where di.DATA <= 99999 and "
    "w.ID_POZ_DOK_PRZYCH in (select r.ID_DOSTAWY union all select q.ID_POZ_DOK_MAG from "
    "POZYCJA_DOKUMENTU_MAGAZYNOWEGO q where q.ID_POZ_ORYGINALNEJ = r.ID_DOSTAWY and "
    "coalesce(q.POZ_KOREKTY, 0) <> 0 and q.ID_POZ_DOK_MAG <> r.ID_DOSTAWY)) else 0 end as "
    "wydano, case when r.POZ_KOREKTY is null then (select coalesce(sum(case when "
    "coalesce(i.TRYBREJESTRACJI, di.TRYBREJESTRACJI, 0) = 1 then w.ILOSC end), 0) from "
    "TABELA_POWIAZAN_POZYCJI w inner join POZYCJA_DOKUMENTU_MAGAZYNOWEGO i on (i.ID_POZ_DOK_MAG "
    "= w.ID_POZ_DOK_ROZCH) inner join DOKUMENT_MAGAZYNOWY di on (di.ID_DOK_MAGAZYNOWEGO = "
    "i.ID_DOK_MAGAZYNOWEGO) where di.DATA <= 99999 and w.ID_POZ_DOK_PRZYCH in (select "
    "r.ID_DOSTAWY union all select q.ID_POZ_DOK_MAG from POZYCJA_DOKUMENTU_MAGAZYNOWEGO q where "
    "q.ID_POZ_ORYGINALNEJ = r.ID_DOSTAWY and coalesce(q.POZ_KOREKTY, 0) <> 0 and "
    "q.ID_POZ_DOK_MAG <> r.ID_DOSTAWY)) else 0 end as zarezerwowano, case when r.POZ_KOREKTY is "
    "null then coalesce((select d2.NUMER from POZYCJA_DOKUMENTU_MAGAZYNOWEGO q inner join "
    "DOKUMENT_MAGAZYNOWY d2 on (d2.ID_DOK_MAGAZYNOWEGO = q.ID_DOK_MAGAZYNOWEGO) where "
    "q.ID_POZ_ORYGINALNEJ = r.ID_DOSTAWY and coalesce(q.POZ_KOREKTY, 0) <> 0 and "
    "q.ID_POZ_DOK_MAG <> r.ID_DOSTAWY and coalesce(q.TRYBREJESTRACJI, d2.TRYBREJESTRACJI, 0) = 0 "
    "and d2.DATA <= 99999 order by d2.DATA desc, q.ID_POZ_DOK_MAG desc limit 1), '') else '' end "
    "as numer_ost_kor, round(r.CENA_NETTO_RAP / r.PRZELICZNIK, 2) as cena_netto, "
    "round(r.CENA_BRUTTO_RAP / r.PRZELICZNIK, 2) as cena_brutto, round(round(r.ILOSC / "
    "r.PRZELICZNIK, 4) * r.CENA_NETTO_RAP, 2) - case when r.POZ_KOREKTY is null then 0 else "
    "round(round(pk.ILOSC / pk.PRZELICZNIK, 4) * pk.CENA_NETTO_RAP, 2) end as wartosc from "
    "A1_POZYCJA r inner join A1_POZYCJA pk on (pk.ID_POZ_DOK_MAG = r.ID_POZ_KORYGOWANEJ) inner "
    "join DOKUMENT_MAGAZYNOWY d on (d.ID_DOK_MAGAZYNOWEGO = pk.ID_DOK_MAGAZYNOWEGO) where "
    "r.RODZAJ_POZYCJI = 'P' and r.TRYBREJESTRACJI = 0 and r.DATA between 0 and 99999)";

// The statement as the bridge gives it to SQLite, the function's call made the derived table.
std::string shellStatement() {
    std::string sql = bench::database()->rewrite(statement());
    const std::size_t at = sql.find(kFunctionCall);
    if (at == std::string::npos) {
        return sql;
    }
    const std::size_t close = sql.find(')', at);
    return sql.substr(0, at) + kDeliveries + sql.substr(close + 1);
}

void BM_StanDostaw59(benchmark::State& state) {
    setContext();
    registerAll();
    bench::PreviewedRun run;
    for (auto _ : state) {
        vorrun::INICJUJWARIANT(59, 0);
        framework::EXECQDRAP(59, 0, 1);
    }
    state.counters["pages"] = run.shownPages();
}

void BM_StanDostawStatementOnly(benchmark::State& state) {
    setContext();
    bench::readStatement(state, statement());
}

BENCHMARK(BM_StanDostaw59)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_StanDostawStatementOnly)->Apply(bench::oneRunEach)->Repetitions(3);

int writeSqliteForm(const std::string& dir) {
    setContext();
    const std::filesystem::path file = std::filesystem::path(dir) / "59.sql";
    const bool written =
        bench::writeShellStatements(file, {"select nazwa from firma where id_firmy=1",
                                           "select nazwa from magazyn where id_magazynu=1",
                                           "select * from MAGAZYN where ID_MAGAZYNU = 1"}) &&
        bench::writeShellStatements(file, {shellStatement()}, true, true);
    return written ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, writeSqliteForm);
}
