#include "programs/tesselin/polynomialrun.h"

#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/basicerror.h"
#include "platform/busypointer.h"
#include "platform/formatnumber.h"
#include "platform/prompter.h"
#include "programs/tesselin/engine/kelvornrun.h"
#include "programs/tesselin/engine/state.h"
#include "programs/tesselin/tesselintablewindow.h"
#include "programs/tesselin/tesselinwindows.h"
#include "programs/tesselin/transformedvalues.h"

#include <algorithm>

namespace tesselin {

namespace {

using namespace MsgBoxStyle;

void unloadTableWindow(TesselinWindows& windows)
{
    if (TesselinTableWindow* table = windows.shell.windows.find<TesselinTableWindow>())
        windows.shell.windows.unload(table);
}

void showOutcome(TesselinWindows& windows, const KelvornOutcome& outcome)
{
    busyPointer().showDefault();
    switch (outcome.end) {
    case KelvornEnd::Aborted:
        ReturnToGridAfterAbort(windows);
        return;
    case KelvornEnd::Refused:
        prompter().MsgBox(outcome.text, OKOnly | Critical, outcome.title);
        windows.step.transform.KelvornAborted = false;
        ReturnToDesignAfterKelvorn(windows);
        return;
    case KelvornEnd::NothingRun:
        ReturnToDesignAfterKelvorn(windows);
        return;
    default:
        break;
    }
    // The table window is built afresh from the final table.
    ShowTableWindow(windows);
    if (!outcome.title.isEmpty())
        prompter().MsgBox(outcome.text, OKOnly | (outcome.critical ? Critical : Information), outcome.title);
    windows.shell.layout.LoadingForm = false;
}

// Runs the transformation on a copy of the state shown, its factors named
// by their first letters: a run that went to its end (or to a refusal) is
// what the windows show next; a run the user stopped leaves the state as it
// was with only the run's results, and one that failed leaves it as it was.
template <class Run>
void runGuarded(TesselinWindows& windows, Run run)
{
    busyPointer().showBusy();
    KelvornOutcome outcome;
    EngineState state = WithOneLetterNames(windows.step);
    try {
        outcome = run(state);
    } catch (const BasicError& error) {
        busyPointer().showDefault();
        ReportEngineError(error, QStringLiteral("Analysis not completed!"));
        ReturnToDesignAfterKelvorn(windows);
        return;
    }
    if (outcome.end == KelvornEnd::Aborted)
        windows.step.results = std::move(state.results);
    else
        windows.step = std::move(state);
    showOutcome(windows, outcome);
}

}  // namespace

void StartPolynomialRun(TesselinWindows& windows)
{
    const bool showEachStep = windows.ShowEachStep;
    runGuarded(windows, [=](EngineState& state) { return StartPolynomialTransformation(state, showEachStep); });
}

void RunPolynomialRun(TesselinWindows& windows)
{
    const bool showEachStep = windows.ShowEachStep;
    runGuarded(windows, [=](EngineState& state) { return RunPolynomialTransformation(state, showEachStep); });
}

void ReturnToDesignAfterKelvorn(TesselinWindows& windows)
{
    EngineState& engine = windows.engine;
    windows.shell.layout.FormSwitching = true;
    unloadTableWindow(windows);
    engine.transform.SourcesToReduceCount = 0;
    engine.transform.PolynomialDegree = 0;
    engine.analysis.StepLabel = engine.design.ProblemLabel;
    windows.navigator.showDesignWindow();
}

namespace {

// The scores the graph plots: each original score of the transformed
// analysis beside its transformed score.
void setGraphScores(TransformationGraphContent& content, const EngineState& engine)
{
    const TransformationState& t = engine.transform;
    const size_t n = std::min({size_t(std::max(engine.design.NumScores, 0)), t.vectors.OriginalScores.size(),
                               t.TransformedScores.size()});
    content.OriginalScores.assign(t.vectors.OriginalScores.begin(), t.vectors.OriginalScores.begin() + std::ptrdiff_t(n));
    content.TransformedScores.assign(t.TransformedScores.begin(), t.TransformedScores.begin() + std::ptrdiff_t(n));
    content.CurrentSubject = engine.analysis.CurrentSubject;
}

}  // namespace

TransformationGraphContent PolynomialGraphContent(const EngineState& engine)
{
    const TransformationState& t = engine.transform;
    TransformationGraphContent content;
    content.Caption = QStringLiteral("Kelvorn transformation");
    content.ChartTitleText = QStringLiteral("  Polynomial of degree ") + Str(t.PolynomialDegree);
    content.ProblemLabel = StepHeading(engine);
    content.TransformedUsing = QStringLiteral("   Transformed using Kelvorn, Polynomial of Degree") + Str(t.PolynomialDegree);
    content.ValuesExtension = TransformedValuesExtension(true, false, t.PolynomialDegree);
    setGraphScores(content, engine);
    content.returnTo = GraphReturn::TableWindow;
    return content;
}

TransformationGraphContent MonotoneGraphContent(const EngineState& engine)
{
    const TransformationState& t = engine.transform;
    TransformationGraphContent content;
    content.Caption = QStringLiteral("MONANOVA transformation");
    content.ChartTitleText = QStringLiteral("  Stress = ") + FormatNumber(t.MonanovaStress, 3, false);
    content.ProblemLabel = t.MonanovaLabel;
    content.TransformedUsing = QStringLiteral("   Transformed using MONANOVA");
    content.ValuesExtension = TransformedValuesExtension(false, true, 0);
    // Under the primary approach tied scores may be transformed apart: the
    // graph shows each distinct score at the mean of its transformed values.
    content.AverageTies = t.TieApproach == stats::TieApproach::Primary;
    setGraphScores(content, engine);
    content.returnTo = GraphReturn::MonanovaWindow;
    return content;
}

void ReturnToGridAfterAbort(TesselinWindows& windows)
{
    windows.shell.layout.FormSwitching = true;
    unloadTableWindow(windows);
    windows.navigator.showDataEntry();
}

}  // namespace tesselin
