#pragma once
// What the window tests read from a rendered picture.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstdlib>
#include <limits>
#include <map>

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

// Whether `drawn` stands off `beneath` by more than `tolerance` in one of
// its colour channels: a glyph's ink, a mark or a line drawn over it, not
// a shade of the same background.
inline bool standsOff(QRgb drawn, QRgb beneath, int tolerance)
{
    return std::abs(qRed(drawn) - qRed(beneath)) > tolerance || std::abs(qGreen(drawn) - qGreen(beneath)) > tolerance
           || std::abs(qBlue(drawn) - qBlue(beneath)) > tolerance;
}

// The colour most pixels of the image have.
inline QRgb commonestColour(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_ARGB32);
    std::map<QRgb, int> counts;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            ++counts[rgb.pixel(x, y)];
    QRgb commonest = 0;
    int most = 0;
    for (const auto& [colour, count] : counts)
        if (count > most) {
            commonest = colour;
            most = count;
        }
    return commonest;
}

// A side of a picture, which lines run in from.
enum class Side { Left, Top, Right, Bottom };

inline const char* sideName(Side side)
{
    switch (side) {
    case Side::Left: return "left";
    case Side::Top: return "top";
    case Side::Right: return "right";
    case Side::Bottom: return "foot";
    }
    return "";
}

// The point of `whole` `step` pixels in from its edge on `side`, on line
// `line` (a row running in from the left or the right, a column from the
// top or the foot).
inline QPoint pointInFrom(const QRect& whole, Side side, int line, int step)
{
    switch (side) {
    case Side::Left: return QPoint(whole.left() + step, line);
    case Side::Right: return QPoint(whole.right() - step, line);
    case Side::Top: return QPoint(line, whole.top() + step);
    case Side::Bottom: return QPoint(line, whole.bottom() - step);
    }
    return QPoint();
}

// How near a frame's controls come to its border on one side.
struct BorderClearance {
    // The fewest clear pixels between the border and the first ink on a
    // line; the largest int where no line meets any ink.
    int pixels = std::numeric_limits<int>::max();
    QPoint ink{-1, -1};  // that ink, in the frame
    bool found() const { return ink.x() >= 0; }
};

// `shown` is a frame as the window shows it, its controls on it; `alone`
// the same frame as the window would show it without its controls, of the
// same size. Every line running in from `side` (a row from the left
// or the right, a column from the top or the foot) through `lines`, from
// the frame's edge to the far side of `lines` (the whole frame where it is
// empty), is read past the border the frame paints there (the pixels of
// `alone`, from the edge, that stand off the colour most of it has): the
// clear pixels are those where `shown` shows the frame alone or a
// background of a control no more than `tolerance` off it, up to the first
// that stands off it, a glyph's ink or a mark. The line with the fewest
// gives the clearance.
inline BorderClearance clearanceFromBorder(const QImage& shown, const QImage& alone, Side side, QRect lines = {},
                                           int tolerance = 16)
{
    const QImage drawn = shown.convertToFormat(QImage::Format_ARGB32);
    const QImage frame = alone.convertToFormat(QImage::Format_ARGB32);
    const QRect whole = frame.rect();
    lines = lines.isEmpty() ? whole : lines.intersected(whole);
    const QRgb fill = commonestColour(frame);
    const bool across = side == Side::Left || side == Side::Right;
    const int first = across ? lines.top() : lines.left();
    const int last = across ? lines.bottom() : lines.right();
    const int depth = side == Side::Left    ? lines.right() + 1
                      : side == Side::Right ? whole.right() + 1 - lines.left()
                      : side == Side::Top   ? lines.bottom() + 1
                                            : whole.bottom() + 1 - lines.top();
    const auto at = [&](int line, int step) { return pointInFrom(whole, side, line, step); };
    BorderClearance nearest;
    for (int line = first; line <= last; ++line) {
        int step = 0;
        while (step < depth && standsOff(frame.pixel(at(line, step)), fill, tolerance))
            ++step;
        const int border = step;
        while (step < depth && !standsOff(drawn.pixel(at(line, step)), frame.pixel(at(line, step)), tolerance))
            ++step;
        if (step < depth && step - border < nearest.pixels) {
            nearest.pixels = step - border;
            nearest.ink = at(line, step);
        }
    }
    return nearest;
}

// How much of a frame's border line on one side its controls paint over.
struct BorderCover {
    int covered = 0;  // the line's pixels shown other than the frame paints them
    int drawn = 0;    // the line's pixels the frame paints
};

// `shown` and `alone` as clearanceFromBorder takes them. The border line on
// `side`: on every line running in from that side, the pixels of `alone`
// from the frame's edge that stand off the colour most of it has, as far
// as they run; covered where `shown` stands off `alone` there by more than
// `tolerance`, a control's background or ink drawn over the line.
inline BorderCover borderCover(const QImage& shown, const QImage& alone, Side side, int tolerance = 16)
{
    const QImage drawn = shown.convertToFormat(QImage::Format_ARGB32);
    const QImage frame = alone.convertToFormat(QImage::Format_ARGB32);
    const QRect whole = frame.rect();
    const QRgb fill = commonestColour(frame);
    const bool across = side == Side::Left || side == Side::Right;
    const int lines = across ? whole.height() : whole.width();
    const int depth = across ? whole.width() : whole.height();
    const auto at = [&](int line, int step) { return pointInFrom(whole, side, line, step); };
    BorderCover cover;
    for (int line = 0; line < lines; ++line)
        for (int step = 0; step < depth && standsOff(frame.pixel(at(line, step)), fill, tolerance); ++step) {
            ++cover.drawn;
            if (standsOff(drawn.pixel(at(line, step)), frame.pixel(at(line, step)), tolerance))
                ++cover.covered;
        }
    return cover;
}
