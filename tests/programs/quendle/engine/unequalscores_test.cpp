// The unequal-scores table against a reference written here from the
// textbook bracket formulas on the raw scores: each between source by
// inclusion and exclusion of the marginal terms sum(total^2 / count), the
// subjects error as sum(P^2 / s) - K over the subjects' totals P, the
// residual as sum(x^2) - sum(P^2 / s); and against a worked example by
// hand.

#include "programs/quendle/engine/unequalscores.h"

#include "platform/prompter.h"
#include "platform/scriptedprompter.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>

namespace {

using namespace quendle;

AnovaDesign design(int b, std::array<int, 3> levels, std::vector<int> perSubject)
{
    AnovaDesign d;
    d.BetweenFactorCount = b;
    d.levels = levels;
    d.ScoresPerSubject = std::move(perSubject);
    d.names = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    return d;
}

// Whole-number scores with effects of every factor and of the subjects.
std::vector<double> scoresFor(const AnovaDesign& d)
{
    std::vector<double> x;
    int cell = 0;
    for (int c = 0; c < d.levels[2]; ++c)
        for (int j = 0; j < d.levels[1]; ++j)
            for (int i = 0; i < d.levels[0]; ++i, ++cell)
                for (size_t k = 0; k < d.ScoresPerSubject.size(); ++k)
                    for (int s = 0; s < d.ScoresPerSubject[k]; ++s)
                        x.push_back(10 + 3 * i + 2 * j * j + 5 * c + 3 * i * j + 2 * j * c + i * c + 4 * i * j * c
                                    + (cell * 7 + int(k) * 5 + s * s * 3) % 11);
    return x;
}

struct Reference {
    std::map<unsigned, double> between;  // by factor mask
    double error = 0, residual = 0, total = 0;
};

Reference referenceFor(const AnovaDesign& d, const std::vector<double>& x)
{
    std::map<unsigned, std::map<int, std::pair<double, double>>> margins;  // mask -> key -> (total, count)
    double Q = 0, S = 0;
    size_t pos = 0;
    for (int c = 0; c < d.levels[2]; ++c)
        for (int j = 0; j < d.levels[1]; ++j)
            for (int i = 0; i < d.levels[0]; ++i)
                for (int s : d.ScoresPerSubject) {
                    double P = 0;
                    for (int n = 0; n < s; ++n, ++pos) {
                        P += x[pos];
                        Q += x[pos] * x[pos];
                    }
                    S += P * P / s;
                    const int lv[3] = {i, j, c};
                    for (unsigned mask = 0; mask < 8; ++mask) {
                        int key = 0;
                        for (int f = 0; f < 3; ++f)
                            key = key * 10 + ((mask >> f) & 1u ? lv[f] : 0);
                        margins[mask][key].first += P;
                        margins[mask][key].second += s;
                    }
                }
    std::map<unsigned, double> bracket;
    for (const auto& [mask, cells] : margins)
        for (const auto& [key, tc] : cells)
            bracket[mask] += tc.first * tc.first / tc.second;
    Reference r;
    const unsigned all = (1u << d.BetweenFactorCount) - 1;
    for (unsigned mask = 1; mask <= all; ++mask)
        for (unsigned sub = 0; sub <= mask; ++sub)
            if ((sub & ~mask) == 0)
                r.between[mask] += (std::popcount(mask ^ sub) % 2 ? -1.0 : 1.0) * bracket[sub];
    r.error = S - bracket[all];
    r.residual = Q - S;
    r.total = Q - bracket[0];
    return r;
}

struct DesignCase {
    int b;
    std::array<int, 3> levels;
    std::vector<int> perSubject;
    std::vector<QString> sources;  // in the table's order
    std::vector<unsigned> masks;
};

TEST(UnequalScoresAnova, TableMatchesTheBracketFormulas)
{
    const DesignCase cases[] = {
        {1, {3, 1, 1}, {1, 3, 2}, {"A"}, {1}},
        {2, {2, 3, 1}, {2, 1, 4}, {"A", "B", "AxB"}, {1, 2, 3}},
        {3, {2, 2, 3}, {1, 2, 3, 1}, {"A", "B", "C", "AxB", "AxC", "BxC", "AxBxC"}, {1, 2, 4, 3, 5, 6, 7}},
    };
    for (const DesignCase& c : cases) {
        SCOPED_TRACE(c.b);
        ScriptedPrompter prompter;
        const AnovaDesign d = design(c.b, c.levels, c.perSubject);
        const std::vector<double> x = scoresFor(d);
        const Reference ref = referenceFor(d, x);
        const QuendleTable t = RunAnova(d, x);
        ASSERT_TRUE(t.written);
        EXPECT_TRUE(prompter.boxes().isEmpty());
        const int cells = d.combinations();
        const int nS = int(c.perSubject.size());
        const int errorDf = cells * (nS - 1);
        const double msError = ref.error / errorDf;
        ASSERT_EQ(t.AnovaTableRows, int(c.sources.size()) + 4);
        const AnovaGrid& g = t.AnovaTable;
        for (size_t s = 0; s < c.sources.size(); ++s) {
            const int row = int(s) + 2;
            const double ss = ref.between.at(c.masks[s]);
            int df = 1;
            for (int f = 0; f < 3; ++f)
                if (c.masks[s] & (1u << f))
                    df *= c.levels[size_t(f)] - 1;
            EXPECT_EQ(g.text(AnovaGrid::Source, row), c.sources[s]);
            EXPECT_EQ(*g.number(AnovaGrid::Df, row), df);
            EXPECT_NEAR(*g.number(AnovaGrid::SS, row), ss, 1e-9 * ref.total);
            EXPECT_NEAR(*g.number(AnovaGrid::F, row), ss / df / msError, 1e-9 * (1 + ss / df / msError));
        }
        const int residualRow = int(c.sources.size()) + 2;
        EXPECT_EQ(g.text(AnovaGrid::Source, residualRow), "(Residual)");
        EXPECT_EQ(*g.number(AnovaGrid::Df, residualRow), int(x.size()) - cells * nS);
        EXPECT_NEAR(*g.number(AnovaGrid::SS, residualRow), ref.residual, 1e-9 * ref.total);
        EXPECT_TRUE(g.text(AnovaGrid::MS, residualRow).isEmpty());
        EXPECT_EQ(g.text(AnovaGrid::Source, residualRow + 1), "  Error");
        EXPECT_EQ(*g.number(AnovaGrid::Df, residualRow + 1), errorDf);
        EXPECT_NEAR(*g.number(AnovaGrid::SS, residualRow + 1), ref.error, 1e-9 * ref.total);
        EXPECT_NEAR(*g.number(AnovaGrid::MS, residualRow + 1), msError, 1e-9 * ref.total);
        EXPECT_EQ(g.text(AnovaGrid::Source, residualRow + 2), "Total");
        EXPECT_EQ(*g.number(AnovaGrid::Df, residualRow + 2), int(x.size()) - 1);
        EXPECT_NEAR(*g.number(AnovaGrid::SS, residualRow + 2), ref.total, 1e-9 * ref.total);
    }
}

// One factor of 2 levels, subjects with 1 and 2 scores: G = 33, C = 181.5,
// Q = 211, S = 207, K = 195, worked by hand.
TEST(UnequalScoresAnova, WorkedExampleByHand)
{
    ScriptedPrompter prompter;
    const QuendleTable t = RunAnova(design(1, {2, 1, 1}, {1, 2}), {2, 4, 6, 5, 7, 9});
    ASSERT_TRUE(t.written);
    const AnovaGrid& g = t.AnovaTable;
    const QStringList header{"Source", "df", "SS", "MS", "F", "  p"};
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(g.text(c, 1), header[c - 1]);
    const QStringList rows[] = {{"A", " 1", " 13.5", " 13.5", " 2.25"},
                                {"(Residual)", " 2", " 4", "", ""},
                                {"  Error", " 2", " 12", " 6", ""},
                                {"Total", " 5", " 29.5", "", ""}};
    for (int r = 0; r < 4; ++r)
        for (int c = 1; c <= 5; ++c)
            EXPECT_EQ(g.text(c, r + 2), rows[r][c - 1]) << r << ' ' << c;
    EXPECT_EQ(t.AnovaTableRows, 5);
    EXPECT_EQ(t.TableDecimals, 2);
    EXPECT_FALSE(t.AnovaAborted);
}

TEST(UnequalScoresAnova, SubjectMeansAtTheirCellMeanGiveUndefinedF)
{
    ScriptedPrompter prompter;
    prompter.answer(MsgBoxAnswer::OK);
    // Every subject's mean is its group's mean (4 and 8).
    const QuendleTable t = RunAnova(design(1, {2, 1, 1}, {1, 2}), {4, 3, 5, 8, 7, 9});
    EXPECT_TRUE(t.AnovaAborted);
    EXPECT_FALSE(t.written);
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.boxes()[0].title, "Undefined F-ratio!");
    EXPECT_EQ(prompter.boxes()[0].buttonsAndIcon, MsgBoxStyle::OKOnly + MsgBoxStyle::Critical);
}

TEST(UnequalScoresAnova, EqualGroupMeansAskTheZeroFQuestion)
{
    for (int answer : {MsgBoxAnswer::Yes, MsgBoxAnswer::No}) {
        ScriptedPrompter prompter;
        prompter.answer(answer);
        const QuendleTable t = RunAnova(design(1, {2, 1, 1}, {1, 2}), {2, 4, 6, 6, 2, 4});
        ASSERT_EQ(prompter.boxes().size(), 1);
        EXPECT_EQ(prompter.boxes()[0].title, "Warning!!!");
        EXPECT_TRUE(t.written);
        EXPECT_EQ(t.AnovaAborted, answer == MsgBoxAnswer::No);
        EXPECT_EQ(*t.AnovaTable.number(AnovaGrid::SS, 2), 0.0);
        EXPECT_EQ(*t.AnovaTable.number(AnovaGrid::P, 2), answer == MsgBoxAnswer::Yes ? 1.0 : 0.0);
    }
}

// Single scores per subject: an ordinary between-subjects analysis with a
// residual of 0 on 0 df; an error MS below 1 gives three decimals.
TEST(UnequalScoresAnova, SingleScoresLeaveNoResidualAndSmallMsGivesThreeDecimals)
{
    ScriptedPrompter prompter;
    const QuendleTable t = RunAnova(design(1, {2, 1, 1}, {1, 1, 1}), {1.0, 1.5, 2.0, 3.0, 3.5, 4.0});
    ASSERT_TRUE(t.written);
    EXPECT_EQ(*t.AnovaTable.number(AnovaGrid::Df, 3), 0);
    EXPECT_EQ(*t.AnovaTable.number(AnovaGrid::SS, 3), 0.0);
    EXPECT_DOUBLE_EQ(*t.AnovaTable.number(AnovaGrid::MS, 4), 0.25);  // SS 1 on 4 df
    EXPECT_EQ(t.TableDecimals, 3);
}

// Two unbalanced data sets against the strata of
//   aov(score ~ A*B + Error(subject))
// with the subjects numbered across the cells: the "subject" stratum holds
// A, B, A:B and its Residuals (the table's "  Error"), the "Within" stratum
// its Residuals (the table's "(Residual)"). R was not at hand, so the
// strata were formed as aov forms them, in exact rational arithmetic
// (python fractions), not from the bracket formulas: y_s = each score's
// subject mean; the columns 1, A, B, A:B (treatment contrasts, one entry a
// score) Gram-Schmidt orthogonalised in that order, a term's SS the sum of
// (y_s . q)^2 / (q . q) over its new directions q; subject Residuals
// |y_s|^2 minus the four terms, on subjects - 1 - (terms' df) df; Within
// |y - y_s|^2 on N - subjects df. p = mpmath.betainc(df2 / 2, df1 / 2, 0,
// df2 / (df2 + df1 F), regularized=True), which the table's approximation
// must meet within .005.
struct StrataTerm {
    const char* source;
    int df;
    double ss, f, p;
};
struct StrataCase {
    std::array<int, 3> levels;
    std::vector<int> perSubject;
    std::vector<double> scores;
    std::vector<StrataTerm> terms;
    int errorDf;
    double errorSS;
    int residualDf;
    double residualSS;
};

const StrataCase kStrataCases[] = {
    // 2 x 2, subjects with 1 and 3 scores.
    {{2, 2, 1},
     {1, 3},
     {4.5, 6, 7.5, 5, 8, 9.5, 11, 10, 7, 5.5, 6, 8.5, 12.5, 9, 10.5, 13},
     {{"A", 1, 4489.0 / 64, 36.1045576408, 0.00386195426282},
      {"B", 1, 441.0 / 64, 3.54691689008, 0.132769991958},
      {"AxB", 1, 25.0 / 64, 0.201072386059, 0.677074180955}},
     4, 373.0 / 48, 8, 53.0 / 3},
    // 2 x 3, subjects with 2, 1 and 3 scores.
    {{2, 3, 1},
     {2, 1, 3},
     {10.0, 10.5, 11.5, 10.0, 10.5, 11.0, 14.5, 12.0, 13.0, 14.5, 12.0, 12.5, 13.5, 14.0, 12.0, 13.5, 14.0, 11.5,
      15.0, 15.5, 13.5, 15.0, 15.5, 16.0, 14.0, 14.5, 15.5, 14.0, 14.5, 15.0, 15.5, 16.0, 17.0, 15.5, 16.0, 16.5},
     {{"A", 1, 36, 50.8235294118, 1.19844221568e-5},
      {"B", 2, 75.5, 53.2941176471, 1.07358846815e-6},
      {"AxB", 2, 1.5, 1.05882352941, 0.377149515625}},
     12, 8.5, 18, 12.75},
};

TEST(UnequalScoresAnova, TableMatchesTheStrataOfTheSubjectErrorModel)
{
    for (const StrataCase& c : kStrataCases) {
        SCOPED_TRACE(c.scores.size());
        ScriptedPrompter prompter;
        const QuendleTable t = RunAnova(design(2, c.levels, c.perSubject), c.scores);
        ASSERT_TRUE(t.written);
        const AnovaGrid& g = t.AnovaTable;
        const double tolerance = 1e-7;  // every sum is below 200
        for (size_t k = 0; k < c.terms.size(); ++k) {
            const StrataTerm& term = c.terms[k];
            const int row = int(k) + 2;
            EXPECT_EQ(g.text(AnovaGrid::Source, row), term.source);
            EXPECT_EQ(*g.number(AnovaGrid::Df, row), term.df);
            EXPECT_NEAR(*g.number(AnovaGrid::SS, row), term.ss, tolerance);
            EXPECT_NEAR(*g.number(AnovaGrid::MS, row), term.ss / term.df, tolerance);
            EXPECT_NEAR(*g.number(AnovaGrid::F, row), term.f, 1e-9 * term.f);
            EXPECT_NEAR(*g.number(AnovaGrid::P, row), term.p, 0.005) << term.source;
        }
        EXPECT_EQ(g.text(AnovaGrid::Source, 5), "(Residual)");
        EXPECT_EQ(*g.number(AnovaGrid::Df, 5), c.residualDf);
        EXPECT_NEAR(*g.number(AnovaGrid::SS, 5), c.residualSS, tolerance);
        EXPECT_EQ(*g.number(AnovaGrid::Df, 6), c.errorDf);
        EXPECT_NEAR(*g.number(AnovaGrid::SS, 6), c.errorSS, tolerance);
        EXPECT_NEAR(*g.number(AnovaGrid::MS, 6), c.errorSS / c.errorDf, tolerance);
        EXPECT_EQ(*g.number(AnovaGrid::Df, 7), int(c.scores.size()) - 1);
    }
}

TEST(QuendleMeans, GroupMeansAndStandardDeviations)
{
    const std::vector<GroupMean> g = ComputeGroupMeans(design(1, {3, 1, 1}, {1, 2}), {1, 2, 3, 5, 5, 5, 0, 4, 8});
    ASSERT_EQ(g.size(), 3u);
    EXPECT_DOUBLE_EQ(g[0].mean, 2.0);
    EXPECT_DOUBLE_EQ(g[0].sd, 1.0);
    EXPECT_DOUBLE_EQ(g[1].mean, 5.0);
    EXPECT_EQ(g[1].sd, 0.0);
    EXPECT_DOUBLE_EQ(g[2].sd, 4.0);
}

// 10000 scores 1e6 + 0, .25, .5, .75 in turn: mean 1e6 + .375 and
// SD sqrt(2500 * 2 * (.125^2 + .375^2) / 9999) = sqrt(781.25 / 9999).
// A single-precision total (about 1e10) cannot hold the quarters.
TEST(QuendleMeans, LargeGroupNearAMillionKeepsItsDigits)
{
    std::vector<double> x;
    for (int k = 0; k < 10000; ++k)
        x.push_back(1e6 + 0.25 * (k % 4));
    const std::vector<GroupMean> g = ComputeGroupMeans(design(1, {1, 1, 1}, {4000, 6000}), x);
    EXPECT_NEAR(g[0].mean, 1000000.375, 1e-9);
    EXPECT_NEAR(g[0].sd, std::sqrt(781.25 / 9999.0), 1e-12);
}

TEST(QuendleMeans, PairMeansAverageOverTheOtherFactorAndTranspose)
{
    const AnovaDesign d = design(3, {2, 3, 2}, {1, 2});
    const std::vector<double> x = scoresFor(d);
    // Reference: every score's levels, averaged by (i, c).
    std::map<std::pair<int, int>, std::pair<double, int>> byIC;
    size_t pos = 0;
    for (int c = 1; c <= 2; ++c)
        for (int j = 1; j <= 3; ++j)
            for (int i = 1; i <= 2; ++i)
                for (int n = 0; n < 3; ++n, ++pos) {
                    byIC[{i, c}].first += x[pos];
                    byIC[{i, c}].second += 1;
                }
    const CellArray ac = ComputePairMeans(d, x, 1, 3);
    const CellArray ca = ComputePairMeans(d, x, 3, 1);
    ASSERT_EQ(ac.levels(), (std::vector<int>{2, 2}));
    for (int i = 1; i <= 2; ++i)
        for (int c = 1; c <= 2; ++c) {
            const double mean = byIC[{i, c}].first / byIC[{i, c}].second;
            EXPECT_DOUBLE_EQ(ac.at({i, c}), mean);
            EXPECT_DOUBLE_EQ(ca.at({c, i}), mean);
        }
    const CellArray ab = ComputePairMeans(design(2, {2, 3, 1}, {1, 2}), scoresFor(design(2, {2, 3, 1}, {1, 2})), 2, 1);
    EXPECT_EQ(ab.levels(), (std::vector<int>{3, 2}));
}

}  // namespace
