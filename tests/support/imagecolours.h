#pragma once
// What the window tests read from a rendered picture.

#include <QColor>
#include <QImage>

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
