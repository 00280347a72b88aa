// The plot window's form for the group means of a comparison table: each
// group's mean as a red marker not joined to the others, under the problem
// label. After inter-group comparisons the groups stand in order along the
// x axis as filled circles; after trend tests each mean stands at its
// group's abscissa value on a numeric x axis as a filled square, with the
// axis titles "Abscissa Value" and "Mean Response". The window is loaded
// afresh at every showing, so the chart always shows the current means.

#include "common/plot/plotwindow.h"
#include "common/plot/chartcommands.h"

#include "common/problem/problem.h"
#include "platform/busypointer.h"
#include "platform/chartcontrol.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace {

const QColor kComparisonRed(255, 0, 0);
const QColor kComparisonWhite(255, 255, 255);
const QColor kComparisonBlack(0, 0, 0);

constexpr int kComparisonFilledCircle = 9;
constexpr int kComparisonFilledSquare = 10;

// The means and abscissas are drawn as the chart's single-precision data.
double asSingle(double value)
{
    return double(float(value));
}

// The means' series: red markers of `markerStyle`, their line drawn in
// `line` and `lineStyle`.
ChartControl::SeriesStyle meansStyle(const QColor& line, Qt::PenStyle lineStyle, int markerStyle, int markerSize,
                                     int lineWidth)
{
    ChartControl::SeriesStyle style;
    style.line = line;
    style.lineStyle = lineStyle;
    style.setLineWidth(lineWidth);
    style.markerVisible = true;
    style.markerStyle = markerStyle;
    style.setMarkerSize(markerSize);
    style.outline = kComparisonRed;
    style.fill = kComparisonRed;
    return style;
}

}  // namespace

void PlotWindow::loadComparisonPlot()
{
    plots_.PlotMode = PlotMode::CellIndices;
    intervals_ = Intervals::None;
    const QString label = problem_.design.ProblemLabel;
    ChartTitle = label.isEmpty() ? QStringLiteral("Group Means") : label;
    stepLabel->setText(label);
    stepLabel->setAlignment(Qt::AlignCenter);
    stepLabel->setVisible(!label.isEmpty());
    {
        ChartControl::Updates updates(*plotChart);
        plotChart->setTitle(ChartTitle);
        plotChart->setTitleFont(QStringLiteral("Arial"), 10, true, false);
        plotChart->setLegendVisible(false);
        if (trendPlot())
            drawComparisonTrend();
        else
            drawComparisonCategories();
    }
    setWindowTitle(QStringLiteral("Group Means"));
    Presetitem->setVisible(true);
    Tickitem->setVisible(true);
    Bottomtitleitem->setText(plotChart->axisTitle(ChartControl::XAxis).isEmpty() ? QStringLiteral("Add &Bottom Title")
                                                                                 : QStringLiteral("Edit &Bottom Title"));
    Ytitleitem->setText(plotChart->axisTitle(ChartControl::YAxis).isEmpty() ? QStringLiteral("Add &Y-Axis Title")
                                                                            : QStringLiteral("Edit &Y-Axis Title"));
    recordChartDesign();
    setWordCaptions(QStringLiteral("Graph"));
    busyPointer().showDefault();
    EnableFormWindow(this);
    CancelButton->setFocus();
}

// One row per group, labelled by the program; the series' white line does
// not show on the white wall.
void PlotWindow::drawComparisonCategories()
{
    const OneWayMeansContent& content = plots_.OneWayMeans;
    const int k = content.groups();
    plotChart->setChartType(ChartControl::LineChart);
    plotChart->setRowCount(k);
    plotChart->setColumnCount(1);
    PlainChartAxes(*plotChart, ChartControl::TicksInside);
    plotChart->setTickLength(ChartControl::YAxis, 60);
    for (int i = 1; i <= k; ++i) {
        plotChart->setData(i, 1, content.means[size_t(i)]);
        plotChart->setRowLabel(i, content.labels.value(i));
    }
    plotChart->setSeriesStyle(1, meansStyle(kComparisonWhite, Qt::SolidLine, kComparisonFilledCircle,
                                            plots_.MarkerSize, plots_.LineWidth));
}

// The means against the abscissa values, the x axis between the ends the
// program chose in k divisions, with the axis line and scale of the value
// axis shown.
void PlotWindow::drawComparisonTrend()
{
    const OneWayMeansContent& content = plots_.OneWayMeans;
    const int k = content.groups();
    plotChart->setChartType(ChartControl::XYChart);
    plotChart->setRowCount(k);
    plotChart->setColumnCount(1);
    PlainChartAxes(*plotChart, ChartControl::TicksInside);
    plotChart->setAxisColor(ChartControl::YAxis, kComparisonBlack);
    plotChart->setAxisHidden(ChartControl::YAxis, false);
    plotChart->setTickLength(ChartControl::YAxis, 60);
    plotChart->setTickStyle(ChartControl::XAxis, ChartControl::TicksInside);
    plotChart->setTickLength(ChartControl::XAxis, 70);
    ChartControl::ValueScale x;
    x.automatic = false;
    x.minimum = content.xMinimum;
    x.maximum = content.xMaximum;
    x.majorDivision = k;
    plotChart->setXScale(x);
    plotChart->setXLabelFormat(content.xLabelFormat);
    plotChart->setAxisTitle(ChartControl::XAxis, QStringLiteral("Abscissa Value"));
    plotChart->setAxisTitleFont(ChartControl::XAxis, QStringLiteral("Arial"), 8, true, false);
    plotChart->setAxisTitleVisible(ChartControl::XAxis, true);
    plotChart->setAxisTitle(ChartControl::YAxis, QStringLiteral("Mean Response"));
    plotChart->setAxisTitleFont(ChartControl::YAxis, QStringLiteral("Arial"), 8, true, false);
    plotChart->setAxisTitleVisible(ChartControl::YAxis, true);
    plotChart->setAxisTitleOrientation(ChartControl::YAxis, ChartControl::Up);
    for (int i = 1; i <= k; ++i) {
        plotChart->setXValue(i, asSingle(content.abscissas[size_t(i)]));
        plotChart->setData(i, 1, asSingle(content.means[size_t(i)]));
    }
    plotChart->setSeriesStyle(1, meansStyle(kComparisonRed, Qt::NoPen, kComparisonFilledSquare, plots_.MarkerSize,
                                            plots_.LineWidth));
}

// Decolorize and Recolorize keep the means unjoined and their marker shape:
// black markers, or red ones with the pen width of the load.
void PlotWindow::comparisonDecolorize(bool black)
{
    const QColor colour = black ? kComparisonBlack : kComparisonRed;
    ChartControl::SeriesStyle style = plotChart->seriesStyle(1);
    style.line = colour;
    style.lineStyle = Qt::NoPen;
    if (!black)
        style.setLineWidth(plots_.LineWidth);
    style.outline = colour;
    style.fill = colour;
    style.markerVisible = true;
    style.setMarkerSize(plots_.MarkerSize);
    style.markerStyle = trendPlot() ? kComparisonFilledSquare : kComparisonFilledCircle;
    plotChart->setSeriesStyle(1, style);
    DecolorizeItem->setText(black ? QStringLiteral("Recolorize") : QStringLiteral("Decolorize"));
}
