// The MONANOVA window's Calculate, which steps through the subjects and the
// group and runs the transformation, and the commands that lead on to the
// results of the run or back to the design window.

#include "programs/tesselin/monanovawindow.h"

#include "common/shell/shell.h"
#include "platform/basicerror.h"
#include "platform/busypointer.h"
#include "platform/prompter.h"
#include "programs/tesselin/engine/analysisrequest.h"
#include "programs/tesselin/engine/analysissteps.h"
#include "programs/tesselin/engine/monanovascores.h"
#include "programs/tesselin/engine/nesting.h"
#include "programs/tesselin/engine/state.h"
#include "programs/tesselin/engine/workingcells.h"
#include "programs/tesselin/designwindow.h"
#include "programs/tesselin/tesselintablewindow.h"
#include "programs/tesselin/polynomialrun.h"
#include "programs/tesselin/tesselinprogram.h"
#include "programs/tesselin/tesselinwindows.h"

#include <QPushButton>

namespace tesselin {

namespace {

using namespace MsgBoxStyle;

const QString kMonanovaRunCalculate = QStringLiteral("&Calculate");
const QString kMonanovaRunNextSubject = QStringLiteral("&Next Subject");
const QString kMonanovaRunGroup = QStringLiteral("&Group");
const QString kMonanovaRunFirstSubject = QStringLiteral("&First Subject");

int iconStyle(MonanovaIcon icon)
{
    switch (icon) {
    case MonanovaIcon::Information: return Information;
    case MonanovaIcon::Exclamation: return Exclamation;
    case MonanovaIcon::None: break;
    }
    return 0;
}

// The monotone transformation's scores into the cells of `state`, unless
// they are there already; the scores are kept in grid order from then on,
// which the graph and the saved values read.
void loadTransformedScores(EngineState& state)
{
    TransformationState& t = state.transform;
    if (t.MonanovaScoresLoaded)
        return;
    t.TransformedScores = LoadScoresIntoCells(state, t.TransformedScores);
    t.MonanovaScoresLoaded = true;
}

bool individual(const AnalysisSpec& a)
{
    return a.AnalysisChoice == AnalysisChoice::Individual || a.AnalysisChoice == AnalysisChoice::IndividualAndGroup;
}

}  // namespace

void MonanovaWindow::onCalculateClicked()
{
    busyPointer().showBusy();
    DisableFormWindow(this);
    setResultsEnabled(false);
    Adjustbutton->setEnabled(true);
    // The runs and their tables name the factors by their first letters.
    engine_ = WithOneLetterNames(engine_);
    stepSubjects();
    runTransformation();
}

// The caption names the run that comes next: the first subject, the next
// one, the group, or the first subject again.
void MonanovaWindow::stepSubjects()
{
    AnalysisSpec& a = engine_.analysis;
    TransformationState& t = engine_.transform;
    const QString groupLabel = engine_.design.ProblemLabel + QStringLiteral("  Group");
    const QString caption = CalculateButton->text();
    if (caption == kMonanovaRunCalculate && individual(a)) {
        a.AnalysisMode = ErrorTerm::Replicates;
        a.SavedSubjectsFactor = a.SubjectsFactor;
        a.CurrentSubject = 1;
        if (a.AnalysisChoice == AnalysisChoice::Individual)
            CalculateButton->setEnabled(false);
        if (IsFactor(a.SubjectsFactor)) {
            engine_ = SubjectStep(engine_, 1);
            t.MonanovaLabel = a.StepLabel;
            CalculateButton->setEnabled(true);
            CalculateButton->setText(kMonanovaRunNextSubject);
        }
    } else if (caption == kMonanovaRunCalculate && a.AnalysisChoice == AnalysisChoice::Group) {
        CalculateButton->setEnabled(false);
        t.MonanovaLabel = groupLabel;
        if (!IsFactor(a.SubjectsFactor)) {
            a.AnalysisMode = ErrorTerm::Replicates;
            a.ErrorFactor = a.ReplicatesFactor;
        } else {
            a.AnalysisMode = ErrorTerm::Subjects;
            a.ErrorFactor = a.SubjectsFactor;
            if (a.IsNested)
                BuildNestingStructure(engine_);
        }
    } else if (caption == kMonanovaRunNextSubject && individual(a)) {
        engine_ = SubjectStep(engine_, a.CurrentSubject + 1);
        t.MonanovaLabel = a.StepLabel;
        if (a.CurrentSubject >= a.SavedFactorLevels[size_t(a.SavedSubjectsFactor)]) {
            if (a.AnalysisChoice == AnalysisChoice::Individual)
                CalculateButton->setEnabled(false);
            else
                CalculateButton->setText(kMonanovaRunGroup);
        }
        shell_.results.NextButtonCaption = CalculateButton->text();
    } else if (caption == kMonanovaRunGroup && individual(a)) {
        t.MonanovaLabel = groupLabel;
        engine_ = GroupStep(engine_);
        if (a.IndividualAnalysis)
            CalculateButton->setText(kMonanovaRunFirstSubject);
        shell_.results.NextButtonCaption = CalculateButton->text();
    } else if (caption == kMonanovaRunFirstSubject && individual(a)) {
        engine_ = FirstSubjectStep(engine_);
        t.MonanovaLabel = a.StepLabel;
        CalculateButton->setText(kMonanovaRunNextSubject);
        shell_.results.NextButtonCaption = CalculateButton->text();
    }
}

// Prepares the scores of the run, runs the descent and tells its outcome;
// the result buttons then lead to the transformed scores.
void MonanovaWindow::runTransformation()
{
    TransformationState& t = engine_.transform;
    MonanovaOutcome outcome;
    try {
        // A run on the whole data starts from the untransformed scores,
        // even when an earlier run's scores went into the cells.
        untransformedCells();
        PrepareMonanovaScores(engine_);
        t.MonanovaScoresLoaded = false;
        parameters_.NumSubstantiveFactors = engine_.analysis.NumSubstantiveFactors;
        outcome = RunMonanova(run_, t.vectors.ReorderedScores, t.vectors.SubstantiveFactors, parameters_,
                              t.MonanovaLabel);
    } catch (const BasicError& error) {
        busyPointer().showDefault();
        EnableFormWindow(this);
        ReportEngineError(error, QStringLiteral("MONANOVA not completed!"));
        return;
    }
    t.TransformedScores = run_.TransformedScores;
    t.MonanovaStress = run_.MonanovaStress;
    busyPointer().showDefault();
    EnableFormWindow(this);
    prompter().MsgBox(outcome.text, OKOnly | iconStyle(outcome.icon), outcome.title);
    setResultsEnabled(true);
}

// The first result command after a run puts the transformed scores into
// the cells, in grid order; the later ones find them there.
void MonanovaWindow::putScoresIntoCells()
{
    loadTransformedScores(engine_);
}

// The result windows head their texts with the run's subject or group.
void MonanovaWindow::showRunLabel()
{
    engine_.analysis.StepLabel = engine_.transform.MonanovaLabel;
}

void MonanovaWindow::onAnovaClicked()
{
    busyPointer().showBusy();
    hide();
    if (TesselinTableWindow* table = shell_.windows.find<TesselinTableWindow>())
        shell_.windows.unload(table);
    engine_.results.AbortAnalysis = false;
    try {
        // The table of the transformed scores is run on a copy with them in
        // its cells.
        EngineState transformed = engine_;
        loadTransformedScores(transformed);
        RunAnalysisStep(engine_, std::move(transformed));
    } catch (const BasicError& error) {
        busyPointer().showDefault();
        ReportEngineError(error, QStringLiteral("Analysis not completed!"));
        show();
        return;
    }
    busyPointer().showDefault();
    if (engine_.results.AbortAnalysis) {
        shell_.windows.unload(this);
        ReturnToGridAfterAbort(windows_);
        return;
    }
    showRunLabel();
    ShowTableWindow(windows_);
}

void MonanovaWindow::onPlotsClicked()
{
    putScoresIntoCells();
    const AnalysisSpec& a = engine_.analysis;
    const int k = engine_.design.NumFactors;
    windows_.SelectedItems = QStringList{QString(), QStringLiteral("All")};
    windows_.PairFirstFactors = {0};
    windows_.PairSecondFactors = {0};
    for (int j = 1; j <= k; ++j)
        for (int m = j + 1; m <= k; ++m)
            if (j != a.SubjectsFactor && j != a.ReplicatesFactor && m != a.SubjectsFactor
                && m != a.ReplicatesFactor) {
                windows_.PairFirstFactors.push_back(j);
                windows_.PairSecondFactors.push_back(m);
            }
    shell_.results.NumSelectedItems = int(windows_.PairFirstFactors.size()) - 1;
    windows_.CurrentPairIndex = 1;
    windows_.AbscissaFactor = windows_.PairFirstFactors.at(1);
    windows_.CurveFactor = windows_.PairSecondFactors.at(1);
    showRunLabel();
    hide();
    windows_.navigator.showTwoWayPlot();
}

void MonanovaWindow::onViewClicked()
{
    putScoresIntoCells();
    hide();
    showRunLabel();
    windows_.navigator.showKelvornGraph();
}

void MonanovaWindow::onCancelClicked()
{
    shell_.windows.unload(this);
    windows_.navigator.showDesignWindow();
}

}  // namespace tesselin
