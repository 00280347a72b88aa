#include "platform/charts/chartsurfaces.h"

#include "platform/charts/plotmarkers.h"

#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QWidget>

PlotSurface::PlotSurface(QWidget& control)
{
    chart_ = new QChart;
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->setBackgroundRoundness(0);
    view_ = new QChartView(chart_, &control);
    view_->setFrameShape(QFrame::NoFrame);
    stackedTitle_.attach(chart_);
    placing_ = QObject::connect(chart_, &QChart::plotAreaChanged, chart_, [this] { stackedTitle_.place(); });
}

// The view goes with the control, after this surface: the chart must not
// call back into it meanwhile.
PlotSurface::~PlotSurface()
{
    QObject::disconnect(placing_);
}

QImage PlotSurface::picture(const QSize& size)
{
    return PaintChartView(view_, size);
}

void PlotSurface::setGeometry(const QRect& rect)
{
    view_->setGeometry(rect);
}

bool PlotSurface::legendShown() const
{
    return chart_->legend()->isVisible();
}

namespace {

class QtChartsLibrary final : public ChartLibrary {
public:
    std::unique_ptr<ChartSurface> chartSurface(ChartControl& control) override
    {
        return std::make_unique<ChartControlSurface>(control);
    }
    std::unique_ptr<ChartSurface> graphSurface(GraphControl& control) override
    {
        return std::make_unique<GraphControlSurface>(control);
    }
};

}  // namespace

extern "C" Q_DECL_EXPORT ChartLibrary* chartLibrary()
{
    static QtChartsLibrary library;
    return &library;
}
