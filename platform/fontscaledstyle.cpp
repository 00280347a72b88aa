#include "platform/fontscaledstyle.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHeaderView>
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
