#pragma once
// What the report benchmarks share: the large demo database named by QV_BENCH_DB, the context a
// report runs in, a whole run with the preview counting the pages it is handed, a statement read
// alone through the free-SQL channel, and the program's main (with or without the statement's
// SQLite form for the sqlite3 shell).

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/output_state.h"
#include "framework/report/report_devices.h"
#include "platform/db/result_channel.h"
#include "platform/db/sqlite_connection.h"
#include "platform/kit/previewer.h"
#include "platform/kit/printer.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/context.h"

namespace qv::bench {

// The first and the last day of 2025.
constexpr std::int32_t k2025 = 81819;
constexpr std::int32_t kEnd2025 = 82183;

class CountingPreviewer final : public kit::Previewer {
  public:
    bool show(const kit::PageSource& pages, const kit::PreviewSettings&) override {
        shownPages = pages.size();
        return false;
    }
    void showText(const std::string&) override {}
    std::size_t shownPages = 0;
};

// The database of QV_BENCH_DB, opened once; the program ends when none is named.
inline std::shared_ptr<db::SqliteConnection> database() {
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

// The database made the current one, company and user 1, the instance and local folders the
// temporary one, the report's parameters cleared and the output on.
inline void setReportContext() {
    db::setCurrentConnection(database());
    vorrun::setContext({1, 1});
    auto& g = temba::glo();
    g.ID_FIRMY = 1;
    g.ID_UZYTKOWNIKA = 1;
    g.CUINSTANCE = std::filesystem::temp_directory_path().string();
    g.LOCALPATH = g.CUINSTANCE;
    temba::parametryRaportu().clear();
    app::outputState().setTrybWyjscia(true);
}

// A whole run's devices: the user pressing each window's default button, the preview counting
// the pages and a printer into a temporary folder.
class PreviewedRun {
  public:
    PreviewedRun()
        : screen_(std::make_shared<win::ScriptedScreen>(
              "", win::ScriptedScreen::WhenDone::PressDefault)),
          scope_(screen_),
          printer_(std::filesystem::temp_directory_path() / "qv_bench_printer"),
          devices_({&previewer_, &printer_, {}}) {}
    PreviewedRun(const PreviewedRun&) = delete;
    PreviewedRun& operator=(const PreviewedRun&) = delete;

    double shownPages() const { return static_cast<double>(previewer_.shownPages); }

  private:
    std::shared_ptr<win::ScriptedScreen> screen_;
    win::ScreenScope scope_;
    CountingPreviewer previewer_;
    kit::FilePrinter printer_;
    framework::ScopedReportDevices devices_;
};

// Each iteration reads the statements' rows, one after the other, through the free-SQL channel.
inline void readStatements(benchmark::State& state, const std::vector<std::string>& statements) {
    for (auto _ : state) {
        std::size_t rows = 0;
        for (const std::string& sql : statements) {
            auto& vax = db::VAX();
            vax.open(sql);
            while (vax.next()) {
                ++rows;
            }
            vax.close();
        }
        state.counters["rows"] = static_cast<double>(rows);
    }
}

// Each iteration reads the statement's rows through the free-SQL channel.
inline void readStatement(benchmark::State& state, const std::string& sql) {
    readStatements(state, {sql});
}

// A statement the bridge rewrote, for the plain sqlite3 shell: every call of one of the bridge's
// own functions ("tsql_add(") becomes its arguments joined by the operator (" || ", " + ", any
// number of arguments, each in parentheses).
inline std::string callsAsOperator(std::string sql, const std::string& function,
                                   const std::string& op) {
    std::size_t at;
    while ((at = sql.find(function)) != std::string::npos) {
        const std::size_t open = at + function.size();
        int depth = 0;
        bool quoted = false;
        std::vector<std::string> arguments;
        std::size_t from = open;
        std::size_t close = open;
        for (; close < sql.size(); ++close) {
            const char c = sql[close];
            if (c == '\'') {
                quoted = !quoted;
            } else if (!quoted && c == '(') {
                ++depth;
            } else if (!quoted && c == ')') {
                if (depth == 0) {
                    break;
                }
                --depth;
            } else if (!quoted && c == ',' && depth == 0) {
                arguments.push_back(sql.substr(from, close - from));
                from = close + 1;
            }
        }
        arguments.push_back(sql.substr(from, close - from));
        std::string joined = "(";
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            joined += (i == 0 ? "(" : op + "(") + arguments[i] + ")";
        }
        sql = sql.substr(0, at) + joined + ")" + sql.substr(close + 1);
    }
    return sql;
}

// Writes statements into a file for the sqlite3 shell, one a line: those in T-SQL as the bridge
// gives them to SQLite, those in SQLite's own dialect (native) as they stand; appended to what
// the file holds when asked. Whether the file was written.
inline bool writeShellStatements(const std::filesystem::path& file,
                                 const std::vector<std::string>& statements, bool native = false,
                                 bool append = false) {
    std::ofstream out(file, append ? std::ios::app : std::ios::trunc);
    for (const std::string& sql : statements) {
        out << (native ? sql : database()->rewrite(sql)) << ";\n";
    }
    return static_cast<bool>(out);
}

// A report's timing: milliseconds of real time, one run a repetition.
inline void oneRunEach(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
}

inline int runBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// A main that with "--sqlite-form FILE" only writes the statement's SQLite form to the file
// (writeSqliteForm gives the exit code) and otherwise runs the benchmarks.
inline int runBenchmarks(int argc, char** argv, int (*writeSqliteForm)(const std::string& file)) {
    if (argc == 3 && std::string(argv[1]) == "--sqlite-form") {
        return writeSqliteForm(argv[2]);
    }
    return runBenchmarks(argc, argv);
}

}  // namespace qv::bench
