/*
 * Keeps one text item beside the plot and widens the chart's margin on that side to make room for
 * it. attach must come first, as show does nothing without a chart. Showing, scaling and every
 * move of the plot end in place, which sizes the item, reserves the margin and then positions it.
 */
#include "platform/charts/stackedtitle.h"

#include "platform/charts/plotmarkers.h"

#include <QChart>
#include <QGraphicsSimpleTextItem>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Pixels kept free between the title and the chart's edges.
constexpr int kEdge = 4;

}  // namespace

void StackedAxisTitle::attach(QChart* chart)
{
    chart_ = chart;
    designMargins_ = chart->margins();
}

void StackedAxisTitle::show(const QString& text, const QFont& font, bool right, bool stacked)
{
    remove();
    if (!chart_ || text.isEmpty())
        return;
    QStringList letters;
    for (const QChar letter : text)
        letters << QString(letter);
    right_ = right;
    item_ = new QGraphicsSimpleTextItem(stacked ? letters.join(QLatin1Char('\n')) : text, chart_);
    item_->setFont(font);
    font_ = font;
    place();
}

void StackedAxisTitle::scaleText(double scale)
{
    if (!item_)
        return;
    // Scaled from the font as shown, not from the item's present one, so repeated calls don't
    // multiply.
    item_->setFont(ScaledFont(font_, scale));
    place();
}

void StackedAxisTitle::remove()
{
    delete item_;
    item_ = nullptr;
    // With the reserved width forgotten, the next title sets its margin even if it is equally
    // wide.
    room_ = 0;
    if (chart_)
        chart_->setMargins(designMargins_);
}

void StackedAxisTitle::place()
{
    if (!item_ || !chart_)
        return;
    const QSizeF chart = chart_->size();
    const QRectF box = item_->boundingRect();
    const double height = chart.height() - 2 * kEdge;
    // With a chart 200 pixels high, 192 are free; a text 240 high is drawn at 0.8.
    const double scale = height > 0 && box.height() > height ? height / box.height() : 1.0;
    item_->setScale(scale);
    const QSizeF fitted = box.size() * scale;
    keepRoom(int(std::ceil(fitted.width())) + kEdge);
    const double x = right_ ? chart.width() - fitted.width() - kEdge : kEdge;
    const double centred = chart_->plotArea().center().y() - fitted.height() / 2;
    // Never less than the upper bound's kEdge, since std::clamp needs its limits in order.
    const double lowest = std::max(double(kEdge), chart.height() - fitted.height() - kEdge);
    const double y = std::clamp(centred, double(kEdge), lowest);
    item_->setPos(x, y);
}

void StackedAxisTitle::keepRoom(int room)
{
    // New margins move the plot, which calls place again; stopping at an unchanged width ends that
    // circle.
    if (room == room_)
        return;
    room_ = room;
    QMargins margins = designMargins_;
    if (right_)
        margins.setRight(margins.right() + room);
    else
        margins.setLeft(margins.left() + room);
    chart_->setMargins(margins);
}
