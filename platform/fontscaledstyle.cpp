#include "platform/fontscaledstyle.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QStyleOptionHeader>

#include <algorithm>

namespace {

// The cell margin's share of the line: the style's margin stands beside
// texts about this many times its size.
constexpr int kLinesPerCellMargin = 6;

}  // namespace

int FontScaledStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
        // Option buttons and check boxes only: grids and menus draw their
        // marks in rows of their own height.
        if (qobject_cast<const QAbstractButton*>(widget))
            return QFontMetrics(widget->font()).height();
        break;
    case PM_FocusFrameHMargin:
        // The margin an item view keeps on either side of a cell's text
        // (this and one pixel), never less than the style's own.
        if (qobject_cast<const QAbstractItemView*>(widget))
            return std::max(QProxyStyle::pixelMetric(metric, option, widget),
                            QFontMetrics(widget->font()).height() / kLinesPerCellMargin);
        break;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

// The base style keeps a heading's text its own fixed few pixels from its
// column's lines, whatever its font; the heading keeps the margin of the
// cells below it instead, as wide as the item view keeps beside a cell's
// text. Only across: the heading's height stays the one its font asks for.
int FontScaledStyle::headingTextInset(const QStyleOption* option, const QWidget* widget) const
{
    const int cellMargin = pixelMetric(PM_FocusFrameHMargin, option, widget) + 1;
    return std::max(0, cellMargin - pixelMetric(PM_HeaderMargin, option, widget));
}

QRect FontScaledStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    QRect rect = QProxyStyle::subElementRect(element, option, widget);
    if (element == SE_HeaderLabel && qobject_cast<const QHeaderView*>(widget)) {
        const int inset = headingTextInset(option, widget);
        rect.adjust(inset, 0, -inset, 0);
    }
    return rect;
}

// The base style draws a heading's text in the room it works out itself,
// which it hands here: the text goes in the room subElementRect gives.
void FontScaledStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    const auto* heading = qstyleoption_cast<const QStyleOptionHeader*>(option);
    if (element == CE_HeaderLabel && heading && qobject_cast<const QHeaderView*>(widget)) {
        QStyleOptionHeader label = *heading;
        const int inset = headingTextInset(option, widget);
        label.rect.adjust(inset, 0, -inset, 0);
        QProxyStyle::drawControl(element, &label, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

QRect FontScaledStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                      const QWidget* widget) const
{
    QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
    if (control == CC_GroupBox && part == SC_GroupBoxContents && option) {
        const int mark = baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight);
        const int line = option->fontMetrics.height();
        if (mark > line)
            rect.setTop(rect.top() + mark - line);
    }
    return rect;
}

// The base style keeps a band above a frame without a caption, where a
// caption's line would stand, and its border's own edge beside it: a
// frame with a background of its own shows them as a band of that colour
// outside its border. The frame is drawn as the base style draws it, moved
// up and left by that band, so that its border runs along the frame's
// edges.
void FontScaledStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const
{
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element == PE_FrameGroupBox && frame && box && box->title().isEmpty() && !box->isCheckable()) {
        const QPoint band = untitledFrameBand(*frame, widget);
        QStyleOptionFrame moved = *frame;
        moved.rect.adjust(-band.x(), -band.y(), 0, 0);
        QProxyStyle::drawPrimitive(element, &moved, painter, widget);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

// Found where the base style paints the frame on a clear picture of the
// frame's size: the first painted row down its middle, and the first
// painted column across its middle.
QPoint FontScaledStyle::untitledFrameBand(const QStyleOptionFrame& frame, const QWidget* widget) const
{
    const QSize size = frame.rect.size();
    if (size.isEmpty())
        return {};
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QStyleOptionFrame probe = frame;
    probe.rect = picture.rect();
    {
        QPainter painter(&picture);
        QProxyStyle::drawPrimitive(PE_FrameGroupBox, &probe, &painter, widget);
    }
    QPoint band;
    const int middleX = size.width() / 2;
    while (band.y() < size.height() / 2 && qAlpha(picture.pixel(middleX, band.y())) == 0)
        band.ry()++;
    const int middleY = size.height() / 2;
    while (band.x() < size.width() / 2 && qAlpha(picture.pixel(band.x(), middleY)) == 0)
        band.rx()++;
    if (band.y() >= size.height() / 2 || band.x() >= size.width() / 2)
        return {};
    return band;
}
