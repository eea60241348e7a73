// Speed and memory of the page outputs on report-like pages: a dense table of 60 rows of
// six columns with rules and a shaded header, as the stock and register reports print.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/kit/fonts.h"
#include "platform/kit/pdf_writer.h"
#include "platform/kit/png_renderer.h"
#include "platform/kit/rtf_writer.h"

namespace {

using namespace qv;

report::Page tablePage(int number) {
    report::Page page;
    report::BoxItem header;
    header.at = {300, 300, 7668, 250};
    header.fill = 0xE0E0E0;
    page.items.push_back(header);
    const char* heads[] = {"Lp.", "Indeks", "Nazwa artykułu", "Ilość", "Cena", "Wartość"};
    const int xs[] = {300, 800, 2000, 4800, 5900, 6900};
    const int ws[] = {500, 1200, 2800, 1100, 1000, 1068};
    for (int c = 0; c < 6; ++c) {
        report::TextItem t;
        t.at = {xs[c] + 20, 320, ws[c] - 40, 200};
        t.text = heads[c];
        t.font.bold = true;
        page.items.push_back(t);
    }
    for (int r = 0; r < 60; ++r) {
        int y = 600 + r * 170;
        std::string cells[] = {std::to_string(number * 60 + r + 1),
                               "ART-" + std::to_string(10000 + r * 7),
                               "Śruba ocynkowana M" + std::to_string(4 + r % 12) + " żółta",
                               std::to_string(r * 3 + 1) + ",000",
                               std::to_string(10 + r) + ",50",
                               std::to_string((r * 3 + 1) * (10 + r)) + ",25 zł"};
        for (int c = 0; c < 6; ++c) {
            report::TextItem t;
            t.at = {xs[c] + 20, y, ws[c] - 40, 160};
            t.text = cells[c];
            t.font.points = 8;
            t.align = c >= 3 ? report::Align::Right : report::Align::Left;
            page.items.push_back(t);
        }
        report::LineItem rule;
        rule.x1 = 300;
        rule.x2 = 7968;
        rule.y1 = rule.y2 = y + 165;
        rule.width = 0;
        page.items.push_back(rule);
    }
    return page;
}

long maxRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::filesystem::path scratch(const char* name) {
    return std::filesystem::temp_directory_path() /
           (std::string("qv-kit-bench-") + std::to_string(::getpid()) + name);
}

// A PDF of N table pages; reports the peak memory growth, which must not grow with N.
void BM_PdfPages(benchmark::State& state) {
    auto file = scratch(".pdf");
    report::Page page = tablePage(1);
    long before = maxRssKb();
    for (auto _ : state) {
        kit::PdfWriter writer(file);
        for (int i = 0; i < state.range(0); ++i) {
            writer.addPage(page);
        }
        writer.finish();
    }
    state.counters["pages/s"] = benchmark::Counter(
        static_cast<double>(state.range(0)) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["rss_growth_kB"] = static_cast<double>(maxRssKb() - before);
    state.counters["file_kB"] = static_cast<double>(std::filesystem::file_size(file) / 1024);
    std::filesystem::remove(file);
}
BENCHMARK(BM_PdfPages)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_PngPage(benchmark::State& state) {
    report::Page page = tablePage(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(kit::renderPng(page, static_cast<double>(state.range(0))));
    }
}
BENCHMARK(BM_PngPage)->Arg(96)->Arg(150)->Unit(benchmark::kMillisecond);

void BM_RtfPages(benchmark::State& state) {
    auto file = scratch(".rtf");
    report::Page page = tablePage(1);
    for (auto _ : state) {
        kit::RtfWriter writer(file);
        for (int i = 0; i < state.range(0); ++i) {
            writer.addPage(page);
        }
        writer.finish();
    }
    state.counters["file_kB_per_page"] = static_cast<double>(
        std::filesystem::file_size(file) / 1024 / static_cast<std::uintmax_t>(state.range(0)));
    std::filesystem::remove(file);
}
BENCHMARK(BM_RtfPages)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_TextWidth(benchmark::State& state) {
    report::Font font;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kit::textWidth("Śruba ocynkowana M8 żółta", font));
    }
}
BENCHMARK(BM_TextWidth);

}  // namespace

BENCHMARK_MAIN();
