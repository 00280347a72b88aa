#pragma once
// Trend coefficients: the orthogonal polynomials of a one-way design over
// its abscissa values, weighted by the group sizes, and the names of the
// comparisons and trend components.

#include <QString>
#include <QStringList>

#include <cmath>
#include <vector>

namespace lisketh {

// The values multiplied by the power of two that brings the largest
// magnitude near 1: exact, so that anything that does not depend on their
// scale (a comparison's sum of squares, standardised abscissas) comes out
// the same, while values near the ends of the double range would square or
// sum to infinity or to nothing. Values all zero, or one not finite, are
// returned as they are.
std::vector<double> NearUnitScale(const std::vector<double>& values);

// The same scaling one value at a time, for a caller that needs the scaled
// values only once: NearUnitScalingOf(values)(values[i]) is
// NearUnitScale(values)[i].
struct NearUnitScaling {
    double factor = 1.0;  // 2^-exponent, where that is a double
    int exponent = 0;
    bool byFactor = true;
    double operator()(double value) const { return byFactor ? value * factor : std::ldexp(value, -exponent); }
};
NearUnitScaling NearUnitScalingOf(const std::vector<double>& values);

// Coefficient sets, sets[j][i] the coefficient of group i in set j, both
// from 0 (set 0 is the first comparison or the linear component).
using CoefficientSets = std::vector<std::vector<double>>;

// The weighted orthogonal polynomial coefficients of degrees 1..degrees
// over k groups with abscissa values x_i and sizes n_i: set d - 1 holds, at
// each group, the values of the polynomial of degree d in x that is
// orthogonal to every polynomial of lower degree under the inner product
// sum n_i f(x_i) g(x_i), has unit weighted length (sum n_i c_i^2 = 1) and a
// positive leading coefficient, so that the linear set rises with the
// abscissa. With equal sizes n these are the classical orthogonal
// polynomial contrasts of that spacing scaled to sum c^2 = 1/n.
//
// The abscissas are first standardised by their weighted mean and standard
// deviation (divisor N). The polynomial of degree d is then found as the
// normalised part of z P_{d-1} orthogonal to P_0 .. P_{d-1}, which spans
// the same polynomials as the powers z^d used by the textbook Gram-Schmidt
// construction and gives the same coefficients, but stays well conditioned:
// the powers of 300 abscissas are parallel to within rounding long before
// the last degree. The three-term recurrence of orthogonal polynomials
// removes the parts along P_{d-1} and P_{d-2}; a full pass of projections
// on every earlier polynomial, repeated once whenever it removed most of
// the vector, then keeps the sets orthogonal to rounding accuracy for any
// number of groups (one classical pass on the powers loses orthogonality
// from about 16 groups on).
//
// Needs k >= 2 groups, sizes of at least 1, finite abscissas and 1 <=
// degrees <= k - 1, else BasicError 5; abscissas that cannot be told apart
// end in BasicError::DivisionByZero rather than in a division by zero.
CoefficientSets WeightedOrthogonalCoefficients(const std::vector<double>& abscissas, const std::vector<int>& sizes,
                                               int degrees);

// The row names of `count` comparisons: "Comp." and the number with its
// leading blank ("Comp. 1"); for trend components "Linear", "Quad.",
// "Cubic", "Quartic", "Quintic", then the degree with its leading blank and
// "-ic" (" 6-ic").
QStringList ComparisonNames(bool trends, int count);

}  // namespace lisketh
