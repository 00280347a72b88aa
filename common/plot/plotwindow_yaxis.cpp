// The plot window's Y-Axis Options (logarithmic scale, designated ends,
// ticks, the side of the axis) and its Print Graph.

#include "common/plot/plotwindow.h"

#include "common/output/textgridoutput.h"
#include "common/output/windowpicture.h"
#include "common/plot/chartcommands.h"
#include "common/plot/pairselectiondialog.h"
#include "common/plot/boundsinput.h"
#include "common/shell/hiddenhelperwindow.h"
#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/basicerror.h"
#include "platform/chartcontrol.h"
#include "platform/graphcontrol.h"
#include "platform/prompter.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace {

using namespace MsgBoxStyle;

const QString kLogarithmic = QStringLiteral("&Logarithmic Scale");
const QString kLinear = QStringLiteral("&Linear Scale");

// The length of the ticks of the value axis moved to the right, in twips.
constexpr double kTickLength = 80;

// The graph control's property numbers used here.
constexpr int kYAxisSide = 49;
constexpr int kGrapherYaxisDrawMode = 7;
constexpr int kGrapherYaxisDrawAgain = 2;
constexpr int kDrawStyle = 8;

void inputError(const QString& text)
{
    prompter().MsgBox(text, OKOnly | Critical, QStringLiteral("Input Error!"));
}

// Whether every value the chart plots, and the lower end of a designated
// scale, is above zero.
bool allAboveZero(const ChartControl& chart)
{
    const ChartControl::ValueScale scale = chart.valueScale();
    if (!scale.automatic && !(scale.minimum > 0))
        return false;
    for (int row = 1; row <= chart.rowCount(); ++row)
        for (int column = 1; column <= chart.columnCount(); ++column)
            if (!(chart.data(row, column) > 0))
                return false;
    return true;
}

}  // namespace

// A logarithmic axis cannot show zero or a negative value: while a plotted
// value (a mean or an interval's end) or a designated end of the scale is
// zero or below, the scale stays linear and the user is told why.
void PlotWindow::onLogarithmicScaleTriggered()
{
    const bool logarithmic = logitem->text() == kLogarithmic;
    if (!logarithmic && logitem->text() != kLinear)
        return;
    if (logarithmic && !allAboveZero(*plotChart)) {
        prompter().MsgBox(QStringLiteral("A logarithmic scale cannot show zero or a negative value, and at least "
                                         "one plotted value or designated end of the scale is zero or below.  "
                                         "The scale stays linear."),
                          OKOnly | Exclamation, QStringLiteral("Logarithmic Scale Not Possible!"));
        return;
    }
    ChartControl::Updates updates(*plotChart);
    logitem->setText(logarithmic ? kLinear : kLogarithmic);
    Presetitem->setEnabled(!logarithmic);
    plotChart->setLogarithmic(logarithmic);
    plotChart->setTickStyle(ChartControl::YAxis, ChartControl::TicksInside);
    colourYGridFromCheck();
}

// The ends are stored as they are entered; the chart changes only once
// both are accepted.
void PlotWindow::onDesignateRangeTriggered()
{
    ToggleChartDesignation(*plotChart, *Presetitem, *Tickitem, plots_.YAxisLowerBound, plots_.YAxisUpperBound,
                           oneWayMeans() ? rangeOnShow() : PlottedRange{plots_.SmallestScore, plots_.LargestScore});
}

// The count includes both end ticks and is rounded to a whole number, a
// half to the even neighbour. The ends of the scale stay.
void PlotWindow::onTickCountTriggered()
{
    int ticks = 0;
    for (;;) {
        const std::optional<double> answer = AskNumber(QStringLiteral("How many ticks (including the two end ticks)?"),
                                                       QStringLiteral("Please enter the number of ticks"));
        if (!answer)
            return;
        try {
            ticks = CInt(*answer);
        } catch (const BasicError&) {
            inputError(QStringLiteral("Please enter a number of ticks from 3 to 32767."));
            continue;
        }
        if (ticks >= 3)
            break;
        inputError(QStringLiteral("There must be at least three ticks (counting the two end ticks)."));
    }
    ChartControl::ValueScale scale = plotChart->valueScale();
    scale.automatic = false;
    scale.majorDivision = ticks - 1;
    scale.minorDivision = 1;
    plotChart->setValueScale(scale);
}

// The graph of functional scale values moves its axis itself; on the chart
// the second value axis at the right is shown in place of the first, with
// the legend moved to the left out of its way.
void PlotWindow::onRightAxisTriggered()
{
    if (plots_.PlotMode == PlotMode::ScaleValues && context_.marginalScaleValues()) {
        if (const std::optional<bool> toRight = ToggleAxisPositionCaption(*Rightitem))
            plotGraph->set(kYAxisSide, *toRight ? 2 : 1);
        plotGraph->set(kGrapherYaxisDrawMode, kGrapherYaxisDrawAgain);
        return;
    }
    if (const std::optional<bool> toRight = ToggleAxisPositionCaption(*Rightitem))
        placeValueAxis(*toRight);
}

void PlotWindow::placeValueAxis(bool toRight)
{
    PlaceChartValueAxis(*plotChart, toRight, twoWay() ? std::optional<double>(kTickLength) : std::nullopt);
}

// The window's inner area as it shows, without the menus and buttons; they
// come back whatever the outcome, by fixed rules.
void PlotWindow::onPrintTriggered()
{
    plotGraph->set(kDrawStyle, 1);
    HiddenHelperWindow* dummy = shell_.helperWindow();
    if (!dummy)
        return;
    PrintJob job;
    job.print = [this] {
        hideForPrinting();
        PrintWindowPicture(centralWidget(), layout_.displayScale());
    };
    job.abandon = [] {};
    const bool groupMeans = (betweenMeans() && groupMeansChart()) || oneWayMeans();
    const QString title = comparisonMeans() ? QStringLiteral("Print Means")
                          : groupMeans      ? QStringLiteral("Print Graph")
                                            : QStringLiteral("Print Two-Way Plot");
    RunPrintCommand(dummy->printerDialog, title, shell_.profile.programName, job);
    showAfterPrinting();
}

void PlotWindow::hideForPrinting()
{
    if (brimmeck()) {
        brimmeckHideForPrinting();
        return;
    }
    for (QMenu* menu : {FileItem, EditItem, adjustitem, HelpItem})
        menu->menuAction()->setVisible(false);
    for (QPushButton* button : {Nextpair, Flip, CancelButton, NextSubjectButton, RestartButton})
        button->hide();
}

// The plot of the between factors' means gives Flip back to a pair plot
// and Next set where the design has more than one pair, whatever they
// showed before.
void PlotWindow::showAfterPrinting()
{
    if (brimmeck()) {
        brimmeckShowAfterPrinting();
        return;
    }
    FileItem->menuAction()->setVisible(true);
    EditItem->menuAction()->setVisible(true);
    if (oneWayMeans()) {
        HelpItem->menuAction()->setVisible(true);
        CancelButton->show();
        RestartButton->setVisible(!comparisonMeans());
        return;
    }
    if (betweenMeans()) {
        HelpItem->menuAction()->setVisible(true);
        CancelButton->show();
        const size_t pairs = ListedPairs(plots_).size();
        Flip->setVisible(pairs > 0);
        Nextpair->setVisible(pairs > 1);
        return;
    }
    if (!TransformedPlot) {
        adjustitem->menuAction()->setVisible(true);
        NextSubjectButton->show();
    }
    HelpItem->menuAction()->setVisible(true);
    if (shell_.results.NumSelectedItems > 1)
        Nextpair->show();
    Flip->show();
    CancelButton->show();
}
