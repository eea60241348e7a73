// Shared run-time library benchmarks on 100,000 contractors:
//  - "mark all" and "invert" over the contractor list's statement, against the bare SQL insert
//    of the same marks run natively by SQLite (the floor);
//  - report access asked for every catalogue report, net amounts by VAT code, one FUNCSQL value.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/vorrun/vorrun.h"

namespace {

using namespace qv;

constexpr int kContractors = 100'000;
constexpr const char* kListSql =
    "select A.ID_KONTRAHENTA, A.NAZWA, A.MIEJSCOWOSC, A.NIP from KONTRAHENT A "
    "where A.ID_FIRMY=1 order by A.NAZWA";

std::shared_ptr<db::SqliteConnection> database() {
    static std::shared_ptr<db::SqliteConnection> db = [] {
        auto connection =
            std::shared_ptr<db::SqliteConnection>(db::SqliteConnection::open(":memory:"));
        db::applySchema(*connection);
        connection->executeNative(
            "with recursive n(i) as (select 1 union all select i+1 from n where i<" +
            std::to_string(kContractors) +
            ") insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, MIEJSCOWOSC, NIP) "
            "select i, 1, 'Kontrahent ' || i, 'Miasto ' || (i % 500), printf('%010d', i) from n");
        connection->executeNative(
            "insert into STAWKA_VAT (KOD_VAT, STAWKA) values ('23',23),('8',8),('5',5),('zw',0)");
        connection->executeNative(
            "insert into UZYTKOWNIK (ID_UZYTKOWNIKA, NAZWA, ADMINISTRATOR) values (7,'Anna',0)");
        connection->executeNative("insert into UZYTKOWNIKGRUPY values (7,1),(7,2)");
        connection->executeNative(
            "with recursive n(i) as (select 1 union all select i+1 from n where i<400) "
            "insert into DOSTEPDORAPORTOW (ID_RAPORTU, ID_GRUPY, RODZAJ_DOSTEPU) "
            "select i, 1 + (i % 3), i % 3 from n");
        db::setCurrentConnection(connection);
        vorrun::setContext({7, 1});
        return connection;
    }();
    return db;
}

void BM_MarkAll(benchmark::State& state) {
    database();
    for (auto _ : state) {
        state.PauseTiming();
        vorrun::ODZNACZALLSQL(120);
        state.ResumeTiming();
        benchmark::DoNotOptimize(vorrun::ZAZNACZALLSQL(120, kListSql, "A.ID_KONTRAHENTA"));
    }
    state.SetItemsProcessed(state.iterations() * kContractors);
}
BENCHMARK(BM_MarkAll)->Unit(benchmark::kMillisecond);

void BM_MarkAllBareSql(benchmark::State& state) {
    auto db = database();
    for (auto _ : state) {
        state.PauseTiming();
        db->executeNative("delete from ZAZNACZONE where UZYCIE=120 and ID_SESJI=7");
        state.ResumeTiming();
        db->executeNative(
            "insert into ZAZNACZONE (UZYCIE, ID_SESJI, ID) select 120, 7, A.ID_KONTRAHENTA from "
            "KONTRAHENT A where A.ID_FIRMY=1");
    }
    state.SetItemsProcessed(state.iterations() * kContractors);
}
BENCHMARK(BM_MarkAllBareSql)->Unit(benchmark::kMillisecond);

void BM_InvertHalfMarked(benchmark::State& state) {
    database();
    for (auto _ : state) {
        state.PauseTiming();
        vorrun::ODZNACZALLSQL(120);
        vorrun::ZAZNACZALLSQL(
            120, "select A.ID_KONTRAHENTA from KONTRAHENT A where A.ID_KONTRAHENTA % 2 = 0",
            "A.ID_KONTRAHENTA");
        state.ResumeTiming();
        benchmark::DoNotOptimize(vorrun::INWERSJASQL(120, kListSql, "A.ID_KONTRAHENTA"));
    }
    state.SetItemsProcessed(state.iterations() * kContractors);
}
BENCHMARK(BM_InvertHalfMarked)->Unit(benchmark::kMillisecond);

void BM_CountMarks(benchmark::State& state) {
    database();
    vorrun::ODZNACZALLSQL(120);
    vorrun::ZAZNACZALLSQL(120, kListSql, "A.ID_KONTRAHENTA");
    for (auto _ : state) {
        benchmark::DoNotOptimize(vorrun::ILEZAZNACZONYCH(120));
    }
}
BENCHMARK(BM_CountMarks)->Unit(benchmark::kMillisecond);

void BM_ReportAccessWholeCatalogue(benchmark::State& state) {
    database();
    for (auto _ : state) {
        int allowed = 0;
        for (int report = 1; report <= 400; ++report) {
            allowed += vorrun::DOSTEPDORAPORTUOK(report) != 0;
        }
        benchmark::DoNotOptimize(allowed);
    }
    state.SetItemsProcessed(state.iterations() * 400);
}
BENCHMARK(BM_ReportAccessWholeCatalogue);

void BM_NetFromGross(benchmark::State& state) {
    database();
    double sum = 0;
    double gross = 0.01;
    for (auto _ : state) {
        sum += vorrun::OBLICZNETTO(gross, "23");
        gross += 1.37;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_NetFromGross);

void BM_FuncSql(benchmark::State& state) {
    database();
    int id = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vorrun::FUNCSQL(
            "select NAZWA from KONTRAHENT where ID_KONTRAHENTA=" + std::to_string(id)));
        id = id % kContractors + 1;
    }
}
BENCHMARK(BM_FuncSql);

}  // namespace

BENCHMARK_MAIN();
