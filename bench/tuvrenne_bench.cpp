// Tuvrenne's standard square at sizes 20, 30 and 50. The cost of a build
// depends on its draws more than on the machine: at size 50 one seed takes
// 10^6 draws and another five times as many. Each repetition therefore
// builds from a seed of its own, and the median over the repetitions is the
// figure to read.

#include "programs/tuvrenne/engine/latinsquare.h"

#include <benchmark/benchmark.h>

using namespace tuvrenne;

namespace {

void BM_StandardSquare(benchmark::State& state)
{
    static std::uint64_t nextSeed = 1;
    const int size = static_cast<int>(state.range(0));
    std::uint64_t draws = 0;
    for (auto _ : state) {
        WyRandUniform source(nextSeed++);
        const StandardSquareBuild build = BuildStandardSquare(size, source);
        draws += build.progress.draws;
        benchmark::DoNotOptimize(build.square.at(size, size));
    }
    state.counters["draws"] = benchmark::Counter(static_cast<double>(draws), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_StandardSquare)->Arg(20)->Arg(30)->Iterations(20)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StandardSquare)->Arg(50)->Iterations(1)->Repetitions(31)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
