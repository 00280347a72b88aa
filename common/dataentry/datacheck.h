#pragma once
// The checks of the scores in the grid before they are accepted: every score
// present, every score a number, and the screening of typed scores for
// values far from the others.

#include <QStringList>

#include <optional>
#include <vector>

// The first row (from 0) whose text is empty, or none. A text of blanks is
// not empty: it is caught as not a number.
std::optional<int> FindMissingScore(const QStringList& texts);

// The scores of the texts read with the decimal separator in force, or the
// first row (from 0) whose text is not a number or is a number beyond the
// range of scores (IsScoreInRange).
struct ScoreConversion {
    std::vector<double> values;
    std::optional<int> badRow;
    bool outOfRange = false;  // the bad row holds a number beyond the range
};
ScoreConversion ConvertScoreTexts(const QStringList& texts);

class FlexGrid;
// The scores the grid wrote back for numbers (transformed, screened or
// reverted scores, shown rounded to seven digits or three decimals) are
// taken as those numbers while their cells show the text written for them,
// so that accepting them again loses nothing; the text kept for the data
// file is then one that reads back to the number (FileScoreText). `texts`
// and `values` are the score column's, read from its first row.
void TakeWrittenNumbers(const FlexGrid& grid, int col, QStringList& texts, std::vector<double>& values);

// The messages that refuse a score that is not a number, or is beyond the
// range, naming its row (counted from 1, as the user counts the scores) and
// quoting its text, a long one cut to its first 64 characters.
QString NotANumberMessage(int row, const QString& text);
QString OutOfRangeMessage(int row, const QString& text);
// The refusal of an empty score (the cursor shows which).
QString MissingScoreMessage();

// The range of the scores.
struct ScoreRange {
    double smallest = 0;
    double largest = 0;
};
ScoreRange RangeOf(const std::vector<double>& scores);

// The divisor of the screening's variance: m^2 - 1, or m (m - 1) in the
// programs whose screening divides so. IncludedScores counts m as the
// scores actually summed (those strictly between the extremes) and divides
// by m (m - 1): ties at the extremes then no longer pull the mean toward 0,
// and with fewer than 3 such scores there is no band (nothing is asked).
// IncludedScoresSquareLessOne counts m so too and divides by m^2 - 1.
enum class OutlierDivisor {
    SquareLessOne,
    ProductWithOneLess,
    IncludedScores,
    IncludedScoresSquareLessOne
};

// The band within which a typed score is taken without a question: mean
// plus and minus four standard deviations of the scores strictly between the
// smallest and the largest (all ties at either extreme are left out), with
// the counts the screening has always used: m = N - 2 whatever was left out,
// mean = sum / m, variance = (m x sum of squares - sum^2) / divisor; a
// variance of 0 or less counts as an SD of 1. The bounds are rounded to
// single precision, as the typed scores are compared in it. Data of fewer
// than four scores, for which either divisor is 0, get no band.
struct OutlierBand {
    double lower = 0;
    double upper = 0;
    bool contains(double x) const { return lower <= x && x <= upper; }
};
std::optional<OutlierBand> OutlierBandOf(const std::vector<double>& scores,
                                         OutlierDivisor divisor = OutlierDivisor::SquareLessOne);
