#include "common/stats/studentizedrange.h"

#include "common/stats/mathpolicy.h"
#include "common/stats/normaldistribution.h"

#include <boost/math/quadrature/gauss.hpp>
#include <boost/math/special_functions/erf.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <boost/math/tools/roots.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace stats {

namespace {

using Panel = boost::math::quadrature::gauss<double, 20>;

// Beyond this many standard deviations the normal density is below 1e-16
// of its peak and its tail below 1e-17: nothing a probability shows moves.
constexpr double kNormalReach = 8.5;
// Width of a Gauss-Legendre panel of the range integral. The integrand is
// a product of normal densities and distribution functions, smooth on a
// scale of one standard deviation, so 20 nodes on a width of 1.5 leave an
// error far below the 1e-12 kept here.
constexpr double kInnerPanel = 1.5;
// The range integral's tail past its peak stops when a panel adds less.
constexpr double kNegligible = 1e-18;
// Panels of the outer integral over the estimate of the standard deviation.
constexpr int kOuterPanels = 8;
// Above this many degrees of freedom the estimate's spread moves the
// probability by less than 1e-9, and the range of r normals is used alone.
constexpr double kInfiniteDf = 1e10;
// W(w) lies within this of 0 below its lower end and of 1 above its upper.
constexpr double kRangeTailCut = 1e-16;

double upperNormal(double x)
{
    return 0.5 * boost::math::erfc(x / std::numbers::sqrt2, FastMathPolicy());
}

// log(Phi(u + h) - Phi(u - h)) for u >= 0: the probability of the interval
// of width 2h centred on u, taken from the two tails where the interval
// holds the centre, so that values near 1 keep their distance from 1.
double logIntervalProbability(double u, double h)
{
    const double a = u - h, b = u + h;
    if (a >= 0.0) {
        const double inside = upperNormal(a) - upperNormal(b);
        return inside > 0.0 ? std::log(inside) : -INFINITY;
    }
    return std::log1p(-(upperNormal(-a) + upperNormal(b)));
}

double normalDensity(double x)
{
    return std::exp(-0.5 * x * x) / std::sqrt(2.0 * std::numbers::pi);
}

// W(w) = P(range of r standard normals <= w). With u = z + w/2 the bracket
// is even in u, so the integral over the whole line is the integral over
// u >= 0 of [phi(u - w/2) + phi(u + w/2)] D(u)^(r-1).
double normalRangeProbability(double w, double r)
{
    if (!(w > 0.0))
        return 0.0;
    const double h = 0.5 * w;
    // So far out every one of any number of means lies within the range.
    if (h > 1e6)
        return 1.0;
    const double r1 = r - 1.0;
    auto integrand = [h, r1](double u) {
        const double density = normalDensity(u - h) + normalDensity(u + h);
        return density * std::exp(r1 * logIntervalProbability(u, h));
    };
    double sum = 0.0;
    const double end = h + kNormalReach;
    for (double a = std::max(0.0, h - kNormalReach); a < end; a += kInnerPanel) {
        const double part = Panel::integrate(integrand, a, a + kInnerPanel);
        sum += part;
        // Past the density's peak the integrand only falls.
        if (a > h && part < kNegligible)
            break;
    }
    return std::min(1.0, r * sum);
}

// W(w) for one number of means as a Chebyshev series between the ends where
// it rises from kRangeTailCut to 1 - kRangeTailCut: W is an entire function
// of w, so the series converges fast, and the outer integral then costs a
// short sum per node instead of a whole range integral. The lower end is
// found by halving or doubling w (W rises with w), the upper one from the
// union bound 1 - W <= r 2 Q(w/2).
class NormalRange {
public:
    explicit NormalRange(double r)
    {
        upper_ = 2.0 * std::numbers::sqrt2 * boost::math::erfc_inv(kRangeTailCut / r, MathPolicy());
        double w = 1.0;
        if (normalRangeProbability(w, r) > kRangeTailCut) {
            while (w > 1e-300 && normalRangeProbability(w, r) > kRangeTailCut)
                w *= 0.25;
        } else {
            while (2.0 * w < upper_ && normalRangeProbability(2.0 * w, r) <= kRangeTailCut)
                w *= 2.0;
        }
        lower_ = w;
        fit(r);
    }

    double lower() const { return lower_; }
    double upper() const { return upper_; }

    double operator()(double w) const
    {
        if (w <= lower_)
            return 0.0;
        if (w >= upper_)
            return 1.0;
        // Clenshaw's recurrence for sum c_k T_k(x), halving c_0.
        const double x = (w - centre_) / halfWidth_;
        double b1 = 0.0, b2 = 0.0;
        for (size_t k = coefficients_.size() - 1; k > 0; --k) {
            const double b0 = 2.0 * x * b1 - b2 + coefficients_[k];
            b2 = b1;
            b1 = b0;
        }
        return std::clamp(x * b1 - b2 + 0.5 * coefficients_[0], 0.0, 1.0);
    }

private:
    // Coefficients from the values at n Chebyshev nodes, n doubled until
    // the last coefficients fall below the digits kept.
    void fit(double r)
    {
        centre_ = 0.5 * (upper_ + lower_);
        halfWidth_ = 0.5 * (upper_ - lower_);
        for (size_t n = 64;; n *= 2) {
            std::vector<double> values(n);
            for (size_t k = 0; k < n; ++k) {
                const double angle = std::numbers::pi * (double(k) + 0.5) / double(n);
                values[k] = normalRangeProbability(centre_ + halfWidth_ * std::cos(angle), r);
            }
            coefficients_.assign(n, 0.0);
            for (size_t j = 0; j < n; ++j) {
                double sum = 0.0;
                for (size_t k = 0; k < n; ++k)
                    sum += values[k] * std::cos(std::numbers::pi * double(j) * (double(k) + 0.5) / double(n));
                coefficients_[j] = 2.0 * sum / double(n);
            }
            const double tail = std::fabs(coefficients_[n - 1]) + std::fabs(coefficients_[n - 2]);
            if (tail < 1e-14 || n >= 1024)
                break;
        }
    }

    double lower_ = 0.0, upper_ = 0.0, centre_ = 0.0, halfWidth_ = 1.0;
    std::vector<double> coefficients_;
};

// Density of s = sqrt(chi^2_v / v): v s times the gamma density of
// v s^2 / 2 with shape v / 2.
double estimateDensity(double s, double v)
{
    return v * s * boost::math::gamma_p_derivative(0.5 * v, 0.5 * v * s * s, FastMathPolicy());
}

// P(S > s) for that estimate: the upper tail of chi^2_v at v s^2.
double estimateUpperTail(double s, double v)
{
    return boost::math::gamma_q(0.5 * v, 0.5 * v * s * s, MathPolicy());
}

// The range of s outside which the estimate's density holds less than
// 1e-15 on either side.
void estimateReach(double v, double& lo, double& hi)
{
    lo = std::sqrt(boost::math::gamma_p_inv(0.5 * v, 1e-15, MathPolicy()) * 2.0 / v);
    hi = std::sqrt(boost::math::gamma_q_inv(0.5 * v, 1e-15, MathPolicy()) * 2.0 / v);
}

double rangeProbability(double q, double v, const NormalRange& range)
{
    if (v > kInfiniteDf)
        return range(q);
    double lo = 0.0, hi = 0.0;
    estimateReach(v, lo, hi);
    // Below range.lower() / q the range probability is nil; above
    // range.upper() / q it is 1 and the integral is the estimate's tail.
    const double from = std::max(lo, range.lower() / q);
    const double to = std::min(hi, range.upper() / q);
    double sum = to < hi ? estimateUpperTail(to, v) : 0.0;
    if (from < to) {
        auto integrand = [q, v, &range](double s) { return estimateDensity(s, v) * range(q * s); };
        const double width = (to - from) / kOuterPanels;
        for (int i = 0; i < kOuterPanels; ++i)
            sum += Panel::integrate(integrand, from + i * width, from + (i + 1) * width);
    }
    return std::clamp(sum, 0.0, 1.0);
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
    return rangeProbability(q, v, NormalRange(r));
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
    fault = RangeFault::None;
    if (badDegrees(v, r))
        fault = RangeFault::BadDegrees;
    if (p < 0.90 || p > 0.99)
        fault = RangeFault::BadProbability;
    if (fault != RangeFault::None)
        return 0.0;

    const NormalRange range(r);
    auto gap = [&](double q) { return rangeProbability(q, v, range) - p; };
    // Bracket the root from the first estimate, widening by steps of 10%
    // (the estimate is within a few percent), then close it in.
    double lo = StudentizedRangeStart(p, v, r);
    double hi = lo;
    double gapLo = gap(lo), gapHi = gapLo;
    for (int step = 0; gapLo > 0.0 && step < 200; ++step) {
        hi = lo;
        gapHi = gapLo;
        lo /= 1.1;
        gapLo = gap(lo);
    }
    for (int step = 0; gapHi < 0.0 && step < 200; ++step) {
        lo = hi;
        gapLo = gapHi;
        hi *= 1.1;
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
                                                        boost::math::tools::eps_tolerance<double>(36),
                                                        iterations, MathPolicy());
    return 0.5 * (root.first + root.second);
}

}  // namespace stats
