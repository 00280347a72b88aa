// The table window's steps: the next subject, the group and the first
// subject again, each analysed anew and shown in the loaded window; a new
// problem; the return to the design window; the plots and the
// transformation graph; the end of the saving notice.

#include "programs/tesselin/tesselintablewindow.h"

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

const QString kTableWindowStepsNextSubject = QStringLiteral("&Next Subject");
const QString kTableWindowStepsFirstSubject = QStringLiteral("&First Subject");
const QString kTableWindowStepsGroup = QStringLiteral("&Group");
const QString kTableWindowStepsNewProblem = QStringLiteral("&New Problem");
const QString kAppendCaption = QStringLiteral("&Append Transformed Values to File");

}  // namespace

void TesselinTableWindow::onNextClicked()
{
    const QString caption = NextButton->text();
    if (caption == kTableWindowStepsNewProblem) {
        newProblem();
        return;
    }
    busyPointer().showBusy();
    hide();
    legendLabel->setText(QStringLiteral("  Factors"));
    legendLabel->show();
    for (int row = 1; row < tableGrid->Rows(); ++row)
        for (int c = 0; c < tableGrid->Cols(); ++c)
            tableGrid->setTextMatrix(row, c, QString());
    if (engine_.transform.KelvornActive) {
        engine_.transform.PolynomialDegree = 1;  // each step searches from degree 1 again
        KelvorngraphButton->setEnabled(false);
    }
    priorHeading_ = false;
    bool shown = true;
    try {
        if (caption == kTableWindowStepsNextSubject) {
            EngineState next = nextSubject();
            const bool analysed = next.analysis.CurrentSubject <= next.analysis.NumSubjects;
            shown = runStep(std::move(next), analysed);
        } else if (caption == kTableWindowStepsGroup) {
            shown = runStep(groupStep(), true);
        } else if (caption == kTableWindowStepsFirstSubject) {
            shown = runStep(firstSubject(), true);
        }
    } catch (const BasicError& error) {
        ReportEngineError(error, QStringLiteral("Analysis not completed!"));
    }
    if (shown)
        redisplay();
}

void TesselinTableWindow::newProblem()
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

EngineState TesselinTableWindow::nextSubject()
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
            caption = kTableWindowStepsFirstSubject;
        else if (a.AnalysisChoice == ::AnalysisChoice::IndividualAndGroup)
            caption = kTableWindowStepsGroup;
    } else {
        caption = kTableWindowStepsNextSubject;
    }
    NextButton->setText(caption);
    r.NextButtonCaption = caption;
    return next;
}

EngineState TesselinTableWindow::groupStep()
{
    EngineState next = GroupStep(engine_);
    resetAppendItem();
    if (engine_.analysis.IndividualAnalysis) {
        NextButton->setText(kTableWindowStepsFirstSubject);
        shell_.results.NextButtonCaption = kTableWindowStepsFirstSubject;
    }
    return next;
}

EngineState TesselinTableWindow::firstSubject()
{
    EngineState next = FirstSubjectStep(engine_);
    resetAppendItem();
    NextButton->setText(kTableWindowStepsNextSubject);
    shell_.results.NextButtonCaption = kTableWindowStepsNextSubject;
    return next;
}

// In the polynomial's step-by-step mode each step shows the table before
// the transformation, and the step command is offered again.
void TesselinTableWindow::stepHeading()
{
    if (!engine_.transform.KelvornActive || !windows_.ShowEachStep)
        return;
    priorHeading_ = true;
    KelvornButton->setEnabled(true);
}

// In the polynomial's step-by-step mode the heading says that the table is
// the one before the transformation; the step's label stays as it is.
void TesselinTableWindow::showHeading()
{
    QString text = StepHeading(engine_);
    if (priorHeading_)
        text += text.isEmpty() ? QStringLiteral("Prior to Kelvorn transformation")
                               : QStringLiteral("; Prior to Kelvorn transformation");
    headingLabel->setText(text);
    headingLabel->setVisible(!text.isEmpty());
}

void TesselinTableWindow::resetAppendItem()
{
    Appenditem->setText(kAppendCaption);
    Appenditem->setEnabled(false);
    shell_.results.AppendValuesEnabled = false;
}

// Shows the step `next` and, when `analysed`, runs its analysis; false when
// the user stopped it, which leaves the step for the data entry grid.
bool TesselinTableWindow::runStep(EngineState next, bool analysed)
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

void TesselinTableWindow::leaveForGrid()
{
    busyPointer().showDefault();
    shell_.layout.FormSwitching = true;
    shell_.windows.unload(this);
    windows_.navigator.showDataEntry();
}

void TesselinTableWindow::redisplay()
{
    showHeading();
    fillTable();
    placeLegendAndGrid();
    busyPointer().showDefault();
    show();
}

void TesselinTableWindow::onCancelClicked()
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

void TesselinTableWindow::onPlotsClicked()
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

void TesselinTableWindow::onKelvornGraphClicked()
{
    hide();
    windows_.navigator.showKelvornGraph();
}

// The end of the saving notice: the heading and, when it was shown, the
// legend come back.
void TesselinTableWindow::onSavingNoticeTimeout()
{
    savingNoticeTimer->stop();
    savingImage->hide();
    onResized();
    headingLabel->setPalette(palette());
    headingLabel->setText(SavedHeadingCaption);
    const double twips = shell_.layout.screen.twipsPerPixelX;
    headingLabel->move(int(480 * shell_.layout.LayoutScale / twips), headingLabel->y());
    headingLabel->show();
    if (LegendWasVisible)
        legendLabel->show();
}

}  // namespace tesselin
