/*
 * Lays out the scores for the monotone transformation, with the factors outside its additive model
 * moved outermost. PrepareMonanovaScores flattens the cells, moves the Replicates, Subjects and
 * left-out factors outwards in turn, then lists the levels of the factors that remain and has the
 * scores reordered. Each step works on the vectors held in the engine state, so the order of the
 * calls matters.
 */
#include "programs/tesselin/engine/monanovascores.h"

#include "programs/tesselin/engine/kelvornvectors.h"

namespace tesselin {

namespace {

// Whether the user chose working factor f: the choice holds design
// indexes, and while a subject is taken out the factors after the Subjects
// factor stand one place lower.
bool chosen(const EngineState& state, int f)
{
    const AnalysisSpec& a = state.analysis;
    const TransformationState& t = state.transform;
    // With the extracted Subjects factor saved as 2, working factor 2 is design factor 3 and tests
    // bit value 4, while working factor 1 stays 1.
    const int designIndex = a.SubjectExtracted && IsFactor(a.SavedSubjectsFactor) && f >= a.SavedSubjectsFactor ? f + 1 : f;
    for (int c = 1; c <= t.SourcesToReduceCount && c < int(t.SourcesToReduceFactors.size()); ++c)
        if (t.SourcesToReduceFactors[size_t(c)] & (1u << (designIndex - 1)))
            return true;
    return false;
}

bool substantive(const AnalysisSpec& a, int f)
{
    return f != a.SubjectsFactor && f != a.ReplicatesFactor;
}

}  // namespace

void PrepareMonanovaScores(EngineState& state)
{
    const AnalysisSpec& a = state.analysis;
    const Design& d = state.design;
    TransformationState& t = state.transform;
    FlattenScores(state);
    if (IsFactor(a.ReplicatesFactor))
        MoveFactorOutermost(state, a.ReplicatesFactor);
    if (IsFactor(a.SubjectsFactor))
        MoveFactorOutermost(state, a.SubjectsFactor);

    // Cleared first, so that a factor left out by an earlier run does not stay left out in this
    // one.
    t.CollapseMask = {};
    t.LeftOutFactorCount = 0;
    if (a.NumSubstantiveFactors > 2 && t.SourcesToReduce.value(1) != QLatin1String("All")) {
        for (int f = 1; f <= d.NumFactors; ++f) {
            if (!substantive(a, f) || chosen(state, f))
                continue;
            t.CollapseMask[size_t(f)] = true;
            ++t.LeftOutFactorCount;
            MoveFactorOutermost(state, f);
        }
    }

    KelvornVectors& v = t.vectors;
    v.SubstantiveFactors.clear();
    for (int f = 1; f <= d.NumFactors; ++f)
        if (substantive(a, f) && !t.CollapseMask[size_t(f)])
            v.SubstantiveFactors.push_back(d.FactorLevels[size_t(f)]);
    ReorderScores(state);
    t.MonanovaPermutation = v.GridPosition;
    // Level counts 2 and 3 give 6 cells.
    v.SubstantiveCellCount = 1;
    for (int l : v.SubstantiveFactors)
        v.SubstantiveCellCount *= l;
}

}  // namespace tesselin
