#pragma once
// The line chart control: a two-dimensional line chart of equally spaced
// categories (the rows) with one series per column, or an x-y chart of the
// rows at their x values over a numeric x axis, drawn with Qt Charts.
// The window sets the properties the way it would set those of a chart
// control and reads back what it set: data and labels, titles and their
// fonts, the legend, each axis's grid pen, ticks, line, scale and title,
// the plot rectangle and wall, and per series its pen and markers. The chart
// draws itself on the screen and paints itself into an image for the
// clipboard, the printer and documents.
//
// Sizes that the chart control keeps in its own units (marker size, pen
// width, tick length, the plot rectangle) are taken as twips here: 15 to
// the pixel.

#include "platform/chartwidget.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMargins>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class ChartControl : public ChartWidget {
    Q_OBJECT
public:
    explicit ChartControl(QWidget* parent = nullptr);

    // The axes by number: 0 the category (x) axis, 1 the value axis, 2 the
    // second value axis on the other side.
    enum Axis { XAxis = 0, YAxis = 1, SecondYAxis = 2 };

    // Rows are the categories along the x axis, columns the series; both
    // counted from 1. Changing a count keeps the data that still fit.
    void setRowCount(int rows);
    int rowCount() const { return rows_; }
    void setColumnCount(int columns);
    int columnCount() const { return columns_; }
    void setRowLabel(int row, const QString& label);
    QString rowLabel(int row) const;
    void setColumnLabel(int column, const QString& label);
    QString columnLabel(int column) const;
    void setData(int row, int column, double value);
    double data(int row, int column) const;

    // The chart's type: 3 a line chart over the row categories, 16 an x-y
    // chart, each row a point at its x value over a numeric x axis.
    enum ChartType { LineChart = 3, XYChart = 16 };
    void setChartType(int type);
    int chartType() const { return chartType_; }
    // The x value of a row (from 1) in an x-y chart.
    void setXValue(int row, double x);
    double xValue(int row) const;

    void setLegendVisible(bool visible);
    bool legendVisible() const { return legendVisible_; }
    // Where the legend stands: 3 at the left of the plot, 4 at the right.
    enum LegendLocation { LegendLeft = 3, LegendRight = 4 };
    void setLegendLocation(int location);
    int legendLocation() const { return legendLocation_; }

    // The chart title, an axis title, and their fonts (size in points).
    void setTitle(const QString& text);
    QString title() const { return title_.text; }
    void setTitleFont(const QString& name, double size, bool bold, bool italic);
    QFont titleFont() const { return title_.font; }
    // A hidden title keeps its text.
    void setTitleVisible(bool visible);
    bool titleVisible() const { return title_.visible; }
    void setAxisTitle(Axis axis, const QString& text);
    QString axisTitle(Axis axis) const { return axes_[axis].title.text; }
    void setAxisTitleVisible(Axis axis, bool visible);
    bool axisTitleVisible(Axis axis) const { return axes_[axis].title.visible; }
    void setAxisTitleFont(Axis axis, const QString& name, double size, bool bold, bool italic);
    QFont axisTitleFont(Axis axis) const { return axes_[axis].title.font; }
    void setAxisTitleFontSize(Axis axis, double size);
    // How an axis title is lettered: 1 vertical (the letters stacked from
    // top to bottom), 2 turned to read upwards.
    enum TitleOrientation { Vertical = 1, Up = 2 };
    void setAxisTitleOrientation(Axis axis, int orientation);
    int axisTitleOrientation(Axis axis) const { return axes_[axis].orientation; }
    // The font size of an axis's labels.
    void setAxisLabelFontSize(Axis axis, double size);
    double axisLabelFontSize(Axis axis) const { return axes_[axis].labelFontSize; }

    // The grid lines of an axis, major and minor; white on the white wall
    // hides them.
    void setGridColor(Axis axis, const QColor& color);
    QColor gridColor(Axis axis) const { return axes_[axis].grid; }
    // Tick style: 0 none, 1 centred on the axis, 2 inside the plot, 3
    // outside; the length in twips.
    enum TickStyle { NoTicks = 0, TicksCentred = 1, TicksInside = 2, TicksOutside = 3 };
    void setTickStyle(Axis axis, int style);
    int tickStyle(Axis axis) const { return axes_[axis].tickStyle; }
    void setTickLength(Axis axis, double twips);
    double tickLength(Axis axis) const { return axes_[axis].tickLength; }
    void setAxisColor(Axis axis, const QColor& color);
    QColor axisColor(Axis axis) const { return axes_[axis].line; }
    void setAxisHidden(Axis axis, bool hidden);
    bool axisHidden(Axis axis) const { return axes_[axis].hidden; }

    // The value axis's scale: automatic, or from minimum to maximum in
    // majorDivision divisions, each cut into minorDivision parts.
    struct ValueScale {
        bool automatic = true;
        double minimum = 0;
        double maximum = 1;
        int majorDivision = 5;
        int minorDivision = 1;
    };
    void setValueScale(const ValueScale& scale);
    ValueScale valueScale() const { return valueScale_; }
    // The x axis of an x-y chart: its scale, and the number pattern of its
    // labels ("#" an optional digit, "." the decimal point: "#####.##"
    // writes 1 as "1." and 0.25 as ".25"); an empty pattern writes the
    // shortest text.
    void setXScale(const ValueScale& scale);
    ValueScale xScale() const { return xScale_; }
    void setXLabelFormat(const QString& pattern);
    QString xLabelFormat() const { return xLabelFormat_; }
    // `value` written in the chart's number pattern: as many decimals as
    // the pattern has characters after its ".", trailing zeros of the
    // decimals and a zero before the point dropped, the point kept
    // ("#####.#" writes 4 as "4." and -0.5 as "-.5"); a pattern without a
    // point writes the whole number, none for zero ("####"). An empty
    // pattern writes the shortest text.
    static QString patternText(double value, const QString& pattern);
    void setLogarithmic(bool logarithmic);
    bool logarithmic() const { return logarithmic_; }
    // Puts the value axis's scale on the right side of the plot. The scale
    // is drawn at the right also while the second value axis is shown and
    // the first hidden; it is the same scale on either side.
    void setValueAxisOnRight(bool right);
    bool valueAxisOnRight() const
    {
        return valueAxisRight_ || (axes_[YAxis].hidden && !axes_[SecondYAxis].hidden);
    }

    // The plot rectangle in twips from the chart's top left corner; an empty
    // rectangle leaves the plot where the chart puts it.
    void setPlotRect(const QRectF& twips);
    QRectF plotRect() const { return plotRect_; }
    void setWallColor(const QColor& color);
    QColor wallColor() const { return wall_; }

    // A series' look. An invalid line colour is automatic: the chart's own
    // colour for the series, which the markers then take as well.
    //
    // The line width and the marker size are as drawn on the screen. A
    // window that grows or shrinks a series' strokes with itself says by
    // how many times their designed sizes it has set each; the drawing for
    // paper and documents takes that factor back off, so that every series
    // is drawn there at its designed strokes whatever the window's size. A
    // size given as designed has the factor 1.
    struct SeriesStyle {
        QColor line;
        double lineWidth = 15;  // twips
        double lineWidthScale = 1;
        Qt::PenStyle lineStyle = Qt::SolidLine;
        bool markerVisible = true;
        double markerSize = 100;  // twips
        double markerSizeScale = 1;
        int markerStyle = 9;
        QColor outline;
        QColor fill;

        void setLineWidth(double twips, double scale = 1)
        {
            lineWidth = twips;
            lineWidthScale = scale > 0 ? scale : 1;
        }
        void setMarkerSize(double twips, double scale = 1)
        {
            markerSize = twips;
            markerSizeScale = scale > 0 ? scale : 1;
        }
    };
    void setSeriesStyle(int column, const SeriesStyle& style);
    SeriesStyle seriesStyle(int column) const;
    // The colour a series is drawn in, automatic colours resolved.
    QColor drawnColor(int column) const;

    // Holds the drawing back while many properties change; the chart draws
    // once when the last holder goes.
    class Updates {
    public:
        explicit Updates(ChartControl& chart) : chart_(chart) { ++chart_.held_; }
        ~Updates()
        {
            if (--chart_.held_ == 0)
                chart_.redraw();
        }
        Updates(const Updates&) = delete;
        Updates& operator=(const Updates&) = delete;

    private:
        ChartControl& chart_;
    };

    // The chart as it stands, painted into an image of its size.
    QImage picture();

protected:
    std::unique_ptr<ChartSurface> pageSurface() override;

private:
    struct Title {
        QString text;
        QFont font;
        bool visible = true;
    };
    struct AxisState {
        Title title;
        double labelFontSize = 8;
        QColor grid{Qt::lightGray};
        QColor line{Qt::black};
        int tickStyle = 1;
        double tickLength = 60;
        bool hidden = false;
        int orientation = Up;
    };

    // The chart library's drawing reads the properties below.
    friend class ChartControlSurface;

    void changed();
    void redraw();

    int held_ = 0;
    int rows_ = 0;
    int columns_ = 0;
    std::vector<QString> rowLabels_;
    std::vector<QString> columnLabels_;
    std::vector<std::vector<double>> data_;  // [row][column], both from 1
    std::vector<double> xValues_;            // [row], from 1
    int chartType_ = LineChart;
    ValueScale xScale_;
    QString xLabelFormat_;
    std::vector<SeriesStyle> series_;        // from 1
    bool legendVisible_ = true;
    int legendLocation_ = LegendRight;
    Title title_;
    AxisState axes_[3];
    ValueScale valueScale_;
    bool logarithmic_ = false;
    bool valueAxisRight_ = false;
    QRectF plotRect_;
    QColor wall_{Qt::white};
};

// The chart's automatic colour of series `column` (from 1).
QColor AutomaticSeriesColor(int column);

