// The plot window's form for the means of between-subject factors: a
// single factor's group means as markers not joined by a visible line, or
// the cell means of the pair on show as one curve for each level of the
// curve factor, with Flip and Next set redrawing the pair in place.

#include "common/plot/plotwindow.h"
#include "common/plot/chartcommands.h"

#include "common/plot/pairselectiondialog.h"
#include "common/problem/problem.h"
#include "common/results/analysiswindows.h"
#include "common/shell/shell.h"
#include "platform/busypointer.h"
#include "platform/chartcontrol.h"
#include "platform/graphcontrol.h"
#include "platform/prompter.h"

#include <QAction>
#include <QMenu>
#include <QLabel>
#include <QPushButton>

#include <utility>

namespace {

using namespace MsgBoxStyle;

// The window's designed width in every form.
constexpr double kGrapherMeansDesignWidth = 7560;

// The plot of the between factors' means: its designed positions and
// height; the other controls stay hidden.
constexpr ControlPlace kMeansPlaces[] = {
    // name                  left   top  width  height
    {"plotChart",                360,  720,  6852,  4368},
    {"CancelButton",         5400, 5280,  1695,   450},
    {"Flip",                 3000, 5280,  1695,   450},
    {"Nextpair",              480, 5280,  1695,   450},
    {"stepLabel",               2280,   75,  3135,   495},
};
constexpr double kMeansDesignHeight = 6195;

// The plot of a one-way design's group means.
constexpr ControlPlace kOneWayPlaces[] = {
    // name                  left   top  width  height
    {"plotChart",                360,  120,  6855,  5040},
    {"CancelButton",         1440, 5400,  1935,   396},
    {"RestartButton",        4200, 5400,  1935,   396},
};
constexpr double kOneWayDesignHeight = 6255;

// The plot of the group means from a comparison table, the problem label
// above the chart.
constexpr ControlPlace kComparisonPlaces[] = {
    // name                  left   top  width  height
    {"plotChart",                240,  630,  7695,  4890},
    {"CancelButton",         2880, 5760,  2535,   418},
    {"stepLabel",                600,  120,  6252,   492},
};
constexpr double kComparisonDesignWidth = 8235;
constexpr double kComparisonDesignHeight = 6690;

const QColor kGrapherMeansWhite(255, 255, 255);
const QColor kGrapherMeansBlack(0, 0, 0);
const QColor kGrapherMeansRed(255, 0, 0);

constexpr int kGrapherMeansFilledCircle = 9;

// The plot area and its axes as both charts start: no grid lines, no
// ticks along the x axis, the second value axis out of sight, a white wall
// and the plot rectangle in the chart's proportions.
void chartStart(ChartControl& chart, double layoutScale, int yTickStyle, double yTickLength)
{
    const double s = layoutScale * 1.33;
    PlainChartAxes(chart, yTickStyle);
    chart.setAxisColor(ChartControl::YAxis, kGrapherMeansBlack);
    chart.setTickLength(ChartControl::YAxis, yTickLength);
    chart.setAxisHidden(ChartControl::YAxis, false);
    chart.setPlotRect(QRectF(QPointF(400 * s, 100 * s), QPointF(4000 * s, 2600 * s)));
}

}  // namespace

bool PlotWindow::betweenMeans() const
{
    return plots_.Variant == PlotWindowVariant::BetweenMeans;
}

// The captions and the controls of the plots of group and pair means that
// differ from the two-way plot's.
void PlotWindow::captionVariant()
{
    if (betweenMeans()) {
        Nextpair->setText(QStringLiteral("&Next set"));
        CancelButton->setText(QStringLiteral("&Return to Grid"));
        plotGraph->hide();
        NewWinword->setText(QStringLiteral("Print Graph to &New Winword Document"));
        ExistingWinword->setText(QStringLiteral("Print Graph to &Existing Winword Documen"));
        CopyItem->setText(QStringLiteral("Copy Graph to Clipboard"));
        adjustitem->menuAction()->setVisible(false);
    } else if (comparisonMeans()) {
        CancelButton->setText(QStringLiteral("&Return"));
        for (QWidget* w : std::initializer_list<QWidget*>{plotGraph, Flip, Nextpair})
            w->hide();
        CopyItem->setText(QStringLiteral("&Copy Graph to Clipboard"));
        ExitItem->setText(QStringLiteral("E&xit                           Alt + F4"));
        adjustitem->menuAction()->setVisible(false);
        Legenditem->setVisible(false);
        AdjustLineItem->setVisible(false);
    } else if (oneWayMeans()) {
        CancelButton->setText(QStringLiteral("Return to &Table"));
        RestartButton->show();
        for (QWidget* w : std::initializer_list<QWidget*>{plotGraph, stepLabel, Flip, Nextpair})
            w->hide();
        CopyItem->setText(QStringLiteral("&Copy Graph to Clipboard"));
        ExitItem->setText(QStringLiteral("E&xit         Alt + F4"));
        Verticalitem->setText(QStringLiteral("   (&Vertical Lettering) "));
        adjustitem->menuAction()->setVisible(false);
        Confitem->menuAction()->setVisible(true);
        Legenditem->setVisible(false);
    }
}

// The load's layout of the plots of group and pair means; false for the
// two-way plot.
bool PlotWindow::loadVariantLayout(const QStringList& charts)
{
    if (betweenMeans())
        layout_.load(shell_.windowDesign(kGrapherMeansDesignWidth, kMeansDesignHeight, false, charts), kMeansPlaces);
    else if (comparisonMeans())
        layout_.load(shell_.windowDesign(kComparisonDesignWidth, kComparisonDesignHeight, false, charts),
                     kComparisonPlaces);
    else if (oneWayMeans())
        layout_.load(shell_.windowDesign(kGrapherMeansDesignWidth, kOneWayDesignHeight, false, charts), kOneWayPlaces);
    return !twoWay();
}

// The series the marker dialog and Decolorize work on: the group means'
// one, or a curve for each level of the curve factor.
int PlotWindow::seriesOnShow() const
{
    return groupMeansChart() || oneWayMeans() ? 1 : levels(windows_.CurveFactor);
}

// A design whose between factors make no pair has a single factor: its
// group means are drawn.
void PlotWindow::loadMeansPlot()
{
    plots_.PlotMode = PlotMode::CellIndices;
    stepLabel->clear();
    groupMeans_.clear();
    if (ListedPairs(plots_).empty())
        DrawGroupMeansChart();
    else
        DrawPairChart();
    if (plotChart->axisTitle(ChartControl::XAxis).isEmpty())
        Bottomtitleitem->setText(QStringLiteral("Add &Bottom Title"));
    if (plotChart->axisTitle(ChartControl::YAxis).isEmpty())
        Ytitleitem->setText(QStringLiteral("Add &Y-Axis Title"));
    recordChartDesign();
    setWordCaptions(QStringLiteral("Graph"));
    busyPointer().showDefault();
    EnableFormWindow(this);
}

void PlotWindow::DrawGroupMeansChart()
{
    groupMeans_.clear();
    const std::vector<GroupMeansLine> groups = analysis_.groupMeans();
    if (!groups.empty())
        groupMeans_.push_back(0.0);
    for (const GroupMeansLine& group : groups)
        groupMeans_.push_back(group.mean);
    Legenditem->setVisible(false);
    AdjustLineItem->setVisible(false);
    const int k = int(groupMeans_.size()) - 1;
    ChartControl::Updates updates(*plotChart);
    plotChart->setLegendVisible(false);
    plotChart->setRowCount(k);
    plotChart->setColumnCount(1);
    const QString label = problem_.design.ProblemLabel;
    plotChart->setTitle(label.isEmpty() ? QStringLiteral("Group Means") : label);
    plotChart->setTitleFont(QStringLiteral("Arial"), 10, true, false);
    chartStart(*plotChart, shell_.layout.LayoutScale, ChartControl::TicksInside, 60);
    // The means stand unjoined: their series has no line at all, so that
    // nothing is drawn over the grid lines between the markers.
    ChartControl::SeriesStyle style;
    style.line = kGrapherMeansWhite;
    style.lineStyle = Qt::NoPen;
    style.markerVisible = true;
    style.setMarkerSize(plots_.MarkerSize);
    style.markerStyle = kGrapherMeansFilledCircle;
    style.outline = kGrapherMeansRed;
    style.fill = kGrapherMeansRed;
    for (int i = 1; i <= k; ++i) {
        plotChart->setData(i, 1, groupMeans_[size_t(i)]);
        plotChart->setRowLabel(i, levelLabel(1, i));
    }
    plotChart->setSeriesStyle(1, style);
    setWindowTitle(QStringLiteral("Group Means"));
    Presetitem->setVisible(true);
    Tickitem->setVisible(true);
    for (QWidget* w : {static_cast<QWidget*>(stepLabel), static_cast<QWidget*>(Flip), static_cast<QWidget*>(Nextpair)})
        w->hide();
}

void PlotWindow::DrawPairChart()
{
    Legenditem->setVisible(true);
    AdjustLineItem->setVisible(true);
    ChartControl::Updates updates(*plotChart);
    plotChart->setLegendVisible(true);
    applyYRange(false, false);
    chartStart(*plotChart, shell_.layout.LayoutScale, ChartControl::TicksCentred, 80);
    plotChart->setAxisTitleVisible(ChartControl::XAxis, true);
    drawMeansPairContent();
    plotChart->setTitleFont(shell_.layout.UIFontName, 10, true, false);
    plotChart->setAxisTitleFont(ChartControl::XAxis, shell_.layout.UIFontName, 11, true, false);
}

// What the load, Flip and Next set draw of the pair on show: its means,
// the chart's rows and columns, the titles' texts, labels and curves.
void PlotWindow::drawMeansPairContent()
{
    computeMeans();
    ChartControl::Updates updates(*plotChart);
    plotChart->setRowCount(levels(windows_.AbscissaFactor));
    plotChart->setColumnCount(levels(windows_.CurveFactor));
    PairTitle = titleOfPair(QStringLiteral("Cell Means for "));
    plotChart->setTitle(PairTitle);
    plotChart->setAxisTitle(ChartControl::XAxis, abscissaName());
    chartRowsAndColumns();
}

// Flip letters the bottom title afresh; the other settings of the chart
// stay as the user left them.
void PlotWindow::flipMeansPlot()
{
    std::swap(windows_.AbscissaFactor, windows_.CurveFactor);
    ChartControl::Updates updates(*plotChart);
    drawMeansPairContent();
    plotChart->setAxisTitleFont(ChartControl::XAxis, shell_.layout.UIFontName, 11, true, false);
    Flip->setText(Flip->text() == QStringLiteral("F&lip") ? QStringLiteral("Re&vert") : QStringLiteral("F&lip"));
}

// The next pair of the list, unflipped; past the last pair the chart keeps
// what it shows and Flip still works on it. Designated ends stay in force,
// though the item offers a new designation.
void PlotWindow::nextMeansPair()
{
    Presetitem->setText(QStringLiteral("&Designate Min and Max"));
    ++windows_.CurrentPairIndex;
    if (windows_.CurrentPairIndex > shell_.results.NumSelectedItems) {
        prompter().MsgBox(QStringLiteral("The requested set of graphs has been shown."), OKOnly | Information,
                          QStringLiteral("Cell Means"));
        Nextpair->setEnabled(false);
        if (CancelButton->isVisible())
            CancelButton->setFocus();
        return;
    }
    windows_.AbscissaFactor = windows_.PairFirstFactors[size_t(windows_.CurrentPairIndex)];
    windows_.CurveFactor = windows_.PairSecondFactors[size_t(windows_.CurrentPairIndex)];
    Flip->setText(QStringLiteral("F&lip"));
    ChartControl::Updates updates(*plotChart);
    const QFont bottom = plotChart->axisTitleFont(ChartControl::XAxis);
    drawMeansPairContent();
    plotChart->setAxisTitleFont(ChartControl::XAxis, shell_.layout.UIFontName, bottom.pointSizeF(), bottom.bold(),
                             bottom.italic());
}
