// The graph control drawn with Qt Charts: every set a line series (or
// markers alone for a scatter graph) over numeric or labelled x positions.

#include "platform/charts/chartsurfaces.h"

#include "platform/charts/plotmarkers.h"
#include "platform/graphcontrol.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr int kLabelledPoints = 5;  // only the leftmost point labels are shown

}  // namespace

GraphControlSurface::GraphControlSurface(GraphControl& control, SurfaceUse use)
    : PlotSurface(control, use), control_(control)
{
}

// Every drawing starts from an empty chart: the series and axes of the last one are deleted, the
// series are filled first, and addAxes then measures the same values and attaches the axes to
// them. Sets and points are counted from 1.
void GraphControlSurface::drawChart()
{
    const GraphControl& g = control_;
    ClearChart(chart_);
    chart_->setTitle(g.graphTitle_.visible ? g.plain_.value(18).toString() : QString());
    chart_->setTitleFont(g.drawnTitleFont(18));
    // A legend stands only beside sets that have a legend text: a graph
    // without texts (or with them emptied) shows none.
    const bool legendShown = std::any_of(g.legend_.begin(), g.legend_.end(), [](const QString& t) { return !t.isEmpty(); });
    chart_->legend()->setVisible(legendShown);
    chart_->legend()->setAlignment(Qt::AlignRight);
    chart_->legend()->setFont(g.legendFont());
    for (int s = 1; s <= g.sets_; ++s) {
        auto* series = new QLineSeries;
        series->setName(g.legend_[size_t(s)]);
        // A point without an x value stands at its own number, so the third point of a set given
        // only y values is drawn at x = 3. addAxes and xAxis use the same fallback, which keeps
        // range and labels in step with the points.
        for (int p = 1; p <= g.points_; ++p)
            series->append(g.x_[size_t(s)][size_t(p)].value_or(p), g.y_[size_t(s)][size_t(p)]);
        const QColor color = g.drawnColor(s);
        // A scatter graph has no line, but its markers still show: they are images with the colour
        // painted in, so they don't depend on the series' pen.
        series->setPen(g.scatter() ? QPen(Qt::NoPen) : QPen(color, 2));
        const int size = TwipsToPixels(drawnStroke(g.symbolSizes_[size_t(s)], g.strokeScale()), 3);
        series->setMarkerSize(size);
        series->setLightMarker(PaintMarker(MarkerStyleOfGraphSymbol(g.symbols_[size_t(s)]), size, color, color));
        // The chart owns the series from here on, and ClearChart deletes it at the next drawing.
        chart_->addSeries(series);
    }
    addAxes();
}

// The x axis from `low` to `high` (padded): the point labels at their
// points when any point has one, numbers otherwise.
QAbstractAxis* GraphControlSurface::xAxis(double low, double high) const
{
    const GraphControl& g = control_;
    // The padding keeps the range from being empty: values from 0 to 10 give -0.5 to 10.5, and a
    // single x of 3 gives 2.5 to 3.5.
    const double pad = high > low ? (high - low) * 0.05 : 0.5;
    const bool labelled = std::any_of(g.labels_.begin(), g.labels_.end(), [](const QString& l) { return !l.isEmpty(); });
    if (labelled) {
        auto* categories = new QCategoryAxis;
        categories->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        QStringList taken;
        for (int p = 1; p <= std::min(g.points_, kLabelledPoints); ++p) {
            // A category axis refuses a label it already has, so a repeated one gets invisible
            // zero-width spaces until it differs. An empty label becomes a blank and goes through
            // the same test.
            QString label = g.labels_[size_t(p)].isEmpty() ? QStringLiteral(" ") : g.labels_[size_t(p)];
            while (taken.contains(label))
                label += QChar(0x200B);
            taken << label;
            // The labels stand at the x values of the first set, whatever the other sets hold;
            // without a set, the point's number is used and x_[1] is not read.
            categories->append(label, g.sets_ >= 1 ? g.x_[1][size_t(p)].value_or(p) : p);
        }
        // Set after the labels are appended, so that the axis covers all the points and does not
        // end at the last label.
        categories->setRange(low - pad, high + pad);
        return categories;
    }
    auto* values = new QValueAxis;
    values->setRange(low - pad, high + pad);
    if (g.plain_.value(45).toInt() == 1) {
        // Ticks are counted from 1 in whole steps: an interval of 2 marks 1, 3, 5 and so on. A
        // missing or zero interval counts as 1.
        values->setTickType(QValueAxis::TicksDynamic);
        values->setTickAnchor(1);
        values->setTickInterval(std::max(1, g.plain_.value(44).toInt()));
        values->setLabelFormat(QStringLiteral("%d"));
    } else {
        values->applyNiceNumbers();
    }
    return values;
}

void GraphControlSurface::addAxes()
{
    const GraphControl& g = control_;
    // The limits start out reversed, so the first value read replaces both of them. If they are
    // still reversed after the loops there was no point to draw, and an empty graph gets 0 to 1 on
    // both axes.
    double xLow = std::numeric_limits<double>::max(), xHigh = std::numeric_limits<double>::lowest();
    double yLow = xLow, yHigh = xHigh;
    for (int s = 1; s <= g.sets_; ++s)
        for (int p = 1; p <= g.points_; ++p) {
            const double x = g.x_[size_t(s)][size_t(p)].value_or(p);
            xLow = std::min(xLow, x);
            xHigh = std::max(xHigh, x);
            yLow = std::min(yLow, g.y_[size_t(s)][size_t(p)]);
            yHigh = std::max(yHigh, g.y_[size_t(s)][size_t(p)]);
        }
    if (xLow > xHigh)
        xLow = 0, xHigh = 1, yLow = 0, yHigh = 1;

    QAbstractAxis* x = xAxis(xLow, xHigh);
    auto* y = new QValueAxis;
    const double top = g.plain_.value(47).toDouble(), bottom = g.plain_.value(48).toDouble();
    // The fixed scale needs both the setting and a top above the bottom; otherwise the scale
    // follows the data. There is one tick more than divisions, so 4 divisions give 5 ticks, held
    // between 2 and 50.
    if (g.plain_.value(50).toInt() == 2 && top > bottom) {
        y->setRange(bottom, top);
        y->setTickCount(std::clamp(int(std::lround(g.plain_.value(51).toDouble())) + 1, 2, 50));
    } else {
        // Only level data needs padding: if every y is 50 the range becomes 45 to 55, and if every
        // y is 0 it becomes -1 to 1, before rounding to nice numbers.
        const double pad = yHigh > yLow ? 0.0 : std::max(1.0, std::fabs(yHigh) * 0.1);
        y->setRange(yLow - pad, yHigh + pad);
        y->applyNiceNumbers();
    }
    const std::pair<QAbstractAxis*, int> titled[] = {{x, 3}, {y, 20}};
    for (auto [axis, title] : titled) {
        axis->setTitleText(g.plain_.value(title).toString());
        axis->setTitleVisible(g.titleVisible(title));
        axis->setTitleFont(g.drawnTitleFont(title));
        axis->setGridLineVisible(false);
    }
    const bool right = g.plain_.value(49).toInt() == 2;
    chart_->addAxis(x, Qt::AlignBottom);
    chart_->addAxis(y, right ? Qt::AlignRight : Qt::AlignLeft);
    // Removed even when no such title follows, because one from the previous drawing would
    // otherwise stay beside the plot with its margin.
    stackedTitle_.remove();
    if (g.leftOrientation_ != GraphControl::Up && g.titleVisible(20)) {
        // The axis's own title gives way to the text item; with both visible the title would show
        // twice.
        y->setTitleVisible(false);
        stackedTitle_.show(g.plain_.value(20).toString(), g.drawnTitleFont(20), right,
                           g.leftOrientation_ == GraphControl::Stacked);
    }
    for (QAbstractSeries* series : chart_->series()) {
        // An axis can be attached only once it and the series belong to the same chart, so this
        // comes after addAxis. All series share the one pair of axes.
        series->attachAxis(x);
        series->attachAxis(y);
    }
}
