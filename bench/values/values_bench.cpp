// Speed of the value conversions a report makes for every printed field: reading database
// text into decimals, arithmetic, and showing values through pictures.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/picture.h"

namespace {

// Money-like texts as the database returns them.
std::vector<std::string> moneyTexts() {
    std::vector<std::string> texts;
    for (int i = 0; i < 1024; ++i) {
        texts.push_back(std::to_string((i * 7919) % 1000000 - 500000) + "." +
                        std::to_string(10 + i % 90));
    }
    return texts;
}

void BM_ParseDecimal(benchmark::State& state) {
    const auto texts = moneyTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::Decimal::fromText(texts[i++ & 1023]));
    }
}
BENCHMARK(BM_ParseDecimal);

void BM_PriceTimesQuantityRounded(benchmark::State& state) {
    const qv::Decimal price = qv::Decimal::fromText("1234.5678");
    const qv::Decimal quantity = qv::Decimal::fromText("17.125");
    qv::Decimal total;
    for (auto _ : state) {
        total += (price * quantity).rounded(2);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_PriceTimesQuantityRounded);

void BM_DivideToPlaces(benchmark::State& state) {
    const qv::Decimal a = qv::Decimal::fromText("98765.4321");
    const qv::Decimal b = qv::Decimal::fromText("123.45");
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::Decimal::divide(a, b, 4));
    }
}
BENCHMARK(BM_DivideToPlaces);

void BM_FormatMoneyText(benchmark::State& state) {
    const auto texts = moneyTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::formatPicture(texts[i++ & 1023], "n-14_`2"));
    }
}
BENCHMARK(BM_FormatMoneyText);

void BM_FormatDecimal(benchmark::State& state) {
    const qv::Decimal value = qv::Decimal::fromText("-1234567.8912");
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::formatPicture(value, "N-16_`4"));
    }
}
BENCHMARK(BM_FormatDecimal);

void BM_DeformatMoney(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::deformatPicture(" -1 234 567,89", "n-14_`2"));
    }
}
BENCHMARK(BM_DeformatMoney);

void BM_FormatDate(benchmark::State& state) {
    qv::DayNumber day = *qv::toDayNumber(2024, 1, 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::formatPicture(std::int64_t{day++ % 80000 + 4}, "d17"));
    }
}
BENCHMARK(BM_FormatDate);

void BM_FormatTime(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::formatPicture(std::int64_t{6300001}, "t7"));
    }
}
BENCHMARK(BM_FormatTime);

}  // namespace

BENCHMARK_MAIN();
