// The generator's squares are checked by what a Latin square is (every
// symbol once in each row and column; a standard square's first row and
// column in order), and its draws against a build of size 3 followed by
// hand.

#include "programs/tuvrenne/engine/latinsquare.h"

#include "scripteduniform.h"

#include <gtest/gtest.h>

#include <future>
#include <set>
#include <thread>

namespace {

using namespace tuvrenne;
using namespace tuvrennetest;

bool isLatin(const Square& s)
{
    const int k = s.size();
    for (int i = 1; i <= k; ++i) {
        std::set<int> row, column;
        for (int j = 1; j <= k; ++j) {
            if (s.at(i, j) < 1 || s.at(i, j) > k || s.at(j, i) < 1 || s.at(j, i) > k)
                return false;
            row.insert(s.at(i, j));
            column.insert(s.at(j, i));
        }
        if (static_cast<int>(row.size()) != k || static_cast<int>(column.size()) != k)
            return false;
    }
    return true;
}

bool isStandard(const Square& s)
{
    for (int i = 1; i <= s.size(); ++i) {
        if (s.at(1, i) != i || s.at(i, 1) != i)
            return false;
    }
    return isLatin(s);
}

Square squareOfRows(const std::vector<std::vector<int>>& rows)
{
    Square s(static_cast<int>(rows.size()));
    for (int r = 1; r <= s.size(); ++r)
        for (int c = 1; c <= s.size(); ++c)
            s.at(r, c) = rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
    return s;
}

// Size 3 by hand, symbol draws 1, 1, 3, 2, 1, 3, 2, 1, 3, 1, 2:
//   (2,2): 1 is neither 2 nor 2; only 2 is used, so 1 stands.
//   (2,3): 1 is neither 2 nor 3; column 3 holds 3 and the row 2 and 1:
//          nothing is free, row 2 starts again.
//   (2,2): 3 stands.  (2,3): 2 is the row's own symbol, drawn again: 1 stands.
//   (3,2): 3 is the row's, 2 the column's, then 1 stands.
//   (3,3): 3 is drawn again; 1 is used (column 3 and the row), then 2 stands.
TEST(BuildStandardSquare, FollowsTheDrawsOfASizeThreeBuildWithARowRestart)
{
    ScriptedUniform source({kOne, kOne, kThree, kTwo, kOne, kThree, kTwo, kOne, kThree, kOne, kTwo});
    const StandardSquareBuild build = BuildStandardSquare(3, source);
    EXPECT_EQ(build.outcome, BuildOutcome::Built);
    EXPECT_EQ(build.square, squareOfRows({{1, 2, 3}, {2, 3, 1}, {3, 1, 2}}));
    EXPECT_EQ(build.progress.draws, 11u);
    EXPECT_EQ(build.progress.rowRestarts, 1u);
    EXPECT_EQ(source.unused(), 0u);
    EXPECT_EQ(source.reseeds, 1);
}

TEST(BuildStandardSquare, GivesStandardLatinSquaresOfEverySmallSize)
{
    for (int k = 3; k <= 12; ++k) {
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(testing::Message() << "K = " << k << ", seed " << seed);
            WyRandUniform source(seed * 7919 + static_cast<std::uint64_t>(k));
            const StandardSquareBuild build = BuildStandardSquare(k, source);
            ASSERT_EQ(build.outcome, BuildOutcome::Built);
            EXPECT_EQ(build.square.size(), k);
            EXPECT_TRUE(isStandard(build.square));
        }
    }
}

// A seed whose build of size 50 takes about 2 x 10^7 draws (most take 10^9
// to 10^10): the largest square in a test's time.
constexpr std::uint64_t kQuickSeedOfSize50 = 264;

TEST(BuildStandardSquare, GivesAStandardLatinSquareOfTheLargestSize)
{
    WyRandUniform source(kQuickSeedOfSize50);
    const StandardSquareBuild build = BuildStandardSquare(kMaximumSize, source);
    ASSERT_EQ(build.outcome, BuildOutcome::Built);
    EXPECT_TRUE(isStandard(build.square));
}

TEST(BuildStandardSquare, StopsWhenCancelledFromAnotherThread)
{
    std::atomic<bool> cancel{false};
    std::promise<void> reported;
    std::promise<void> cancelled;
    std::shared_future<void> cancelledSet = cancelled.get_future().share();
    bool first = true;
    BuildControl control;
    control.cancel = &cancel;
    control.progressInterval = 1000;
    control.progress = [&](const BuildProgress&) {
        if (first) {
            first = false;
            reported.set_value();
            cancelledSet.wait();
        }
    };
    WyRandUniform source(12345);
    std::future<StandardSquareBuild> build =
        std::async(std::launch::async, [&] { return BuildStandardSquare(kMaximumSize, source, control); });
    reported.get_future().wait();
    cancel = true;
    cancelled.set_value();
    const StandardSquareBuild result = build.get();
    EXPECT_EQ(result.outcome, BuildOutcome::Cancelled);
    EXPECT_TRUE(result.square.empty());
}

TEST(BuildStandardSquare, StopsAtTheDrawLimitAndReportsProgressOnTheWay)
{
    BuildControl control;
    control.drawLimit = 200000;
    control.progressInterval = 50000;
    std::vector<BuildProgress> reports;
    control.progress = [&](const BuildProgress& p) { reports.push_back(p); };
    WyRandUniform source(12345);
    const StandardSquareBuild build = BuildStandardSquare(kMaximumSize, source, control);
    EXPECT_EQ(build.outcome, BuildOutcome::DrawLimitReached);
    EXPECT_TRUE(build.square.empty());
    // A cell's draws are not cut short, so the count passes the limit by
    // at most one cell's worth.
    EXPECT_GE(build.progress.draws, 200000u);
    EXPECT_LT(build.progress.draws, 210000u);
    ASSERT_GE(reports.size(), 3u);
    for (std::size_t n = 1; n < reports.size(); ++n) {
        EXPECT_GE(reports[n].draws, reports[n - 1].draws);
        EXPECT_GE(reports[n].rowsDone, reports[n - 1].rowsDone);
        EXPECT_EQ(reports[n].size, kMaximumSize);
    }
}

// Symbol draws 2, 2 (repeats the first, drawn again), 1, 1 (repeats the
// second), 3 give the permutation 2, 1, 3.
TEST(RandomPermutation, DrawsEachElementAgainUntilItIsNew)
{
    ScriptedUniform source({kTwo, kTwo, kOne, kOne, kThree});
    EXPECT_EQ(RandomPermutation(3, source), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(source.unused(), 0u);
    EXPECT_EQ(source.reseeds, 0);
}

// The standard square (1 2 3 / 2 3 1 / 3 1 2) with P1 = (2, 3, 1): columns
// 2, 3, 1 give (2 3 1 / 3 1 2 / 1 2 3); P2 = (3, 1, 2): rows 3, 1, 2 give
// (1 2 3 / 2 3 1 / 3 1 2); P3 = (3, 1, 2) maps 1 to 3, 2 to 1, 3 to 2:
// (3 1 2 / 1 2 3 / 2 3 1).
TEST(RandomizeSquare, PermutesColumnsThenRowsThenSymbols)
{
    ScriptedUniform source({kTwo, kThree, kOne, kThree, kOne, kTwo, kThree, kOne, kTwo});
    const Randomization r = RandomizeSquare(squareOfRows({{1, 2, 3}, {2, 3, 1}, {3, 1, 2}}), source);
    EXPECT_EQ(r.columnsAndRowsPermuted, squareOfRows({{1, 2, 3}, {2, 3, 1}, {3, 1, 2}}));
    EXPECT_EQ(r.randomized, squareOfRows({{3, 1, 2}, {1, 2, 3}, {2, 3, 1}}));
    EXPECT_EQ(source.reseeds, 1);
    EXPECT_EQ(source.unused(), 0u);
}

TEST(RandomizeSquare, KeepsEverySquareLatinAndRelatesTheTwoResults)
{
    for (int k : {3, 7, 12}) {
        SCOPED_TRACE(k);
        WyRandUniform source(static_cast<std::uint64_t>(k) * 31);
        const Square standard = BuildStandardSquare(k, source).square;
        const Randomization first = RandomizeSquare(standard, source);
        const Randomization second = RandomizeSquare(first.columnsAndRowsPermuted, source);
        for (const Randomization* r : {&first, &second}) {
            EXPECT_TRUE(isLatin(r->randomized));
            EXPECT_TRUE(isLatin(r->columnsAndRowsPermuted));
        }
        for (int row = 1; row <= k; ++row) {
            for (int column = 1; column <= k; ++column) {
                const int p1 = first.columnPermutation[static_cast<std::size_t>(column - 1)];
                const int p2 = first.rowPermutation[static_cast<std::size_t>(row - 1)];
                EXPECT_EQ(first.columnsAndRowsPermuted.at(row, column), standard.at(p2, p1));
                const int v = first.columnsAndRowsPermuted.at(row, column);
                EXPECT_EQ(first.randomized.at(row, column),
                          first.symbolPermutation[static_cast<std::size_t>(v - 1)]);
            }
        }
    }
}

}  // namespace
