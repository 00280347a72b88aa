#pragma once
// The surfaces of the chart library: a chart view made as the control's
// child, drawn from the control's properties.

#include "platform/charts/stackedtitle.h"
#include "platform/chartsurface.h"

#include <QFont>
#include <QMetaObject>

#include <vector>

class QAbstractAxis;
class QChart;
class QChartView;
class QWidget;

// What both controls' surfaces share: the view filling the control, the
// chart it shows, and the stacked axis title that follows the plot.
class PlotSurface : public ChartSurface {
public:
    PlotSurface(QWidget& control, SurfaceUse use);
    ~PlotSurface() override;

    // Draws the chart from the control's properties, its texts at the
    // text scale.
    void draw() final;
    QImage picture(const QSize& size) override;
    void setGeometry(const QRect& rect) override;
    bool legendShown() const override;
    void setTextScale(double scale) override;
    void paint(QPainter& painter, const QRectF& target, const QSize& layoutSize) override;

protected:
    // Draws the chart from the control's properties, its texts at the
    // sizes they give.
    virtual void drawChart() = 0;
    // A stroke size of the control's (twips) that the window has set to
    // `scale` times its designed size, as this surface draws it: on the
    // screen as set, on the page at its designed size.
    double drawnStroke(double twips, double scale) const
    {
        return use_ == SurfaceUse::Page && scale > 0 ? twips / scale : twips;
    }

    QChartView* view_;  // on the screen the control's child, deleted with it
    QChart* chart_;     // the view's
    StackedAxisTitle stackedTitle_;

private:
    // The fonts of the chart's texts as the last drawing gave them.
    struct AxisFonts {
        QAbstractAxis* axis;
        QFont title;
        QFont labels;
    };
    struct TextFonts {
        QFont title;
        QFont legend;
        std::vector<AxisFonts> axes;
    };
    void recordTexts();
    void scaleTexts(double scale);

    SurfaceUse use_;
    QMetaObject::Connection placing_;
    TextFonts texts_;
    bool recorded_ = false;
    double textScale_ = 1;
};

class ChartControlSurface final : public PlotSurface {
public:
    ChartControlSurface(ChartControl& control, SurfaceUse use);

protected:
    void drawChart() override;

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
    GraphControlSurface(GraphControl& control, SurfaceUse use);

protected:
    void drawChart() override;

private:
    void addAxes();
    QAbstractAxis* xAxis(double low, double high) const;

    GraphControl& control_;
};
