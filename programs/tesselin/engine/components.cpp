#include "programs/tesselin/engine/components.h"

#include "programs/tesselin/engine/anova.h"
#include "programs/tesselin/engine/anovarows.h"
#include "programs/tesselin/engine/componentrows.h"
#include "programs/tesselin/engine/nestedtable.h"
#include "programs/tesselin/engine/nesting.h"
#include "programs/tesselin/engine/workingcells.h"
#include "common/stats/sums.h"

#include "platform/basic.h"
#include "platform/busypointer.h"

#include <array>
#include <cmath>
#include <map>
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
// components driver, the listed factors reduced to their components. The
// copy leaves out the score lists and the coefficients of single subjects,
// which no run reads (a run is an additive analysis of the group); it takes
// the results, nesting and means as the run before left them.
EngineState componentRunOf(EngineState& state, const ComponentSet& set)
{
    EngineState run;
    run.design = state.design;
    run.cells = state.cells;
    auto subjectCoefficients = std::exchange(state.analysis.SubjectCoefficients, {});
    try {
        run.analysis = state.analysis;
    } catch (...) {
        state.analysis.SubjectCoefficients = std::move(subjectCoefficients);
        throw;
    }
    state.analysis.SubjectCoefficients = std::move(subjectCoefficients);
    run.transform = state.transform;
    run.results = state.results;
    run.nesting = state.nesting;
    run.means = state.means;
    run.analysis.ComponentMode = true;
    run.analysis.ModelType = ModelKind::Additive;
    for (const auto& [factor, component] : set)
        ApplyComponentContrast(run, factor, component);
    return run;
}

// `cells` with factor `factor`'s levels replaced by the two weighted sums
// of ApplyComponentContrast.
CellArray contrastReduced(const EngineState& state, const CellArray& cells, int factor, int component)
{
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

    // Each weighted sum adds the levels in order, from 0; a whole run of
    // `inner` sums at a time.
    size_t inner = 1;
    for (int d = 0; d < factor - 1; ++d)
        inner *= size_t(levels[size_t(d)]);
    const size_t outer = cells.size() / (inner * size_t(count));
    for (size_t o = 0; o < outer; ++o) {
        double* p = &reduced[o * 2 * inner];
        double* q = p + inner;
        for (int l = 1; l <= count; ++l) {
            const double* cell = &cells.values()[(o * size_t(count) + size_t(l - 1)) * inner];
            const double wp = positive[size_t(l)];
            const double wq = negative[size_t(l)];
            for (size_t i = 0; i < inner; ++i) {
                p[i] += cell[i] * wp;
                q[i] += cell[i] * wq;
            }
        }
    }
    return reduced;
}

int components(const EngineState& state, int factor)
{
    return state.design.FactorLevels[size_t(factor)] - 1;
}

void addSets(const EngineState& state, std::vector<int>& chosen, int nextFactor, int size,
             std::vector<ComponentSet>& sets)
{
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
            sets.push_back(set);
        } while (NextCombination(combination, highest));
        return;
    }
    for (int f = nextFactor; f <= state.design.NumFactors; ++f) {
        if (!eligible(state, f))
            continue;
        chosen.push_back(f);
        addSets(state, chosen, f + 1, size, sets);
        chosen.pop_back();
    }
}

// The component sets in run order: each component of each substantive
// factor, then of each pair, each triple and each four of them. The table
// gives four-way sources component rows as it gives them to pairs and
// triples, and each of those rows takes its error term from the run of its
// own four components.
std::vector<ComponentSet> componentSets(const EngineState& state)
{
    const AnalysisSpec& a = state.analysis;
    int g = state.design.NumFactors - state.nesting.NestingCount;
    if (a.SubjectsFactor >= 1 && a.SubjectsFactor <= kMaxFactors)
        --g;
    if (a.ReplicatesFactor >= 1 && a.ReplicatesFactor <= kMaxFactors)
        --g;
    std::vector<ComponentSet> sets;
    std::vector<int> chosen;
    for (int size = 1; size <= 4 && (size == 1 || g >= size); ++size)
        addSets(state, chosen, 1, size, sets);
    return sets;
}

// A value as the table shows it: CStr writes no text for a value that is
// not finite, and such a cell counts as 0.
double shown(double value)
{
    return std::isfinite(value) ? RoundToShownDigits(value) : 0.0;
}

// The runs of one components test. A run files only the error terms of its
// nested table, and those follow from the sums of squares of its reduced
// cells by the pooling that the table's rows give them, the same in every
// run. So the first and the last run are whole analyses, the first filing
// that pooling, and every other run takes the sums of its cells and adds
// them as the first run's table did, each row's sum as the row shows it.
// Where a run's table may do more (a transformed table is rewritten and
// tested after the nested layout), every run is a whole analysis.
class ComponentRuns {
public:
    explicit ComponentRuns(EngineState& state)
        : state_(state), pooled_(PooledFactors(state.analysis))
    {
        const AnalysisSpec& a = state.analysis;
        sumsSuffice_ = !state.transform.KelvornActive && a.AnalysisMode == ErrorTerm::Subjects && a.IsNested
            && NestingListsApply(state);
    }

    // Makes the run of `set`; false when the user stopped the analysis.
    bool run(const ComponentSet& set, bool whole)
    {
        NestingState& n = state_.nesting;
        if (whole || !sumsSuffice_)
            return wholeRun(set);
        ++n.ComponentRun;
        n.ComponentRunIndex[set] = n.ComponentRun;
        fileFromSums(set);
        return !state_.results.AbortAnalysis;
    }

private:
    // Analyses the reduced copy and files its error terms and table in
    // the state, whose design and cells stay as they are.
    bool wholeRun(const ComponentSet& set)
    {
        EngineState run = componentRunOf(state_, set);
        NestingState& n = run.nesting;
        ++n.ComponentRun;
        n.ComponentRunIndex[set] = n.ComponentRun;
        ComputeAnova(run);
        state_.nesting = std::move(run.nesting);
        state_.results = std::move(run.results);
        state_.means = std::move(run.means);
        return !state_.results.AbortAnalysis;
    }

    // The cells of a set, reduced from those of the set without its last
    // factor, which the runs of a pair or triple share.
    const CellArray& reducedCells(const ComponentSet& set)
    {
        const auto found = reduced_.find(set);
        if (found != reduced_.end())
            return found->second;
        const ComponentSet prefix(set.begin(), set.end() - 1);
        const CellArray& from = prefix.empty() ? WorkingCellArray(state_) : reducedCells(prefix);
        CellArray cells = contrastReduced(state_, from, set.back().first, set.back().second);
        return reduced_.emplace(set, std::move(cells)).first->second;
    }

    void fileFromSums(const ComponentSet& set);

    EngineState& state_;
    const unsigned pooled_;
    bool sumsSuffice_ = false;
    std::map<ComponentSet, CellArray> reduced_;
    stats::SourceSums sums_;
};

void ComponentRuns::fileFromSums(const ComponentSet& set)
{
    stats::ComputeSourceSums(reducedCells(set), pooled_, sums_);
    std::array<int, kFactorSlots> factorDf{};
    for (int f = 1; f <= state_.design.NumFactors; ++f)
        factorDf[size_t(f)] = state_.design.FactorLevels[size_t(f)] - 1;
    for (const auto& [factor, component] : set)
        factorDf[size_t(factor)] = 1;
    auto rowDf = [&](unsigned mask) {
        int df = 1;
        for (int f = 1; f <= state_.design.NumFactors; ++f)
            if (mask & FactorBit(f))
                df *= factorDf[size_t(f)];
        return df;
    };
    auto rowSS = [&](unsigned mask) { return shown(stats::CleanSumOfSquares(sums_.SS[mask], sums_.totalSS)); };

    NestingState& n = state_.nesting;
    const size_t run = size_t(n.ComponentRun);
    if (n.ComponentDf.size() <= run) {
        n.ComponentDf.resize(run + 1);
        n.ComponentSS.resize(run + 1);
    }
    const std::vector<std::vector<unsigned>>& terms = n.ComponentErrorSources;
    for (size_t j = 2; j < terms.size(); ++j) {
        int df = 0;
        double ss = 0.0;
        for (unsigned mask : terms[j]) {
            df += rowDf(mask);
            ss += rowSS(mask);
        }
        n.ComponentDf[run].resize(j + 1, 0);
        n.ComponentSS[run].resize(j + 1, 0.0);
        n.ComponentDf[run][j] = df;
        // A pooled row shows the sum of its rows as they show them; a row of
        // one source shows that source's sum (0 + a shown sum is that sum).
        n.ComponentSS[run][j] = terms[j].size() > 1 ? shown(ss) : ss;
    }
}

}  // namespace

void ApplyComponentContrast(EngineState& state, int factor, int component)
{
    CellArray& cells = WorkingCellArray(state);
    CellArray reduced = contrastReduced(state, cells, factor, component);
    state.design.FactorLevels[size_t(factor)] = 2;
    state.design.NumScores = std::int32_t(reduced.size());
    cells = std::move(reduced);
}

void RunComponentAnalyses(EngineState& state)
{
    NestingState& n = state.nesting;
    n.ComponentDf.clear();
    n.ComponentSS.clear();
    n.ComponentRunIndex.clear();
    n.ComponentErrorSources.clear();
    n.ComponentRun = 0;
    const std::vector<ComponentSet> sets = componentSets(state);
    bool completed = true;
    {
        ComponentRuns runs(state);
        for (size_t i = 0; i < sets.size() && completed; ++i)
            completed = runs.run(sets[i], i == 0 || i + 1 == sets.size());
    }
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
    n.ComponentErrorSources.clear();
    int j = 0;
    for (int r = 1; r <= count(); ++r) {
        if (label(r) != QStringLiteral("  Error +"))
            continue;
        ++j;
        if (j < 2)
            continue;
        const Identity& id = lines_[size_t(r)].id;
        n.ComponentDf[run].resize(size_t(j) + 1, 0);
        n.ComponentSS[run].resize(size_t(j) + 1, 0.0);
        n.ComponentDf[run][size_t(j)] = CInt(ShownNumber(id.df));
        n.ComponentSS[run][size_t(j)] = ShownNumber(id.ss);
        n.ComponentErrorSources.resize(size_t(j) + 1);
        n.ComponentErrorSources[size_t(j)] = id.pooledFrom.empty() ? std::vector<unsigned>{id.factors} : id.pooledFrom;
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
