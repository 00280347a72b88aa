/*
 * Turns the raw scores of independent groups into the statistics that the analysis of variance and
 * the group-means display rest on. The groups are checked first, then described, and the
 * confidence intervals come last because they read the sizes, means and SDs already stored. One
 * GroupStatistics object is filled step by step along the way.
 */
#include "programs/darrowin/engine/groupstatistics.h"

#include "common/stats/tcritical.h"

#include "platform/basicerror.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace darrowin {

namespace {

// "Invalid procedure call or argument".
constexpr int kInvalidCall = 5;

// Two scores per group keep the divisor n - 1 above zero, and two groups do the same for the k - 1
// between-groups degrees of freedom used later.
void checkGroups(const GroupScores& groups)
{
    if (groups.size() < 2)
        throw BasicError(kInvalidCall);
    for (const std::vector<double>& group : groups) {
        if (group.size() < 2)
            throw BasicError(kInvalidCall);
    }
}

// Means, within-group sums of squares and SDs, each group in two passes.
void describeGroups(const GroupScores& groups, GroupStatistics& s)
{
    // Appends to and adds into s, so s must arrive freshly constructed. Groups {1, 3} and {5, 7}
    // give means 2 and 6, a within sum of 4, a grand mean of 16 / 4 = 4 and a between sum of 2 * 4
    // + 2 * 4 = 16.
    double grandTotal = 0.0;
    double reciprocals = 0.0;
    for (const std::vector<double>& group : groups) {
        const int n = int(group.size());
        double total = 0.0;
        for (double x : group)
            total += x;
        const double mean = total / n;
        double squares = 0.0;
        for (double x : group)
            squares += (x - mean) * (x - mean);
        const double variance = squares / (n - 1);
        s.sizes.push_back(n);
        s.means.push_back(mean);
        // The comparison is also false for NaN, which therefore gives an SD of 0.
        s.sds.push_back(variance > 0.0 ? std::sqrt(variance) : 0.0);
        s.ssWithin += squares;
        grandTotal += total;
        reciprocals += 1.0 / n;
        s.scoreCount += n;
    }
    s.grandMean = grandTotal / double(s.scoreCount);
    s.harmonicMeanN = double(groups.size()) / reciprocals;
    // Needs its own loop, since the grand mean is known only once every group has been added.
    for (size_t j = 0; j < groups.size(); ++j) {
        const double deviation = s.means[j] - s.grandMean;
        s.ssBetween += s.sizes[j] * deviation * deviation;
    }
}

// The intervals at one level, and their lowest and highest limits. Groups
// of one size share their t point, which is worked out once.
void intervals(const GroupStatistics& s, double level, std::vector<Interval>& limits, Interval& range)
{
    limits.clear();
    std::map<int, double> tPoints;
    for (size_t j = 0; j < s.means.size(); ++j) {
        const int df = s.sizes[j] - 1;
        auto point = tPoints.find(df);
        if (point == tPoints.end())
            point = tPoints.emplace(df, stats::TCritical(level, df)).first;
        // Uses the group's own SD rather than a pooled one; an SD of 0 gives an interval of no
        // width.
        const double halfWidth = s.sds[j] / std::sqrt(double(s.sizes[j])) * point->second;
        const Interval limit{s.means[j] - halfWidth, halfWidth + s.means[j]};
        limits.push_back(limit);
        // The first group replaces the range outright; otherwise the default 0 to 0 would pull
        // zero into it.
        range = j == 0 ? limit : Interval{std::min(range.lower, limit.lower), std::max(range.upper, limit.upper)};
    }
}

}  // namespace

GroupStatistics ComputeGroupStatistics(const GroupScores& groups)
{
    checkGroups(groups);
    GroupStatistics s;
    describeGroups(groups, s);
    intervals(s, 0.95, s.limits95, s.range95);
    intervals(s, 0.99, s.limits99, s.range99);
    return s;
}

}  // namespace darrowin
