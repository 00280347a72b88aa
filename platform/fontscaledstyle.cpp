#include "platform/fontscaledstyle.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFontMetrics>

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
