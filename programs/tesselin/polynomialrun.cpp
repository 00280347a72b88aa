#include "programs/tesselin/polynomialrun.h"

#include "common/shell/shell.h"
#include "engine/kelvornrun.h"
#include "engine/workingcells.h"
#include "platform/basicerror.h"
#include "platform/busypointer.h"
#include "platform/prompter.h"
#include "programs/tesselin/form6.h"
#include "programs/tesselin/tesselinwindows.h"

namespace {

using namespace MsgBoxStyle;

void unloadTableWindow(TesselinWindows& windows)
{
    if (Form6* table = windows.shell.windows.find<Form6>())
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
        windows.engine.transform.KelvornAborted = false;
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

template <class Run>
void runGuarded(TesselinWindows& windows, Run run)
{
    busyPointer().showBusy();
    KelvornOutcome outcome;
    try {
        outcome = run();
    } catch (const BasicError& error) {
        busyPointer().showDefault();
        ReportEngineError(error, QStringLiteral("Analysis not completed!"));
        ReturnToDesignAfterKelvorn(windows);
        return;
    }
    showOutcome(windows, outcome);
}

}  // namespace

void StartPolynomialRun(TesselinWindows& windows)
{
    runGuarded(windows, [&] { return StartPolynomialTransformation(windows.engine, windows.ShowEachStep); });
}

void RunPolynomialRun(TesselinWindows& windows)
{
    runGuarded(windows, [&] { return RunPolynomialTransformation(windows.engine, windows.ShowEachStep); });
}

void ReturnToDesignAfterKelvorn(TesselinWindows& windows)
{
    EngineState& engine = windows.engine;
    windows.shell.layout.FormSwitching = true;
    unloadTableWindow(windows);
    RestoreDesignAfterAnalysis(engine);
    RestoreWorkingScores(engine);
    engine.transform.SourcesToReduceCount = 0;
    engine.transform.PolynomialDegree = 0;
    engine.analysis.StepLabel = engine.design.BaseProblemLabel;
    if (windows.showDesignWindow)
        windows.showDesignWindow();
}

void ReturnToGridAfterAbort(TesselinWindows& windows)
{
    windows.shell.layout.FormSwitching = true;
    unloadTableWindow(windows);
    RestoreDesignAfterAnalysis(windows.engine);
    RestoreWorkingScores(windows.engine);
    if (windows.showDataEntry)
        windows.showDataEntry();
}
