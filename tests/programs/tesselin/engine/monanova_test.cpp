// The monotone transformation: the invariants of the descent on random
// scores, the preparation of the scores and the way back to the cells. The
// monotone regression itself is tested with the shared numerics.

#include "programs/tesselin/engine/analysisrequest.h"
#include "programs/tesselin/engine/kelvornvectors.h"
#include "programs/tesselin/engine/monanova.h"
#include "programs/tesselin/engine/monanovascores.h"
#include "programs/tesselin/engine/workingcells.h"

#include "tests/common/stats/tiedranks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <random>

using namespace tesselin;

namespace {

// The scores of a crossed design in the transformation's order: the cells
// of the factors like an odometer, the last fastest, `r` scores each.
std::vector<double> odometerScores(const std::vector<int>& levels, int r,
                                   const std::function<double(const std::vector<int>&, int)>& score)
{
    std::vector<double> scores;
    std::vector<int> level(levels.size(), 0);
    while (true) {
        for (int rep = 0; rep < r; ++rep)
            scores.push_back(score(level, rep));
        size_t f = levels.size();
        while (f-- > 0 && ++level[f] == levels[f])
            level[f] = 0;
        if (f == size_t(-1))
            return scores;
    }
}

// Whether the targets follow the data: a score whose value lies above
// another's by a tie's width or more never gets the smaller target; under
// the secondary approach tied scores share theirs.
void expectMonotone(const std::vector<double>& data, const std::vector<double>& targets, stats::TieApproach ties)
{
    const tiedranks::Ranked r = tiedranks::rank(data);
    for (size_t i = 0; i < data.size(); ++i)
        for (size_t j = 0; j < data.size(); ++j)
            if (data[i] >= data[j] + tiedranks::kTie) {
                ASSERT_GE(targets[i], targets[j] - 1e-9) << i << " over " << j;
            }
    if (ties == stats::TieApproach::Secondary) {
        for (const auto& block : r.blocks)
            for (std::int32_t p : block)
                ASSERT_NEAR(targets[size_t(p)], targets[size_t(block.front())], 1e-9);
    }
}

}  // namespace

TEST(Monanova, RandomScoresGiveMonotoneTargetsAndEndNoWorseThanTheStart)
{
    std::mt19937 random(5);
    std::uniform_int_distribution<int> value(1, 12);
    for (int trial = 0; trial < 20; ++trial) {
        const std::vector<int> levels = {2 + trial % 3, 3, 2 + trial % 2};
        const std::vector<double> scores
            = odometerScores(levels, 1 + trial % 3, [&](const std::vector<int>&, int) { return value(random); });
        for (stats::TieApproach ties : {stats::TieApproach::Primary, stats::TieApproach::Secondary}) {
            SCOPED_TRACE(testing::Message() << "trial " << trial << " ties " << int(ties));
            MonanovaRun run;
            MonanovaParameters p;
            p.Ties = ties;
            const MonanovaOutcome outcome = RunMonanova(run, scores, levels, p, QString());
            EXPECT_GE(outcome.rule, 1);
            expectMonotone(scores, run.TransformedScores, ties);
            for (double t : run.TransformedScores)
                ASSERT_TRUE(std::isfinite(t));
            // The adaptive step may overshoot, so single evaluations can
            // rise (the next step is then shorter), but the run never ends
            // above the stress of the level means it started from.
            ASSERT_GE(run.StressTrace.size(), 2u);
            EXPECT_LE(run.StressTrace.back(), run.StressTrace.front() + 1e-12);
        }
    }
}

TEST(Monanova, AMonotoneFunctionOfAnAdditiveModelReachesStressZero)
{
    // exp(a + b + c) is additive after its logarithm, a monotone function.
    const std::vector<double> a = {0, 0.8, 1.9}, b = {0, 0.45, 1.3, 2.2}, c = {0, 0.65};
    const std::vector<int> levels = {3, 4, 2};
    const std::vector<double> scores = odometerScores(
        levels, 2, [&](const std::vector<int>& l, int) { return std::exp(a[size_t(l[0])] + b[size_t(l[1])] + c[size_t(l[2])]); });
    MonanovaRun run;
    MonanovaParameters p;
    p.NumSubstantiveFactors = 3;
    p.MinimumStress = 0.0001;
    p.MaximumIterations = 1000;
    const MonanovaOutcome outcome = RunMonanova(run, scores, levels, p, QStringLiteral("Pilot  Group"));
    EXPECT_EQ(outcome.rule, 3);
    EXPECT_EQ(outcome.title, "MONANOVA finished for Pilot  Group!");
    EXPECT_EQ(outcome.icon, MonanovaIcon::Information);
    EXPECT_LT(run.MonanovaStress, 0.0002);
    EXPECT_EQ(run.SubstantiveCellCount, 24);
    EXPECT_EQ(run.CellReplication, 2);
    EXPECT_EQ(run.LevelTotal, 9);
    // After the final normalisation each factor's parameters average 0 and
    // all their squares total the number of levels.
    double squares = 0;
    for (const std::vector<double>& theta : run.LevelParameters) {
        EXPECT_NEAR(std::accumulate(theta.begin(), theta.end(), 0.0), 0.0, 1e-9);
        for (double t : theta)
            squares += t * t;
    }
    EXPECT_NEAR(squares, 9.0, 1e-9);
}

TEST(Monanova, AdditiveScoresStopAtOnceWithTheSatisfactoryMessage)
{
    const std::vector<int> levels = {2, 3};
    const std::vector<double> scores = {1, 3, 4, 2, 4, 5};  // rows 0 and 1 a constant apart, cells in odometer order
    MonanovaRun run;
    const MonanovaOutcome outcome = RunMonanova(run, scores, levels, MonanovaParameters{}, QString());
    EXPECT_EQ(outcome.rule, 3);
    EXPECT_EQ(outcome.title, "MONANOVA finished!");
    EXPECT_EQ(outcome.text, "Satisfactory stress value of 0.0000 was reached.");
    EXPECT_EQ(run.Iteration, 0);
}

TEST(Monanova, OneIterationEndsAtTheCap)
{
    const std::vector<int> levels = {2, 2};
    const std::vector<double> scores = {1, 3, 4, 2, 1.5, 2.5, 3.5, 2.2};  // a crossover, two scores a cell
    for (int substantive : {2, 3}) {
        MonanovaRun run;
        MonanovaParameters p;
        p.MaximumIterations = 1;
        p.NumSubstantiveFactors = substantive;
        const MonanovaOutcome outcome = RunMonanova(run, scores, levels, p, QString());
        EXPECT_EQ(outcome.rule, 4);
        EXPECT_EQ(run.Iteration, 1);
        EXPECT_TRUE(outcome.text.startsWith("Maximum number of iterations (1) were used.\n\r   Stress value of "));
        EXPECT_EQ(outcome.text.contains("You may wish to try Kelvorn"), substantive == 3);
        EXPECT_EQ(outcome.icon, substantive == 3 ? MonanovaIcon::Exclamation : MonanovaIcon::None);
    }
}

TEST(Monanova, EqualScoresAreLeftAsTheyAreWithAMessage)
{
    const std::vector<double> scores(12, 4.1);
    MonanovaRun run;
    const MonanovaOutcome outcome = RunMonanova(run, scores, {3, 2}, MonanovaParameters{}, QString());
    EXPECT_EQ(outcome.rule, 0);
    EXPECT_FALSE(outcome.text.isEmpty());
    EXPECT_EQ(run.TransformedScores, scores);
}

TEST(MonanovaScores, PermutationLeadsEveryScoreBackToItsCell)
{
    // A x B x C x Replicates with C left out: each grid score is
    // 1000 a + 100 b + 10 c + r, so its value names its cell.
    const std::vector<int> levels = {3, 2, 2, 2};
    std::vector<double> scores;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            for (int b = 0; b < 2; ++b)
                for (int a = 0; a < 3; ++a)
                    scores.push_back(1000 * a + 100 * b + 10 * c + r);
    EngineState state;
    LoadAnalysisRequest(state, {.levels = levels, .replicatesFactor = 4, .errorTerm = ErrorTerm::Replicates}, scores);
    TransformationState& t = state.transform;
    t.MonanovaActive = true;
    t.SourcesToReduceCount = 2;
    t.SourcesToReduce = {QString(), "A", "B"};
    t.SourcesToReduceFactors = {0, 1u, 2u};
    PrepareMonanovaScores(state);

    EXPECT_EQ(t.LeftOutFactorCount, 1);
    EXPECT_TRUE(t.CollapseMask[3]);
    EXPECT_EQ(t.vectors.SubstantiveFactors, (std::vector<int>{3, 2}));
    const std::vector<double>& reordered = t.vectors.ReorderedScores;
    ASSERT_EQ(reordered.size(), scores.size());
    for (size_t p = 0; p < reordered.size(); ++p) {
        // A slowest, B next, the four scores of C and the replicates together.
        const int cell = int(p / 4);
        EXPECT_EQ(int(reordered[p]) / 100, 10 * (cell / 2) + cell % 2) << p;
        EXPECT_EQ(reordered[p], scores[size_t(t.MonanovaPermutation[p])]) << p;
    }
    const std::vector<double> back = LoadScoresIntoCells(state, reordered);
    EXPECT_EQ(back, scores);
    EXPECT_EQ(WorkingCellArray(state).values(), scores);
}
