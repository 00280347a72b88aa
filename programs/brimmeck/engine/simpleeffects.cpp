/*
 * Builds the table of simple effects row by row: two passes over the pair, one with each factor as
 * the effect, and for independent groups a closing Within row against which the rows above are
 * then tested. Sums of squares come from SimpleEffectTerms, while SimpleEffectsTable places the
 * rows and runs the tests on the shared results. Each step returns a SimpleEffectsEnd, and
 * anything but Shown stops the run. The unequal-cell entry point first rewrites its design as
 * independent groups and then takes the same path.
 */
#include "programs/brimmeck/engine/simpleeffects.h"

#include "programs/brimmeck/engine/designatedfactor.h"
#include "programs/brimmeck/engine/simpleeffectstable.h"
#include "programs/brimmeck/engine/simpleeffectterms.h"

#include "platform/basic.h"
#include "platform/basicerror.h"
#include "platform/busypointer.h"
#include "platform/prompter.h"

#include <algorithm>
#include <cstdint>

namespace brimmeck {

namespace {

const char kSimpleWithinZero[] =
    "The Mean Square for the denominator for the F-ratios is zero.  This condition prohibits evaluation "
    "of the F-ratio, and is usually the result of faulty input values.  Please check the data?";

// Whether some statement says factor `nested` is nested under `nesting`.
bool isNestedUnder(const BrimmeckDesign& d, int nested, int nesting)
{
    // Statements left in the design count for nothing while nesting is switched off.
    if (!d.NestingSpecified)
        return false;
    // Only a direct statement counts: with C under B and B under A, C is not reported as nested
    // under A.
    for (const NestingStatement& s : d.Nestings)
        if (s.nested == nested && s.nesting == nesting)
            return true;
    return false;
}

class SimpleEffectsRun {
public:
    SimpleEffectsRun(const BrimmeckDesign& design, const UnequalCellInputs& unequal, int first, int second,
                     const ProportionalScores& raw, BrimmeckResults& results)
        : d(design), terms(design, unequal, first, second, raw),
          table(results, terms.unequalMode(), terms.scale(),
                2 * design.Levels[size_t(first)] * design.Levels[size_t(second)] + 4)
    {
    }

    SimpleEffectsEnd run(int first, int second);

private:
    // Held by reference, so the design must outlive the run.
    const BrimmeckDesign& d;
    // Must stay declared before the table, whose initializer calls unequalMode() and scale() on
    // it; members are initialized in order of declaration.
    SimpleEffectTerms terms;
    SimpleEffectsTable table;

    QString name(int factor) const { return d.FactorNames[size_t(factor)]; }
    bool repeated() const { return d.AnovaType == AnovaKind::RepeatedMeasures && terms.subjects() > 0; }

    SimpleEffectsEnd pass(int x, int y);
    SimpleEffectsEnd subjectsErrorRow(int x, int y, int level);
    SimpleEffectsEnd withinRow();
};

SimpleEffectsEnd SimpleEffectsRun::run(int first, int second)
{
    // Tested before the passes, so a zero denominator leaves a row count of 0 instead of a
    // half-built table.
    if (d.AnovaType == AnovaKind::IndependentGroups && terms.withinIsZero()) {
        table.r.AnovaTableRows = 0;
        table.message(kSimpleWithinZero, MsgBoxStyle::OKOnly + MsgBoxStyle::Exclamation, "Undefined F-ratio!");
        return SimpleEffectsEnd::BackToEntry;
    }
    // A "not defined" pass also ends in Shown, so the opposite direction still gets its rows.
    for (const auto& [x, y] : {std::pair{first, second}, std::pair{second, first}}) {
        const SimpleEffectsEnd end = pass(x, y);
        if (end != SimpleEffectsEnd::Shown)
            return end;
    }
    table.r.ReturnToEntryRequested = false;
    if (d.AnovaType == AnovaKind::IndependentGroups)
        return withinRow();
    return SimpleEffectsEnd::Shown;
}

// Adds the effect of x at each level of y. With 3 levels of x and 2 of y that is two effects of 2
// df each, each followed by its error row in repeated measures.
SimpleEffectsEnd SimpleEffectsRun::pass(int x, int y)
{
    for (int level = 1; level <= d.Levels[size_t(y)]; ++level) {
        const QString label = name(x) + QStringLiteral(" at ") + name(y) + Str(level);
        // The nesting holds for the whole factor, not for one level, so the first turn writes a
        // single row and ends the pass.
        if (isNestedUnder(d, y, x)) {
            const int row = ++table.r.AnovaTableRows;
            table.r.AnovaTable.cell(AnovaGrid::Source, row) = label;
            table.r.AnovaTable.cell(AnovaGrid::Df, row) = QStringLiteral("not ");
            table.r.AnovaTable.cell(AnovaGrid::SS, row) = QStringLiteral("defined");
            return SimpleEffectsEnd::Shown;
        }
        table.effectRow(label, d.Levels[size_t(x)] - 1, terms.effectSS(x, level));
        if (!repeated())
            continue;
        const SimpleEffectsEnd end = subjectsErrorRow(x, y, level);
        if (end != SimpleEffectsEnd::Shown)
            return end;
    }
    return SimpleEffectsEnd::Shown;
}

// With 3 levels of x, 5 subjects and 2 imputed scores, the nested term has 4 * 3 - 2 = 10 df and
// the crossed one 2 * 4 - 2 = 6. Before that reduction the nested 12 is the crossed 8 plus the 4
// df of subjects.
SimpleEffectsEnd SimpleEffectsRun::subjectsErrorRow(int x, int y, int level)
{
    const int s = terms.subjects();
    const bool nested = isNestedUnder(d, s, x);
    const std::int64_t lx = d.Levels[size_t(x)];
    const std::int64_t ls = d.Levels[size_t(s)];
    const double ss = terms.subjectsErrorSS(x, level, nested);
    if (nested)
        return table.errorRow(QStringLiteral("  Error+ at ") + name(y) + Str(level),
                              (ls - 1) * lx - d.ImputedScoreCount, ss, d.ImputedScoreCount > 0);
    return table.errorRow(QStringLiteral("  ") + name(x) + QStringLiteral("x") + name(s) + QStringLiteral(" at ")
                              + name(y) + Str(level),
                          (lx - 1) * (ls - 1) - d.ImputedScoreCount, ss, d.ImputedScoreCount > 0);
}

// Runs after both passes because its loop tests the rows already in the table.
SimpleEffectsEnd SimpleEffectsRun::withinRow()
{
    BrimmeckResults& r = table.r;
    const int within = ++r.AnovaTableRows;
    r.AnovaTable.cell(AnovaGrid::Source, within) = QStringLiteral("  Within");
    r.UnequalWithinSS = terms.withinSS();
    r.UnequalWithinDf = int(terms.withinDf());
    table.putDf(within, r.UnequalWithinDf);
    table.put(AnovaGrid::SS, within, r.UnequalWithinSS);
    // Divides the SS as the table holds it, so SS must be put first.
    table.put(AnovaGrid::MS, within, table.shown(AnovaGrid::SS, within) / r.UnequalWithinDf);
    // Rows with an empty MS, such as "not defined", have nothing to test.
    for (int row = 2; row < within; ++row) {
        if (r.AnovaTable.text(AnovaGrid::MS, row).isEmpty())
            continue;
        if (table.testAgainst(row, within) != SimpleEffectsEnd::Shown)
            return SimpleEffectsEnd::BackToEntry;
    }
    return SimpleEffectsEnd::Shown;
}

}  // namespace

SimpleEffectsEnd RunSimpleEffects(const BrimmeckDesign& design, const UnequalCellInputs& unequal, int first,
                                  int second, const ProportionalScores& raw, BrimmeckResults& results)
{
    const bool designatedInPlay = design.DesignatedFactor >= 1 && design.DesignatedFactor <= design.NumFactors;
    if (design.NumFactors == 2 && designatedInPlay) {
        busyPointer().showDefault();
        results.LastAnswer = prompter().MsgBox(
            QStringLiteral("Simple effects are not defined if there are fewer than two substantive factors."),
            MsgBoxStyle::OKOnly + MsgBoxStyle::Critical, QStringLiteral("Not appropriate for this design!"));
        return SimpleEffectsEnd::NotAppropriate;
    }
    auto isFactor = [&design](int f) { return f >= 1 && f <= design.NumFactors && f != design.DesignatedFactor; };
    // Levels is indexed from 1, hence the + 1. The dimension count is compared first because
    // std::equal takes no end for its second range.
    const bool cellsFit = design.Cells.dimensions() == design.NumFactors
        && std::equal(design.Cells.levels().begin(), design.Cells.levels().end(), design.Levels.begin() + 1);
    // Must precede the construction below, which indexes Levels by both factors.
    if (!isFactor(first) || !isFactor(second) || first == second || !cellsFit)
        throw BasicError(BasicError::SubscriptOutOfRange,
                         QStringLiteral("Simple effects need two distinct factors of the design's cells."));
    SimpleEffectsRun run(design, unequal, first, second, raw, results);
    return run.run(first, second);
}

SimpleEffectsEnd RunUnequalSimpleEffects(const BrimmeckRequest& request, const std::vector<double>& cellValues,
                                         const ProportionalScores& raw, int first, int second,
                                         BrimmeckResults& results)
{
    BrimmeckDesign reduced = WithoutDesignatedFactor(DesignOf(request, cellValues));
    std::vector<int> levels(reduced.Levels.begin() + 1, reduced.Levels.begin() + 1 + reduced.NumFactors);
    reduced.Cells = CellArray(levels);
    // Needs one value per combination of the remaining levels, so 6 for a 2 by 3 design.
    reduced.Cells.values() = cellValues;
    // Selects the Within row as the error term and keeps subjects' error rows out.
    reduced.AnovaType = AnovaKind::IndependentGroups;
    const int designated = request.designatedFactor;
    // Closes the gap left by the removed factor: with factor 2 designated, 1 stays 1 and 3 becomes
    // 2.
    auto place = [designated](int factor) { return factor > designated ? factor - 1 : factor; };
    return RunSimpleEffects(reduced, request.unequal, place(first), place(second), raw, results);
}

}  // namespace brimmeck
