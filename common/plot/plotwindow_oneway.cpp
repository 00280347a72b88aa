// The plot window's form for a one-way design: the group means joined by a
// red line, one point per group, with the 95% or 99% confidence limits of
// each mean as two green lines on request; Return to Table and New
// Problem.

#include "common/plot/plotwindow.h"
#include "common/plot/chartcommands.h"

#include "common/results/analysiswindows.h"
#include "common/shell/exitroutine.h"
#include "common/shell/shell.h"
#include "platform/busypointer.h"
#include "platform/chartcontrol.h"

#include <QAction>
#include <QPushButton>

namespace {

const QColor kGrapherOnewayRed(255, 0, 0);
const QColor kGreen(0, 255, 0);

constexpr int kGrapherOnewayFilledCircle = 9;

// The series of the chart: the means, then the upper and the lower limits.
constexpr int kMeansSeries = 1;
constexpr int kUpperSeries = 2;
constexpr int kLowerSeries = 3;

float single(double value)
{
    return float(value);
}

}  // namespace

void PlotWindow::loadOneWayPlot()
{
    if (comparisonMeans()) {
        loadComparisonPlot();
        return;
    }
    plots_.PlotMode = PlotMode::CellIndices;
    intervals_ = Intervals::None;
    const OneWayMeansContent& content = plots_.OneWayMeans;
    ChartControl::Updates updates(*plotChart);
    plotChart->setLegendVisible(false);
    plotChart->setRowCount(content.groups());
    plotChart->setColumnCount(1);
    const QString label = problem_.design.ProblemLabel;
    plotChart->setTitle(label.isEmpty() ? QStringLiteral("Group Means") : label);
    plotChart->setTitleFont(QStringLiteral("Arial"), 10, true, false);
    PlainChartAxes(*plotChart, ChartControl::TicksInside);
    plotChart->setTickLength(ChartControl::YAxis, 60);
    ChartControl::SeriesStyle means;
    means.setLineWidth(plots_.LineWidth);
    means.fill = kGrapherOnewayRed;
    plotChart->setSeriesStyle(kMeansSeries, means);
    drawOneWay(Intervals::None);
    setWindowTitle(QStringLiteral("Group Means"));
    Presetitem->setVisible(true);
    Tickitem->setVisible(true);
    Bottomtitleitem->setText(QStringLiteral("Add &Bottom Title"));
    Ytitleitem->setText(QStringLiteral("Add &Y-Axis Title"));
    recordChartDesign();
    setWordCaptions(QStringLiteral("Graph"));
    busyPointer().showDefault();
    EnableFormWindow(this);
}

// The menu's views: the means alone or with the limits of either level,
// under the view's title lettered large.
void PlotWindow::showIntervals(Intervals intervals)
{
    noneitem->setChecked(intervals == Intervals::None);
    Ninetyfiveitem->setChecked(intervals == Intervals::Percent95);
    Ninetynineitem->setChecked(intervals == Intervals::Percent99);
    busyPointer().showBusy();
    DisableFormWindow(this);
    {
        ChartControl::Updates updates(*plotChart);
        drawOneWay(intervals);
        plotChart->setTitleFont(QStringLiteral("Arial"), 14, true, false);
    }
    busyPointer().showDefault();
    EnableFormWindow(this);
}

// Every point written afresh, in the colours of the view whatever
// Decolorize left, and the view's title; the value axis keeps its scale,
// automatic or designated, and the lines their widths.
void PlotWindow::drawOneWay(Intervals intervals)
{
    intervals_ = intervals;
    const OneWayMeansContent& content = plots_.OneWayMeans;
    const ConfidenceBand& band = intervals == Intervals::Percent99 ? content.limits99 : content.limits95;
    const bool limits = intervals != Intervals::None;
    ChartControl::Updates updates(*plotChart);
    plotChart->setColumnCount(limits ? kLowerSeries : kMeansSeries);
    const QString label = problem_.design.ProblemLabel;
    const QString level = intervals == Intervals::Percent99 ? QStringLiteral("99") : QStringLiteral("95");
    if (!limits)
        plotChart->setTitle(label.isEmpty() ? QStringLiteral("Group Means") : label);
    else
        plotChart->setTitle(label.isEmpty() ? level + QStringLiteral("% Confidence Intervals")
                                         : label + QStringLiteral(" (") + level + QStringLiteral("% C.I.)"));
    ChartControl::SeriesStyle means = plotChart->seriesStyle(kMeansSeries);
    means.line = kGrapherOnewayRed;
    means.outline = kGrapherOnewayRed;
    means.markerVisible = true;
    means.markerStyle = kGrapherOnewayFilledCircle;
    means.setMarkerSize(plots_.MarkerSize);
    // The limits are drawn as wide as the means' line stands.
    ChartControl::SeriesStyle limit;
    limit.line = kGreen;
    limit.setLineWidth(means.lineWidth, means.lineWidthScale);
    limit.markerVisible = false;
    for (int i = 1; i <= content.groups(); ++i) {
        plotChart->setData(i, kMeansSeries, content.means[size_t(i)]);
        if (limits) {
            plotChart->setData(i, kUpperSeries, band.upper[size_t(i)]);
            plotChart->setData(i, kLowerSeries, band.lower[size_t(i)]);
        }
        plotChart->setRowLabel(i, content.labels.value(i));
    }
    plotChart->setSeriesStyle(kMeansSeries, means);
    if (limits) {
        plotChart->setSeriesStyle(kUpperSeries, limit);
        plotChart->setSeriesStyle(kLowerSeries, limit);
    }
}

void PlotWindow::onNoIntervalsTriggered()
{
    showIntervals(Intervals::None);
}

void PlotWindow::onNinetyFivePercentTriggered()
{
    showIntervals(Intervals::Percent95);
}

void PlotWindow::onNinetyNinePercentTriggered()
{
    showIntervals(Intervals::Percent99);
}

// Designated ends are checked against what the view shows: the scores, or
// the limits (rounded to single precision) of the level on show.
PlottedRange PlotWindow::rangeOnShow() const
{
    if (intervals_ == Intervals::None)
        return {plots_.SmallestScore, plots_.LargestScore};
    const OneWayMeansContent& content = plots_.OneWayMeans;
    const ConfidenceBand& band = intervals_ == Intervals::Percent99 ? content.limits99 : content.limits95;
    return {single(band.lowest), single(band.highest),
            QStringLiteral("   At least one of the confidence bounds is outside of the bounds specified.  This will "
                           "produce a peculiar graph.")};
}

// The save question first; Cancel there keeps the plot as it is.
void PlotWindow::onRestartClicked()
{
    shell_.flags.ExitRequested = false;
    if (!StartNewProblem(shell_))
        return;
    windows_.navigator.showStartWindow();
}
