// The components test of a nested design. References: the component
// weights of a contrast worked by hand, the run numbering, and, for a
// split-plot design Drug (2) x Subjects (3 per drug) x Time (3), the error
// term of each Time component as the spread of the per-subject contrast
// scores psi = sum c_t y_t within the drug groups:
//   SS(error) = sum over groups and subjects of (psi - group mean of psi)^2,
//   SS(Drug x component) = 3 x sum over groups of (group mean - grand mean)^2
// (worked in double precision outside the program: linear 2/3 and 25/12,
// quadratic 50/9 and 9/4).

#include "programs/tesselin/engine/anova.h"
#include "programs/tesselin/engine/components.h"
#include "programs/tesselin/engine/nesting.h"

#include "testdesigns.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tesselin;

namespace {

const double kR2 = std::sqrt(2.0);
const double kR6 = std::sqrt(6.0);

CoefficientTable threeLevels()
{
    CoefficientTable t(4, std::vector<double>(3, 0.0));
    const double lin[] = {-1 / kR2, 0, 1 / kR2}, quad[] = {1 / kR6, -2 / kR6, 1 / kR6};
    for (int l = 1; l <= 3; ++l) {
        t[size_t(l)][1] = lin[l - 1];
        t[size_t(l)][2] = quad[l - 1];
    }
    return t;
}

CoefficientTable twoLevels()
{
    CoefficientTable t(3, std::vector<double>(2, 0.0));
    t[1][1] = -1 / kR2;
    t[2][1] = 1 / kR2;
    return t;
}

// Scores without pattern, so that no sum of squares is zero by chance.
std::vector<double> unevenScores(size_t count)
{
    std::vector<double> scores(count);
    for (size_t i = 0; i < count; ++i)
        scores[i] = double((i * 37) % 23) + 0.25 * double(i % 5);
    return scores;
}

EngineState nestedMultiplicative()
{
    const std::vector<double> scores = {3, 6, 4, 5, 2, 7, 5, 7, 7, 9, 5, 8, 8, 12, 9, 11, 6, 14};
    EngineState state = MakeProblem({2, 3, 3}, "DST", scores);
    AnalysisSpec& a = state.analysis;
    a.AnalysisMode = ErrorTerm::Subjects;
    a.SubjectsFactor = a.ErrorFactor = 2;
    a.IsNested = true;
    a.ModelType = ModelKind::Multiplicative;
    a.DeviationTest = false;
    a.GroupAnalysis = true;
    a.GroupCoefficients[1] = twoLevels();
    a.GroupCoefficients[3] = threeLevels();
    NestingState& n = state.nesting;
    n.NestingCount = 1;
    n.NestedFactors.push_back(2);
    n.NestingFactors.push_back(1);
    n.NestedFactorNames << "Subjects";
    n.NestingFactorNames << "Drug";
    n.IsNestingFactor[1] = true;
    return state;
}

}  // namespace

TEST(ApplyComponentContrast, LinearOfThreeLevelsTakesTheEndLevels)
{
    EngineState state = MakeProblem({3, 2}, "AB", {1, 2, 3, 4, 5, 6});
    state.analysis.GroupCoefficients[1] = threeLevels();
    ApplyComponentContrast(state, 1, 1);
    // Weights sqrt 2 x the positive and negative parts: 0 0 1 and 1 0 0.
    EXPECT_EQ(state.design.FactorLevels[1], 2);
    EXPECT_EQ(state.design.NumScores, 4);
    const CellArray& cells = state.cells.CellArray2;
    EXPECT_NEAR(cells.at({1, 1}), 3.0, 1e-12);
    EXPECT_NEAR(cells.at({2, 1}), 1.0, 1e-12);
    EXPECT_NEAR(cells.at({1, 2}), 6.0, 1e-12);
    EXPECT_NEAR(cells.at({2, 2}), 4.0, 1e-12);
}

TEST(ApplyComponentContrast, QuadraticOfThreeLevelsWeighsTheMiddleLevel)
{
    EngineState state = MakeProblem({3, 2}, "AB", {1, 2, 3, 4, 5, 6});
    state.analysis.GroupCoefficients[1] = threeLevels();
    ApplyComponentContrast(state, 1, 2);
    // w+ = 0.57735 0 0.57735, w- = 0 1.154701 0.
    EXPECT_NEAR(state.cells.CellArray2.at({1, 1}), (1.0 + 3.0) / std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(state.cells.CellArray2.at({2, 1}), 2.0 * 2.0 / std::sqrt(3.0), 1e-12);
}

TEST(RunComponentAnalyses, RunsSinglesThenPairsThenTriples)
{
    // Eligible A (3), B (4), C (2); S and R take no part.
    EngineState state = MakeProblem({3, 4, 2, 2, 2}, "ABCSR", std::vector<double>(96, 1.0));
    for (size_t i = 0; i < 96; ++i)
        state.scores.Scores[i] = state.cells.CellArray5[i] = double((i * 7) % 13);
    state.design.DesignLevels = state.design.FactorLevels;
    AnalysisSpec& a = state.analysis;
    a.AnalysisMode = ErrorTerm::Subjects;
    a.SubjectsFactor = a.ErrorFactor = 4;
    a.ReplicatesFactor = 5;
    a.IsNested = true;
    a.ModelType = ModelKind::Multiplicative;
    a.DeviationTest = false;
    BuildNestingStructure(state);
    RunComponentAnalyses(state);
    const auto& runs = state.nesting.ComponentRunIndex;
    EXPECT_EQ(state.nesting.ComponentRun, 23);  // 6 singles, 11 pairs, 6 triples
    EXPECT_EQ(runs.at({{1, 2}}), 2);
    EXPECT_EQ(runs.at({{2, 3}}), 5);
    EXPECT_EQ(runs.at({{3, 1}}), 6);
    EXPECT_EQ(runs.at({{1, 1}, {2, 1}}), 7);
    EXPECT_EQ(runs.at({{1, 2}, {2, 3}}), 12);
    EXPECT_EQ(runs.at({{1, 1}, {2, 1}, {3, 1}}), 18);
    EXPECT_EQ(state.design.FactorLevels[2], 4);  // restored after the runs
    EXPECT_EQ(a.ModelType, ModelKind::Multiplicative);
    EXPECT_FALSE(a.ComponentMode);
}

TEST(RunComponentAnalyses, ComponentErrorRowsCarryTheSubjectsWithinGroupsTerms)
{
    EngineState state = nestedMultiplicative();
    state.design.DesignLevels = state.design.FactorLevels;
    BuildNestingStructure(state);
    RunComponentAnalyses(state);
    const std::vector<TableRow> rows = RowsOfTable(state);
    const std::vector<QString> expected = {"Source", "D", "  Error +", "T", "DxT", "*Linear x Linear",
                                           "  *SxLinear(T)/D+", "*Linear x Quad", "  *SxQuad(T)/D+",
                                           "  Error +", "Total"};
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].source, expected[i]);
    EXPECT_EQ(rows[6].df.text, " 4");
    EXPECT_NEAR(Number(rows[6].ss), 2.0 / 3.0, 1e-9);
    EXPECT_NEAR(Number(rows[5].ss), 25.0 / 12.0, 1e-9);
    EXPECT_NEAR(Number(rows[5].f), 12.5, 1e-9);
    EXPECT_NEAR(Number(rows[8].ss), 50.0 / 9.0, 1e-9);
    EXPECT_NEAR(Number(rows[7].ss), 9.0 / 4.0, 1e-9);
    EXPECT_NEAR(Number(rows[7].f), 1.62, 1e-9);
    EXPECT_TRUE(rows.back().ms.text.isEmpty());
}

// Drug (2) x Subjects (3 per drug) x Time (3) x Order (3): four runs of
// single components and four of pairs. Each component error row must hold
// the spread within the drug groups of the per-subject contrast scores,
// worked here from the scores directly:
//   psi(s) = sum over t and o of cT(t) cO(o) y(d, s, t, o), with cO = 1/3
//            for every level when Order takes no part (the Order mean),
//   SS(error) = (3 when Order takes no part, else 1)
//               x sum over drugs and subjects of (psi - drug mean of psi)^2,
// on 2 x 2 = 4 df, cT and cO the orthonormal linear and quadratic weights.
TEST(RunComponentAnalyses, EveryComponentErrorRowIsTheSpreadOfTheSubjectsContrastScores)
{
    const std::vector<double> scores = unevenScores(54);
    EngineState state = MakeProblem({2, 3, 3, 3}, "DSTO", scores);
    AnalysisSpec& a = state.analysis;
    a.AnalysisMode = ErrorTerm::Subjects;
    a.SubjectsFactor = a.ErrorFactor = 2;
    a.IsNested = true;
    a.ModelType = ModelKind::Multiplicative;
    a.DeviationTest = false;
    a.GroupAnalysis = true;
    a.GroupCoefficients[1] = twoLevels();
    a.GroupCoefficients[3] = threeLevels();
    a.GroupCoefficients[4] = threeLevels();
    NestingState& n = state.nesting;
    n.NestingCount = 1;
    n.NestedFactors.push_back(2);
    n.NestingFactors.push_back(1);
    n.NestedFactorNames << "Subjects";
    n.NestingFactorNames << "Drug";
    n.IsNestingFactor[1] = true;
    state.design.DesignLevels = state.design.FactorLevels;
    BuildNestingStructure(state);
    RunComponentAnalyses(state);

    auto score = [&](int d, int s, int t, int o) { return scores[size_t(d + 2 * (s + 3 * (t + 3 * o)))]; };
    auto spread = [&](const std::vector<double>& cT, const std::vector<double>& cO) {
        double sum = 0.0;
        for (int d = 0; d < 2; ++d) {
            double psi[3] = {0.0, 0.0, 0.0};
            for (int s = 0; s < 3; ++s)
                for (int t = 0; t < 3; ++t)
                    for (int o = 0; o < 3; ++o)
                        psi[s] += cT[size_t(t)] * cO[size_t(o)] * score(d, s, t, o);
            const double mean = (psi[0] + psi[1] + psi[2]) / 3.0;
            for (double p : psi)
                sum += (p - mean) * (p - mean);
        }
        return sum;
    };
    const std::vector<double> lin = {-1 / kR2, 0, 1 / kR2}, quad = {1 / kR6, -2 / kR6, 1 / kR6};
    const std::vector<double> mean = {1.0 / 3, 1.0 / 3, 1.0 / 3};
    struct Case {
        const char* label;
        std::vector<double> cT, cO;
        double scale;
    };
    const Case cases[] = {
        {"  *SxLinear(T)/D+", lin, mean, 3.0},
        {"  *SxQuad(T)/D+", quad, mean, 3.0},
        {"  *SxLinear(O)/D+", mean, lin, 3.0},
        {"  *SxQuad(O)/D+", mean, quad, 3.0},
        {"  *SxLinear(T)xLinear(O)/D+", lin, lin, 1.0},
        {"  *SxLinear(T)xQuad(O)/D+", lin, quad, 1.0},
        {"  *SxQuad(T)xLinear(O)/D+", quad, lin, 1.0},
        {"  *SxQuad(T)xQuad(O)/D+", quad, quad, 1.0},
    };
    int checked = 0;
    for (const TableRow& row : RowsOfTable(state)) {
        for (const Case& c : cases) {
            if (row.source != QLatin1String(c.label))
                continue;
            const double expected = c.scale * spread(c.cT, c.cO);
            EXPECT_NEAR(Number(row.ss), expected, 1e-10 * expected) << c.label;
            EXPECT_EQ(row.df.text, " 4") << c.label;
            ++checked;
        }
    }
    // The pairs' rows stand under TxO and again under DxTxO.
    EXPECT_EQ(checked, 12);
}

// Age (3) x Time (2) x Subjects (2 per group) x Dose (2) x Gender (2), the
// subjects nested under both Age and Gender. Every component row of a
// source with Time or Dose in it stands directly above its own error row,
// and each such error row is the spread within the six Age x Gender groups
// of the per-subject contrast scores, worked from the scores directly:
//   psi(s) = sum over t and d of c(t, d) y(a, t, s, d, g), c the contrast's
//            weights over Time and Dose: -+1/sqrt(2) over the levels of
//            each factor the contrast is on, 1 over those of a factor it
//            leaves out (whose levels are summed),
//   SS(error) = sum over groups and subjects of (psi - group mean of psi)^2
//               / (2, the levels summed, when one of Time and Dose takes no
//               part),
// on 1 x 3 x 2 = 6 df.
TEST(RunComponentAnalyses, TwoNestingFactorsKeepEveryComponentAboveItsErrorRow)
{
    const std::vector<double> scores = unevenScores(48);
    const AnalysisTable table =
        RunAnalysis({.levels = {3, 2, 2, 2, 2}, .names = Letters("ATSDG"), .subjectsFactor = 3,
                     .errorTerm = ErrorTerm::Subjects, .nesting = {{3, 1}, {3, 5}},
                     .model = ModelKind::Multiplicative, .componentsTest = true},
                    scores);
    ASSERT_FALSE(table.aborted);
    const std::vector<TableRow>& rows = table.rows;

    auto score = [&](int a, int t, int s, int d, int g) {
        return scores[size_t(a + 3 * (t + 2 * (s + 2 * (d + 2 * g))))];
    };
    // Weights over (t, d): the linear contrast of Time, of Dose, or of both.
    auto spread = [&](bool onTime, bool onDose) {
        const double w = 1.0 / kR2;
        double sum = 0.0;
        for (int a = 0; a < 3; ++a)
            for (int g = 0; g < 2; ++g) {
                double psi[2] = {0.0, 0.0};
                for (int s = 0; s < 2; ++s)
                    for (int t = 0; t < 2; ++t)
                        for (int d = 0; d < 2; ++d)
                            psi[s] += (onTime ? (t ? w : -w) : 1.0) * (onDose ? (d ? w : -w) : 1.0)
                                * score(a, t, s, d, g);
                const double mean = (psi[0] + psi[1]) / 2.0;
                sum += (psi[0] - mean) * (psi[0] - mean) + (psi[1] - mean) * (psi[1] - mean);
            }
        return onTime && onDose ? sum : sum / 2.0;
    };
    const struct {
        const char* label;
        double ss;
    } errors[] = {
        {"  *SxLinear(T)/AG+", spread(true, false)},
        {"  *SxLinear(D)/AG+", spread(false, true)},
        {"  *SxLinear(T)xLinear(D)/AG+", spread(true, true)},
    };

    QString source;
    int componentRows = 0;
    for (size_t i = 1; i + 1 < rows.size(); ++i) {
        const QString& label = rows[i].source;
        SCOPED_TRACE(label.toStdString());
        EXPECT_FALSE(label.startsWith(QLatin1String("   "))) << "a row of the crossed table is left";
        if (!label.startsWith(QLatin1Char('*'))) {
            if (!label.startsWith(QLatin1Char(' ')))
                source = label;
            continue;
        }
        if (!source.contains(QLatin1Char('T')) && !source.contains(QLatin1Char('D')))
            continue;  // a component of the Age and Gender groups, tested against their error row
        ++componentRows;
        const TableRow& error = rows[i + 1];
        bool known = false;
        for (const auto& e : errors) {
            if (error.source != QLatin1String(e.label))
                continue;
            known = true;
            EXPECT_EQ(error.df.text, " 6");
            EXPECT_NEAR(Number(error.ss), e.ss, 1e-10 * e.ss);
        }
        EXPECT_TRUE(known) << "under " << source.toStdString() << ": " << error.source.toStdString();
        EXPECT_NEAR(Number(rows[i].f), Number(rows[i].ms) / Number(error.ms), 1e-9 * Number(rows[i].f));
    }
    // AxT, AxD, AxTxG, AxDxG, AxTxD and AxTxDxG have two each, Age's linear
    // and quadratic; the sources of Gender with Time or Dose, of one level
    // of freedom, have none.
    EXPECT_EQ(componentRows, 12);
}

// Group (2) x Subjects (2 per group) x A (2) x B (2) x C (2) x D (3): the
// source AxBxCxD has a component row for each of D's linear and quadratic
// components, with the linear ones of A, B and C, and each must stand over
// the error term of its own four-way contrast: the spread within the two
// groups of the per-subject contrast scores
//   psi(s) = sum over a, b, c, d of cA(a) cB(b) cC(c) cD(d) y(g, s, a, b, c, d),
//   SS(error) = sum over groups and subjects of (psi - group mean of psi)^2,
// on 1 x 2 = 2 df, with cA, cB, cC = -+1/sqrt(2) and cD the orthonormal
// linear or quadratic weights of three levels.
TEST(RunComponentAnalyses, FourWayWithinSourcesGetTheirOwnComponentErrorTerms)
{
    const std::vector<double> scores = unevenScores(96);
    const AnalysisTable table =
        RunAnalysis({.levels = {2, 2, 2, 2, 2, 3}, .names = Letters("GSABCD"), .subjectsFactor = 2,
                     .errorTerm = ErrorTerm::Subjects, .nesting = {{2, 1}},
                     .model = ModelKind::Multiplicative, .componentsTest = true},
                    scores);
    ASSERT_FALSE(table.aborted);

    auto score = [&](int g, int s, int a, int b, int c, int d) {
        return scores[size_t(g + 2 * (s + 2 * (a + 2 * (b + 2 * (c + 2 * d)))))];
    };
    auto spread = [&](const std::vector<double>& cD) {
        const double w = 1.0 / kR2;
        double sum = 0.0;
        for (int g = 0; g < 2; ++g) {
            double psi[2] = {0.0, 0.0};
            for (int s = 0; s < 2; ++s)
                for (int a = 0; a < 2; ++a)
                    for (int b = 0; b < 2; ++b)
                        for (int c = 0; c < 2; ++c)
                            for (int d = 0; d < 3; ++d)
                                psi[s] += (a ? w : -w) * (b ? w : -w) * (c ? w : -w) * cD[size_t(d)]
                                    * score(g, s, a, b, c, d);
            const double mean = (psi[0] + psi[1]) / 2.0;
            sum += (psi[0] - mean) * (psi[0] - mean) + (psi[1] - mean) * (psi[1] - mean);
        }
        return sum;
    };
    const struct {
        const char* component;
        const char* error;
        double ss;
    } cases[] = {
        {"*Linear x Linear x Linear x Linear", "  *SxLinear(A)xLinear(B)xLinear(C)xLinear(D)/G+",
         spread({-1 / kR2, 0, 1 / kR2})},
        {"*Linear x Linear x Linear x Quad", "  *SxLinear(A)xLinear(B)xLinear(C)xQuad(D)/G+",
         spread({1 / kR6, -2 / kR6, 1 / kR6})},
    };

    const std::vector<TableRow>& rows = table.rows;
    size_t source = 0;
    while (source < rows.size() && rows[source].source != QLatin1String("AxBxCxD"))
        ++source;
    ASSERT_LT(source + 4, rows.size());
    for (size_t i = 0; i < 2; ++i) {
        const TableRow& component = rows[source + 1 + 2 * i];
        const TableRow& error = rows[source + 2 + 2 * i];
        SCOPED_TRACE(cases[i].component);
        EXPECT_EQ(component.source, QLatin1String(cases[i].component));
        EXPECT_EQ(error.source, QLatin1String(cases[i].error));
        EXPECT_EQ(error.df.text, " 2");
        EXPECT_NEAR(Number(error.ss), cases[i].ss, 1e-10 * cases[i].ss);
        ASSERT_FALSE(component.f.text.isEmpty());
        EXPECT_NEAR(Number(component.f), Number(component.ms) / Number(error.ms), 1e-9 * Number(component.f));
    }
}
