#include "common/shell/framefit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// The inside of a frame's border as the style draws it, for the frame at
// `size`: a captioned frame's contents begin a pixel inside the line under
// its caption and inside its left side; its right side and foot are as
// wide as the style's frame, along the frame's own edges, and so are all
// four sides of a frame without a caption.
QRect insideBorder(const QGroupBox* frame, QSize size)
{
    const int border = frame->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, frame);
    const QMargins contents = frame->contentsMargins();
    const QPoint topLeft =
        frame->title().isEmpty() ? QPoint(border, border) : QPoint(contents.left() - 1, contents.top() - 1);
    return QRect(topLeft, QPoint(size.width() - 1 - border, size.height() - 1 - border));
}

// A sixth of the frame's line of text below its top line (under its
// caption, where it has one), so that no option's mark seems to touch
// that line; never less than the clearance every line keeps.
int preferredTopClearance(const QGroupBox* frame)
{
    return std::max(kFrameClearance, QFontMetrics(frame->font()).height() / 6);
}

// The room inside `inside` with `top` pixels free below its top and
// kFrameClearance at its sides and foot.
QRect roomWithin(const QRect& inside, int top)
{
    return inside.adjusted(kFrameClearance, top, -kFrameClearance, -kFrameClearance);
}

// `control` as an option button or check box; null for any other control.
const QAbstractButton* asOption(const QWidget* control)
{
    if (qobject_cast<const QRadioButton*>(control) || qobject_cast<const QCheckBox*>(control))
        return static_cast<const QAbstractButton*>(control);
    return nullptr;
}

// The height an option's caption needs: the lines of its text in its font,
// and never less than its mark. 0 for any other control.
int captionHeight(const QWidget* control)
{
    const QAbstractButton* option = asOption(control);
    if (!option)
        return 0;
    const int lines = int(option->text().count(QLatin1Char('\n')) + 1);
    const QStyle::PixelMetric mark = qobject_cast<const QRadioButton*>(option) ? QStyle::PM_ExclusiveIndicatorHeight
                                                                                : QStyle::PM_IndicatorHeight;
    return std::max(lines * QFontMetrics(option->font()).lineSpacing(),
                    option->style()->pixelMetric(mark, nullptr, option));
}

// The width an option needs to show its caption whole beside its mark: the
// room the style keeps for the mark and around the caption, and the
// caption's widest line in its font.
int captionWidth(const QAbstractButton* option)
{
    QStyleOptionButton style;
    style.initFrom(option);
    style.text = option->text();
    const QStyle::SubElement contents =
        qobject_cast<const QRadioButton*>(option) ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents;
    const int besideText = option->width() - option->style()->subElementRect(contents, &style, option).width();
    return besideText + QFontMetrics(option->font()).size(Qt::TextShowMnemonic, option->text()).width();
}

// `place` of an option that needs `needed` pixels across, grown to them
// away from its mark, then moved within `left` to `right` as far as it can:
// its blank past them is cut off first.
QRect acrossWithin(QRect place, int needed, bool markOnRight, int left, int right)
{
    if (place.width() < needed) {
        if (markOnRight)
            place.setLeft(place.right() - needed + 1);
        else
            place.setRight(place.left() + needed - 1);
    }
    if (place.right() > right) {
        place.setRight(right);
        if (place.width() < needed)
            place.setLeft(std::max(left, right - needed + 1));
    }
    if (place.left() < left) {
        place.setLeft(left);
        if (place.width() < needed)
            place.setRight(std::min(right, left + needed - 1));
    }
    return place;
}

// `place` made `height` high about its middle.
QRect heightAboutMiddle(const QRect& place, int height)
{
    return QRect(place.x(), place.y() - (height - place.height()) / 2, place.width(), height);
}

// The highest top and the lowest bottom of `places`.
std::pair<int, int> extent(const QList<QRect>& places)
{
    int top = std::numeric_limits<int>::max();
    int bottom = std::numeric_limits<int>::min();
    for (const QRect& place : places) {
        top = std::min(top, place.top());
        bottom = std::max(bottom, place.bottom());
    }
    return {top, bottom};
}

// Whether `upper` and `lower` were placed one above the other, apart. Two
// controls the window set edge to edge can share a row of pixels once
// their places are rounded to the screen's pixels: they still stand one
// above the other.
bool oneAboveTheOther(const QRect& upper, const QRect& lower)
{
    return upper.top() < lower.top() && upper.bottom() <= lower.top() && upper.left() <= lower.right()
           && lower.left() <= upper.right();
}

// How far the distances between a frame's controls may be drawn in.
enum class Distances {
    Kept,     // never less than placed: the controls only spread apart
    DrawnIn,  // shrunk as far as the controls the window placed apart allow
};

// `places` of controls moved to stand from the top of `room` (or lower,
// where the highest stands lower) with their heights kept and the
// distances of their tops from the highest all scaled by one factor: as
// placed where they fit so; else shrunk so far that every one ends by the
// foot of `room` (where `distances` allows), or spread so far that no two
// controls the window placed one above the other, apart (`placed`),
// overlap. Empty where both cannot be, or a control is taller than the
// room. Controls the window placed over one another stand for each other,
// shown one at a time.
QList<QRect> drawnTogether(const QList<QRect>& places, const QList<QRect>& placed, const QRect& room,
                           Distances distances)
{
    const int top = extent(places).first;
    const int newTop = std::max(top, room.top());
    double widest = std::numeric_limits<double>::max();  // the spread that ends every one by the foot
    for (const QRect& place : places) {
        const int offset = place.y() - top;
        const int below = room.bottom() + 1 - place.height() - newTop;
        if (offset > 0)
            widest = std::min(widest, double(below) / offset);
        else if (below < 0)
            return {};
    }
    // The spread that keeps the distances where they must be kept, and
    // keeps apart the controls placed apart.
    double narrowest = distances == Distances::Kept ? 1.0 : 0.0;
    for (qsizetype i = 0; i < places.size(); ++i)
        for (qsizetype j = 0; j < places.size(); ++j)
            if (oneAboveTheOther(placed[i], placed[j])) {
                const int distance = places[j].y() - places[i].y();
                if (distance <= 0)
                    return {};
                narrowest = std::max(narrowest, double(places[i].height()) / distance);
            }
    if (narrowest > widest)
        return {};
    const double spread = std::clamp(1.0, narrowest, widest);
    QList<QRect> moved;
    for (const QRect& place : places)
        moved << QRect(place.x(), newTop + int(std::floor((place.y() - top) * spread)), place.width(), place.height());
    // Rounding may leave a pixel's overlap where a spread stands just at
    // its bound.
    for (qsizetype i = 0; i < places.size(); ++i)
        for (qsizetype j = 0; j < places.size(); ++j)
            if (oneAboveTheOther(placed[i], placed[j]) && moved[i].bottom() >= moved[j].top())
                return {};
    return moved;
}

// `places` moved to stand from the top of `room` (or lower) with their
// tops and heights shrunk alike to end by its foot.
QList<QRect> scaledInto(const QList<QRect>& places, const QRect& room)
{
    const auto [top, bottom] = extent(places);
    const int newTop = std::max(top, room.top());
    const double scale = std::min(1.0, double(room.bottom() + 1 - newTop) / (bottom - top + 1));
    QList<QRect> scaled;
    for (const QRect& place : places)
        scaled << QRect(place.x(), newTop + int(std::lround((place.y() - top) * scale)), place.width(),
                        std::max(1, int(std::lround(place.height() * scale))));
    return scaled;
}

// The places of a frame's controls, as FitIntoFrame fits them down.
struct FramePlaces {
    QList<QRect> placed;     // as the window placed them, each option as wide as its caption
    QList<QRect> grown;      // each option at least as high as its caption
    QList<QRect> captioned;  // each option exactly as high as its caption
};

// A frame's controls at their `places`, grown (each option at least as high
// as its caption), kept where they stand within `room` where no two of
// them overlap that the window placed apart; else drawn together to fit it
// as far as `distances` allows: by the gaps between them, else with every
// option exactly as high as its caption. Empty where neither fits.
QList<QRect> fittedDown(const FramePlaces& places, const QRect& room, Distances distances)
{
    QList<QRect> fitted = drawnTogether(places.grown, places.placed, room, distances);
    if (fitted.isEmpty())
        fitted = drawnTogether(places.captioned, places.placed, room, distances);
    return fitted;
}

// The places of `controls`, each option as wide as its caption within
// `left` to `right`; down, an option shorter than its caption grown to it
// about its middle: on a small screen, above all maximized, the caption's
// line outgrows the option's designed height.
FramePlaces placesAcross(const QList<QWidget*>& controls, int left, int right)
{
    FramePlaces places;
    for (const QWidget* control : controls) {
        QRect place = control->geometry();
        if (const QAbstractButton* option = asOption(control))
            place = acrossWithin(place, captionWidth(option), option->layoutDirection() == Qt::RightToLeft, left,
                                 right);
        const int needed = captionHeight(control);
        places.placed << place;
        places.grown << (place.height() < needed ? heightAboutMiddle(place, needed) : place);
        places.captioned << (needed > 0 ? heightAboutMiddle(place, needed) : place);
    }
    return places;
}

}  // namespace

QRect FrameRoom(const QGroupBox* frame)
{
    return roomWithin(insideBorder(frame, frame->size()), preferredTopClearance(frame));
}

QSize FitIntoFrame(QGroupBox* frame, const QList<QWidget*>& controls, const QRect& freeRoom)
{
    if (controls.isEmpty())
        return {0, 0};
    const QRect base = frame->geometry();
    const int rightmost = std::max(0, freeRoom.right() - base.right());
    const int lowest = std::max(0, freeRoom.bottom() - base.bottom());

    // Across: every option as wide as its caption within the room, the
    // frame wider where the room is too narrow for one.
    const QRect across = roomWithin(insideBorder(frame, base.size()), kFrameClearance);
    int wider = 0;
    for (const QWidget* control : controls)
        if (const QAbstractButton* option = asOption(control))
            wider = std::max(wider, captionWidth(option) - across.width());
    wider = std::min(wider, rightmost);
    const FramePlaces places = placesAcross(controls, across.left(), across.right() + wider);

    // The controls keep their places to one another, side by side and one
    // under another, moved below the top line (under the caption, where
    // there is one) to fit above the foot; clear of the top line by a
    // sixth of the frame's line of text where they can, else by the
    // clearance every line keeps. At each clearance they keep the
    // distances the window placed them at, in the frame as it stands or
    // grown down as little as needs be, else they are drawn together; as a
    // last resort shrunk alike, gaps and heights. Options drawn together
    // before the frame grows would stand mark on mark where there is room
    // below to keep them apart.
    QList<QRect> fitted;
    int deeper = 0;
    const auto fitsBelowTopLineBy = [&](int topClearance, Distances distances) {
        for (deeper = 0; deeper <= lowest; ++deeper) {
            fitted = fittedDown(places,
                                roomWithin(insideBorder(frame, base.size() + QSize(wider, deeper)), topClearance),
                                distances);
            if (!fitted.isEmpty())
                return true;
        }
        return false;
    };
    const auto fitsBelowTopLine = [&](int topClearance) {
        return fitsBelowTopLineBy(topClearance, Distances::Kept)
               || fitsBelowTopLineBy(topClearance, Distances::DrawnIn);
    };
    if (!fitsBelowTopLine(preferredTopClearance(frame)) && !fitsBelowTopLine(kFrameClearance)) {
        deeper = 0;
        fitted = scaledInto(places.grown,
                            roomWithin(insideBorder(frame, base.size() + QSize(wider, 0)), kFrameClearance));
    }
    frame->resize(base.size() + QSize(wider, deeper));
    for (qsizetype i = 0; i < controls.size(); ++i)
        controls[i]->setGeometry(fitted[i]);
    return {wider, deeper};
}
