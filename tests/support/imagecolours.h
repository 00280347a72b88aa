#pragma once
// What the window tests read from a rendered picture.

#include <QColor>
#include <QImage>
#include <QRect>

// Whether the image holds a pixel of exactly this colour.
inline bool holdsColour(const QImage& image, const QColor& colour)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if (QColor(rgb.pixel(x, y)) == colour)
                return true;
    return false;
}

// How many pixels of exactly this colour the image holds inside `region`.
inline int pixelsOfColourIn(const QImage& image, const QColor& colour, const QRect& region)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const QRect inside = region.intersected(rgb.rect());
    int count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (QColor(rgb.pixel(x, y)) == colour)
                ++count;
    return count;
}
