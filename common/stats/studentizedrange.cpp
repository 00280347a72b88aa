#include "common/stats/studentizedrange.h"

#include "common/stats/mathpolicy.h"
#include "common/stats/normaldistribution.h"
#include "common/stats/normalrange.h"

#include <boost/math/quadrature/gauss.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <boost/math/tools/roots.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace stats {

namespace {

using Panel = boost::math::quadrature::gauss<double, 20>;

// Panels of the outer integral over the estimate of the standard deviation.
constexpr int kOuterPanels = 8;
// Above this many degrees of freedom the estimate's spread moves the
// probability by less than 1e-9, and the range of r normals is used alone.
constexpr double kInfiniteDf = 1e10;
// The estimate's density holds less than this outside the stretch of s
// the outer integral covers, on either side.
constexpr double kEstimateReach = 1e-15;

// The estimate of the standard deviation on v degrees of freedom,
// s = sqrt(chi^2_v / v): its density and upper tail, and the stretch of s
// that holds all but 2e-15 of it.
class SpreadEstimate {
public:
    explicit SpreadEstimate(double v) : v_(v)
    {
        const double a = 0.5 * v;
        lo_ = std::sqrt(boost::math::gamma_p_inv(a, kEstimateReach, MathPolicy()) / a);
        hi_ = std::sqrt(boost::math::gamma_q_inv(a, kEstimateReach, MathPolicy()) / a);
        // The density at s = 1: v s times the gamma density of v s^2 / 2.
        atOne_ = v * boost::math::gamma_p_derivative(a, a, MathPolicy());
    }

    double lo() const { return lo_; }
    double hi() const { return hi_; }

    // f(s) = f(1) s^(v-1) exp(-v (s^2 - 1) / 2): one exponential a node
    // instead of a gamma density, the constant taken once.
    double density(double s) const
    {
        const double t = s - 1.0;
        return atOne_ * std::exp((v_ - 1.0) * std::log1p(t) - v_ * t * (1.0 + 0.5 * t));
    }

    // P(S > s): the upper tail of chi^2_v at v s^2.
    double upperTail(double s) const
    {
        return boost::math::gamma_q(0.5 * v_, 0.5 * v_ * s * s, MathPolicy());
    }

private:
    double v_ = 1.0;
    double lo_ = 0.0, hi_ = 0.0, atOne_ = 0.0;
};

// P(Q <= q) = integral of f(s) W(q s) ds. Below W's lower end over q the
// range probability is nil; above its upper end over q it is 1 and the
// integral there is the estimate's tail.
double rangeProbability(double q, const SpreadEstimate& spread, const NormalRangeSeries& range)
{
    const double from = std::max(spread.lo(), range.range().lower() / q);
    const double to = std::min(spread.hi(), range.range().upper() / q);
    double sum = to < spread.hi() ? spread.upperTail(to) : 0.0;
    if (from < to) {
        auto integrand = [q, &spread, &range](double s) { return spread.density(s) * range(q * s); };
        // A panel for every 2 units of w that q s sweeps (W changes on a
        // scale of 1), and at least two for the density's own shape; with
        // one for every 3 the probability for 300 means strays by 1.5e-12
        // of itself near .005.
        const int panels = std::clamp(int(std::ceil(q * (to - from) / 2.0)), 2, kOuterPanels);
        const double width = (to - from) / panels;
        for (int i = 0; i < panels; ++i)
            sum += Panel::integrate(integrand, from + i * width, from + (i + 1) * width);
    }
    return std::clamp(sum, 0.0, 1.0);
}

// On 1 and 2 degrees of freedom the estimate's density, exp(-s^2 / 2) or
// s exp(-s^2), is smooth and spread over all of W's rise, where a series
// would have to cover the whole of it. With w = q s,
//   P(Q <= q) = P(S > upper / q) + integral over w of W(w) f(w / q) / q dw,
// one Gauss-Legendre rule in w on [lower, upper], its W values taken once,
// serves every q the search tries, with fewer values of W than a series
// needs for the same accuracy: 40 nodes keep the probability within 1e-12
// of itself (or of 1e-3 below it) for up to 50 means, 48 nodes for more
// (40 strayed to 4e-12 of it for 300 means near .005), so long as the
// density in w, f(w / q), reaches past W's upper end for the least q asked
// for (below it the density changes faster than the rule follows).
using GridRule = boost::math::quadrature::gauss<double, 40>;
using FineGridRule = boost::math::quadrature::gauss<double, 48>;
constexpr double kMostMeansOnGridRule = 50.0;

class RangeGrid {
public:
    RangeGrid(const NormalRange& range, double r) : upper_(range.upper())
    {
        if (r <= kMostMeansOnGridRule)
            place<GridRule>(range);
        else
            place<FineGridRule>(range);
    }

    double operator()(double q, const SpreadEstimate& spread) const
    {
        double sum = 0.0;
        for (size_t i = 0; i < nodes_.size(); ++i)
            sum += weighted_[i] * spread.density(nodes_[i] / q);
        return std::clamp(spread.upperTail(upper_ / q) + sum / q, 0.0, 1.0);
    }

private:
    template <class Rule>
    void place(const NormalRange& range)
    {
        const double centre = 0.5 * (range.upper() + range.lower());
        const double half = 0.5 * (range.upper() - range.lower());
        const auto& x = Rule::abscissa();
        const auto& weight = Rule::weights();
        for (size_t k = 0; k < x.size(); ++k) {
            for (const double w : {centre - half * x[k], centre + half * x[k]}) {
                nodes_.push_back(w);
                weighted_.push_back(half * weight[k] * range(w));
            }
        }
    }

    double upper_ = 0.0;
    std::vector<double> nodes_, weighted_;
};

bool smoothEstimate(double v)
{
    return v == 1.0 || v == 2.0;
}

// The studentized range for one r and v: W as a series over the values of
// q s that the quantiles between qLow and qHigh ask for, or on few degrees
// of freedom W on one grid over the whole of its rise.
class StudentizedRange {
public:
    StudentizedRange(double v, double r, double qLow, double qHigh)
        : infinite_(v > kInfiniteDf), spread_(infinite_ ? 1.0 : v), range_(r)
    {
        if (smoothEstimate(v) && qLow * spread_.hi() >= range_.upper())
            grid_.emplace(range_, r);
        else
            series_.emplace(range_, infinite_ ? qLow : qLow * spread_.lo(), infinite_ ? qHigh : qHigh * spread_.hi());
    }

    double operator()(double q) const
    {
        if (grid_)
            return (*grid_)(q, spread_);
        return infinite_ ? (*series_)(q) : rangeProbability(q, spread_, *series_);
    }

private:
    bool infinite_;
    SpreadEstimate spread_;
    NormalRange range_;
    std::optional<NormalRangeSeries> series_;
    std::optional<RangeGrid> grid_;
};

// The q with probability p, searched from q0 upwards or downwards by
// steps of 5% until the probability crosses p, then closed in to a
// relative 2e-12. Faults with 0 when the probability never crosses.
double solveForQuantile(const StudentizedRange& distribution, double p, double q0, RangeFault& fault)
{
    auto gap = [&](double q) { return distribution(q) - p; };
    double lo = q0, hi = q0;
    double gapLo = gap(lo), gapHi = gapLo;
    for (int step = 0; gapLo > 0.0 && step < 400; ++step) {
        hi = lo;
        gapHi = gapLo;
        lo /= 1.05;
        gapLo = gap(lo);
    }
    for (int step = 0; gapHi < 0.0 && step < 400; ++step) {
        lo = hi;
        gapLo = gapHi;
        hi *= 1.05;
        gapHi = gap(hi);
    }
    if (gapLo == 0.0)
        return lo;
    if (gapHi == 0.0)
        return hi;
    if (!(gapLo < 0.0 && gapHi > 0.0)) {
        fault = RangeFault::InnerFault;
        return 0.0;
    }
    std::uintmax_t iterations = 100;
    const auto root = boost::math::tools::toms748_solve(gap, lo, hi, gapLo, gapHi,
                                                        boost::math::tools::eps_tolerance<double>(40),
                                                        iterations, MathPolicy());
    return 0.5 * (root.first + root.second);
}

bool badDegrees(double v, double r)
{
    return !(v >= 1.0) || !(r >= 2.0);
}

}  // namespace

double StudentizedRangeProb(double q, double v, double r, RangeFault& fault)
{
    fault = badDegrees(v, r) ? RangeFault::BadDegrees : RangeFault::None;
    if (!(q > 0.0) || fault != RangeFault::None)
        return 0.0;
    if (std::isinf(q))
        return 1.0;
    return StudentizedRange(v, r, q, q)(q);
}

double StudentizedRangeStart(double p, double v, double r)
{
    constexpr double kLargeSample = 120.0;
    double t = NormalQuantile(0.5 + 0.5 * p);
    if (v < kLargeSample)
        t = t + (t * t * t + t) / v / 4.0;
    double s = 0.8832 - 0.2368 * t;
    if (v < kLargeSample)
        s = s - 1.214 / v + 1.208 * t / v;
    return t * (s * std::log(r - 1.0) + 1.4142);
}

double StudentizedRangeQuantile(double p, double v, double r, RangeFault& fault)
{
    return StudentizedRangeQuantiles(p, p, v, r, fault).first;
}

RangeQuantiles StudentizedRangeQuantiles(double p1, double p2, double v, double r, RangeFault& fault)
{
    fault = RangeFault::None;
    if (badDegrees(v, r))
        fault = RangeFault::BadDegrees;
    auto badProbability = [](double p) { return !(p >= 0.90 && p <= 0.99); };
    if (badProbability(p1) || badProbability(p2))
        fault = RangeFault::BadProbability;
    if (fault != RangeFault::None)
        return {};

    // The first estimates are within a few percent: W is fitted over the
    // values of q s for q a quarter either side of them, and taken by
    // quadrature in the rare case that the search strays beyond.
    const double start1 = StudentizedRangeStart(p1, v, r);
    const double start2 = StudentizedRangeStart(p2, v, r);
    const StudentizedRange distribution(v, r, std::min(start1, start2) / 1.25, std::max(start1, start2) * 1.25);
    RangeQuantiles q;
    q.first = solveForQuantile(distribution, p1, start1, fault);
    if (fault != RangeFault::None)
        return {};
    if (p2 == p1) {
        q.second = q.first;
        return q;
    }
    // The second point lies on the far side of the first from its own
    // estimate's error, which tightens where its search starts.
    const double from = p2 > p1 ? std::max(start2, q.first) : std::min(start2, q.first);
    q.second = solveForQuantile(distribution, p2, from, fault);
    if (fault != RangeFault::None)
        return {};
    return q;
}

}  // namespace stats
