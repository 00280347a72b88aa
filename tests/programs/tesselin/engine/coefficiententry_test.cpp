// Typed coefficients: the checks of a set and of a factor's degrees, and
// the sets stored at unit length for every subject and the group.

#include "programs/tesselin/engine/coefficiententry.h"

#include "platform/basicerror.h"
#include "programs/tesselin/engine/polynomials.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tesselin;

// Two measures decide the verdict on a set: its signed sum and the sum of the sizes of its
// entries. A set of zeros also sums to zero, so the sum alone cannot reject it.
TEST(CoefficientEntry, ASetMustSumToZeroAndNotBeAllZero)
{
    struct Case {
        std::vector<double> set;  // entry 0 unused
        CoefficientSetCheck expected;
        const char* source;
    };
    // The sum has a tolerance: 1 - 0.999995 = 0.000005 is accepted, while 0.00001 + 0.1 is not.
    // The last set cancels exactly, so only the small total of its sizes makes it count as all
    // zero.
    const Case cases[] = {
        {{0, -1, 0, 1}, CoefficientSetCheck::Accepted, "linear of three"},
        {{0, 1, -2, 1}, CoefficientSetCheck::Accepted, "quadratic of three"},
        {{0, 1, 1, -1}, CoefficientSetCheck::SumNotZero, "sum 1"},
        {{0, 0.00001, 0, 0.1}, CoefficientSetCheck::SumNotZero, "sum 0.10001"},
        {{0, 1, -0.999995, 0}, CoefficientSetCheck::Accepted, "sum 0.000005 passes"},
        {{0, 0, 0, 0}, CoefficientSetCheck::AllZero, "all zero"},
        {{0, 0.000001, -0.000001, 0}, CoefficientSetCheck::AllZero, "sum of sizes 0.000002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(CheckCoefficientSet(c.set), c.expected);
    }
}

TEST(CoefficientEntry, FindsTheFirstPairOfDegreesThatAreNotOrthogonal)
{
    // Four levels; sets[degree][level].
    const std::vector<std::vector<double>> orthogonal{
        {}, {0, -3, -1, 1, 3}, {0, 1, -1, -1, 1}, {0, -1, 3, -3, 1}};
    EXPECT_FALSE(FirstNonorthogonalPair(orthogonal, 4).has_value());

    // Degree 3 against degree 1: -3 - 3 + 1 + 3 = -2; degree 2 against 3 is 0.
    std::vector<std::vector<double>> sets = orthogonal;
    // The new set still sums to zero, so only orthogonality can fail. Its products with degree 1
    // give -3 - 1 - 1 - 3 = -8 and with degree 2 give 1 - 1 + 1 - 1 = 0, which leaves one pair to
    // find.
    sets[3] = {0, 1, 1, -1, -1};
    const std::optional<DegreePair> pair = FirstNonorthogonalPair(sets, 4);
    ASSERT_TRUE(pair.has_value());
    // The lower degree comes first in the pair.
    EXPECT_EQ(pair->first, 1);
    EXPECT_EQ(pair->second, 3);

    // A two-level factor has one degree and no pair to test.
    EXPECT_FALSE(FirstNonorthogonalPair({{}, {0, 1, 1}}, 2).has_value());
}

TEST(CoefficientEntry, StoredSetsHaveUnitLengthForEverySubjectAndTheGroup)
{
    EngineState s;
    Design& d = s.design;
    d.NumFactors = 3;
    d.FactorLevels[1] = 2;  // A
    d.FactorLevels[2] = 3;  // B
    d.FactorLevels[3] = 2;  // Subjects
    AnalysisSpec& a = s.analysis;
    a.SubjectsFactor = 3;
    a.ReplicatesFactor = kNoFactor;
    a.IndividualAnalysis = true;
    a.GroupAnalysis = true;
    a.MaxLevels = 3;
    FillCoefficientTables(s, CoefficientBasis::ManualEntry);

    // Indexed by factor, degree, then level, each from 1, hence the empty leading entries. A
    // factor with n levels needs n - 1 sets: one for A, two for B.
    EnteredCoefficientSets sets;
    sets[1] = {{}, {0, 1, -1}};
    sets[2] = {{}, {0, -1, 0, 1}, {0, 1, -2, 1}};
    StoreEnteredCoefficients(s, sets);

    // 1 / sqrt(2) = 0.70710678..., 1 / sqrt(6) = 0.40824829...
    const double r2 = 0.7071067811865476;
    // Each set is divided by the root of its sum of squares: 1 + 4 + 1 = 6 for the quadratic, so
    // its middle entry -2 becomes about -0.816.
    const double r6 = 0.4082482904638631;
    // Stored tables are read by level, then degree, the reverse of the entered order.
    for (const CoefficientTable* t : {&a.SubjectCoefficients[1][1], &a.SubjectCoefficients[2][1], &a.GroupCoefficients[1]}) {
        EXPECT_NEAR((*t)[1][1], r2, 1e-15);
        EXPECT_NEAR((*t)[2][1], -r2, 1e-15);
    }
    for (const CoefficientTable* t : {&a.SubjectCoefficients[1][2], &a.SubjectCoefficients[2][2], &a.GroupCoefficients[2]}) {
        EXPECT_NEAR((*t)[1][1], -r2, 1e-15);
        EXPECT_NEAR((*t)[2][1], 0, 1e-15);
        EXPECT_NEAR((*t)[3][1], r2, 1e-15);
        EXPECT_NEAR((*t)[1][2], r6, 1e-15);
        EXPECT_NEAR((*t)[2][2], -2 * r6, 1e-15);
        EXPECT_NEAR((*t)[3][2], r6, 1e-15);
    }
    EXPECT_EQ(a.SubjectCoefficients[1][3][1][1], 0);  // the Subjects factor gets none
}

TEST(CoefficientEntry, AMissingSetChangesNothing)
{
    EngineState s;
    s.design.NumFactors = 2;
    s.design.FactorLevels[1] = 2;
    s.design.FactorLevels[2] = 3;
    s.analysis.GroupAnalysis = true;
    s.analysis.MaxLevels = 3;
    FillCoefficientTables(s, CoefficientBasis::ManualEntry);
    EnteredCoefficientSets sets;
    sets[1] = {{}, {0, 1, -1}};
    sets[2] = {{}, {0, -1, 0, 1}};  // the quadratic set is missing
    EXPECT_THROW(StoreEnteredCoefficients(s, sets), BasicError);
    // Factor 1's set was complete, so a zero here shows that nothing is stored before the gap in
    // factor 2 is found.
    EXPECT_EQ(s.analysis.GroupCoefficients[1][1][1], 0);
}
