// Simple effects of a pair against references worked in the test: one-way
// analyses of each slice (independent groups), the slice's own factor by
// subjects term from the subjects' scores (repeated measures), a split-plot
// slice worked by hand, and the unequal cell size analyses from raw scores.

#include "programs/brimmeck/engine/brimmeckrequest.h"
#include "programs/brimmeck/engine/simpleeffects.h"
#include "programs/brimmeck/engine/unequalanalyses.h"

#include "platform/basic.h"
#include "platform/basicerror.h"
#include "platform/prompter.h"
#include "platform/scriptedprompter.h"

#include <gtest/gtest.h>

#include <map>

using namespace brimmeck;

namespace {

struct Row {
    QString source, df, ss, ms, f;
};

std::vector<Row> rowsOf(const BrimmeckResults& r)
{
    std::vector<Row> out;
    for (int row = 1; row <= r.AnovaTableRows; ++row)
        out.push_back({r.AnovaTable.text(AnovaGrid::Source, row), r.AnovaTable.text(AnovaGrid::Df, row),
                       r.AnovaTable.text(AnovaGrid::SS, row), r.AnovaTable.text(AnovaGrid::MS, row),
                       r.AnovaTable.text(AnovaGrid::F, row)});
    return out;
}

double cellNumber(const BrimmeckResults& r, int column, int row)
{
    return r.AnovaTable.number(column, row).value_or(NAN);
}

int rowNamed(const BrimmeckResults& r, const QString& label)
{
    for (int row = 1; row <= r.AnovaTableRows; ++row)
        if (r.AnovaTable.text(AnovaGrid::Source, row) == label)
            return row;
    ADD_FAILURE() << "no row " << label.toStdString();
    return 1;
}

// The design of `request` with `values` as its cells.
BrimmeckDesign designWith(const BrimmeckRequest& request, const std::vector<double>& values)
{
    BrimmeckDesign d = DesignOf(request, values);
    d.Cells = CellArray(request.levels);
    d.Cells.values() = values;
    return d;
}

// A deterministic, uneven set of scores.
std::vector<double> scoresFor(size_t count)
{
    std::vector<double> v;
    for (size_t i = 0; i < count; ++i)
        v.push_back(double((i * 37 + 11) % 23) + 0.25 * double(i % 5));
    return v;
}

// Between-groups SS of a one-way analysis: sum T_g^2 / n_g - G^2 / N.
double oneWayBetween(const std::map<int, std::vector<double>>& groups)
{
    double g = 0.0, n = 0.0, terms = 0.0;
    for (const auto& [level, scores] : groups) {
        double t = 0.0;
        for (double s : scores)
            t += s;
        terms += t * t / double(scores.size());
        g += t;
        n += double(scores.size());
    }
    return terms - g * g / n;
}

// The level (from 1) of factor f at cell position p, factor 1 fastest.
int levelAt(const std::vector<int>& levels, size_t p, int f)
{
    size_t stride = 1;
    for (int k = 1; k < f; ++k)
        stride *= size_t(levels[size_t(k - 1)]);
    return int(p / stride % size_t(levels[size_t(f - 1)])) + 1;
}

}  // namespace

// Independent groups A (2) x C (2) x B (3) with Replicates R (3), pair (A, B):
// each "A at B j" row is the one-way analysis of A on the scores at level j
// (C and R pooled), each "B at A i" that of B at level i, all tested against
// the within-cells MS of the whole design. Header, 3 + 2 rows, Within.
TEST(SimpleEffects, IndependentGroupsSlicesAgainstOverallWithin)
{
    const std::vector<int> levels{2, 2, 3, 3};
    const std::vector<double> scores = scoresFor(36);
    const BrimmeckRequest request{levels, {"A", "C", "B", "R"}, AnovaKind::IndependentGroups, 4};
    const BrimmeckDesign design = designWith(request, scores);
    BrimmeckResults results;
    ASSERT_EQ(RunSimpleEffects(design, {}, 1, 3, {}, results), SimpleEffectsEnd::Shown);

    // Within: deviations from the cell means of A x C x B, df 12 cells x 2.
    std::map<int, std::vector<double>> cells;
    for (size_t p = 0; p < scores.size(); ++p)
        cells[levelAt(levels, p, 1) + 10 * levelAt(levels, p, 2) + 100 * levelAt(levels, p, 3)].push_back(scores[p]);
    double within = 0.0;
    for (const auto& [key, s] : cells) {
        const double m = (s[0] + s[1] + s[2]) / 3.0;
        for (double x : s)
            within += (x - m) * (x - m);
    }
    const double withinMs = within / 24.0;
    ASSERT_EQ(results.AnovaTableRows, 7);
    EXPECT_EQ(results.AnovaTable.text(AnovaGrid::Source, 7), QStringLiteral("  Within"));
    EXPECT_NEAR(cellNumber(results, AnovaGrid::SS, 7), within, 1e-9);
    EXPECT_EQ(cellNumber(results, AnovaGrid::Df, 7), 24.0);

    struct Slice { int effect, fixed, level, dfEffect; QString label; };
    const Slice slices[] = {{1, 3, 1, 1, "A at B 1"}, {1, 3, 2, 1, "A at B 2"}, {1, 3, 3, 1, "A at B 3"},
                            {3, 1, 1, 2, "B at A 1"}, {3, 1, 2, 2, "B at A 2"}};
    for (const Slice& s : slices) {
        std::map<int, std::vector<double>> groups;
        for (size_t p = 0; p < scores.size(); ++p)
            if (levelAt(levels, p, s.fixed) == s.level)
                groups[levelAt(levels, p, s.effect)].push_back(scores[p]);
        const double ss = oneWayBetween(groups);
        const int row = rowNamed(results, s.label);
        EXPECT_EQ(cellNumber(results, AnovaGrid::Df, row), s.dfEffect) << s.label.toStdString();
        EXPECT_NEAR(cellNumber(results, AnovaGrid::SS, row), ss, 1e-9) << s.label.toStdString();
        EXPECT_NEAR(cellNumber(results, AnovaGrid::F, row), ss / s.dfEffect / withinMs, 1e-9)
            << s.label.toStdString();
        const double p = cellNumber(results, AnovaGrid::P, row);
        EXPECT_TRUE(p > 0.0 && p <= 1.0) << s.label.toStdString();
    }
}

// Repeated measures A (3) x S (4) x B (2), the pair given as (B, A) with the
// Subjects factor numbered between them: at each level the effect is tested
// against its own factor x S term from the subjects' scores there:
// SS(AxS) = SS total - SS(A) - SS(S) of the slice, df (3-1)(4-1) = 6.
TEST(SimpleEffects, RepeatedMeasuresSliceAgainstItsOwnSubjectsTerm)
{
    const std::vector<int> levels{3, 4, 2};
    const std::vector<double> scores = scoresFor(24);
    const BrimmeckRequest request{levels, {"A", "S", "B"}, AnovaKind::RepeatedMeasures, 2};
    const BrimmeckDesign design = designWith(request, scores);
    BrimmeckResults results;
    ASSERT_EQ(RunSimpleEffects(design, {}, 3, 1, {}, results), SimpleEffectsEnd::Shown);
    ASSERT_EQ(results.AnovaTableRows, 1 + 2 * 3 + 2 * 2);

    struct Slice { int effect, fixed, level; QString label, error; };
    const Slice slices[] = {{3, 1, 1, "B at A 1", "  BxS at A 1"}, {3, 1, 3, "B at A 3", "  BxS at A 3"},
                            {1, 3, 1, "A at B 1", "  AxS at B 1"}, {1, 3, 2, "A at B 2", "  AxS at B 2"}};
    for (const Slice& s : slices) {
        std::map<int, std::vector<double>> byEffect, bySubject;
        std::vector<double> all;
        for (size_t p = 0; p < scores.size(); ++p)
            if (levelAt(levels, p, s.fixed) == s.level) {
                byEffect[levelAt(levels, p, s.effect)].push_back(scores[p]);
                bySubject[levelAt(levels, p, 2)].push_back(scores[p]);
                all.push_back(scores[p]);
            }
        const double ssEffect = oneWayBetween(byEffect);
        const double ssSubjects = oneWayBetween(bySubject);
        const double ssTotal = oneWayBetween([&] {
            std::map<int, std::vector<double>> each;
            for (size_t i = 0; i < all.size(); ++i)
                each[int(i)] = {all[i]};
            return each;
        }());
        const double dfEffect = double(levels[size_t(s.effect - 1)] - 1);
        const double dfError = dfEffect * 3.0;
        const double ssError = ssTotal - ssEffect - ssSubjects;
        const int row = rowNamed(results, s.label);
        EXPECT_EQ(results.AnovaTable.text(AnovaGrid::Source, row + 1), s.error);
        EXPECT_NEAR(cellNumber(results, AnovaGrid::SS, row), ssEffect, 1e-9) << s.label.toStdString();
        EXPECT_EQ(cellNumber(results, AnovaGrid::Df, row + 1), dfError) << s.label.toStdString();
        EXPECT_NEAR(cellNumber(results, AnovaGrid::SS, row + 1), ssError, 1e-9) << s.label.toStdString();
        EXPECT_NEAR(cellNumber(results, AnovaGrid::F, row), (ssEffect / dfEffect) / (ssError / dfError), 1e-9);
        EXPECT_TRUE(results.AnovaTable.text(AnovaGrid::F, row + 1).isEmpty());
    }
}

// Groups A (factor 1), subjects S nested in A (factor 2, two per group),
// trials B (factor 3); y[a][s][b]: a1 s1 3 5, a1 s2 4 8, a2 s1 6 7, a2 s2 9 12.
// A at B 1: group means 3.5, 7.5 about 5.5: SS 2(4 + 4) = 16; subjects
// within groups there: .25 + .25 + 2.25 + 2.25 = 5, df (2-1)2 = 2; F 16/2.5.
// A at B 2: means 6.5, 9.5 about 8: SS 9; error 2.25 + 2.25 + 6.25 + 6.25 = 17.
// B at A 1: subjects (3, 5), (4, 8): SS(B) 2(2.25 + 2.25) = 9, BxS 1 (df 1).
// B at A 2: subjects (6, 7), (9, 12): SS(B) 2(1 + 1) = 4, BxS 1.
TEST(SimpleEffects, SubjectsNestedInGroupsWorkedByHand)
{
    BrimmeckRequest request{{2, 2, 2}, {"A", "S", "B"}, AnovaKind::RepeatedMeasures, 2};
    request.nesting = {{2, 1}};
    const BrimmeckDesign design = designWith(request, {3, 6, 4, 9, 5, 7, 8, 12});
    BrimmeckResults results;
    ASSERT_EQ(RunSimpleEffects(design, {}, 1, 3, {}, results), SimpleEffectsEnd::Shown);
    struct Expected { QString source; double df, ss, f; };
    const Expected expected[] = {
        {"A at B 1", 1, 16, 16 / 2.5}, {"  Error+ at B 1", 2, 5, NAN},
        {"A at B 2", 1, 9, 9 / 8.5},   {"  Error+ at B 2", 2, 17, NAN},
        {"B at A 1", 1, 9, 9},         {"  BxS at A 1", 1, 1, NAN},
        {"B at A 2", 1, 4, 4},         {"  BxS at A 2", 1, 1, NAN},
    };
    ASSERT_EQ(results.AnovaTableRows, 9);
    for (int i = 0; i < 8; ++i) {
        const Expected& e = expected[i];
        const int row = i + 2;
        EXPECT_EQ(results.AnovaTable.text(AnovaGrid::Source, row), e.source);
        EXPECT_EQ(cellNumber(results, AnovaGrid::Df, row), e.df) << e.source.toStdString();
        EXPECT_NEAR(cellNumber(results, AnovaGrid::SS, row), e.ss, 1e-12) << e.source.toStdString();
        if (std::isnan(e.f))
            EXPECT_TRUE(results.AnovaTable.text(AnovaGrid::F, row).isEmpty());
        else
            EXPECT_NEAR(cellNumber(results, AnovaGrid::F, row), e.f, 1e-12) << e.source.toStdString();
    }
}

// B nested in A: A has no effect at a level of B, which one row says; the
// effects of B at each level of A follow.
TEST(SimpleEffects, OuterFactorAtLevelsOfItsNestedFactorIsNotDefined)
{
    BrimmeckRequest request{{2, 2, 3}, {"A", "B", "R"}, AnovaKind::IndependentGroups, 3};
    request.nesting = {{2, 1}};
    const BrimmeckDesign design = designWith(request, scoresFor(12));
    BrimmeckResults results;
    ASSERT_EQ(RunSimpleEffects(design, {}, 1, 2, {}, results), SimpleEffectsEnd::Shown);
    const std::vector<Row> rows = rowsOf(results);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1].source, QStringLiteral("A at B 1"));
    EXPECT_EQ(rows[1].df, QStringLiteral("not "));
    EXPECT_EQ(rows[1].ss, QStringLiteral("defined"));
    EXPECT_TRUE(rows[1].ms.isEmpty() && rows[1].f.isEmpty());
    EXPECT_EQ(rows[2].source, QStringLiteral("B at A 1"));
    EXPECT_FALSE(rows[2].f.isEmpty());
    EXPECT_EQ(rows[3].source, QStringLiteral("B at A 2"));
    EXPECT_EQ(rows[4].source, QStringLiteral("  Within"));
}

TEST(SimpleEffects, TwoFactorsWithTheDesignatedOneAreRefused)
{
    ScriptedPrompter prompter;
    prompter.answer(MsgBoxAnswer::OK);
    const BrimmeckDesign design =
        designWith(BrimmeckRequest{{2, 3}, {"A", "R"}, AnovaKind::IndependentGroups, 2}, scoresFor(6));
    BrimmeckResults results;
    EXPECT_EQ(RunSimpleEffects(design, {}, 1, 2, {}, results), SimpleEffectsEnd::NotAppropriate);
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.boxes()[0].title, QStringLiteral("Not appropriate for this design!"));
    EXPECT_EQ(results.AnovaTableRows, 0);
}

// No F ratios: df, SS and MS of each level only, no Within row.
TEST(SimpleEffects, NoFRatiosGiveEffectRowsOnly)
{
    const BrimmeckDesign design =
        designWith(BrimmeckRequest{{2, 2}, {"A", "B"}, AnovaKind::NoFRatios, 0}, {1, 3, 2, 7});
    BrimmeckResults results;
    ASSERT_EQ(RunSimpleEffects(design, {}, 1, 2, {}, results), SimpleEffectsEnd::Shown);
    ASSERT_EQ(results.AnovaTableRows, 5);
    // A at B 1: 1, 3 about 2: SS 2; A at B 2: 2, 7: SS 12.5; B at A 1: 1, 2: .5; B at A 2: 3, 7: 8.
    const double ss[] = {2, 12.5, 0.5, 8};
    for (int row = 2; row <= 5; ++row) {
        EXPECT_NEAR(cellNumber(results, AnovaGrid::SS, row), ss[row - 2], 1e-12);
        EXPECT_TRUE(results.AnovaTable.text(AnovaGrid::F, row).isEmpty());
    }
}

// Unweighted means on A x B with cells a1b1 {1, 3}, a2b1 {4, 5, 6}, a1b2
// {2, 4}, a2b2 {7}: means 2, 5, 3, 7; harmonic mean size H = 4 / (1/2 + 1/3
// + 1/2 + 1) = 12/7. A at B 1: H((2 - 3.5)^2 + (5 - 3.5)^2) = 54/7; A at B 2
// (3 and 7 about 5): H * 8 = 96/7. Within from the raw scores: 2 + 2 + 2 + 0
// = 6, df 8 - 4 = 4, MS 1.5.
TEST(SimpleEffects, UnweightedMeansUseTheHarmonicMeanSize)
{
    const PreparedCells prepared = PrepareUnweightedMeans({2, 3, 2, 1}, {1, 3, 4, 5, 6, 2, 4, 7});
    BrimmeckDesign design;
    design.NumFactors = 2;
    design.Levels = {0, 2, 2};
    design.FactorNames = {QString(), "A", "B"};
    design.AnovaType = AnovaKind::IndependentGroups;
    design.DesignatedFactor = 3;
    design.NumScores = 4;
    design.Cells = CellArray({2, 2});
    design.Cells.values() = prepared.cellValues;
    BrimmeckResults results;
    ASSERT_EQ(RunSimpleEffects(design, prepared.inputs, 1, 2, {}, results), SimpleEffectsEnd::Shown);
    EXPECT_NEAR(cellNumber(results, AnovaGrid::SS, rowNamed(results, "A at B 1")), 54.0 / 7, 1e-12);
    EXPECT_NEAR(cellNumber(results, AnovaGrid::SS, rowNamed(results, "A at B 2")), 96.0 / 7, 1e-12);
    // B at A 1: means 2, 3: H * .5 = 6/7; B at A 2: 5, 7: H * 2 = 24/7.
    EXPECT_NEAR(cellNumber(results, AnovaGrid::SS, rowNamed(results, "B at A 1")), 6.0 / 7, 1e-12);
    const int within = rowNamed(results, "  Within");
    EXPECT_NEAR(cellNumber(results, AnovaGrid::MS, within), 1.5, 1e-12);
    EXPECT_NEAR(cellNumber(results, AnovaGrid::F, rowNamed(results, "A at B 1")), 54.0 / 7 / 1.5, 1e-12);
}

namespace {

// The design the unequal cell size analyses hand over: the substantive
// factors named A, B, C ..., the designated factor taken out (numbered past
// them) and one value per cell.
BrimmeckDesign extractedDesign(const std::vector<int>& levels, const std::vector<double>& cellValues)
{
    BrimmeckDesign d;
    d.NumFactors = int(levels.size());
    d.Levels = {0};
    d.FactorNames = {QString()};
    for (size_t f = 0; f < levels.size(); ++f) {
        d.Levels.push_back(levels[f]);
        d.FactorNames.push_back(QString(QChar('A' + int(f))));
    }
    d.AnovaType = AnovaKind::IndependentGroups;
    d.DesignatedFactor = d.NumFactors + 1;
    d.NumScores = int(cellValues.size());
    d.Cells = CellArray(levels);
    d.Cells.values() = cellValues;
    return d;
}

}  // namespace

// Unweighted means with every cell of A x B x C holding two scores is the
// analysis of equal cell sizes: "A at B 1" is the one-way analysis of A on
// the raw scores at level 1 of B, C and replicates pooled. Each pair mean
// stands for the cells of C as well as for their scores.
TEST(SimpleEffects, UnweightedMeansOfEqualCellsMatchTheSliceAnalysis)
{
    const std::vector<double> scores = scoresFor(16);  // cell c holds scores 2c and 2c + 1
    const PreparedCells prepared = PrepareUnweightedMeans(std::vector<int>(8, 2), scores);
    const BrimmeckDesign design = extractedDesign({2, 2, 2}, prepared.cellValues);
    BrimmeckResults results;
    ASSERT_EQ(RunSimpleEffects(design, prepared.inputs, 1, 2, {}, results), SimpleEffectsEnd::Shown);
    std::map<int, std::vector<double>> groups;
    for (size_t cell = 0; cell < 8; ++cell)
        if (levelAt({2, 2, 2}, cell, 2) == 1)
            for (size_t k = 0; k < 2; ++k)
                groups[levelAt({2, 2, 2}, cell, 1)].push_back(scores[2 * cell + k]);
    EXPECT_NEAR(cellNumber(results, AnovaGrid::SS, rowNamed(results, "A at B 1")), oneWayBetween(groups), 1e-9);
}

// Proportional cell sizes a1b1 2, a2b1 1, a1b2 4, a2b2 2 (A fastest): the
// effect at a level is sum T_cell^2 / n_cell - T_level^2 / N_level over the
// raw scores there, tested against the within-cells MS of the raw scores.
TEST(SimpleEffects, ProportionalCellSizesWeighEachCellByItsSize)
{
    const std::vector<int> sizes{2, 1, 4, 2};
    const std::vector<double> scores{3, 5, 9, 2, 4, 4, 7, 8, 6};
    const PreparedCells prepared = PrepareProportionalN(3, 3, 2, 2, sizes, scores);
    const BrimmeckDesign design = extractedDesign({2, 2}, prepared.cellValues);
    const ProportionalScores raw{sizes, scores};
    BrimmeckResults results;
    ASSERT_EQ(RunSimpleEffects(design, prepared.inputs, 1, 2, raw, results), SimpleEffectsEnd::Shown);
    // Cells {3, 5}, {9}, {2, 4, 4, 7}, {8, 6}: totals 8, 9, 17, 14. Within:
    // 2 + 0 + 12.75 (about 4.25) + 2 = 16.75, df 9 - 4 = 5.
    struct Expected { const char* source; double ss; };
    const Expected expected[] = {
        {"A at B 1", 64.0 / 2 + 81.0 / 1 - 17.0 * 17 / 3},
        {"A at B 2", 289.0 / 4 + 196.0 / 2 - 31.0 * 31 / 6},
        {"B at A 1", 64.0 / 2 + 289.0 / 4 - 25.0 * 25 / 6},
        {"B at A 2", 81.0 / 1 + 196.0 / 2 - 23.0 * 23 / 3},
    };
    const double withinMs = 16.75 / 5;
    for (const Expected& e : expected) {
        const int row = rowNamed(results, e.source);
        EXPECT_NEAR(cellNumber(results, AnovaGrid::SS, row), e.ss, 1e-9) << e.source;
        EXPECT_NEAR(cellNumber(results, AnovaGrid::F, row), e.ss / withinMs, 1e-9) << e.source;
    }
    EXPECT_NEAR(cellNumber(results, AnovaGrid::MS, rowNamed(results, "  Within")), withinMs, 1e-12);
}

// Repeated measures A (2) x B (2) x S (3): each error row has df 2; one
// imputed score more than that stops with "Error Condition!".
TEST(SimpleEffects, TooManyImputedScoresStopTheTable)
{
    BrimmeckRequest request{{2, 2, 3}, {"A", "B", "S"}, AnovaKind::RepeatedMeasures, 3};
    request.imputedScoreCount = 2;
    const BrimmeckDesign design = designWith(request, scoresFor(12));
    ScriptedPrompter prompter;
    prompter.answer(MsgBoxAnswer::OK);
    BrimmeckResults results;
    EXPECT_EQ(RunSimpleEffects(design, {}, 1, 2, {}, results), SimpleEffectsEnd::Stopped);
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.boxes()[0].title, QStringLiteral("Error Condition!"));
}

// At level 1 of B every subject has the same scores: the A x S term there is
// zero, and the question names "A at B 1". Yes leaves that row without F and
// goes on; No returns to the entry window.
TEST(SimpleEffects, ZeroSubjectsTermAsksBeforeGoingOn)
{
    // A x B x S = 2 x 2 x 3, A fastest: at b1 each subject scores 1, 4.
    const std::vector<double> scores{1, 4, 2, 7, 1, 4, 3, 5, 1, 4, 6, 6};
    const BrimmeckDesign design =
        designWith(BrimmeckRequest{{2, 2, 3}, {"A", "B", "S"}, AnovaKind::RepeatedMeasures, 3}, scores);
    for (const bool goOn : {true, false}) {
        ScriptedPrompter prompter;
        prompter.answer(goOn ? MsgBoxAnswer::Yes : MsgBoxAnswer::No);
        BrimmeckResults results;
        const SimpleEffectsEnd end = RunSimpleEffects(design, {}, 1, 2, {}, results);
        ASSERT_EQ(prompter.boxes().size(), 1);
        EXPECT_EQ(prompter.boxes()[0].title, QStringLiteral("Undefined F-ratio!"));
        EXPECT_TRUE(prompter.boxes()[0].prompt.contains(QStringLiteral("with the A at B 1 source")));
        EXPECT_TRUE(results.AnovaTable.text(AnovaGrid::F, 2).isEmpty());
        if (goOn) {
            EXPECT_EQ(end, SimpleEffectsEnd::Shown);
            EXPECT_FALSE(results.AnovaTable.text(AnovaGrid::F, 4).isEmpty());
        } else {
            EXPECT_EQ(end, SimpleEffectsEnd::BackToEntry);
        }
    }
}

// Repeated measures A (2) x C (2) x S (3) x B (2), pair (A, B): C is summed
// into each subject's total at every (a, b); the one-way repeated-measures
// analysis of those totals at level b, divided by the 2 scores behind each
// total, gives "A at B b" and its A x S term.
TEST(SimpleEffects, RepeatedMeasuresWithAFurtherFactorUseTheSubjectsTotals)
{
    const std::vector<int> levels{2, 2, 3, 2};
    const std::vector<double> scores = scoresFor(24);
    const BrimmeckDesign design =
        designWith(BrimmeckRequest{levels, {"A", "C", "S", "B"}, AnovaKind::RepeatedMeasures, 3}, scores);
    BrimmeckResults results;
    ASSERT_EQ(RunSimpleEffects(design, {}, 1, 4, {}, results), SimpleEffectsEnd::Shown);
    for (int b = 1; b <= 2; ++b) {
        double y[3][4] = {};  // y[a][s], totals over C
        for (size_t p = 0; p < scores.size(); ++p)
            if (levelAt(levels, p, 4) == b)
                y[levelAt(levels, p, 1)][levelAt(levels, p, 3)] += scores[p];
        double g = 0, sq = 0, ta[3] = {}, ts[4] = {};
        for (int a = 1; a <= 2; ++a)
            for (int s = 1; s <= 3; ++s) {
                g += y[a][s];
                sq += y[a][s] * y[a][s];
                ta[a] += y[a][s];
                ts[s] += y[a][s];
            }
        const double c = g * g / 6;
        const double ssA = (ta[1] * ta[1] + ta[2] * ta[2]) / 3 - c;
        const double ssS = (ts[1] * ts[1] + ts[2] * ts[2] + ts[3] * ts[3]) / 2 - c;
        const double ssAxS = sq - c - ssA - ssS;
        const int row = rowNamed(results, "A at B" + Str(b));
        EXPECT_NEAR(cellNumber(results, AnovaGrid::SS, row), ssA / 2, 1e-9);
        EXPECT_EQ(results.AnovaTable.text(AnovaGrid::Source, row + 1), "  AxS at B" + Str(b));
        EXPECT_EQ(cellNumber(results, AnovaGrid::Df, row + 1), 2.0);
        EXPECT_NEAR(cellNumber(results, AnovaGrid::SS, row + 1), ssAxS / 2, 1e-9);
    }
}

// Unequal group sizes: group 1 has subjects (3, 5) and (4, 8) over the two
// crossed levels, group 2 (6, 7), (9, 12) and (3, 6).
// A at B 1: level means 3.5, 6.5: SS 2(1.5^2 + 1.5^2) = 9; A x subjects 1, df 1.
// A at B 2: level means 6, 25/3 about 43/6: SS 3 * 2 * (7/6)^2 = 49/6;
//   residuals +-2/3, -+1/3, -+1/3: SS 4/3, df 2.
// B at A 1: group means 3.5 (2), 6 (3) about 5: SS 2 * 2.25 + 3 = 7.5;
//   subjects within groups .5 + 18 = 18.5, df 1 + 2 = 3.
// B at A 2: 6.5 (2), 25/3 (3) about 7.6: SS 121/50 + 121/75 = 121/30;
//   within 4.5 + 186/9 = 151/6, df 3.
TEST(SimpleEffects, UnequalGroupSizesWorkedByHand)
{
    GroupSizeRequest request;
    request.groupSizes = {2, 3};
    request.crossedLevels = 2;
    request.groupName = QStringLiteral("G");
    request.crossedName = QStringLiteral("T");
    const std::vector<double> scores{3, 4, 5, 8, 6, 9, 3, 7, 12, 6};
    BrimmeckResults results;
    ASSERT_EQ(RunGroupSizeSimpleEffects(request, scores, results), SimpleEffectsEnd::Shown);
    struct Expected { const char* source; double df, ss, f; };
    const Expected expected[] = {
        {"T at G 1", 1, 9, 9},              {"  Error+ at G 1", 1, 1, NAN},
        {"T at G 2", 1, 49.0 / 6, 12.25},   {"  Error+ at G 2", 2, 4.0 / 3, NAN},
        {"G at T 1", 1, 7.5, 22.5 / 18.5},  {"  Error+ at T 1", 3, 18.5, NAN},
        {"G at T 2", 1, 121.0 / 30, 121.0 / 30 / (151.0 / 18)}, {"  Error+ at T 2", 3, 151.0 / 6, NAN},
    };
    ASSERT_EQ(results.AnovaTableRows, 9);
    for (int i = 0; i < 8; ++i) {
        const Expected& e = expected[i];
        EXPECT_EQ(results.AnovaTable.text(AnovaGrid::Source, i + 2), QString::fromLatin1(e.source));
        EXPECT_EQ(cellNumber(results, AnovaGrid::Df, i + 2), e.df) << e.source;
        EXPECT_NEAR(cellNumber(results, AnovaGrid::SS, i + 2), e.ss, 1e-12) << e.source;
        if (std::isnan(e.f))
            EXPECT_TRUE(results.AnovaTable.text(AnovaGrid::F, i + 2).isEmpty()) << e.source;
        else
            EXPECT_NEAR(cellNumber(results, AnovaGrid::F, i + 2), e.f, 1e-12) << e.source;
    }
}

// The unweighted-means case above reached through the whole design, with
// the Replicates factor numbered first: the pair (2, 3) is A and B.
TEST(SimpleEffects, UnequalAnalysesTakeTheDesignatedFactorOut)
{
    const PreparedCells prepared = PrepareUnweightedMeans({2, 3, 2, 1}, {1, 3, 4, 5, 6, 2, 4, 7});
    BrimmeckRequest request{{3, 2, 2}, {"R", "A", "B"}, AnovaKind::IndependentGroups, 1};
    request.unequal = prepared.inputs;
    request.plannedScoresPerCell = 3;
    BrimmeckResults results;
    ASSERT_EQ(RunUnequalSimpleEffects(request, prepared.cellValues, {}, 2, 3, results), SimpleEffectsEnd::Shown);
    EXPECT_EQ(results.AnovaTable.text(AnovaGrid::Source, 2), QStringLiteral("A at B 1"));
    EXPECT_NEAR(cellNumber(results, AnovaGrid::SS, 2), 54.0 / 7, 1e-12);
    EXPECT_NEAR(cellNumber(results, AnovaGrid::MS, rowNamed(results, "  Within")), 1.5, 1e-12);
}

// A pair with the designated factor, a repeated factor, or cells that are
// not the design's are refused before anything is shown or asked.
TEST(SimpleEffects, APairOutsideTheCellsIsRefused)
{
    BrimmeckDesign design =
        designWith(BrimmeckRequest{{2, 2, 2}, {"A", "B", "R"}, AnovaKind::IndependentGroups, 3}, scoresFor(8));
    BrimmeckResults results;
    EXPECT_THROW(RunSimpleEffects(design, {}, 1, 3, {}, results), BasicError);
    EXPECT_THROW(RunSimpleEffects(design, {}, 2, 2, {}, results), BasicError);
    EXPECT_THROW(RunSimpleEffects(design, {}, 0, 2, {}, results), BasicError);
    design.Cells = CellArray();
    EXPECT_THROW(RunSimpleEffects(design, {}, 1, 2, {}, results), BasicError);
    EXPECT_EQ(results.AnovaTableRows, 0);
}
