#pragma once
// When a sum of squares, a mean square or a variance counts as zero.
//
// Every test is relative to the scale of the data: the total sum of squares
// of the analysis, or the scores' own sum of squares where no table exists.
// A quantity that is zero in exact arithmetic keeps only rounding noise of
// about 1e-15 of that scale, while any real effect or error term holds far
// more than 1e-10 of it. Judged this way, scores measured in millionths and
// the same scores in millions give the same F tests and the same questions;
// a fixed bound such as 1e-8 would lose every test of the small ones.

namespace stats {

// The share of the scale below which a value counts as zero.
inline constexpr double kZeroShare = 1e-10;

// True when `value` is at most kZeroShare of `scale` (a non-negative sum of
// squares). A negative value counts as zero, and so does one that is not a
// number, so that nothing is ever divided by it; with a scale of zero (or
// below) only values of zero or below count.
bool IsZeroShare(double value, double scale);

// A sum of squares as the table shows it: 0 where it is zero within
// rounding (IsZeroShare against `scale`, negative values included), else
// `ss` unchanged. A value that is not a number passes through, so that a
// fault upstream is not hidden as an exact zero.
double CleanSumOfSquares(double ss, double scale);

// The sum of squares of a test of a mean against a constant, count (mean -
// constant)^2, as the table shows it: 0 where the difference is zero within
// its own rounding, else the sum of squares. The mean carries rounding of
// the size of the scores themselves, so the difference is judged by
// IsZeroShare against the larger of |constant| and the scores' root mean
// square, sqrt(squareSum / count), with squareSum the sum of the squared
// scores. This sum of squares moves with an offset of the scores while
// every other term of the table does not; judging it by a total of squares
// would lose a real difference of a few units between scores near a
// million and a constant near them.
double MeanTestSumOfSquares(double count, double mean, double constant, double squareSum);

}  // namespace stats
