// Monotone regression against a plain pool-adjacent-violators reference
// written here, with the two approaches to tied data, and its helpers.

#include "common/stats/monotoneregression.h"

#include "tests/common/stats/tiedranks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using stats::TieApproach;
using tiedranks::rank;

namespace {

// The textbook stack form of pool adjacent violators: items (total,
// weight) are pushed in order and the last two merged while their means
// fail to rise. The primary approach makes every score an item, tied
// scores in ascending model order; the secondary approach makes every tie
// block one item.
std::vector<double> referenceRegression(const std::vector<double>& data, const std::vector<double>& model,
                                        TieApproach ties)
{
    // A pool of scores that share one target: the sum of their model values, how many there are,
    // and their positions in the data. The target is total / weight.
    struct Item {
        double total;
        double weight;
        std::vector<std::int32_t> members;
    };
    std::vector<Item> items;
    // Each block is taken by copy because the primary approach sorts it in place. The blocks must
    // come in ascending order of the data, as the pooling below only compares neighbours.
    for (std::vector<std::int32_t> block : rank(data).blocks) {
        if (ties == TieApproach::Primary) {
            // Sorting a tie block by model value means that ties alone never cause a violation:
            // tied scores with model values 4 and 2 enter as 2, 4 and keep both values.
            std::stable_sort(block.begin(), block.end(),
                             [&](int a, int b) { return model[size_t(a)] < model[size_t(b)]; });
            for (std::int32_t p : block)
                items.push_back({model[size_t(p)], 1.0, {p}});
        } else {
            double total = 0;
            for (std::int32_t p : block)
                total += model[size_t(p)];
            // A tie block enters as one item weighted by its size, so its scores cannot be
            // separated later: model values 1, 2, 6 give total 9, weight 3 and the shared mean 3.
            items.push_back({total, double(block.size()), block});
        }
    }
    std::vector<Item> stack;
    for (Item& item : items) {
        stack.push_back(std::move(item));
        // One merge can lower the mean below the pool before it, so the check goes on down the
        // stack. Model values 4, 3, 2, 1 pool to 3.5, then 3, then 2.5. Below the top, the means
        // on the stack are always strictly rising.
        while (stack.size() > 1) {
            Item& last = stack.back();
            Item& before = stack[stack.size() - 2];
            // Equal means are merged too, which leaves every target as it was.
            if (before.total / before.weight < last.total / last.weight)
                break;
            // last refers to the top of the stack, so its total, weight and members have to be
            // taken over before pop_back destroys it.
            before.total += last.total;
            before.weight += last.weight;
            before.members.insert(before.members.end(), last.members.begin(), last.members.end());
            stack.pop_back();
        }
    }
    // The members lead each mean back to its score, so the targets stand in the order of the data
    // and not in rank order.
    std::vector<double> targets(data.size());
    for (const Item& item : stack)
        for (std::int32_t p : item.members)
            targets[size_t(p)] = item.total / item.weight;
    return targets;
}

// Runs the function under test on the order and block sizes that rank finds, so that it and the
// reference work from the same ranking and tie blocks.
std::vector<double> regression(const std::vector<double>& data, const std::vector<double>& model, TieApproach ties)
{
    tiedranks::Ranked r = rank(data);
    std::vector<double> targets;
    stats::MonotoneRegression(r.order, r.blockSize, model, ties, targets);
    return targets;
}

// One input with its tie approach; name is shown when a comparison fails.
struct RegressionCase {
    const char* name;
    std::vector<double> data;
    std::vector<double> model;
    TieApproach ties;
    std::vector<double> byHand;  // worked out by hand; empty where only the reference is used
};

// Two cases traced: the tie pair pooled with its neighbour enters as 2, 4, 0; 4 and 0 pool to 2,
// which does not exceed the 2 before it, so all three get 6 / 3 = 2. In the chain of near ties the
// ends differ by .00016 but each step is only .00008, and the three form one block of mean 2,
// which the last score, 0, pulls down to 6 / 4 = 1.5.
const RegressionCase kCases[] = {
    {"already monotone, untied", {1, 2, 3, 4}, {0.5, 1, 2, 7}, TieApproach::Primary, {0.5, 1, 2, 7}},
    {"reversed: one block at the mean", {1, 2, 3, 4}, {4, 3, 2, 1}, TieApproach::Secondary, {2.5, 2.5, 2.5, 2.5}},
    {"one violating pair", {1, 2, 3}, {1, 5, 3}, TieApproach::Primary, {1, 4, 4}},
    {"equal means are pooled", {1, 2, 3}, {2, 2, 5}, TieApproach::Primary, {2, 2, 5}},
    {"secondary tie block of three", {0, 5, 5, 5, 9}, {-1, 1, 2, 6, 10}, TieApproach::Secondary, {-1, 3, 3, 3, 10}},
    {"primary tie block of three", {0, 5, 5, 5, 9}, {-1, 6, 2, 1, 10}, TieApproach::Primary, {-1, 6, 2, 1, 10}},
    {"primary tie pair sorted", {3, 1, 1}, {9, 4, 2}, TieApproach::Primary, {9, 4, 2}},
    {"secondary tie pair shares its mean", {3, 1, 1}, {9, 4, 2}, TieApproach::Secondary, {9, 3, 3}},
    {"tie pair pooled with its neighbour", {3, 1, 1}, {0, 4, 2}, TieApproach::Primary, {2, 2, 2}},
    {"chain of near ties is one block", {1, 1.00008, 1.00016, 2}, {3, 1, 2, 0}, TieApproach::Secondary, {1.5, 1.5, 1.5, 1.5}},
    {"down and up pooling", {1, 2, 3, 4, 5, 6}, {1, 6, 2, 3, 0, 9}, TieApproach::Primary, {}},
    {"mixed ties, primary", {2, 2, 1, 3, 3, 3, 0}, {5, -1, 4, 0, 2, 1, 3}, TieApproach::Primary, {}},
    {"mixed ties, secondary", {2, 2, 1, 3, 3, 3, 0}, {5, -1, 4, 0, 2, 1, 3}, TieApproach::Secondary, {}},
    {"a single score", {7}, {3}, TieApproach::Primary, {3}},
};

}  // namespace

TEST(MonotoneRegression, AgreesWithThePoolAdjacentViolatorsReference)
{
    for (const RegressionCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> got = regression(c.data, c.model, c.ties);
        const std::vector<double> expected = referenceRegression(c.data, c.model, c.ties);
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i], expected[i], 1e-12) << "score " << i;
            // The hand-worked values also guard against an error that the reference and the
            // function might share.
            if (!c.byHand.empty()) {
                EXPECT_NEAR(got[i], c.byHand[i], 1e-12) << "score " << i;
            }
        }
    }
}

TEST(MonotoneRegression, AgreesWithTheReferenceOnRandomCases)
{
    // The fixed seed repeats the same cases on each run with the same library.
    std::mt19937 random(17);
    std::uniform_int_distribution<int> level(0, 5);  // few data values, so many ties
    std::normal_distribution<double> noise(0.0, 1.0);
    for (int trial = 0; trial < 300; ++trial) {
        // Lengths run from 1 to 23, each met at least 13 times in the 300 trials.
        const size_t n = size_t(1 + trial % 23);
        std::vector<double> data(n), model(n);
        for (size_t i = 0; i < n; ++i) {
            data[i] = level(random);
            model[i] = noise(random);
        }
        for (TieApproach ties : {TieApproach::Primary, TieApproach::Secondary}) {
            const std::vector<double> got = regression(data, model, ties);
            const std::vector<double> expected = referenceRegression(data, model, ties);
            for (size_t i = 0; i < n; ++i)
                ASSERT_NEAR(got[i], expected[i], 1e-12) << "trial " << trial << " score " << i;
        }
    }
}

TEST(MonotoneRegression, ShellSortOrdersAPartOfTheIndex)
{
    // The second and third arguments are the first rank and the number of ranks. Sorting ranks 1
    // to 5 must leave the entries 0 and 6 at the ends in place, though their values 9 and 6 are
    // out of order there.
    const std::vector<double> values = {9, 4, 7, 1, 8, 2, 6};
    std::vector<std::int32_t> order = {0, 1, 2, 3, 4, 5, 6};
    stats::ShellSortIndex(order, 1, 5, values);  // ranks 1..5 hold 4, 7, 1, 8, 2
    EXPECT_EQ(order, (std::vector<std::int32_t>{0, 3, 5, 1, 2, 4, 6}));
    stats::ShellSortIndex(order, 0, 7, values);
    EXPECT_EQ(order, (std::vector<std::int32_t>{3, 5, 1, 6, 2, 4, 0}));
}

TEST(MonotoneRegression, MinValueGivesTheFirstOfEqualArguments)
{
    EXPECT_EQ(stats::MinValue(1, 0.5), 0.5);
    EXPECT_EQ(stats::MinValue(0.5, 1), 0.5);
    // The two zeros compare equal, so only the sign bit tells which argument came back.
    EXPECT_FALSE(std::signbit(stats::MinValue(0.0, -0.0)));
    EXPECT_TRUE(std::signbit(stats::MinValue(-0.0, 0.0)));
}
