// The document export to Vemor of 2025 over a large demo database, from a menu: the whole run
// through the window (the statement through the T-SQL bridge, one line per document, the file
// renamed into place), without the posted marks; and the same with the marks, the year's
// posted flags cleared again before each run (the benchmark database is changed).
//
// The database is named by QV_BENCH_DB. With "--sqlite-form FILE" the program writes the
// export's statement as the bridge gives it to SQLite, for the sqlite3 shell (with
// bench/najlepsi_odbiorcy's tsqlcollation loaded) to write the same rows to a file, and ends.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>

#include "app/module.h"
#include "bench/support/report_bench.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "registers_exports/eksport_do_vemora.h"
#include "registers_exports/eksport_do_vemora_dokument.h"

namespace {

using namespace qv;

using bench::k2025;
using bench::kEnd2025;

const std::filesystem::path& folder() {
    static const std::filesystem::path dir = [] {
        auto path = std::filesystem::temp_directory_path() / "qv_bench_vemor";
        std::filesystem::create_directories(path);
        return path;
    }();
    return dir;
}

void setContext() {
    bench::setReportContext();
    auto& g = temba::glo();
    g.DATA_OD = k2025;
    g.DATA_DO = kEnd2025;
    g.CUDOCUMENTS = folder().string();
    g.KONTEKST = "";
}

// The export's statement as the window builds it: company 1, 2025, posted ones included.
std::string statement() {
    return registers::vemor::zapytanieDokumentow(
        true, registers::vemor::warunekOkresu(1, k2025, kEnd2025));
}

// One run through the window: the user confirms, says Yes to the intra-EU question when it
// comes and closes the closing message; the file is removed first so that no replace
// question is asked.
void exportOnce(bool marks) {
    std::filesystem::remove(folder() / "eksp2vem.vmx");
    std::string script =
        "window \"Eksport dokumentów do programu Vemor\"\npress ?POMINZAKSIEGOWANEDOKUMENTY\n";
    if (!marks) {
        script += "press ?BLOKADADOKUMENTOW\n";
    }
    script += "press ?Zatwierdz\nanswer Yes\nanswer\n";
    auto screen = std::make_shared<win::ScriptedScreen>(script);
    win::ScreenScope scope(screen);
    registers::EKSPORTDOVEMORA();
}

long lines() {
    return static_cast<long>((std::filesystem::file_size(folder() / "eksp2vem.vmx") - 3) / 519);
}

void BM_DocumentExport2025(benchmark::State& state) {
    app::LoadedModule module;
    setContext();
    for (auto _ : state) {
        exportOnce(false);
    }
    state.counters["documents"] = static_cast<double>(lines());
}

void BM_DocumentExportWithMarks2025(benchmark::State& state) {
    app::LoadedModule module;
    setContext();
    const std::string clear =
        "update DOKUMENT_HANDLOWY set DOK_ZAKSIEGOWANY=0 where ID_FIRMY=1 and DATA_WYSTAWIENIA "
        "between " +
        std::to_string(k2025) + " and " + std::to_string(kEnd2025);
    for (auto _ : state) {
        state.PauseTiming();
        bench::database()->execute(clear);
        state.ResumeTiming();
        exportOnce(true);
    }
    state.counters["documents"] = static_cast<double>(lines());
}

void BM_StatementOnly(benchmark::State& state) {
    setContext();
    bench::readStatement(state, statement());
}

BENCHMARK(BM_DocumentExport2025)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_DocumentExportWithMarks2025)->Apply(bench::oneRunEach)->Repetitions(3);
BENCHMARK(BM_StatementOnly)->Apply(bench::oneRunEach)->Repetitions(3);

// The bridge's own functions for "+" and convert are not in the shell: the two columns they
// make are written in plain SQLite.
int writeSqliteForm(const std::string& file) {
    std::string sql = bench::database()->rewrite(statement());
    const std::pair<std::string, std::string> plain[] = {
        {"tsql_add(tsql_convert('char', 1, NULL, a.MP, NULL), "
         "tsql_rtrim(ifnull(kon.sym_kraju, '' COLLATE TSQL)))",
         "substr(cast(a.MP as text), 1, 1) || rtrim(ifnull(kon.sym_kraju, ''))"},
        {"tsql_add(tsql_mul(a.POTWIERDZONY_UE, 10), a.TROJSTRONNY_UE)",
         "a.POTWIERDZONY_UE * 10 + a.TROJSTRONNY_UE"},
    };
    for (const auto& [bridge, sqlite] : plain) {
        const auto at = sql.find(bridge);
        if (at == std::string::npos) {
            std::cerr << "the bridge's form has changed: " << bridge << " is not in\n"
                      << sql << "\n";
            return 1;
        }
        sql.replace(at, bridge.size(), sqlite);
    }
    std::ofstream out(file);
    out << sql << ";\n";
    return out ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, writeSqliteForm);
}
