// The plot window's abscissa modes: cell indices on the chart, entered
// abscissa values and functional scale values on the graph.

#include "common/plot/plotwindow.h"

#include "common/plot/abscissaentrywindow.h"
#include "common/problem/problem.h"
#include "common/results/analysiswindows.h"
#include "common/shell/shell.h"
#include "platform/chartcontrol.h"
#include "platform/graphcontrol.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

// The check marks of the three modes; Use Functional Scale Values is
// offered with the multiplicative model and scale values from the marginal
// means.
void PlotWindow::setAbscissaChecks(PlotMode mode)
{
    const bool scaleValuesOffered = context_.multiplicativeModel
        && context_.scaleValues != PlotContext::ScaleValues::Other;
    Cellitem->setChecked(mode == PlotMode::CellIndices);
    // The item of the mode in force is checked and disabled, so the menu cannot start its handler
    // a second time.
    Cellitem->setEnabled(mode != PlotMode::CellIndices);
    enteritem->setChecked(mode == PlotMode::EnteredValues);
    enteritem->setEnabled(mode != PlotMode::EnteredValues);
    Margscaleitem->setChecked(mode == PlotMode::ScaleValues);
    Margscaleitem->setEnabled(mode != PlotMode::ScaleValues && scaleValuesOffered);
}

// Draws from the means already worked out and does not call computeMeans itself, so a caller that
// has changed the pair or the step must do that first, as twoLevelQuestions does.
void PlotWindow::onCellIndicesTriggered()
{
    plots_.PlotMode = PlotMode::CellIndices;
    setAbscissaChecks(PlotMode::CellIndices);
    plotGraph->hide();
    plotChart->show();
    ChartTitle = titleOfPair(QStringLiteral("Cell Means for "));
    drawChart(ChartDrawing::Subject);
    EnableMenusForPlotMode();
}

void PlotWindow::onEnteredValuesTriggered()
{
    hide();
    plotChart->hide();
    plotGraph->show();
    setAbscissaChecks(PlotMode::EnteredValues);
    Flip->setText(QStringLiteral("F&lip"));
    buildAbscissaLabels();
    // The mode is stored before the entry dialog runs, since the dialog is handed plots_. After a
    // cancel onCellIndicesTriggered stores CellIndices, whichever mode was on show before.
    plots_.PlotMode = PlotMode::EnteredValues;
    (new AbscissaEntryWindow(plots_))->exec();  // unloads itself when it closes
    if (shell_.results.AbscissaEntryCancelled) {
        // The flag is cleared as soon as it is read; left set, it could make a later accepted
        // entry look cancelled.
        shell_.results.AbscissaEntryCancelled = false;
        onCellIndicesTriggered();
        show();
        return;
    }
    windows_.CurrentPairIndex = 1;
    if (shell_.results.NumSelectedItems == 1)
        Nextpair->setEnabled(false);
    step_ = analysis_.analysisChoice() == AnalysisChoice::Group ? AnalysisStep::group() : AnalysisStep::whole();
    // Subject stepping replaces the step just chosen: the plot starts at subject 1, and Next Set
    // stays off until onNextSubjectClicked has gone through the sequence.
    if (subjectStepping()) {
        NextSubjectButton->show();
        NextSubjectButton->setEnabled(true);
        Nextpair->setEnabled(false);
        CurrentSubject = 1;
        PerSubjectPlot = true;
        step_ = AnalysisStep::ofSubject(CurrentSubject);
    }
    buildHeading();
    ChartTitle = graphHeading_;
    showStepLabel();
    computeMeans();
    plotGraph->set(6, 9);
    // Property 49 is the side of the value axis, which onRightAxisTriggered sets to 2 for the
    // right and 1 otherwise, so this plot does not start with the axis at the right.
    plotGraph->set(49, 1);
    applyYRange(true, false);
    drawGraph({positionsOfMode(), false, abscissaName(), ChartTitle, 3});
    EnableMenusForPlotMode();
    show();
}

void PlotWindow::onScaleValuesTriggered()
{
    hide();
    takeListedPair();
    Flip->setText(QStringLiteral("F&lip"));
    setAbscissaChecks(PlotMode::ScaleValues);
    plots_.PlotMode = PlotMode::ScaleValues;
    EnableMenusForPlotMode();
    windows_.CurrentPairIndex = 1;
    if (shell_.results.NumSelectedItems == 1)
        Nextpair->setEnabled(false);
    AbscissaReordered = false;
    plotChart->hide();
    plotGraph->show();
    // Scale values need an abscissa factor of at least three levels. With two, twoLevelQuestions
    // works out the means and lets the user choose what is drawn instead.
    if (levels(windows_.AbscissaFactor) < 3) {
        twoLevelQuestions();
        show();
        return;
    }
    if (PerSubjectPlot) {
        CurrentSubject = 1;
        NextSubjectButton->setText(QStringLiteral("&Next Subject"));
        step_ = subjectStepping() ? AnalysisStep::ofSubject(1) : AnalysisStep::whole();
    } else {
        step_ = AnalysisStep::group();
    }
    showStepLabel();
    computeMeans();
    RedrawWithScaleValues();
    show();
}
