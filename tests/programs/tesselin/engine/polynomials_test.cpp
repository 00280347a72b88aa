/*
 * Checks how polynomial contrast coefficients are built from the level values of a factor, first
 * for one factor and then for whole designs. The first group puts level values into an
 * EngineState, runs OrthogonalCoefficients on it and reads the result back from OrthoCoefficients
 * in the same state. The second group runs FillCoefficientTables, which spreads such sets over
 * subjects, group and factors. Expected values come from integer tables, exact arithmetic or
 * closed formulas, scaled to unit length where they are integers. Levels, factors, subjects and
 * columns count from 1, so slot 0 of the vectors is padding.
 */
#include "programs/tesselin/engine/polynomials.h"

#include "platform/basicerror.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tesselin;

namespace {

// A one-factor state whose factor 1 has the given level values.
EngineState withLevelValues(const std::vector<double>& values)
{
    EngineState state;
    state.design.NumFactors = 2;
    state.design.FactorLevels[1] = int(values.size());
    state.design.FactorLevels[2] = 2;
    state.analysis.CoefficientFactor = 1;
    // Slot 0 is a filler, so that the value of level l sits at index l; without it each value
    // would belong to the level before.
    state.analysis.LevelValues[1] = {0.0};
    state.analysis.LevelValues[1].insert(state.analysis.LevelValues[1].end(), values.begin(), values.end());
    return state;
}

std::vector<double> equallySpaced(int levels)
{
    std::vector<double> v;
    for (int l = 1; l <= levels; ++l)
        v.push_back(l);
    return v;
}

// Column `column` of OrthoCoefficients, levels 1..L.
std::vector<double> column(const EngineState& state, int column)
{
    // The first index of OrthoCoefficients is the level and the second the column, so a contrast
    // is read down the rows.
    std::vector<double> out;
    for (int l = 1; l <= state.design.FactorLevels[1]; ++l)
        out.push_back(state.analysis.OrthoCoefficients[size_t(l)][size_t(column)]);
    return out;
}

// Divides by the root of the sum of squares, which turns integer contrasts into the scale the
// engine uses: -1, 0, 1 has sum of squares 2 and becomes -0.7071, 0, 0.7071. The input must have a
// nonzero element, or the division is by zero.
std::vector<double> unitLength(const std::vector<double>& v)
{
    double sum = 0.0;
    for (double x : v)
        sum += x * x;
    std::vector<double> out;
    for (double x : v)
        out.push_back(x / std::sqrt(sum));
    return out;
}

void expectColumn(const EngineState& state, int col, const std::vector<double>& expected, double tolerance)
{
    const std::vector<double> got = column(state, col);
    // The loop indexes both vectors by the same i, so unequal lengths must stop here. ASSERT
    // leaves only this helper; the calling test goes on.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], expected[i], tolerance) << "column " << col << ", level " << i + 1;
}

// Forms the dot product of each pair of columns and returns the largest distance from the identity
// matrix: 1 is expected for a column with itself, 0 for two different ones. The constant column 1
// takes part, so a contrast that does not sum to zero shows up too.
double worstOrthonormality(const EngineState& state)
{
    const int levels = state.design.FactorLevels[1];
    double worst = 0.0;
    for (int i = 1; i <= levels; ++i)
        for (int j = 1; j <= levels; ++j) {
            double dot = 0.0;
            for (int l = 1; l <= levels; ++l)
                dot += state.analysis.OrthoCoefficients[size_t(l)][size_t(i)]
                       * state.analysis.OrthoCoefficients[size_t(l)][size_t(j)];
            worst = std::max(worst, std::abs(dot - (i == j ? 1.0 : 0.0)));
        }
    return worst;
}

// Orthogonal polynomial coefficients for equally spaced levels, degree 1 up,
// as printed in Fisher and Yates, Statistical Tables, Table XXIII (each row
// also checked against exact rational Gram-Schmidt on 1..L). The tables'
// sign convention, the last level positive, is a positive leading coefficient.
struct PublishedTable { int levels; std::vector<std::vector<double>> rows; };
// A table for L levels has L - 1 rows, because the constant is left out: rows[0] is the linear
// contrast and rows[d - 1] the one of degree d. The rows are integers of differing scale, so they
// need unitLength before a comparison.
const PublishedTable kPublished[] = {
    {3, {{-1, 0, 1}, {1, -2, 1}}},
    {4, {{-3, -1, 1, 3}, {1, -1, -1, 1}, {-1, 3, -3, 1}}},
    {5, {{-2, -1, 0, 1, 2}, {2, -1, -2, -1, 2}, {-1, 2, 0, -2, 1}, {1, -4, 6, -4, 1}}},
    {6, {{-5, -3, -1, 1, 3, 5}, {5, -1, -4, -4, -1, 5}, {-5, 7, 4, -4, -7, 5},
         {1, -3, 2, 2, -3, 1}, {-1, 5, -10, 10, -5, 1}}},
    {7, {{-3, -2, -1, 0, 1, 2, 3}, {5, 0, -3, -4, -3, 0, 5}, {-1, 1, 1, 0, -1, -1, 1},
         {3, -7, 1, 6, 1, -7, 3}, {-1, 4, -5, 0, 5, -4, 1}, {1, -6, 15, -20, 15, -6, 1}}},
    {8, {{-7, -5, -3, -1, 1, 3, 5, 7}, {7, 1, -3, -5, -5, -3, 1, 7}, {-7, 5, 7, 3, -3, -7, -5, 7},
         {7, -13, -3, 9, 9, -3, -13, 7}, {-7, 23, -17, -15, 15, 17, -23, 7},
         {1, -5, 9, -5, -5, 9, -5, 1}, {-1, 7, -21, 35, -35, 21, -7, 1}}},
    {9, {{-4, -3, -2, -1, 0, 1, 2, 3, 4}, {28, 7, -8, -17, -20, -17, -8, 7, 28},
         {-14, 7, 13, 9, 0, -9, -13, -7, 14}, {14, -21, -11, 9, 18, 9, -11, -21, 14},
         {-4, 11, -4, -9, 0, 9, 4, -11, 4}, {4, -17, 22, 1, -20, 1, 22, -17, 4},
         {-1, 6, -14, 14, 0, -14, 14, -6, 1}, {1, -8, 28, -56, 70, -56, 28, -8, 1}}},
    {10, {{-9, -7, -5, -3, -1, 1, 3, 5, 7, 9}, {6, 2, -1, -3, -4, -4, -3, -1, 2, 6},
          {-42, 14, 35, 31, 12, -12, -31, -35, -14, 42}, {18, -22, -17, 3, 18, 18, 3, -17, -22, 18},
          {-6, 14, -1, -11, -6, 6, 11, 1, -14, 6}, {3, -11, 10, 6, -8, -8, 6, 10, -11, 3},
          {-9, 47, -86, 42, 56, -56, -42, 86, -47, 9}, {1, -7, 20, -28, 14, 14, -28, 20, -7, 1},
          {-1, 9, -36, 84, -126, 126, -84, 36, -9, 1}}},
};

}  // namespace

TEST(OrthogonalCoefficients, EqualSpacingMatchesThePublishedTables)
{
    for (const PublishedTable& table : kPublished) {
        SCOPED_TRACE(table.levels);
        EngineState state = withLevelValues(equallySpaced(table.levels));
        OrthogonalCoefficients(state);
        // Column 1 is the constant of unit length, 1 / sqrt(L) at each level; for 4 levels that is
        // 0.5.
        expectColumn(state, 1, std::vector<double>(size_t(table.levels), 1.0 / std::sqrt(table.levels)), 1e-15);
        // Degree d is row d - 1 of the table but column d + 1 of the engine, since column 1 is
        // taken by the constant.
        for (size_t degree = 1; degree <= table.rows.size(); ++degree)
            expectColumn(state, int(degree) + 1, unitLength(table.rows[degree - 1]), 1e-13);
    }
}

TEST(OrthogonalCoefficients, UnequalSpacingMatchesExactGramSchmidt)
{
    // Exact rational Gram-Schmidt on the powers of the raw level values,
    // normalised in 40-digit decimal arithmetic (Python fractions and
    // decimal), rounded to 17 significant digits.
    struct Case { std::vector<double> values; std::vector<std::vector<double>> columns; };
    // The lists start at degree 1. For 1, 2, 4, 8 the mean is 3.75, the deviations are -2.75,
    // -1.75, 0.25, 4.25 and their sum of squares is 28.75, so the linear column begins with -2.75
    // / 5.3619 = -0.51288.
    const Case cases[] = {
        {{1, 2, 4, 8},
         {{-0.51287764453217255, -0.32637668288410981, 0.046625240412015691, 0.79262908700426671},
          {0.52962714133237609, -0.10592542826647521, -0.76795935493194523, 0.34425764186604441},
          {-0.45436946739765183, 0.79514656794589078, -0.39757328397294539, 0.056796183424706478}}},
        {{0.5, 1.5, 2, 4.25, 7},
         {{-0.49029396289925176, -0.29802182058581972, -0.20188574942910367, 0.23072657077611847, 0.75947496213805665},
          {0.55158592707382725, -0.066390506494026863, -0.29332900537214346, -0.63764207760073166, 0.44577566239307476},
          {-0.48204660091742946, 0.41141220050908339, 0.49131345463666287, -0.57673871637090235, 0.15605966214258554},
          {0.15164389055483282, -0.73315434689733228, 0.6571235257376089, -0.086892367039683824, 0.011279297644574342}}},
    };
    for (const Case& c : cases) {
        EngineState state = withLevelValues(c.values);
        OrthogonalCoefficients(state);
        for (size_t degree = 1; degree <= c.columns.size(); ++degree)
            expectColumn(state, int(degree) + 1, c.columns[degree - 1], 1e-14);
    }
}

TEST(OrthogonalCoefficients, TiedValuesAreMovedApartInPlace)
{
    // 1, 1, 2: the second value becomes 1.00001; exact Gram-Schmidt on
    // 1, 1.00001, 2 gives the linear column below.
    EngineState state = withLevelValues({1, 1, 2});
    OrthogonalCoefficients(state);
    // The moved value is written back to the state, so later readers of LevelValues see 1.00001
    // and not the tied 1.
    EXPECT_DOUBLE_EQ(state.analysis.LevelValues[1][2], 1.00001);
    // The first two coefficients differ by about 0.000012. The tolerance of 1e-9 is tight enough
    // to tell them from the -0.408248 that both levels would share if the tie were kept.
    expectColumn(state, 2, {-0.40825441420352904, -0.40824216669357805, 0.81649658089710708}, 1e-9);

    // Three equal values become v, v + 0.00001, v + 0.00002 and give the
    // coefficients of 1, 2, 3 to six decimals.
    state = withLevelValues({5, 5, 5});
    OrthogonalCoefficients(state);
    EXPECT_DOUBLE_EQ(state.analysis.LevelValues[1][3], 5.00002);
    expectColumn(state, 2, {-std::sqrt(0.5), 0.0, std::sqrt(0.5)}, 5e-7);
    expectColumn(state, 3, {1 / std::sqrt(6.0), -2 / std::sqrt(6.0), 1 / std::sqrt(6.0)}, 5e-7);
}

// Values 3, 2, 1 have deviations 1, 0, -1, so the linear column falls with the level number. The
// quadratic column is symmetric about the middle value and stays 1, -2, 1 before scaling.
TEST(OrthogonalCoefficients, LinearColumnFollowsTheValuesNotTheLevelNumbers)
{
    EngineState state = withLevelValues({3, 2, 1});
    OrthogonalCoefficients(state);
    expectColumn(state, 2, {std::sqrt(0.5), 0.0, -std::sqrt(0.5)}, 1e-15);
    expectColumn(state, 3, {1 / std::sqrt(6.0), -2 / std::sqrt(6.0), 1 / std::sqrt(6.0)}, 1e-15);
}

TEST(OrthogonalCoefficients, ShiftingAndScalingTheValuesChangesNothing)
{
    EngineState plain = withLevelValues({1, 2, 4, 8, 9});
    // Each value is 1000 + 10 times the plain one. Such a map with a positive factor keeps the
    // polynomials of each degree and the sign of the leading coefficient; a negative factor would
    // flip the odd degrees.
    EngineState moved = withLevelValues({1010, 1020, 1040, 1080, 1090});
    OrthogonalCoefficients(plain);
    OrthogonalCoefficients(moved);
    for (int c = 1; c <= 5; ++c)
        expectColumn(moved, c, column(plain, c), 1e-12);
}

TEST(OrthogonalCoefficients, TwentyLevelsStayOrthonormal)
{
    // A single classical Gram-Schmidt pass is far from orthogonal here. The
    // highest column on L equally spaced points is the (L-1)th difference,
    // (-1)^(L-1-k) C(L-1, k), of unit length after division by sqrt(C(2L-2, L-1)).
    EngineState state = withLevelValues(equallySpaced(20));
    OrthogonalCoefficients(state);
    // Orthonormality alone would accept columns with a wrong sign or in a wrong order, so the
    // highest column is also compared with its closed form below.
    EXPECT_LT(worstOrthonormality(state), 1e-10);
    std::vector<double> difference;
    double binomial = 1.0;
    for (int k = 0; k < 20; ++k) {
        // The sign starts negative at k = 0 and is positive at k = 19, which keeps the last level
        // positive: -1, 19, -171 and so on up to 1.
        difference.push_back((k % 2 ? 1.0 : -1.0) * binomial);
        // Steps from C(19, k) to C(19, k + 1). Multiplying before dividing keeps each value a
        // whole number: 1 * 19 / 1 = 19, then 19 * 18 / 2 = 171.
        binomial = binomial * (19 - k) / (k + 1);
    }
    expectColumn(state, 20, unitLength(difference), 1e-9);
}

TEST(OrthogonalCoefficients, HugeTiedValuesStillSeparate)
{
    // 0.00001 is lost in the rounding of 1e15; the values still come apart
    // and the result is a finite orthonormal set close to that of 0, 0, 1.
    EngineState state = withLevelValues({1e15, 1e15, 2e15});
    OrthogonalCoefficients(state);
    // Neighbouring doubles near 1e15 are 0.125 apart, so adding 0.00001 gives 1e15 again. The test
    // therefore asks only for a larger value and not for an exact one.
    EXPECT_GT(state.analysis.LevelValues[1][2], 1e15);
    EXPECT_LT(worstOrthonormality(state), 1e-12);
    expectColumn(state, 2, {-1 / std::sqrt(6.0), -1 / std::sqrt(6.0), 2 / std::sqrt(6.0)}, 1e-5);
}

TEST(OrthogonalCoefficients, RefusesMissingOrNonFiniteValues)
{
    EngineState state = withLevelValues({1, 2, 3});
    // Leaves slots 0 to 2 for a factor of three levels, so level 3 has no value.
    state.analysis.LevelValues[1].pop_back();
    EXPECT_THROW(OrthogonalCoefficients(state), BasicError);
    // A new state replaces the shortened one, so the NaN is the only reason left for a refusal.
    state = withLevelValues({1, NAN, 3});
    EXPECT_THROW(OrthogonalCoefficients(state), BasicError);
}

namespace {

// A, S, B, R with 3, 2, 4, 2 levels: A and B are the substantive factors.
EngineState subjectsDesign()
{
    EngineState state;
    Design& d = state.design;
    d.NumFactors = 4;
    d.FactorLevels = {0, 3, 2, 4, 2, 0, 0, 0, 0};
    state.analysis.SubjectsFactor = 2;
    state.analysis.ReplicatesFactor = 4;
    // The largest level count in the design, that of B; it sets the width of the coefficient rows
    // checked below.
    state.analysis.MaxLevels = 4;
    state.analysis.GroupAnalysis = true;
    state.analysis.IndividualAnalysis = true;
    return state;
}

// Reads component c down the levels of one factor's table. Here component c is the polynomial of
// degree c, so linear is 1, whereas in OrthoCoefficients linear is column 2.
std::vector<double> component(const CoefficientTable& table, int c, int levels)
{
    std::vector<double> out;
    for (int l = 1; l <= levels; ++l)
        out.push_back(table[size_t(l)][size_t(c)]);
    return out;
}

void expectNear(const std::vector<double>& got, const std::vector<double>& expected, double tolerance)
{
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], expected[i], tolerance) << "level " << i + 1;
}

}  // namespace

TEST(CoefficientTables, EqualSpacingGoesToEverySubjectAndTheGroup)
{
    EngineState state = subjectsDesign();
    FillCoefficientTables(state, CoefficientBasis::EqualSpacing);
    const AnalysisSpec& a = state.analysis;
    EXPECT_EQ(a.CoefficientBasis, CoefficientBasis::EqualSpacing);
    // Two subjects give four entries: the unused 0, subjects 1 and 2, and one more past the last.
    // The assertion also guards the indexing that follows.
    ASSERT_EQ(a.SubjectCoefficients.size(), 4u);  // subjects 0 .. 3
    for (int s = 1; s <= 2; ++s) {
        SCOPED_TRACE(s);
        // Fisher and Yates: 3 levels -1 0 1; 4 levels cubic -1 3 -3 1.
        expectNear(component(a.SubjectCoefficients[size_t(s)][1], 1, 3), unitLength({-1, 0, 1}), 1e-15);
        expectNear(component(a.SubjectCoefficients[size_t(s)][3], 3, 4), unitLength({-1, 3, -3, 1}), 1e-15);
        // The width follows MaxLevels and not the factor's own levels; with MaxLevels 4 a row has
        // 5 slots, component 0 included.
        EXPECT_EQ(a.SubjectCoefficients[size_t(s)][3][1].size(), 5u);  // components 0 .. MaxLevels
    }
    expectNear(component(a.GroupCoefficients[3], 2, 4), unitLength({1, -1, -1, 1}), 1e-15);
    // The Subjects and Replicates factors get no coefficients.
    for (int f : {2, 4})
        for (const std::vector<double>& row : a.SubjectCoefficients[1][size_t(f)])
            for (double x : row)
                EXPECT_EQ(x, 0.0);
}

// The two subjects get different scale values on both substantive factors, so a set shared between
// subjects, or taken from the group, would fail for subject 2.
TEST(CoefficientTables, MarginalMeansUseEachSubjectsScaleValues)
{
    EngineState state = subjectsDesign();
    ScaleValueTables values;
    // Indexed by subject, then factor, then level, each from 1, so two subjects need three
    // entries. The Subjects and Replicates factors are given no values.
    values.subjects.resize(3);
    values.subjects[1][1] = {0, 1, 2, 3};
    values.subjects[1][3] = {0, 1, 2, 4, 8};
    values.subjects[2][1] = {0, 3, 2, 1};
    values.subjects[2][3] = {0, 1, 2, 3, 4};
    values.group[1] = {0, 1, 2, 3};
    values.group[3] = {0, 1, 2, 4, 8};
    FillCoefficientTables(state, CoefficientBasis::MarginalMeans, values);
    const AnalysisSpec& a = state.analysis;
    // Exact Gram-Schmidt on 1, 2, 4, 8 (as in the unequal-spacing test).
    const std::vector<double> linear1248{-0.51287764453217255, -0.32637668288410981,
                                         0.046625240412015691, 0.79262908700426671};
    expectNear(component(a.SubjectCoefficients[1][3], 1, 4), linear1248, 1e-14);
    expectNear(component(a.GroupCoefficients[3], 1, 4), linear1248, 1e-14);
    expectNear(component(a.SubjectCoefficients[2][3], 1, 4), unitLength({-3, -1, 1, 3}), 1e-15);
    // Subject 2 has 3, 2, 1 on factor A, so the linear contrast runs downwards: 1, 0, -1 before
    // scaling.
    expectNear(component(a.SubjectCoefficients[2][1], 1, 3), unitLength({1, 0, -1}), 1e-15);
}

TEST(CoefficientTables, MissingScaleValuesAreRefusedBeforeAnyChange)
{
    EngineState state = subjectsDesign();
    // Fills valid tables first, so that the checks after the refusal have something that a partial
    // overwrite would change.
    FillCoefficientTables(state, CoefficientBasis::EqualSpacing);
    // Must be a copy; a reference would follow the state and the comparison at the end could not
    // fail.
    const AnalysisSpec before = state.analysis;
    ScaleValueTables values;
    values.subjects.resize(2);  // no values for subject 2
    values.subjects[1][1] = {0, 1, 2, 3};
    values.subjects[1][3] = {0, 1, 2, 4, 8};
    EXPECT_THROW(FillCoefficientTables(state, CoefficientBasis::MarginalMeans, values), BasicError);
    EXPECT_EQ(state.analysis.CoefficientBasis, CoefficientBasis::EqualSpacing);
    EXPECT_EQ(state.analysis.SubjectCoefficients, before.SubjectCoefficients);
}

// The equal-spacing fill comes first to show that manual entry clears old coefficients. Before the
// second call, level 1 of the linear component on A is -0.7071 and level 4 of the cubic component
// on B is 1 / sqrt(20) = 0.2236; both must be 0 afterwards.
TEST(CoefficientTables, ManualEntryOnlyPreparesEmptyTables)
{
    EngineState state = subjectsDesign();
    FillCoefficientTables(state, CoefficientBasis::EqualSpacing);
    FillCoefficientTables(state, CoefficientBasis::ManualEntry);
    const AnalysisSpec& a = state.analysis;
    EXPECT_EQ(a.CoefficientBasis, CoefficientBasis::ManualEntry);
    ASSERT_EQ(a.SubjectCoefficients.size(), 4u);
    EXPECT_EQ(a.SubjectCoefficients[1][1][1][1], 0.0);
    EXPECT_EQ(a.GroupCoefficients[3][4][3], 0.0);
}

// SubjectsFactor is left unset here, so the design has no subject count to go by. The tables are
// then sized as for one subject, with entries 0 to 2, and entry 1 carries the coefficients.
TEST(CoefficientTables, WithoutSubjectsFactorSubjectOneHoldsTheSet)
{
    EngineState state;
    state.design.NumFactors = 3;  // A, B, R
    state.design.FactorLevels = {0, 3, 2, 2, 0, 0, 0, 0, 0};
    state.analysis.ReplicatesFactor = 3;
    state.analysis.IndividualAnalysis = true;
    FillCoefficientTables(state, CoefficientBasis::EqualSpacing);
    const AnalysisSpec& a = state.analysis;
    ASSERT_EQ(a.SubjectCoefficients.size(), 3u);  // subjects 0 .. 2
    expectNear(component(a.SubjectCoefficients[1][1], 2, 3), unitLength({1, -2, 1}), 1e-15);
    expectNear(component(a.SubjectCoefficients[1][2], 1, 2), unitLength({-1, 1}), 1e-15);
    // The entry past subject 1 exists but receives no coefficients; entry 1 has -0.7071 in the
    // same place.
    EXPECT_EQ(a.SubjectCoefficients[2][1][1][1], 0.0);
}
