#include "common/stats/normalrange.h"

#include "common/stats/mathpolicy.h"

#include <boost/math/quadrature/gauss.hpp>
#include <boost/math/special_functions/erf.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace stats {

namespace {

using Panel = boost::math::quadrature::gauss<double, 20>;

// W is taken as 0 where it is below this and as 1 where it is this close
// to 1.
constexpr double kRangeTailCut = 1e-15;
// The part of the integrand left out on either side adds less than this.
constexpr double kIntegrandCut = 1e-17;
// Chebyshev coefficients below this are past the digits the probability
// keeps.
constexpr double kSeriesTolerance = 2e-13;
// Orders 10, 20, 40, 80, 160, 320: W for 3 means takes 40, for 20 to 300
// means 80 over the whole of its rise, where orders that are powers of 2
// would take 64 and 128.
constexpr int kFirstSeriesOrder = 10;
constexpr int kLastSeriesOrder = 320;

double upperNormal(double x)
{
    return 0.5 * boost::math::erfc(x / std::numbers::sqrt2, FastMathPolicy());
}

// The deviate with upper tail p.
double upperNormalPoint(double p)
{
    return std::numbers::sqrt2 * boost::math::erfc_inv(2.0 * p, MathPolicy());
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
    return std::exp(-0.5 * x * x) * (0.5 * std::numbers::inv_sqrtpi * std::numbers::sqrt2);
}

}  // namespace

// The ends come from bounds. Every one of r values lies within an
// interval of width w with probability at most (2 Phi(w/2) - 1)^(r-1) for
// the interval that holds the most, so W(w) <= r erf(w / (2 sqrt 2))^(r-1);
// and a range above w needs a value beyond w/2 on one side, so
// 1 - W(w) <= 2 r Q(w/2), and two of the values more than w apart, so
// 1 - W(w) <= r (r - 1) Q(w / sqrt 2); the upper end starts from the
// smaller.
NormalRange::NormalRange(double r) : r_(r)
{
    const double r1 = r - 1.0;
    lower_ = 2.0 * std::numbers::sqrt2 *
             boost::math::erf_inv(std::pow(kRangeTailCut / r, 1.0 / r1), MathPolicy());
    upper_ = std::min(2.0 * std::numbers::sqrt2 * boost::math::erfc_inv(kRangeTailCut / r, MathPolicy()),
                      2.0 * boost::math::erfc_inv(2.0 * kRangeTailCut / (r * r1), MathPolicy()));
    // With u the centre of the interval and h = w/2, the integrand is below
    // 0.8 r Q(u - h)^(r-1), and below r phi(u - h) where u - h is negative.
    belowCut_ = upperNormalPoint(kIntegrandCut / r);
    aboveCut_ = upperNormalPoint(std::pow(kIntegrandCut / (0.8 * r), 1.0 / r1));
    // The more means, the steeper the power of the interval probability
    // falls where the interval leaves the bulk of the values. Against
    // panels of 0.5, W stays within 8e-16 with panels of 3 up to 10 means,
    // of 2.5 up to 21 and of 2 up to 49; panels of 3 strayed by 2e-13 at
    // 20 means and 1e-10 at 49, panels of 2.5 by 2e-14 at 29, and the
    // series that fits noisier values is longer.
    panel_ = r <= 10.0 ? 3.0 : r < 22.0 ? 2.5 : r < 50.0 ? 2.0 : r < 1000.0 ? 1.5 : 1.0;
    // The bounds are loose: the upper end is brought down while W stays
    // within the rounding of its quadrature, 1e-14, of 1 there.
    for (;;) {
        const double below = 0.95 * upper_;
        if (!(below > lower_) || 1.0 - (*this)(below) > 10.0 * kRangeTailCut)
            break;
        upper_ = below;
    }
}

// With u = z + w/2 the bracket is even in u, so the integral over the whole
// line is the integral over u >= 0 of [phi(u - w/2) + phi(u + w/2)] D(u)^(r-1),
// D the probability of the interval of width w centred on u.
double NormalRange::operator()(double w) const
{
    if (!(w > lower_))
        return 0.0;
    if (w >= upper_)
        return 1.0;
    const double h = 0.5 * w;
    const double r1 = r_ - 1.0;
    auto integrand = [h, r1](double u) {
        const double density = normalDensity(u - h) + normalDensity(u + h);
        return density * std::exp(r1 * logIntervalProbability(u, h));
    };
    const double from = std::max(0.0, h - belowCut_);
    const double to = h + aboveCut_;
    if (!(to > from))
        return 0.0;
    const int panels = std::max(1, int(std::ceil((to - from) / panel_)));
    const double width = (to - from) / panels;
    double sum = 0.0;
    for (int i = 0; i < panels; ++i)
        sum += Panel::integrate(integrand, from + i * width, from + (i + 1) * width);
    return std::clamp(r_ * sum, 0.0, 1.0);
}

namespace {

// The Chebyshev-Lobatto point k of n on [from, to]: cos(pi k / n), scaled.
double lobattoPoint(double from, double to, int k, int n)
{
    return 0.5 * (to + from) + 0.5 * (to - from) * std::cos(std::numbers::pi * k / n);
}

// The values at the n + 1 points cos(pi k / n) give the coefficients
// c_j = 2/n sum'' f_k cos(pi j k / n) (the end terms halved), the last of
// them halved as the sum on these points takes it.
NormalRangeSeries::Chebyshev lobattoSeries(double from, double to, const std::vector<double>& values)
{
    const int n = int(values.size()) - 1;
    std::vector<double> cosines(2 * size_t(n));
    for (int m = 0; m < 2 * n; ++m)
        cosines[m] = std::cos(std::numbers::pi * m / n);
    NormalRangeSeries::Chebyshev series{0.5 * (to + from), 0.5 * (to - from), std::vector<double>(size_t(n) + 1)};
    for (int j = 0; j <= n; ++j) {
        double sum = 0.5 * (values[0] + ((j % 2) ? -values[n] : values[n]));
        for (int k = 1; k < n; ++k)
            sum += values[k] * cosines[(size_t(j) * k) % (2 * size_t(n))];
        series.coefficients[j] = 2.0 * sum / n;
    }
    series.coefficients[n] *= 0.5;
    return series;
}

}  // namespace

double NormalRangeSeries::Chebyshev::operator()(double w) const
{
    // Clenshaw's recurrence.
    const double x = (w - centre) / halfWidth;
    const size_t n = coefficients.size() - 1;
    double b1 = coefficients[n], b2 = 0.0;
    for (size_t k = n - 1; k > 0; --k) {
        const double b0 = 2.0 * x * b1 - b2 + coefficients[k];
        b2 = b1;
        b1 = b0;
    }
    return x * b1 - b2 + 0.5 * coefficients[0];
}

NormalRangeSeries::NormalRangeSeries(const NormalRange& range, double from, double to)
    : range_(range), from_(std::max(from, range.lower())), to_(std::min(to, range.upper()))
{
    if (from_ < to_)
        cut(fit());
}

double NormalRangeSeries::operator()(double w) const
{
    if (!(w >= from_ && w <= to_) || pieces_.empty())
        return range_(w);
    const size_t piece = std::min(pieces_.size() - 1, size_t((w - from_) / pieceWidth_));
    return std::clamp(pieces_[piece](w), 0.0, 1.0);
}

// Doubling n keeps every point already computed, so the last fit costs
// n + 1 values of W in all.
NormalRangeSeries::Chebyshev NormalRangeSeries::fit() const
{
    std::vector<double> values;
    for (int n = kFirstSeriesOrder;; n *= 2) {
        std::vector<double> next(size_t(n) + 1);
        for (int k = 0; k <= n; ++k)
            next[k] = k % 2 == 0 && !values.empty() ? values[k / 2] : range_(lobattoPoint(from_, to_, k, n));
        values.swap(next);
        Chebyshev whole = lobattoSeries(from_, to_, values);
        const std::vector<double>& c = whole.coefficients;
        const double tail = std::max({std::fabs(c[n]), std::fabs(c[n - 1]), std::fabs(c[n - 2])});
        if (tail < kSeriesTolerance || n >= kLastSeriesOrder)
            return whole;
    }
}

// Each piece is the whole series re-expanded on 33 points of its own,
// short of the coefficients that no longer count.
void NormalRangeSeries::cut(const Chebyshev& whole)
{
    constexpr int kPieceOrder = 32;
    const int pieces = std::max(1, int(whole.coefficients.size() - 1) / 16);
    pieceWidth_ = (to_ - from_) / pieces;
    std::vector<double> values(kPieceOrder + 1);
    for (int i = 0; i < pieces; ++i) {
        const double a = from_ + i * pieceWidth_, b = a + pieceWidth_;
        for (int k = 0; k <= kPieceOrder; ++k)
            values[k] = whole(lobattoPoint(a, b, k, kPieceOrder));
        Chebyshev piece = lobattoSeries(a, b, values);
        while (piece.coefficients.size() > 3 && std::fabs(piece.coefficients.back()) < 1e-16)
            piece.coefficients.pop_back();
        pieces_.push_back(std::move(piece));
    }
}

}  // namespace stats
