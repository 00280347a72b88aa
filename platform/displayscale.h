#pragma once
// How many times larger than its designed size a window stands: across and
// down, against the size it is laid out at on the screen it was designed
// for (800 pixels wide). A window loaded on a larger screen starts larger,
// and the user may resize it further.

#include <QPointF>
#include <QSizeF>

struct DisplayScale {
    double width = 1;
    double height = 1;

    // The factor the window's texts are drawn at on the screen: weighted
    // 0.7 by the width and 0.3 by the height, as its controls' fonts grow.
    double text() const { return 0.7 * width + 0.3 * height; }

    // A size or place in the window brought back to the designed size, as
    // it is drawn for paper and documents: a chart keeps its designed
    // proportions there and its texts, at their designed sizes, the room
    // the design gives them.
    QSizeF designed(const QSizeF& size) const { return {size.width() / width, size.height() / height}; }
    QPointF designed(const QPointF& point) const { return {point.x() / width, point.y() / height}; }
};
