/*
 * Works out, from a Design and the chosen row order, which factor level a grid row belongs to and
 * how the level columns are arranged. Nothing is stored: each answer is computed afresh from the
 * counts in the Design. Rows count from 0, while factors and levels count from 1, so RowLevel adds
 * 1 where its arithmetic yields a zero-based level.
 */
#include "common/dataentry/gridorder.h"

#include "common/problem/problem.h"

#include <QtGlobal>

#include <algorithm>
#include <numeric>

int RowsPerLevel(const Design& design, int factor)
{
    int period = 1;
    // The product stops before the factor itself: with 2, 3 and 4 levels, factor 3 changes every 2
    // * 3 = 6 rows.
    for (int f = 1; f < factor; ++f)
        period *= design.FactorLevels[size_t(f)];
    return period;
}

QString LevelText(const Design& design, int factor, int level)
{
    if (design.UseLevelLabels)
        return design.LevelLabels[size_t(factor)].value(level);
    return QString::number(level);
}

int ShortNameLength(int numFactors, bool useLevelLabels)
{
    if (numFactors <= 4)
        return 3;
    if (numFactors == 5)
        return useLevelLabels ? 1 : 3;
    return 1;
}

std::vector<int> ColumnPairFactors(const Design& design, GridRows rows)
{
    std::vector<int> factors;
    const int k = design.NumFactors;
    if (rows == GridRows::SubjectsOverTime) {
        factors = {k, k - 1};
        for (int f = 1; f <= k - 2; ++f)
            factors.push_back(f);
        return factors;
    }
    for (int f = 1; f <= k; ++f)
        factors.push_back(f);
    return factors;
}

bool IsTimeOrSubject(const Design& design, GridRows rows, int factor)
{
    return rows == GridRows::SubjectsOverTime && factor >= design.NumFactors - 1;
}

int RowLevel(const Design& design, GridRows rows, int factor, int row)
{
    const auto levels = [&](int f) { return design.FactorLevels[size_t(f)]; };
    if (rows == GridRows::FactorsCrossed)
        return (row / RowsPerLevel(design, factor)) % levels(factor) + 1;
    if (rows == GridRows::Groups) {
        const std::vector<int> starts = GroupStartRows(design);
        // Counts the starts at or before the row: sizes 3 and 2 give starts 0, 3, 5, so row 3 is
        // in group 2.
        return int(std::upper_bound(starts.begin(), starts.end(), row) - starts.begin());
    }
    const std::vector<int>& perSubject = design.ScoresPerSubject;
    const int perCombination = std::accumulate(perSubject.begin(), perSubject.end(), 0);
    Q_ASSERT(perCombination > 0);  // the design questions and the record reader see to it
    if (!IsTimeOrSubject(design, rows, factor)) {
        int period = perCombination;
        for (int f = 1; f < factor; ++f)
            period *= levels(f);
        return (row / period) % levels(factor) + 1;
    }
    int within = row % perCombination;
    int subject = 0;
    // Ends because within is less than the sum of the counts. With counts 3 and 2, row 4 leaves 1
    // for the second subject: Subj 2, Time 2.
    while (within >= perSubject[size_t(subject)])
        within -= perSubject[size_t(subject++)];
    return factor == design.NumFactors ? subject + 1 : within + 1;
}

std::vector<int> GroupStartRows(const Design& design)
{
    std::vector<int> starts{0};
    for (int n : design.ScoresPerGroup)
        starts.push_back(starts.back() + n);
    return starts;
}
