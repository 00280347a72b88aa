#pragma once
// The analysis of variance of groups whose subjects give unequal numbers of
// scores: one to three between-subject factors form the treatment
// combinations, each holding the same subjects' pattern of score counts.
// A subject's scores are pooled whatever time period they come from. The
// table partitions the total into the between sources, the subjects within
// combinations ("  Error", the error term of every F) and the scores within
// subjects ("(Residual)", df and SS only). Values in, values out.

#include "common/problem/anovagrid.h"
#include "common/stats/cellarray.h"

#include <QString>

#include <array>
#include <vector>

namespace quendle {

struct AnovaDesign {
    int BetweenFactorCount = 1;           // b, 1 to 3
    std::array<int, 3> levels{1, 1, 1};   // L1..L3, 1 for factors beyond b
    std::vector<int> ScoresPerSubject;    // s1..snS, each 1 or more
    std::array<QString, 3> names;         // the sources' names (one letter each)

    int subjectsPerCombination() const { return int(ScoresPerSubject.size()); }
    // nT: the scores of one treatment combination.
    int scoresPerCombination() const;
    int combinations() const { return levels[0] * levels[1] * levels[2]; }
    long long scoreCount() const { return (long long)combinations() * scoresPerCombination(); }
};

struct QuendleTable {
    // A zero error mean square ("Undefined F-ratio!", no table) or No at
    // the zero-F question (the table is still written).
    bool AnovaAborted = false;
    bool written = false;  // the table below was formed
    // Columns source, df, SS, MS, F, p; row 1 the header; every number
    // beside its text (Str: a leading blank when not negative).
    AnovaGrid AnovaTable;
    int AnovaTableRows = 0;  // 5, 7 or 11
    int TableDecimals = 2;   // 3 when any MS is below 1
};

// The analysis of `scores` in storage order: combination by combination,
// factor 1 changing fastest, and within a combination subject 1's scores,
// then subject 2's and so on. The number of scores must be
// design.scoreCount(). Sums of squares are formed from deviations in
// double precision: the between sources from the combinations' means
// (stats::ComputeSourceSums), the subjects error from the subjects' means
// about their combination's, the residual from the scores about their
// subject's mean.
QuendleTable RunAnova(const AnovaDesign& design, const std::vector<double>& scores);

// The mean and standard deviation of each group of a one-factor design
// (every score of the group counted alike); the SD is 0 for a single score.
struct GroupMean {
    double mean = 0.0;
    double sd = 0.0;
};
std::vector<GroupMean> ComputeGroupMeans(const AnovaDesign& design, const std::vector<double>& scores);

// The means of the pair of between factors (p, q), each 1..b and
// different, over the other factor, the subjects and the time periods:
// entry {i, j} for level i of factor p and level j of factor q.
CellArray ComputePairMeans(const AnovaDesign& design, const std::vector<double>& scores, int p, int q);

}  // namespace quendle
