// The design without its designated factor, at every position, computed as
// a new value; the whole design stays as it is on every way out of a run.

#include "programs/brimmeck/engine/brimmeckrequest.h"
#include "programs/brimmeck/engine/designatedfactor.h"

#include "platform/basicerror.h"
#include "platform/prompter.h"
#include "platform/scriptedprompter.h"

#include "tests/support/qstringprint.h"

#include <gtest/gtest.h>

using namespace brimmeck;

namespace {

// Builds a 2 x 3 x 4 x 5 design whose four factors differ in level count, short name, full name
// and labels, so a factor moved to the wrong place shows up in whichever field is compared.
BrimmeckDesign fourFactors(int designated)
{
    // One score for each combination of levels, 2 * 3 * 4 * 5 = 120; the zeros do not matter,
    // since no table is computed from this design.
    BrimmeckDesign d = DesignOf({{2, 3, 4, 5}, {"A", "B", "C", "D"}, AnovaKind::IndependentGroups, designated},
                                std::vector<double>(120));
    // The design's factor arrays are filled from index 1, and the brace lists above from 0.
    for (int f = 1; f <= 4; ++f) {
        d.FullFactorNames[size_t(f)] = QStringLiteral("Factor %1").arg(f);
        for (int l = 1; l <= d.Levels[size_t(f)]; ++l)
            d.LevelLabels[size_t(f)] << QStringLiteral("f%1 l%2").arg(f).arg(l);
    }
    d.UseLevelLabels = true;
    // The cells left when the designated factor is taken out: 120 / 3 = 40 for factor 2. The
    // reduced design must report this number as its NumScores.
    d.NumCells = 120 / d.Levels[size_t(designated)];
    d.PlannedScoresPerCell = 7;
    return d;
}

}  // namespace

TEST(DesignatedFactor, ReducedDesignAtEveryPositionLeavesTheWholeDesignAsItIs)
{
    const QStringList names{"A", "B", "C", "D"};
    for (int s = 1; s <= 4; ++s) {
        SCOPED_TRACE(s);
        const BrimmeckDesign before = fourFactors(s);
        // A const working copy goes into both calls, while the untouched copy supplies the
        // expected values.
        const BrimmeckDesign d = before;
        // Slot f holds the value f, so each number in the reduced vector tells which factor it
        // came from.
        const std::vector<double> factorSS{0, 1, 2, 3, 4, 0};
        const BrimmeckDesign out = WithoutDesignatedFactor(d);
        const std::vector<double> outSS = WithoutDesignatedFactor(d, factorSS);
        EXPECT_EQ(out.NumFactors, 3);
        // The designation stands one past the three remaining factors, whatever s was.
        EXPECT_EQ(out.DesignatedFactor, 4);
        EXPECT_EQ(out.NumScores, before.NumCells);
        QStringList remaining = names;
        // The list counts from 0 and s from 1.
        remaining.removeAt(s - 1);
        for (int f = 1; f <= 3; ++f) {
            // Factors before s keep their place and later ones move down by one: with s = 2,
            // places 1, 2, 3 hold the original factors 1, 3, 4.
            const int original = f < s ? f : f + 1;
            EXPECT_EQ(out.FactorNames[size_t(f)], remaining[f - 1]);
            EXPECT_EQ(out.Levels[size_t(f)], before.Levels[size_t(original)]);
            EXPECT_EQ(out.LevelLabels[size_t(f)], before.LevelLabels[size_t(original)]);
            EXPECT_EQ(outSS[size_t(f)], double(original));
        }
        EXPECT_EQ(d.NumFactors, 4);
        EXPECT_EQ(d.DesignatedFactor, s);
        EXPECT_EQ(d.NumScores, before.NumScores);
        for (int f = 1; f <= 4; ++f) {
            EXPECT_EQ(d.FactorNames[size_t(f)], before.FactorNames[size_t(f)]);
            EXPECT_EQ(d.FullFactorNames[size_t(f)], before.FullFactorNames[size_t(f)]);
            EXPECT_EQ(d.LevelLabels[size_t(f)], before.LevelLabels[size_t(f)]);
            EXPECT_EQ(d.Levels[size_t(f)], before.Levels[size_t(f)]);
            EXPECT_EQ(factorSS[size_t(f)], double(f));
        }
    }
}

// An unweighted-means run stopped at the within question (No) comes back
// with the designated factor in place, whichever factor it is.
TEST(DesignatedFactor, IsRestoredAfterARunStoppedAtAQuestion)
{
    for (int s = 1; s <= 3; ++s) {
        SCOPED_TRACE(s);
        ScriptedPrompter prompter;
        // The answer has to be queued before the run, which asks its question while it computes.
        prompter.answer(MsgBoxAnswer::No);
        BrimmeckRequest request{{2, 3, 4}, {"A", "B", "C"}, AnovaKind::IndependentGroups, s};
        request.unequal.UnweightedMeansMode = true;
        request.unequal.HarmonicMeanN = 2.0;  // within SS 0: the within question
        // The run takes cell means of the reduced design, so the vector shrinks with the
        // designated factor: 12, 8 and 6 means for s = 1, 2 and 3.
        const size_t cells = size_t(24 / request.levels[size_t(s - 1)]);
        std::vector<double> means(cells);
        for (size_t i = 0; i < cells; ++i)
            means[i] = double(i % 5);
        BrimmeckDesign design;
        BrimmeckResults results;
        const BrimmeckTable t = RunBrimmeckAnova(request, means, design, results);
        EXPECT_EQ(t.end, RunEnd::ReturnToEntry);
        // An assertion, because the next check reads the first box and needs it to exist.
        ASSERT_EQ(prompter.boxes().size(), 1);
        EXPECT_EQ(prompter.boxes()[0].title, QStringLiteral("Undefined F-ratio!"));
        EXPECT_EQ(design.NumFactors, 3);
        EXPECT_EQ(design.DesignatedFactor, s);
        EXPECT_EQ(design.FactorNames[size_t(s)], QString(QLatin1Char(char('A' + s - 1))));
    }
}

// Every road of a run (equal cells with either designated factor, an
// unweighted-means run that completes, one stopped at the question, one
// refused) hands back, or leaves, the whole design the request describes.
TEST(DesignatedFactor, EveryRunRoadLeavesTheWholeDesign)
{
    struct Road {
        const char* name;
        AnovaKind kind;
        bool unweighted;
        double harmonicMeanN;
        double withinSS;
        int answer;
    };
    const Road roads[] = {
        {"independent groups", AnovaKind::IndependentGroups, false, 0.0, 0.0, MsgBoxAnswer::Yes},
        {"repeated measures", AnovaKind::RepeatedMeasures, false, 0.0, 0.0, MsgBoxAnswer::Yes},
        {"unweighted means completed", AnovaKind::IndependentGroups, true, 2.0, 6.0, MsgBoxAnswer::Yes},
        {"unweighted means stopped", AnovaKind::IndependentGroups, true, 2.0, 0.0, MsgBoxAnswer::No},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        ScriptedPrompter prompter;
        // Queued on every road, whether or not the run asks anything; the number of boxes is not
        // checked here.
        prompter.answer(road.answer);
        BrimmeckRequest request{{2, 3, 4}, {"A", "B", "C"}, road.kind, 2};
        request.unequal.UnweightedMeansMode = road.unweighted;
        request.unequal.HarmonicMeanN = road.harmonicMeanN;
        request.unequal.UnweightedWithinSS = road.withinSS;
        // The within SS and df go together: 6 on 8 df for the completed road, and both 0 for the
        // stopped one, which brings up the question.
        request.unequal.UnweightedWithinDf = road.withinSS > 0 ? 8.0 : 0.0;
        // Unweighted roads pass means without factor 2, 24 / 3 = 8; the others pass all 24 scores.
        const size_t cells = road.unweighted ? 8 : 24;
        std::vector<double> values(cells);
        for (size_t i = 0; i < cells; ++i)
            values[i] = double((i * 7) % 5 + i % 3);
        BrimmeckDesign design;
        BrimmeckResults results;
        const BrimmeckTable table = RunBrimmeckAnova(request, values, design, results);
        if (road.answer == MsgBoxAnswer::No) {
            EXPECT_EQ(table.end, RunEnd::ReturnToEntry);
        }
        EXPECT_EQ(design.NumFactors, 3);
        EXPECT_EQ(design.DesignatedFactor, 2);
        for (int f = 1; f <= 3; ++f) {
            EXPECT_EQ(design.FactorNames[size_t(f)], QString(QLatin1Char(char('A' + f - 1))));
            // The request gives short names only, and the full names are expected to equal them.
            EXPECT_EQ(design.FullFactorNames[size_t(f)], QString(QLatin1Char(char('A' + f - 1))));
            EXPECT_EQ(design.Levels[size_t(f)], request.levels[size_t(f - 1)]);
        }
    }
    // The refused run starts from a filled four-factor design, so any overwriting by the
    // three-factor request would show in the comparisons below.
    BrimmeckDesign design = fourFactors(2);
    const BrimmeckDesign before = design;
    BrimmeckResults results;
    // Repeated measures with designated factor 0 is the combination that gets refused; the levels
    // and the 24 scores agree.
    BrimmeckRequest refused{{2, 3, 4}, {"A", "B", "C"}, AnovaKind::RepeatedMeasures, 0};
    EXPECT_THROW(RunBrimmeckAnova(refused, std::vector<double>(24), design, results), BasicError);
    EXPECT_EQ(design.NumFactors, before.NumFactors);
    EXPECT_EQ(design.FactorNames, before.FactorNames);
    EXPECT_EQ(design.Levels, before.Levels);
}
