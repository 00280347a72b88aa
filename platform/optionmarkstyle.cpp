#include "platform/optionmarkstyle.h"

#include <QAbstractButton>
#include <QFontMetrics>

#include <algorithm>

int OptionMarkStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
        // Option buttons and check boxes only: grids and menus draw their
        // marks in rows of their own height.
        if (qobject_cast<const QAbstractButton*>(widget))
            return std::max(QProxyStyle::pixelMetric(metric, option, widget),
                            QFontMetrics(widget->font()).height());
        break;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}
