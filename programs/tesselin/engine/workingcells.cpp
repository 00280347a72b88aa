/*
 * Loads score vectors into the cell array of the current factor count, and derives a one-subject
 * problem from a whole one and back. Both derivations work on a copy of the state, so an exception
 * leaves the caller's problem unchanged. Taking a subject out saves the design-order entries, then
 * shifts the later factors down; putting it back reads those saved entries, so it depends on the
 * fields the first step recorded in the analysis choices. Size checks run ahead of the writes they
 * protect.
 */
#include "programs/tesselin/engine/workingcells.h"

#include "platform/basic.h"
#include "platform/basicerror.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace tesselin {

namespace {

[[noreturn]] void refuseCell()
{
    throw BasicError(BasicError::SubscriptOutOfRange);
}

CellArray& cellArrayOf(CellArrays& cells, int dimensions)
{
    switch (dimensions) {
    case 2: return cells.CellArray2;
    case 3: return cells.CellArray3;
    case 4: return cells.CellArray4;
    case 5: return cells.CellArray5;
    case 6: return cells.CellArray6;
    default: refuseCell();
    }
}

// Turns the slots 1 to k into a list that starts at 0, so slots holding 3 and 4 give {3, 4}. A
// level count below 1 is refused, which keeps the products taken from the list above zero.
std::vector<int> levelsOf(const std::array<int, kFactorSlots>& factorLevels, int k)
{
    std::vector<int> levels;
    for (int d = 1; d <= k; ++d) {
        if (factorLevels[size_t(d)] < 1)
            refuseCell();
        levels.push_back(factorLevels[size_t(d)]);
    }
    return levels;
}

size_t product(const std::vector<int>& levels)
{
    size_t n = 1;
    for (int l : levels)
        n *= size_t(l);
    return n;
}

// Allocates the cell array of k dimensions with the given levels and copies
// the first product(levels) values of a grid-order vector into it.
void loadCells(CellArrays& arrays, const std::vector<int>& levels, const std::vector<double>& values)
{
    CellArray& cells = cellArrayOf(arrays, int(levels.size()));
    // Checked before the array is replaced, so a vector that is too short leaves the old cells in
    // place. A longer one is accepted and its surplus ignored.
    if (values.size() < product(levels))
        refuseCell();
    cells = CellArray(levels);
    std::copy(values.begin(), values.begin() + std::ptrdiff_t(cells.size()), cells.values().begin());
}

// The output of the monotone transformation back in grid order: the value
// at position q belongs at grid position permutation[q] (both from 0).
void toGridOrder(std::vector<double>& scores, const std::vector<std::int32_t>& permutation, size_t n)
{
    if (permutation.size() < n || scores.size() < n)
        refuseCell();
    std::vector<double> ordered(n, 0.0);
    std::vector<bool> filled(n, false);
    for (size_t q = 0; q < n; ++q) {
        const std::int32_t p = permutation[q];
        // Refusing repeats as well as positions out of range means that n accepted entries fill
        // every position once. With permutation {2, 0, 1}, scores {5, 6, 7} become {6, 7, 5}.
        if (p < 0 || size_t(p) >= n || filled[size_t(p)])
            refuseCell();
        filled[size_t(p)] = true;
        ordered[size_t(p)] = scores[q];
    }
    std::copy(ordered.begin(), ordered.end(), scores.begin());
}

bool hasSubjectsFactor(const AnalysisSpec& a)
{
    return IsFactor(a.SubjectsFactor);
}

// The full design's array must match the design before a slice is cut.
const CellArray& fullDesignCells(EngineState& state)
{
    const int k = state.design.NumFactors;
    const CellArray& cells = cellArrayOf(state.cells, k);
    if (cells.levels() != levelsOf(state.design.FactorLevels, k))
        refuseCell();
    return cells;
}

// Swaps the coefficient blocks of one subject between two factor slots for
// the given levels and their components 1 .. levels - 1.
void exchangeCoefficients(AnalysisSpec& a, int subject, int f1, int f2, int levels)
{
    if (subject < 1 || size_t(subject) >= a.SubjectCoefficients.size())
        return;
    CoefficientTable& t1 = a.SubjectCoefficients[size_t(subject)][size_t(f1)];
    CoefficientTable& t2 = a.SubjectCoefficients[size_t(subject)][size_t(f2)];
    for (size_t level = 1; level <= size_t(levels); ++level) {
        for (size_t c = 1; c < size_t(levels); ++c) {
            // Entries that either table lacks stay where they are. A swap undoes itself, so
            // repeating the same exchanges in reverse order brings the blocks back.
            const bool in1 = level < t1.size() && c < t1[level].size();
            const bool in2 = level < t2.size() && c < t2[level].size();
            if (in1 && in2)
                std::swap(t1[level][c], t2[level][c]);
        }
    }
}

}  // namespace

void FillCellsFromScores(EngineState& state)
{
    const int k = state.design.NumFactors;
    loadCells(state.cells, levelsOf(state.design.FactorLevels, k), state.scores.Scores);
}

std::vector<double> LoadScoresIntoCells(EngineState& state, const std::vector<double>& scores)
{
    const int k = state.design.NumFactors;
    const std::vector<int> levels = levelsOf(state.design.FactorLevels, k);
    cellArrayOf(state.cells, k);  // refuses a factor count without an array
    if (scores.size() < product(levels))
        refuseCell();
    std::vector<double> ordered = scores;
    if (state.transform.MonanovaActive)
        toGridOrder(ordered, state.transform.MonanovaPermutation, product(levels));
    loadCells(state.cells, levels, ordered);
    return ordered;
}

void RestoreWorkingScores(EngineState& state)
{
    Design& d = state.design;
    const int k = d.NumFactors;
    const std::vector<int> levels = levelsOf(d.DesignLevels, k);
    const ScoreData& s = state.scores;
    // Loading comes before the level counts are written, so a refused vector leaves FactorLevels
    // and NumScores as they were.
    loadCells(state.cells, levels, s.DataTransformed ? s.AdjustedScores : s.Scores);
    for (int f = 1; f <= k; ++f)
        d.FactorLevels[size_t(f)] = d.DesignLevels[size_t(f)];
    d.NumScores = std::int32_t(product(levels));
}

void ExtractSubject(EngineState& state)
{
    const int k = state.design.NumFactors;
    const AnalysisSpec& a = state.analysis;
    const int s = a.SubjectsFactor;
    const bool slice = k >= 3 && s >= 1 && s <= k;
    // The array is checked here, ahead of the clearing of the labels, so that a mismatch is
    // refused with nothing changed.
    const CellArray* full = slice ? &fullDesignCells(state) : nullptr;

    for (QStringList& labels : state.analysis.SavedLevelLabels)
        labels.clear();
    if (!slice)
        return;

    // Grid order makes the slice a set of contiguous runs: `inner` cells of
    // the factors before s, repeated for every combination of those after.
    std::vector<int> sliceLevels;
    size_t inner = 1;
    size_t outer = 1;
    for (int d = 1; d <= k; ++d) {
        if (d == s)
            continue;
        sliceLevels.push_back(full->levels(d));
        (d < s ? inner : outer) *= size_t(full->levels(d));
    }
    CellArray cut(sliceLevels);
    const int subjects = full->levels(s);
    const int subject = a.CurrentSubject;
    if (subject >= 1 && subject <= subjects) {
        // With levels 2, 3, 2 and Subjects as factor 2, inner and outer are both 2. For subject 2,
        // o = 1 and i = 0 read full entry (1 * 3 + 1) * 2 + 0 = 8 into cut entry 2.
        for (size_t o = 0; o < outer; ++o)
            for (size_t i = 0; i < inner; ++i)
                cut[o * inner + i] = (*full)[(o * size_t(subjects) + size_t(subject - 1)) * inner + i];
    }
    cellArrayOf(state.cells, k - 1) = std::move(cut);
}

namespace {

// Takes the Subjects factor out of `state` for the analysis of `subject`,
// as SubjectSlice describes it.
void takeOutSubject(EngineState& state, int subject)
{
    Design& d = state.design;
    AnalysisSpec& a = state.analysis;
    const int k = d.NumFactors;
    const int s = a.SubjectsFactor;
    // A slice needs at least two remaining factors, because there is no cell array of one
    // dimension.
    if (hasSubjectsFactor(a) && (s > k || k < 3))
        refuseCell();
    if (hasSubjectsFactor(a))
        fullDesignCells(state);

    a.AnalysisMode = ErrorTerm::Replicates;
    a.SavedSubjectsFactor = s;
    a.CurrentSubject = subject;
    if (!hasSubjectsFactor(a))
        return;

    // Read now, because the shift below overwrites slot s with the next factor's levels.
    const int subjects = d.FactorLevels[size_t(s)];
    d.NumScores = std::int32_t(std::llround(double(d.NumScores) / double(subjects)));
    a.StepLabel = d.ProblemLabel + QStringLiteral("  Subject") + Str(subject);
    // Has to run while NumFactors and SubjectsFactor still describe the full design, and after
    // CurrentSubject is set. It also empties SavedLevelLabels, so the labels can be saved only
    // afterwards.
    ExtractSubject(state);
    a.SubjectExtracted = true;

    for (int f = 1; f <= k; ++f) {
        a.SavedFactorLevels[size_t(f)] = d.FactorLevels[size_t(f)];
        a.SavedFactorNames[size_t(f)] = d.FactorNames[size_t(f)];
        a.SavedFullFactorNames[size_t(f)] = d.FullFactorNames[size_t(f)];
        if (d.UseLevelLabels && f >= s)
            a.SavedLevelLabels[size_t(f)] = d.LevelLabels[size_t(f)];
    }

    // Coefficient blocks exist for the subjects of the design only.
    const bool moveCoefficients = a.ModelType == ModelKind::Multiplicative && subject >= 1 && subject <= subjects;
    a.CoefficientsMovedSubject = moveCoefficients ? subject : 0;
    // Going upward copies each slot before it is overwritten. Levels 3, 4, 2 with Subjects as
    // factor 1 become 4, 2, and slot 3 keeps its old 2 beyond the reduced factor count.
    for (int f = s + 1; f <= k; ++f) {
        d.FactorLevels[size_t(f - 1)] = d.FactorLevels[size_t(f)];
        d.FactorNames[size_t(f - 1)] = d.FactorNames[size_t(f)];
        d.FullFactorNames[size_t(f - 1)] = d.FullFactorNames[size_t(f)];
        if (d.UseLevelLabels)
            d.LevelLabels[size_t(f - 1)] = d.LevelLabels[size_t(f)];
        // The blocks are exchanged, not copied, so the block in slot s moves upward instead of
        // being lost. The level count is still factor f's own, since slot f is overwritten only in
        // the next pass.
        if (moveCoefficients && f != a.ReplicatesFactor)
            exchangeCoefficients(a, subject, f - 1, f, d.FactorLevels[size_t(f)]);
    }

    // Only a designated Replicates factor moves; "none" stays none.
    a.ReplicatesShifted = a.ReplicatesFactor != kNoFactor && s < a.ReplicatesFactor;
    if (a.ReplicatesShifted)
        a.ReplicatesFactor -= 1;
    // Taken after the shift, so that it names the Replicates factor in the reduced numbering.
    a.ErrorFactor = a.ReplicatesFactor;
    a.SubjectsFactor = kNoFactor;
    d.FactorLevels[kNoFactor] = 1;
    d.NumFactors = k - 1;
}

// Puts the Subjects factor of `state` back in its place, as WholeProblem
// describes it.
void putSubjectsFactorBack(EngineState& state)
{
    Design& d = state.design;
    AnalysisSpec& a = state.analysis;
    // Without this guard a second restore would raise NumFactors again.
    if (!a.SubjectExtracted)
        return;

    a.SubjectsFactor = a.SavedSubjectsFactor;
    a.SavedSubjectsFactor = kNoFactor;
    d.NumFactors += 1;
    const int k = d.NumFactors;
    const int s = a.SubjectsFactor;
    // The index must be back in design numbering before the loop, which compares it with f to skip
    // the same block that the take-out skipped.
    if (a.ReplicatesShifted) {
        a.ReplicatesFactor += 1;
        a.ErrorFactor = a.ReplicatesFactor;
    }

    const int moved = a.CoefficientsMovedSubject;
    // Runs downward so that the exchanges are undone last first. It includes s, whose own entries
    // come from the saved copies, while slots below s never moved.
    for (int f = k; f >= s; --f) {
        d.FactorLevels[size_t(f)] = a.SavedFactorLevels[size_t(f)];
        d.FactorNames[size_t(f)] = a.SavedFactorNames[size_t(f)];
        d.FullFactorNames[size_t(f)] = a.SavedFullFactorNames[size_t(f)];
        if (d.UseLevelLabels)
            d.LevelLabels[size_t(f)] = a.SavedLevelLabels[size_t(f)];
        if (f > s && moved != 0 && f != a.ReplicatesFactor)
            exchangeCoefficients(a, moved, f, f - 1, d.FactorLevels[size_t(f)]);
    }
    a.CoefficientsMovedSubject = 0;

    // Slot s holds the Subjects factor's levels again only after the loop, so the count is
    // multiplied here and not earlier.
    d.NumScores *= d.FactorLevels[size_t(s)];
    a.SubjectExtracted = false;
    // Comes last because the reload picks its array and levels by the full NumFactors.
    if (state.transform.KelvornActive || state.transform.MonanovaActive)
        RestoreWorkingScores(state);
}

}  // namespace

EngineState SubjectSlice(const EngineState& whole, int subject)
{
    EngineState slice = whole;
    takeOutSubject(slice, subject);
    return slice;
}

EngineState WholeProblem(const EngineState& step)
{
    EngineState whole = step;
    putSubjectsFactorBack(whole);
    return whole;
}

}  // namespace tesselin
