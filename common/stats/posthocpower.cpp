#include "common/stats/posthocpower.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace stats {

namespace {

constexpr double kSeriesPi = 3.14159;
constexpr double kSecantTolerance = 5e-6;
constexpr double kSmallTerm = 5e-6;
constexpr double kLowestExponent = -87;
constexpr int kLargestNumeratorDf = 32767;
// Below this a double's exponential underflows.
constexpr double kLowestDoubleLog = -700;

// x^(a/2) (1 + (a/2)(1 - x) + (a(a+2))/(2 x 4)(1 - x)^2 + ...), the last
// denominator factor being b - 2 (b even). The sum is a probability, so no
// term exceeds 1: the terms are formed by multiplication from the first,
// and from their logs only where the first would underflow.
double EvenSeries(double x, int a, int b)
{
    if (x <= 0)
        return 0;
    const double logFirst = 0.5 * a * std::log(x);
    if (logFirst > kLowestDoubleLog) {
        double term = std::exp(logFirst), sum = term;
        for (int k = 2; k <= b - 2; k += 2) {
            term *= double(a + k - 2) / k * (1 - x);
            sum += term;
        }
        return sum;
    }
    const double logOneMinusX = x < 1 ? std::log1p(-x) : -std::numeric_limits<double>::infinity();
    double logTerm = logFirst;
    double sum = std::exp(logTerm);
    for (int k = 2; k <= b - 2; k += 2) {
        logTerm += std::log(double(a + k - 2) / k) + logOneMinusX;
        sum += std::exp(logTerm);
    }
    return sum;
}

// Both degrees of freedom odd: 1 - A + B with theta = atan(sqrt(m f / n)).
double OddOddTail(double f, int m, int n)
{
    const double theta = std::atan(std::sqrt(m * f / n));
    const double s = std::sin(theta), c = std::cos(theta);
    double a = theta;
    if (n > 1) {
        double term = 1, bracket = 1;
        for (int k = 2; k <= n - 2; k += 2) {
            term *= double(k) / (k + 1) * c * c;
            bracket += term;
        }
        a += s * c * bracket;
    }
    a *= 2 / kSeriesPi;
    double b = 0;
    if (m > 1 && s > 0 && c > 0) {
        // log of (2/pi) x the product of ((n-1)/2 - t) / ((n/2 - 1) - t).
        double logFactor = std::log(2 / kSeriesPi);
        for (int t = 0; (n - 1) / 2.0 - t > 0; ++t)
            logFactor += std::log(((n - 1) / 2.0 - t) / ((n / 2.0 - 1) - t));
        double logTerm = logFactor + std::log(s) + n * std::log(c);
        if (logTerm > kLowestDoubleLog) {
            double term = std::exp(logTerm);
            b = term;
            for (int k = 3; k <= m - 2; k += 2) {
                term *= double(n + k - 2) / k * s * s;
                b += term;
            }
        } else {
            b = std::exp(logTerm);
            for (int k = 3; k <= m - 2; k += 2) {
                logTerm += std::log(double(n + k - 2) / k) + 2 * std::log(s);
                b += std::exp(logTerm);
            }
        }
    }
    return 1 - a + b;
}

double LogOrLowest(double q)
{
    return q > 0 ? std::log(q) : -std::numeric_limits<double>::infinity();
}

}  // namespace

double CentralFTail(double f, int m, int n)
{
    if (!(f > 0))
        return 1;
    if (m % 2 == 0)
        return EvenSeries(n / (m * f + n), n, m);
    if (n % 2 == 0)
        return 1 - EvenSeries(m * f / (m * f + n), m, n);
    return OddOddTail(f, m, n);
}

double CriticalF(int dfB, int dfW, double alpha)
{
    double f1 = 0, q1 = 1;
    double f2 = 1, q2 = CentralFTail(1, dfB, dfW);
    double best = f2, bestGap = std::abs(q2 - alpha);
    for (int step = 0; step < kMaxSecantSteps && q2 != q1; ++step) {
        const double f3 = f2 + (f2 - f1) * (alpha - q2) / (q2 - q1);
        const double q3 = CentralFTail(f3, dfB, dfW);
        if (std::abs(q3 - alpha) < bestGap) {
            best = f3;
            bestGap = std::abs(q3 - alpha);
        }
        if (bestGap <= kSecantTolerance)
            break;
        f1 = f2;
        q1 = q2;
        f2 = f3;
        q2 = q3;
    }
    return best;
}

double PostHocPower(int dfB, int dfW, double alpha, double phi)
{
    return NoncentralFPower(dfB, dfW, CriticalF(dfB, dfW, alpha), (dfB + 1) * phi * phi);
}

double NoncentralFPower(int dfB, int dfW, double fCrit, double lambda)
{
    double logWeight = -lambda / 2;
    double summedWeight = std::exp(logWeight);
    const double exponent0 = LogOrLowest(CentralFTail(fCrit, dfB, dfW)) + logWeight;
    double power = exponent0 <= kLowestExponent ? 0 : std::exp(exponent0);
    if (!(lambda > 0))
        return power;
    const double logHalfLambda = std::log(lambda / 2);
    for (int i = 1;; ++i) {
        if (dfB + 2 * double(i) > kLargestNumeratorDf)
            return std::min(1.0, power + std::max(0.0, 1 - summedWeight));
        logWeight += logHalfLambda - std::log(double(i));
        summedWeight += std::exp(logWeight);
        double term = 0;
        if (logWeight > kLowestExponent) {
            const int m = dfB + 2 * i;
            const double exponent = LogOrLowest(CentralFTail(dfB * fCrit / m, m, dfW)) + logWeight;
            term = exponent <= kLowestExponent ? 0 : std::exp(exponent);
        }
        power += term;
        if (term <= kSmallTerm && i >= lambda)
            break;
    }
    return std::min(1.0, power);
}

}  // namespace stats
