#include "programs/lisketh/engine/groupsums.h"

#include "platform/basicerror.h"
#include "programs/lisketh/engine/doublepair.h"

#include <algorithm>
#include <cmath>

namespace lisketh {

namespace {

// "Invalid procedure call or argument".
constexpr int kInvalidScores = 5;

// A group without scores is found where each group is summed.
void checkGroups(const GroupScores& groups, Design design)
{
    if (groups.size() < 2)
        throw BasicError(kInvalidScores);
    if (design != Design::RepeatedMeasures)
        return;
    for (const std::vector<double>& group : groups) {
        if (group.size() != groups[0].size())
            throw BasicError(kInvalidScores);
    }
}

// One group's sums, taken while its scores are at hand (V = double), or
// two groups' side by side (V = DoublePair): its total, the total and
// magnitude of its deviations d = x - reference, and the sums of the
// squares and of the deviations e = d - mean about its own mean
// (mean = deviation total / n, close enough for a centre).
template <class V>
struct GroupPass {
    V total{};
    V deviation{};
    V magnitude{};
    V mean{};      // of the deviations
    V squares{};   // sum e^2
    V residual{};  // sum e: zero but for the rounding of the mean
};

// A group of one to three scores, score(j) its j-th, summed in order from
// its first score. Inlined with its size known, it leaves no loop to count.
template <class V, class Score>
[[gnu::always_inline]] inline GroupPass<V> passOverShort(Score score, size_t n, V reference, V perScore)
{
    GroupPass<V> pass;
    pass.total = score(0);
    pass.deviation = score(0) - reference;
    pass.magnitude = Magnitude(pass.deviation);
    for (size_t j = 1; j < n; ++j) {
        const V d = score(j) - reference;
        pass.total += score(j);
        pass.deviation += d;
        pass.magnitude += Magnitude(d);
    }
    pass.mean = pass.deviation * perScore;
    pass.residual = score(0) - reference - pass.mean;
    pass.squares = pass.residual * pass.residual;
    for (size_t j = 1; j < n; ++j) {
        const V e = score(j) - reference - pass.mean;
        pass.squares += e * e;
        pass.residual += e;
    }
    return pass;
}

// Four running sums, score j in lane j mod 4 (lanes 0 and 1 in one pair,
// 2 and 3 in the other), added pairwise at the end. Long sums are the time
// of this file: four lanes let the additions of neighbouring scores go side
// by side rather than wait on one another.
struct Lanes {
    DoublePair low = {0.0, 0.0};
    DoublePair high = {0.0, 0.0};
    double sum() const { return (low[0] + low[1]) + (high[0] + high[1]); }
};

// A group of four scores or more, four lanes at a time, the last n mod 4
// scores summed in order and added last. A call of its own, whose cost is
// shared by its scores, leaves the visit of the groups its registers.
[[gnu::noinline]] GroupPass<double> passOverLong(const double* x, size_t n, double reference, double perScore)
{
    const DoublePair from = {reference, reference};
    Lanes total, deviation, magnitude;
    size_t j = 0;
    for (; j + 4 <= n; j += 4) {
        const DoublePair low = PairAt(x + j), high = PairAt(x + j + 2);
        const DoublePair dLow = low - from, dHigh = high - from;
        total.low += low;
        total.high += high;
        deviation.low += dLow;
        deviation.high += dHigh;
        magnitude.low += Magnitude(dLow);
        magnitude.high += Magnitude(dHigh);
    }
    double restTotal = 0.0, restDeviation = 0.0, restMagnitude = 0.0;
    for (size_t rest = j; rest < n; ++rest) {
        const double d = x[rest] - reference;
        restTotal += x[rest];
        restDeviation += d;
        restMagnitude += std::fabs(d);
    }
    GroupPass<double> pass;
    pass.total = total.sum() + restTotal;
    pass.deviation = deviation.sum() + restDeviation;
    pass.magnitude = magnitude.sum() + restMagnitude;
    pass.mean = pass.deviation * perScore;
    const DoublePair mean = {pass.mean, pass.mean};
    Lanes squares, residual;
    for (j = 0; j + 4 <= n; j += 4) {
        const DoublePair eLow = PairAt(x + j) - from - mean, eHigh = PairAt(x + j + 2) - from - mean;
        squares.low += eLow * eLow;
        squares.high += eHigh * eHigh;
        residual.low += eLow;
        residual.high += eHigh;
    }
    double restSquares = 0.0, restResidual = 0.0;
    for (; j < n; ++j) {
        const double e = x[j] - reference - pass.mean;
        restSquares += e * e;
        restResidual += e;
    }
    pass.squares = squares.sum() + restSquares;
    pass.residual = residual.sum() + restResidual;
    return pass;
}

// One group of any size. Inlined into the visit of the groups: a call would
// put the sums over the groups out to memory once a group, the most of the
// time for small groups.
[[gnu::always_inline]] inline GroupPass<double> passOver(const std::vector<double>& group, double reference,
                                                         double perScore)
{
    const double* x = group.data();
    const auto score = [x](size_t j) { return x[j]; };
    switch (group.size()) {
    case 0:
        throw BasicError(kInvalidScores);
    case 1:
        return passOverShort(score, 1, reference, perScore);
    case 2:
        return passOverShort(score, 2, reference, perScore);
    case 3:
        return passOverShort(score, 3, reference, perScore);
    default:
        return passOverLong(x, group.size(), reference, perScore);
    }
}

// Two neighbouring groups of the same size, one to three scores, side by
// side: designs of thousands of groups are designs of pairs and triples,
// and two of them take little more time than one.
[[gnu::always_inline]] inline GroupPass<DoublePair> passOverTwo(const double* first, const double* second,
                                                                size_t n, double reference, double perScore)
{
    const auto score = [first, second](size_t j) { return DoublePair{first[j], second[j]}; };
    const DoublePair from = {reference, reference}, per = {perScore, perScore};
    switch (n) {
    case 1:
        return passOverShort(score, 1, from, per);
    case 2:
        return passOverShort(score, 2, from, per);
    default:
        return passOverShort(score, 3, from, per);
    }
}

void put(std::vector<double>& to, size_t i, double value)
{
    to[i] = value;
}

void put(std::vector<double>& to, size_t i, DoublePair value)
{
    PutPair(to.data() + i, value);
}

// The sums over the groups of one kind of visit.
template <class V>
struct GroupTotals {
    V grand{};
    V all{};
    V within{};
    V meanResidual{};
    V residuals{};

    // Group i's figures (V = double), or groups i and i + 1's
    // (V = DoublePair), kept and added in.
    void add(GroupSums& s, size_t i, size_t size, const GroupPass<V>& pass)
    {
        put(s.totals, i, pass.total);
        put(s.means, i, pass.total / (V{} + double(size)));
        put(s.deviationTotals, i, pass.deviation);
        put(s.deviationMagnitudes, i, pass.magnitude);
        grand += pass.total;
        all += pass.deviation;
        within += pass.squares;
        meanResidual += pass.mean * pass.residual;
        residuals += pass.residual;
    }
};

double sumOf(double one, DoublePair two)
{
    return one + (two[0] + two[1]);
}

// Every sum of the independent groups in one visit to each group. With
// shift = mean - grand for a group's mean of deviations and the grand mean
// of them, and r its sum of e,
//   sum (d - grand)^2 = sum e^2 + 2 shift r + n shift^2,
// so the total sum of squares is the within-groups one, plus the
// between-groups one, plus 2 sum shift r (which only the rounding of the
// means makes other than 0), every term formed without cancellation. The
// last is taken as 2 (sum mean r - grand sum r), so that the grand mean is
// needed only after the visit, in one pass over the groups' means.
//
// A score that is infinite or not a number makes its group's total so, as
// does a total beyond the range of doubles: either makes the grand total
// not finite (no sum of finite totals goes back from an infinity or a
// non-number), so that one test finds every overflow without a pass of its
// own over the scores. Gives the grand mean of the deviations.
double sumGroups(const GroupScores& groups, GroupSums& s)
{
    const size_t k = groups.size();
    const double reference = passOver(groups[0], 0.0, 0.0).total / double(groups[0].size());
    s.reference = reference;
    s.sizes.resize(k);
    s.totals.resize(k);
    s.means.resize(k);
    s.deviationTotals.resize(k);
    s.deviationMagnitudes.resize(k);
    // Groups mostly share their size: the divisions are made once a size.
    Reciprocal perScore;
    GroupTotals<double> one;
    GroupTotals<DoublePair> two;
    long long count = 0;
    for (size_t i = 0; i < k;) {
        const size_t size = groups[i].size();
        const double per = perScore.of(int(size));
        s.sizes[i] = int(size);
        if (size - 1 < 3 && i + 1 < k && groups[i + 1].size() == size) {
            two.add(s, i, size, passOverTwo(groups[i].data(), groups[i + 1].data(), size, reference, per));
            s.sizes[i + 1] = int(size);
            count += 2 * (long long)size;
            i += 2;
        } else {
            one.add(s, i, size, passOver(groups[i], reference, per));
            count += (long long)size;
            i += 1;
        }
    }
    if (!std::isfinite(sumOf(one.grand, two.grand)))
        throw BasicError(BasicError::Overflow);
    s.scoreCount = count;
    const double grand = sumOf(one.all, two.all) / double(count);
    // The between-groups sum of squares, even and odd groups side by side.
    const int* sizes = s.sizes.data();
    const double* deviations = s.deviationTotals.data();
    const auto betweenTerm = [grand](auto n, auto per, auto deviation) {
        const auto shift = deviation * per - grand;
        return n * shift * shift;
    };
    DoublePair betweenPair = {0.0, 0.0};
    size_t i = 0;
    for (; i + 1 < k; i += 2) {
        betweenPair += betweenTerm(DoublePair{double(sizes[i]), double(sizes[i + 1])},
                                   DoublePair{perScore.of(sizes[i]), perScore.of(sizes[i + 1])},
                                   PairAt(deviations + i));
    }
    const double last = i < k ? betweenTerm(double(sizes[i]), perScore.of(sizes[i]), deviations[i]) : 0.0;
    const double between = sumOf(last, betweenPair);
    const double within = sumOf(one.within, two.within);
    const double rounding = sumOf(one.meanResidual, two.meanResidual) - grand * sumOf(one.residuals, two.residuals);
    s.ssBetween = between;
    s.ssWithin = within;
    s.ssTotal = std::max(0.0, within + 2.0 * rounding + between);
    return grand;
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

// Repeated measures: subjects and the residual, each from its own
// deviations: x - subject mean - treatment mean + grand mean.
void subjectSums(const GroupScores& groups, GroupSums& s, double grand)
{
    const size_t k = s.sizes.size();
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
    const double grand = sumGroups(groups, s);
    if (design == Design::RepeatedMeasures)
        subjectSums(groups, s, grand);
    return s;
}

}  // namespace lisketh
