// Marginal tables: totals worked by hand from scores 1..N in grid order.

#include "engine/margins.h"

#include "testdesigns.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// Whole numbers this small add up exactly in a double, so the totals below can be compared with
// EXPECT_EQ.
std::vector<double> oneToN(int n)
{
    std::vector<double> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 1.0);
    return v;
}

}  // namespace

TEST(TwoWayMargins, PairOfTwoFactorDesignInEitherOrder)
{
    // A (2) x B (3), scores 1..6: A totals 9, 12; B totals 3, 7, 11.
    EngineState state = MakeProblem({2, 3}, "AB", oneToN(6));
    TwoWayMargins(state, 1, 2);
    // A reference, so the checks after the second call read the new results through it.
    const MarginState& m = state.margins;
    EXPECT_EQ(m.MarginTotals1.values(), (std::vector<double>{9, 12}));
    EXPECT_EQ(m.MarginTotals2.values(), (std::vector<double>{3, 7, 11}));
    EXPECT_EQ(m.PairMarginTotals.at({2, 3}), 6.0);
    // The entries cross over: 1 comes from the totals of the second factor named, 2 from those of
    // the first, and 3 from the pair. Each sum of squared totals is divided by the scores behind
    // one total.
    EXPECT_DOUBLE_EQ(m.MarginSS[1], 89.5);  // (9+49+121)/2
    EXPECT_DOUBLE_EQ(m.MarginSS[2], 75.0);  // (81+144)/3
    EXPECT_DOUBLE_EQ(m.MarginSS[3], 91.0);  // 1+4+...+36

    TwoWayMargins(state, 2, 1);
    EXPECT_EQ(m.MarginTotals1.values(), (std::vector<double>{3, 7, 11}));
    EXPECT_EQ(m.MarginTotals2.values(), (std::vector<double>{9, 12}));
    EXPECT_EQ(m.PairMarginTotals.at({3, 1}), 5.0);  // B level 3, A level 1
    EXPECT_DOUBLE_EQ(m.MarginSS[1], 75.0);
    EXPECT_DOUBLE_EQ(m.MarginSS[2], 89.5);
    EXPECT_DOUBLE_EQ(m.MarginSS[3], 91.0);
}

TEST(HigherMargins, FourFactorDesignOfTwoLevelsEach)
{
    // The first factor runs fastest, so levels a, b, c, d hold 1 + (a-1) + 2(b-1) + 4(c-1) +
    // 8(d-1).
    EngineState state = MakeProblem({2, 2, 2, 2}, "ABCD", oneToN(16));
    ThreeWayMargins(state, 1, 2, 3);
    // Each total adds the scores at D = 1 and D = 2: p + (p + 8).
    EXPECT_EQ(state.margins.ThreeWayTotals.at({1, 1, 1}), 10.0);
    EXPECT_EQ(state.margins.ThreeWayTotals.at({2, 2, 2}), 24.0);
    // Two scores to a total: (10^2 + 12^2 + ... + 24^2) / 2 = 2480 / 2.
    EXPECT_DOUBLE_EQ(state.margins.MarginSS[4], 1240.0);

    ThreeWayMargins(state, 2, 3, 4);
    // Now A is summed out, which pairs neighbours: 1 + 2 = 3 and 15 + 16 = 31.
    EXPECT_EQ(state.margins.ThreeWayTotals.at({1, 1, 1}), 3.0);
    EXPECT_EQ(state.margins.ThreeWayTotals.at({2, 2, 2}), 31.0);
    EXPECT_DOUBLE_EQ(state.margins.MarginSS[4], 1492.0);

    FourWayMargins(state, 1, 2, 3, 4);
    EXPECT_EQ(state.margins.FourWayTotals.values(), oneToN(16));
    EXPECT_DOUBLE_EQ(state.margins.MarginSS[5], 1496.0);  // sum of k^2, k = 1..16

    // Must name the same factors as the last ThreeWayMargins call, whose totals are still in the
    // state for comparison.
    ThreeWayModelMargins(state, 2, 3, 4);
    EXPECT_EQ(state.margins.ThreeWayModelTotals.values(), state.margins.ThreeWayTotals.values());
}

TEST(HigherMargins, EveryMarginAddsUpToTheGrandTotal)
{
    // 2*3*2*2*3*2 = 144 cells, one score each. Unequal level counts make a mixed-up factor index
    // more likely to show.
    EngineState state = MakeProblem({2, 3, 2, 2, 3, 2}, "ABCDEF", oneToN(144));
    const double grand = 144.0 * 145.0 / 2.0;
    FiveWayMargins(state, 1, 3, 4, 5, 6);
    const auto& five = state.margins.FiveWayTotals.values();
    EXPECT_DOUBLE_EQ(std::accumulate(five.begin(), five.end(), 0.0), grand);
    FourWayModelMargins(state, 2, 3, 5, 6);
    const auto& four = state.margins.FourWayModelTotals.values();
    EXPECT_DOUBLE_EQ(std::accumulate(four.begin(), four.end(), 0.0), grand);
    SixWayMargins(state, 1, 2, 3, 4, 5, 6);
    // All factors named: the sum of the squared scores, 144*145*289/6.
    EXPECT_DOUBLE_EQ(state.margins.MarginSS[7], 144.0 * 145.0 * 289.0 / 6.0);
}
