#pragma once
// The model of the interactions the polynomial transformation reduces, and
// the least-squares fit of the polynomial's coefficients.
//
// The transformation t = y + c2 y^2 + ... + cd y^d chooses c2..cd so that
// the pooled sum of squares of the sources to reduce, computed on t, is as
// small as it can be. The sources' columns are products of orthogonal
// contrasts of equally spaced levels, so their cross-products form a
// diagonal matrix that is known without summing over the scores: the fit
// needs only the projection of each power of the scores on each column,
// which the cell sums give.

#include "programs/tesselin/engine/state.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace tesselin {

// The orthogonal polynomials on the equally spaced levels 1..L (L >= 2):
// table[n][i] is the polynomial of degree n (0..L-1) at level i (1..L),
// scaled to 1 at the first level; row 0 is the constant 1, column 0 is
// unused. They come from the three-term recurrence
//   Q(n+1)(x) = [(2n+1)(L-1-2x) Qn(x) - n(L+n) Q(n-1)(x)] / [(n+1)(L-1-n)]
// with x = i - 1, Q0 = 1, Q1 = 1 - 2x/(L-1); each row is then made
// orthogonal to the rows before it twice over, which changes nothing beyond
// rounding for few levels and keeps the rows orthogonal for many.
std::vector<std::vector<double>> EqualSpacingPolynomials(int levels);

// n over r, for the factor counts of a design.
std::int32_t BinomialCoefficient(int n, int r);

// The substantive factors (0-based bits) of interaction source number
// `code`: the main effects are 1..k, then the two-factor interactions in
// lexicographic order, then the three-factor ones and so on to 2^k - 1.
// Zero for a code outside 1..2^k - 1.
unsigned SourceFactors(int k, int code);

// Builds the model of the sources to reduce (SourcesToReduceCodes 1..Count)
// over the substantive factors of the prepared vectors: for each source, in
// the order given, one column per combination of contrast degrees, the
// first factor's degree slowest. Checks that the contrasts of every factor
// are orthogonal to rounding accuracy (relative to their lengths) and
// finite. Gives the message to show when they are not (the model cannot be
// used); nothing otherwise.
struct KelvornRefusal {
    QString title;
    QString text;
};
std::optional<KelvornRefusal> BuildModelMatrix(EngineState& state);

// The coefficients c1..cd (entry 0 unused, c1 = 1) of the degree-d
// polynomial (d >= 2) that minimises the pooled sum of squares of the
// sources to reduce, or a refusal when the powers of the scores leave it
// undetermined (too few distinct scores for the degree, a model without
// enough columns) or are too large to be represented.
//
// The fit works in z = (y - centre) / halfRange with Chebyshev polynomials
// T_1(z)..T_d(z), which span the same polynomials as y..y^d up to a constant
// (constants have no interaction) but are far better conditioned than raw
// powers; the constraint that the coefficient of y be 1 is a linear
// condition on their coefficients. Under that condition the sum of squares
// is minimised by a Householder QR solution with column pivoting; a
// pivot below 1e-10 of the largest counts as dependent.
struct PolynomialFit {
    std::vector<double> coefficients;  // c by power of y
    std::vector<double> chebyshev;     // a by degree of T_j(z), entry 0 unused
};
std::optional<KelvornRefusal> FitPolynomialCoefficients(EngineState& state, int degree, PolynomialFit& fit);

// Every working score y transformed by the fitted polynomial and then
// mapped linearly so that the smallest becomes OriginalMin and the largest
// OriginalMax, in grid order. A refusal when the transformed scores are all
// equal (the map would divide by zero) or not finite; `transformed` is then
// left as it was.
std::optional<KelvornRefusal> TransformScores(const EngineState& state, const PolynomialFit& fit,
                                              std::vector<double>& transformed);

}  // namespace tesselin
