// The order printouts (201 customer order, 202 supplier order, 203 pro-forma invoice, 204 named
// offer, 207 fulfilment specification) of the longest order of a large demo database (2,000
// positions at scale 310), and the order reports over it: 206 the register of every order of
// the first warehouse in 2025-2026 (started from the register place "REJ_DOK"), 208 the order
// state of every article of the first warehouse, 209 the order history of its busiest article.
// Each whole run goes through its dispatcher (the variant's options, the statements through the
// T-SQL bridge, every line printed into pages, the preview handed the pages); the positions'
// statement is also read alone through the free-SQL channel.
//
// The database is named by QV_BENCH_DB. With "--sqlite-form DIR" the program writes the
// statements of each run as the bridge gives them to SQLite (201.sql … 209.sql) for the sqlite3
// shell (with bench/najlepsi_odbiorcy's tsqlcollation loaded), the per-row lookups of a run as
// the one statement that gives the same rows, and ends.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <utility>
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

// The article with the most order positions in the longest order's warehouse.
const std::string& busiestArticle() {
    static const std::string article = firstValue(
        "select top 1 p.ID_ARTYKULU from POZYCJA_ZAMOWIENIA p inner join ZAMOWIENIE z on "
        "(z.ID_ZAMOWIENIA=p.ID_ZAMOWIENIA) where z.ID_MAGAZYNU=" +
        longestOrder().warehouse + " group by p.ID_ARTYKULU order by count(*) desc, p.ID_ARTYKULU");
    return article;
}

// The order register's range: 2025 and 2026.
constexpr std::int32_t kEnd2026 = bench::kEnd2025 + 365;

void setContext() {
    bench::setReportContext();
    auto& g = temba::glo();
    g.ID_MAGAZYNU = std::stod(longestOrder().warehouse);
    g.WAL_BAZOWA = "PLN";
    g.ILOSCKOPII = 1;
    g.DATA_OD = bench::k2025;
    g.DATA_DO = kEnd2026;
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
void BM_ProForma203(benchmark::State& state) {
    runReport(state, 203);
}

// An order report run as the host starts it: no document, the report's own fields of the
// parameter group set before each run (the reports write their defaults into them).
void runListReport(benchmark::State& state, double reportId, const char* context) {
    setContext();
    registerAll();
    bench::PreviewedRun run;
    for (auto _ : state) {
        auto& p = temba::parametryRaportu();
        p.clear();
        p.KONTEKST = context;
        p.ID_LONG = std::stod(busiestArticle());
        vorrun::INICJUJWARIANT(reportId, 0);
        framework::EXECQZRAP(reportId, 0, 1);
    }
    state.counters["pages"] = run.shownPages();
}

void BM_OrderList206(benchmark::State& state) {
    runListReport(state, 206, "REJ_DOK");
}
void BM_ArticleOrders208(benchmark::State& state) {
    runListReport(state, 208, "");
}
void BM_ArticleHistory209(benchmark::State& state) {
    runListReport(state, 209, "");
}

void BM_PositionsStatementOnly(benchmark::State& state) {
    setContext();
    bench::readStatement(state, positionsStatement());
}

BENCHMARK(BM_Order201)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_Order202)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_Order204)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_Order207)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_ProForma203)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_OrderList206)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_ArticleOrders208)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_ArticleHistory209)->Apply(bench::oneRunEach)->Repetitions(3);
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

// The pro-forma invoice's run of the default variant (złoty, the first sorting, no employee,
// no serial codes): the order by warehouse and number, the company, its account and bank, the
// warehouse's header, the company's and the customer's addresses at the order date, the
// positions' statement, each position's record (as one statement), the two totals and the
// customer's e-mail address.
std::vector<std::string> proFormaStatements() {
    const Order& o = longestOrder();
    const std::vector<std::string> common = statements(203);
    return {
        common[0],
        common[1],
        "select * from RACHUNEK_FIRMY where ID_RACHUNKU=(select ID_RACHUNKU from FIRMA where "
        "ID_FIRMY=1)",
        "select * from BANKI where ID_BANKU=(select r.ID_BANKU from RACHUNEK_FIRMY r, FIRMA f "
        "where r.ID_RACHUNKU=f.ID_RACHUNKU and f.ID_FIRMY=1)",
        common[4],
        "select top 1 * from ADRESY_FIRMY where ID_FIRMY=1 and DATA<=" + o.date +
            " order by DATA desc",
        common[2],
        common[3],
        "select pz.nazwa,a.PKWIU, pz.ZAMOWIONO, pz.JEDNOSTKA, pz.CENA_NETTO, pz.NARZUT, "
        "pz.CENA_BRUTTO,pz.CENA_Z_RABATEM,pz.VAT,pz.id_pozycji_zamowienia, "
        "pz.indeks_handlowy,a.NAZWA2,a.NAZWA,pz.CENA_Z_RABATEM_BRUTTO from "
        "POZYCJA_ZAMOWIENIA_V pz,ARTYKUL a  where a.ID_ARTYKULU=pz.ID_ARTYKULU and "
        "pz.ID_ZAMOWIENIA=" +
            o.id + " order by pz.id_pozycji_zamowienia asc",
        "select * from POZYCJA_ZAMOWIENIA_V where ID_ZAMOWIENIA=" + o.id +
            " order by ID_POZYCJI_ZAMOWIENIA",
        "select WARTOSC_NETTO from ZAMOWIENIE where id_zamowienia=" + o.id,
        "select WARTOSC_BRUTTO from ZAMOWIENIE where id_zamowienia=" + o.id,
        common.back(),
    };
}

// The register from "REJ_DOK" over 2025-2026 without a list condition: the company's name, the
// count, then the orders in number order with each one's count of positions (as one statement).
std::vector<std::string> orderListStatements() {
    const std::string condition = " a.id_magazynu=" + longestOrder().warehouse +
                                  " and a.data between " + std::to_string(bench::k2025) + " and " +
                                  std::to_string(kEnd2026);
    return {
        "select nazwa from firma where id_firmy=1",
        "select * from MAGAZYN where ID_MAGAZYNU=" + longestOrder().warehouse,
        "select count(*) from ZAMOWIENIE_V A where " + condition,
        "select A.*, (select count(*) from pozycja_zamowienia p where "
        "p.id_zamowienia=A.ID_ZAMOWIENIA) from ZAMOWIENIE_V A where " +
            condition + " order by A.ID_MAGAZYNU, A.NUMER",
    };
}

// The order state of the default article set (every article of the warehouse but services),
// by name: the company's name, the count and the grouped statement.
std::vector<std::string> articleOrdersStatements() {
    const std::string set =
        " (select a.id_artykulu from ANALIZA_ILOSCIOWA_ARTYKULOW_ZAM_V A where A.ID_MAGAZYNU=" +
        longestOrder().warehouse + " and A.Rodzaj<>'Usługa')";
    return {
        "select nazwa from firma where id_firmy=1",
        "select count(*) from " + set + " B",
        "select a.nazwa as p1,j.skrot as p2,a.stan as p3,sum(case when pz.typ=2 then "
        "pz.ZAMOWIONO-pz.ZREALIZOWANO else 0 end) as p4,sum(case when pz.typ=1 then "
        "pz.ZAMOWIONO-pz.ZREALIZOWANO else 0 end) as p5,sum(case when pz.typ=1 then "
        "pz.ZAREZERWOWANO else 0 end) as p6,sum(case when pz.typ=1 then pz.DO_REZERWACJI else 0 "
        "end) as p7,(a.stan-a.ilosc_edytowana-a.zarezerwowano) as p8,sum(case when pz.typ=2 then "
        "pz.ZAMOWIONO else 0 end) as p9,sum(case when pz.typ=1 then pz.ZAMOWIONO else 0 end) as "
        "p10,a.RODZAJ as p11,A.NAZWA2 as p12 from Jednostka J,Artykul A left join "
        "POZYCJA_ZAMOWIENIA pz on (a.id_artykulu=pz.id_artykulu and pz.trybrejestracji=0) where  "
        "j.id_jednostki=a.id_jednostki and j.ID_ARTYKULU is null and a.id_artykulu in " +
            set +
            " GROUP BY a.ID_ARTYKULU,A.STAN,A.ILOSC_EDYTOWANA,A.ZAREZERWOWANO,A.RODZAJ,A.NAZWA,"
            "j.skrot,A.id_magazynu,A.PLU,A.NAZWA2,A.INDEKS_HANDLOWY,A.INDEKS_KATALOGOWY,A.NAZWA2 "
            "ORDER BY A.ID_MAGAZYNU,A.NAZWA",
    };
}

// The busiest article's history: the company's name, the article, the count and the rows.
std::vector<std::string> articleHistoryStatements() {
    const std::string condition =
        "A.ID_MAGAZYNU=" + longestOrder().warehouse + " AND A.ID_ARTYKULU=" + busiestArticle();
    return {
        "select nazwa from firma where id_firmy=1",
        "select * from ARTYKUL where ID_ARTYKULU=" + busiestArticle(),
        "select count(*) from ZAMOWIENIA_ARTYKULU_V A where  " + condition,
        "select A.NUMER,A.STAN_ZAM,A.DATA,A.KONTRAHENT,A.TYP,A.ZAMOWIONO,A.ZREALIZOWANO,"
        "A.DO_REZERWACJI,A.ZAREZERWOWANO,A.DATA_REALIZACJI from ZAMOWIENIA_ARTYKULU_V A where  " +
            condition + " ORDER BY A.ID_MAGAZYNU,A.DATA_REALIZACJI,A.NUMER",
    };
}

int writeSqliteForm(const std::string& dir) {
    setContext();
    const std::vector<std::pair<int, std::vector<std::string>>> runs = {
        {201, statements(201)},           {202, statements(202)},
        {203, proFormaStatements()},      {204, statements(204)},
        {206, orderListStatements()},     {207, statements(207)},
        {208, articleOrdersStatements()}, {209, articleHistoryStatements()},
    };
    for (const auto& [reportId, sqls] : runs) {
        if (!bench::writeShellStatements(
                std::filesystem::path(dir) / (std::to_string(reportId) + ".sql"), sqls)) {
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, writeSqliteForm);
}
