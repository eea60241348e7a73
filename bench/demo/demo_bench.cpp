// Generating the demo database: the standard scale in memory, and the million-position
// database into a file as the host makes it.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/db/demo/demo.h"

namespace {

// The scale at which the demo holds a little over 1,000,000 document positions.
constexpr int kMillionScale = 310;

void generateInMemory(benchmark::State& state) {
    long long positions = 0;
    for (auto _ : state) {
        auto db = qv::db::SqliteConnection::open(":memory:");
        positions = qv::db::demo::generate(*db, {static_cast<int>(state.range(0)), 1}).positions;
    }
    state.counters["positions"] = static_cast<double>(positions);
    state.counters["positions/s"] =
        benchmark::Counter(static_cast<double>(positions) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

void generateMillionPositionFile(benchmark::State& state) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("qv_demo_bench_" + std::to_string(getpid()) + ".db");
    long long positions = 0;
    for (auto _ : state) {
        std::filesystem::remove(file);
        auto db = qv::db::SqliteConnection::open(file.string());
        positions = qv::db::demo::generate(*db, {kMillionScale, 20250101}).positions;
    }
    std::filesystem::remove(file);
    state.counters["positions"] = static_cast<double>(positions);
}

}  // namespace

BENCHMARK(generateInMemory)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(generateMillionPositionFile)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
