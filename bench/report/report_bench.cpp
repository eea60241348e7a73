// Report engine throughput and memory.
//
// 1. Google Benchmark: a 10,000-row, 6-column table report with a repeated heading and a
//    "Strona N / M" footer printed through the engine and written to PDF; the counter
//    "pages/s" is report pages per second (engine and PDF).
//    The engine alone at 10,000 and 100,000 rows: "bands/s" stays the same when the cost of
//    a band is flat in the number of rows.
// 2. Memory: the same report at 50 and at 5,000 pages, each in a fresh child process of this
//    program, prints each child's peak resident memory (getrusage ru_maxrss) and their
//    ratio; the program fails when 5,000 pages need more than 1.2 times the memory of 50.
//
//   report_bench                       both parts
//   report_bench --memory-only         only the memory part
//   report_bench --pages N             (child) prints N pages, reports its peak memory
//   report_bench --table FILE          writes the 10,000-row table to FILE, prints its pages
//                                      (scripts/bench-pages.sh times the whole process)

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/kit/pdf_writer.h"
#include "platform/runtime/report/report.h"

extern char** environ;

namespace {

using namespace qv::report;
namespace fs = std::filesystem;

constexpr int kColumns = 6;
constexpr int kTableRows = 10000;
constexpr double kMemoryLimit = 1.2;
constexpr int kRowHeight = 200;
constexpr int kBodyHeight = 9000;
constexpr int kRowsPerPage = kBodyHeight / kRowHeight;  // 45

Layout tableLayout() {
    std::vector<Control> cells;
    std::vector<Control> headings;
    const int width = 7268 / kColumns;
    for (int c = 0; c < kColumns; ++c) {
        const std::string n = std::to_string(c);
        const bool number = c >= 2;
        cells.push_back(String{"KOL" + n,
                               {c * width, 0, width - 40, 180},
                               number ? "@n-14_`2" : "@s30",
                               number ? Align::Right : Align::Left});
        cells.push_back(Line{"LINIA" + n, {c * width - 20, 0, 0, kRowHeight}});
        headings.push_back(Caption{"NAGL" + n, {c * width, 0, width - 40, 180}, "Kolumna " + n});
    }
    return Layout{
        .title = "Zestawienie",
        .paper = kA4,
        .body = {500, 1000, 7268, kBodyHeight},
        .font = Font{"Arial", 7},
        .bands = {
            Band{"POZYCJA", kRowHeight, cells},
            pageHeader("NAGLOWEK", {500, 500, 7268, 400}, headings),
            pageFooter(
                "STOPKA", {500, 10500, 7268, 300},
                {Caption{"STRING1", {0, 0, 550, 200}, "Strona"},
                 String{
                     "REPORTPAGENUMBER", {560, 0, 400, 200}, "@n5", Align::Left, {}, pageNumber()},
                 Caption{"STRING2", {960, 0, 100, 200}, "/"},
                 String{"CPCSPGOFPGSTR", {1070, 0, 400, 200}, "@s6"}}),
        }};
}

// Prints `rows` rows into a report and writes the page count into every page.
void printRows(Report& report, int rows) {
    std::vector<std::string> names;
    for (int c = 0; c < kColumns; ++c) {
        names.push_back("KOL" + std::to_string(c));
    }
    for (int row = 0; row < rows; ++row) {
        report.set(names[0], "Artykuł ąęł " + std::to_string(row));
        report.set(names[1], "Magazyn " + std::to_string(row % 7));
        for (int c = 2; c < kColumns; ++c) {
            report.set(names[c], row * 12.5 + c);
        }
        report.print("POZYCJA");
    }
    report.finish().setControlText(
        "CPCSPGOFPGSTR", [](std::size_t, std::size_t count) { return std::to_string(count); });
}

// Prints `rows` rows and writes the pages into a PDF file. Returns the number of pages.
std::size_t printTable(int rows, const fs::path& pdf) {
    Report report(tableLayout());
    printRows(report, rows);
    const PageQueue& pages = report.pages();
    qv::kit::PdfWriter writer(pdf);
    for (std::size_t k = 0; k < pages.size(); ++k) {
        writer.addPage(pages.at(k));
    }
    writer.finish();
    return pages.size();
}

fs::path scratchPdf(const char* name) {
    return fs::temp_directory_path() /
           (std::string(name) + "-" + std::to_string(::getpid()) + ".pdf");
}

void BM_TableReportToPdf(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const fs::path pdf = scratchPdf("qv-bench-table");
    std::size_t pages = 0;
    for (auto _ : state) {
        pages += printTable(rows, pdf);
    }
    fs::remove(pdf);
    state.counters["pages"] =
        benchmark::Counter(static_cast<double>(pages) / static_cast<double>(state.iterations()));
    state.counters["pages/s"] =
        benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsRate);
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(rows) * state.iterations(),
                                                  benchmark::Counter::kIsRate);
}
// Pages are drawn on worker threads: rates are per second of wall time.
BENCHMARK(BM_TableReportToPdf)->Arg(kTableRows)->UseRealTime()->Unit(benchmark::kMillisecond);

// The engine alone: the same report into its page queue, no PDF.
void BM_TableReportPagesOnly(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    std::size_t pages = 0;
    for (auto _ : state) {
        Report report(tableLayout());
        printRows(report, rows);
        pages += report.pages().size();
    }
    state.counters["pages/s"] =
        benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsRate);
    // The cost of one printed band (formatting, control lookup, page breaks): the same at
    // 10 times the rows when it does not grow with the report.
    state.counters["bands/s"] = benchmark::Counter(static_cast<double>(rows) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TableReportPagesOnly)
    ->Arg(kTableRows)
    ->Arg(10 * kTableRows)
    ->Unit(benchmark::kMillisecond);

long peakKilobytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int runChild(int pages) {
    const fs::path pdf = scratchPdf("qv-bench-memory");
    const auto start = std::chrono::steady_clock::now();
    const std::size_t made = printTable(pages * kRowsPerPage, pdf);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto bytes = fs::file_size(pdf);
    fs::remove(pdf);
    std::printf("%zu %ld %.3f %ju\n", made, peakKilobytes(), seconds,
                static_cast<std::uintmax_t>(bytes));
    return 0;
}

struct ChildResult {
    std::size_t pages = 0;
    long peakKb = 0;
    double seconds = 0;
    std::uintmax_t pdfBytes = 0;
};

// Runs this program again with "--pages N" and reads its one line of results.
ChildResult measureInChild(int pages) {
    int out[2];
    if (::pipe(out) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string count = std::to_string(pages);
    std::vector<char*> argv = {const_cast<char*>(self.c_str()), const_cast<char*>("--pages"),
                               const_cast<char*>(count.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        throw std::runtime_error("cannot start the child benchmark");
    }
    std::string line;
    char buffer[256];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) {
        line.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ChildResult r;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(line.c_str(), "%zu %ld %lf %ju", &r.pages, &r.peakKb, &r.seconds,
                    &r.pdfBytes) != 4) {
        throw std::runtime_error("the child benchmark of " + count + " pages failed");
    }
    return r;
}

int memoryComparison() {
    const ChildResult small = measureInChild(50);
    const ChildResult large = measureInChild(5000);
    for (const ChildResult* r : {&small, &large}) {
        std::printf("%6zu pages: peak memory %7ld kB, %.2f s (%.0f pages/s), PDF %ju bytes\n",
                    r->pages, r->peakKb, r->seconds, r->pages / r->seconds, r->pdfBytes);
    }
    const double ratio = static_cast<double>(large.peakKb) / static_cast<double>(small.peakKb);
    std::printf("peak memory ratio 5000/50 pages: %.2f (limit %.2f) %s\n", ratio, kMemoryLimit,
                ratio <= kMemoryLimit ? "PASS" : "FAIL");
    return ratio <= kMemoryLimit ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--pages") {
        return runChild(std::atoi(argv[2]));
    }
    if (argc == 3 && std::string(argv[1]) == "--table") {
        std::printf("%zu\n", printTable(kTableRows, argv[2]));
        return 0;
    }
    if (argc == 2 && std::string(argv[1]) == "--memory-only") {
        return memoryComparison();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return memoryComparison();
}
