// The group sums against the hand-worked data sets of comparisondata.h,
// and the relations every sum of squares obeys: multiplying the scores by c
// multiplies them by c^2, adding a constant changes none of them.

#include "programs/lisketh/engine/groupsums.h"

#include "comparisondata.h"

#include "tests/support/errornumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

namespace {

using namespace lisketh;

TEST(GroupSums, IndependentGroupsOfUnequalSizes)
{
    const GroupSums s = ComputeGroupSums(testdata::unequalGroups(), Design::IndependentGroups);
    EXPECT_EQ(s.sizes, (std::vector<int>{3, 5, 4}));
    EXPECT_EQ(s.totals, (std::vector<double>{12, 25, 32}));
    EXPECT_EQ(s.means, (std::vector<double>{4, 5, 8}));
    EXPECT_EQ(s.scoreCount, 12);
    EXPECT_NEAR(s.ssBetween, 32.25, 1e-12);
    EXPECT_NEAR(s.ssWithin, 62, 1e-12);
    EXPECT_NEAR(s.ssTotal, 94.25, 1e-12);
}

TEST(GroupSums, RepeatedMeasuresSplitSubjectsFromTheResidual)
{
    const GroupSums s = ComputeGroupSums(testdata::repeatedTreatments(), Design::RepeatedMeasures);
    EXPECT_EQ(s.means, (std::vector<double>{2, 4, 6}));
    EXPECT_NEAR(s.ssBetween, 32, 1e-12);
    EXPECT_NEAR(s.ssTotal, 46, 1e-12);
    EXPECT_NEAR(s.ssSubjects, 26.0 / 3.0, 1e-12);
    EXPECT_NEAR(s.ssSubjectsByTreatments, 16.0 / 3.0, 1e-12);
}

TEST(GroupSums, AllScoresEqualGiveZeroSumsAndExactMeans)
{
    const GroupSums s = ComputeGroupSums({{7.25, 7.25}, {7.25, 7.25}}, Design::RepeatedMeasures);
    EXPECT_EQ(s.means, (std::vector<double>{7.25, 7.25}));
    EXPECT_EQ(s.totals, (std::vector<double>{14.5, 14.5}));
    EXPECT_EQ(s.ssBetween, 0.0);
    EXPECT_EQ(s.ssTotal, 0.0);
    EXPECT_EQ(s.ssSubjects, 0.0);
    EXPECT_EQ(s.ssSubjectsByTreatments, 0.0);
}

// Scores times 1e-30 ... 1e30 give the sums times the square; scores moved
// up by a million (exact in binary: k / 64 + 1e6) give the same sums to
// the last digits, where sum x^2 - G^2 / N would keep none of them.
TEST(GroupSums, ScaleAndOffsetOfTheScores)
{
    for (Design design : {Design::IndependentGroups, Design::RepeatedMeasures}) {
        const GroupScores base = design == Design::RepeatedMeasures ? testdata::repeatedTreatments()
                                                                    : testdata::unequalGroups();
        const GroupSums unit = ComputeGroupSums(base, design);
        for (double scale : {1e-30, 1e-6, 1e6, 1e30}) {
            SCOPED_TRACE(scale);
            GroupScores scaled = base;
            for (auto& group : scaled)
                for (double& x : group)
                    x *= scale;
            const GroupSums s = ComputeGroupSums(scaled, design);
            const double square = scale * scale;
            EXPECT_NEAR(s.ssBetween / (unit.ssBetween * square), 1.0, 1e-13);
            EXPECT_NEAR(s.ssTotal / (unit.ssTotal * square), 1.0, 1e-13);
            if (design == Design::RepeatedMeasures) {
                EXPECT_NEAR(s.ssSubjects / (unit.ssSubjects * square), 1.0, 1e-13);
                EXPECT_NEAR(s.ssSubjectsByTreatments / (unit.ssSubjectsByTreatments * square), 1.0, 1e-13);
            } else {
                EXPECT_NEAR(s.ssWithin / (unit.ssWithin * square), 1.0, 1e-13);
            }
        }
        GroupScores moved = base;
        for (auto& group : moved)
            for (double& x : group)
                x = x / 64.0 + 1e6;
        const GroupSums s = ComputeGroupSums(moved, design);
        const double square = 1.0 / 4096.0;
        EXPECT_NEAR(s.ssBetween / (unit.ssBetween * square), 1.0, 1e-13);
        EXPECT_NEAR(s.ssTotal / (unit.ssTotal * square), 1.0, 1e-13);
        EXPECT_NEAR(s.means[0], unit.means[0] / 64.0 + 1e6, 1e-9);
    }
}

// The most groups a design holds, 8176 of 2, near a million: group i holds
// 1e6 + i/64 -+ 1/4 (every score exact in binary). Closed forms: within,
// 8176 x 2 x (1/4)^2 = 1022; between, 2 (1/64)^2 sum (i - mean i)^2
// = 2 / 4096 x k (k^2 - 1) / 12; the total their sum.
TEST(GroupSums, ThousandsOfSmallGroupsNearAMillionKeepTheirDigits)
{
    const int k = 8176;
    GroupScores groups;
    for (int i = 0; i < k; ++i)
        groups.push_back({1e6 + i / 64.0 - 0.25, 1e6 + i / 64.0 + 0.25});
    const GroupSums s = ComputeGroupSums(groups, Design::IndependentGroups);
    const double between = 2.0 / 4096.0 * double(k) * (double(k) * k - 1.0) / 12.0;
    EXPECT_NEAR(s.ssWithin / 1022.0, 1.0, 1e-12);
    EXPECT_NEAR(s.ssBetween / between, 1.0, 1e-12);
    EXPECT_NEAR(s.ssTotal / (between + 1022.0), 1.0, 1e-12);
    EXPECT_EQ(s.means[k - 1], 1e6 + (k - 1) / 64.0);
    EXPECT_EQ(s.scoreCount, 2 * k);
}

// Every group size from 1 to 9, in an order where groups of one to three
// scores come both beside a group of their own size and beside others, and
// an odd number of groups: each way of summing a group (one to three scores
// alone or two such groups side by side, four lanes, four lanes with one to
// three left over) is taken. The reference is the textbook two-pass form
// in long double: means first, then the squares about them. Scores near a
// thousand with small irregular parts, so that a sum that dropped, doubled
// or misplaced one score would show.
TEST(GroupSums, EveryGroupSizeAgreesWithTheTwoPassSums)
{
    const int sizes[] = {2, 3, 3, 2, 2, 1, 1, 1, 5, 3, 3, 3, 9, 4, 6, 7, 8, 2, 1};
    GroupScores groups;
    for (size_t g = 0; g < std::size(sizes); ++g) {
        std::vector<double> group;
        for (int j = 0; j < sizes[g]; ++j)
            group.push_back(1000.0 + 0.37 * ((sizes[g] * 7 + int(g) * 3 + j * j * 5) % 11) - 0.9 * j + 0.1 * g);
        groups.push_back(group);
    }
    long double all = 0.0L;
    long long count = 0;
    for (const std::vector<double>& group : groups) {
        for (double x : group) {
            all += x;
            ++count;
        }
    }
    const long double grand = all / count;
    long double within = 0.0L, between = 0.0L, total = 0.0L;
    std::vector<double> means;
    for (const std::vector<double>& group : groups) {
        long double sum = 0.0L;
        for (double x : group)
            sum += x;
        const long double mean = sum / group.size();
        means.push_back(double(sum) / double(group.size()));
        between += group.size() * (mean - grand) * (mean - grand);
        for (double x : group) {
            within += (x - mean) * (x - mean);
            total += (x - grand) * (x - grand);
        }
    }
    const GroupSums s = ComputeGroupSums(groups, Design::IndependentGroups);
    EXPECT_EQ(s.scoreCount, count);
    EXPECT_NEAR(s.ssWithin / double(within), 1.0, 1e-13);
    EXPECT_NEAR(s.ssBetween / double(between), 1.0, 1e-13);
    EXPECT_NEAR(s.ssTotal / double(total), 1.0, 1e-13);
    for (size_t i = 0; i < groups.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.sizes[i], int(groups[i].size()));
        EXPECT_NEAR(s.totals[i] / (means[i] * groups[i].size()), 1.0, 1e-15);
        EXPECT_NEAR(s.means[i] / means[i], 1.0, 1e-15);
        double magnitude = 0.0;
        for (double x : groups[i])
            magnitude += std::fabs(x - s.reference);
        EXPECT_NEAR(s.deviationMagnitudes[i], magnitude, 1e-12 * magnitude);
    }
}

TEST(GroupSums, RefusesDesignsItCannotSum)
{
    EXPECT_EQ(errorNumberOf([] { ComputeGroupSums({{1, 2}}, Design::IndependentGroups); }), 5);
    EXPECT_EQ(errorNumberOf([] { ComputeGroupSums({{1, 2}, {}}, Design::IndependentGroups); }), 5);
    EXPECT_EQ(errorNumberOf([] { ComputeGroupSums({{1, 2}, {3}}, Design::RepeatedMeasures); }), 5);
    EXPECT_EQ(errorNumberOf([] { ComputeGroupSums({{1, NAN}, {3}}, Design::IndependentGroups); }),
              BasicError::Overflow);
    EXPECT_EQ(errorNumberOf([] { ComputeGroupSums({{1, 2}, {3, INFINITY}}, Design::IndependentGroups); }),
              BasicError::Overflow);
    EXPECT_EQ(errorNumberOf([] { ComputeGroupSums({{-INFINITY, INFINITY}, {3}}, Design::IndependentGroups); }),
              BasicError::Overflow);
    // A score that is not a number in a long group, in its lanes and among
    // the scores left over after them.
    EXPECT_EQ(errorNumberOf([] { ComputeGroupSums({{1, 2, NAN, 4}, {3}}, Design::IndependentGroups); }),
              BasicError::Overflow);
    EXPECT_EQ(errorNumberOf([] { ComputeGroupSums({{3}, {1, 2, 3, 4, 5, 6, INFINITY}}, Design::IndependentGroups); }),
              BasicError::Overflow);
    // Finite scores whose total is beyond the range of doubles: no mean,
    // and no sum of squares, could be formed from them.
    EXPECT_EQ(errorNumberOf([] { ComputeGroupSums({{1e308, 1e308}, {3}}, Design::IndependentGroups); }),
              BasicError::Overflow);
    EXPECT_EQ(errorNumberOf([] { ComputeGroupSums({{1e308}, {1e308}}, Design::RepeatedMeasures); }),
              BasicError::Overflow);
    EXPECT_EQ(errorNumberOf([] { ComputeGroupSums({{1}, {3}}, Design::IndependentGroups); }), 0);
}

}  // namespace
