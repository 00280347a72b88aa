/*
 * Runs the axis rule for trend graphs over a table of abscissa sets, checking each axis's ends and
 * label format against hand-worked values and then, separately, that the ends enclose the data.
 */
#include "programs/lisketh/engine/trendaxis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using lisketh::TrendAxis;
using lisketh::TrendAxisOf;

// Ends worked by hand from the axis rule (R = largest - smallest value;
// whole numbers rounded a half to the even one), single precision allowed
// for in the tolerance.
struct AxisCase {
    std::vector<double> abscissas;
    double minimum, maximum;
    const char* format;
    const char* why;
};

// The formats follow R: two decimals for .3 and .4, one from 2 to 5 inclusive, none at 5.5 and 20.
const AxisCase kAxes[] = {
    {{1, 2, 3, 4}, 0, 4.1, "#####.#", "R = 3, whole last value: 4 + .1"},
    {{10, 20, 30}, 0, 30.1, "####", "R = 20"},
    {{-2, 0, 2}, -2.1, 2.1, "#####.#", "whole negative first value: -2 - .1"},
    {{-1.5, 0, 1.5}, -3, 3, "#####.#", "round(-1.5) = -2, round(1.5) = 2, each one further out"},
    {{1, 2.5, 4.5}, 0, 5, "#####.#", "round(4.5) = 4, plus 1"},
    {{0.1, 0.2, 0.4}, 0.095, 0.405, "#####.##", "R = .3: .005 beyond either end"},
    {{0.6, 0.8, 1.0}, 0.595, 1.005, "#####.##", "R = .4: the first point inside the axis, not at round(.6) = 1"},
    {{1, 2, 3}, 0, 3.1, "#####.#", "R = 2 exactly"},
    {{0, 2.5, 5}, 0, 5.1, "#####.#", "R = 5 exactly"},
    {{0, 2, 5.5}, 0, 7, "####", "R = 5.5; round(5.5) = 6, plus 1"},
    {{3, 2, 1}, 0, 3.1, "#####.#", "decreasing values: the same axis as 1, 2, 3"},
    {{0.4, 0.2, 0.1}, 0.095, 0.405, "#####.##", "decreasing values closer than 1"},
};

TEST(TrendAxis, SpansTheAbscissaValuesByTheAxisRule)
{
    for (const AxisCase& c : kAxes) {
        SCOPED_TRACE(c.why);
        const TrendAxis axis = TrendAxisOf(c.abscissas);
        // Rounding 30.1 to single precision costs about 4e-7, within 1e-6; an end above 32 could
        // miss by more.
        EXPECT_NEAR(axis.minimum, c.minimum, 1e-6);
        EXPECT_NEAR(axis.maximum, c.maximum, 1e-6);
        EXPECT_EQ(axis.labelFormat.toStdString(), c.format);
        // The slack admits an axis starting exactly on the smallest value, as with 0, 2.5, 5; the
        // upper end must lie strictly beyond the largest.
        EXPECT_LT(axis.minimum, *std::min_element(c.abscissas.begin(), c.abscissas.end()) + 1e-9);
        EXPECT_GT(axis.maximum, *std::max_element(c.abscissas.begin(), c.abscissas.end()));
    }
}

}  // namespace
