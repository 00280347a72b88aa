// The generator: every row a permutation of 1 to K, the rows independent
// draws from one seed, and the permutations uniform: over 60000 draws of
// K = 4 each of the 24 orderings is expected 2500 times, and Pearson's
// chi-square on 23 df stays below its .001 point, 49.728 (qchisq(.999, 23)
// in R). The seed is fixed, so the test gives the same verdict every run.

#include "programs/glaswick/engine/permutations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <vector>

using namespace glaswick;

namespace {

bool isPermutation(const PermutationTable& t, int row)
{
    std::vector<int> values;
    for (int p = 1; p <= t.K; ++p)
        values.push_back(t.at(row, p));
    std::sort(values.begin(), values.end());
    std::vector<int> expected(static_cast<size_t>(t.K));
    std::iota(expected.begin(), expected.end(), 1);
    return values == expected;
}

}  // namespace

TEST(Permutations, EveryRowIsAPermutationOfOneToK)
{
    for (int K : {1, 2, 3, 10, 257}) {
        SCOPED_TRACE(K);
        const PermutationTable t = DrawPermutations(K, 40, 12345);
        ASSERT_EQ(t.values.size(), size_t(K) * 40);
        for (int r = 1; r <= 40; ++r)
            EXPECT_TRUE(isPermutation(t, r)) << "row " << r;
    }
}

TEST(Permutations, AreUniformOverTheOrderingsOfFour)
{
    constexpr int kDraws = 60000;
    const PermutationTable t = DrawPermutations(4, kDraws, 20261215);
    std::map<std::vector<int>, int> counts;
    for (int r = 1; r <= kDraws; ++r)
        ++counts[{t.at(r, 1), t.at(r, 2), t.at(r, 3), t.at(r, 4)}];
    ASSERT_EQ(counts.size(), 24u);
    const double expected = kDraws / 24.0;
    double chiSquare = 0;
    for (const auto& [ordering, count] : counts)
        chiSquare += (count - expected) * (count - expected) / expected;
    EXPECT_LT(chiSquare, 49.728);
}

// Drawing in slices gives the table of one draw: the slices only decide
// when the draw looks up.
TEST(Permutations, SlicesDrawTheSameTableAsOneDraw)
{
    PermutationDraw draw(7, 25, 99);
    int slices = 0;
    while (!draw.drawRows(4))
        ++slices;
    EXPECT_EQ(slices, 6);
    EXPECT_EQ(draw.take().values, DrawPermutations(7, 25, 99).values);
}

TEST(Permutations, DifferentSeedsGiveDifferentTables)
{
    EXPECT_NE(DrawPermutations(10, 10, 1).values, DrawPermutations(10, 10, 2).values);
}
