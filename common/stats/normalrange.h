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

    // Below lower() W is under 1e-15, above upper() within 1e-14 of 1.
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
// Chebyshev-Lobatto points, their number doubled from 11 until the last
// coefficients fall below 2e-13. Outside that stretch W is 0 below lower(),
// 1 above upper(), and taken by quadrature in between, so that every w
// gets its value and only the stretch asked for is paid for in advance.
//
// The series is then cut into pieces of a sixteenth of its order, each
// carried by its own short series, so that a value costs a few dozen
// operations however many points the fit took.
class NormalRangeSeries {
public:
    NormalRangeSeries(const NormalRange& range, double from, double to);

    double operator()(double w) const;
    const NormalRange& range() const { return range_; }

    // sum c_k T_k(x) on [centre - halfWidth, centre + halfWidth], with the
    // first coefficient halved.
    struct Chebyshev {
        double centre = 0.0, halfWidth = 1.0;
        std::vector<double> coefficients;
        double operator()(double w) const;
    };

private:
    Chebyshev fit() const;
    void cut(const Chebyshev& whole);

    const NormalRange& range_;
    double from_ = 0.0, to_ = 0.0;
    double pieceWidth_ = 1.0;
    std::vector<Chebyshev> pieces_;
};

}  // namespace stats
