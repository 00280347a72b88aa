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
        for (double x : group) {
            if (!std::isfinite(x))
                throw BasicError(BasicError::Overflow);
        }
    }
}

// Totals and means, and each group's total and magnitude of the deviations
// from the first pass's grand mean. The sums run in locals: added straight
// into the members they would be stored and read back for every score.
void collectTotals(const GroupScores& groups, GroupSums& s)
{
    const size_t k = groups.size();
    s.sizes.resize(k);
    s.totals.resize(k);
    s.means.resize(k);
    double grandTotal = 0.0;
    long long count = 0;
    for (size_t i = 0; i < k; ++i) {
        double total = 0.0;
        for (double x : groups[i])
            total += x;
        const size_t n = groups[i].size();
        s.sizes[i] = int(n);
        s.totals[i] = total;
        s.means[i] = total / double(n);
        count += (long long)n;
        grandTotal += total;
    }
    s.scoreCount = count;
    const double reference = grandTotal / double(count);
    s.reference = reference;
    s.deviationTotals.resize(k);
    s.deviationMagnitudes.resize(k);
    for (size_t i = 0; i < k; ++i) {
        double total = 0.0, magnitude = 0.0;
        for (double x : groups[i]) {
            total += x - reference;
            magnitude += std::fabs(x - reference);
        }
        s.deviationTotals[i] = total;
        s.deviationMagnitudes[i] = magnitude;
    }
}

// Repeated measures: the deviations kept for the comparisons' error terms,
// treatment after treatment.
void keepDeviations(const GroupScores& groups, GroupSums& s)
{
    s.deviations.reserve(size_t(s.scoreCount));
    for (const std::vector<double>& group : groups)
        for (double x : group)
            s.deviations.push_back(x - s.reference);
}

// Subjects and the residual, each from its own deviations:
// x - subject mean - treatment mean + grand mean.
void partitionSubjects(GroupSums& s, double grand)
{
    s.ssWithin = 0.0;
    const size_t k = s.sizes.size();
    const size_t n = size_t(s.sizes[0]);
    for (size_t subject = 0; subject < n; ++subject) {
        double total = 0.0;
        for (size_t i = 0; i < k; ++i)
            total += s.subjectDeviation(i, subject);
        const double mean = total / double(k);
        s.ssSubjects += double(k) * (mean - grand) * (mean - grand);
        for (size_t i = 0; i < k; ++i) {
            const double r = s.subjectDeviation(i, subject) - mean - s.deviationTotals[i] / double(n) + grand;
            s.ssSubjectsByTreatments += r * r;
        }
    }
}

void partitionSums(const GroupScores& groups, GroupSums& s)
{
    double all = 0.0;
    for (double t : s.deviationTotals)
        all += t;
    const double grand = all / double(s.scoreCount);
    const double reference = s.reference;
    double between = 0.0, within = 0.0, total = 0.0;
    for (size_t i = 0; i < groups.size(); ++i) {
        const double mean = s.deviationTotals[i] / s.sizes[i];
        between += s.sizes[i] * (mean - grand) * (mean - grand);
        for (double x : groups[i]) {
            const double d = x - reference;
            within += (d - mean) * (d - mean);
            total += (d - grand) * (d - grand);
        }
    }
    s.ssBetween = between;
    s.ssWithin = within;
    s.ssTotal = total;
    if (s.design == Design::RepeatedMeasures)
        partitionSubjects(s, grand);
}

}  // namespace

GroupSums ComputeGroupSums(const GroupScores& groups, Design design)
{
    checkGroups(groups, design);
    GroupSums s;
    s.design = design;
    collectTotals(groups, s);
    if (design == Design::RepeatedMeasures)
        keepDeviations(groups, s);
    partitionSums(groups, s);
    return s;
}

}  // namespace lisketh
