#pragma once
// The range of r independent standard normal values:
//   W(w) = P(range <= w) = r * integral of phi(z) [Phi(z + w) - Phi(z)]^(r-1) dz,
// the inner integral of the studentized range, and a Chebyshev series of it
// over the stretch of w an outer integral asks for.

#include <vector>

namespace stats {

class NormalRange {
public:
    explicit NormalRange(double r);

    // W(w) by Gauss-Legendre quadrature over the part of the line where the
    // integrand is above 1e-17, good to about 1e-13.
    double operator()(double w) const;

    // Below lower() W is under 1e-15, above upper() within 1e-15 of 1.
    double lower() const { return lower_; }
    double upper() const { return upper_; }

private:
    double r_ = 2.0;
    double lower_ = 0.0, upper_ = 0.0;
    // Offsets from the centre of the range past which the integrand is nil:
    // below by the density, above by the power of the interval probability.
    double belowCut_ = 0.0, aboveCut_ = 0.0;
    double panel_ = 2.0;
};

// W over [from, to] (clipped to [lower, upper]) as a Chebyshev series on
// Chebyshev-Lobatto points, their number doubled from 17 until the last
// coefficients fall below 1e-13. Outside that stretch W is 0 below lower(),
// 1 above upper(), and taken by quadrature in between, so that every w
// gets its value and only the stretch asked for is paid for in advance.
class NormalRangeSeries {
public:
    NormalRangeSeries(const NormalRange& range, double from, double to);

    double operator()(double w) const;
    const NormalRange& range() const { return range_; }

private:
    void fit();

    const NormalRange& range_;
    double from_ = 0.0, to_ = 0.0;
    double centre_ = 0.0, halfWidth_ = 1.0;
    std::vector<double> coefficients_;
};

}  // namespace stats
