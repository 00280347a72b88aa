// The table window's steps: the next subject, the group and the first
// subject again, each analysed anew and shown in the loaded window; a new
// problem; the return to the design window; the plots and the
// transformation graph; the end of the saving notice.

#include "programs/tesselin/form6.h"

#include "programs/tesselin/tesselinwindows.h"
#include "common/shell/exitroutine.h"
#include "common/shell/shell.h"
#include "programs/tesselin/engine/analysisrequest.h"
#include "programs/tesselin/engine/analysissteps.h"
#include "programs/tesselin/engine/state.h"
#include "platform/basicerror.h"
#include "platform/busypointer.h"
#include "platform/flexgrid.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace tesselin {

namespace {

const QString kForm6StepsNextSubject = QStringLiteral("&Next Subject");
const QString kForm6StepsFirstSubject = QStringLiteral("&First Subject");
const QString kForm6StepsGroup = QStringLiteral("&Group");
const QString kForm6StepsNewProblem = QStringLiteral("&New Problem");
const QString kAppendCaption = QStringLiteral("&Append Transformed Values to File");

}  // namespace

void Form6::NextButton_Click()
{
    const QString caption = NextButton->text();
    if (caption == kForm6StepsNewProblem) {
        newProblem();
        return;
    }
    busyPointer().showBusy();
    hide();
    Label2->setText(QStringLiteral("  Factors"));
    Label2->show();
    for (int row = 1; row < Grid2->Rows(); ++row)
        for (int c = 0; c < Grid2->Cols(); ++c)
            Grid2->setTextMatrix(row, c, QString());
    if (engine_.transform.KelvornActive) {
        engine_.transform.PolynomialDegree = 1;  // each step searches from degree 1 again
        KelvorngraphButton->setEnabled(false);
    }
    priorHeading_ = false;
    bool shown = true;
    try {
        if (caption == kForm6StepsNextSubject) {
            EngineState next = nextSubject();
            const bool analysed = next.analysis.CurrentSubject <= next.analysis.NumSubjects;
            shown = runStep(std::move(next), analysed);
        } else if (caption == kForm6StepsGroup) {
            shown = runStep(groupStep(), true);
        } else if (caption == kForm6StepsFirstSubject) {
            shown = runStep(firstSubject(), true);
        }
    } catch (const BasicError& error) {
        ReportEngineError(error, QStringLiteral("Analysis not completed!"));
    }
    if (shown)
        redisplay();
}

void Form6::newProblem()
{
    // A new problem ends the transformation toward additivity.
    const bool started = StartNewProblem(shell_, [this] {
        TransformationState& t = windows_.engine.transform;
        t.KelvornActive = false;
        t.MonanovaActive = false;
    });
    if (!started)
        return;
    windows_.navigator.showStartWindow();
}

EngineState Form6::nextSubject()
{
    const AnalysisSpec& a = engine_.analysis;
    const int subject = a.CurrentSubject + 1;
    EngineState next = SubjectStep(engine_, subject);
    ResultWindowsState& r = shell_.results;
    if (engine_.transform.KelvornActive && a.AnalysisChoice == ::AnalysisChoice::IndividualAndGroup && subject > 1
        && r.TransformedValuesPath.size() > 1)
        r.AppendValuesEnabled = true;  // this subject's values may go after the saved ones
    QString caption = NextButton->text();
    if (subject == a.NumSubjects) {
        if (a.AnalysisChoice == ::AnalysisChoice::Individual)
            caption = kForm6StepsFirstSubject;
        else if (a.AnalysisChoice == ::AnalysisChoice::IndividualAndGroup)
            caption = kForm6StepsGroup;
    } else {
        caption = kForm6StepsNextSubject;
    }
    NextButton->setText(caption);
    r.NextButtonCaption = caption;
    return next;
}

EngineState Form6::groupStep()
{
    EngineState next = GroupStep(engine_);
    resetAppendItem();
    if (engine_.analysis.IndividualAnalysis) {
        NextButton->setText(kForm6StepsFirstSubject);
        shell_.results.NextButtonCaption = kForm6StepsFirstSubject;
    }
    return next;
}

EngineState Form6::firstSubject()
{
    EngineState next = FirstSubjectStep(engine_);
    resetAppendItem();
    NextButton->setText(kForm6StepsNextSubject);
    shell_.results.NextButtonCaption = kForm6StepsNextSubject;
    return next;
}

// In the polynomial's step-by-step mode each step shows the table before
// the transformation, and the step command is offered again.
void Form6::stepHeading()
{
    if (!engine_.transform.KelvornActive || !windows_.ShowEachStep)
        return;
    priorHeading_ = true;
    KelvornButton->setEnabled(true);
}

// In the polynomial's step-by-step mode the heading says that the table is
// the one before the transformation; the step's label stays as it is.
void Form6::showHeading()
{
    QString text = StepHeading(engine_);
    if (priorHeading_)
        text += text.isEmpty() ? QStringLiteral("Prior to Kelvorn transformation")
                               : QStringLiteral("; Prior to Kelvorn transformation");
    Label1->setText(text);
    Label1->setVisible(!text.isEmpty());
}

void Form6::resetAppendItem()
{
    Appenditem->setText(kAppendCaption);
    Appenditem->setEnabled(false);
    shell_.results.AppendValuesEnabled = false;
}

// Shows the step `next` and, when `analysed`, runs its analysis; false when
// the user stopped it, which leaves the step for the data entry grid.
bool Form6::runStep(EngineState next, bool analysed)
{
    if (engine_.transform.KelvornActive || !analysed) {
        engine_ = std::move(next);
        stepHeading();
        showLegend(false);
        if (!analysed)
            return true;
        // The run shows its own table window (or leaves for another
        // window) in place of this one.
        windows_.navigator.runPolynomialTransformation();
        if (!shell_.windows.isLoaded(this))
            return false;
    } else {
        RunAnalysisStep(engine_, std::move(next));
        showLegend(false);
    }
    if (!engine_.results.AbortAnalysis)
        return true;
    leaveForGrid();
    return false;
}

void Form6::leaveForGrid()
{
    busyPointer().showDefault();
    shell_.layout.FormSwitching = true;
    shell_.windows.unload(this);
    windows_.navigator.showDataEntry();
}

void Form6::redisplay()
{
    showHeading();
    fillTable();
    placeLegendAndGrid();
    busyPointer().showDefault();
    show();
}

void Form6::CancelButton_Click()
{
    TransformationState& t = windows_.engine.transform;
    shell_.layout.FormSwitching = true;
    shell_.windows.unload(this);
    if (t.KelvornActive || !t.MonanovaActive) {
        if (t.KelvornActive)
            t.SourcesToReduceCount = 0;  // the sources chosen for reduction are forgotten
        windows_.navigator.showDesignWindow();
        return;
    }
    shell_.layout.FormSwitching = false;
    windows_.navigator.showMonanova();
}

void Form6::PlotsButton_Click()
{
    const AnalysisSpec& a = engine_.analysis;
    windows_.CurrentPairIndex = 1;
    int first = windows_.PairFirstFactors.size() > 1 ? windows_.PairFirstFactors[1] : 0;
    int second = windows_.PairSecondFactors.size() > 1 ? windows_.PairSecondFactors[1] : 0;
    if (a.SubjectExtracted) {
        // The factors' places in the working design without the Subjects factor.
        if (first > a.SavedSubjectsFactor)
            --first;
        if (second > a.SavedSubjectsFactor)
            --second;
    }
    windows_.AbscissaFactor = first;
    windows_.CurveFactor = second;
    hide();
    windows_.navigator.showTwoWayPlot();
}

void Form6::KelvorngraphButton_Click()
{
    hide();
    windows_.navigator.showKelvornGraph();
}

// The end of the saving notice: the heading and, when it was shown, the
// legend come back.
void Form6::Timer1_Timer()
{
    Timer1->stop();
    Image1->hide();
    Form_Resize();
    Label1->setPalette(palette());
    Label1->setText(SavedHeadingCaption);
    const double twips = shell_.layout.screen.twipsPerPixelX;
    Label1->move(int(480 * shell_.layout.LayoutScale / twips), Label1->y());
    Label1->show();
    if (LegendWasVisible)
        Label2->show();
}

}  // namespace tesselin
