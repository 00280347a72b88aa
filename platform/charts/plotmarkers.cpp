/*
 * Paints point markers into small transparent images and does the work the surfaces share around a
 * drawing: emptying the chart, turning twips into pixels, scaling fonts and taking a picture of
 * the view. A graph's symbol code is first translated into a chart marker style, so both controls
 * draw their markers through PaintMarker. The functions keep no state between calls.
 */
#include "platform/charts/plotmarkers.h"

#include <QAbstractAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QLegend>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

QPolygonF triangle(const QRectF& r, bool upward)
{
    if (upward)
        return QPolygonF({QPointF(r.center().x(), r.top()), r.bottomRight(), r.bottomLeft()});
    return QPolygonF({r.topLeft(), r.topRight(), QPointF(r.center().x(), r.bottom())});
}

QPolygonF diamond(const QRectF& r)
{
    const QPointF c = r.center();
    return QPolygonF({QPointF(c.x(), r.top()), QPointF(r.right(), c.y()), QPointF(c.x(), r.bottom()),
                      QPointF(r.left(), c.y())});
}

QPolygonF star(const QRectF& r)
{
    QPolygonF points;
    const QPointF c = r.center();
    const double outer = r.width() / 2;
    // Ten corners, 36 degrees apart, alternate between the outer radius and 0.45 of it. The first
    // lies at -90 degrees, which is the top because y grows downwards.
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 ? outer * 0.45 : outer;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        points << QPointF(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle));
    }
    return points;
}

}  // namespace

QImage PaintMarker(int style, int sizePixels, const QColor& outline, const QColor& fill)
{
    const int size = std::max(sizePixels, 3);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    const double pen = std::max(1.0, size / 8.0);
    p.setPen(QPen(outline, pen));
    const bool filled = style >= 9 && style <= 13;
    p.setBrush(filled ? QBrush(fill) : Qt::NoBrush);
    // Inset by half the pen so that the whole outline falls inside the image: a 16 pixel marker
    // has a pen of 2 and a rectangle of 14 by 14 starting at (1, 1).
    const QRectF r(pen / 2, pen / 2, size - pen, size - pen);
    switch (style) {
    case 2:
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomLeft());
        break;
    case 3:
        p.drawPolygon(star(r));
        break;
    case 4:
    case 9:
        p.drawEllipse(r);
        break;
    case 5:
    case 10:
        p.drawRect(r);
        break;
    case 6:
    case 11:
        p.drawPolygon(diamond(r));
        break;
    case 7:
    case 12:
        p.drawPolygon(triangle(r, true));
        break;
    case 8:
    case 13:
        p.drawPolygon(triangle(r, false));
        break;
    default:
        // Styles without a case were given no brush above, so the fill is set here.
        p.setBrush(fill);
        p.drawEllipse(r);
        break;
    }
    return image;
}

int MarkerStyleOfGraphSymbol(int symbol)
{
    switch (symbol) {
    case 7: return 10;
    case 9: return 11;
    case 3: return 12;
    case 5: return 13;
    case 2: return 7;
    case 6: return 5;
    case 4: return 8;
    case 8: return 6;
    default: return 2;
    }
}

QImage PaintChartView(QChartView* view, const QSize& size)
{
    // At least one pixel each way, since an image of size zero is null and cannot be painted on.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // The view itself is resized and stays at this size after the picture is taken.
    view->resize(size);
    // The chart lays out its axes, grid and labels, and its legend lays out
    // its entries, only when they next handle their events; a chart drawn
    // just before the picture would show an empty legend. The picture is
    // taken once all of them stand where they are drawn.
    if (QGraphicsLayout* layout = view->chart()->layout())
        layout->activate();
    // Activated after the chart's layout, which gives the legend the space its entries are
    // arranged in.
    if (QGraphicsLayout* layout = view->chart()->legend()->layout())
        layout->activate();
    QPainter painter(&image);
    view->render(&painter);
    return image;
}

void ClearChart(QChart* chart)
{
    // This deletes the series as well as removing them, unlike removeAxis below, which hands the
    // axis back to the caller.
    chart->removeAllSeries();
    // A removed axis is no longer the chart's to delete.
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

int TwipsToPixels(double twips, int least)
{
    constexpr double kTwipsPerPixel = 15.0;
    // Rounds to the nearest pixel before applying the minimum: 40 twips give 3 pixels, while 20
    // give 1, which a `least` of 3 raises to 3.
    return std::max(least, int(std::lround(twips / kTwipsPerPixel)));
}

QFont ScaledFont(QFont font, double scale)
{
    // A font holds its size in points or in pixels, and the unit not in use reads as -1, so the
    // size is scaled in the unit it was set in.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(std::max(1.0, font.pointSizeF() * scale));
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * scale))));
    return font;
}
