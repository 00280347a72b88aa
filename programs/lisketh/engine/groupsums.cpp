#include "programs/lisketh/engine/groupsums.h"

#include "platform/basicerror.h"

#include <cmath>

namespace lisketh {

namespace {

// "Invalid procedure call or argument".
constexpr int kInvalidScores = 5;

void checkGroups(const GroupScores& groups, Design design)
{
    if (groups.size() < 2)
        throw BasicError(kInvalidScores);
    for (const std::vector<double>& group : groups) {
        if (group.empty())
            throw BasicError(kInvalidScores);
        if (design == Design::RepeatedMeasures && group.size() != groups[0].size())
            throw BasicError(kInvalidScores);
    }
}

// Totals and means, and the deviations from the first pass's grand mean.
// A score that is infinite or not a number makes its group's total so, as
// does a total beyond the range of doubles: either is an overflow, found
// from the totals without a pass of its own over the scores.
void collectTotals(const GroupScores& groups, GroupSums& s)
{
    double grandTotal = 0.0;
    for (const std::vector<double>& group : groups) {
        double total = 0.0;
        for (double x : group)
            total += x;
        if (!std::isfinite(total))
            throw BasicError(BasicError::Overflow);
        s.sizes.push_back(int(group.size()));
        s.totals.push_back(total);
        s.means.push_back(total / double(group.size()));
        s.scoreCount += (long long)group.size();
        grandTotal += total;
    }
    if (!std::isfinite(grandTotal))
        throw BasicError(BasicError::Overflow);
    s.reference = grandTotal / double(s.scoreCount);
    for (const std::vector<double>& group : groups) {
        std::vector<double> deviation(group.size());
        double total = 0.0, magnitude = 0.0;
        for (size_t j = 0; j < group.size(); ++j) {
            const double d = group[j] - s.reference;
            deviation[j] = d;
            total += d;
            magnitude += std::fabs(d);
        }
        s.deviations.push_back(std::move(deviation));
        s.deviationTotals.push_back(total);
        s.deviationMagnitudes.push_back(magnitude);
    }
}

void partitionSums(GroupSums& s)
{
    double all = 0.0;
    for (double t : s.deviationTotals)
        all += t;
    const double grand = all / double(s.scoreCount);
    for (size_t i = 0; i < s.sizes.size(); ++i) {
        const double mean = s.deviationTotals[i] / s.sizes[i];
        s.ssBetween += s.sizes[i] * (mean - grand) * (mean - grand);
        for (double d : s.deviations[i]) {
            s.ssWithin += (d - mean) * (d - mean);
            s.ssTotal += (d - grand) * (d - grand);
        }
    }
    if (s.design != Design::RepeatedMeasures)
        return;
    // Subjects and the residual, each from its own deviations:
    // x - subject mean - treatment mean + grand mean.
    s.ssWithin = 0.0;
    const size_t k = s.sizes.size();
    const size_t n = size_t(s.sizes[0]);
    for (size_t subject = 0; subject < n; ++subject) {
        double total = 0.0;
        for (size_t i = 0; i < k; ++i)
            total += s.deviations[i][subject];
        const double mean = total / double(k);
        s.ssSubjects += double(k) * (mean - grand) * (mean - grand);
        for (size_t i = 0; i < k; ++i) {
            const double r = s.deviations[i][subject] - mean - s.deviationTotals[i] / double(n) + grand;
            s.ssSubjectsByTreatments += r * r;
        }
    }
}

}  // namespace

GroupSums ComputeGroupSums(const GroupScores& groups, Design design)
{
    checkGroups(groups, design);
    GroupSums s;
    s.design = design;
    collectTotals(groups, s);
    partitionSums(s);
    return s;
}

}  // namespace lisketh
