/*
 * Finds the upper percentage points of W by a root search over a numerical integral. CriticalW
 * searches on y = ln w and asks WExceedance for the tail at each trial; WExceedance sums a density
 * times an upper tail over a grid of z, and that tail comes from RegularizedIncompleteBeta and its
 * continued fraction. Powers and gamma functions are combined as logarithms and exponentiated
 * last, so large parameters do not overflow on the way.
 */
#include "programs/hollendt/tools/criticalw.h"

#include <algorithm>
#include <cmath>

namespace hollendt::tablemaker {

namespace {

double logBeta(double a, double b)
{
    return std::lgamma(a) + std::lgamma(b) - std::lgamma(a + b);
}

// ln(1 + e^z) without overflow.
double softplus(double z)
{
    // For positive z the e^z is taken out of the logarithm: at z = 800, e^800 would overflow,
    // while 800 + ln(1 + e^-800) is simply 800.
    return z > 0.0 ? z + std::log1p(std::exp(-z)) : std::log1p(std::exp(z));
}

// 1 + d1 / (1 + d2 / (1 + ...)) of A&S 26.5.8, by Lentz's method.
double incompleteBetaFraction(double a, double b, double x)
{
    constexpr double kTiny = 1e-300;
    constexpr double kEpsilon = 1e-16;
    constexpr int kMaxTerms = 100000;
    double f = 1.0;
    double c = 1.0;
    double d = 0.0;
    for (int n = 1; n <= kMaxTerms; ++n) {
        const int m = n / 2;
        // For n = 1, m = 0 the term is -(a + b)x / (a + 1); for n = 2, m = 1 it is (b - 1)x / ((a
        // + 1)(a + 2)). With a = b = 1 the second is zero and the fraction ends at 1 - x.
        const double dn = (n % 2 == 1)
            ? -(a + m) * (a + b + m) * x / ((a + 2 * m) * (a + 2 * m + 1))
            : m * (b - m) * x / ((a + 2 * m - 1) * (a + 2 * m));
        d = 1.0 + dn * d;
        if (std::fabs(d) < kTiny)
            d = kTiny;
        c = 1.0 + dn / c;
        if (std::fabs(c) < kTiny)
            c = kTiny;
        d = 1.0 / d;
        const double delta = c * d;
        f *= delta;
        if (std::fabs(delta - 1.0) < kEpsilon)
            break;
    }
    return f;
}

// ln of the density of Z = ln(X / (1 - X)), X ~ Beta(a, b).
double logOddsDensity(double z, double a, double b, double logB)
{
    return std::exp(a * z - (a + b) * softplus(z) - logB);
}

// P(Z > t) = P(X > 1 / (1 + e^-t)) = I_(1 / (1 + e^t))(b, a).
double logOddsUpperTail(double t, double a, double b)
{
    return RegularizedIncompleteBeta(b, a, -softplus(t), -softplus(-t));
}

// trigamma(x) ~ 1/x + 1/(2x^2) + 1/(6x^3): enough to size the grid.
double approximateTrigamma(double x)
{
    return 1.0 / x + 1.0 / (2.0 * x * x) + 1.0 / (6.0 * x * x * x);
}

}  // namespace

double RegularizedIncompleteBeta(double a, double b, double logX, double logOneMinusX)
{
    const double x = std::exp(logX);
    // The swapped call does not swap again: 1 - x is then below (b + 1) / (a + b + 2), its own
    // limit.
    if (x > (a + 1.0) / (a + b + 2.0))
        return 1.0 - RegularizedIncompleteBeta(b, a, logOneMinusX, logX);
    const double front = std::exp(a * logX + b * logOneMinusX - logBeta(a, b)) / a;
    return front / incompleteBetaFraction(a, b, x);
}

double WExceedance(double w, double a, double b)
{
    const double logB = logBeta(a, b);
    const double sd = std::sqrt(approximateTrigamma(a) + approximateTrigamma(b));
    const double centre = std::log(a / b);
    // e^(a z) and e^(-b z) fall below 1e-19 of their peak 45/a and 45/b
    // from it; twelve standard deviations cover the bulk for large a, b.
    const double from = centre - 45.0 / a - 12.0 * sd;
    const double to = centre + 45.0 / b + 12.0 * sd;
    // For a = b = 0.5 the deviation is about 3.27 and a twelfth of it 0.272, so the cap of 0.25
    // applies.
    const double step = std::min(0.25, sd / 12.0);
    const int steps = static_cast<int>(std::ceil((to - from) / step));
    const double h = (to - from) / steps;
    const double logW = std::log(w);
    double sum = 0.0;
    for (int k = 0; k <= steps; ++k) {
        const double z = from + k * h;
        const double term = logOddsDensity(z, a, b, logB) * logOddsUpperTail(z + logW, a, b);
        sum += (k == 0 || k == steps) ? term / 2.0 : term;
    }
    return sum * h;
}

double CriticalW(double a, double b, double alpha)
{
    const double logAlpha = std::log(alpha);
    auto excess = [&](double y) { return std::log(WExceedance(std::exp(y), a, b)) - logAlpha; };
    // P(W > 1) = 1/2 > alpha; widen the bracket upward until the tail is below alpha.
    double low = 0.0;
    double fLow = excess(low);
    double high = 1.0;
    double fHigh = excess(high);
    // A root at ln w = 5 is bracketed by 0..1, 1..2, 2..4 and then 4..8.
    while (fHigh > 0.0) {
        low = high;
        fLow = fHigh;
        high *= 2.0;
        fHigh = excess(high);
    }
    // When the same end moves twice running, the value kept for the other end is halved, which
    // pulls the next trial towards that end and keeps it from sticking.
    int lastSide = 0;
    double y = (low + high) / 2.0;
    for (int iteration = 0; iteration < 200 && high - low > 1e-12; ++iteration) {
        y = (low * fHigh - high * fLow) / (fHigh - fLow);
        const double fy = excess(y);
        if (fy > 0.0) {
            low = y;
            fLow = fy;
            if (lastSide == +1)
                fHigh /= 2.0;
            lastSide = +1;
        } else {
            high = y;
            fHigh = fy;
            if (lastSide == -1)
                fLow /= 2.0;
            lastSide = -1;
        }
        if (std::fabs(fy) < 1e-14)
            break;
    }
    return std::exp(y);
}

CriticalValueTables ComputeCriticalValueTables()
{
    CriticalValueTables tables;
    for (int row = 1; row <= kAxisPositions; ++row) {
        for (int column = row; column <= kAxisPositions; ++column) {
            const double a = TableAxisValue(row);
            const double b = TableAxisValue(column);
            tables.oneTailed[row][column] = CriticalW(a, b, 0.05);
            tables.twoTailed[row][column] = CriticalW(a, b, 0.025);
        }
    }
    return tables;
}

}  // namespace hollendt::tablemaker
