// Rows of the multiplicative model, against designs built so that the answer
// is known: an interaction that is exactly one product of linear trends, and
// the one-sample t test on per-subject contrast scores.
//
// Coefficients are the published orthogonal polynomials for equally spaced
// levels, scaled to unit length: 3 levels (-1 0 1)/sqrt 2 and (1 -2 1)/sqrt 6;
// 4 levels (-3 -1 1 3)/sqrt 20, (1 -1 -1 1)/2, (-1 3 -3 1)/sqrt 20.

#include "programs/tesselin/engine/anova.h"
#include "programs/tesselin/engine/componentrows.h"

#include "testdesigns.h"

#include "platform/scriptedprompter.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tesselin;

namespace {

CoefficientTable publishedCoefficients(int levels)
{
    const double r2 = std::sqrt(2.0), r6 = std::sqrt(6.0), r20 = std::sqrt(20.0);
    CoefficientTable table(size_t(levels) + 1, std::vector<double>(size_t(levels), 0.0));
    if (levels == 2) {
        table[1][1] = -1 / r2;
        table[2][1] = 1 / r2;
    } else if (levels == 3) {
        const double lin[] = {-1 / r2, 0, 1 / r2}, quad[] = {1 / r6, -2 / r6, 1 / r6};
        for (int l = 1; l <= 3; ++l) {
            table[size_t(l)][1] = lin[l - 1];
            table[size_t(l)][2] = quad[l - 1];
        }
    } else if (levels == 4) {
        const double lin[] = {-3 / r20, -1 / r20, 1 / r20, 3 / r20};
        const double quad[] = {0.5, -0.5, -0.5, 0.5};
        const double cub[] = {-1 / r20, 3 / r20, -3 / r20, 1 / r20};
        for (int l = 1; l <= 4; ++l) {
            table[size_t(l)][1] = lin[l - 1];
            table[size_t(l)][2] = quad[l - 1];
            table[size_t(l)][3] = cub[l - 1];
        }
    }
    return table;
}

void useGroupCoefficients(EngineState& state)
{
    state.analysis.ModelType = ModelKind::Multiplicative;
    state.analysis.GroupAnalysis = true;
    for (int f = 1; f <= state.design.NumFactors; ++f)
        state.analysis.GroupCoefficients[size_t(f)] =
            publishedCoefficients(state.design.FactorLevels[size_t(f)]);
}

// A (3) x B (4) x R (2): 10 + 2a + 3b + 4 x(a) y(b) plus a replicate
// difference, with x = -1 0 1 and y = -3 -1 1 3 the centred level values.
EngineState bilinearDesign()
{
    const int x[] = {-1, 0, 1}, y[] = {-3, -1, 1, 3};
    std::vector<double> scores;
    for (int r = 0; r < 2; ++r)
        for (int b = 0; b < 4; ++b)
            for (int a = 0; a < 3; ++a)
                scores.push_back(10 + 2 * a + 3 * b + 4 * x[a] * y[b] + (r == 0 ? (a + b) % 3 : -((a + b) % 3)));
    EngineState state = MakeProblem({3, 4, 2}, "ABR", scores);
    state.analysis.ReplicatesFactor = 3;
    useGroupCoefficients(state);
    return state;
}

const TableRow* findRow(const std::vector<TableRow>& rows, const char* source)
{
    for (const TableRow& row : rows)
        if (row.source == QString::fromLatin1(source))
            return &row;
    return nullptr;
}

}  // namespace

TEST(ComponentRows, ExactBilinearInteractionLiesWhollyInLinearByLinear)
{
    EngineState state = bilinearDesign();
    state.analysis.DeviationTest = false;  // every product of components
    ComputeAnova(state);
    const std::vector<TableRow> rows = RowsOfTable(state);
    const char* expected[] = {"Source", "A", "B", "AxB", "*Linear x Linear", "*Linear x Quad",
                              "*Linear x Cubic", "*Quad x Linear", "*Quad x Quad", "*Quad x Cubic",
                              "  Within", "Total"};
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].source, QString::fromLatin1(expected[i]));

    // The interaction cell effects are 4 x y; SS(AxB) = 2 replicates x
    // 16 x sum(x^2) sum(y^2) = 2 x 16 x 2 x 20 = 1280.
    EXPECT_NEAR(Number(rows[3].ss), 1280.0, 1e-9);
    EXPECT_NEAR(Number(rows[4].ss), 1280.0, 1e-9);
    EXPECT_EQ(rows[4].df.text, " 1");
    for (size_t i = 5; i <= 9; ++i)
        EXPECT_NEAR(Number(rows[i].ss), 0.0, 1e-9) << rows[i].source.toStdString();
    EXPECT_FALSE(rows[4].f.text.isEmpty());  // tested against "  Within"
}

TEST(ComponentRows, ResidualTestLeavesWhatTheBilinearRowDoesNotTake)
{
    EngineState state = bilinearDesign();
    state.cells.CellArray3[0] += 6.0;  // disturb one cell: the interaction is no longer pure
    state.analysis.DeviationTest = true;
    ComputeAnova(state);
    const std::vector<TableRow> rows = RowsOfTable(state);
    ASSERT_EQ(rows[4].source, "*Linear x Linear");
    ASSERT_EQ(rows[5].source, "*Residual");
    EXPECT_EQ(rows[5].df.text, " 5");
    EXPECT_NEAR(Number(rows[4].ss) + Number(rows[5].ss), Number(rows[3].ss), 1e-9);
    EXPECT_GT(Number(rows[5].ss), 0.0);
}

TEST(ComponentRows, TwoLevelFactorsGetNoComponentRows)
{
    EngineState state = MakeProblem({2, 2, 3}, "ABR", {1, 4, 2, 8, 3, 3, 5, 7, 2, 6, 4, 9});
    state.analysis.ReplicatesFactor = 3;
    useGroupCoefficients(state);
    ComputeAnova(state);
    const std::vector<TableRow> rows = RowsOfTable(state);
    EXPECT_EQ(rows.size(), 6u);  // header, A, B, AxB, Within, Total
    EXPECT_EQ(rows[3].source, "AxB");
    EXPECT_EQ(rows[4].source, "  Within");
}

TEST(ComponentRows, ThreeWaySourceLabelsDependOnTheLayout)
{
    std::vector<double> scores;
    for (int i = 0; i < 3 * 3 * 2 * 2; ++i)
        scores.push_back((i * 7) % 11 + (i % 3));
    EngineState replicates = MakeProblem({3, 3, 2, 2}, "ABCR", scores);
    replicates.analysis.ReplicatesFactor = 4;
    useGroupCoefficients(replicates);
    ComputeAnova(replicates);
    EXPECT_NE(findRow(RowsOfTable(replicates), "*LxLxL"), nullptr);

    EngineState none = MakeProblem({3, 3, 2, 2}, "ABCD", scores);
    none.analysis.AnalysisMode = ErrorTerm::None;
    useGroupCoefficients(none);
    ComputeAnova(none);
    EXPECT_NE(findRow(RowsOfTable(none), "*Linear x Linear x Linear"), nullptr);
}

TEST(ComponentRows, SubjectsLayoutTestsBilinearContrastLikeAOneSampleT)
{
    // A (3) x B (3) x 5 subjects, one score per cell. Each subject's bilinear
    // contrast score psi = sum c_a c_b x(a, b); the component's F must equal
    // the square of the one-sample t of psi.
    const int subjectsCount = 5;
    std::vector<double> scores;
    for (int s = 0; s < subjectsCount; ++s)
        for (int b = 0; b < 3; ++b)
            for (int a = 0; a < 3; ++a)
                scores.push_back(20 + a * b * (s + 1) + ((a + 2 * b + 3 * s) % 4) + s);
    EngineState state = MakeProblem({3, 3, subjectsCount}, "ABS", scores);
    state.analysis.AnalysisMode = ErrorTerm::Subjects;
    state.analysis.SubjectsFactor = state.analysis.ErrorFactor = 3;
    useGroupCoefficients(state);
    ComputeAnova(state);

    const CoefficientTable c = publishedCoefficients(3);
    double sum = 0, sumSquares = 0;
    for (int s = 0; s < subjectsCount; ++s) {
        double psi = 0;
        for (int b = 1; b <= 3; ++b)
            for (int a = 1; a <= 3; ++a)
                psi += c[size_t(a)][1] * c[size_t(b)][1] * scores[size_t(s * 9 + (b - 1) * 3 + (a - 1))];
        sum += psi;
        sumSquares += psi * psi;
    }
    const double mean = sum / subjectsCount;
    const double variance = (sumSquares - subjectsCount * mean * mean) / (subjectsCount - 1);
    const double t = mean / std::sqrt(variance / subjectsCount);

    const std::vector<TableRow> rows = RowsOfTable(state);
    const TableRow* bilinear = findRow(rows, "*Linear x Linear");
    const TableRow* error = findRow(rows, "   Sx*Linear x Linear");
    ASSERT_NE(bilinear, nullptr);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->df.text, " 4");
    EXPECT_NEAR(Number(bilinear->f), t * t, 1e-9 * t * t);
    EXPECT_NEAR(Number(bilinear->ss), sum * sum / subjectsCount, 1e-9);

    // The residual's error row takes what the bilinear error leaves of SxAxB.
    const TableRow* residual = findRow(rows, "*Residual");
    const TableRow* residualError = findRow(rows, "   Sx*Residual");
    const TableRow* interactionError = findRow(rows, "  SxAxB");
    ASSERT_TRUE(residual && residualError && interactionError);
    EXPECT_EQ(residualError->df.text, " 12");
    EXPECT_NEAR(Number(residualError->ss) + Number(error->ss), Number(interactionError->ss), 1e-9);
    EXPECT_NEAR(Number(residual->f), Number(residual->ms) / Number(residualError->ms), 1e-12 * Number(residual->f));
}

TEST(ComponentRows, ComponentNamesBeyondNinthDegreeAreNumbered)
{
    AnalysisSpec spec;
    EXPECT_EQ(ComponentName(spec, 1), "Linear");
    EXPECT_EQ(ComponentName(spec, 9), "Nonic");
    EXPECT_EQ(ComponentName(spec, 10), "Deg10");
}
