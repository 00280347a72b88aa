/*
 * Checks, computes and ranks score transformations in memory. CheckTransformation judges the
 * scores by the domain rules alone and changes nothing. ApplyTransformation does not call it: it
 * computes the results into a separate vector and moves them over the scores only once every one
 * has passed the range test. Ranking depends on the whole set of scores, so it goes through
 * RankScores, while the other kinds are worked out score by score.
 */
#include "common/dataentry/transformations.h"

#include "common/dataentry/scoretext.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

bool isWhole(double c)
{
    return std::floor(c) == c;
}

double transformed(Transformation kind, double x, double c)
{
    switch (kind) {
    case Transformation::Logarithm: return std::log(x);
    case Transformation::Arcsin: return 2.0 * std::asin(x);
    case Transformation::AddConstant: return x + c;
    case Transformation::MultiplyByConstant: return x * c;
    case Transformation::RaiseToPower: return std::pow(x, c);
    // A rank cannot be had from one score, so this kind falls through and x comes back unchanged;
    // ApplyTransformation sends it to RankScores instead.
    case Transformation::RankOrder: break;
    }
    return x;
}

}  // namespace

TransformationRefusal CheckTransformation(Transformation kind, const std::vector<double>& scores,
                                          double constant)
{
    for (double x : scores) {
        switch (kind) {
        case Transformation::Logarithm:
            // Written as a negation so that NaN, which fails every comparison, is refused too.
            if (!(x > 0))
                return TransformationRefusal::NotPositive;
            break;
        case Transformation::Arcsin:
            if (!(x >= 0 && x <= 1))
                return TransformationRefusal::OutsideZeroToOne;
            break;
        case Transformation::RaiseToPower:
            if (x < 0 && !isWhole(constant))
                return TransformationRefusal::NegativeBaseFraction;
            break;
        default:
            break;
        }
    }
    // Zeros are looked for only after the loop above, so scores 0 and -2 to the power -0.5 report
    // NegativeBaseFraction, although the 0 comes first.
    if (kind == Transformation::RaiseToPower && constant < 0)
        for (double x : scores)
            if (x == 0)
                return TransformationRefusal::ZeroToNegativePower;
    return TransformationRefusal::None;
}

bool ApplyTransformation(Transformation kind, std::vector<double>& scores, double constant)
{
    std::vector<double> results;
    if (kind == Transformation::RankOrder) {
        results = RankScores(scores);
    } else {
        results.reserve(scores.size());
        for (double x : scores)
            results.push_back(transformed(kind, x, constant));
    }
    // An unchecked domain error ends here as well: the logarithm of 0 is minus infinity, and the
    // scores are still untouched.
    for (double y : results)
        if (!std::isfinite(y) || std::fabs(y) > kLargestScore)
            return false;
    scores = std::move(results);
    return true;
}

std::vector<double> RankScores(const std::vector<double>& scores)
{
    std::vector<size_t> order(scores.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Sorts positions rather than scores, so that each rank can be written back to its score's own
    // place.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return scores[a] < scores[b]; });
    std::vector<double> ranks(scores.size());
    for (size_t first = 0; first < order.size();) {
        size_t last = first;
        // For 5, 3, 5, 1 the order is 3, 1, 0, 2; the two 5s fill positions 2 and 3 and share (3 +
        // 4) / 2 = 3.5.
        while (last + 1 < order.size() && scores[order[last + 1]] == scores[order[first]])
            ++last;
        // Positions first..last hold ranks first+1..last+1; their mean:
        const double shared = (double(first + 1) + double(last + 1)) / 2.0;
        for (size_t k = first; k <= last; ++k)
            ranks[order[k]] = shared;
        first = last + 1;
    }
    return ranks;
}
