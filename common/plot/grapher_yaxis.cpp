// The plot window's Y-Axis Options (logarithmic scale, designated ends,
// ticks, the side of the axis) and its Print Graph.

#include "common/plot/grapher.h"

#include "common/output/textgridoutput.h"
#include "common/output/windowpicture.h"
#include "common/plot/boundsinput.h"
#include "common/shell/dummy.h"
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

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);

const QString kLogarithmic = QStringLiteral("&Logarithmic Scale");
const QString kLinear = QStringLiteral("&Linear Scale");
const QString kDesignate = QStringLiteral("&Designate Min and Max");
const QString kCancelDesignation = QStringLiteral("&Cancel Designation");
const QString kOnRight = QStringLiteral("Axis Position on &Right");
const QString kOnLeft = QStringLiteral("Axis Position on &Left");

// Tick marks drawn on an axis, or none; their length in twips.
constexpr int kTicksDrawn = 2;
constexpr int kNoTicks = 0;
constexpr double kTickLength = 80;

// The graph control's property numbers used here.
constexpr int kYAxisSide = 49;
constexpr int kDrawMode = 7;
constexpr int kDrawAgain = 2;
constexpr int kDrawStyle = 8;

void inputError(const QString& text)
{
    prompter().MsgBox(text, OKOnly | Critical, QStringLiteral("Input Error!"));
}

}  // namespace

// The plotted means are not examined: a mean or an end of zero or below is
// left to the chart's logarithmic axis.
void Grapher::logitem_Click()
{
    const bool logarithmic = logitem->text() == kLogarithmic;
    if (!logarithmic && logitem->text() != kLinear)
        return;
    ChartControl::Updates updates(*Chart1);
    logitem->setText(logarithmic ? kLinear : kLogarithmic);
    Presetitem->setEnabled(!logarithmic);
    Chart1->setLogarithmic(logarithmic);
    Chart1->setTickStyle(ChartControl::YAxis, kTicksDrawn);
    colourYGridFromCheck();
}

void Grapher::Presetitem_Click()
{
    if (Presetitem->text() == kDesignate)
        designateRange();
    else if (Presetitem->text() == kCancelDesignation)
        cancelDesignation();
}

// The ends are stored as they are entered; the chart changes only once
// both are accepted.
void Grapher::designateRange()
{
    if (!AskBounds(QStringLiteral("Please enter the bounds to be used for the plot.  "),
                   QStringLiteral("Please enter the bounds to be used for the plot:  "), plots_.YAxisLowerBound,
                   plots_.YAxisUpperBound))
        return;
    const double lower = plots_.YAxisLowerBound;
    const double upper = plots_.YAxisUpperBound;
    if (plots_.SmallestScore < lower || plots_.LargestScore > upper) {
        const int answer = prompter().MsgBox(
            QStringLiteral("   At least one of the scores is outside of the bounds specified.  This can produce a "
                           "peculiar graph, although it need not do so if the means are within bounds.\r"
                           "   The program's default method avoids that problem.  Do you want to use the default "
                           "method?"),
            YesNo | Exclamation, QStringLiteral("Possible Problem!"));
        if (answer == MsgBoxAnswer::Yes)
            return;
    }
    Presetitem->setText(kCancelDesignation);
    Tickitem->setEnabled(true);
    ChartControl::ValueScale scale = Chart1->valueScale();
    scale.automatic = false;
    scale.minimum = lower;
    scale.maximum = upper;
    Chart1->setValueScale(scale);
}

void Grapher::cancelDesignation()
{
    Presetitem->setText(kDesignate);
    ChartControl::ValueScale scale = Chart1->valueScale();
    scale.automatic = true;
    Chart1->setValueScale(scale);
    Tickitem->setEnabled(false);
}

// The count includes both end ticks and is rounded to a whole number, a
// half to the even neighbour. The ends of the scale stay.
void Grapher::Tickitem_Click()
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
    ChartControl::ValueScale scale = Chart1->valueScale();
    scale.automatic = false;
    scale.majorDivision = ticks - 1;
    scale.minorDivision = 1;
    Chart1->setValueScale(scale);
}

// The graph of functional scale values moves its axis itself; on the chart
// the second value axis at the right is shown in place of the first, with
// the legend moved to the left out of its way.
void Grapher::Rightitem_Click()
{
    const bool toRight = Rightitem->text() == kOnRight;
    if (plots_.PlotMode == PlotMode::ScaleValues && context_.marginalScaleValues()) {
        if (toRight || Rightitem->text() == kOnLeft) {
            Rightitem->setText(toRight ? kOnLeft : kOnRight);
            Graph1->set(kYAxisSide, toRight ? 2 : 1);
        }
        Graph1->set(kDrawMode, kDrawAgain);
        return;
    }
    if (!toRight && Rightitem->text() != kOnLeft)
        return;
    const ChartControl::Axis shown = toRight ? ChartControl::SecondYAxis : ChartControl::YAxis;
    const ChartControl::Axis hidden = toRight ? ChartControl::YAxis : ChartControl::SecondYAxis;
    ChartControl::Updates updates(*Chart1);
    Chart1->setAxisColor(shown, kBlack);
    Chart1->setTickStyle(shown, kTicksDrawn);
    Chart1->setTickLength(shown, kTickLength);
    Chart1->setAxisHidden(shown, false);
    Chart1->setAxisColor(hidden, kWhite);
    Chart1->setAxisHidden(hidden, true);
    Chart1->setTickStyle(hidden, kNoTicks);
    Chart1->setLegendLocation(toRight ? ChartControl::LegendLeft : ChartControl::LegendRight);
    Rightitem->setText(toRight ? kOnLeft : kOnRight);
}

// The window's inner area as it shows, without the menus and buttons; they
// come back whatever the outcome, by fixed rules.
void Grapher::PrintItem_Click()
{
    Graph1->set(kDrawStyle, 1);
    Dummy* dummy = shell_.dummy();
    if (!dummy)
        return;
    PrintJob job;
    job.print = [this] {
        hideForPrinting();
        PrintWindowPicture(centralWidget());
    };
    job.abandon = [] {};
    RunPrintCommand(dummy->CMDialog1, QStringLiteral("Print Two-Way Plot"), shell_.profile.programName, job);
    showAfterPrinting();
}

void Grapher::hideForPrinting()
{
    if (brimmeck()) {
        brimmeckHideForPrinting();
        return;
    }
    for (QMenu* menu : {FileItem, EditItem, adjustitem, HelpItem})
        menu->menuAction()->setVisible(false);
    for (QPushButton* button : {Nextpair, Flip, CancelButton, NextSubjectButton})
        button->hide();
}

void Grapher::showAfterPrinting()
{
    if (brimmeck()) {
        brimmeckShowAfterPrinting();
        return;
    }
    FileItem->menuAction()->setVisible(true);
    EditItem->menuAction()->setVisible(true);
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
