// The chart control drawn with Qt Charts: a line series for every column
// over the row categories, or over the rows' x values on a numeric x axis
// (the x-y chart), the value axis linear or logarithmic.

#include "platform/charts/chartsurfaces.h"

#include "platform/chartcontrol.h"
#include "platform/charts/plotmarkers.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Category labels must differ from each other; a repeated one gets
// invisible marks after it.
QString unique(const QString& label, const QStringList& taken)
{
    QString text = label.isEmpty() ? QStringLiteral(" ") : label;
    while (taken.contains(text))
        text += QChar(0x200B);
    return text;
}

}  // namespace

ChartControlSurface::ChartControlSurface(ChartControl& control, SurfaceUse use)
    : PlotSurface(control, use), control_(control)
{
    view_->setRenderHint(QPainter::Antialiasing, false);
}

void ChartControlSurface::drawChart()
{
    const ChartControl& c = control_;
    ClearChart(chart_);
    chart_->setTitle(c.title_.visible ? c.title_.text : QString());
    chart_->setTitleFont(c.title_.font);
    chart_->legend()->setVisible(c.legendVisible_);
    chart_->legend()->setAlignment(c.legendLocation_ == ChartControl::LegendLeft ? Qt::AlignLeft : Qt::AlignRight);
    // Each legend entry shows its curve's own marker on a piece of its line,
    // so that curves drawn in one colour are told apart by their shapes.
    chart_->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    chart_->setPlotAreaBackgroundBrush(c.wall_);
    chart_->setPlotAreaBackgroundVisible(true);
    addSeries();
    addAxes();
}

void ChartControlSurface::addSeries()
{
    const ChartControl& c = control_;
    for (int column = 1; column <= c.columns_; ++column) {
        auto* series = new QLineSeries;
        series->setName(c.columnLabels_[size_t(column)]);
        const bool xy = c.chartType_ == ChartControl::XYChart;
        for (int r = 1; r <= c.rows_; ++r)
            series->append(xy ? c.xValues_[size_t(r)] : r, c.data_[size_t(r)][size_t(column)]);
        const ChartControl::SeriesStyle& s = c.series_[size_t(column)];
        const QColor line = c.drawnColor(column);
        QPen pen(line, TwipsToPixels(drawnStroke(s.lineWidth, s.lineWidthScale), 1));
        pen.setStyle(s.lineStyle);
        series->setPen(pen);
        if (s.markerVisible) {
            const int size = TwipsToPixels(drawnStroke(s.markerSize, s.markerSizeScale), 3);
            const QColor outline = s.outline.isValid() ? s.outline : line;
            const QColor fill = s.fill.isValid() ? s.fill : line;
            series->setMarkerSize(size);
            series->setLightMarker(PaintMarker(s.markerStyle, size, outline, fill));
        }
        chart_->addSeries(series);
    }
}

QAbstractAxis* ChartControlSurface::valueAxis() const
{
    const ChartControl& c = control_;
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    for (int r = 1; r <= c.rows_; ++r)
        for (int column = 1; column <= c.columns_; ++column) {
            low = std::min(low, c.data_[size_t(r)][size_t(column)]);
            high = std::max(high, c.data_[size_t(r)][size_t(column)]);
        }
    const ChartControl::ValueScale& scale = c.valueScale_;
    if (c.logarithmic_) {
        auto* log = new QLogValueAxis;
        log->setBase(10);
        if (!scale.automatic && scale.minimum > 0 && scale.maximum > scale.minimum)
            log->setRange(scale.minimum, scale.maximum);
        else if (low > 0 && high >= low)
            log->setRange(std::pow(10, std::floor(std::log10(low))), std::pow(10, std::ceil(std::log10(high) + 1e-12)));
        return log;
    }
    auto* value = new QValueAxis;
    if (!scale.automatic && scale.maximum > scale.minimum) {
        value->setRange(scale.minimum, scale.maximum);
        value->setTickCount(std::max(2, scale.majorDivision + 1));
        value->setMinorTickCount(std::max(0, scale.minorDivision - 1));
    } else if (high >= low) {
        // The automatic scale leaves a margin beyond the smallest and the
        // largest value, so that no point lies on the frame with half its
        // marker cut away: a twentieth of the span on either side, widened
        // to round numbers.
        const double pad = high > low ? (high - low) / 20 : std::max(1.0, std::fabs(high) * 0.1);
        value->setRange(low - pad, high + pad);
        value->applyNiceNumbers();
    }
    return value;
}

QAbstractAxis* ChartControlSurface::categoryAxis() const
{
    const ChartControl& c = control_;
    auto* x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    QStringList taken;
    for (int r = 1; r <= c.rows_; ++r) {
        const QString label = unique(c.rowLabels_[size_t(r)], taken);
        taken << label;
        x->append(label, r);
    }
    x->setRange(0.5, std::max(1, c.rows_) + 0.5);
    return x;
}

// The x axis of the x-y chart: a fixed scale is labelled at each of its
// divisions in the chart's number pattern; an automatic one spans the x
// values with a twentieth of their span on either side.
QAbstractAxis* ChartControlSurface::numericXAxis() const
{
    const ChartControl& c = control_;
    const ChartControl::ValueScale& scale = c.xScale_;
    if (!scale.automatic && scale.maximum > scale.minimum) {
        auto* x = new QCategoryAxis;
        x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        x->setStartValue(scale.minimum);
        const int divisions = std::max(1, scale.majorDivision);
        QStringList taken;
        for (int d = 0; d <= divisions; ++d) {
            const double at = scale.minimum + (scale.maximum - scale.minimum) * d / divisions;
            const QString label = unique(ChartControl::patternText(at, c.xLabelFormat_), taken);
            taken << label;
            x->append(label, at);
        }
        x->setRange(scale.minimum, scale.maximum);
        return x;
    }
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    for (int r = 1; r <= c.rows_; ++r) {
        low = std::min(low, c.xValues_[size_t(r)]);
        high = std::max(high, c.xValues_[size_t(r)]);
    }
    auto* x = new QValueAxis;
    if (high >= low) {
        const double pad = high > low ? (high - low) / 20 : 1.0;
        x->setRange(low - pad, high + pad);
    }
    return x;
}

void ChartControlSurface::addAxes()
{
    const ChartControl& c = control_;
    QAbstractAxis* x = c.chartType_ == ChartControl::XYChart ? numericXAxis() : categoryAxis();
    QAbstractAxis* y = valueAxis();
    const bool right = c.valueAxisOnRight();
    using Axis = ChartControl::Axis;
    const std::pair<QAbstractAxis*, Axis> both[] = {{x, ChartControl::XAxis}, {y, ChartControl::YAxis}};
    for (auto [axis, number] : both) {
        const ChartControl::AxisState& a = c.axes_[number];
        // The scale at the right is drawn with the second axis's line.
        const ChartControl::AxisState& drawn = number == ChartControl::YAxis && right
                                                       && !c.axes_[ChartControl::SecondYAxis].hidden
                                                   ? c.axes_[ChartControl::SecondYAxis]
                                                   : a;
        axis->setTitleText(a.title.text);
        axis->setTitleFont(a.title.font);
        axis->setTitleVisible(a.title.visible && !a.title.text.isEmpty());
        QFont labels = axis->labelsFont();
        labels.setPointSizeF(std::max(1.0, a.labelFontSize));
        axis->setLabelsFont(labels);
        axis->setGridLineColor(a.grid);
        axis->setMinorGridLineColor(a.grid);
        axis->setGridLineVisible(true);
        axis->setLinePenColor(drawn.line);
        axis->setVisible(!drawn.hidden);
    }
    chart_->addAxis(x, Qt::AlignBottom);
    chart_->addAxis(y, right ? Qt::AlignRight : Qt::AlignLeft);
    addStackedTitle(y);
    for (QAbstractSeries* series : chart_->series()) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
}

// Vertical lettering hides the value axis's own title and stands its
// letters one below the other beside the plot instead.
void ChartControlSurface::addStackedTitle(QAbstractAxis* axis)
{
    stackedTitle_.remove();
    const ChartControl::AxisState& a = control_.axes_[ChartControl::YAxis];
    if (a.orientation != ChartControl::Vertical || !axis->isTitleVisible())
        return;
    axis->setTitleVisible(false);
    stackedTitle_.show(a.title.text, a.title.font, control_.valueAxisOnRight());
}
