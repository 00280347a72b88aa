#pragma once
// The group totals, means and sums of squares of a one-way design, for
// independent groups or for treatments given to the same subjects, from
// which the comparison table is built.

#include <vector>

namespace lisketh {

// Scores of each group (treatment), group 1 first. In the repeated-measures
// design every treatment holds one score per subject, subject 1 first.
using GroupScores = std::vector<std::vector<double>>;

enum class Design { IndependentGroups, RepeatedMeasures };

struct GroupSums {
    Design design = Design::IndependentGroups;
    std::vector<int> sizes;        // n_i
    std::vector<double> totals;    // T_i
    std::vector<double> means;     // M_i = T_i / n_i
    long long scoreCount = 0;      // N
    // Each group's total of its scores' deviations from `reference`, the
    // first group's mean. Every comparison is formed from these: a
    // contrast's coefficients sum to zero, so the reference drops out, and
    // scores near a million that differ in their last decimals keep those
    // decimals.
    double reference = 0.0;
    std::vector<double> deviationTotals;  // T_i - n_i reference
    // Repeated measures only: the deviations x - reference themselves,
    // treatment after treatment, the score of subject s under treatment i
    // at i * n + s (n subjects), held in one block.
    std::vector<double> deviations;
    // Each group's sum of |x - reference|: the scale of the rounding in its
    // deviation total, against which a comparison is judged to be zero.
    std::vector<double> deviationMagnitudes;
    double ssBetween = 0.0;        // sum n_i (M_i - grand mean)^2
    double ssWithin = 0.0;         // independent groups: sum (x - M_i)^2
    double ssTotal = 0.0;          // sum (x - grand mean)^2
    // Repeated measures: k sum over subjects of (subject mean - grand
    // mean)^2, and the treatments x subjects sum of squares.
    double ssSubjects = 0.0;
    double ssSubjectsByTreatments = 0.0;

    int groupCount() const { return int(sizes.size()); }
};

// 1 / n for a run of equal n, divided again only when n changes: the
// groups of a design mostly share their size, and a division costs many
// multiplications. Used where a value close to the quotient serves (a
// centre, a weight), never for the means shown.
class Reciprocal {
public:
    double of(int n)
    {
        if (n != n_) {
            n_ = n;
            value_ = 1.0 / double(n);
        }
        return value_;
    }

private:
    int n_ = 0;
    double value_ = 0.0;
};

// The sums of `groups` (at least two, each with at least one score; in the
// repeated-measures design every treatment with the same number of
// subjects, at least one), else BasicError 5. Every sum is a double, and
// every sum of squares is taken from deviations about the means rather than
// as sum(x^2) - (sum x)^2 / N, which cancels away the digits of scores that
// are large and close together: none can then come out negative, and
// multiplying the scores by any power of ten, or moving them all by a
// constant, changes the sums only as it should.
GroupSums ComputeGroupSums(const GroupScores& groups, Design design);

}  // namespace lisketh
