#include "programs/lisketh/engine/groupsums.h"

#include "platform/basicerror.h"

#include <algorithm>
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

// Sums of several values at once, added term by term.
template <int count>
struct Sums {
    double v[count] = {};
    Sums& operator+=(const Sums& other)
    {
        for (int i = 0; i < count; ++i)
            v[i] += other.v[i];
        return *this;
    }
};

// The sums of term(x) over a group's scores, and of step(i) over the
// groups. Long sums are the time of this file: each is taken in two lanes
// (even and odd scores, even and odd groups) so that its additions do not
// wait on one another.
template <int count, class Term>
Sums<count> overScores(const std::vector<double>& group, Term term)
{
    Sums<count> even, odd;
    size_t j = 0;
    for (; j + 1 < group.size(); j += 2) {
        even += term(group[j]);
        odd += term(group[j + 1]);
    }
    if (j < group.size())
        even += term(group[j]);
    return even += odd;
}

template <int count, class Step>
Sums<count> overGroups(size_t groups, Step step)
{
    Sums<count> even, odd;
    size_t i = 0;
    for (; i + 1 < groups; i += 2) {
        even += step(i);
        odd += step(i + 1);
    }
    if (i < groups)
        even += step(i);
    return even += odd;
}

// Totals and means, and each group's total of the deviations from the
// first group's mean, in one pass over the scores. A score that is
// infinite or not a number makes its group's total so, as does a total
// beyond the range of doubles: either is an overflow, found from the totals
// without a pass of its own over the scores. The deviations are formed
// again wherever they are needed rather than stored: a design of thousands
// of small groups would otherwise spend most of its time allocating them.
void collectTotals(const GroupScores& groups, GroupSums& s)
{
    const size_t k = groups.size();
    const std::vector<double>& first = groups[0];
    const double reference = overScores<1>(first, [](double x) { return Sums<1>{{x}}; }).v[0] / double(first.size());
    s.reference = reference;
    s.sizes.resize(k);
    s.totals.resize(k);
    s.means.resize(k);
    s.deviationTotals.resize(k);
    s.deviationMagnitudes.resize(k);
    long long count = 0;
    const double grandTotal = overGroups<1>(k, [&](size_t i) {
        const std::vector<double>& group = groups[i];
        const Sums<3> sums = overScores<3>(group, [reference](double x) {
            const double d = x - reference;
            return Sums<3>{{x, d, std::fabs(d)}};
        });
        s.sizes[i] = int(group.size());
        s.totals[i] = sums.v[0];
        s.means[i] = sums.v[0] / double(group.size());
        s.deviationTotals[i] = sums.v[1];
        s.deviationMagnitudes[i] = sums.v[2];
        count += (long long)group.size();
        return Sums<1>{{sums.v[0]}};
    }).v[0];
    s.scoreCount = count;
    for (double total : s.totals) {
        if (!std::isfinite(total))
            throw BasicError(BasicError::Overflow);
    }
    if (!std::isfinite(grandTotal))
        throw BasicError(BasicError::Overflow);
}

// The treatments' deviations in one block, for the subjects' sums here and
// each comparison's error term later.
void keepDeviations(const GroupScores& groups, GroupSums& s)
{
    s.deviations.reserve(size_t(s.scoreCount));
    for (const std::vector<double>& group : groups) {
        for (double x : group)
            s.deviations.push_back(x - s.reference);
    }
}

void partitionSums(const GroupScores& groups, GroupSums& s)
{
    const size_t k = s.sizes.size();
    const double all = overGroups<1>(k, [&s](size_t i) { return Sums<1>{{s.deviationTotals[i]}}; }).v[0];
    const double grand = all / double(s.scoreCount);
    const double reference = s.reference;
    // Groups mostly share their size: the divisions are made once a size.
    Reciprocal perScore;
    const Sums<3> sums = overGroups<3>(k, [&](size_t i) {
        const double mean = s.deviationTotals[i] * perScore.of(s.sizes[i]);
        // The squares about the group's mean, and the group's share of the
        // squares about the grand mean from them: with r the sum of the
        // deviations from the group mean (zero but for rounding),
        // sum (d - grand)^2 = sum (d - mean)^2 + 2 (mean - grand) r
        // + n (mean - grand)^2, every term formed without cancellation and
        // the whole never below 0.
        const Sums<2> squares = overScores<2>(groups[i], [reference, mean](double x) {
            const double e = x - reference - mean;
            return Sums<2>{{e * e, e}};
        });
        const double shift = mean - grand;
        const double between = s.sizes[i] * shift * shift;
        const double total = std::max(0.0, squares.v[0] + 2.0 * shift * squares.v[1] + between);
        return Sums<3>{{between, squares.v[0], total}};
    });
    s.ssBetween = sums.v[0];
    s.ssWithin = sums.v[1];
    s.ssTotal = sums.v[2];
    if (s.design != Design::RepeatedMeasures)
        return;
    // Subjects and the residual, each from its own deviations:
    // x - subject mean - treatment mean + grand mean.
    keepDeviations(groups, s);
    s.ssWithin = 0.0;
    const size_t n = size_t(s.sizes[0]);
    for (size_t subject = 0; subject < n; ++subject) {
        double total = 0.0;
        for (size_t i = 0; i < k; ++i)
            total += s.deviations[i * n + subject];
        const double mean = total / double(k);
        s.ssSubjects += double(k) * (mean - grand) * (mean - grand);
        for (size_t i = 0; i < k; ++i) {
            const double r = s.deviations[i * n + subject] - mean - s.deviationTotals[i] / double(n) + grand;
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
    partitionSums(groups, s);
    return s;
}

}  // namespace lisketh
