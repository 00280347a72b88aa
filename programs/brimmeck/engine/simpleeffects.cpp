#include "programs/brimmeck/engine/simpleeffects.h"

#include "programs/brimmeck/engine/anovarun.h"
#include "programs/brimmeck/engine/brimmeckfprobability.h"
#include "programs/brimmeck/engine/simpleeffectterms.h"

#include "common/stats/zerotest.h"
#include "platform/basic.h"
#include "platform/busypointer.h"
#include "platform/prompter.h"

#include <cstdint>

namespace brimmeck {

namespace {

const char kSimpleTooManyImputed[] =
    "You have too many imputed scores for the specified design.\n\r"
    "The analysis cannot be carried out as planned.";

const char kSimpleWithinZero[] =
    "The Mean Square for the denominator for the F-ratios is zero.  This condition prohibits evaluation "
    "of the F-ratio, and is usually the result of faulty input values.  Please check the data?";

// Whether some statement says factor `nested` is nested under `nesting`.
bool isNestedUnder(const BrimmeckDesign& d, int nested, int nesting)
{
    if (!d.NestingSpecified)
        return false;
    for (const NestingStatement& s : d.Nestings)
        if (s.nested == nested && s.nesting == nesting)
            return true;
    return false;
}

class SimpleEffectsRun {
public:
    SimpleEffectsRun(const BrimmeckDesign& design, const UnequalCellInputs& unequal, int first, int second,
                     const ProportionalScores& raw, BrimmeckResults& results)
        : d(design), r(results), terms(design, unequal, first, second, raw)
    {
        fcontext.UnequalCellSizeMode = terms.unequalMode();
        fcontext.LastAnswer = &r.LastAnswer;
        fcontext.ReturnToEntryRequested = &r.ReturnToEntryRequested;
    }

    SimpleEffectsEnd run(int first, int second);

private:
    const BrimmeckDesign& d;
    BrimmeckResults& r;
    SimpleEffectTerms terms;
    FProbabilityContext fcontext;

    QString name(int factor) const { return d.FactorNames[size_t(factor)]; }
    void put(int column, int row, double value) { r.AnovaTable.setEntry(column, row, ShownEntry(value)); }
    void putDf(int row, std::int64_t df) { r.AnovaTable.setNumber(AnovaGrid::Df, row, double(df), Str(df)); }
    double shown(int column, int row) const { return r.AnovaTable.shownNumber(column, row); }
    bool repeated() const { return d.AnovaType == AnovaKind::RepeatedMeasures && terms.subjects() > 0; }

    SimpleEffectsEnd pass(int x, int y);
    SimpleEffectsEnd errorRow(int x, int y, int level);
    SimpleEffectsEnd test(int effectRow, int errorRow);
    SimpleEffectsEnd withinRow();
    bool askUndefinedF(int effectRow);
    void message(const char* text, int style, const char* title);
};

void SimpleEffectsRun::message(const char* text, int style, const char* title)
{
    busyPointer().showDefault();
    r.LastAnswer = prompter().MsgBox(QString::fromLatin1(text), style, QString::fromLatin1(title));
}

bool SimpleEffectsRun::askUndefinedF(int effectRow)
{
    busyPointer().showDefault();
    r.LastAnswer = prompter().MsgBox(
        QStringLiteral("The Mean Square for the denominator of the F-ratio associated with the ")
            + r.AnovaTable.text(AnovaGrid::Source, effectRow)
            + QStringLiteral(" source is zero.  This condition prohibits evaluation of the F-ratio, and is "
                             "usually the result of faulty input values.  Do you want to continue printing "
                             "the F-table?"),
        MsgBoxStyle::YesNo + MsgBoxStyle::Exclamation, QStringLiteral("Undefined F-ratio!"));
    return r.LastAnswer == MsgBoxAnswer::Yes;
}

SimpleEffectsEnd SimpleEffectsRun::run(int first, int second)
{
    r.AnovaTable.recreate(2 * d.Levels[size_t(first)] * d.Levels[size_t(second)] + 4);
    r.ReturnToEntryRequested = false;
    r.End = RunEnd::Completed;
    if (d.AnovaType == AnovaKind::IndependentGroups && terms.withinIsZero()) {
        message(kSimpleWithinZero, MsgBoxStyle::OKOnly + MsgBoxStyle::Exclamation, "Undefined F-ratio!");
        return SimpleEffectsEnd::BackToEntry;
    }
    r.AnovaTableRows = 1;
    const char* header[] = {"Source", "df", "SS", "MS", "F", "  p"};
    for (int c = 0; c < 6; ++c)
        r.AnovaTable.cell(AnovaGrid::Source + c, 1) = QString::fromLatin1(header[c]);
    for (const auto& [x, y] : {std::pair{first, second}, std::pair{second, first}}) {
        const SimpleEffectsEnd end = pass(x, y);
        if (end != SimpleEffectsEnd::Shown)
            return end;
    }
    r.ReturnToEntryRequested = false;
    if (d.AnovaType == AnovaKind::IndependentGroups)
        return withinRow();
    return SimpleEffectsEnd::Shown;
}

SimpleEffectsEnd SimpleEffectsRun::pass(int x, int y)
{
    AnovaGrid& t = r.AnovaTable;
    for (int level = 1; level <= d.Levels[size_t(y)]; ++level) {
        const int row = ++r.AnovaTableRows;
        t.cell(AnovaGrid::Source, row) = name(x) + QStringLiteral(" at ") + name(y) + Str(level);
        if (isNestedUnder(d, y, x)) {
            t.cell(AnovaGrid::Df, row) = QStringLiteral("not ");
            t.cell(AnovaGrid::SS, row) = QStringLiteral("defined");
            return SimpleEffectsEnd::Shown;
        }
        const int df = d.Levels[size_t(x)] - 1;
        putDf(row, df);
        put(AnovaGrid::SS, row, terms.effectSS(x, y, level));
        put(AnovaGrid::MS, row, shown(AnovaGrid::SS, row) / df);
        if (!repeated())
            continue;
        const SimpleEffectsEnd end = errorRow(x, y, level);
        if (end != SimpleEffectsEnd::Shown)
            return end;
    }
    return SimpleEffectsEnd::Shown;
}

SimpleEffectsEnd SimpleEffectsRun::errorRow(int x, int y, int level)
{
    AnovaGrid& t = r.AnovaTable;
    const int s = terms.subjects();
    const bool nested = isNestedUnder(d, s, x);
    const std::int64_t lx = d.Levels[size_t(x)];
    const std::int64_t ls = d.Levels[size_t(s)];
    const int row = ++r.AnovaTableRows;
    std::int64_t df = 0;
    if (nested) {
        t.cell(AnovaGrid::Source, row) = QStringLiteral("  Error+ at ") + name(y) + Str(level);
        df = (ls - 1) * lx - d.ImputedScoreCount;
    } else {
        t.cell(AnovaGrid::Source, row) =
            QStringLiteral("  ") + name(x) + QStringLiteral("x") + name(s) + QStringLiteral(" at ") + name(y) + Str(level);
        df = (lx - 1) * (ls - 1) - d.ImputedScoreCount;
    }
    if (df < 1) {
        message(kSimpleTooManyImputed, MsgBoxStyle::OKOnly, "Error Condition!");
        return SimpleEffectsEnd::Stopped;
    }
    putDf(row, df);
    put(AnovaGrid::SS, row, terms.subjectsErrorSS(x, y, level, nested));
    put(AnovaGrid::MS, row, shown(AnovaGrid::SS, row) / double(df));
    return test(row - 1, row);
}

SimpleEffectsEnd SimpleEffectsRun::test(int effectRow, int errorRow)
{
    if (terms.isZero(shown(AnovaGrid::MS, errorRow)))
        return askUndefinedF(effectRow) ? SimpleEffectsEnd::Shown : SimpleEffectsEnd::BackToEntry;
    const double f = shown(AnovaGrid::MS, effectRow) / shown(AnovaGrid::MS, errorRow);
    if (f < 1e-8)
        return askUndefinedF(effectRow) ? SimpleEffectsEnd::Shown : SimpleEffectsEnd::BackToEntry;
    put(AnovaGrid::F, effectRow, f);
    double fCopy = shown(AnovaGrid::F, effectRow);
    put(AnovaGrid::P, effectRow,
        FProbability(shown(AnovaGrid::Df, effectRow), shown(AnovaGrid::Df, errorRow), fCopy, fcontext));
    return SimpleEffectsEnd::Shown;
}

SimpleEffectsEnd SimpleEffectsRun::withinRow()
{
    const int within = ++r.AnovaTableRows;
    r.AnovaTable.cell(AnovaGrid::Source, within) = QStringLiteral("  Within");
    r.UnequalWithinSS = terms.withinSS();
    r.UnequalWithinDf = int(terms.withinDf());
    putDf(within, r.UnequalWithinDf);
    put(AnovaGrid::SS, within, r.UnequalWithinSS);
    put(AnovaGrid::MS, within, shown(AnovaGrid::SS, within) / r.UnequalWithinDf);
    for (int row = 2; row < within; ++row) {
        if (r.AnovaTable.text(AnovaGrid::MS, row).isEmpty())
            continue;
        put(AnovaGrid::F, row, shown(AnovaGrid::MS, row) / shown(AnovaGrid::MS, within));
        double fCopy = shown(AnovaGrid::F, row);
        put(AnovaGrid::P, row, FProbability(shown(AnovaGrid::Df, row), shown(AnovaGrid::Df, within), fCopy, fcontext));
        if (r.ReturnToEntryRequested)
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
    SimpleEffectsRun run(design, unequal, first, second, raw, results);
    return run.run(first, second);
}

}  // namespace brimmeck
