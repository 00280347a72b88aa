// The analysis at the limit of 16352 scores, six crossed factors
// (2 x 2 x 2 x 4 x 7 x 73) in each analysis mode, a between design of four
// four-level factors with 63 replicates (16128 scores), and the same size as a
// nested design (Subjects within two group factors), under the
// multiplicative model, and through the components test of a nested design.
// Each design is loaded once through the entry point's loading step; the
// loop times the analysis itself.

#include "programs/tesselin/engine/analysisrequest.h"
#include "programs/tesselin/engine/anova.h"
#include "programs/tesselin/engine/components.h"

#include "bench/limitscores.h"

#include <benchmark/benchmark.h>

using namespace tesselin;

namespace {

const std::vector<int> kCrossedLevels = {2, 2, 2, 4, 7, 73};
// Drug (2) x Gender (2) x Subjects (73 per cell) x Time (4) x Dose (7) x Site (2).
const std::vector<int> kNestedLevels = {2, 2, 73, 4, 7, 2};

EngineState loaded(const AnalysisRequest& request)
{
    EngineState state;
    LoadAnalysisRequest(state, request, LimitScores());
    return state;
}

AnalysisRequest crossed(ErrorTerm errorTerm)
{
    AnalysisRequest request{.levels = kCrossedLevels, .errorTerm = errorTerm};
    if (errorTerm == ErrorTerm::Replicates)
        request.replicatesFactor = 6;
    if (errorTerm == ErrorTerm::Subjects)
        request.subjectsFactor = 6;
    return request;
}

AnalysisRequest nested()
{
    return {.levels = kNestedLevels, .subjectsFactor = 3, .errorTerm = ErrorTerm::Subjects,
            .nesting = {{3, 1}, {3, 2}}};
}

void BM_CrossedModes(benchmark::State& run)
{
    EngineState state = loaded(crossed(ErrorTerm(run.range(0))));
    for (auto _ : run) {
        ComputeAnova(state);
        benchmark::DoNotOptimize(state.results.AnovaRowCount);
    }
}

void BM_BetweenReplicates(benchmark::State& run)
{
    AnalysisRequest request{.levels = {4, 4, 4, 4, 63}, .errorTerm = ErrorTerm::Replicates};
    request.replicatesFactor = 5;
    std::vector<double> scores = LimitScores();
    scores.resize(4 * 4 * 4 * 4 * 63);
    EngineState state;
    LoadAnalysisRequest(state, request, scores);
    for (auto _ : run) {
        ComputeAnova(state);
        benchmark::DoNotOptimize(state.results.AnovaRowCount);
    }
}

void BM_Nested(benchmark::State& run)
{
    EngineState state = loaded(nested());
    for (auto _ : run) {
        ComputeAnova(state);
        benchmark::DoNotOptimize(state.results.AnovaRowCount);
    }
}

// Equally spaced levels; argument 1 tests the residual, 0 every component.
void BM_MultiplicativeCrossed(benchmark::State& run)
{
    AnalysisRequest request = crossed(ErrorTerm::Subjects);
    request.model = ModelKind::Multiplicative;
    request.componentsTest = run.range(0) == 0;
    EngineState state = loaded(request);
    for (auto _ : run) {
        ComputeAnova(state);
        benchmark::DoNotOptimize(state.results.AnovaRowCount);
    }
}

void BM_ComponentsTestNested(benchmark::State& run)
{
    AnalysisRequest request = nested();
    request.model = ModelKind::Multiplicative;
    request.componentsTest = true;
    EngineState state = loaded(request);
    for (auto _ : run) {
        RunComponentAnalyses(state);
        benchmark::DoNotOptimize(state.results.AnovaRowCount);
    }
    run.counters["runs"] = state.nesting.ComponentRun + 1;
}

}  // namespace

BENCHMARK(BM_CrossedModes)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BetweenReplicates)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Nested)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MultiplicativeCrossed)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComponentsTestNested)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
