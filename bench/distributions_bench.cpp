// The distributions every table shows: a table's p column (the upper tail
// of F for 64 rows of ordinary and large degrees of freedom), single F
// tails at ordinary and at large df, and the two studentized range
// quantiles Tukey's table asks for, at 3, 20 and 300 means on few and on
// many error df.

#include "common/stats/fprobability.h"
#include "common/stats/studentizedrange.h"

#include <benchmark/benchmark.h>

namespace {

void BM_PColumnOf64Rows(benchmark::State& state)
{
    for (auto _ : state) {
        double sum = 0;
        for (int row = 0; row < 64; ++row) {
            double f = 0.5 + 0.37 * row;
            sum += stats::FUpperTail(1 + row % 7, row % 2 ? 12 : 16000, f);
        }
        benchmark::DoNotOptimize(sum);
    }
}

// One F tail at a time at ordinary df: numerator df 1 to 8, error df 5 to
// 10,000, ratios from 0.3 to 8; the time reported is for the 192 tails.
void BM_FTailOrdinaryDf(benchmark::State& state)
{
    constexpr int kErrorDf[] = {5, 12, 30, 100, 1000, 10000};
    for (auto _ : state) {
        double sum = 0;
        for (int d1 = 1; d1 <= 8; ++d1) {
            for (int d2 : kErrorDf) {
                for (int step = 0; step < 4; ++step) {
                    double f = 0.3 + 2.5 * step;
                    sum += stats::FUpperTail(d1, d2, f);
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}

// One F tail at a time at large df, as a table of many groups or of a
// large interaction gives them: numerator df 501 to 16,351 (odd and even),
// error df 12 to 3,000,000, ratios near 1, where the tail is the
// continued fraction's longest; the time reported is for the 200 tails.
void BM_FTailLargeDf(benchmark::State& state)
{
    constexpr int kNumeratorDf[] = {501, 1000, 4551, 8175, 16351};
    constexpr int kErrorDf[] = {12, 1000, 16351, 330235, 3000000};
    for (auto _ : state) {
        double sum = 0;
        for (int d1 : kNumeratorDf) {
            for (int d2 : kErrorDf) {
                for (int step = 0; step < 8; ++step) {
                    double f = 0.9 + 0.04 * step;
                    sum += stats::FUpperTail(d1, d2, f);
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_TukeyQuantiles(benchmark::State& state)
{
    const double means = double(state.range(0));
    const double df = double(state.range(1));
    for (auto _ : state) {
        stats::RangeFault fault = stats::RangeFault::None;
        const stats::RangeQuantiles q = stats::StudentizedRangeQuantiles(0.95, 0.99, df, means, fault);
        benchmark::DoNotOptimize(q.first + q.second);
    }
}

}  // namespace

BENCHMARK(BM_PColumnOf64Rows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FTailOrdinaryDf)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FTailLargeDf)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TukeyQuantiles)->ArgsProduct({{3, 20, 300}, {2, 10, 100, 15980}})->Args({300, 14700})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
