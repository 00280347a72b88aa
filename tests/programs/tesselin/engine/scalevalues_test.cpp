// Scale values of the factors, against means worked by hand.

#include "programs/tesselin/engine/scalevalues.h"

#include "platform/basicerror.h"
#include "programs/tesselin/engine/workingcells.h"

#include <gtest/gtest.h>

using namespace tesselin;

namespace {

// A (2) x B (3) x third factor (2), grid order, A fastest.
EngineState problem(int subjects, int replicates, bool group)
{
    EngineState s;
    Design& d = s.design;
    d.NumFactors = 3;
    const int levels[] = {0, 2, 3, 2};
    for (int f = 1; f <= 3; ++f)
        d.FactorLevels[size_t(f)] = d.DesignLevels[size_t(f)] = levels[f];
    d.NumScores = 12;
    s.scores.Scores = {2, 4, 6, 8, 10, 12, 8, 16, 6, 2, 10, 3};
    FillCellsFromScores(s);
    s.analysis.SubjectsFactor = subjects;
    s.analysis.ReplicatesFactor = replicates;
    s.analysis.GroupAnalysis = group;
    return s;
}

}  // namespace

TEST(ComputeScaleValues, SubjectsMeansAndTheGroupsArithmeticMeans)
{
    // Subject 1, A: (2 + 6 + 10) / 3 = 6, (4 + 8 + 12) / 3 = 8; subject 2:
    // (8 + 6 + 10) / 3 = 8, (16 + 2 + 3) / 3 = 7. B for subject 2: 12, 4, 6.5.
    EngineState s = problem(3, kNoFactor, true);
    const ScaleValueTables v = ComputeScaleValues(s, false);
    ASSERT_EQ(v.subjects.size(), 3u);
    EXPECT_DOUBLE_EQ(v.subjects[1][1][1], 6);
    EXPECT_DOUBLE_EQ(v.subjects[1][1][2], 8);
    EXPECT_DOUBLE_EQ(v.subjects[2][1][1], 8);
    EXPECT_DOUBLE_EQ(v.subjects[2][1][2], 7);
    EXPECT_DOUBLE_EQ(v.subjects[2][2][1], 12);
    EXPECT_DOUBLE_EQ(v.subjects[2][2][3], 6.5);
    EXPECT_DOUBLE_EQ(v.group[1][1], 7);
    EXPECT_DOUBLE_EQ(v.group[1][2], 7.5);
    EXPECT_TRUE(v.group[3].empty());  // the Subjects factor has none
}

TEST(ComputeScaleValues, GeometricMeansAcrossSubjects)
{
    // A = 1: sqrt(2 x 8) = 4, sqrt(6 x 6) = 6, sqrt(10 x 10) = 10, mean 20/3;
    // A = 2: sqrt(4 x 16) = 8, sqrt(8 x 2) = 4, sqrt(12 x 3) = 6, mean 6.
    EngineState s = problem(3, kNoFactor, true);
    const ScaleValueTables v = ComputeScaleValues(s, true);
    EXPECT_NEAR(v.group[1][1], 20.0 / 3, 1e-12);
    EXPECT_NEAR(v.group[1][2], 6.0, 1e-12);
    EXPECT_DOUBLE_EQ(v.subjects[1][1][1], 6);  // subjects keep arithmetic means
}

TEST(ComputeScaleValues, WithoutSubjectsOneSubjectAndGeometricMeansAcrossReplicates)
{
    EngineState s = problem(kNoFactor, 3, true);
    const ScaleValueTables v = ComputeScaleValues(s, true);
    ASSERT_EQ(v.subjects.size(), 2u);
    EXPECT_DOUBLE_EQ(v.subjects[1][1][1], 7);
    EXPECT_DOUBLE_EQ(v.subjects[1][1][2], 7.5);
    EXPECT_NEAR(v.group[1][1], 20.0 / 3, 1e-12);

    EngineState individual = problem(kNoFactor, 3, false);
    EXPECT_TRUE(ComputeScaleValues(individual, false).group[1].empty());
}

TEST(ComputeScaleValues, GeometricMeansRefuseScoresOfZeroOrBelow)
{
    for (double bad : {0.0, -1.5}) {
        EngineState s = problem(3, kNoFactor, true);
        WorkingCellArray(s)[4] = bad;
        try {
            ComputeScaleValues(s, true);
            ADD_FAILURE() << "no refusal for " << bad;
        } catch (const BasicError& error) {
            EXPECT_EQ(error.number(), 5);
            EXPECT_EQ(error.description(), QStringLiteral("Geometric means need scores above zero."));
        }
        // Arithmetic means take any score: (2 + 6 + bad) / 3 for subject 1.
        EXPECT_DOUBLE_EQ(ComputeScaleValues(s, false).subjects[1][1][1], (2 + 6 + bad) / 3);
    }
}
