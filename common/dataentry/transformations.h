#pragma once
// The transformations a researcher may apply to the accepted scores before
// the analysis, one at a time, each on the result of the one before. The
// scores are in grid order; every result is a double.

#include <QString>

#include <optional>
#include <vector>

enum class Transformation {
    Logarithm = 0,   // ln x
    RankOrder = 1,   // rank among all scores, 1 = smallest, ties share their mean rank
    Arcsin = 2,      // 2 arcsin x (x = 1 gives pi)
    AddConstant = 3,       // x + c
    MultiplyByConstant = 4,  // x * c
    RaiseToPower = 5,      // x ^ c
};

// Why a transformation cannot be applied to these scores.
enum class TransformationRefusal {
    None,
    NotPositive,            // a logarithm of a score of 0 or less
    OutsideZeroToOne,       // an arcsine of a score below 0 or above 1
    NegativeBaseFraction,   // a negative score to a power that is not whole
    ZeroToNegativePower,    // a score of 0 to a negative power
};

// The check made before a transformation: the domain of the logarithm and
// the arcsine, and for a power c the negative scores (c not a whole number)
// and zeros (c below 0). Adding, multiplying and ranking have no check.
TransformationRefusal CheckTransformation(Transformation kind, const std::vector<double>& scores,
                                          double constant);

// Applies the transformation in place. Returns false, leaving `scores` as
// they were, when a result is too large for a score (beyond the
// single-precision range, about 3.4e38, which the grid can show) or is not
// a number.
bool ApplyTransformation(Transformation kind, std::vector<double>& scores, double constant);

// Ranks of the scores: 1 for the smallest, and each group of equal scores
// shares the mean of the ranks it occupies (5, 3, 5, 1 gives 3.5, 2, 3.5, 1).
std::vector<double> RankScores(const std::vector<double>& scores);
