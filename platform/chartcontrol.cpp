/*
 * Stores the properties of a line or x-y chart and has a ChartSurface draw them. A setter writes
 * its field and calls changed(), which redraws at once unless an Updates holder has raised held_;
 * the last holder's destructor then draws once. Rows, columns and series count from 1, so the
 * vectors keep an unused slot 0. Set the counts before the labels, values and styles they cover,
 * because a setter given a row or column out of range does nothing.
 */
#include "platform/chartcontrol.h"

#include "platform/fonts.h"

#include <algorithm>
#include <cmath>

QColor AutomaticSeriesColor(int column)
{
    static const QColor kColors[] = {
        QColor(128, 0, 0),   QColor(0, 128, 0),     QColor(0, 0, 128),   QColor(128, 128, 0),
        QColor(128, 0, 128), QColor(0, 128, 128),   QColor(64, 64, 64),  QColor(192, 96, 0),
        QColor(96, 0, 192),  QColor(0, 160, 96),    QColor(160, 0, 64),  QColor(64, 96, 160),
    };
    constexpr int count = int(std::size(kColors));
    // The second remainder step keeps the index in range for columns below 1 as well: column 13
    // gives 12 % 12 = 0, the first colour again, and column 0 gives -1 + 12 = 11, the last.
    return kColors[((column - 1) % count + count) % count];
}

ChartControl::ChartControl(QWidget* parent) : ChartWidget(parent)
{
    title_.font = FontOf(QStringLiteral("Arial"), 10, true, false);
    for (AxisState& a : axes_)
        a.title.font = FontOf(QStringLiteral("Arial"), 9, false, false);
    axes_[SecondYAxis].hidden = true;
    // redraw() draws through surface_, so the surface has to be created first.
    surface_ = Charts().chartSurface(*this, SurfaceUse::Screen);
    redraw();
}

void ChartControl::setRowCount(int rows)
{
    rows_ = std::max(0, rows);
    rowLabels_.resize(size_t(rows_) + 1);
    xValues_.resize(size_t(rows_) + 1, 0.0);
    data_.resize(size_t(rows_) + 1);
    // Rows just added are empty vectors; widening them here lets setData and data index any column
    // up to columns_. Rows cut off lose their values, and growing again brings back zeros.
    for (auto& row : data_)
        row.resize(size_t(columns_) + 1, 0.0);
    changed();
}

void ChartControl::setColumnCount(int columns)
{
    columns_ = std::max(0, columns);
    columnLabels_.resize(size_t(columns_) + 1);
    series_.resize(size_t(columns_) + 1);
    // With no rows yet this loop does nothing and setRowCount applies the width later, so the two
    // counts can be set in either order.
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

void ChartControl::setChartType(int type)
{
    // Any type other than 16 becomes a line chart.
    chartType_ = type == XYChart ? XYChart : LineChart;
    changed();
}

void ChartControl::setXValue(int row, double x)
{
    if (row >= 1 && row <= rows_) {
        xValues_[size_t(row)] = x;
        changed();
    }
}

double ChartControl::xValue(int row) const
{
    // A row out of range reads as 0, the same as a row whose x value was never set.
    return row >= 1 && row <= rows_ ? xValues_[size_t(row)] : 0.0;
}

void ChartControl::setXScale(const ValueScale& scale)
{
    xScale_ = scale;
    changed();
}

void ChartControl::setXLabelFormat(const QString& pattern)
{
    xLabelFormat_ = pattern;
    changed();
}

QString ChartControl::patternText(double value, const QString& pattern)
{
    if (pattern.isEmpty())
        return QString::number(value, 'g', 15);
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const int decimals = point < 0 ? 0 : int(pattern.size() - point - 1);
    // The sign is left off until the end so that a zero before the point is the first character
    // and can be dropped. With "#.##", -0.5 goes "0.50", "0.5", ".5", then "-.5".
    QString text = QString::number(std::fabs(value), 'f', decimals);
    // Without decimals the zeros belong to the whole number: trimming them would turn 100 into 1.
    if (decimals > 0) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
    }
    if (text.startsWith(QLatin1Char('0')))
        text.remove(0, 1);
    // A value that rounds to nothing gets no minus: -0.04 with "#.#" goes "0.0", "0.", "." and
    // stays ".".
    const bool zero = text.isEmpty() || text == QStringLiteral(".");
    if (value < 0 && !zero)
        text.prepend(QLatin1Char('-'));
    return text;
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
    // Qt refuses a point size of zero or less, so such a size leaves the font as it was.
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
    // A column out of range gets a default style, whose line colour is invalid, and so also ends
    // in an automatic colour.
    const QColor line = seriesStyle(column).line;
    return line.isValid() ? line : AutomaticSeriesColor(column);
}

void ChartControl::changed()
{
    // held_ counts the live Updates holders, so they may nest; a change made while one is alive is
    // stored and drawn later.
    if (held_ == 0)
        redraw();
}

void ChartControl::redraw()
{
    surface_->draw();
}

QImage ChartControl::picture()
{
    // While an Updates holder is alive the redraw is skipped here too, so let the holder go before
    // taking a picture that must show its changes.
    if (held_ == 0)
        redraw();
    return surface_->picture(size());
}

std::unique_ptr<ChartSurface> ChartControl::pageSurface()
{
    // Each call makes a new surface that the caller owns; the screen's surface_ is not replaced.
    return Charts().chartSurface(*this, SurfaceUse::Page);
}
