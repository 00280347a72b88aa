/*
 * Keeps the chart's surface on the screen at the widget's size and text scale, and draws for paper
 * through a new surface made for each drawing.
 */
#include "platform/chartwidget.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

ChartWidget::ChartWidget(QWidget* parent) : QWidget(parent) {}

ChartWidget::~ChartWidget() = default;

void ChartWidget::setDisplayScale(const DisplayScale& scale)
{
    scale_ = scale;
    if (surface_)
        surface_->setTextScale(scale_.text());
}

QSize ChartWidget::pageSize() const
{
    const QSizeF designed = scale_.designed(QSizeF(size()));
    // Rounds to whole pixels and keeps each side at least 1, so there is always something to paint
    // on. A widget of 801 by 600 at scale 1.5 across and 1.25 down gives 534 by 480.
    return QSize(std::max(1, int(std::lround(designed.width()))), std::max(1, int(std::lround(designed.height()))));
}

void ChartWidget::drawForPage(QPainter& painter, const QRectF& target)
{
    const std::unique_ptr<ChartSurface> page = pageSurface();
    page->draw();
    page->paint(painter, target, pageSize());
}

QImage ChartWidget::pagePicture()
{
    QImage image(pageSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawForPage(painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
    return image;
}

void ChartWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    surface_->setGeometry(rect());
}
