// Tables of crossed designs through the plain entry point, against
// hand-worked fractions and closed-form tails, and the relations every
// table must keep on seeded random designs.

#include "programs/brimmeck/engine/brimmeckrequest.h"
#include "tests/programs/brimmeck/tablerows.h"

#include "common/stats/sums.h"
#include "platform/basicerror.h"
#include "platform/prompter.h"
#include "platform/scriptedprompter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace brimmeck;

namespace {

// The 2 x 3 cells a1: 1 2 6, a2: 3 4 9 (factor 1 fastest). By hand:
// SS(A) = 49/6, SS(B) = 103/3, SS(AxB) = 1/3, total 257/6.
const std::vector<double> kTwoByThree{1, 3, 2, 4, 6, 9};
// The same numbers with factor 1 = three subjects, factor 2 = B (2 levels):
// SS(S) = 103/3, SS(B) = 49/6, SS(SxB) = 1/3.
const std::vector<double> kSubjectsByB{1, 2, 6, 3, 4, 9};

}  // namespace

// A with replicates R (factor 2): A, "  Within" (R + AxR), "Total".
// Within = 103/3 + 1/3 = 104/3 on 4 df, MS 26/3; F = (49/6)/(26/3) = 49/52.
// F(1, 4) upper tail from I_x(1/2, 2) = sqrt(x)(1 + (1 - x)/2), x = F/(F + 4):
// x = 0.190661, tail = 1 - 0.613348 = 0.386652.
TEST(FactorialAnova, IndependentGroupsPoolReplicatesIntoWithin)
{
    ScriptedPrompter prompter;
    const BrimmeckTable t = RunBrimmeckAnova({{2, 3}, {"A", "R"}, AnovaKind::IndependentGroups, 2}, kTwoByThree);
    ASSERT_EQ(labels(t), (QStringList{"Source", "A", "  Within", "Total"}));
    EXPECT_EQ(t.rows[1].df.text, QStringLiteral(" 1"));
    EXPECT_NEAR(num(t.rows[1].ss), 49.0 / 6.0, 1e-13);
    EXPECT_NEAR(num(t.rows[2].ss), 104.0 / 3.0, 1e-13);
    EXPECT_EQ(t.rows[2].df.text, QStringLiteral(" 4"));
    EXPECT_NEAR(num(t.rows[2].ms), 26.0 / 3.0, 1e-13);
    EXPECT_NEAR(num(t.rows[1].f), 49.0 / 52.0, 1e-13);
    EXPECT_NEAR(num(t.rows[1].p), 0.386652, 0.01);
    EXPECT_TRUE(t.rows[2].f.text.isEmpty() && t.rows[2].p.text.isEmpty());
    EXPECT_EQ(t.rows[3].df.text, QStringLiteral(" 5"));
    EXPECT_NEAR(num(t.rows[3].ss), 257.0 / 6.0, 1e-13);
    EXPECT_TRUE(t.rows[3].ms.text.isEmpty());
    EXPECT_EQ(t.decimals, 2);
    EXPECT_TRUE(prompter.boxes().isEmpty());
}

// S x B with S designated: S (df and SS only), B, "  SxB".
// F = (49/6)/(1/6) = 49 on (1, 2); tail 1 - sqrt(49/51) = 0.019804.
TEST(FactorialAnova, RepeatedMeasuresTestEachSourceAgainstItsSubjectsInteraction)
{
    ScriptedPrompter prompter;
    const BrimmeckTable t = RunBrimmeckAnova({{3, 2}, {"S", "B"}, AnovaKind::RepeatedMeasures, 1}, kSubjectsByB);
    ASSERT_EQ(labels(t), (QStringList{"Source", "S", "B", "  SxB", "Total"}));
    EXPECT_NEAR(num(t.rows[1].ss), 103.0 / 3.0, 1e-13);
    EXPECT_TRUE(t.rows[1].ms.text.isEmpty());
    EXPECT_NEAR(num(t.rows[3].ms), 1.0 / 6.0, 1e-13);
    EXPECT_NEAR(num(t.rows[2].f), 49.0, 1e-12);
    EXPECT_NEAR(num(t.rows[2].p), 0.019804, 0.01);
    EXPECT_TRUE(t.rows[3].f.text.isEmpty());
    EXPECT_EQ(t.decimals, 3);  // MS(SxB) = 1/6
}

// The layout pairs every source with its error row whatever the Subjects
// factor's place; no F ratios lists every source in table order.
TEST(FactorialAnova, PlacesSourcesInTableOrder)
{
    ScriptedPrompter prompter;
    std::vector<double> values(12);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = double((i * 7) % 5) + 0.25 * double(i);
    struct Case { AnovaKind kind; int designated; QStringList rows; };
    const Case cases[] = {
        {AnovaKind::RepeatedMeasures, 2,
         {"Source", "S", "A", "  SxA", "B", "  SxB", "AxB", "  SxAxB", "Total"}},
        {AnovaKind::RepeatedMeasures, 1,
         {"Source", "S", "A", "  SxA", "B", "  SxB", "AxB", "  SxAxB", "Total"}},
        {AnovaKind::NoFRatios, 0,
         {"Source", "A", "S", "B", "AxS", "AxB", "SxB", "AxSxB", "Total"}},
        {AnovaKind::IndependentGroups, 3, {"Source", "A", "S", "AxS", "  Within", "Total"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind) * 10 + c.designated);
        QStringList names{"A", "S", "B"};
        if (c.designated == 1)
            names = QStringList{"S", "A", "B"};
        const BrimmeckTable t = RunBrimmeckAnova({{2, 3, 2}, names, c.kind, c.designated}, values);
        EXPECT_EQ(labels(t), c.rows);
        for (size_t r = 1; r + 1 < t.rows.size(); ++r) {
            const AnovaRow& row = t.rows[r];
            if (c.kind == AnovaKind::NoFRatios) {
                EXPECT_TRUE(row.f.text.isEmpty() && row.p.text.isEmpty());
            } else if (c.kind == AnovaKind::RepeatedMeasures && r >= 2 && !row.source.startsWith("  ")) {
                EXPECT_NEAR(num(row.f), num(row.ms) / num(t.rows[r + 1].ms), 1e-12 * num(row.f));
            }
        }
        if (c.kind == AnovaKind::NoFRatios) {
            EXPECT_TRUE(t.rows[0].f.text.isEmpty() && t.rows[0].p.text.isEmpty());
        }
    }
}

// Seeded random designs of 2 to 8 factors under every analysis type: the
// rows' sums of squares add up to Total; the within term is the sum of the
// sources with the Replicates factor, found by the shared deviation sweep.
// A source whose SS is below 1e-10 of the total counts as no effect (one
// interaction of the eight-factor design holds 8.4e-11 of it): its F is 0
// and the zero-F warning, answered Yes, is the only question asked.
TEST(FactorialAnova, TablesAddUpToTotalOnRandomDesigns)
{
    ScriptedPrompter prompter;
    int zeroFRows = 0;
    std::mt19937 rng(18);
    for (int k = 2; k <= 8; ++k) {
        for (AnovaKind kind : {AnovaKind::IndependentGroups, AnovaKind::RepeatedMeasures, AnovaKind::NoFRatios}) {
            SCOPED_TRACE(testing::Message() << k << " factors, type " << int(kind));
            BrimmeckRequest request;
            std::uniform_int_distribution<int> level(2, k > 5 ? 2 : 3);
            for (int f = 0; f < k; ++f)
                request.levels.push_back(level(rng));
            request.anovaType = kind;
            request.designatedFactor = kind == AnovaKind::NoFRatios ? 0 : std::uniform_int_distribution<int>(1, k)(rng);
            size_t cells = 1;
            for (int l : request.levels)
                cells *= size_t(l);
            std::vector<double> values(cells);
            std::normal_distribution<double> score(100.0, 15.0);
            for (double& x : values)
                x = score(rng);
            for (int i = 0; i < 4; ++i)
                prompter.answer(MsgBoxAnswer::Yes);
            const BrimmeckTable t = RunBrimmeckAnova(request, values);
            ASSERT_EQ(t.end, RunEnd::Completed);
            ASSERT_EQ(t.rows.back().source, QStringLiteral("Total"));
            for (const AnovaRow& row : t.rows)
                if (row.f.number == 0.0) {
                    EXPECT_EQ(row.ss.number, 0.0);
                    ++zeroFRows;
                }
            double sum = 0.0;
            for (size_t r = 1; r + 1 < t.rows.size(); ++r)
                sum += num(t.rows[r].ss);
            const double total = num(t.rows.back().ss);
            EXPECT_NEAR(sum, total, 1e-9 * total);
            const size_t sourceRows = t.rows.size() - 2;
            if (kind == AnovaKind::IndependentGroups) {
                CellArray array(request.levels);
                array.values() = values;
                const stats::SourceSums sweep = stats::ComputeSourceSums(array);
                double within = 0.0;
                for (size_t mask = 1; mask < sweep.SS.size(); ++mask)
                    if (mask & (1u << (request.designatedFactor - 1)))
                        within += sweep.SS[mask];
                EXPECT_NEAR(num(rowOf(t, "  Within").ss), within, 1e-9 * total);
                EXPECT_EQ(sourceRows, size_t(1) << (k - 1));  // 2^(k-1) - 1 sources and Within
            } else {
                EXPECT_EQ(sourceRows, (size_t(1) << k) - 1);
            }
            EXPECT_EQ(int(num(t.rows.back().df)), int(cells) - 1);
        }
    }
    EXPECT_EQ(prompter.boxes().size(), zeroFRows);
    for (const QString& title : prompter.titles())
        EXPECT_EQ(title, QStringLiteral("Warning!!!"));
}

// Imputed scores reduce the df of the error row of all factors; as many as
// its df stop the run.
TEST(FactorialAnova, ImputedScoresReduceTheTopErrorDf)
{
    {
        ScriptedPrompter prompter;
        BrimmeckRequest request{{3, 2}, {"S", "B"}, AnovaKind::RepeatedMeasures, 1};
        request.imputedScoreCount = 1;
        const BrimmeckTable t = RunBrimmeckAnova(request, kSubjectsByB);
        // SxB: df 2 - 1 = 1, MS = (1/3)/1; F = (49/6)/(1/3) = 24.5. Total df 6 - 1 - 1.
        EXPECT_EQ(t.rows[3].df.text, QStringLiteral(" 1"));
        EXPECT_NEAR(num(t.rows[3].ms), 1.0 / 3.0, 1e-13);
        EXPECT_NEAR(num(t.rows[2].f), 24.5, 1e-12);
        EXPECT_EQ(t.imputedDfRow, 4);
        EXPECT_EQ(t.rows.back().df.text, QStringLiteral(" 4"));
    }
    {
        ScriptedPrompter prompter;
        prompter.answer(MsgBoxAnswer::OK);
        BrimmeckRequest request{{3, 2}, {"S", "B"}, AnovaKind::RepeatedMeasures, 1};
        request.imputedScoreCount = 2;
        const BrimmeckTable t = RunBrimmeckAnova(request, kSubjectsByB);
        ASSERT_EQ(prompter.boxes().size(), 1);
        EXPECT_EQ(prompter.boxes()[0].title, QStringLiteral("Error Condition!"));
        EXPECT_TRUE(prompter.boxes()[0].prompt.startsWith("You have too many imputed scores"));
        EXPECT_EQ(t.end, RunEnd::ReturnToEntry);
        EXPECT_NE(t.rows.back().source, QStringLiteral("Total"));
    }
}

// B has no effect (level totals 9 and 9): F = 0 asks "Warning!!!". Yes gives
// p = 1; No gives 0 and asks for the return to the grid, the table complete.
TEST(FactorialAnova, ZeroFRatioWarnsAndNoReturnsToTheGrid)
{
    const std::vector<double> flat{1, 2, 6, 2, 4, 3};  // S x B, B totals 9 and 9
    for (int answer : {MsgBoxAnswer::Yes, MsgBoxAnswer::No}) {
        ScriptedPrompter prompter;
        prompter.answer(answer);
        const BrimmeckTable t = RunBrimmeckAnova({{3, 2}, {"S", "B"}, AnovaKind::RepeatedMeasures, 1}, flat);
        ASSERT_EQ(prompter.boxes().size(), 1);
        EXPECT_EQ(prompter.boxes()[0].title, QStringLiteral("Warning!!!"));
        EXPECT_TRUE(prompter.boxes()[0].prompt.endsWith("(No = Return to Data Entry Grid)?"));
        EXPECT_EQ(prompter.boxes()[0].buttonsAndIcon, MsgBoxStyle::YesNo + MsgBoxStyle::Critical);
        EXPECT_EQ(num(t.rows[2].p), answer == MsgBoxAnswer::Yes ? 1.0 : 0.0);
        EXPECT_EQ(t.returnToEntryRequested, answer == MsgBoxAnswer::No);
        EXPECT_EQ(t.end, RunEnd::Completed);
        EXPECT_EQ(t.rows.back().source, QStringLiteral("Total"));
    }
}

// Integer scores whose level totals of A are equal have SS(A) = 0 exactly:
// the table shows 0, not a rounding residue of either sign, and F = 0 asks
// "Warning!!!" (Yes: p = 1). Neither grand mean (10/3, 10/3) has an exact
// binary form. Within = total: sum x^2 - C = 188 - 100 and 126 - 400/6.
TEST(FactorialAnova, EqualLevelTotalsOfIntegerScoresGiveAnExactZero)
{
    struct Fixture {
        BrimmeckRequest request;
        std::vector<double> values;
        double within;
    };
    const Fixture fixtures[] = {
        // R x A, A totals 1+0+9, 4+0+6, 2+7+1
        {{{3, 3}, {"R", "A"}, AnovaKind::IndependentGroups, 1}, {1, 0, 9, 4, 0, 6, 2, 7, 1}, 88.0},
        // A x R, A totals 0+3+7, 2+0+8
        {{{2, 3}, {"A", "R"}, AnovaKind::IndependentGroups, 2}, {0, 2, 3, 0, 7, 8}, 178.0 / 3.0},
    };
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.within);
        ScriptedPrompter prompter;
        prompter.answer(MsgBoxAnswer::Yes);
        const BrimmeckTable t = RunBrimmeckAnova(f.request, f.values);
        ASSERT_EQ(labels(t), (QStringList{"Source", "A", "  Within", "Total"}));
        EXPECT_EQ(t.rows[1].ss.number, 0.0);
        EXPECT_EQ(t.rows[1].ss.text, QStringLiteral(" 0"));
        EXPECT_EQ(t.rows[1].ms.text, QStringLiteral(" 0"));
        EXPECT_EQ(t.rows[1].f.text, QStringLiteral(" 0"));
        EXPECT_EQ(num(t.rows[1].p), 1.0);
        EXPECT_NEAR(num(t.rows[2].ss), f.within, 1e-12);
        EXPECT_EQ(prompter.titles(), QStringList{QStringLiteral("Warning!!!")});
    }
}

// Additive scores leave a zero error mean square: "Undefined F-ratio!";
// Yes goes on without F, No stops before the closing rows.
TEST(FactorialAnova, ZeroErrorMeanSquareAsksAndNoStops)
{
    const std::vector<double> additive{1, 2, 6, 3, 4, 8};  // cell = subject + 2 at b2
    for (int answer : {MsgBoxAnswer::Yes, MsgBoxAnswer::No}) {
        ScriptedPrompter prompter;
        prompter.answer(answer);
        const BrimmeckTable t = RunBrimmeckAnova({{3, 2}, {"S", "B"}, AnovaKind::RepeatedMeasures, 1}, additive);
        ASSERT_EQ(prompter.boxes().size(), 1);
        EXPECT_EQ(prompter.boxes()[0].title, QStringLiteral("Undefined F-ratio!"));
        EXPECT_TRUE(prompter.boxes()[0].prompt.contains("associated with the B source is zero"));
        EXPECT_TRUE(t.rows[2].f.text.isEmpty());
        EXPECT_EQ(t.end, answer == MsgBoxAnswer::Yes ? RunEnd::Completed : RunEnd::ReturnToEntry);
        EXPECT_EQ(t.rows.back().source == QStringLiteral("Total"), answer == MsgBoxAnswer::Yes);
    }
}

// Unweighted means: SS of the cell means shown raw, MS scaled by the
// harmonic mean cell size, within and total from the raw scores. The cell
// means are the 2 x 3 values with factor 3 (replicates) taken out.
TEST(FactorialAnova, UnweightedMeansScaleMeanSquaresAndRestoreTheFactor)
{
    ScriptedPrompter prompter;
    BrimmeckRequest request{{2, 3, 4}, {"A", "B", "R"}, AnovaKind::IndependentGroups, 3};
    request.unequal.UnweightedMeansMode = true;
    request.unequal.HarmonicMeanN = 2.5;
    request.unequal.UnweightedWithinSS = 30.0;
    request.unequal.UnweightedWithinDf = 10.0;
    request.unequal.UnweightedTotalSS = 140.0;
    request.unequal.UnweightedTotalDf = 15.0;
    BrimmeckDesign design;
    BrimmeckResults results;
    const BrimmeckTable t = RunBrimmeckAnova(request, kTwoByThree, design, results);
    ASSERT_EQ(labels(t), (QStringList{"Source", "A", "B", "AxB", "  Within", "Total"}));
    EXPECT_EQ(t.rows[0].ss.text, QStringLiteral("SS (raw)"));
    EXPECT_NEAR(num(t.rows[1].ss), 49.0 / 6.0, 1e-13);
    EXPECT_NEAR(num(t.rows[1].ms), 49.0 / 6.0 * 2.5, 1e-12);
    EXPECT_NEAR(num(t.rows[2].ms), 103.0 / 6.0 * 2.5, 1e-12);
    EXPECT_NEAR(num(t.rows[4].ms), 3.0, 1e-13);
    EXPECT_NEAR(num(t.rows[1].f), 49.0 / 6.0 * 2.5 / 3.0, 1e-12);
    EXPECT_EQ(t.rows[5].df.text, QStringLiteral(" 15"));
    EXPECT_NEAR(num(t.rows[5].ss), 140.0, 0.0);
    EXPECT_EQ(design.NumFactors, 3);
    EXPECT_EQ(design.DesignatedFactor, 3);
    EXPECT_EQ(design.FactorNames[3], QStringLiteral("R"));
}

// Proportional cell sizes take rows 2 to 4 and the closing rows from the
// preparation; a p of .05 or less in the attrition test sets the flag.
TEST(FactorialAnova, ProportionalRowsAndAttritionFlag)
{
    ScriptedPrompter prompter;
    BrimmeckRequest request{{2, 3, 3}, {"A", "B", "R"}, AnovaKind::IndependentGroups, 3};
    request.unequal.ProportionalOrGroupMode = true;
    request.unequal.ProportionalFactorSS = {0.0, 12.0, 30.0, 0.0};
    request.unequal.ProportionalInteractionSS = 4.0;
    request.unequal.ProportionalTotalSS = 80.0;
    request.unequal.ProportionalTotalDf = 20;
    request.unequal.UnequalWithinSS = 34.0;
    request.unequal.UnequalWithinDf = 17;
    const BrimmeckTable t = RunBrimmeckAnova(request, kTwoByThree);
    ASSERT_EQ(labels(t), (QStringList{"Source", "A", "B", "AxB", "  Within", "Total"}));
    EXPECT_NEAR(num(t.rows[1].ms), 12.0, 0.0);
    EXPECT_NEAR(num(t.rows[2].ms), 15.0, 0.0);
    EXPECT_NEAR(num(t.rows[3].ms), 2.0, 0.0);
    EXPECT_NEAR(num(t.rows[4].ms), 2.0, 0.0);
    EXPECT_NEAR(num(t.rows[2].f), 7.5, 1e-13);
    EXPECT_EQ(t.rows[5].df.text, QStringLiteral(" 20"));

    // Attrition data, A x 4 replicates of 0/1 presence (factor 1 fastest).
    // a1 all present, a2 two of four: SS(A) = (16 + 4)/4 - 36/8 = 1/2,
    // within = 6 - 36/8 - 1/2 = 1 on 6 df; F = 3, p about .13.
    // a2 one of four: SS(A) = 17/4 - 25/8 = 9/8, within 3/4; F = 9, p about .024.
    struct Case { std::vector<double> present; double f; bool significant; };
    const Case cases[] = {{{1, 1, 1, 0, 1, 1, 1, 0}, 3.0, false}, {{1, 0, 1, 0, 1, 1, 1, 0}, 9.0, true}};
    for (const Case& c : cases) {
        BrimmeckRequest attrition{{2, 4}, {"A", "R"}, AnovaKind::IndependentGroups, 2};
        attrition.unequal.AttritionTestMode = true;
        const BrimmeckTable a = RunBrimmeckAnova(attrition, c.present);
        EXPECT_NEAR(num(a.rows[1].f), c.f, 1e-12);
        EXPECT_EQ(a.attritionSignificant, c.significant);
    }
    EXPECT_TRUE(prompter.boxes().isEmpty());
}

TEST(FactorialAnova, RefusesDescriptionsThatDoNotFit)
{
    const std::vector<double> four{1, 2, 3, 4};
    const BrimmeckRequest bad[] = {
        {{2}, {}, AnovaKind::NoFRatios, 0},
        {{2, 1}, {}, AnovaKind::NoFRatios, 0},
        {{2, 3}, {}, AnovaKind::NoFRatios, 0},
        {{2, 2}, {"A", "A"}, AnovaKind::NoFRatios, 0},
        {{2, 2}, {"A", "x"}, AnovaKind::NoFRatios, 0},
        {{2, 2}, {}, AnovaKind::RepeatedMeasures, 0},
        {{2, 2}, {}, AnovaKind::IndependentGroups, 3},
    };
    for (const BrimmeckRequest& r : bad)
        EXPECT_THROW(RunBrimmeckAnova(r, four), BasicError);
}
