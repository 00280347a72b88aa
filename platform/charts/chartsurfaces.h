#pragma once
// The surfaces of the chart library: a chart view made as the control's
// child, drawn from the control's properties.

#include "platform/charts/stackedtitle.h"
#include "platform/chartsurface.h"

#include <QMetaObject>

class QAbstractAxis;
class QChart;
class QChartView;
class QWidget;

// What both controls' surfaces share: the view filling the control, the
// chart it shows, and the stacked axis title that follows the plot.
class PlotSurface : public ChartSurface {
public:
    explicit PlotSurface(QWidget& control);
    ~PlotSurface() override;

    QImage picture(const QSize& size) override;
    void setGeometry(const QRect& rect) override;
    bool legendShown() const override;

protected:
    QChartView* view_;  // the control's child, deleted with it
    QChart* chart_;     // the view's
    StackedAxisTitle stackedTitle_;

private:
    QMetaObject::Connection placing_;
};

class ChartControlSurface final : public PlotSurface {
public:
    explicit ChartControlSurface(ChartControl& control);
    void draw() override;

private:
    void addSeries();
    QAbstractAxis* valueAxis() const;
    QAbstractAxis* categoryAxis() const;
    QAbstractAxis* numericXAxis() const;
    void addAxes();
    void addStackedTitle(QAbstractAxis* axis);

    ChartControl& control_;
};

class GraphControlSurface final : public PlotSurface {
public:
    explicit GraphControlSurface(GraphControl& control);
    void draw() override;

private:
    void addAxes();
    QAbstractAxis* xAxis(double low, double high) const;

    GraphControl& control_;
};
