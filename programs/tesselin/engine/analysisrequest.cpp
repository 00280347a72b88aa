/*
 * Checks a request, fills a problem state from it and runs analyses on such states. Loading keeps
 * a fixed order (checks, a fresh state, the design with its cells, the choices, the nesting),
 * because the later loaders read what the earlier ones set. The checks only read, so a refused
 * request leaves the caller's state untouched. The request overloads compute directly in the state
 * they load, while the state-only run and the step run compute on a separate value that keepRun
 * hands back. Factors are numbered from 1 in the state but stored from 0 in the request's lists,
 * hence the f - 1 subscripts.
 */
#include "programs/tesselin/engine/analysisrequest.h"

#include "programs/tesselin/engine/analysissteps.h"
#include "programs/tesselin/engine/anova.h"
#include "programs/tesselin/engine/nesting.h"
#include "programs/tesselin/engine/polynomials.h"
#include "programs/tesselin/engine/workingcells.h"

#include "platform/basicerror.h"
#include "platform/busypointer.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace tesselin {

namespace {

// Always throws, so the code after a failed test can rely on the condition, and a request with
// several faults reports only the first one met.
[[noreturn]] void refuse(const QString& message)
{
    throw BasicError(BasicError::SubscriptOutOfRange, message);
}

// Factor 1 gives "A" and factor 3 gives "C"; the number must be at least 1.
QString defaultName(int factor)
{
    return QString(QLatin1Char(char('A' + factor - 1)));
}

// Relies on checkNames: a list that isn't empty has one entry per factor, so the subscript stays
// in range.
QString factorName(const AnalysisRequest& request, int factor)
{
    return request.names.isEmpty() ? defaultName(factor) : request.names[factor - 1];
}

void checkLevels(const AnalysisRequest& request, const std::vector<double>& scores)
{
    const int k = int(request.levels.size());
    if (k < 2 || k > kMaxFactors)
        refuse(QStringLiteral("A design has 2 to %1 factors, not %2.").arg(kMaxFactors).arg(k));
    // Levels 3, 4 and 2 give 3, 12, then 24 cells. The 64-bit product is tested after each factor,
    // so it is back within the limit before the next multiplication.
    std::int64_t cells = 1;
    for (int f = 1; f <= k; ++f) {
        const int levels = request.levels[size_t(f - 1)];
        if (levels < 2)
            refuse(QStringLiteral("Factor %1 needs at least 2 levels, not %2.").arg(f).arg(levels));
        cells *= levels;
        if (cells > kMaxScores)
            refuse(QStringLiteral("The design has more than %1 cells.").arg(kMaxScores));
    }
    // Equality also bounds the score count by kMaxScores, which loadDesign needs when it narrows
    // the count to 32 bits.
    if (std::int64_t(scores.size()) != cells)
        refuse(QStringLiteral("The levels make %1 cells but there are %2 scores.").arg(cells).arg(scores.size()));
}

void checkNames(const AnalysisRequest& request)
{
    if (request.names.isEmpty())
        return;
    if (request.names.size() != qsizetype(request.levels.size()))
        refuse(QStringLiteral("%1 factors need %1 names, not %2.")
                   .arg(request.levels.size())
                   .arg(request.names.size()));
    for (qsizetype i = 0; i < request.names.size(); ++i) {
        if (request.names[i].trimmed().isEmpty())
            refuse(QStringLiteral("Factor %1 has no name.").arg(i + 1));
        // indexOf finds the first equal name, so in "A", "B", "A" the third entry finds position 0
        // instead of 2 and is refused. The comparison is exact: case and surrounding blanks count.
        if (request.names.indexOf(request.names[i]) != i)
            refuse(QStringLiteral("Two factors are named %1.").arg(request.names[i]));
    }
}

void checkRole(int factor, int k, const char* role)
{
    // Zero passes, since it stands for a design without that role.
    if (factor < 0 || factor > k)
        refuse(QStringLiteral("The %1 factor is %2, but the design has factors 1 to %3.")
                   .arg(QLatin1String(role))
                   .arg(factor)
                   .arg(k));
}

void checkRoles(const AnalysisRequest& request)
{
    const int k = int(request.levels.size());
    checkRole(request.subjectsFactor, k, "Subjects");
    checkRole(request.replicatesFactor, k, "Replicates");
    // Without the test for zero, a design with neither role would be refused here.
    if (request.subjectsFactor != 0 && request.subjectsFactor == request.replicatesFactor)
        refuse(QStringLiteral("Factor %1 cannot be both the Subjects and the Replicates factor.")
                   .arg(request.subjectsFactor));
    switch (request.errorTerm) {
    case ErrorTerm::Replicates:
        if (request.replicatesFactor == 0)
            refuse(QStringLiteral("The replicates error term needs a Replicates factor."));
        break;
    case ErrorTerm::Subjects:
        if (request.subjectsFactor == 0)
            refuse(QStringLiteral("The subjects error term needs a Subjects factor."));
        break;
    case ErrorTerm::None:
        break;
    default:
        refuse(QStringLiteral("Unknown error term %1.").arg(int(request.errorTerm)));
    }
}

void checkNesting(const AnalysisRequest& request)
{
    const int k = int(request.levels.size());
    std::set<std::pair<int, int>> seen;
    for (const NestingDeclaration& n : request.nesting) {
        // From here on the inner factor is the Subjects factor, so two declarations can differ
        // only in their outer factor.
        if (request.subjectsFactor == 0 || n.nested != request.subjectsFactor)
            refuse(QStringLiteral("Only the Subjects factor can be nested; factor %1 is not it.").arg(n.nested));
        if (n.nesting < 1 || n.nesting > k)
            refuse(QStringLiteral("The Subjects factor is nested under factor %1, but the design has factors 1 to %2.")
                       .arg(n.nesting)
                       .arg(k));
        if (n.nesting == request.subjectsFactor)
            refuse(QStringLiteral("The Subjects factor cannot be nested under itself."));
        // The outer factor is at least 1 by now, so a design without Replicates (0) can't match.
        if (n.nesting == request.replicatesFactor)
            refuse(QStringLiteral("The Subjects factor cannot be nested under the Replicates factor."));
        if (!seen.insert({n.nested, n.nesting}).second)
            refuse(QStringLiteral("The Subjects factor is declared nested under factor %1 twice.").arg(n.nesting));
    }
}

// Counts correctly only once checkRoles has passed: one factor in both roles would be subtracted
// twice. Four factors with Subjects and Replicates leave 2.
int substantiveFactors(const AnalysisRequest& request)
{
    return int(request.levels.size()) - (request.subjectsFactor != 0 ? 1 : 0)
        - (request.replicatesFactor != 0 ? 1 : 0);
}

void checkModel(const AnalysisRequest& request)
{
    if (request.model == ModelKind::Multiplicative) {
        if (substantiveFactors(request) < 2)
            refuse(QStringLiteral("The multiplicative model needs at least two substantive factors; "
                                  "Subjects and Replicates are not substantive factors."));
    } else if (request.model != ModelKind::Additive) {
        refuse(QStringLiteral("Unknown model %1.").arg(int(request.model)));
    } else if (request.componentsTest) {
        refuse(QStringLiteral("The components test needs the multiplicative model."));
    }
}

void checkScores(const std::vector<double>& scores)
{
    // Catches NaN as well as both infinities.
    for (size_t i = 0; i < scores.size(); ++i)
        if (!std::isfinite(scores[i]))
            throw BasicError(BasicError::Overflow, QStringLiteral("Score %1 is not a finite number.").arg(i + 1));
}

void loadDesign(EngineState& state, const AnalysisRequest& request, const std::vector<double>& scores)
{
    Design& d = state.design;
    d.NumFactors = int(request.levels.size());
    for (int f = 1; f <= d.NumFactors; ++f) {
        d.FactorLevels[size_t(f)] = d.DesignLevels[size_t(f)] = request.levels[size_t(f - 1)];
        d.FactorNames[size_t(f)] = d.FullFactorNames[size_t(f)] = factorName(request, f);
        // Only raises the value already there, so it needs a fresh state; an earlier design's
        // larger maximum would otherwise remain.
        d.DesignMaxLevels = std::max(d.DesignMaxLevels, d.FactorLevels[size_t(f)]);
    }
    d.NumScores = d.DesignScoreCount = std::int32_t(scores.size());
    state.scores.Scores = scores;
    // Comes last, when the levels, counts and scores are all in place.
    FillCellsFromScores(state);
}

void loadChoices(EngineState& state, const AnalysisRequest& request)
{
    AnalysisSpec& a = state.analysis;
    const Design& d = state.design;
    a.AnalysisMode = request.errorTerm;
    a.SubjectsFactor = request.subjectsFactor;
    a.ReplicatesFactor = request.replicatesFactor;
    // With Subjects as factor 3 and Replicates as factor 4, the subjects error term gives 3, the
    // replicates term gives 4, and no error term gives kNoFactor even though both roles are
    // filled.
    a.ErrorFactor = request.errorTerm == ErrorTerm::Subjects     ? a.SubjectsFactor
        : request.errorTerm == ErrorTerm::Replicates ? a.ReplicatesFactor
                                                     : kNoFactor;
    a.NumSubjects = request.subjectsFactor != 0 ? d.FactorLevels[size_t(request.subjectsFactor)] : 0;
    a.NumSubstantiveFactors = substantiveFactors(request);
    // The whole design's table: the group analysis.
    a.AnalysisChoice = ::AnalysisChoice::Group;
    a.GroupAnalysis = true;
    a.IndividualAnalysis = false;
    a.ModelType = request.model;
    // The flag is the reverse of the request's: true means the residual test. An additive request
    // always gets true, because checkModel refuses the components test there.
    a.DeviationTest = !request.componentsTest;
    // Subjects and Replicates don't count: with 5 subjects and substantive factors of 3 and 4
    // levels the result is 4.
    a.MaxLevels = 2;
    for (int f = 1; f <= d.NumFactors; ++f)
        if (f != a.SubjectsFactor && f != a.ReplicatesFactor)
            a.MaxLevels = std::max(a.MaxLevels, d.FactorLevels[size_t(f)]);
}

void loadNesting(EngineState& state, const AnalysisRequest& request)
{
    NestingState& n = state.nesting;
    const Design& d = state.design;
    // The four lists run in parallel, one entry per declaration at the same index. They are
    // appended to, so they must start empty.
    for (const NestingDeclaration& declaration : request.nesting) {
        n.NestedFactors.push_back(declaration.nested);
        n.NestingFactors.push_back(declaration.nesting);
        n.NestedFactorNames << d.FullFactorNames[size_t(declaration.nested)];
        n.NestingFactorNames << d.FullFactorNames[size_t(declaration.nesting)];
        n.IsNestingFactor[size_t(declaration.nesting)] = true;
    }
    n.NestingCount = int(request.nesting.size());
    state.analysis.IsNested = n.NestingCount > 0;
    // Built only after the lists, the count and IsNested agree.
    if (state.analysis.IsNested)
        BuildNestingStructure(state);
}

// Puts the normal pointer back however the analysis ends.
class DefaultPointerOnExit {
public:
    DefaultPointerOnExit() = default;
    DefaultPointerOnExit(const DefaultPointerOnExit&) = delete;
    DefaultPointerOnExit& operator=(const DefaultPointerOnExit&) = delete;
    // Runs on a thrown error too. A destructor is noexcept by default, so an exception escaping
    // from here would end the program.
    ~DefaultPointerOnExit() { busyPointer().showDefault(); }
};

// A completed run replaces `state`; a run the user stopped hands back only
// its results.
AnalysisTable keepRun(EngineState& state, EngineState&& run)
{
    if (run.results.AbortAnalysis)
        state.results = std::move(run.results);
    else
        state = std::move(run);
    // Read from `state`, not `run`, because both branches have moved the results there.
    return TableOf(state.results);
}

}  // namespace

void CheckAnalysisRequest(const AnalysisRequest& request, const std::vector<double>& scores)
{
    // The order matters: the later checks rely on the factor count, and checkModel counts
    // substantive factors from roles already found valid.
    checkLevels(request, scores);
    checkNames(request);
    checkRoles(request);
    checkNesting(request);
    checkModel(request);
    checkScores(scores);
}

void LoadAnalysisRequest(EngineState& state, const AnalysisRequest& request, const std::vector<double>& scores)
{
    CheckAnalysisRequest(request, scores);
    // `request` and `scores` must not refer to data inside `state`, since this assignment replaces
    // it before the loaders read them.
    state = EngineState{};
    loadDesign(state, request, scores);
    loadChoices(state, request);
    loadNesting(state, request);
    if (request.model == ModelKind::Multiplicative) {
        state.analysis.CoefficientBasis = CoefficientBasis::EqualSpacing;
        FillCoefficientTables(state, CoefficientBasis::EqualSpacing);
    }
}

AnalysisTable RunAnalysis(EngineState& state, const AnalysisRequest& request, const std::vector<double>& scores)
{
    // Declared before loading, so a refused request also restores the pointer.
    const DefaultPointerOnExit pointer;
    LoadAnalysisRequest(state, request, scores);
    // Works in the caller's state itself: if this throws, `state` already holds the new problem,
    // unlike in the overload that takes only a state.
    RunAnalysisTable(state);
    return TableOf(state.results);
}

AnalysisTable RunAnalysis(const AnalysisRequest& request, const std::vector<double>& scores)
{
    EngineState state;
    return RunAnalysis(state, request, scores);
}

AnalysisTable RunAnalysis(EngineState& state)
{
    const DefaultPointerOnExit pointer;
    EngineState run = state;
    if (!PrepareAnalysis(run)) {
        state = std::move(run);  // only the step label is set
        AnalysisTable none = TableOf(state.results);
        // The rows are whatever results the state already held, so a caller must test `ran` before
        // showing them.
        none.ran = false;
        return none;
    }
    RunAnalysisTable(run);
    return keepRun(state, std::move(run));
}

AnalysisTable RunAnalysisStep(EngineState& state, EngineState step)
{
    // `step` is the function's own value, so an error thrown here can't reach `state`.
    ComputeAnova(step);
    return keepRun(state, std::move(step));
}

// Leaves `ran` at its default of true; a caller with nothing to run must clear it.
AnalysisTable TableOf(const AnovaResults& results)
{
    AnalysisTable table;
    table.rows = AnovaRows(results.AnovaTable, 1, results.AnovaRowCount);
    table.decimals = results.AnovaDecimals;
    table.aborted = results.AbortAnalysis;
    return table;
}

}  // namespace tesselin
