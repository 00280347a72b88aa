// The plot window's drawings: the means of the pair on show, the chart of
// plot mode 1, the graph of modes 2 and 3, their titles, labels and y
// ranges, and the order of the abscissa levels by their marginal means.

#include "common/plot/plotwindow.h"
#include "common/plot/chartcommands.h"

#include "common/plot/seriesstyles.h"
#include "common/problem/problem.h"
#include "common/results/analysiswindows.h"
#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/chartcontrol.h"
#include "platform/graphcontrol.h"
#include "platform/prompter.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

using namespace MsgBoxStyle;

// The graph's symbol codes of sets 1 to 8; later sets take the cross.
constexpr int kSymbols[] = {7, 9, 3, 5, 2, 6, 4, 8};
constexpr int kCrossSymbol = 1;
// Only this many point labels fit under the graph.
constexpr int kShownLabels = 5;

const QColor kGrapherDrawBlack(0, 0, 0);

}  // namespace

int PlotWindow::levels(int factor) const
{
    return IsFactor(factor) ? problem_.design.FactorLevels[size_t(factor)] : 0;
}

void PlotWindow::computeMeans()
{
    const int a = windows_.AbscissaFactor;
    const int c = windows_.CurveFactor;
    means_ = analysis_.pairMeans(a, c, step_);
    levelMeans_ = analysis_.pairLevelMeans(a, c, step_);
}

void PlotWindow::showStepLabel()
{
    const QString label = TransformedPlot ? context_.transformedLabel : analysis_.stepHeading(step_);
    stepLabel->setText(label);
    stepLabel->setVisible(!label.isEmpty());
}

QString PlotWindow::levelLabel(int factor, int level) const
{
    const Design& d = problem_.design;
    return d.UseLevelLabels ? d.LevelLabels[size_t(factor)].value(level) : QString::number(level);
}

QString PlotWindow::abscissaName() const
{
    const Design& d = problem_.design;
    const int a = windows_.AbscissaFactor;
    const QString& full = d.FullFactorNames[size_t(a)];
    return full.isEmpty() ? d.FactorNames[size_t(a)] : full;
}

QString PlotWindow::legendEntry(int curve) const
{
    const Design& d = problem_.design;
    const int c = windows_.CurveFactor;
    if (d.UseLevelLabels)
        return d.LevelLabels[size_t(c)].value(curve);
    return d.FactorNames[size_t(c)].left(1) + QStringLiteral("(") + QString::number(curve) + QStringLiteral(")");
}

QString PlotWindow::titleOfPair(const QString& prefix) const
{
    const Design& d = problem_.design;
    return prefix + d.FactorNames[size_t(windows_.AbscissaFactor)] + QStringLiteral(" x ")
        + d.FactorNames[size_t(windows_.CurveFactor)];
}

// The heading of the pair: "Cell Means for A x B", or "(Transf.) Means for
// A x B" for transformed scores; a transformation toward additivity
// chooses between them as its program says and adds the program's suffix.
void PlotWindow::buildHeading()
{
    using Heading = PlotContext::MeansHeading;
    const QString cell = titleOfPair(QStringLiteral("Cell Means for "));
    const QString transformed = titleOfPair(QStringLiteral("(Transf.) Means for "));
    graphHeading_ = problem_.scores.DataTransformed ? transformed : cell;
    if (brimmeck())
        graphHeading_ = titleOfPair(context_.pairTitle);
    if (!context_.transformed)
        return;
    if (context_.transformedHeading == Heading::CellMeans)
        graphHeading_ = cell;
    else if (context_.transformedHeading == Heading::TransformedMeans)
        graphHeading_ = transformed;
    graphHeading_ += context_.headingSuffix;
}

// The y-axis items of the mode: with each plot on its own range the user
// may designate bounds (ticks then follow); with a common range the ticks
// may be set at once; before any plot command has chosen a mode, neither.
void PlotWindow::showYAxisItems()
{
    switch (plots_.YAxisRangeMethod) {
    case YAxisRange::NotChosen:
        break;
    case YAxisRange::OwnRange:
        Presetitem->setVisible(true);
        Tickitem->setVisible(true);
        break;
    case YAxisRange::AllScores:
    case YAxisRange::Designated:
        Tickitem->setVisible(true);
        Tickitem->setEnabled(true);
        break;
    }
}

// The y range of methods 2 and 3: r is the upper end when the range spans
// zero, else its width; the axis gets r / 10^n - 1 major divisions, n the
// power of ten of r. A range of no width has no power of ten: the scale is
// then left to the chart or the graph.
void PlotWindow::applyYRange(bool toGraph, bool wholeTicks)
{
    showYAxisItems();
    if (plots_.YAxisRangeMethod != YAxisRange::AllScores && plots_.YAxisRangeMethod != YAxisRange::Designated)
        return;
    const bool all = plots_.YAxisRangeMethod == YAxisRange::AllScores;
    const double lo = all ? plots_.SmallestScore : plots_.YAxisLowerBound;
    const double hi = all ? plots_.LargestScore : plots_.YAxisUpperBound;
    const float r = float(lo < 0 && hi > 0 ? hi : hi - lo);
    if (!(r > 0))
        return;
    const int n = int(std::floor(std::log(double(r)) / std::log(10.0)));
    const double steps = double(r) / std::pow(10.0, n);
    if (toGraph) {
        plotGraph->set(50, 2);
        plotGraph->set(47, hi);
        plotGraph->set(48, lo);
        plotGraph->set(51, wholeTicks ? std::floor(steps) : steps);
        return;
    }
    ChartControl::ValueScale scale;
    scale.automatic = false;
    scale.maximum = hi;
    scale.minimum = lo;
    scale.majorDivision = CInt(steps - 1);
    scale.minorDivision = 1;
    plotChart->setValueScale(scale);
}

// The plain axes of a new drawing, with what the Y-Axis Options chose for
// the window kept: the grid lines as Show Grid's check mark says, and the
// value axis on the side its item names.
void PlotWindow::chartAppearance()
{
    PlainChartAxes(*plotChart, ChartControl::TicksCentred);
    colourYGridFromCheck();
    if (ValueAxisOnRight(*Rightitem))
        placeValueAxis(true);
}

void PlotWindow::chartRowsAndColumns()
{
    const int k = levels(windows_.AbscissaFactor);
    const int m = levels(windows_.CurveFactor);
    for (int i = 1; i <= k; ++i) {
        plotChart->setRowLabel(i, levelLabel(windows_.AbscissaFactor, i));
        for (int j = 1; j <= m; ++j) {
            plotChart->setColumnLabel(j, legendEntry(j));
            plotChart->setData(i, j, means_.at({i, j}));
            plotChart->setSeriesStyle(j, CurveStyle(j, plots_.MarkerSize, plots_.LineWidth));
        }
    }
}

void PlotWindow::drawChart(ChartDrawing kind)
{
    ChartControl::Updates updates(*plotChart);
    const QString font = shell_.layout.UIFontName;
    const QFont titleFont = plotChart->titleFont();
    plotChart->setLegendVisible(true);
    plotChart->setRowCount(levels(windows_.AbscissaFactor));
    plotChart->setColumnCount(levels(windows_.CurveFactor));
    plotChart->setTitle(kind == ChartDrawing::Load || kind == ChartDrawing::Subject ? ChartTitle : graphHeading_);
    if (kind == ChartDrawing::Load)
        plotChart->setTitleFont(font, 10, true, false);
    else
        plotChart->setTitleFont(font, titleFont.pointSizeF(), titleFont.bold(), titleFont.italic());
    if (kind != ChartDrawing::Flipped) {
        applyYRange(false, false);
        chartAppearance();
    }
    const QFont xFont = plotChart->axisTitleFont(ChartControl::XAxis);
    plotChart->setAxisTitle(ChartControl::XAxis, abscissaName());
    if (kind == ChartDrawing::Load) {
        const double s = shell_.layout.LayoutScale * 1.33;
        plotChart->setValueAxisOnRight(false);
        plotChart->setAxisColor(ChartControl::YAxis, kGrapherDrawBlack);
        plotChart->setTickStyle(ChartControl::YAxis, ChartControl::TicksInside);
        plotChart->setTickLength(ChartControl::YAxis, 60);
        plotChart->setAxisHidden(ChartControl::YAxis, false);
        // Brimmeck's plot area starts a little lower and ends well below
        // the others'.
        plotChart->setPlotRect(brimmeck() ? QRectF(QPointF(100 * s, 70 * s), QPointF(4500 * s, 2700 * s))
                                       : QRectF(QPointF(100 * s, 100 * s), QPointF(4500 * s, 2900 * s)));
        plotChart->setAxisTitleVisible(ChartControl::XAxis, true);
        plotChart->setAxisTitleFont(ChartControl::XAxis, font, 11, true, false);
    } else {
        plotChart->setAxisTitleFont(ChartControl::XAxis, font, xFont.pointSizeF(), xFont.bold(), xFont.italic());
    }
    chartRowsAndColumns();
    // Every drawing colours the curves and shows the legend; the items that
    // toggle them say so.
    DecolorizeItem->setText(QStringLiteral("Decolorize"));
    Legenditem->setText(QStringLiteral("Hide &Legend"));
    if (kind == ChartDrawing::Flipped)
        return;
    if (plotChart->axisTitle(ChartControl::XAxis).isEmpty())
        Bottomtitleitem->setText(QStringLiteral("Add &Bottom Title"));
    if (plotChart->axisTitle(ChartControl::YAxis).isEmpty())
        Ytitleitem->setText(QStringLiteral("Add &Y-Axis Title"));
}

PlotWindow::XPositions PlotWindow::positionsOfMode() const
{
    if (plots_.PlotMode == PlotMode::ScaleValues)
        return XPositions::LevelMeans;
    return plots_.AbscissaUseIndices[size_t(windows_.AbscissaFactor)] ? XPositions::Indices : XPositions::Entered;
}

void PlotWindow::drawGraph(const GraphDrawing& drawing)
{
    const int a = windows_.AbscissaFactor;
    const int k = levels(a);
    const int m = levels(windows_.CurveFactor);
    GraphControl& g = *plotGraph;
    g.set(7, 1);
    g.set(6, 1);
    g.set(6, 8);
    for (auto [number, value] : {std::pair{22, 1}, {19, 6}, {17, 5}, {10, 1}, {12, 2}})
        g.set(number, value);
    for (auto [group, size] : {std::pair{4, 100}, {0, 100}, {3, 120}, {1, 100}}) {
        g.set(13, group);
        g.set(11, size);
    }
    g.set(31, m);
    g.set(30, k);
    const std::vector<double>& entered = plots_.AbscissaValues[size_t(a)];
    for (int j = 1; j <= m; ++j) {
        g.set(43, j);
        g.set(28, legendEntry(j));
        g.set(40, j <= int(std::size(kSymbols)) ? kSymbols[j - 1] : kCrossSymbol);
        for (int i = 1; i <= k; ++i) {
            g.set(42, i);
            g.set(33, 2);
            g.set(41, 1);
            g.set(25, drawing.pointLabels && AbscissaReordered ? AbscissaLabels.value(i) : QString());
            if (drawing.x == XPositions::LevelMeans)
                g.set(46, levelMeans_[size_t(i)]);
            else if (drawing.x == XPositions::Entered)
                g.set(46, i < int(entered.size()) ? entered[size_t(i)] : double(i));
            g.set(16, means_.at({i, j}));
        }
    }
    g.set(3, drawing.bottomTitle);
    if (drawing.x == XPositions::Indices) {
        g.set(45, 1);
        g.set(44, 1);
    } else {
        g.set(45, 3);
    }
    g.set(18, drawing.title);
    g.set(7, drawing.drawMode);
    // The curves' legend texts are given again: the legend shows.
    Legenditem->setText(QStringLiteral("Hide &Legend"));
    if (drawing.pointLabels && AbscissaReordered)
        showReorderMessage();
}

void PlotWindow::showReorderMessage()
{
    QString text = QStringLiteral("The (indices) listed along the abscissa are ordered according to the marginal "
                                  "means for ")
        + problem_.design.FactorNames[size_t(windows_.AbscissaFactor)]
        + QStringLiteral(".  They correspond to the abscissa values used to construct the graph.");
    if (levels(windows_.AbscissaFactor) > kShownLabels)
        text += QStringLiteral("\r  Only the leftmost five indices are displayed.");
    prompter().MsgBox(text, OKOnly | Information, QStringLiteral("Re-ordered abscissa values!"));
}

void PlotWindow::buildAbscissaLabels()
{
    AbscissaLabels = QStringList{QString()};
    for (int i = 1; i <= levels(windows_.AbscissaFactor); ++i)
        AbscissaLabels << QStringLiteral("(") + levelLabel(windows_.AbscissaFactor, i) + QStringLiteral(")");
}

// Rising from level 1 to level 2, no later level may fall below an earlier
// one after level 2; not rising (a tie counts as falling), none may rise.
bool PlotWindow::orderBroken() const
{
    const int k = levels(windows_.AbscissaFactor);
    if (k < 3)
        return false;
    const std::vector<double>& m = levelMeans_;
    const bool rising = m[2] - m[1] > 0;
    for (int i = 2; i <= k - 1; ++i)
        for (int j = i + 1; j <= k; ++j)
            if (rising ? m[size_t(i)] > m[size_t(j)] : m[size_t(i)] < m[size_t(j)])
                return true;
    return false;
}

void PlotWindow::checkOrder(bool reorderDrawnMeans)
{
    buildAbscissaLabels();
    if (!orderBroken())
        return;
    reorderDrawnMeans_ = reorderDrawnMeans;
    CheckAbscissaOrder();
    reorderDrawnMeans_ = true;
}

// Asks whether to sort the abscissa levels by their marginal means; on Yes
// sorts them ascending by selection (an equal mean does not move), with
// their labels and the means the drawing shows.
void PlotWindow::CheckAbscissaOrder()
{
    const QString name = problem_.design.FactorNames[size_t(windows_.AbscissaFactor)];
    const int answer = prompter().MsgBox(
        QStringLiteral("   The Marginal Means for ") + name
            + QStringLiteral(" are not arranged monotonically, so it may be difficult graphically to evaluate a "
                             "multiplicative model.\r   Would you like the program to re-order the means to allow "
                             "for examination of a linear fan pattern?"),
        YesNo | Exclamation, QStringLiteral("Non-monotonic abscissa!"));
    if (answer != MsgBoxAnswer::Yes)
        return;
    const int k = levels(windows_.AbscissaFactor);
    const int m = levels(windows_.CurveFactor);
    std::vector<double>& x = levelMeans_;
    for (int i = 1; i <= k; ++i) {
        int b = i;
        for (int j = i; j <= k; ++j)
            if (x[size_t(b)] > x[size_t(j)])
                b = j;
        if (b == i)
            continue;
        std::swap(x[size_t(i)], x[size_t(b)]);
        AbscissaLabels.swapItemsAt(i, b);
        if (reorderDrawnMeans_)
            for (int j = 1; j <= m; ++j)
                std::swap(means_.at({i, j}), means_.at({b, j}));
    }
    AbscissaReordered = true;
}

void PlotWindow::EnableMenusForPlotMode()
{
    if (plots_.PlotMode == PlotMode::NotLoaded)
        return;
    for (QAction* item : {Presetitem, logitem, Griditem, AdjustMarkerItem, AdjustLineItem, Ytitleitem})
        item->setEnabled(plots_.PlotMode == PlotMode::CellIndices);
}

// After Flip has exchanged the two factors: the pair drawn the other way
// round, and the caption of Flip turned.
void PlotWindow::RedrawFlipped()
{
    const bool flipping = Flip->text() == QStringLiteral("F&lip");
    const bool graph = DrawsOnGraph(plots_.PlotMode);
    buildHeading();
    computeMeans();
    // Brimmeck draws the exchanged pair from single-precision means.
    if (brimmeck() && flipping)
        for (double& m : means_.values())
            m = double(float(m));
    if (context_.multiplicativeModel && context_.marginalScaleValues())
        checkOrder(graph);
    if (graph) {
        if (flipping)
            adjustitem->setEnabled(false);
        else if (!groupAnalysis() && (!PerSubjectPlot || CurrentSubject == analysis_.subjectCount()))
            adjustitem->setEnabled(true);
        const bool scaleValues = plots_.PlotMode == PlotMode::ScaleValues;
        const bool marginal = scaleValues && context_.marginalScaleValues();
        drawGraph({positionsOfMode(), scaleValues,
                   scaleValues ? abscissaName() + (marginal ? QStringLiteral(" (Marg. Means)") : QString())
                               : abscissaName(),
                   graphHeading_, 2});
    } else {
        drawChart(ChartDrawing::Flipped);
    }
    Flip->setText(flipping ? QStringLiteral("Re&vert") : QStringLiteral("F&lip"));
    if (brimmeck())
        DecolorizeItem->setText(QStringLiteral("Decolorize"));
}

// The pair Next Set has just chosen.
void PlotWindow::RedrawNextPair()
{
    computeMeans();
    buildHeading();
    const bool scaleValues = plots_.PlotMode == PlotMode::ScaleValues;
    if (scaleValues && context_.marginalScaleValues())
        checkOrder(true);
    if (!DrawsOnGraph(plots_.PlotMode)) {
        drawChart(ChartDrawing::NextPair);
        return;
    }
    drawGraph({positionsOfMode(), scaleValues,
               scaleValues ? abscissaName() + QStringLiteral(" (Marg. Means)") : abscissaName(), graphHeading_, 3});
}

// Next Subject's drawing of a subject or the group, the pair unflipped.
void PlotWindow::RedrawForSubject()
{
    Flip->setText(QStringLiteral("F&lip"));
    if (plots_.PlotMode == PlotMode::CellIndices) {
        drawChart(ChartDrawing::Subject);
        return;
    }
    const bool scaleValues = plots_.PlotMode == PlotMode::ScaleValues;
    if (scaleValues && context_.marginalScaleValues())
        checkOrder(true);
    const QString name = problem_.design.FactorNames[size_t(windows_.AbscissaFactor)];
    drawGraph({positionsOfMode(), scaleValues, scaleValues ? name + QStringLiteral(" (Marg. Means)") : abscissaName(),
               titleOfPair(QStringLiteral("Cell Means for ")), 3});
}

// Use Functional Scale Values: the graph with the abscissa levels at their
// marginal means.
void PlotWindow::RedrawWithScaleValues()
{
    plotChart->hide();
    plotGraph->show();
    checkOrder(true);
    const bool marginal = context_.marginalScaleValues();
    drawGraph({marginal ? XPositions::LevelMeans : XPositions::Indices, marginal,
               abscissaName() + (marginal ? QStringLiteral(" (Marg. Means)") : QString()),
               titleOfPair(QStringLiteral("Cell Means for ")), 2});
}
