// The monotone transformation toward additivity on a 6 x 6 design with 20
// replicates a cell (720 scores): scores that are a convex function of an
// additive model plus noise, prepared and transformed from the level means
// until a stopping rule holds, with the default parameters (minimum stress
// 0.01, rate 0.999, at most 100 iterations). Argument: the approach to ties
// (1 primary, 2 secondary); the scores are rounded to one decimal, so ties
// are many.

#include "programs/tesselin/engine/analysisrequest.h"
#include "programs/tesselin/engine/monanova.h"
#include "programs/tesselin/engine/monanovascores.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

using namespace tesselin;

namespace {

EngineState loaded()
{
    const std::vector<int> levels = {6, 6, 20};
    std::mt19937 random(11);
    std::normal_distribution<double> noise(0.0, 0.15);
    std::vector<double> scores;
    for (int r = 0; r < 20; ++r)
        for (int b = 0; b < 6; ++b)
            for (int a = 0; a < 6; ++a)
                scores.push_back(std::round(10 * std::exp(0.3 * a + 0.2 * b + noise(random))) / 10);
    EngineState state;
    LoadAnalysisRequest(state, {.levels = levels, .replicatesFactor = 3, .errorTerm = ErrorTerm::Replicates}, scores);
    state.transform.MonanovaActive = true;
    return state;
}

void BM_MonanovaToConvergence(benchmark::State& run)
{
    EngineState state = loaded();
    MonanovaParameters parameters;
    parameters.Ties = run.range(0) == 1 ? stats::TieApproach::Primary : stats::TieApproach::Secondary;
    MonanovaRun working;
    int iterations = 0;
    int rule = 0;
    for (auto _ : run) {
        PrepareMonanovaScores(state);
        const MonanovaOutcome outcome = RunMonanova(working, state.transform.vectors.ReorderedScores,
                                                    state.transform.vectors.SubstantiveFactors, parameters, QString());
        if (outcome.rule == 0) {
            run.SkipWithError("the run did not start");
            break;
        }
        iterations = working.Iteration;
        rule = outcome.rule;
        benchmark::DoNotOptimize(working.TransformedScores.data());
    }
    run.counters["iterations"] = iterations;
    run.counters["rule"] = rule;
    run.counters["stress"] = working.MonanovaStress;
}

}  // namespace

BENCHMARK(BM_MonanovaToConvergence)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
