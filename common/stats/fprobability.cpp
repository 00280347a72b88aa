#include "common/stats/fprobability.h"

#include "common/stats/mathpolicy.h"

#include <boost/math/special_functions/beta.hpp>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace stats {

namespace {

// An even numerator df up to this is summed term by term (one term for
// every 2 df), which is quicker than the continued fraction at these df;
// above it the continued fraction serves.
constexpr int kLargestSummedDf = 30;
// The continued fraction converges within a few hundred terms at the df of
// any analysis (about 5,500 at two thousand million df on either side);
// one that has not converged by this count is handed to the long double
// incomplete beta.
constexpr int kMostFractionTerms = 100000;

// With d1 even, a = d1/2 is whole and the tail is a finite sum of positive
// terms:
//   P(F > f) = y^b * sum over j < a of C(b + j - 1, j) x^j,
// b = d2/2, x = d1 f / (d1 f + d2), y = 1 - x. The power is taken as
// y^b = exp(-b log1p(d1 f / d2)) from the ratio itself, in long double: in
// double the rounding of the ratio and of the exponent's product moves the
// tail by about (b x + ln(1/tail)) eps, 5e-14 at 6 and 10,000 df in the
// tail near 1e-113. The sum is carried in long double by Horner's scheme
// from its last term, so that a tail within a few units of the last place
// of 1 is the double nearest to it; a ratio past the largest double is
// still a long double.
double evenNumeratorTail(int d1, int d2, double f)
{
    const long double b = 0.5L * d2;
    const long double ratio = (long double)d1 * f / d2;
    const long double x = ratio / (1 + ratio);
    long double sum = 1;
    for (int j = d1 / 2 - 1; j >= 1; --j)
        sum = sum * ((b + (j - 1)) / j * x) + 1;
    return double(std::exp(-b * std::log1p(ratio)) * sum);
}

// lgamma(z) - ((z - 1/2) ln z - z + ln(2 pi) / 2), the remainder of
// Stirling's formula, for z a multiple of 1/2. Below 10 from a table
// computed in 40-digit arithmetic (z = 1/2, 1, ... 19/2); from 10 by the
// Stirling series sum B(2k) / (2k (2k - 1) z^(2k - 1)), whose first left
// out term is below 3e-17 there.
double stirlingRemainder(double z)
{
    static constexpr std::array<double, 19> kBelowTen = {
        1.5342640972002735e-1, 8.1061466795327258e-2, 5.4814121051917654e-2, 4.1340695955409294e-2,
        3.3162873519936287e-2, 2.7677925684998339e-2, 2.3746163656297496e-2, 2.0790672103765093e-2,
        1.8488450532673185e-2, 1.6644691189821192e-2, 1.5134973221917379e-2, 1.3876128823070748e-2,
        1.2810465242920227e-2, 1.1896709945891770e-2, 1.1104559758206917e-2, 1.0411265261972096e-2,
        9.7994161261588033e-3, 9.2554621827127329e-3, 8.7687001341393855e-3,
    };
    if (z < 10)
        return kBelowTen[std::size_t(2 * z) - 1];
    const double w = 1 / (z * z);
    return (1.0 / 12
            + w * (-1.0 / 360
                   + w * (1.0 / 1260 + w * (-1.0 / 1680 + w * (1.0 / 1188 + w * (-691.0 / 360360 + w / 156))))))
        / z;
}

// x^p (1 - x)^q / B(p, q) divided by I_x(p, q): the continued fraction of
// the incomplete beta in the form that carries x and w = p (1 - x) - q x
// (the distance of x from the mean, in units of 1/(p + q), given by the
// caller without cancellation). It converges for x below (p + 1) /
// (p + q + 2). Each term is scaled by (p + 2m - 1)(p + 2m + 1), so that
// the convergents A/B follow their three-term recurrence with no
// division; they are scaled down by 2^-500 when they grow past 2^500.
// NaN when it has not converged.
double betaFraction(double p, double q, double x, double w)
{
    const double first = p * (w + 1) / (p + 1);
    double numeratorBefore = first, denominatorBefore = 1;
    double numerator = 0, denominator = 0;
    {
        // The first term's own scale, (p + 1)(p + 3), with nothing before it.
        const double odd = p + 1;
        const double partialNumerator = p * (p + q) * (q - 1) * x * x * (odd + 2) / odd;
        const double partialDenominator = odd * (odd + 2) + (q - 1) * x * (odd + 2) + (p + 1) * (w + 3 - x) * odd;
        numerator = partialDenominator * first + partialNumerator;
        denominator = partialDenominator;
    }
    for (int m = 2; m <= kMostFractionTerms; ++m) {
        const double odd = p + 2 * m - 1;
        const double partialNumerator =
            (p + m - 1) * (p + q + m - 1) * m * (q - m) * x * x * (odd + 2) * (odd - 2);
        const double partialDenominator =
            m * odd * (odd + 2) + m * (q - m) * x * (odd + 2) + (p + m) * (w + 1 + m * (2 - x)) * odd;
        const double nextNumerator = partialDenominator * numerator + partialNumerator * numeratorBefore;
        const double nextDenominator = partialDenominator * denominator + partialNumerator * denominatorBefore;
        numeratorBefore = numerator;
        denominatorBefore = denominator;
        numerator = nextNumerator;
        denominator = nextDenominator;
        if (std::fabs(numerator) > 0x1p500 || std::fabs(denominator) > 0x1p500) {
            numeratorBefore *= 0x1p-500;
            denominatorBefore *= 0x1p-500;
            numerator *= 0x1p-500;
            denominator *= 0x1p-500;
        }
        // The last two convergents agree to the last bit.
        const double crossed = numerator * denominatorBefore;
        if (std::fabs(crossed - numeratorBefore * denominator) <= 0x1p-53 * std::fabs(crossed))
            return numerator / denominator;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// g(t) = t - ln(1 + t) for t > -1, in long double, given t and 1 + t
// formed from the ratio itself. Near 0, t - log1p(t) cancels to about
// t^2 / 2 and keeps only an absolute error of about eps |t|, which the
// power multiplies by the df: 5e-14 of the tail at a thousand million df
// on either side. For |t| below 1/2, g is summed instead from
// ln(1 + t) = 2 atanh(s), s = t / (2 + t):
//   g(t) = s (t - 2 s^2 (1/3 + s^2/5 + s^4/7 + ...)),
// where the bracket loses at most a twelfth of t, so that g keeps its
// relative accuracy; s^2 is at most 1/9, and some twenty terms serve.
long double excessOverLog(long double t, long double onePlusT)
{
    if (!(std::fabs(t) < 0.5L))
        return t - std::log(onePlusT);
    const long double s = t / (2 + t), s2 = s * s;
    long double sum = 0, power = 1;
    for (int k = 3; power > std::numeric_limits<long double>::epsilon() * k * sum; k += 2) {
        sum += power / k;
        power *= s2;
    }
    return s * (t - 2 * s2 * sum);
}

// The tail by the continued fraction, for any df. With a = d1/2, b = d2/2,
// x = d1 f / (d1 f + d2), y = 1 - x and the mean of x, x0 = a / (a + b):
//   x^a y^b / B(a, b) = exp(-(a g(u) + b g(v))) sqrt(a b / (2 pi (a + b)))
//                       * exp(r(a + b) - r(a) - r(b)),
// u = x / x0 - 1, v = y / (1 - x0) - 1, g(t) = t - ln(1 + t) and r the
// remainder of Stirling's formula; a u + b v = 0 cancels the large parts
// of the two powers exactly. g is taken in long double (excessOverLog)
// from u and v formed from f - 1, so that the power keeps its relative
// accuracy however far out the tail lies and however large the df; in
// double, ln(1/tail) eps alone would pass 1e-13 in the deepest tails.
// Above (a + 1) / (a + b + 2) the tail is the fraction in y itself;
// below it, 1 less the lower tail, which is then below about 0.92 (a
// chi-square tail past 3 when d1 = 1). NaN where d1 f is past the largest
// double or the fraction has not converged.
double fractionTail(int d1, int d2, double f)
{
    const double a = 0.5 * d1, b = 0.5 * d2;
    const double scaled = d1 * f;
    if (!(scaled < std::numeric_limits<double>::infinity()))
        return std::numeric_limits<double>::quiet_NaN();
    const double sum = scaled + d2;
    const double x = scaled / sum, y = d2 / sum;
    const double w = 0.5 * d1 * (d2 * (1 - f) / sum);  // a y - b x

    const long double longSum = (long double)d1 * f + d2, excess = (long double)f - 1;
    const long double u = d2 * excess / longSum, v = -d1 * excess / longSum;
    // 1 + u and 1 + v from the ratios themselves, which may be small.
    const long double gU = excessOverLog(u, f * ((long double)d1 + d2) / longSum);
    const long double gV = excessOverLog(v, ((long double)d1 + d2) / longSum);
    const long double exponent =
        -(a * gU + b * gV) + (stirlingRemainder(a + b) - stirlingRemainder(a) - stirlingRemainder(b));
    const long double power = std::exp(exponent) * std::sqrt(a * b / (2 * std::numbers::pi * (a + b)));

    if (x < (a + 1) / (a + b + 2))
        return double(1 - power / betaFraction(a, b, x, w));
    return double(power / betaFraction(b, a, y, -w));
}

// The regularized incomplete beta in long double, for a ratio whose d1 f
// is past the largest double (or a fraction that did not converge):
// y = d2 / (d2 + d1 f) and the tail I_y(d2/2, d1/2), taken as its
// complement where y is above one half.
double longBetaTail(int d1, int d2, double f)
{
    const long double a = 0.5L * d1, b = 0.5L * d2;
    const long double scaled = (long double)d1 * f;
    const long double sum = scaled + d2;
    if (scaled > d2)
        return double(boost::math::ibeta(b, a, d2 / sum, MathPolicy()));
    return double(boost::math::ibetac(a, b, scaled / sum, MathPolicy()));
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
    double tail = d1 % 2 == 0 && d1 <= kLargestSummedDf ? evenNumeratorTail(d1, d2, f) : fractionTail(d1, d2, f);
    if (std::isnan(tail))
        tail = longBetaTail(d1, d2, f);
    if (std::isnan(tail))
        return 1.0;
    return tail;
}

}  // namespace stats
