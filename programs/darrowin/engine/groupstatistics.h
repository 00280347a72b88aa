#pragma once
// Per-group statistics of a one-way design of independent groups, and the
// sums of squares its analysis of variance needs.

#include <vector>

namespace darrowin {

// Scores of each group, group 1 first.
using GroupScores = std::vector<std::vector<double>>;

// A confidence interval of a group mean.
struct Interval {
    double lower = 0.0;
    double upper = 0.0;
};

struct GroupStatistics {
    std::vector<int> sizes;          // n_j
    std::vector<double> means;       // M_j
    std::vector<double> sds;         // divisor n_j - 1; 0 when the variance is not above 0
    std::vector<Interval> limits95;  // M_j -+ t(.95, n_j - 1) SD_j / sqrt(n_j)
    std::vector<Interval> limits99;
    Interval range95;                // the lowest lower and the highest upper limit
    Interval range99;
    double harmonicMeanN = 0.0;      // k / sum(1 / n_j)
    long long scoreCount = 0;        // N
    double grandMean = 0.0;
    double ssBetween = 0.0;          // sum n_j (M_j - grand mean)^2
    double ssWithin = 0.0;           // sum over groups of sum (x - M_j)^2
};

// The statistics of `groups` (at least two groups of at least two scores
// each, else BasicError 5). Every total is a double, and the sums of
// squares are taken from deviations about the group and grand means in two
// passes rather than as sum(x^2) - (sum x)^2 / n, which cancels away the
// digits of scores that are large and close together (reaction times near
// 1000 ms): the between and within sums then keep their digits whatever the
// size of the scores, and neither can come out negative.
GroupStatistics ComputeGroupStatistics(const GroupScores& groups);

}  // namespace darrowin
