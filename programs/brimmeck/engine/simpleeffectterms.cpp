/*
 * Works out the effect and error sums of squares for a pair of factors, each at single levels of
 * the other. The constructor picks one of three modes (unweighted means, proportional sizes or
 * equal cells) and prepares the pair means, the within-cells term and the total that serves as the
 * yardstick for rounding residue. Later queries only read these tables. With a Subjects factor
 * among the cells, a second table of means by pair and subject feeds the error terms.
 */
#include "programs/brimmeck/engine/simpleeffectterms.h"

#include "common/stats/zerotest.h"
#include "platform/basic.h"

namespace brimmeck {

namespace {

// The means of the cells over every factor not in `factors`, indexed by the
// levels of `factors`, the first cycling fastest.
std::vector<double> MeansOverFactors(const CellArray& cells, const std::vector<int>& factors)
{
    const int k = cells.dimensions();
    // stride[f] is the distance between neighbouring levels of factor f. Levels 2, 3, 4 give
    // strides 1, 2, 6, so position 17 is digits 1, 2, 2 counted from 0; for factors {3, 1} its
    // index is 2 + 1 * 4 = 6.
    std::vector<size_t> stride(size_t(k) + 1, 1);
    for (int f = 2; f <= k; ++f)
        stride[size_t(f)] = stride[size_t(f - 1)] * size_t(cells.levels(f - 1));
    size_t groups = 1;
    for (int f : factors)
        groups *= size_t(cells.levels(f));
    std::vector<double> sums(groups, 0.0);
    for (size_t p = 0; p < cells.size(); ++p) {
        size_t index = 0;
        size_t step = 1;
        for (int f : factors) {
            index += (p / stride[size_t(f)] % size_t(cells.levels(f))) * step;
            step *= size_t(cells.levels(f));
        }
        sums[index] += cells[p];
    }
    // In a full crossing the same number of cells falls into each group, so one divisor serves
    // all: 24 cells in 8 groups make 3.
    const double count = double(cells.size()) / double(groups);
    for (double& s : sums)
        s /= count;
    return sums;
}

double MeanOf(const std::vector<double>& values)
{
    double sum = 0.0;
    for (double v : values)
        sum += v;
    return values.empty() ? 0.0 : sum / double(values.size());
}

}  // namespace

SimpleEffectTerms::SimpleEffectTerms(const BrimmeckDesign& design, const UnequalCellInputs& unequal, int first,
                                     int second, const ProportionalScores& raw)
    : d(design), a_(first), b_(second)
{
    unweighted_ = unequal.UnweightedMeansMode && !unequal.AttritionTestMode;
    proportional_ = unequal.ProportionalOrGroupMode && !d.NestingSpecified;
    if (d.DesignatedFactor >= 1 && d.DesignatedFactor <= d.NumFactors)
        subjects_ = d.DesignatedFactor;
    const double cells = double(d.Cells.size());
    const double pairCells = double(levels(a_)) * double(levels(b_));
    // Cells averaged into one pair mean: a 2 by 3 by 4 design has 24 / 6 = 4 for its first two
    // factors.
    weight_ = double(CInt(cells / pairCells));
    pairMeans_ = MeansOverFactors(d.Cells, {a_, b_});
    if (subjects_) {
        tripleMeans_ = MeansOverFactors(d.Cells, {a_, b_, subjects_});
        scoresPerTriple_ = cells / (pairCells * levels(subjects_));
    }
    if (unweighted_) {
        // Each cell value now counts as HarmonicMeanN scores, so 4 cells at a harmonic mean of 2.5
        // weigh 10.
        weight_ *= unequal.HarmonicMeanN;
        withinSS_ = unequal.UnweightedWithinSS;
        withinDf_ = CLng(unequal.UnweightedWithinDf);
        scale_ = unequal.UnweightedTotalSS;
    } else if (proportional_) {
        // Overwrites the pair means computed above from the cells with means of the raw scores.
        prepareProportional(raw);
        withinSS_ = unequal.UnequalWithinSS;
        withinDf_ = unequal.UnequalWithinDf;
        scale_ = unequal.ProportionalTotalSS;
    } else {
        const double grand = MeanOf(d.Cells.values());
        for (double v : d.Cells.values())
            scale_ += (v - grand) * (v - grand);
        // Needs scale_ complete, because the within term is cleaned against it.
        prepareWithin();
    }
}

void SimpleEffectTerms::prepareWithin()
{
    if (!subjects_)
        return;
    std::vector<int> others;
    for (int f = 1; f <= d.NumFactors; ++f)
        if (f != subjects_)
            others.push_back(f);
    const std::vector<double> means = MeansOverFactors(d.Cells, others);
    const CellArray& cells = d.Cells;
    // The product of the levels below Subjects. With levels 2, 3, 4 and Subjects as factor 2,
    // stride is 2 and position 17 maps to 17 % 2 + (17 / 6) * 2 = 5, matching the first-fastest
    // order of the means.
    size_t stride = 1;
    for (int f = 1; f < subjects_; ++f)
        stride *= size_t(cells.levels(f));
    const size_t ls = size_t(levels(subjects_));
    for (size_t p = 0; p < cells.size(); ++p) {
        // The index among the other factors drops the Subjects digit.
        const size_t index = p % stride + (p / (stride * ls)) * stride;
        const double dev = cells[p] - means[index];
        withinSS_ += dev * dev;
    }
    withinSS_ = stats::CleanSumOfSquares(withinSS_, scale_);
    // Each combination of the other factors gives ls - 1 df: 24 cells with 3 subjects make 2 * 8 =
    // 16, less the imputed scores.
    withinDf_ = std::int64_t(ls - 1) * std::int64_t(cells.size() / ls) - d.ImputedScoreCount;
}

void SimpleEffectTerms::prepareProportional(const ProportionalScores& raw)
{
    const int l1 = levels(1), l2 = levels(2);
    pairSizes_.assign(size_t(l1) * size_t(l2), 0.0);
    pairMeans_.assign(pairSizes_.size(), 0.0);
    // Runs on across cells, so the raw scores must lie cell by cell with factor 1 fastest. Absent
    // sizes count as 0 and reading stops when the scores run out.
    size_t next = 0;
    for (int j = 1; j <= l2; ++j)
        for (int i = 1; i <= l1; ++i) {
            const size_t cell = size_t(i - 1) + size_t(l1) * size_t(j - 1);
            const int size = cell < raw.sizes.size() ? raw.sizes[cell] : 0;
            double sum = 0.0;
            for (int s = 0; s < size && next < raw.scores.size(); ++s)
                sum += raw.scores[next++];
            // The pair (a, b) runs a fastest; a is factor 1 or factor 2.
            const size_t pair = a_ == 1 ? cell : size_t(j - 1) + size_t(l2) * size_t(i - 1);
            // For 2 by 3 levels with a_ as factor 2, level 2 of factor 1 at level 1 of factor 2 is
            // cell 1 but pair 0 + 3 * 1 = 3.
            pairSizes_[pair] = double(size);
            pairMeans_[pair] = size > 0 ? sum / size : 0.0;
        }
}

// x may be either factor of the pair: xl is its level and yl the other's, and the index is turned
// round to keep a_ fastest.
double SimpleEffectTerms::pairMean(int x, int xl, int yl) const
{
    const size_t la = size_t(levels(a_));
    return x == a_ ? pairMeans_[size_t(xl - 1) + la * size_t(yl - 1)]
                   : pairMeans_[size_t(yl - 1) + la * size_t(xl - 1)];
}

double SimpleEffectTerms::pairSize(int x, int xl, int yl) const
{
    const size_t la = size_t(levels(a_));
    return x == a_ ? pairSizes_[size_t(xl - 1) + la * size_t(yl - 1)]
                   : pairSizes_[size_t(yl - 1) + la * size_t(xl - 1)];
}

double SimpleEffectTerms::effectSS(int x, int level) const
{
    const int lx = levels(x);
    double total = 0.0, count = 0.0;
    for (int xl = 1; xl <= lx; ++xl) {
        // Proportional mode weights both the mean and the deviations by cell size: sizes 1 and 3
        // with means 2 and 6 give mean 5 and SS 9 + 3 = 12. Otherwise the levels share the mean
        // equally and weight_ scales the squares.
        const double w = proportional_ ? pairSize(x, xl, level) : 1.0;
        total += w * pairMean(x, xl, level);
        count += w;
    }
    const double mean = count > 0.0 ? total / count : 0.0;
    double ss = 0.0;
    for (int xl = 1; xl <= lx; ++xl) {
        const double dev = pairMean(x, xl, level) - mean;
        ss += (proportional_ ? pairSize(x, xl, level) : weight_) * dev * dev;
    }
    return stats::CleanSumOfSquares(ss, scale_);
}

// Requires a Subjects factor, since tripleMeans_ is filled only then.
double SimpleEffectTerms::subjectsErrorSS(int x, int level, bool nestedUnderX) const
{
    const int lx = levels(x), ls = levels(subjects_);
    const size_t la = size_t(levels(a_)), lb = size_t(levels(b_));
    auto z = [&](int xl, int s) {
        const int al = x == a_ ? xl : level, bl = x == a_ ? level : xl;
        return tripleMeans_[size_t(al - 1) + la * (size_t(bl - 1) + lb * size_t(s - 1))];
    };
    std::vector<double> xMeans(size_t(lx) + 1, 0.0), sMeans(size_t(ls) + 1, 0.0);
    double grand = 0.0;
    for (int xl = 1; xl <= lx; ++xl)
        for (int s = 1; s <= ls; ++s) {
            xMeans[size_t(xl)] += z(xl, s) / ls;
            sMeans[size_t(s)] += z(xl, s) / lx;
            grand += z(xl, s) / (double(lx) * ls);
        }
    double ss = 0.0;
    for (int xl = 1; xl <= lx; ++xl)
        for (int s = 1; s <= ls; ++s) {
            // The nested form leaves differences between subjects in the error; the crossed form
            // removes them too, so only the interaction with x remains.
            const double dev = nestedUnderX ? z(xl, s) - xMeans[size_t(xl)]
                                            : z(xl, s) - xMeans[size_t(xl)] - sMeans[size_t(s)] + grand;
            ss += dev * dev;
        }
    return stats::CleanSumOfSquares(scoresPerTriple_ * ss, scale_);
}

bool SimpleEffectTerms::isZero(double value) const
{
    return stats::IsZeroShare(value, scale_);
}

}  // namespace brimmeck
