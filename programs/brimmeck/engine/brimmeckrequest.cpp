/*
 * Runs the factorial analysis from a plain request and a list of cell values, without any window.
 * The request is checked first, then turned into a design whose arrays are indexed by factor
 * number, then analysed, and the results are copied into a table. Unequal cell size runs work on a
 * second design that lacks the designated factor, so the number of values expected differs between
 * the two kinds of run. The helpers after the checks index without testing and rely on
 * CheckBrimmeckRequest() having passed.
 */
#include "programs/brimmeck/engine/brimmeckrequest.h"

#include "programs/brimmeck/engine/designatedfactor.h"
#include "programs/brimmeck/engine/factorialanova.h"
#include "programs/brimmeck/engine/nestingclosure.h"
#include "programs/brimmeck/engine/nestinglists.h"

#include "platform/basicerror.h"

#include <cmath>
#include <set>
#include <utility>

namespace brimmeck {

namespace {

[[noreturn]] void refuse(const QString& message)
{
    throw BasicError(BasicError::SubscriptOutOfRange, message);
}

// The random attrition test switches off the unweighted means case but not the proportional or
// group case.
bool unequalRun(const BrimmeckRequest& request)
{
    return (request.unequal.UnweightedMeansMode && !request.unequal.AttritionTestMode)
        || request.unequal.ProportionalOrGroupMode;
}

// Factor numbers start at 1 and the request's names at 0. Without names the factors become A, B, C
// and so on, so factor 3 is C. A list that is not empty must have an entry for the factor.
QString nameOf(const BrimmeckRequest& request, int factor)
{
    return request.names.isEmpty() ? QString(QLatin1Char(char('A' + factor - 1))) : request.names[factor - 1];
}

// The statements closed under implication as the design window closes the
// user's choices ("C in B" and "B in A" bring "C in A"); a chain that
// contradicts itself is refused with the window's message.
std::vector<NestingStatement> closedNestings(const BrimmeckRequest& request)
{
    // The empty first entry makes the index of a name equal to its factor number.
    QStringList names{QString()};
    for (int f = 1; f <= int(request.levels.size()); ++f)
        names << nameOf(request, f);
    const NestingClosure closure = CloseNestings(request.nesting, names);
    if (closure.outcome != NestingClosure::Outcome::Closed)
        refuse(closure.message);
    return closure.relations;
}

// The order of the checks matters: the number of names is settled before nameOf() indexes them,
// and the factor numbers in the nestings before closedNestings() uses them.
void checkDesign(const BrimmeckRequest& request)
{
    const int k = int(request.levels.size());
    if (k < 2 || k > kMaxFactors)
        refuse(QStringLiteral("A design has 2 to %1 factors, not %2.").arg(kMaxFactors).arg(k));
    for (int f = 1; f <= k; ++f)
        if (request.levels[size_t(f - 1)] < 2)
            refuse(QStringLiteral("Factor %1 needs at least 2 levels, not %2.").arg(f).arg(request.levels[size_t(f - 1)]));
    if (!request.names.isEmpty() && request.names.size() != qsizetype(k))
        refuse(QStringLiteral("%1 factors need %1 names, not %2.").arg(k).arg(request.names.size()));
    std::set<QString> seen;
    for (int f = 1; f <= k; ++f) {
        const QString name = nameOf(request, f);
        // "x" joins the letters of a source's label.
        if (name.size() != 1 || !name[0].isLetter() || name == QStringLiteral("x"))
            refuse(QStringLiteral("Factor %1 needs a one-letter name other than x, not \"%2\".").arg(f).arg(name));
        // The comparison is case-sensitive, so A and a are two different names.
        if (!seen.insert(name).second)
            refuse(QStringLiteral("The name %1 is given to two factors.").arg(name));
    }
    const int s = request.designatedFactor;
    if (s < 0 || s > k)
        refuse(QStringLiteral("There is no factor %1 to designate.").arg(s));
    // Unequal runs need the factor because its levels are divided out of the cell count and it is
    // removed from the design that is analysed.
    if ((request.anovaType == AnovaKind::RepeatedMeasures || unequalRun(request)) && s == 0)
        refuse(QStringLiteral("The analysis needs its Subjects or Replicates factor."));
    std::set<std::pair<int, int>> statements;
    for (const NestingStatement& n : request.nesting) {
        if (n.nested < 1 || n.nested > k || n.nesting < 1 || n.nesting > k)
            refuse(QStringLiteral("A nesting names a factor that does not exist."));
        if (n.nested == n.nesting)
            refuse(QStringLiteral("Factor %1 cannot be nested in itself.").arg(n.nested));
        // Refuses a repeated statement as well as its reverse: after 2 in 1, both another 2 in 1
        // and 1 in 2 fail.
        if (!statements.insert({n.nested, n.nesting}).second || statements.count({n.nesting, n.nested}))
            refuse(QStringLiteral("Factors %1 and %2 are nested twice.").arg(n.nested).arg(n.nesting));
    }
    // Called only for its refusal of contradictory chains; the relations are computed again in
    // DesignOf().
    closedNestings(request);
    if (request.imputedScoreCount < 0)
        refuse(QStringLiteral("The number of imputed scores cannot be negative."));
}

}  // namespace

// Throws BasicError at the first problem and returns normally otherwise.
void CheckBrimmeckRequest(const BrimmeckRequest& request, const std::vector<double>& values)
{
    checkDesign(request);
    std::int64_t cells = 1;
    for (size_t f = 0; f < request.levels.size(); ++f) {
        cells *= request.levels[f];
        // Tested after each factor, so that the product is stopped soon after passing the limit
        // instead of growing through all the levels.
        if (cells > kMaxScores)
            refuse(QStringLiteral("The design has more than %1 cells.").arg(kMaxScores));
    }
    // One value then stands for a whole cell. Levels 3, 4 and 10 with factor 3 designated make 120
    // cells, but 120 / 10 = 12 values are expected. The division is exact, as the product contains
    // that factor.
    if (unequalRun(request))
        cells /= request.levels[size_t(request.designatedFactor - 1)];
    if (std::int64_t(values.size()) != cells)
        refuse(QStringLiteral("The design has %1 cells but there are %2 values.").arg(cells).arg(values.size()));
    // Infinities are refused along with NaN; the message counts values from 1.
    for (size_t i = 0; i < values.size(); ++i)
        if (!std::isfinite(values[i]))
            throw BasicError(BasicError::Overflow, QStringLiteral("Value %1 is not a number.").arg(i + 1));
}

// Expects a request that has passed CheckBrimmeckRequest().
BrimmeckDesign DesignOf(const BrimmeckRequest& request, const std::vector<double>& values)
{
    BrimmeckDesign d;
    const int k = int(request.levels.size());
    d.NumFactors = k;
    // Slots 1 to k belong to the factors; slots 0 and k + 1 keep their zero or empty value.
    d.Levels.assign(size_t(k) + 2, 0);
    d.FactorNames.assign(size_t(k) + 2, QString());
    d.FullFactorNames.assign(size_t(k) + 2, QString());
    d.LevelLabels.assign(size_t(k) + 2, QStringList());
    std::int64_t cells = 1;
    for (int f = 1; f <= k; ++f) {
        d.Levels[size_t(f)] = request.levels[size_t(f - 1)];
        d.FactorNames[size_t(f)] = nameOf(request, f);
        d.FullFactorNames[size_t(f)] = nameOf(request, f);
        cells *= d.Levels[size_t(f)];
    }
    d.AnovaType = request.anovaType;
    d.DesignatedFactor = request.designatedFactor;
    // The two counts differ in an unequal run: with levels 3, 4 and 10 and factor 3 designated,
    // NumScores is 120 and NumCells is 12.
    d.NumScores = int(cells);
    d.NumCells = int(values.size());
    // A planned count that is not positive falls back to the levels of the designated factor, so 0
    // becomes 10 when that factor has 10 levels. With no designated factor the request's number
    // stands, even 0.
    d.PlannedScoresPerCell = request.plannedScoresPerCell > 0 || request.designatedFactor == 0
        ? request.plannedScoresPerCell
        : d.Levels[size_t(request.designatedFactor)];
    d.NestingSpecified = !request.nesting.empty();
    d.Nestings = closedNestings(request);
    d.ImputedScoreCount = request.imputedScoreCount;
    return d;
}

BrimmeckTable RunBrimmeckAnova(const BrimmeckRequest& request, const std::vector<double>& values,
                               BrimmeckDesign& design, BrimmeckResults& results)
{
    // Comes first so that a refused request leaves the caller's design and results untouched.
    CheckBrimmeckRequest(request, values);
    design = DesignOf(request, values);
    // A copy, because the sums of squares may be trimmed below while the request is constant.
    UnequalCellInputs unequal = request.unequal;
    results = BrimmeckResults{};
    // The unequal cell size analyses run on the design without its
    // designated factor; the caller's design stays whole.
    BrimmeckDesign run = design;
    if (unequalRun(request)) {
        if (unequal.ProportionalOrGroupMode)
            unequal.ProportionalFactorSS = WithoutDesignatedFactor(design, unequal.ProportionalFactorSS);
        run = WithoutDesignatedFactor(design);
        run.AnovaType = AnovaKind::IndependentGroups;
        design.AnovaType = AnovaKind::IndependentGroups;
    }
    // Taken from run, not design, so that the cell array has exactly the factors the values were
    // counted for. Slot 0 is skipped.
    std::vector<int> levels(run.Levels.begin() + 1, run.Levels.begin() + 1 + run.NumFactors);
    run.Cells = CellArray(levels);
    run.Cells.values() = values;
    // In an unequal run these cells have no dimension for the designated factor, although design
    // still lists it.
    design.Cells = run.Cells;
    const PoolLists pools = run.NestingSpecified ? BuildNestedErrorTerms(run) : PoolLists{};
    RunFactorialAnova(run, unequal, pools, results);
    // The designated factor shows the planned scores per cell as its levels.
    if (unequalRun(request))
        design.Levels[size_t(design.DesignatedFactor)] = design.PlannedScoresPerCell;

    BrimmeckTable table;
    table.rows = AnovaRows(results.AnovaTable, 1, results.AnovaTableRows);
    table.decimals = results.TableDecimals;
    table.end = results.End;
    table.returnToEntryRequested = results.ReturnToEntryRequested;
    table.imputedDfRow = results.ImputedDfRow;
    table.attritionSignificant = results.AttritionSignificant;
    return table;
}

// For callers that need only the table; the design and results last just for this call.
BrimmeckTable RunBrimmeckAnova(const BrimmeckRequest& request, const std::vector<double>& values)
{
    BrimmeckDesign design;
    BrimmeckResults results;
    return RunBrimmeckAnova(request, values, design, results);
}

}  // namespace brimmeck
