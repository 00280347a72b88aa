/*
 * Turns raw scores with unequal cell sizes into cell values and the within, total and factor terms
 * an analysis of variance needs. Both preparations validate their input, then make one shared pass
 * that centres the scores on the grand mean, so that later subtractions work on small numbers. The
 * cell values they return are therefore centred too, and the grand mean travels with them to be
 * added back. A separate path ignores score values and codes presence or loss of each planned
 * replicate as 1 or 0.
 */
#include "programs/brimmeck/engine/unequalanalyses.h"

#include "common/stats/zerotest.h"
#include "platform/basicerror.h"

#include <cstdint>

namespace brimmeck {

namespace {

[[noreturn]] void refuse(int number, const QString& message)
{
    throw BasicError(number, message);
}

// Every size at least 1 and the scores as many as the sizes' total.
void checkSizesAndScores(const std::vector<int>& sizes, const std::vector<double>& scores)
{
    // Guards the divisions and the unchecked walk through the scores in cellSums, so it has to run
    // first.
    if (sizes.empty())
        refuse(BasicError::SubscriptOutOfRange, QStringLiteral("There are no cells to analyse."));
    // A 64-bit sum keeps many large int sizes from overflowing before the comparison.
    std::int64_t total = 0;
    for (size_t c = 0; c < sizes.size(); ++c) {
        if (sizes[c] < 1)
            refuse(BasicError::DivisionByZero,
                   QStringLiteral("Cell %1 holds %2 scores; every cell needs at least one.").arg(c + 1).arg(sizes[c]));
        total += sizes[c];
    }
    if (total != std::int64_t(scores.size()))
        refuse(BasicError::SubscriptOutOfRange,
               QStringLiteral("The sizes add up to %1 scores but there are %2.").arg(total).arg(scores.size()));
}

// The sums of one pass over the scores grouped by cell, each score taken
// about the grand mean: the cell totals and sizes, the total G and the sum
// of squares Q of the centred scores, and S = sum over cells of T^2/n.
struct CellSums {
    double mean = 0.0;
    std::vector<double> totals;  // centred
    // Zero apart from rounding, as the scores are centred; the formulas still correct for it
    // through g * g / n.
    double g = 0.0;
    double q = 0.0;
    double s = 0.0;
    std::int64_t n = 0;
};

CellSums cellSums(const std::vector<int>& sizes, const std::vector<double>& scores)
{
    CellSums sums;
    long double all = 0.0L;
    for (double x : scores)
        all += x;
    sums.mean = double(all / (long double)scores.size());
    sums.totals.assign(sizes.size(), 0.0);
    // Never reset between cells, so each cell takes the next sizes[c] scores.
    size_t row = 0;
    for (size_t c = 0; c < sizes.size(); ++c) {
        double t = 0.0;
        for (int i = 0; i < sizes[c]; ++i) {
            const double y = scores[row++] - sums.mean;
            t += y;
            sums.q += y * y;
        }
        sums.totals[c] = t;
        sums.g += t;
        // Sizes 2 and 1 with scores 1, 3 and 8 have mean 4 and centred totals -4 and 4. Then q = 9
        // + 1 + 16 = 26 and s = 8 + 16 = 24, and their difference 2 is the sum of squares within
        // cells.
        sums.s += t * t / sizes[c];
    }
    sums.n = std::int64_t(scores.size());
    return sums;
}

}  // namespace

std::vector<double> PreparedCellMeans(const PreparedCells& prepared)
{
    std::vector<double> means = prepared.cellValues;
    for (double& m : means)
        m += prepared.grandMean;
    return means;
}

std::vector<double> AttritionData(const std::vector<int>& levels, int designated, int planned,
                                  const std::vector<int>& sizes)
{
    const int k = int(levels.size());
    if (designated < 1 || designated > k || planned < 1)
        refuse(BasicError::SubscriptOutOfRange, QStringLiteral("The design has no Replicates factor."));
    std::int64_t cells = 1;
    // The designated factor's own entry in levels is left out; planned stands for its length.
    for (int f = 1; f <= k; ++f)
        if (f != designated)
            cells *= levels[size_t(f - 1)];
    if (cells != std::int64_t(sizes.size()))
        refuse(BasicError::SubscriptOutOfRange,
               QStringLiteral("The design has %1 cells but there are %2 sizes.").arg(cells).arg(sizes.size()));
    // An empty cell is allowed here, unlike in the preparations, and yields only zeros.
    for (size_t c = 0; c < sizes.size(); ++c)
        if (sizes[c] < 0 || sizes[c] > planned)
            refuse(BasicError::SubscriptOutOfRange,
                   QStringLiteral("Cell %1 holds %2 scores, not 0 to %3.").arg(c + 1).arg(sizes[c]).arg(planned));
    // The values run factor 1 fastest; the factors below the designated one
    // form the inner block, those above it the outer, so a cell's number
    // is inner + outer * (inner block) and its replicate sits between.
    std::int64_t inner = 1;
    for (int f = 1; f < designated; ++f)
        inner *= levels[size_t(f - 1)];
    const std::int64_t outer = cells / inner;
    std::vector<double> values(size_t(cells * planned), 0.0);
    for (std::int64_t o = 0; o < outer; ++o)
        for (int r = 0; r < planned; ++r)
            for (std::int64_t i = 0; i < inner; ++i) {
                // With levels 2, 3, 2, factor 2 designated and 3 planned, inner and outer are both
                // 2. For o = 1, r = 1, i = 0 the size is sizes[2] and the value goes to (3 + 1) *
                // 2 + 0 = 8. The ones fill a cell's first replicates, whichever were really lost.
                const int size = sizes[size_t(o * inner + i)];
                values[size_t((o * planned + r) * inner + i)] = r < size ? 1.0 : 0.0;
            }
    return values;
}

PreparedCells PrepareUnweightedMeans(const std::vector<int>& sizes, const std::vector<double>& scores)
{
    checkSizesAndScores(sizes, scores);
    const CellSums sums = cellSums(sizes, scores);
    PreparedCells prepared;
    UnequalCellInputs& u = prepared.inputs;
    u.UnweightedMeansMode = true;
    double reciprocals = 0.0;
    prepared.cellValues.resize(sizes.size());
    for (size_t c = 0; c < sizes.size(); ++c) {
        reciprocals += 1.0 / sizes[c];
        prepared.cellValues[c] = sums.totals[c] / sizes[c];
    }
    prepared.grandMean = sums.mean;
    const double cells = double(sizes.size());
    // Harmonic mean of the sizes, which small cells pull down: sizes 2 and 4 give 2 / 0.75, about
    // 2.67.
    u.HarmonicMeanN = cells / reciprocals;
    u.UnweightedWithinSS = stats::CleanSumOfSquares(sums.q - sums.s, sums.q);
    u.UnweightedWithinDf = double(sums.n) - cells;
    u.UnweightedTotalSS = stats::CleanSumOfSquares(sums.q - sums.g * sums.g / double(sums.n), sums.q);
    u.UnweightedTotalDf = double(sums.n - 1);
    return prepared;
}

PreparedCells PrepareProportionalN(int numFactors, int designated, int rows, int cols,
                                   const std::vector<int>& sizes, const std::vector<double>& scores)
{
    if (numFactors != 3 || designated < 1 || designated > 3)
        refuse(BasicError::SubscriptOutOfRange,
               QStringLiteral("Proportional cell sizes need two factors besides the Replicates factor."));
    if (rows < 2 || cols < 2 || std::int64_t(rows) * cols != std::int64_t(sizes.size()))
        refuse(BasicError::SubscriptOutOfRange,
               QStringLiteral("%1 by %2 levels do not make %3 cells.").arg(rows).arg(cols).arg(sizes.size()));
    checkSizesAndScores(sizes, scores);
    const CellSums sums = cellSums(sizes, scores);
    const double n = double(sums.n);
    // Correction term shared by the factor, interaction and total sums; near zero after centring.
    const double c = sums.g * sums.g / n;
    // The level sizes and totals of each substantive factor.
    std::vector<double> rowTotals(size_t(rows), 0.0), colTotals(size_t(cols), 0.0);
    std::vector<std::int64_t> rowSizes(size_t(rows), 0), colSizes(size_t(cols), 0);
    PreparedCells prepared;
    prepared.cellValues.resize(sizes.size());
    for (int j = 0; j < cols; ++j)
        for (int i = 0; i < rows; ++i) {
            // Rows run fastest, so sizes and scores must be ordered by row within column.
            const size_t cell = size_t(j * rows + i);
            rowTotals[size_t(i)] += sums.totals[cell];
            colTotals[size_t(j)] += sums.totals[cell];
            rowSizes[size_t(i)] += sizes[cell];
            colSizes[size_t(j)] += sizes[cell];
            prepared.cellValues[cell] = sums.totals[cell] / sizes[cell];
        }
    prepared.grandMean = sums.mean;
    auto factorSS = [c](const std::vector<double>& totals, const std::vector<std::int64_t>& counts) {
        double ss = 0.0;
        // Level counts cannot be zero, as every cell was checked to hold a score.
        for (size_t l = 0; l < totals.size(); ++l)
            ss += totals[l] * totals[l] / double(counts[l]);
        return ss - c;
    };
    const double ssA = factorSS(rowTotals, rowSizes);
    const double ssB = factorSS(colTotals, colSizes);
    UnequalCellInputs& u = prepared.inputs;
    u.ProportionalOrGroupMode = true;
    u.ProportionalFactorSS.assign(size_t(numFactors) + 2, 0.0);
    // The two factors that are not designated, in ascending order: designated 1 gives 2 and 3, 2
    // gives 1 and 3, 3 gives 1 and 2. Rows belong to a and columns to b.
    const int a = designated == 1 ? 2 : 1;
    const int b = designated == 3 ? 2 : 3;
    u.ProportionalFactorSS[size_t(a)] = stats::CleanSumOfSquares(ssA, sums.q);
    u.ProportionalFactorSS[size_t(b)] = stats::CleanSumOfSquares(ssB, sums.q);
    // What the cells explain beyond both factors. Taking the two factor sums off one after the
    // other relies on proportional sizes, such as 2, 4 in one column and 3, 6 in the next.
    u.ProportionalInteractionSS = stats::CleanSumOfSquares(sums.s - ssA - ssB - c, sums.q);
    u.ProportionalTotalSS = stats::CleanSumOfSquares(sums.q - c, sums.q);
    u.ProportionalTotalDf = int(sums.n - 1);
    u.UnequalWithinSS = stats::CleanSumOfSquares(sums.q - sums.s, sums.q);
    u.UnequalWithinDf = int(sums.n) - int(sizes.size());
    return prepared;
}

}  // namespace brimmeck
