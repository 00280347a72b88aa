// Linear rescaling against lines worked by hand, and the steps through the
// coefficient degrees.

#include "programs/tesselin/engine/rescaling.h"

#include <gtest/gtest.h>

using namespace tesselin;

namespace {

// Scale values 2, 4 and 8 of a three-level factor (entry 0 unused).
const std::vector<double> kValues{0, 2, 4, 8};

}  // namespace

TEST(Rescaling, TheLineThroughTheTwoTypedValues)
{
    // Through (2, 0) and (8, 100): slope 100 / 6, so 4 gives 200 / 6.
    // Reversed, through (2, 100) and (8, 0): 4 gives 100 - 200 / 6.
    struct Case {
        RescaleEntry first, second;
        double level2;
        const char* source;
    };
    const Case cases[] = {
        {{1, 0}, {3, 100}, 100.0 / 3, "0 at level 1, 100 at level 3"},
        {{1, 100}, {3, 0}, 200.0 / 3, "100 at level 1, 0 at level 3"},
        {{2, 10}, {3, 30}, 10 - 2 * 20.0 / 4, "through (4, 10) and (8, 30): 2 lies 2 units left of 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        RescalePair pair;
        ASSERT_EQ(CheckRescalePair({c.first, c.second}, kValues, pair), RescaleCheck::Accepted);
        EXPECT_EQ(pair.level1, c.first.level);
        EXPECT_EQ(pair.value2, c.second.value);
        const int other = c.first.level == 1 && c.second.level == 3 ? 2 : 1;
        EXPECT_NEAR(*RescaledValue(pair, kValues, other), c.level2, 1e-12);
        EXPECT_DOUBLE_EQ(*RescaledValue(pair, kValues, c.first.level), c.first.value);
        EXPECT_DOUBLE_EQ(*RescaledValue(pair, kValues, c.second.level), c.second.value);
    }
}

TEST(Rescaling, RefusesWhatDoesNotMakeALine)
{
    struct Case {
        std::vector<RescaleEntry> entries;
        RescaleCheck expected;
        const char* source;
    };
    const Case cases[] = {
        {{{1, 0}}, RescaleCheck::FewerThanTwoEntries, "one value"},
        {{}, RescaleCheck::FewerThanTwoEntries, "none"},
        {{{1, 0}, {2, 5}, {3, 9}}, RescaleCheck::MoreThanTwoEntries, "three values"},
        {{{1, 5}, {3, 5.005}}, RescaleCheck::ValuesTooClose, "differ by 0.005"},
        // 5.01 - 5 is 0.00999999999999979 in double precision.
        {{{1, 5}, {3, 5.01}}, RescaleCheck::ValuesTooClose, "differ by a hair under 0.01"},
        {{{1, 0}, {3, 0.01}}, RescaleCheck::Accepted, "differ by exactly 0.01"},
        {{{1, 5}, {3, 5.02}}, RescaleCheck::Accepted, "differ by 0.02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        RescalePair pair;
        EXPECT_EQ(CheckRescalePair(c.entries, kValues, pair), c.expected);
        EXPECT_EQ(pair.isSet(), c.expected == RescaleCheck::Accepted);
    }
}

TEST(Rescaling, LevelsWithEqualScaleValuesGiveNoLine)
{
    const std::vector<double> flat{0, 3, 3, 7};
    RescalePair pair;
    EXPECT_EQ(CheckRescalePair({{1, 0}, {2, 10}}, flat, pair), RescaleCheck::EqualScaleValues);
    EXPECT_FALSE(pair.isSet());

    // A pair accepted on one subject's values meets another subject's equal
    // values: the line is undefined there, not infinite.
    ASSERT_EQ(CheckRescalePair({{1, 0}, {2, 10}}, kValues, pair), RescaleCheck::Accepted);
    EXPECT_FALSE(RescaledValue(pair, flat, 3).has_value());
    EXPECT_FALSE(RescaledValue(RescalePair{}, kValues, 3).has_value());
}

TEST(Rescaling, CoefficientDegreesGoUpToOneLessThanTheLevels)
{
    EXPECT_EQ(NextCoefficientDegree(1, 2), 0);   // two levels: linear only
    EXPECT_EQ(NextCoefficientDegree(1, 3), 2);
    EXPECT_EQ(NextCoefficientDegree(2, 3), 0);
    EXPECT_EQ(NextCoefficientDegree(8, 10), 9);
    EXPECT_EQ(NextCoefficientDegree(9, 10), 0);
    EXPECT_EQ(NextCoefficientDegree(9, 11), 10);  // beyond the ninth degree
}
