// Pair means and panel slices against cells picked out by hand.

#include "programs/brimmeck/engine/pairmeans.h"

#include <gtest/gtest.h>

using namespace brimmeck;

TEST(PairMeans, TwoFactorsGiveTheCellsOrTheirTranspose)
{
    CellArray cells({2, 3});
    cells.values() = {1, 4, 2, 5, 3, 6};  // (i, j): row i = 1: 1 2 3, i = 2: 4 5 6
    const CellArray ab = ComputePairMeans(cells, 1, 2);
    const CellArray ba = ComputePairMeans(cells, 2, 1);
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(ab.at({i, j}), double(j + 3 * (i - 1)));
            EXPECT_EQ(ba.at({j, i}), double(j + 3 * (i - 1)));
        }
}

// 3 x 2 x 4 holding 1..24 (factor 1 fastest): cell (i, j, k) = i + 3(j-1) + 6(k-1).
// PairMeans(3, 1) at (k, i) is the mean of (i, 1, k) and (i, 2, k):
// i + 6(k-1) + 1.5.
TEST(PairMeans, AverageOverTheOtherFactors)
{
    CellArray cells({3, 2, 4});
    for (size_t p = 0; p < cells.size(); ++p)
        cells[p] = double(p + 1);
    const CellArray m = ComputePairMeans(cells, 3, 1);
    ASSERT_EQ(m.levels(), (std::vector<int>{4, 3}));
    for (int k = 1; k <= 4; ++k)
        for (int i = 1; i <= 3; ++i)
            EXPECT_DOUBLE_EQ(m.at({k, i}), i + 6.0 * (k - 1) + 1.5);
}

// Panel factor 2 at level 2 of the 3 x 2 x 4 cells: (i, k) holds cell
// (i, 2, k) = i + 3 + 6(k-1); a level beyond the factor's gives zeros.
TEST(PanelMeans, SliceTheCellsAtOneLevel)
{
    CellArray cells({3, 2, 4});
    for (size_t p = 0; p < cells.size(); ++p)
        cells[p] = double(p + 1);
    const CellArray panel = ComputePanelMeans(cells, 2, 2);
    ASSERT_EQ(panel.levels(), (std::vector<int>{3, 4}));
    for (int i = 1; i <= 3; ++i)
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(panel.at({i, k}), i + 3.0 + 6.0 * (k - 1));
    const CellArray pair = ComputePairMeans(panel, 2, 1);
    EXPECT_EQ(pair.at({4, 3}), panel.at({3, 4}));
    const CellArray beyond = ComputePanelMeans(cells, 2, 3);
    for (double x : beyond.values())
        EXPECT_EQ(x, 0.0);
}

// The panel means of a pair against the scores at the panel's level,
// averaged in the test: 2 x 3 x 2 x 2 cells holding p^2 + 1 at grid
// position p (irregular, so a wrong slice or a wrong factor order shows).
// Every placement of the panel factor relative to the pair is tried: first,
// between, last, and the pair given in either order.
TEST(PanelMeans, PairMeansOfAPanelAreTheMeansOfItsScores)
{
    CellArray cells({2, 3, 2, 2});
    for (size_t p = 0; p < cells.size(); ++p)
        cells[p] = double(p * p) + 1.0;
    const CellArray before = cells;
    struct Case { int first, second, panel; };
    const Case cases[] = {{2, 3, 1}, {1, 3, 2}, {1, 2, 4}, {4, 1, 3}, {3, 2, 4}, {2, 4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " x " << c.second << " at " << c.panel);
        for (int level = 1; level <= cells.levels(c.panel); ++level) {
            const CellArray m = PanelPairMeans(cells, c.first, c.second, c.panel, level);
            ASSERT_EQ(m.levels(), (std::vector<int>{cells.levels(c.first), cells.levels(c.second)}));
            for (int i = 1; i <= cells.levels(c.first); ++i)
                for (int j = 1; j <= cells.levels(c.second); ++j) {
                    double sum = 0;
                    int count = 0;
                    for (int a = 1; a <= 2; ++a)
                        for (int b = 1; b <= 3; ++b)
                            for (int d = 1; d <= 2; ++d)
                                for (int e = 1; e <= 2; ++e) {
                                    const int at[] = {0, a, b, d, e};
                                    if (at[c.first] != i || at[c.second] != j || at[c.panel] != level)
                                        continue;
                                    sum += cells.at({a, b, d, e});
                                    ++count;
                                }
                    EXPECT_DOUBLE_EQ(m.at({i, j}), sum / count);
                }
        }
    }
    EXPECT_EQ(cells.values(), before.values());
}
