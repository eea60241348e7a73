// The order printouts (201 customer order, 202 supplier order, 204 named offer, 207 fulfilment
// specification) of the longest order of a large demo database (2,000 positions at scale 310):
// each whole run through its dispatcher (the variant's options, the header, the positions'
// statement through the T-SQL bridge, every line printed into pages, the preview handed the
// pages), and the positions' statement alone read through the free-SQL channel.
//
// The database is named by QV_BENCH_DB. With "--sqlite-form DIR" the program writes the
// statements of each printout's run as the bridge gives them to SQLite (201.sql, 202.sql,
// 204.sql, 207.sql) for the sqlite3 shell (with bench/najlepsi_odbiorcy's tsqlcollation
// loaded), and ends.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/report_bench.h"
#include "framework/dispatch/dispatch.h"
#include "library/quorvane.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/variants.h"

namespace {

using namespace qv;

// The order the printouts run on: the one with the most positions.
struct Order {
    std::string id;
    std::string number;
    std::string warehouse;
    std::string contractor;
    std::string date;
    long long positions = 0;
};

std::string firstValue(const std::string& sql) {
    auto cursor = bench::database()->run(sql);
    return cursor->next() ? cursor->text(0) : std::string();
}

const Order& longestOrder() {
    static const Order order = [] {
        Order o;
        o.id = firstValue(
            "select top 1 ID_ZAMOWIENIA from POZYCJA_ZAMOWIENIA group by ID_ZAMOWIENIA order "
            "by count(*) desc, ID_ZAMOWIENIA");
        const std::string of = " from ZAMOWIENIE where ID_ZAMOWIENIA=" + o.id;
        o.number = firstValue("select NUMER" + of);
        o.warehouse = firstValue("select ID_MAGAZYNU" + of);
        o.contractor = firstValue("select ID_KONTRAHENTA" + of);
        o.date = firstValue("select DATA" + of);
        const std::string count =
            firstValue("select count(*) from POZYCJA_ZAMOWIENIA where ID_ZAMOWIENIA=" + o.id);
        o.positions = count.empty() ? 0 : std::stoll(count);
        return o;
    }();
    return order;
}

void setContext() {
    bench::setReportContext();
    auto& g = temba::glo();
    g.ID_MAGAZYNU = std::stod(longestOrder().warehouse);
    g.WAL_BAZOWA = "PLN";
    g.ILOSCKOPII = 1;
    temba::parametryRaportu().ID_STRING = longestOrder().number;
}

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'') {
            out += '\'';
        }
    }
    return out + "'";
}

// The positions of the order with their article and order header, as the printouts join and
// select them (orders/order_printout.cpp), and the condition naming the order by number in its
// warehouse.
const std::string kPositions =
    "POZYCJA_ZAMOWIENIA_V a left outer join ARTYKUL b on (b.ID_ARTYKULU=a.ID_ARTYKULU) inner join "
    "ZAMOWIENIE_V z on (a.ID_ZAMOWIENIA=z.ID_ZAMOWIENIA)";
const std::string kPositionColumns =
    "a.*, b.NAZWA as ART_NAZWA, b.NAZWA2 as ART_NAZWA2, z.NR_ZAMOWIENIA_KLIENTA as "
    "ZAMV_NR_ZAMOWIENIA_KLIENTA, z.DATA_REALIZACJI as ZAMV_DATA_REALIZACJI, z.UWAGI as "
    "ZAMV_UWAGI, z.ID_PRACOWNIKA as ZAMV_ID_PRACOWNIKA, z.WARTOSC_NETTO as ZAMV_WARTOSC_NETTO, "
    "z.WARTOSC_BRUTTO as ZAMV_WARTOSC_BRUTTO, z.WARTOSC_NETTO_WAL as ZAMV_WARTOSC_NETTO_WAL, "
    "z.WARTOSC_BRUTTO_WAL as ZAMV_WARTOSC_BRUTTO_WAL";

std::string ofTheOrder() {
    const Order& o = longestOrder();
    return " where z.NUMER=" + quoted(o.number) + " and z.ID_MAGAZYNU=" + o.warehouse;
}

// The positions in the first sorting (the default variant's).
std::string positionsStatement() {
    return "select " + kPositionColumns + " from " + kPositions + ofTheOrder() +
           " order by a.id_pozycji_zamowienia";
}

void runReport(benchmark::State& state, double reportId) {
    setContext();
    registerAll();
    bench::PreviewedRun run;
    const double document = std::stod(longestOrder().id);
    for (auto _ : state) {
        vorrun::INICJUJWARIANT(reportId, 0);
        framework::EXECQZRAP(reportId, document, 1);
    }
    state.counters["pages"] = run.shownPages();
    state.counters["positions"] = static_cast<double>(longestOrder().positions);
}

void BM_Order201(benchmark::State& state) {
    runReport(state, 201);
}
void BM_Order202(benchmark::State& state) {
    runReport(state, 202);
}
void BM_Order204(benchmark::State& state) {
    runReport(state, 204);
}
void BM_Order207(benchmark::State& state) {
    runReport(state, 207);
}

void BM_PositionsStatementOnly(benchmark::State& state) {
    setContext();
    bench::readStatement(state, positionsStatement());
}

BENCHMARK(BM_Order201)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_Order202)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_Order204)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_Order207)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_PositionsStatementOnly)->Apply(bench::oneRunEach)->Repetitions(3);

// The data statements of a printout's run of the default variant, in the order the run gives
// them: the order header by warehouse and number, the company, the customer and its address at
// the order date, the warehouse's document header, the count of the order's positions, the
// order's classifier values (the customer and supplier orders), the positions themselves and
// the customer's e-mail address.
std::vector<std::string> statements(int reportId) {
    const Order& o = longestOrder();
    std::vector<std::string> sql = {
        "select ID_ZAMOWIENIA, ID_KONTRAHENTA, ID_MAGAZYNU, ID_PRACOWNIKA, NUMER, DATA, "
        "DATA_REALIZACJI, NR_ZAMOWIENIA_KLIENTA, UWAGI, WARTOSC_NETTO, WARTOSC_BRUTTO, "
        "WARTOSC_NETTO_WAL, WARTOSC_BRUTTO_WAL, SYM_WAL, DOK_WAL from ZAMOWIENIE_V where "
        "ID_MAGAZYNU=" +
            o.warehouse + " and NUMER=" + quoted(o.number),
        "select * from FIRMA where ID_FIRMY=1",
        "select * from KONTRAHENT where ID_KONTRAHENTA=" + o.contractor,
        // The address function's own read: the contractor's address at the order date.
        "select top 1 ID_KONTRAHENTA, NAZWA_PELNA, NIP, SYM_KRAJU, KOD_POCZTOWY, MIEJSCOWOSC, "
        "ULICA_LOKAL, WOJEWODZTWO from ADRESY_KONTRAHENTA where ID_KONTRAHENTA=" +
            o.contractor + " and DATA<=" + o.date + " order by DATA desc, ID_ADRESU desc",
        "select naglowek from magazyn where id_magazynu=" + o.warehouse,
        "select count(*) from " + kPositions + ofTheOrder(),
    };
    if (reportId == 201 || reportId == 202) {
        sql.push_back(
            "select NR, WARTOSC from KLASYFIKATOR_WARTOSC where RODZAJ='Zamowienie' "
            "and ID=" +
            o.id);
    }
    sql.push_back(positionsStatement());
    sql.push_back("select adres_email from kontrahent where  id_kontrahenta=" + o.contractor);
    return sql;
}

int writeSqliteForm(const std::string& dir) {
    setContext();
    for (int reportId : {201, 202, 204, 207}) {
        std::ofstream out(std::filesystem::path(dir) / (std::to_string(reportId) + ".sql"));
        for (const std::string& sql : statements(reportId)) {
            out << bench::database()->rewrite(sql) << ";\n";
        }
        if (!out) {
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, writeSqliteForm);
}
