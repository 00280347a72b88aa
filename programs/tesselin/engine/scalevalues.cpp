/*
 * Works out level means for the factors other than Subjects and Replicates, one factor at a time.
 * The means routines leave their output in vectors of state.means that later calls reuse, so the
 * helpers copy each result into a vector of their own before the next call. With a Subjects factor
 * the group's values are made first and the subjects' pair means after them; without one the
 * single subject's means come first and the group may reuse them.
 */
#include "programs/tesselin/engine/scalevalues.h"

#include "programs/tesselin/engine/means.h"

#include "platform/basicerror.h"

#include <algorithm>

namespace tesselin {

namespace {

bool isFactor(const EngineState& state, int factor)
{
    return factor >= 1 && factor <= state.design.NumFactors;
}

// The marginal means of `factor`, with `second` summed over as well.
std::vector<double> marginalMeans(EngineState& state, int factor, int second)
{
    const int levels = state.design.FactorLevels[size_t(factor)];
    // TwoWayMeans adds into this vector, so sums left by the previous factor would otherwise leak
    // into this one.
    state.means.FactorLevelMeans.assign(size_t(levels) + 2, 0.0);
    TwoWayMeans(state, factor, second);
    std::vector<double> values(size_t(levels) + 1, 0.0);
    for (int i = 1; i <= levels; ++i)
        values[size_t(i)] = state.means.FactorLevelMeans[size_t(i)];
    return values;
}

std::vector<double> geometricMeans(EngineState& state, int factor, int across)
{
    const int levels = state.design.FactorLevels[size_t(factor)];
    FactorMeans(state, factor, across);
    std::vector<double> values(size_t(levels) + 1, 0.0);
    for (int i = 1; i <= levels; ++i)
        values[size_t(i)] = state.means.OneFactorMeans[size_t(i)];
    return values;
}

}  // namespace

ScaleValueTables ComputeScaleValues(EngineState& state, bool geometric)
{
    if (geometric) {
        const std::vector<double>& cells = WorkingCellArray(state).values();
        // The negated test also refuses a NaN, which a plain x <= 0.0 would let through.
        if (std::any_of(cells.begin(), cells.end(), [](double x) { return !(x > 0.0); }))
            throw BasicError(5, QStringLiteral("Geometric means need scores above zero."));
    }
    const AnalysisSpec& a = state.analysis;
    const int subjectsFactor = isFactor(state, a.SubjectsFactor) ? a.SubjectsFactor : kNoFactor;
    const int replicates = isFactor(state, a.ReplicatesFactor) ? a.ReplicatesFactor : kNoFactor;
    const int subjects = subjectsFactor != kNoFactor ? state.design.FactorLevels[size_t(subjectsFactor)] : 1;

    ScaleValueTables tables;
    tables.subjects.resize(size_t(subjects) + 1);
    for (int f = 1; f <= state.design.NumFactors; ++f) {
        if (f == subjectsFactor || f == replicates)
            continue;
        const int levels = state.design.FactorLevels[size_t(f)];
        if (subjectsFactor != kNoFactor) {
            tables.group[size_t(f)] =
                geometric ? geometricMeans(state, f, subjectsFactor) : marginalMeans(state, f, kNoFactor);
            // PairMeans holds the last TwoWayMeans call only, so this call has to come after the
            // group's. Naming f first and the Subjects factor second fixes the index order {level,
            // subject} read below.
            TwoWayMeans(state, f, subjectsFactor);
            for (int s = 1; s <= subjects; ++s) {
                std::vector<double>& values = tables.subjects[size_t(s)][size_t(f)];
                values.assign(size_t(levels) + 1, 0.0);
                for (int i = 1; i <= levels; ++i)
                    values[size_t(i)] = state.means.PairMeans.at({i, s});
            }
            continue;
        }
        tables.subjects[1][size_t(f)] = marginalMeans(state, f, replicates);
        if (a.GroupAnalysis)
            tables.group[size_t(f)] =
                geometric ? geometricMeans(state, f, replicates) : tables.subjects[1][size_t(f)];
    }
    return tables;
}

}  // namespace tesselin
