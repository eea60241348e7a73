// Database benchmarks:
//  - a 10-column query over 1,000,000 rows read through the VAX result channel, against the
//    same query run by the sqlite3 shell into /dev/null on the same file (median ratio);
//  - the bridge rewrite of a 2 KB statement, uncached;
//  - the rewrite of + chains of 1,250 to 20,000 terms (linear in the chain).

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/result_channel.h"
#include "platform/db/sqlite_connection.h"
#include "platform/db/sqlite_cursor.h"
#include "platform/db/tsql_lexer.h"
#include "platform/db/tsql_rewriter.h"

extern char** environ;

namespace {

using qv::db::SqliteConnection;
using Clock = std::chrono::steady_clock;

constexpr int kRows = 1'000'000;
constexpr const char* kQuery =
    "select id, id_kontrahenta, numer, data, wartosc, ilosc, nazwa, miasto, stawka, uwagi "
    "from dokument";

std::string benchFile() {
    return (std::filesystem::temp_directory_path() /
            ("qv_db_bench_" + std::to_string(getpid()) + ".db"))
        .string();
}

void createTable(const std::string& path) {
    std::filesystem::remove(path);
    auto db = SqliteConnection::open(path);
    db->executeNative(
        "create table dokument (id integer primary key, id_kontrahenta integer, numer text "
        "collate TSQL, data integer, wartosc real, ilosc real, nazwa text collate TSQL, miasto "
        "text collate TSQL, stawka integer, uwagi text collate TSQL); begin");
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db->handle(), "insert into dokument values (?,?,?,?,?,?,?,?,?,?)", -1, &raw,
                       nullptr);
    qv::db::StatementPtr insert(raw);
    static const char* kTowns[] = {"Warszawa", "Kraków", "Łódź", "Wrocław", "Poznań", "Gdańsk"};
    for (int i = 1; i <= kRows; ++i) {
        std::string numer = "FV/" + std::to_string(i) + "/2024";
        std::string nazwa = "Kontrahent numer " + std::to_string(i % 5000);
        sqlite3_bind_int(raw, 1, i);
        sqlite3_bind_int(raw, 2, i % 5000);
        sqlite3_bind_text(raw, 3, numer.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(raw, 4, 81000 + i % 700);
        sqlite3_bind_double(raw, 5, (i % 100000) / 100.0);
        sqlite3_bind_double(raw, 6, (i % 37) * 0.5);
        sqlite3_bind_text(raw, 7, nazwa.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(raw, 8, kTowns[i % 6], -1, SQLITE_STATIC);
        sqlite3_bind_int(raw, 9, 23);
        if (i % 3 == 0) {
            sqlite3_bind_null(raw, 10);
        } else {
            sqlite3_bind_text(raw, 10, "uwagi do dokumentu", -1, SQLITE_STATIC);
        }
        sqlite3_step(raw);
        sqlite3_reset(raw);
    }
    db->executeNative("commit");
}

double channelSeconds(const std::string& path) {
    auto connection = std::shared_ptr<qv::db::Connection>(SqliteConnection::open(path));
    auto start = Clock::now();
    auto& vax = qv::db::VAX();
    vax.open(kQuery, connection);
    std::size_t bytes = 0;
    while (vax.next()) {
        bytes += vax.value(9).size();
    }
    vax.close();
    benchmark::DoNotOptimize(bytes);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs the sqlite3 shell with an argument vector (no shell in between), output to /dev/null.
double shellSeconds(const std::string& path) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = "sqlite3";
    std::string query = kQuery;
    std::vector<char*> argv = {program.data(), const_cast<char*>(path.c_str()), query.data(),
                               nullptr};
    auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, "sqlite3", &actions, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void compareWithShell() {
    const std::string path = benchFile();
    createTable(path);
    std::vector<double> channel;
    std::vector<double> shell;
    for (int run = 0; run < 5; ++run) {
        channel.push_back(channelSeconds(path));
        shell.push_back(shellSeconds(path));
    }
    std::filesystem::remove(path);
    if (median(shell) <= 0) {
        std::printf("sqlite3 shell not available: channel median %.3f s\n", median(channel));
        return;
    }
    std::printf(
        "10 columns x %d rows: VAX channel median %.3f s, sqlite3 shell median %.3f s, ratio "
        "%.2f (target <= 1.30)\n",
        kRows, median(channel), median(shell), median(channel) / median(shell));
}

// A statement of over 2 KB in the style of the library's printouts.
std::string longStatement() {
    return "select top 100 d.id_dokumentu_handlowego, d.numer, convert(varchar(10), "
           "convert(datetime, d.data_wystawienia-36163), 104) as data_wyst, "
           "isnull(k.nazwa_pelna, '') + ' ' + isnull(k.nip, '') as nabywca, a.miejscowosc, "
           "a.kod_pocztowy + ' ' + a.miejscowosc as miasto, round(p.ilosc/p.przelicznik,4) as "
           "ilosc, round(round(p.cena_netto*(p.rabat/100+1),2)*(p.rabat2/100+1),2) as cena, "
           "case when d.typ_dokumentu = 's' then 'Sprzedaż' when d.typ_dokumentu = 'ks' then "
           "'Korekta' else 'Inne' end as rodzaj, datediff(day, 0, getdate()) + 36163 - "
           "d.termin_platnosci as dni, len(rtrim(d.uwagi)) as dl, left(d.opis, 20), "
           "substring(d.opis, 3, 10), replace(d.numer, '/', '-'), str(d.wartosc_netto, 12, 2), "
           "isnull(p.rabat, 0) + isnull(p.rabat2, 0) as rabat_laczny, p.wartosc_netto - "
           "p.wartosc_netto * p.rabat / 100 as po_rabacie, ltrim(rtrim(k.kod_kontrahenta)) as kod, "
           "convert(varchar(10), convert(datetime, d.termin_platnosci - 36163), 104) as termin, "
           "(select top 1 e_mail from kontakt kk with (nolock) where kk.id_kontrahenta = "
           "k.id_kontrahenta and isnull(kk.e_mail,'')<>'' order by kk.id_kontaktu) as email "
           "from dokument_handlowy d with (nolock) inner join kontrahent k with (nolock) on "
           "(k.id_kontrahenta = d.id_platnika) inner join dbo.QF_Func_AdresKontrahenta("
           "d.id_platnika, d.data_wystawienia) a on (a.id_kontrahenta = k.id_kontrahenta) left "
           "outer join pozycja_dokumentu_handlowego p with (nolock) on "
           "(p.id_dokumentu_handlowego = d.id_dokumentu_handlowego) inner join "
           "typ_dokumentu_handlowego t on t.id_typu = d.id_typu where d.id_firmy = 1 and "
           "d.data_wystawienia between 81000 and 99999and (d.typ_dokumentu = 's' or "
           "d.typ_dokumentu = 'ks') and (d.trybrejestracji = 0 or d.trybrejestracji = 3) and "
           "d.id_platnika in (select id from zaznaczone where uzycie=120 and id_sesji=5) and "
           "t.sygnatura like 'F%' and not exists (select 1 from dokument_handlowy x where "
           "x.id_dok_korygowanego = d.id_dokumentu_handlowego and x.wartosc_netto / "
           "x.wartosc_brutto > 0) and charindex('x', d.numer) = 0 and upper(k.nazwa) <> "
           "'SPRZEDAŻ DETALICZNA' and year(convert(datetime, d.data_sprzedazy-36163)) = 2024 "
           "order by d.data_wystawienia desc, d.numer, k.nazwa_pelna";
}

void BM_RewriteUncached(benchmark::State& state) {
    const std::string sql = longStatement();
    qv::db::RoutineLookup lookup = [](std::string_view name) -> std::optional<qv::db::RoutineKind> {
        if (name == "QF_Func_AdresKontrahenta") {
            return qv::db::RoutineKind::TableValued;
        }
        return std::nullopt;
    };
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::db::rewriteTsql(sql, lookup));
    }
    state.SetLabel(std::to_string(sql.size()) + " bytes");
}
BENCHMARK(BM_RewriteUncached)->Unit(benchmark::kMicrosecond);

// A + chain of 20,000 terms: the rewrite grows linearly with the chain.
void BM_RewritePlusChain(benchmark::State& state) {
    std::string sql = "select 1";
    for (int k = 1; k < state.range(0); ++k) {
        sql += " + nazwa";
    }
    qv::db::RoutineLookup lookup = [](std::string_view) {
        return std::optional<qv::db::RoutineKind>();
    };
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::db::rewriteTsql(sql, lookup));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RewritePlusChain)
    ->RangeMultiplier(4)
    ->Range(1250, 20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The tokenizer alone, to tell its share of the rewrite.
void BM_Tokenize(benchmark::State& state) {
    const std::string sql = longStatement();
    for (auto _ : state) {
        qv::db::TokenList tokens(sql);
        benchmark::DoNotOptimize(tokens.tokens().data());
    }
}
BENCHMARK(BM_Tokenize)->Unit(benchmark::kMicrosecond);

void BM_RewriteCached(benchmark::State& state) {
    auto db = SqliteConnection::open(":memory:");
    const std::string sql = "select count(*) from sqlite_master with (nolock) where 1 = 1";
    for (auto _ : state) {
        benchmark::DoNotOptimize(db->rewrite(sql));
    }
}
BENCHMARK(BM_RewriteCached)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // "--no-shell" leaves out the comparison with the sqlite3 shell.
    bool shell = argc < 2 || std::string(argv[1]) != "--no-shell";
    if (shell) {
        compareWithShell();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
