#include "platform/chartcontrol.h"

#include "platform/fonts.h"
#include "platform/plotmarkers.h"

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

QColor AutomaticSeriesColor(int column)
{
    static const QColor kColors[] = {
        QColor(128, 0, 0),   QColor(0, 128, 0),     QColor(0, 0, 128),   QColor(128, 128, 0),
        QColor(128, 0, 128), QColor(0, 128, 128),   QColor(64, 64, 64),  QColor(192, 96, 0),
        QColor(96, 0, 192),  QColor(0, 160, 96),    QColor(160, 0, 64),  QColor(64, 96, 160),
    };
    constexpr int count = int(std::size(kColors));
    return kColors[((column - 1) % count + count) % count];
}

ChartControl::ChartControl(QWidget* parent) : QWidget(parent)
{
    chart_ = new QChart;
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->setBackgroundRoundness(0);
    view_ = new QChartView(chart_, this);
    view_->setRenderHint(QPainter::Antialiasing, false);
    view_->setFrameShape(QFrame::NoFrame);
    title_.font = FontOf(QStringLiteral("Arial"), 10, true, false);
    for (AxisState& a : axes_)
        a.title.font = FontOf(QStringLiteral("Arial"), 9, false, false);
    axes_[SecondYAxis].hidden = true;
    stackedTitle_.attach(chart_);
    connect(chart_, &QChart::plotAreaChanged, this, [this] { stackedTitle_.place(); });
    redraw();
}

void ChartControl::setRowCount(int rows)
{
    rows_ = std::max(0, rows);
    rowLabels_.resize(size_t(rows_) + 1);
    data_.resize(size_t(rows_) + 1);
    for (auto& row : data_)
        row.resize(size_t(columns_) + 1, 0.0);
    changed();
}

void ChartControl::setColumnCount(int columns)
{
    columns_ = std::max(0, columns);
    columnLabels_.resize(size_t(columns_) + 1);
    series_.resize(size_t(columns_) + 1);
    for (auto& row : data_)
        row.resize(size_t(columns_) + 1, 0.0);
    changed();
}

void ChartControl::setRowLabel(int row, const QString& label)
{
    if (row >= 1 && row <= rows_) {
        rowLabels_[size_t(row)] = label;
        changed();
    }
}

QString ChartControl::rowLabel(int row) const
{
    return row >= 1 && row <= rows_ ? rowLabels_[size_t(row)] : QString();
}

void ChartControl::setColumnLabel(int column, const QString& label)
{
    if (column >= 1 && column <= columns_) {
        columnLabels_[size_t(column)] = label;
        changed();
    }
}

QString ChartControl::columnLabel(int column) const
{
    return column >= 1 && column <= columns_ ? columnLabels_[size_t(column)] : QString();
}

void ChartControl::setData(int row, int column, double value)
{
    if (row >= 1 && row <= rows_ && column >= 1 && column <= columns_) {
        data_[size_t(row)][size_t(column)] = value;
        changed();
    }
}

double ChartControl::data(int row, int column) const
{
    if (row >= 1 && row <= rows_ && column >= 1 && column <= columns_)
        return data_[size_t(row)][size_t(column)];
    return 0.0;
}

void ChartControl::setLegendVisible(bool visible)
{
    legendVisible_ = visible;
    changed();
}

void ChartControl::setLegendLocation(int location)
{
    legendLocation_ = location;
    changed();
}

void ChartControl::setTitleVisible(bool visible)
{
    title_.visible = visible;
    changed();
}

void ChartControl::setAxisTitleOrientation(Axis axis, int orientation)
{
    axes_[axis].orientation = orientation;
    changed();
}

void ChartControl::setTitle(const QString& text)
{
    title_.text = text;
    changed();
}

void ChartControl::setTitleFont(const QString& name, double size, bool bold, bool italic)
{
    title_.font = FontOf(name, size, bold, italic);
    changed();
}

void ChartControl::setAxisTitle(Axis axis, const QString& text)
{
    axes_[axis].title.text = text;
    changed();
}

void ChartControl::setAxisTitleVisible(Axis axis, bool visible)
{
    axes_[axis].title.visible = visible;
    changed();
}

void ChartControl::setAxisTitleFont(Axis axis, const QString& name, double size, bool bold, bool italic)
{
    axes_[axis].title.font = FontOf(name, size, bold, italic);
    changed();
}

void ChartControl::setAxisTitleFontSize(Axis axis, double size)
{
    if (size > 0)
        axes_[axis].title.font.setPointSizeF(size);
    changed();
}

void ChartControl::setAxisLabelFontSize(Axis axis, double size)
{
    axes_[axis].labelFontSize = size;
    changed();
}

void ChartControl::setGridColor(Axis axis, const QColor& color)
{
    axes_[axis].grid = color;
    changed();
}

void ChartControl::setTickStyle(Axis axis, int style)
{
    axes_[axis].tickStyle = style;
    changed();
}

void ChartControl::setTickLength(Axis axis, double twips)
{
    axes_[axis].tickLength = twips;
    changed();
}

void ChartControl::setAxisColor(Axis axis, const QColor& color)
{
    axes_[axis].line = color;
    changed();
}

void ChartControl::setAxisHidden(Axis axis, bool hidden)
{
    axes_[axis].hidden = hidden;
    changed();
}

void ChartControl::setValueScale(const ValueScale& scale)
{
    valueScale_ = scale;
    changed();
}

void ChartControl::setLogarithmic(bool logarithmic)
{
    logarithmic_ = logarithmic;
    changed();
}

void ChartControl::setValueAxisOnRight(bool right)
{
    valueAxisRight_ = right;
    changed();
}

void ChartControl::setPlotRect(const QRectF& twips)
{
    plotRect_ = twips;
    changed();
}

void ChartControl::setWallColor(const QColor& color)
{
    wall_ = color;
    changed();
}

void ChartControl::setSeriesStyle(int column, const SeriesStyle& style)
{
    if (column >= 1 && column <= columns_) {
        series_[size_t(column)] = style;
        changed();
    }
}

ChartControl::SeriesStyle ChartControl::seriesStyle(int column) const
{
    return column >= 1 && column <= columns_ ? series_[size_t(column)] : SeriesStyle{};
}

QColor ChartControl::drawnColor(int column) const
{
    const QColor line = seriesStyle(column).line;
    return line.isValid() ? line : AutomaticSeriesColor(column);
}

void ChartControl::changed()
{
    if (held_ == 0)
        redraw();
}

void ChartControl::redraw()
{
    ClearChart(chart_);
    chart_->setTitle(title_.visible ? title_.text : QString());
    chart_->setTitleFont(title_.font);
    chart_->legend()->setVisible(legendVisible_);
    chart_->legend()->setAlignment(legendLocation_ == LegendLeft ? Qt::AlignLeft : Qt::AlignRight);
    chart_->setPlotAreaBackgroundBrush(wall_);
    chart_->setPlotAreaBackgroundVisible(true);
    addSeries();
    addAxes();
}

void ChartControl::addSeries()
{
    for (int c = 1; c <= columns_; ++c) {
        auto* series = new QLineSeries;
        series->setName(columnLabels_[size_t(c)]);
        for (int r = 1; r <= rows_; ++r)
            series->append(r, data_[size_t(r)][size_t(c)]);
        const SeriesStyle& s = series_[size_t(c)];
        const QColor line = drawnColor(c);
        QPen pen(line, TwipsToPixels(s.lineWidth, 1));
        pen.setStyle(s.lineStyle);
        series->setPen(pen);
        if (s.markerVisible) {
            const int size = TwipsToPixels(s.markerSize, 3);
            const QColor outline = s.outline.isValid() ? s.outline : line;
            const QColor fill = s.fill.isValid() ? s.fill : line;
            series->setMarkerSize(size);
            series->setLightMarker(PaintMarker(s.markerStyle, size, outline, fill));
        }
        chart_->addSeries(series);
    }
}

void ChartControl::addAxes()
{
    auto* x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    QStringList taken;
    for (int r = 1; r <= rows_; ++r) {
        const QString label = unique(rowLabels_[size_t(r)], taken);
        taken << label;
        x->append(label, r);
    }
    x->setRange(0.5, std::max(1, rows_) + 0.5);
    QAbstractAxis* y = nullptr;
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    for (int r = 1; r <= rows_; ++r)
        for (int c = 1; c <= columns_; ++c) {
            low = std::min(low, data_[size_t(r)][size_t(c)]);
            high = std::max(high, data_[size_t(r)][size_t(c)]);
        }
    if (logarithmic_) {
        auto* log = new QLogValueAxis;
        log->setBase(10);
        if (!valueScale_.automatic && valueScale_.minimum > 0 && valueScale_.maximum > valueScale_.minimum)
            log->setRange(valueScale_.minimum, valueScale_.maximum);
        else if (low > 0 && high >= low)
            log->setRange(std::pow(10, std::floor(std::log10(low))), std::pow(10, std::ceil(std::log10(high) + 1e-12)));
        y = log;
    } else {
        auto* value = new QValueAxis;
        if (!valueScale_.automatic && valueScale_.maximum > valueScale_.minimum) {
            value->setRange(valueScale_.minimum, valueScale_.maximum);
            value->setTickCount(std::max(2, valueScale_.majorDivision + 1));
            value->setMinorTickCount(std::max(0, valueScale_.minorDivision - 1));
        } else if (high >= low) {
            const double pad = high > low ? 0.0 : std::max(1.0, std::fabs(high) * 0.1);
            value->setRange(low - pad, high + pad);
            value->applyNiceNumbers();
        }
        y = value;
    }
    const bool right = valueAxisOnRight();
    const std::pair<QAbstractAxis*, Axis> both[] = {{x, XAxis}, {y, YAxis}};
    for (auto [axis, number] : both) {
        const AxisState& a = axes_[number];
        // The scale at the right is drawn with the second axis's line.
        const AxisState& drawn = number == YAxis && right && !axes_[SecondYAxis].hidden ? axes_[SecondYAxis] : a;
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
void ChartControl::addStackedTitle(QAbstractAxis* axis)
{
    stackedTitle_.remove();
    const AxisState& a = axes_[YAxis];
    if (a.orientation != Vertical || !axis->isTitleVisible())
        return;
    axis->setTitleVisible(false);
    stackedTitle_.show(a.title.text, a.title.font, valueAxisOnRight());
}

QImage ChartControl::picture()
{
    if (held_ == 0)
        redraw();
    return PaintChartView(view_, size());
}

void ChartControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    view_->setGeometry(rect());
}
