// The coefficient display's texts, with the number patterns' examples
// worked by hand: "#.000" writes .447, -.671, 1.000 and .000; "###.0"
// writes 1.0, -2.0, .5 and .0.

#include "programs/lisketh/engine/coefficientgrid.h"

#include "tests/support/separatorguard.h"

#include <gtest/gtest.h>

namespace {

using namespace lisketh;

TEST(CoefficientGrid, NumberPatterns)
{
    EXPECT_EQ(ThreeDecimalText(0.4472), ".447");
    EXPECT_EQ(ThreeDecimalText(-0.6708), "-.671");
    EXPECT_EQ(ThreeDecimalText(1), "1.000");
    EXPECT_EQ(ThreeDecimalText(0), ".000");
    EXPECT_EQ(ThreeDecimalText(-12.3456), "-12.346");
    EXPECT_EQ(OneDecimalText(1), "1.0");
    EXPECT_EQ(OneDecimalText(-2), "-2.0");
    EXPECT_EQ(OneDecimalText(0.5), ".5");
    EXPECT_EQ(OneDecimalText(0), ".0");
}

// Abscissas 1, 2, 4 with five scores per group: the linear set is the
// deviations (-4, -1, 5) / 3 over sqrt(5 x 42 / 9) = (-.2760, -.0690,
// .3450), the quadratic x^2 less its parts along 1 and x, (6, -9, 3) / 7,
// over sqrt(5 x 126 / 49) = (.2390, -.3586, .1195).
TEST(CoefficientGrid, TrendComponentsUnderTheirAbscissas)
{
    const CoefficientSets sets = WeightedOrthogonalCoefficients({1, 2, 4}, {5, 5, 5}, 2);
    const std::vector<QStringList> rows = CoefficientGridTexts(sets, true, {1, 2, 4});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (QStringList{"Deg.", " 1", " 2", " 4"}));
    EXPECT_EQ(rows[1], (QStringList{" 1", "-.276", "-.069", ".345"}));
    EXPECT_EQ(rows[2], (QStringList{" 2", ".239", "-.359", ".120"}));
}

TEST(CoefficientGrid, TypedSetsWithOneDecimal)
{
    const std::vector<QStringList> rows = CoefficientGridTexts({{1, -1, 0}, {0.5, 0.5, -1}}, false, {});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (QStringList{"Comp.", "", "", ""}));
    EXPECT_EQ(rows[1], (QStringList{" 1", "1.0", "-1.0", ".0"}));
    EXPECT_EQ(rows[2], (QStringList{" 2", ".5", ".5", "-1.0"}));
}

TEST(CoefficientGrid, DecimalSeparatorInForce)
{
    SeparatorGuard guard;
    setDecimalSeparator(QLatin1Char(','));
    EXPECT_EQ(ThreeDecimalText(-0.6708), "-,671");
    EXPECT_EQ(OneDecimalText(0.5), ",5");
}

}  // namespace
