#include "common/shell/labelfit.h"

#include "common/shell/framefit.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QTextDocument>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// The smallest point size a wrapped text is given to fit its room.
constexpr double kSmallestWrappedPointSize = 1.0;
// The step, in points, the fitting size is found to.
constexpr double kPointSizeStep = 0.1;

// Whether the label's text is drawn as plain text, whose lines the layout
// can measure: not rich text, nor text the label takes for rich text.
bool plainText(const QLabel* label)
{
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
        return false;
    return label->textFormat() != Qt::AutoText || !Qt::mightBeRichText(label->text());
}

// The height a label's text takes on its lines in its font.
int textHeight(const QLabel* label)
{
    if (label->text().isEmpty())
        return 0;
    return int(label->text().count(QLatin1Char('\n')) + 1) * QFontMetrics(label->font()).lineSpacing();
}

// The room a label gives its text in `metrics`, as the label lays it out:
// inside its frame and its margin, and inside its indent on the sides its
// alignment names (a framed label without an indent of its own is
// indented by half an "x" less its margin).
QRect textRoom(const QLabel* label, const QFontMetrics& metrics)
{
    const int margin = label->margin();
    QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    const int indent = label->indent() >= 0 ? label->indent()
                       : label->frameWidth() > 0 ? metrics.horizontalAdvance(QLatin1Char('x')) / 2 - margin
                                                 : 0;
    if (indent <= 0)
        return room;
    if (align & Qt::AlignLeft)
        room.setLeft(room.left() + indent);
    if (align & Qt::AlignRight)
        room.setRight(room.right() - indent);
    if (align & Qt::AlignTop)
        room.setTop(room.top() + indent);
    if (align & Qt::AlignBottom)
        room.setBottom(room.bottom() - indent);
    return room;
}

// The lines of the label's text, wrapped at `width` in `metrics` as the
// label wraps it. The lines are measured from the left and the top, as the
// label measures them: a centred line's place, rounded, would add a pixel
// to their width.
QRect wrappedLines(const QLabel* label, const QFontMetrics& metrics, int width)
{
    const int flags = (int(label->alignment()) & ~int(Qt::AlignHCenter | Qt::AlignVCenter)) | Qt::TextWordWrap
                      | (label->buddy() ? Qt::TextShowMnemonic : 0);
    return metrics.boundingRect(QRect(0, 0, width, 1 << 20), flags, label->text());
}

// Whether the label's text, wrapped at the width of its room in `font` as
// the label wraps it, fits that room: no line wider, no more lines than it
// holds.
bool wrappedTextFits(const QLabel* label, const QFont& font)
{
    const QFontMetrics metrics(font);
    const QRect room = textRoom(label, metrics);
    if (room.isEmpty())
        return false;
    const QRect needed = wrappedLines(label, metrics, room.width());
    return needed.width() <= room.width() && needed.height() <= room.height();
}

// The columns of `label` that the ink of its text takes, as the label
// aligns its lines in its room: from the first inked column of its
// leftmost line to the last of its rightmost. A glyph's ink can start
// beside its advance, on either side.
std::pair<int, int> inkColumns(const QLabel* label)
{
    const QFontMetrics metrics(label->font());
    const QRect room = textRoom(label, metrics);
    const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    int left = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    for (const QString& line : label->text().split(QLatin1Char('\n'))) {
        const QRect ink = metrics.tightBoundingRect(line);
        if (ink.isEmpty())
            continue;
        const int advance = metrics.horizontalAdvance(line);
        const int start = (align & Qt::AlignRight)     ? room.right() + 1 - advance
                          : (align & Qt::AlignHCenter) ? room.left() + (room.width() - advance) / 2
                                                       : room.left();
        left = std::min(left, start + ink.left());
        right = std::max(right, start + ink.right());
    }
    return {left, right};
}

// A label of unwrapped text grown to its lines (FitLabelToText).
void growToText(QLabel* label)
{
    if (label->wordWrap() || label->textFormat() == Qt::RichText || !label->parentWidget())
        return;
    const int needed = textHeight(label) + label->height() - label->contentsRect().height() + 2 * label->margin();
    if (label->height() >= needed)
        return;
    const int parentHeight = label->parentWidget()->height();
    const int height = std::min(needed, parentHeight);
    const int top = std::clamp(label->y() - (height - label->height()) / 2, 0, parentHeight - height);
    label->setGeometry(label->x(), top, label->width(), height);
}

// A label of wrapped text too short for it at its own font grown down, as
// far as that text needs, no lower than `lowestBottom` (FitLabelToText).
void growIntoRoomBelow(QLabel* label, int lowestBottom)
{
    if (!label->wordWrap() || !plainText(label) || lowestBottom <= label->geometry().bottom())
        return;
    const QFontMetrics metrics(label->font());
    const QRect room = textRoom(label, metrics);
    if (room.isEmpty() || wrappedTextFits(label, label->font()))
        return;
    const int needed = wrappedLines(label, metrics, room.width()).height() + label->height() - room.height();
    const int height = std::clamp(needed, label->height(), lowestBottom - label->y() + 1);
    label->resize(label->width(), height);
}

// A label of wrapped text given the font its room holds (FitLabelToText).
void fitWrappedText(QLabel* label)
{
    if (!label->wordWrap() || !plainText(label))
        return;
    QFont font = label->font();
    if (textRoom(label, QFontMetrics(font)).isEmpty())
        return;
    const double own = font.pointSizeF();
    const double fitted = LargestFittingPointSize(own, [&](double pointSize) {
        font.setPointSizeF(pointSize);
        return wrappedTextFits(label, font);
    });
    if (fitted == own)
        return;
    font.setPointSizeF(fitted);
    label->setFont(font);
}

// A label's text moved clear of its frame's sides (FitLabelToText).
void keepClearOfBorder(QLabel* label)
{
    const auto* frame = qobject_cast<const QGroupBox*>(label->parentWidget());
    if (!frame || label->wordWrap() || !plainText(label))
        return;
    const auto [inkLeft, inkRight] = inkColumns(label);
    if (inkLeft > inkRight)
        return;
    const int border = frame->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, frame);
    const int first = border + kFrameClearance;  // the columns of the frame the ink may take
    const int last = frame->width() - 1 - border - kFrameClearance;
    int x = label->x();
    if (x + inkLeft < first)
        x = std::min(first - inkLeft, std::max(x, frame->width() - label->width()));
    else if (x + inkRight > last)
        x = std::max(last - inkRight, std::min(x, 0));
    label->move(x, label->y());
}

}  // namespace

double LargestFittingPointSize(double largest, const std::function<bool(double)>& fits)
{
    if (largest <= kSmallestWrappedPointSize || fits(largest))
        return largest;
    double fitting = kSmallestWrappedPointSize;
    double failing = largest;
    while (failing - fitting > kPointSizeStep) {
        const double tried = (fitting + failing) / 2;
        (fits(tried) ? fitting : failing) = tried;
    }
    return fitting;
}

void FitLabelToText(QLabel* label)
{
    FitLabelToText(label, label->geometry().bottom());
}

void FitLabelToText(QLabel* label, int lowestBottom)
{
    growToText(label);
    growIntoRoomBelow(label, lowestBottom);
    fitWrappedText(label);
    keepClearOfBorder(label);
}
