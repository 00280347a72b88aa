#include "common/stats/fprobability.h"

#include "common/stats/mathpolicy.h"

#include <boost/math/special_functions/beta.hpp>

#include <cmath>
#include <numbers>

namespace stats {

namespace {

// Below this the tail is taken again in long double: the incomplete beta in
// double loses its terms to underflow where the tail nears the bottom of
// the double range (off by 85% at 4e-280, 0 at 7e-247).
constexpr double kDeepTail = 1e-200;
// Above this the tail is taken as 1 less the lower tail, so that a tail
// within a few units of the last place of 1 is the double nearest to it
// (1 - 4.7e-16 reads as 1 at 15 digits, 1 - 5.6e-16 does not).
constexpr double kNearOne = 1.0 - 1e-9;
// An even numerator df up to this is summed term by term (one term for
// every 2 df); beyond it the incomplete beta serves, as the rounding of the
// sum's logarithms, about d1 f eps, would pass that of the incomplete beta.
constexpr int kLargestSummedDf = 500;
// Up to this error df the incomplete beta in double keeps the tail to
// 2.8e-17 times the error df (see evenNumeratorTail), 3e-13; above it the
// incomplete beta is taken in long double.
constexpr int kLargestDoubleErrorDf = 10000;

// With d1 even, a = d1/2 is whole and the tail is a finite sum of positive
// terms:
//   P(F > f) = y^b * sum over j < a of C(b + j - 1, j) x^j,
// b = d2/2, x = d1 f / (d1 f + d2), y = 1 - x. The power is taken as
// y^b = exp(-b log1p(d1 f / d2)) from the ratio itself. The incomplete
// beta is handed x and forms y = 1 - x, whose rounding moves y^b by b eps:
// a relative 2.8e-17 times d2, 8e-11 at 3 million error df. Here the
// exponent's own rounding is about ln(1/tail) eps, and each of the a terms
// adds an eps; the sum is carried by Horner's scheme from its last term,
// scaled down by 2^-600 whenever it passes 2^600, and the product is taken
// as the exponential of the sum of logarithms where the power alone would
// underflow, so that no tail is lost above the smallest doubles.
double evenNumeratorTail(int d1, int d2, double f)
{
    const double b = 0.5 * d2;
    const double ratio = double(d1) * f / d2;
    if (!(ratio < INFINITY))
        return 0.0;
    const double x = ratio / (1.0 + ratio);
    constexpr int kScaleStep = 600;
    double sum = 1.0, one = 1.0;
    int scale = 0;  // the true sum is sum * 2^scale; one is 2^-scale
    for (int j = d1 / 2 - 1; j >= 1; --j) {
        sum = sum * ((b + (j - 1)) / j * x) + one;
        if (sum > 0x1p600) {
            sum = std::ldexp(sum, -kScaleStep);
            one = std::ldexp(one, -kScaleStep);
            scale += kScaleStep;
        }
    }
    const double logPower = -b * std::log1p(ratio);
    if (scale == 0 && logPower > -700.0)
        return std::exp(logPower) * sum;
    return std::exp(logPower + std::log(sum) + scale * std::numbers::ln2);
}

// y = d2 / (d2 + d1 f) and the tail I_y(d2/2, d1/2), taken as its
// complement 1 - I_(1-y)(d1/2, d2/2) where y is above one half, so that
// whichever of y and 1 - y is small keeps its digits. With d1 odd the
// incomplete beta is handed the small one of the two and keeps the tail
// within 5e-13 at any error df.
template <class Real, class Policy>
double betaTail(int d1, int d2, double f)
{
    const Real a = Real(0.5) * d1, b = Real(0.5) * d2;
    const Real scaled = Real(d1) * f;
    const Real sum = scaled + d2;
    if (scaled > d2)
        return double(boost::math::ibeta(b, a, d2 / sum, Policy()));
    return double(boost::math::ibetac(a, b, scaled / sum, Policy()));
}

double longBetaTail(int d1, int d2, double f)
{
    return betaTail<long double, MathPolicy>(d1, d2, f);
}

// 1 - I_x(d1/2, d2/2), x = d1 f / (d1 f + d2), the lower tail small and
// kept to its own relative accuracy, in long double.
double oneLessLowerTail(int d1, int d2, double f)
{
    const long double scaled = (long double)d1 * f;
    const long double lower =
        boost::math::ibeta(0.5L * d1, 0.5L * d2, scaled / (scaled + d2), MathPolicy());
    return double(1.0L - lower);
}

}  // namespace

double FUpperTail(int d1, int d2, double& f)
{
    if (f < 1e-9) {
        f = 1e-9;
        return 1.0;
    }
    if (d1 < 1 || d2 < 1)
        return 1.0;
    double tail = 0.0;
    if (d1 % 2 == 0 && d1 <= kLargestSummedDf)
        tail = evenNumeratorTail(d1, d2, f);
    else if (d1 % 2 == 0 && d2 > kLargestDoubleErrorDf)
        tail = longBetaTail(d1, d2, f);
    else {
        tail = betaTail<double, FastMathPolicy>(d1, d2, f);
        if (tail < kDeepTail)
            tail = longBetaTail(d1, d2, f);
    }
    if (std::isnan(tail))
        return 1.0;
    if (tail > kNearOne)
        return oneLessLowerTail(d1, d2, f);
    return tail;
}

}  // namespace stats
