#include "platform/charts/chartsurfaces.h"

#include "platform/charts/plotmarkers.h"

#include <QAbstractAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLegend>
#include <QPainter>
#include <QWidget>

PlotSurface::PlotSurface(QWidget& control, SurfaceUse use) : use_(use)
{
    chart_ = new QChart;
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->setBackgroundRoundness(0);
    view_ = new QChartView(chart_, use == SurfaceUse::Screen ? &control : nullptr);
    view_->setFrameShape(QFrame::NoFrame);
    stackedTitle_.attach(chart_);
    placing_ = QObject::connect(chart_, &QChart::plotAreaChanged, chart_, [this] { stackedTitle_.place(); });
}

// The view goes with the control, after this surface: the chart must not
// call back into it meanwhile.
PlotSurface::~PlotSurface()
{
    QObject::disconnect(placing_);
    if (use_ == SurfaceUse::Page)
        delete view_;
}

// The legend keeps its font from one drawing to the next; it is given
// back unscaled before the drawing records the fonts anew.
void PlotSurface::draw()
{
    if (recorded_)
        chart_->legend()->setFont(texts_.legend);
    drawChart();
    recordTexts();
    scaleTexts(textScale_);
}

void PlotSurface::recordTexts()
{
    texts_.title = chart_->titleFont();
    texts_.legend = chart_->legend()->font();
    texts_.axes.clear();
    for (QAbstractAxis* axis : chart_->axes())
        texts_.axes.push_back({axis, axis->titleFont(), axis->labelsFont()});
    recorded_ = true;
}

void PlotSurface::scaleTexts(double scale)
{
    if (!recorded_)
        return;
    chart_->setTitleFont(ScaledFont(texts_.title, scale));
    chart_->legend()->setFont(ScaledFont(texts_.legend, scale));
    for (const AxisFonts& a : texts_.axes) {
        a.axis->setTitleFont(ScaledFont(a.title, scale));
        a.axis->setLabelsFont(ScaledFont(a.labels, scale));
    }
    stackedTitle_.scaleText(scale);
}

void PlotSurface::setTextScale(double scale)
{
    if (scale <= 0 || scale == textScale_)
        return;
    textScale_ = scale;
    scaleTexts(textScale_);
}

// The chart, its axes and its legend are laid out at `layoutSize` now, not
// when they next handle their events, and the scene drawn with the view's
// smoothing.
void PlotSurface::paint(QPainter& painter, const QRectF& target, const QSize& layoutSize)
{
    chart_->resize(QSizeF(layoutSize));
    if (QGraphicsLayout* layout = chart_->layout())
        layout->activate();
    if (QGraphicsLayout* layout = chart_->legend()->layout())
        layout->activate();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, view_->renderHints().testFlag(QPainter::Antialiasing));
    chart_->scene()->render(&painter, target, QRectF(QPointF(0, 0), QSizeF(layoutSize)), Qt::IgnoreAspectRatio);
    painter.restore();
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
    std::unique_ptr<ChartSurface> chartSurface(ChartControl& control, SurfaceUse use) override
    {
        return std::make_unique<ChartControlSurface>(control, use);
    }
    std::unique_ptr<ChartSurface> graphSurface(GraphControl& control, SurfaceUse use) override
    {
        return std::make_unique<GraphControlSurface>(control, use);
    }
};

}  // namespace

extern "C" Q_DECL_EXPORT ChartLibrary* chartLibrary()
{
    static QtChartsLibrary library;
    return &library;
}
