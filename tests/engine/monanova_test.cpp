// The monotone transformation: the monotone regression against a plain
// pool-adjacent-violators reference written here, the invariants of the
// descent on random scores, the preparation of the scores and the way back
// to the cells.

#include "engine/analysisrequest.h"
#include "engine/kelvornvectors.h"
#include "engine/monanova.h"
#include "engine/monanovascores.h"
#include "engine/monotoneregression.h"
#include "engine/workingcells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <random>

namespace {

constexpr double kTie = 0.0001;

// Score positions in ascending data order and the tie blocks of the data:
// neighbours closer than 0.0001 share a block.
struct Ranked {
    std::vector<std::int32_t> order;
    std::vector<std::int32_t> blockSize;
    std::vector<std::vector<std::int32_t>> blocks;
};

Ranked rank(const std::vector<double>& data)
{
    Ranked r;
    r.order.resize(data.size());
    std::iota(r.order.begin(), r.order.end(), 0);
    std::stable_sort(r.order.begin(), r.order.end(), [&](int a, int b) { return data[size_t(a)] < data[size_t(b)]; });
    for (size_t i = 0; i < r.order.size(); ++i) {
        if (i == 0 || std::fabs(data[size_t(r.order[i])] - data[size_t(r.order[i - 1])]) >= kTie)
            r.blocks.emplace_back();
        r.blocks.back().push_back(r.order[i]);
    }
    r.blockSize.assign(data.size(), 1);
    for (const auto& block : r.blocks)
        for (std::int32_t p : block)
            r.blockSize[size_t(p)] = std::int32_t(block.size());
    return r;
}

// The textbook stack form of pool adjacent violators: items (total,
// weight) are pushed in order and the last two merged while their means
// fail to rise. The primary approach makes every score an item, tied
// scores in ascending model order; the secondary approach makes every tie
// block one item.
std::vector<double> referenceRegression(const std::vector<double>& data, const std::vector<double>& model,
                                        TieApproach ties)
{
    struct Item {
        double total;
        double weight;
        std::vector<std::int32_t> members;
    };
    std::vector<Item> items;
    for (std::vector<std::int32_t> block : rank(data).blocks) {
        if (ties == TieApproach::Primary) {
            std::stable_sort(block.begin(), block.end(),
                             [&](int a, int b) { return model[size_t(a)] < model[size_t(b)]; });
            for (std::int32_t p : block)
                items.push_back({model[size_t(p)], 1.0, {p}});
        } else {
            double total = 0;
            for (std::int32_t p : block)
                total += model[size_t(p)];
            items.push_back({total, double(block.size()), block});
        }
    }
    std::vector<Item> stack;
    for (Item& item : items) {
        stack.push_back(std::move(item));
        while (stack.size() > 1) {
            Item& last = stack.back();
            Item& before = stack[stack.size() - 2];
            if (before.total / before.weight < last.total / last.weight)
                break;
            before.total += last.total;
            before.weight += last.weight;
            before.members.insert(before.members.end(), last.members.begin(), last.members.end());
            stack.pop_back();
        }
    }
    std::vector<double> targets(data.size());
    for (const Item& item : stack)
        for (std::int32_t p : item.members)
            targets[size_t(p)] = item.total / item.weight;
    return targets;
}

std::vector<double> regression(const std::vector<double>& data, const std::vector<double>& model, TieApproach ties)
{
    Ranked r = rank(data);
    std::vector<double> targets;
    MonotoneRegression(r.order, r.blockSize, model, ties, targets);
    return targets;
}

struct RegressionCase {
    const char* name;
    std::vector<double> data;
    std::vector<double> model;
    TieApproach ties;
    std::vector<double> byHand;  // worked out by hand; empty where only the reference is used
};

const RegressionCase kCases[] = {
    {"already monotone, untied", {1, 2, 3, 4}, {0.5, 1, 2, 7}, TieApproach::Primary, {0.5, 1, 2, 7}},
    {"reversed: one block at the mean", {1, 2, 3, 4}, {4, 3, 2, 1}, TieApproach::Secondary, {2.5, 2.5, 2.5, 2.5}},
    {"one violating pair", {1, 2, 3}, {1, 5, 3}, TieApproach::Primary, {1, 4, 4}},
    {"equal means are pooled", {1, 2, 3}, {2, 2, 5}, TieApproach::Primary, {2, 2, 5}},
    {"secondary tie block of three", {0, 5, 5, 5, 9}, {-1, 1, 2, 6, 10}, TieApproach::Secondary, {-1, 3, 3, 3, 10}},
    {"primary tie block of three", {0, 5, 5, 5, 9}, {-1, 6, 2, 1, 10}, TieApproach::Primary, {-1, 6, 2, 1, 10}},
    {"primary tie pair sorted", {3, 1, 1}, {9, 4, 2}, TieApproach::Primary, {9, 4, 2}},
    {"secondary tie pair shares its mean", {3, 1, 1}, {9, 4, 2}, TieApproach::Secondary, {9, 3, 3}},
    {"tie pair pooled with its neighbour", {3, 1, 1}, {0, 4, 2}, TieApproach::Primary, {2, 2, 2}},
    {"chain of near ties is one block", {1, 1.00008, 1.00016, 2}, {3, 1, 2, 0}, TieApproach::Secondary, {1.5, 1.5, 1.5, 1.5}},
    {"down and up pooling", {1, 2, 3, 4, 5, 6}, {1, 6, 2, 3, 0, 9}, TieApproach::Primary, {}},
    {"mixed ties, primary", {2, 2, 1, 3, 3, 3, 0}, {5, -1, 4, 0, 2, 1, 3}, TieApproach::Primary, {}},
    {"mixed ties, secondary", {2, 2, 1, 3, 3, 3, 0}, {5, -1, 4, 0, 2, 1, 3}, TieApproach::Secondary, {}},
    {"a single score", {7}, {3}, TieApproach::Primary, {3}},
};

}  // namespace

TEST(MonotoneRegression, AgreesWithThePoolAdjacentViolatorsReference)
{
    for (const RegressionCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> got = regression(c.data, c.model, c.ties);
        const std::vector<double> expected = referenceRegression(c.data, c.model, c.ties);
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i], expected[i], 1e-12) << "score " << i;
            if (!c.byHand.empty()) {
                EXPECT_NEAR(got[i], c.byHand[i], 1e-12) << "score " << i;
            }
        }
    }
}

TEST(MonotoneRegression, AgreesWithTheReferenceOnRandomCases)
{
    std::mt19937 random(17);
    std::uniform_int_distribution<int> level(0, 5);  // few data values, so many ties
    std::normal_distribution<double> noise(0.0, 1.0);
    for (int trial = 0; trial < 300; ++trial) {
        const size_t n = size_t(1 + trial % 23);
        std::vector<double> data(n), model(n);
        for (size_t i = 0; i < n; ++i) {
            data[i] = level(random);
            model[i] = noise(random);
        }
        for (TieApproach ties : {TieApproach::Primary, TieApproach::Secondary}) {
            const std::vector<double> got = regression(data, model, ties);
            const std::vector<double> expected = referenceRegression(data, model, ties);
            for (size_t i = 0; i < n; ++i)
                ASSERT_NEAR(got[i], expected[i], 1e-12) << "trial " << trial << " score " << i;
        }
    }
}

TEST(MonotoneRegression, ShellSortOrdersAPartOfTheIndex)
{
    const std::vector<double> values = {9, 4, 7, 1, 8, 2, 6};
    std::vector<std::int32_t> order = {0, 1, 2, 3, 4, 5, 6};
    ShellSortIndex(order, 1, 5, values);  // ranks 1..5 hold 4, 7, 1, 8, 2
    EXPECT_EQ(order, (std::vector<std::int32_t>{0, 3, 5, 1, 2, 4, 6}));
    ShellSortIndex(order, 0, 7, values);
    EXPECT_EQ(order, (std::vector<std::int32_t>{3, 5, 1, 6, 2, 4, 0}));
}

TEST(MonotoneRegression, MinValueGivesTheFirstOfEqualArguments)
{
    EXPECT_EQ(MinValue(1, 0.5), 0.5);
    EXPECT_EQ(MinValue(0.5, 1), 0.5);
    EXPECT_FALSE(std::signbit(MinValue(0.0, -0.0)));
    EXPECT_TRUE(std::signbit(MinValue(-0.0, 0.0)));
}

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
void expectMonotone(const std::vector<double>& data, const std::vector<double>& targets, TieApproach ties)
{
    const Ranked r = rank(data);
    for (size_t i = 0; i < data.size(); ++i)
        for (size_t j = 0; j < data.size(); ++j)
            if (data[i] >= data[j] + kTie) {
                ASSERT_GE(targets[i], targets[j] - 1e-9) << i << " over " << j;
            }
    if (ties == TieApproach::Secondary) {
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
        for (TieApproach ties : {TieApproach::Primary, TieApproach::Secondary}) {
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
    std::vector<double> back = reordered;
    LoadScoresIntoCells(state, back);
    EXPECT_EQ(back, scores);
    EXPECT_EQ(WorkingCellArray(state).values(), scores);
}
