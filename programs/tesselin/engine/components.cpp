#include "programs/tesselin/engine/components.h"

#include "programs/tesselin/engine/anova.h"
#include "programs/tesselin/engine/anovarows.h"
#include "programs/tesselin/engine/componentrows.h"
#include "programs/tesselin/engine/nestedtable.h"
#include "programs/tesselin/engine/workingcells.h"

#include "platform/basic.h"
#include "platform/busypointer.h"

#include <cmath>
#include <utility>

namespace tesselin {

namespace {

using ComponentSet = std::vector<std::pair<int, int>>;

double groupCoefficient(const EngineState& state, int factor, int level, int component)
{
    const CoefficientTable& table = state.analysis.GroupCoefficients[size_t(factor)];
    if (size_t(level) >= table.size() || size_t(component) >= table[size_t(level)].size())
        return 0.0;
    return table[size_t(level)][size_t(component)];
}

bool eligible(const EngineState& state, int factor)
{
    const AnalysisSpec& a = state.analysis;
    return !state.nesting.IsNestingFactor[size_t(factor)] && factor != a.SubjectsFactor
        && factor != a.ReplicatesFactor;
}

// The problem as one component run sees it: the additive model in the
// components driver, the listed factors reduced to their components.
// What every run copies: the problem without the score lists and the
// coefficients of single subjects, which no run reads (a run is an additive
// analysis of the group), and without the results, nesting and means, which
// each run takes from the state as the run before left them.
EngineState runBase(const EngineState& state)
{
    EngineState base;
    base.design = state.design;
    base.cells = state.cells;
    base.analysis = state.analysis;
    base.analysis.SubjectCoefficients.clear();
    base.transform = state.transform;
    return base;
}

EngineState componentRunOf(const EngineState& base, const EngineState& state, const ComponentSet& set)
{
    EngineState run = base;
    run.results = state.results;
    run.nesting = state.nesting;
    run.means = state.means;
    run.analysis.ComponentMode = true;
    run.analysis.ModelType = ModelKind::Additive;
    for (const auto& [factor, component] : set)
        ApplyComponentContrast(run, factor, component);
    return run;
}

// One run: analyse the reduced copy and file its error terms and table in
// `state`, whose design and cells stay as they are.
bool runOn(EngineState& state, const EngineState& base, const ComponentSet& set)
{
    EngineState run = componentRunOf(base, state, set);
    NestingState& n = run.nesting;
    ++n.ComponentRun;
    n.ComponentRunIndex[set] = n.ComponentRun;
    ComputeAnova(run);
    state.nesting = std::move(run.nesting);
    state.results = std::move(run.results);
    state.means = std::move(run.means);
    return !state.results.AbortAnalysis;
}

int components(const EngineState& state, int factor)
{
    return state.design.FactorLevels[size_t(factor)] - 1;
}

bool runSets(EngineState& state, const EngineState& base, std::vector<int> chosen, int nextFactor, int size)
{
    const int k = state.design.NumFactors;
    if (int(chosen.size()) == size) {
        // Every combination of the chosen factors' components, the earlier
        // factor's component changing slowest.
        std::vector<int> combination(chosen.size(), 1);
        std::vector<int> highest;
        for (int f : chosen)
            highest.push_back(components(state, f));
        do {
            ComponentSet set;
            for (size_t i = 0; i < chosen.size(); ++i)
                set.push_back({chosen[i], combination[i]});
            if (!runOn(state, base, set))
                return false;
        } while (NextCombination(combination, highest));
        return true;
    }
    for (int f = nextFactor; f <= k; ++f) {
        if (!eligible(state, f))
            continue;
        chosen.push_back(f);
        if (!runSets(state, base, chosen, f + 1, size))
            return false;
        chosen.pop_back();
    }
    return true;
}

}  // namespace

void ApplyComponentContrast(EngineState& state, int factor, int component)
{
    CellArray& cells = WorkingCellArray(state);
    const std::vector<int>& levels = cells.levels();
    const int count = levels[size_t(factor - 1)];
    std::vector<double> positive(size_t(count) + 1, 0.0);
    std::vector<double> negative(size_t(count) + 1, 0.0);
    for (int l = 1; l <= count; ++l) {
        const double a = groupCoefficient(state, factor, l, component);
        positive[size_t(l)] = a > 0 ? 2.0 * a / std::sqrt(2.0) : 0.0;
        negative[size_t(l)] = a <= 0 ? -2.0 * a / std::sqrt(2.0) : 0.0;
    }
    std::vector<int> reducedLevels = levels;
    reducedLevels[size_t(factor - 1)] = 2;
    CellArray reduced(reducedLevels);

    size_t inner = 1;
    for (int d = 0; d < factor - 1; ++d)
        inner *= size_t(levels[size_t(d)]);
    const size_t outer = cells.size() / (inner * size_t(count));
    for (size_t o = 0; o < outer; ++o) {
        for (size_t i = 0; i < inner; ++i) {
            double p = 0.0;
            double q = 0.0;
            for (int l = 1; l <= count; ++l) {
                const double cell = cells[(o * size_t(count) + size_t(l - 1)) * inner + i];
                p += cell * positive[size_t(l)];
                q += cell * negative[size_t(l)];
            }
            reduced[(o * 2 + 0) * inner + i] = p;
            reduced[(o * 2 + 1) * inner + i] = q;
        }
    }
    state.design.FactorLevels[size_t(factor)] = 2;
    state.design.NumScores = std::int32_t(reduced.size());
    cells = std::move(reduced);
}

void RunComponentAnalyses(EngineState& state)
{
    NestingState& n = state.nesting;
    const AnalysisSpec& a = state.analysis;
    n.ComponentDf.clear();
    n.ComponentSS.clear();
    n.ComponentRunIndex.clear();
    int g = state.design.NumFactors - n.NestingCount;
    if (a.SubjectsFactor >= 1 && a.SubjectsFactor <= kMaxFactors)
        --g;
    if (a.ReplicatesFactor >= 1 && a.ReplicatesFactor <= kMaxFactors)
        --g;
    n.ComponentRun = 0;
    const EngineState base = runBase(state);
    bool completed = runSets(state, base, {}, 1, 1);
    if (completed && g > 1)
        completed = runSets(state, base, {}, 1, 2);
    if (completed && g > 2)
        completed = runSets(state, base, {}, 1, 3);
    if (completed)
        ComputeAnova(state);
    busyPointer().showDefault();
}

void NestedTable::fileComponentErrorTerms()
{
    NestingState& n = nesting_;
    const size_t run = size_t(n.ComponentRun);
    if (n.ComponentDf.size() <= run) {
        n.ComponentDf.resize(run + 1);
        n.ComponentSS.resize(run + 1);
    }
    int j = 0;
    for (int r = 1; r <= count(); ++r) {
        if (label(r) != QStringLiteral("  Error +"))
            continue;
        ++j;
        if (j < 2)
            continue;
        n.ComponentDf[run].resize(size_t(j) + 1, 0);
        n.ComponentSS[run].resize(size_t(j) + 1, 0.0);
        n.ComponentDf[run][size_t(j)] = CInt(ShownNumber(lines_[size_t(r)].id.df));
        n.ComponentSS[run][size_t(j)] = ShownNumber(lines_[size_t(r)].id.ss);
    }
}

// Each bilinear error row of a within-subjects block, and the component
// error rows below it, take the error term that the run of the same
// components found for the same block: label "  *Sx" and the components of
// the source's factors that are not nesting factors ("  *SxLinear(T)/D+").
void NestedTable::relabelComponentErrorRows()
{
    const int n = count();
    int first = 2;
    while (first <= n - 1 && label(first) != QStringLiteral("  Error +"))
        ++first;
    int j = 2;
    const QString subjectLetter = state_.design.FactorNames[size_t(subjects_)];
    for (int k = first + 1; k <= n - 1; ++k) {
        if (label(k) == QStringLiteral("  Error +")) {
            ++j;
            continue;
        }
        if (lines_[size_t(k)].id.kind != RowKind::BilinearError || k < 3)
            continue;
        const unsigned source = lines_[size_t(k - 2)].id.factors;
        std::vector<int> marked;
        bool someFree = false;
        for (int f = 1; f <= state_.design.NumFactors; ++f) {
            if (!(source & (1u << (f - 1))) || f == subjects_ || f == state_.analysis.ReplicatesFactor)
                continue;
            marked.push_back(f);
            someFree = someFree || !nesting_.IsNestingFactor[size_t(f)];
        }
        if (!someFree || source == AnovaGrid::kNoSource)
            continue;
        std::vector<int> combination(marked.size(), 1);
        std::vector<int> highest;
        for (int f : marked)
            highest.push_back(state_.design.FactorLevels[size_t(f)] - 1);
        for (int target = k; target <= n - 1; target += 2) {
            Identity& id = lines_[size_t(target)].id;
            if (id.kind != RowKind::BilinearError && id.kind != RowKind::ComponentError)
                break;
            QString text = QStringLiteral("  *") + subjectLetter;
            ComponentSet set;
            for (size_t m = 0; m < marked.size(); ++m) {
                if (nesting_.IsNestingFactor[size_t(marked[m])])
                    continue;
                text += QStringLiteral("x") + ComponentName(state_.analysis, combination[m]) + QStringLiteral("(")
                    + state_.design.FactorNames[size_t(marked[m])] + QStringLiteral(")");
                set.push_back({marked[m], combination[m]});
            }
            id.label = text + QStringLiteral("/") + nestText_ + QStringLiteral("+");
            const auto found = nesting_.ComponentRunIndex.find(set);
            if (found != nesting_.ComponentRunIndex.end() && size_t(found->second) < nesting_.ComponentDf.size()
                && size_t(j) < nesting_.ComponentDf[size_t(found->second)].size()) {
                const int df = nesting_.ComponentDf[size_t(found->second)][size_t(j)];
                const double ss = nesting_.ComponentSS[size_t(found->second)][size_t(j)];
                id.setSums(df, ss);
            }
            if (!NextCombination(combination, highest))
                break;
        }
    }
}

}  // namespace tesselin
