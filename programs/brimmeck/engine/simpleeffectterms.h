#pragma once
// The sums of squares of the simple-effects table, worked out from the
// cells as deviations from means (never as differences of raw squared
// totals, which cancel away the digits of large scores close together).

#include "programs/brimmeck/engine/brimmeckstate.h"
#include "programs/brimmeck/engine/simpleeffects.h"

#include <cstdint>
#include <vector>

namespace brimmeck {

class SimpleEffectTerms {
public:
    SimpleEffectTerms(const BrimmeckDesign& design, const UnequalCellInputs& unequal, int first, int second,
                      const ProportionalScores& raw);

    bool unequalMode() const { return unweighted_ || proportional_; }
    // The Subjects or Replicates factor while it is part of the cells, else 0.
    int subjects() const { return subjects_; }

    // SS of factor x, one of the pair, at level `level` of the other.
    double effectSS(int x, int level) const;
    // SS of x by Subjects at that level, or, with Subjects nested under x,
    // of the subjects within the levels of x at that level.
    double subjectsErrorSS(int x, int level, bool nestedUnderX) const;

    // The within-cells term the independent-groups effects are tested
    // against, with its df reduced by the imputed scores.
    double withinSS() const { return withinSS_; }
    std::int64_t withinDf() const { return withinDf_; }
    bool withinIsZero() const { return withinDf_ < 1 || isZero(withinSS_); }
    // True when a sum of squares or mean square counts as zero against the
    // data's total sum of squares.
    bool isZero(double value) const;
    // The data's total sum of squares.
    double scale() const { return scale_; }

private:
    const BrimmeckDesign& d;
    int a_ = 0, b_ = 0, subjects_ = 0;
    bool unweighted_ = false, proportional_ = false;
    double weight_ = 0.0;          // scores behind one pair mean
    double scoresPerTriple_ = 0.0; // scores behind one (A, B, Subjects) mean
    std::vector<double> pairMeans_;    // (a, b), a fastest
    std::vector<double> tripleMeans_;  // (a, b, s), a fastest
    std::vector<double> pairSizes_;    // proportional: scores per (a, b)
    double withinSS_ = 0.0;
    std::int64_t withinDf_ = 0;
    double scale_ = 0.0;

    int levels(int f) const { return d.Levels[size_t(f)]; }
    double pairMean(int x, int xl, int yl) const;
    double pairSize(int x, int xl, int yl) const;
    void prepareProportional(const ProportionalScores& raw);
    void prepareWithin();
};

}  // namespace brimmeck
