// Glaswick's largest usual draw: 1000 orderings of 1000 numbers (the spin
// buttons' limits), a million numbers in all.

#include "programs/glaswick/engine/permutations.h"

#include <benchmark/benchmark.h>

static void DrawThousandOrderingsOfThousand(benchmark::State& state)
{
    std::uint64_t seed = 1;
    for (auto _ : state) {
        glaswick::PermutationTable table = glaswick::DrawPermutations(1000, 1000, seed++);
        benchmark::DoNotOptimize(table.values.data());
    }
}
BENCHMARK(DrawThousandOrderingsOfThousand)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
