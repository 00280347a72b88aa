// Simple effects of a pair against references worked in the test: one-way
// analyses of each slice (independent groups), the slice's own factor by
// subjects term from the subjects' scores (repeated measures), a split-plot
// slice worked by hand.

#include "tests/programs/brimmeck/simpleeffectstest.h"

#include "platform/basic.h"
#include "platform/basicerror.h"
#include "platform/prompter.h"
#include "platform/scriptedprompter.h"

#include <gtest/gtest.h>

#include <map>

using namespace brimmeck;
using namespace simpleeffectstest;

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

// Two cases whose slices were analysed outside this program (R was not at
// hand): exact fractions in Python for each slice's aov quantities with the
// pooled error term, and p = I_x(df2/2, df1/2), x = df2/(df2 + df1 F), by
// mpmath.betainc. Scores in grid order, factor 1 fastest.
//   Independent groups A (2) x B (3), Replicates R (2),
//   scores 3 5 4 8 6 9 | 4 7 5 6 8 12: within-cells SS 23/2 on 6 df, the
//   error of every row; "A at B j" is the one-way SS of A on the scores at
//   B j (sum T^2/n - G^2/N), "B at A i" that of B at A i.
//   Repeated measures A (2) x B (3), Subjects S (3),
//   scores 3 6 4 9 5 7 | 5 8 4 6 7 11 | 2 6 3 8 6 9: the error of each
//   slice is its own effect x S term, SS(slice total) - SS(effect) -
//   SS(subjects), df (levels - 1)(3 - 1).
struct ReferenceSlice {
    const char* source;
    double df, ss, f, p;
    const char* error;  // the slice's own error row, or nullptr for Within
    double errorDf, errorSs;
};

struct ReferenceCase {
    const char* name;
    std::vector<int> levels;
    AnovaKind kind;
    std::vector<double> scores;
    std::vector<ReferenceSlice> slices;
};

TEST(SimpleEffects, AgreeWithSliceAnalysesWorkedOutsideTheProgram)
{
    const ReferenceCase cases[] = {
        {"independent groups",
         {2, 3, 2},
         AnovaKind::IndependentGroups,
         {3, 5, 4, 8, 6, 9, 4, 7, 5, 6, 8, 12},
         {{"A at B 1", 1, 25.0 / 4, 3.260869565217391, 0.1209787708, nullptr, 6, 23.0 / 2},
          {"A at B 2", 1, 25.0 / 4, 3.260869565217391, 0.1209787708, nullptr, 6, 23.0 / 2},
          {"A at B 3", 1, 49.0 / 4, 6.391304347826087, 0.04479425989, nullptr, 6, 23.0 / 2},
          {"B at A 1", 2, 13, 3.391304347826087, 0.1034177936, nullptr, 6, 23.0 / 2},
          {"B at A 2", 2, 67.0 / 3, 5.826086956521739, 0.03926984241, nullptr, 6, 23.0 / 2}}},
        {"repeated measures",
         {2, 3, 3},
         AnovaKind::RepeatedMeasures,
         {3, 6, 4, 9, 5, 7, 5, 8, 4, 6, 7, 11, 2, 6, 3, 8, 6, 9},
         {{"A at B 1", 1, 50.0 / 3, 100, 0.009852457023, "  AxS at B 1", 2, 1.0 / 3},
          {"A at B 2", 1, 24, 16, 0.05719095842, "  AxS at B 2", 2, 3},
          {"A at B 3", 1, 27.0 / 2, 27, 0.03509871865, "  AxS at B 3", 2, 1},
          {"B at A 1", 2, 38.0 / 3, 9.5, 0.03024574669, "  BxS at A 1", 4, 8.0 / 3},
          {"B at A 2", 2, 74.0 / 9, 1.1935483870967742, 0.3922048771, "  BxS at A 2", 4, 124.0 / 9}}},
    };
    for (const ReferenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const BrimmeckRequest request{c.levels, {"A", "B", c.kind == AnovaKind::RepeatedMeasures ? "S" : "R"},
                                      c.kind, 3};
        BrimmeckResults results;
        ASSERT_EQ(RunSimpleEffects(designWith(request, c.scores), {}, 1, 2, {}, results), SimpleEffectsEnd::Shown);
        for (const ReferenceSlice& s : c.slices) {
            SCOPED_TRACE(s.source);
            const int row = rowNamed(results, QString::fromLatin1(s.source));
            EXPECT_EQ(cellNumber(results, AnovaGrid::Df, row), s.df);
            EXPECT_NEAR(cellNumber(results, AnovaGrid::SS, row), s.ss, 1e-9);
            EXPECT_NEAR(cellNumber(results, AnovaGrid::F, row), s.f, 1e-9);
            // The program's F tail is the approximation it specifies.
            EXPECT_NEAR(cellNumber(results, AnovaGrid::P, row), s.p, 0.01);
            const int error = s.error ? row + 1 : rowNamed(results, QStringLiteral("  Within"));
            if (s.error) {
                EXPECT_EQ(results.AnovaTable.text(AnovaGrid::Source, error), QString::fromLatin1(s.error));
            }
            EXPECT_EQ(cellNumber(results, AnovaGrid::Df, error), s.errorDf);
            EXPECT_NEAR(cellNumber(results, AnovaGrid::SS, error), s.errorSs, 1e-9);
        }
    }
}
