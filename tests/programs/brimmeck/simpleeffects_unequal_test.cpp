// Simple effects of the unequal cell size analyses against references
// worked from the raw scores: unweighted means, proportional cell sizes and
// unequal group sizes.

#include "programs/brimmeck/engine/unequalanalyses.h"
#include "tests/programs/brimmeck/simpleeffectstest.h"

#include "platform/prompter.h"
#include "platform/scriptedprompter.h"

#include <gtest/gtest.h>

using namespace brimmeck;
using namespace simpleeffectstest;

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

// A group of one subject: its error term "  Error+ at G 1" has no df and so
// no mean square. No score is imputed, so the user is asked about the
// undefined F-ratio; Yes shows the table with that effect's F left blank and
// the other rows tested, No goes back. Group 2 (6, 7), (9, 12), (3, 6) as
// worked above: T at G 2 SS 49/6, error 4/3 on 2 df.
TEST(SimpleEffects, AGroupOfOneSubjectAsksAboutTheUndefinedFRatio)
{
    GroupSizeRequest request;
    request.groupSizes = {1, 3};
    request.crossedLevels = 2;
    request.groupName = QStringLiteral("G");
    request.crossedName = QStringLiteral("T");
    const std::vector<double> scores{3, 5, 6, 9, 3, 7, 12, 6};
    for (const int answer : {MsgBoxAnswer::Yes, MsgBoxAnswer::No}) {
        ScriptedPrompter prompts;
        prompts.answer(answer);
        BrimmeckResults results;
        const SimpleEffectsEnd end = RunGroupSizeSimpleEffects(request, scores, results);
        ASSERT_EQ(prompts.boxes().size(), 1);
        EXPECT_EQ(prompts.boxes()[0].title, QStringLiteral("Undefined F-ratio!"));
        EXPECT_TRUE(prompts.boxes()[0].prompt.contains(QStringLiteral("associated with the T at G 1 source")));
        if (answer == MsgBoxAnswer::No) {
            EXPECT_EQ(end, SimpleEffectsEnd::BackToEntry);
            continue;
        }
        ASSERT_EQ(end, SimpleEffectsEnd::Shown);
        const int error = rowNamed(results, "  Error+ at G 1");
        EXPECT_EQ(cellNumber(results, AnovaGrid::Df, error), 0);
        EXPECT_TRUE(results.AnovaTable.text(AnovaGrid::MS, error).isEmpty());
        EXPECT_TRUE(results.AnovaTable.text(AnovaGrid::F, error - 1).isEmpty());
        const int effect = rowNamed(results, "T at G 2");
        EXPECT_NEAR(cellNumber(results, AnovaGrid::SS, effect), 49.0 / 6, 1e-12);
        EXPECT_NEAR(cellNumber(results, AnovaGrid::F, effect), (49.0 / 6) / (4.0 / 3 / 2), 1e-12);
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

