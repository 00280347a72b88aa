// The polynomial transformation toward additivity at the limit of 16352
// scores: the largest crossed design (2 x 2 x 2 x 4 x 7 x 73) run from the
// untransformed analysis up to degree 10 with every interaction of the
// substantive factors reduced. Argument 1: the last factor holds the
// replicates (five substantive factors, 211 df reduced, F ratios against
// "  Within"); argument 0: all six factors substantive, no F ratios (16268
// df reduced). Each run starts again from the untransformed scores.

#include "programs/tesselin/engine/analysisrequest.h"
#include "programs/tesselin/engine/kelvornfit.h"
#include "programs/tesselin/engine/kelvornrun.h"
#include "programs/tesselin/engine/workingcells.h"

#include "bench/limitscores.h"

#include <benchmark/benchmark.h>

#include <bit>

using namespace tesselin;

namespace {

const std::vector<int> kLevels = {2, 2, 2, 4, 7, 73};

EngineState loaded(bool replicates)
{
    AnalysisRequest request{.levels = kLevels, .errorTerm = replicates ? ErrorTerm::Replicates : ErrorTerm::None};
    if (replicates)
        request.replicatesFactor = 6;
    EngineState state;
    LoadAnalysisRequest(state, request, LimitScores());
    TransformationState& t = state.transform;
    t.KelvornActive = true;
    t.StoppingRule = StoppingRule::Degree;
    t.CriterionValue = 10;
    const int k = state.analysis.NumSubstantiveFactors;
    for (int code = k + 1; code < (1 << k); ++code) {
        const unsigned factors = SourceFactors(k, code);
        ++t.SourcesToReduceCount;
        t.SourcesToReduce << QString();
        t.SourcesToReduceCodes.push_back(code);
        t.SourcesToReduceFactors.push_back(factors);  // the substantive factors come first
        int df = 1;
        for (int f = 0; f < k; ++f)
            if (factors & (1u << f))
                df *= kLevels[size_t(f)] - 1;
        t.SourcesToReduceDf += df;
    }
    return state;
}

void BM_KelvornToDegreeTen(benchmark::State& run)
{
    EngineState state = loaded(run.range(0) == 1);
    for (auto _ : run) {
        RestoreWorkingScores(state);
        const KelvornOutcome outcome = RunPolynomialTransformation(state, false);
        if (state.transform.PolynomialDegree != 10 || outcome.end != KelvornEnd::Reported) {
            run.SkipWithError("the run did not reach degree 10");
            break;
        }
        benchmark::DoNotOptimize(state.results.AnovaRowCount);
    }
}

}  // namespace

BENCHMARK(BM_KelvornToDegreeTen)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
