// The generator's squares are checked by what a Latin square is (every
// symbol once in each row and column; a standard square's first row and
// column in order), its draws against a build of size 4 followed by hand,
// and the chances of its squares against those of drawing each cell among
// all symbols until one is free.

#include "programs/tuvrenne/engine/latinsquare.h"

#include "scripteduniform.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <map>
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

// Size 4 by hand, draws 0.5, 0.1, 0.1, 0.9. Row 2 lacks 2 in column 1;
// columns 2, 3, 4 lack {1, 3, 4}, {1, 2, 4}, {1, 2, 3}, and a draw u picks
// the symbol of rank floor(3 u) among them:
//   (2,2): 0.5 picks 3.  (2,3): 1 and 4 are free, 0.1 picks 1.
//   (2,4): 1, 2, 3 all stand in the row: row 2 starts again.
//   (2,2): 0.1 picks 1.  (2,3): only 4 is free, no draw.  (2,4): only 3.
// Row 3 lacks 3; columns 2, 3, 4 now lack {3, 4}, {1, 2}, {1, 2}. Column 2
// must take 4. Columns 3 and 4 take 1, 2 or 2, 1; drawn cell by cell each
// way comes with chance 1/2 (two free symbols in column 3, then one), so
// 0.9 takes the second: 3 4 2 1. Row 4 is what is left: 4 3 1 2.
TEST(BuildStandardSquare, FollowsTheDrawsOfASizeFourBuildWithARowRestart)
{
    ScriptedUniform source({0.5, 0.1, 0.1, 0.9});
    const StandardSquareBuild build = BuildStandardSquare(4, source);
    EXPECT_EQ(build.outcome, BuildOutcome::Built);
    EXPECT_EQ(build.square, squareOfRows({{1, 2, 3, 4}, {2, 1, 4, 3}, {3, 4, 2, 1}, {4, 3, 1, 2}}));
    EXPECT_EQ(build.progress.draws, 4u);
    EXPECT_EQ(build.progress.rowRestarts, 1u);
    EXPECT_EQ(source.unused(), 0u);
    EXPECT_EQ(source.reseeds, 1);
}

// The chance of each standard square when every cell is drawn among all K
// symbols until one is free and a row with a cell that has none starts
// again: every attempt at a row, with its chance, is followed to its end,
// and a row's chance is its share of the attempts that succeed.
std::map<std::vector<int>, double> cellByCellChances(int k)
{
    std::map<std::vector<int>, double> chances;
    std::vector<std::vector<int>> rows(static_cast<std::size_t>(k), std::vector<int>(static_cast<std::size_t>(k)));
    for (int c = 0; c < k; ++c)
        rows[0][static_cast<std::size_t>(c)] = c + 1;
    std::function<void(int, double)> fromRow;
    // Every way to finish row r from column c on, with its chance.
    std::function<void(int, int, double, std::vector<std::pair<std::vector<int>, double>>&)> cells =
        [&](int r, int c, double chance, std::vector<std::pair<std::vector<int>, double>>& done) {
            auto& row = rows[static_cast<std::size_t>(r)];
            if (c == k) {
                done.emplace_back(row, chance);
                return;
            }
            std::vector<int> free;
            for (int v = 1; v <= k; ++v) {
                bool used = false;
                for (int above = 0; above < r; ++above)
                    used = used || rows[static_cast<std::size_t>(above)][static_cast<std::size_t>(c)] == v;
                for (int left = 0; left < c; ++left)
                    used = used || row[static_cast<std::size_t>(left)] == v;
                if (!used)
                    free.push_back(v);
            }
            for (int v : free) {
                row[static_cast<std::size_t>(c)] = v;
                cells(r, c + 1, chance / static_cast<double>(free.size()), done);
            }
        };
    fromRow = [&](int r, double chance) {
        if (r == k) {
            std::vector<int> all;
            for (const auto& row : rows)
                all.insert(all.end(), row.begin(), row.end());
            chances[all] += chance;
            return;
        }
        rows[static_cast<std::size_t>(r)][0] = r + 1;
        std::vector<std::pair<std::vector<int>, double>> done;
        cells(r, 1, 1.0, done);
        double success = 0;
        for (const auto& d : done)
            success += d.second;
        for (const auto& [row, p] : done) {
            rows[static_cast<std::size_t>(r)] = row;
            fromRow(r + 1, chance * p / success);
        }
    };
    fromRow(1, 1.0);
    return chances;
}

// Chi-square of many built squares against those chances. The bounds are
// the .999 points of chi-square with 3 and 55 degrees of freedom. Size 4 is
// also worked by hand: 1234/2143/3412/4321, 1234/2143/3421/4312 and
// 1234/2341/3412/4123 come with chance 1/5 each, 1234/2413/3142/4321 with
// 2/5 (row 2 is 2143 or 2413 twice as often as 2341, and 2143 leaves two
// ways for row 3).
TEST(BuildStandardSquare, GivesEachStandardSquareTheChanceOfDrawingCellByCell)
{
    struct Case {
        int size;
        std::size_t squares;
        double bound;
    };
    for (const Case& c : {Case{4, 4, 16.266}, Case{5, 56, 93.168}}) {
        SCOPED_TRACE(c.size);
        const std::map<std::vector<int>, double> chances = cellByCellChances(c.size);
        ASSERT_EQ(chances.size(), c.squares);
        if (c.size == 4) {
            EXPECT_NEAR(chances.at({1, 2, 3, 4, 2, 1, 4, 3, 3, 4, 1, 2, 4, 3, 2, 1}), 0.2, 1e-15);
            EXPECT_NEAR(chances.at({1, 2, 3, 4, 2, 1, 4, 3, 3, 4, 2, 1, 4, 3, 1, 2}), 0.2, 1e-15);
            EXPECT_NEAR(chances.at({1, 2, 3, 4, 2, 3, 4, 1, 3, 4, 1, 2, 4, 1, 2, 3}), 0.2, 1e-15);
            EXPECT_NEAR(chances.at({1, 2, 3, 4, 2, 4, 1, 3, 3, 1, 4, 2, 4, 3, 2, 1}), 0.4, 1e-15);
        }
        constexpr int kBuilds = 20000;
        std::map<std::vector<int>, int> counts;
        for (std::uint64_t seed = 1; seed <= kBuilds; ++seed) {
            WyRandUniform source(seed * 1000003);
            const Square square = BuildStandardSquare(c.size, source).square;
            std::vector<int> cells;
            for (int r = 1; r <= c.size; ++r)
                for (int col = 1; col <= c.size; ++col)
                    cells.push_back(square.at(r, col));
            ++counts[cells];
        }
        double chiSquare = 0;
        for (const auto& [square, chance] : chances) {
            const double expected = chance * kBuilds;
            const double observed = counts.count(square) ? counts.at(square) : 0;
            chiSquare += (observed - expected) * (observed - expected) / expected;
        }
        EXPECT_EQ(counts.size(), c.squares);
        EXPECT_LT(chiSquare, c.bound);
    }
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

TEST(BuildStandardSquare, GivesStandardLatinSquaresOfTheLargestSize)
{
    for (std::uint64_t seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        WyRandUniform source(seed);
        const StandardSquareBuild build = BuildStandardSquare(kMaximumSize, source);
        ASSERT_EQ(build.outcome, BuildOutcome::Built);
        EXPECT_TRUE(isStandard(build.square));
    }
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
    control.drawLimit = 20000;
    control.progressInterval = 5000;
    std::vector<BuildProgress> reports;
    control.progress = [&](const BuildProgress& p) { reports.push_back(p); };
    WyRandUniform source(12345);
    const StandardSquareBuild build = BuildStandardSquare(kMaximumSize, source, control);
    EXPECT_EQ(build.outcome, BuildOutcome::DrawLimitReached);
    EXPECT_TRUE(build.square.empty());
    // A cell's draws are not cut short, so the count passes the limit by
    // at most one cell's worth.
    EXPECT_GE(build.progress.draws, 20000u);
    EXPECT_LT(build.progress.draws, 20100u);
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
