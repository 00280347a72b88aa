/*
 * Takes a score column from typed text to numbers, words the refusals, and works out the band for
 * screening outliers. Texts and values run parallel by row, counted from 0 here and from 1 in the
 * messages. The band rests on RangeOf, whose extremes decide which scores are summed.
 */
#include "common/dataentry/datacheck.h"

#include "common/dataentry/scoretext.h"
#include "platform/basic.h"
#include "platform/flexgrid.h"

#include <algorithm>
#include <cmath>

std::optional<int> FindMissingScore(const QStringList& texts)
{
    for (qsizetype r = 0; r < texts.size(); ++r)
        if (texts[r].isEmpty())
            return int(r);
    return std::nullopt;
}

ScoreConversion ConvertScoreTexts(const QStringList& texts)
{
    ScoreConversion out;
    out.values.reserve(size_t(texts.size()));
    const QChar separator = decimalSeparator();
    for (qsizetype r = 0; r < texts.size(); ++r) {
        double value = 0;
        const ScoreReading reading = ReadScore(texts[r], separator, value);
        if (reading != ScoreReading::Number) {
            // Dropping the rows already read means a set badRow always comes with empty values,
            // never a partial column.
            out.values.clear();
            out.badRow = int(r);
            out.outOfRange = reading == ScoreReading::OutOfRange;
            return out;
        }
        out.values.push_back(value);
    }
    return out;
}

void TakeWrittenNumbers(const FlexGrid& grid, int col, QStringList& texts, std::vector<double>& values)
{
    // The shortest of the three bounds the loop, so no index runs past the texts, the values or
    // the grid.
    const int rows = std::min({int(values.size()), int(texts.size()), grid.Rows()});
    for (int r = 0; r < rows; ++r) {
        // A cell without a number, or with one equal to the value read, leaves the row's text as
        // it was.
        const std::optional<double> number = grid.CellNumber(r, col);
        if (!number || values[size_t(r)] == *number)
            continue;
        values[size_t(r)] = *number;
        texts[r] = FileScoreText(*number);
    }
}

QString MissingScoreMessage()
{
    return QStringLiteral("At least one score is missing from the data set.");
}

namespace {

// The longest score text a refusal quotes whole: any number typed out in
// full (the smallest single, 1.175494E-38, written without an exponent
// takes 46 characters).
constexpr qsizetype kQuotedScoreLength = 64;

}  // namespace

QString NotANumberMessage(int row, const QString& text)
{
    return QStringLiteral("The score in row %1, \"%2\", is not a number.  Please correct it "
                          "before the data are accepted.")
        .arg(row + 1)
        .arg(QuotedScoreText(text, kQuotedScoreLength));
}

QString OutOfRangeMessage(int row, const QString& text)
{
    return QStringLiteral("The score in row %1, \"%2\", is beyond the range of scores (%3).  "
                          "Please correct it before the data are accepted.")
        .arg(row + 1)
        .arg(QuotedScoreText(text, kQuotedScoreLength), ScoreRangeText());
}

ScoreRange RangeOf(const std::vector<double>& scores)
{
    ScoreRange range;
    if (scores.empty())
        return range;
    const auto [low, high] = std::minmax_element(scores.begin(), scores.end());
    range.smallest = *low;
    range.largest = *high;
    return range;
}

// For 1, 2, 3, 4, 5 the sums take 2, 3, 4: m = 3, s = 9, q = 29. ProductWithOneLess divides 87 -
// 81 by 6, so the SD is 1 and the band runs from -1 to 7; SquareLessOne divides by 8.
std::optional<OutlierBand> OutlierBandOf(const std::vector<double>& scores, OutlierDivisor divisor)
{
    const ScoreRange range = RangeOf(scores);
    double m = double(scores.size()) - 2.0;
    double s = 0;
    double q = 0;
    double included = 0;
    for (double x : scores) {
        if (x > range.smallest && x < range.largest) {
            s += x;
            q += x * x;
            ++included;
        }
    }
    const bool square = divisor == OutlierDivisor::SquareLessOne
                        || divisor == OutlierDivisor::IncludedScoresSquareLessOne;
    if (divisor == OutlierDivisor::IncludedScores
        || divisor == OutlierDivisor::IncludedScoresSquareLessOne) {
        if (included < 3)
            return std::nullopt;
        m = included;
    }
    // Stops three or fewer scores under the divisors that keep m = N - 2; the other two have
    // already required m of at least 3.
    if (m <= 1.0)
        return std::nullopt;  // the divisor would be 0: no spread can be formed
    const double mean = s / m;
    const double d = square ? m * m - 1.0 : m * (m - 1.0);
    const double variance = (m * q - s * s) / d;
    // For 1, 3, 3, 3, 5 the variance is 0, and an SD of 0 would shrink the band to the single
    // value 3. A negative variance from rounding would give NaN bounds, which contain no score.
    const double sd = variance > 0 ? std::sqrt(variance) : 1.0;
    return OutlierBand{double(float(mean - 4 * sd)), double(float(4 * sd + mean))};
}
