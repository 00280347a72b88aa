// The polynomial transformation toward additivity against references
// worked out here independently of the engine: the contrast values by hand
// and from their closed forms, the score orders by hand, and the fit as a
// direct least-squares solution in long double from the interaction of the
// cell means of each power (double centring), never from contrasts.

#include "programs/tesselin/engine/analysisrequest.h"
#include "programs/tesselin/engine/kelvornfit.h"
#include "programs/tesselin/engine/kelvornrun.h"
#include "programs/tesselin/engine/kelvornvectors.h"

#include "kelvornreference.h"

#include "platform/basic.h"
#include "platform/scriptedprompter.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tesselin;

// ---- Contrasts and numbering

TEST(EqualSpacingPolynomials, MatchTheTabledValues)
{
    struct Case { int levels; std::vector<std::vector<double>> rows; };
    const Case cases[] = {
        {2, {{1, -1}}},
        {3, {{1, 0, -1}, {1, -2, 1}}},
        {4, {{1, 1.0 / 3, -1.0 / 3, -1}, {1, -1, -1, 1}, {1, -3, 3, -1}}},
        {5, {{1, 0.5, 0, -0.5, -1}, {1, -0.5, -1, -0.5, 1}, {1, -2, 0, 2, -1}, {1, -4, 6, -4, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels);
        const auto q = EqualSpacingPolynomials(c.levels);
        for (size_t n = 1; n <= c.rows.size(); ++n)
            for (size_t i = 1; i <= size_t(c.levels); ++i)
                EXPECT_NEAR(q[n][i], c.rows[n - 1][i - 1], 1e-12) << "degree " << n << " level " << i;
    }
    // Their sums of squares for four levels: 20/9, 4 and 20.
    const auto q = EqualSpacingPolynomials(4);
    const double expected[] = {20.0 / 9, 4, 20};
    for (size_t n = 1; n <= 3; ++n) {
        double ss = 0;
        for (size_t i = 1; i <= 4; ++i)
            ss += q[n][i] * q[n][i];
        EXPECT_NEAR(ss, expected[n - 1], 1e-12);
    }
}

TEST(EqualSpacingPolynomials, StayOrthogonalForManyLevels)
{
    for (int levels : {15, 20, 40}) {
        const auto q = EqualSpacingPolynomials(levels);
        for (size_t n = 0; n < q.size(); ++n)
            for (size_t m = 0; m < n; ++m) {
                double nm = 0, nn = 0, mm = 0;
                for (size_t i = 1; i <= size_t(levels); ++i) {
                    nm += q[n][i] * q[m][i];
                    nn += q[n][i] * q[n][i];
                    mm += q[m][i] * q[m][i];
                }
                EXPECT_LE(std::fabs(nm), 1e-12 * std::sqrt(nn * mm)) << levels << " levels, " << n << ", " << m;
            }
    }
}

TEST(SourceNumbers, FollowTheOrderOfTheSourceList)
{
    EXPECT_EQ(BinomialCoefficient(4, 2), 6);
    EXPECT_EQ(BinomialCoefficient(6, 3), 20);
    EXPECT_EQ(BinomialCoefficient(5, 5), 1);
    // Four factors A B C D: 5 A x B, 7 A x D, 10 C x D, 11 A x B x C,
    // 14 B x C x D, 15 all four.
    EXPECT_EQ(SourceFactors(4, 2), 0b0010u);
    EXPECT_EQ(SourceFactors(4, 5), 0b0011u);
    EXPECT_EQ(SourceFactors(4, 7), 0b1001u);
    EXPECT_EQ(SourceFactors(4, 10), 0b1100u);
    EXPECT_EQ(SourceFactors(4, 11), 0b0111u);
    EXPECT_EQ(SourceFactors(4, 14), 0b1110u);
    EXPECT_EQ(SourceFactors(4, 15), 0b1111u);
    EXPECT_EQ(SourceFactors(6, 63), 0b111111u);
    EXPECT_EQ(SourceFactors(4, 16), 0u);
}

// ---- Score vectors

TEST(ScoreVectors, ReplicatesOfACellStandTogether)
{
    // A (3) x B (4) x Replicates (2): cell (1, 1) holds grid positions 1 and
    // 13, cell (1, 2) positions 4 and 16 (from 1).
    std::vector<double> scores;
    for (int i = 1; i <= 24; ++i)
        scores.push_back(i);
    EngineState state = MakeProblem({3, 4, 2}, "ABR", scores);
    state.analysis.ReplicatesFactor = 3;
    PrepareScoreVectors(state);
    const KelvornVectors& v = state.transform.vectors;
    const std::vector<std::int32_t> firstCells = {0, 12, 3, 15, 6, 18, 9, 21, 1, 13};
    for (size_t i = 0; i < firstCells.size(); ++i)
        EXPECT_EQ(v.ReorderIndex[i], firstCells[i]);
    EXPECT_EQ(v.ReorderedScores[2], 4);
    EXPECT_EQ(v.SubstantiveCellCount, 12);
    EXPECT_EQ(v.OriginalScores, scores);
    EXPECT_EQ(state.transform.TransformedScores, scores);
}

TEST(ScoreVectors, MovedFactorsGoOutermostInTheOrderMoved)
{
    // Replicates first of three: the current order becomes 2, 3, 1.
    std::vector<double> scores;
    for (int i = 0; i < 2 * 3 * 4; ++i)
        scores.push_back(i);
    EngineState state = MakeProblem({2, 3, 4}, "RAB", scores);
    FlattenScores(state);
    MoveFactorOutermost(state, 1);
    const KelvornVectors& v = state.transform.vectors;
    EXPECT_EQ(v.CurrentOrder, (std::vector<int>{2, 3, 1}));
    // Factor 2 fastest: replicate 1 at B level 1 is grid positions 0, 2, 4.
    EXPECT_EQ(v.ReorderedScores[0], 0);
    EXPECT_EQ(v.ReorderedScores[1], 2);
    EXPECT_EQ(v.ReorderedScores[2], 4);
    EXPECT_EQ(v.ReorderedScores[3], 6);  // B level 2

    // A, Replicates, Subjects, B and A, Subjects, Replicates, B both end as
    // A, B, Replicates, Subjects: within a cell the replicate varies fastest.
    for (const auto& [names, replicates, subjects] :
         {std::tuple{QStringLiteral("ARSB"), 2, 3}, std::tuple{QStringLiteral("ASRB"), 3, 2}}) {
        SCOPED_TRACE(names.toStdString());
        std::vector<int> levels = {2, 0, 0, 2};
        levels[size_t(replicates - 1)] = 2;
        levels[size_t(subjects - 1)] = 3;
        std::vector<double> grid(24);
        for (size_t i = 0; i < grid.size(); ++i)
            grid[i] = double(i);
        EngineState s = MakeProblem(levels, names, grid);
        s.analysis.ReplicatesFactor = replicates;
        s.analysis.SubjectsFactor = subjects;
        PrepareScoreVectors(s);
        EXPECT_EQ(s.transform.vectors.CurrentOrder, (std::vector<int>{1, 4, replicates, subjects}));
        // Cell (A1, B1): replicate 1 subject 1, replicate 2 subject 1, ...
        const int rStride = replicates == 2 ? 2 : 6;
        const int sStride = subjects == 3 ? 4 : 2;
        EXPECT_EQ(s.transform.vectors.ReorderedScores[0], 0);
        EXPECT_EQ(s.transform.vectors.ReorderedScores[1], rStride);
        EXPECT_EQ(s.transform.vectors.ReorderedScores[2], sStride);
        EXPECT_EQ(s.transform.vectors.SubstantiveCellCount, 4);
    }
}

// ---- Model

TEST(ModelMatrix, ColumnsOfATwoWayInteraction)
{
    const TwoWay w = CurvedDesign(3, 4, 2, 0.1);
    EngineState state = KelvornProblem(w, StoppingRule::Degree, 2);
    PrepareScoreVectors(state);
    ASSERT_FALSE(BuildModelMatrix(state).has_value());
    const KelvornModel& m = state.transform.model;
    ASSERT_EQ(m.columns.size(), 6u);
    // A linear x B linear, quadratic, cubic, then A quadratic x the same.
    const double r = 2;
    const double expected[] = {r * 2 * 20 / 9, r * 2 * 4, r * 2 * 20, r * 6 * 20 / 9, r * 6 * 4, r * 6 * 20};
    for (size_t c = 0; c < 6; ++c) {
        EXPECT_EQ(m.columns[c].degree, (std::vector<int>{int(c / 3) + 1, int(c % 3) + 1}));
        EXPECT_NEAR(m.columns[c].crossProduct, expected[c], 1e-9);
    }
}

// ---- Fit

TEST(PolynomialFit, AgreesWithTheDirectLeastSquaresSolution)
{
    for (const TwoWay& w : {CurvedDesign(3, 4, 2, 0.3), CurvedDesign(4, 3, 3, 0.8)}) {
        EngineState state = KelvornProblem(w, StoppingRule::Degree, 3);
        PrepareScoreVectors(state);
        ASSERT_FALSE(BuildModelMatrix(state).has_value());
        for (int d = 2; d <= 3; ++d) {
            SCOPED_TRACE(d);
            PolynomialFit fit;
            ASSERT_FALSE(FitPolynomialCoefficients(state, d, fit).has_value());
            const std::vector<Real> c = ReferenceCoefficients(w, d);
            EXPECT_EQ(fit.coefficients[1], 1.0);
            for (int j = 2; j <= d; ++j)
                EXPECT_NEAR(fit.coefficients[size_t(j)], double(c[size_t(j)]), 1e-7 * std::fabs(double(c[size_t(j)])));
        }
    }
}

TEST(PolynomialFit, RefusesScoresWhosePowersHaveNoInteraction)
{
    // Scores that depend on A alone: every power of them is additive, so
    // no coefficient is determined.
    TwoWay w{3, 4, 2, {}};
    for (int n = 0; n < 24; ++n)
        w.scores.push_back(1.0 + (n % 3) * (n % 3));
    EngineState state = KelvornProblem(w, StoppingRule::Degree, 2);
    PrepareScoreVectors(state);
    ASSERT_FALSE(BuildModelMatrix(state).has_value());
    PolynomialFit fit;
    const std::optional<KelvornRefusal> refused = FitPolynomialCoefficients(state, 2, fit);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->title, "Kelvorn error!");
}

TEST(PolynomialFit, TwoDistinctScoresAllowNoTransformation)
{
    // A checkerboard of 2 and 5: the quadratic that is equal at 2 and 5
    // (c2 = -1/7) removes the interaction by making every score equal, which
    // cannot be rescaled; at degree 3 the powers cannot be told apart.
    TwoWay w = CurvedDesign(3, 4, 2, 0.3);
    for (int n = 0; n < 24; ++n)
        w.scores[size_t(n)] = (n % 3 + (n / 3) % 4) % 2 == 0 ? 2.0 : 5.0;
    EngineState state = KelvornProblem(w, StoppingRule::Degree, 3);
    PrepareScoreVectors(state);
    ASSERT_FALSE(BuildModelMatrix(state).has_value());
    state.transform.OriginalMin = 2;
    state.transform.OriginalMax = 5;
    PolynomialFit fit;
    ASSERT_FALSE(FitPolynomialCoefficients(state, 2, fit).has_value());
    EXPECT_NEAR(fit.coefficients[2], -1.0 / 7, 1e-9);
    std::vector<double> transformed = {42};
    std::optional<KelvornRefusal> refused = TransformScores(state, fit, transformed);
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->text.startsWith("The polynomial of degree 2 gives every score the same value"));
    EXPECT_EQ(transformed, std::vector<double>{42});

    refused = FitPolynomialCoefficients(state, 3, fit);
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->text.startsWith("The polynomial of degree 3 cannot be fitted")) << refused->text.toStdString();
}
