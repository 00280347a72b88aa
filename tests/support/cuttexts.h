#pragma once
// What a window shows cut off: every visible label, button, option, frame
// caption, entry box and grid cell whose text is wider (or, wrapped, taller)
// than the room its control gives it, every text drawn over another's,
// every option whose mark is small or large beside its caption's line,
// crosses its frame's border, caption or another control or stands close
// under its frame's top line, every option whose mark or caption stands
// closer than two pixels to a line of its frame, every text within two
// pixels of the window's edge, and every control that reaches past the
// edge of the frame or window it stands in.
// Read from the controls' own fonts and the style's margins, as the screen
// draws them.

#include "platform/flexgrid.h"
#include "tests/support/largescreen.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>

#include <utility>

namespace cuttexts {

// The least room between an option's mark or caption and a line of its
// frame: closer, the line seems to cut them.
inline constexpr int kLineClearance = 2;

// A caption as drawn: the mnemonic's "&" is not shown ("&&" shows one).
inline QString shownCaption(const QString& caption)
{
    QString shown = caption;
    shown.replace(QLatin1String("&&"), QString(QChar(1)));
    shown.remove(QLatin1Char('&'));
    shown.replace(QChar(1), QLatin1Char('&'));
    return shown;
}

// The size a text takes on its lines ("\r", "\n" and "\r\n" end lines).
inline QSize textSize(const QFontMetrics& metrics, QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return {width, int(lines.size()) * metrics.lineSpacing()};
}

inline bool labelCut(const QLabel& label)
{
    if (label.text().isEmpty())
        return false;
    const QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(),
                                                     -label.margin());
    const QFontMetrics metrics(label.font());
    const QString text = label.buddy() ? shownCaption(label.text()) : label.text();
    if (label.wordWrap()) {
        const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 100000),
                                                  int(label.alignment()) | Qt::TextWordWrap, text);
        return needed.height() > room.height() || needed.width() > room.width();
    }
    const QSize needed = textSize(metrics, text);
    return needed.width() > room.width() || needed.height() > room.height();
}

inline bool pushButtonCut(const QPushButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    if (button.autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    const QRect room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    return QFontMetrics(button.font()).horizontalAdvance(shownCaption(button.text())) > room.width();
}

// An option button or check box: the indicator, its spacing, then the text.
inline bool optionCut(const QAbstractButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const bool radio = qobject_cast<const QRadioButton*>(&button) != nullptr;
    const QRect room = button.style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, &button);
    const QSize needed = textSize(QFontMetrics(button.font()), shownCaption(button.text()));
    return needed.width() > room.width() || needed.height() > button.height();
}

inline bool isOption(const QWidget* control)
{
    return qobject_cast<const QRadioButton*>(control) || qobject_cast<const QCheckBox*>(control);
}

// Where an option button's or check box's mark is drawn, in the button.
inline QRect optionMark(const QAbstractButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const bool radio = qobject_cast<const QRadioButton*>(&button) != nullptr;
    return button.style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator,
                                          &option, &button);
}

// An option's mark is less than three quarters of its caption's line high,
// or more than one and a half times that line.
inline bool optionMarkSmall(const QAbstractButton& button)
{
    return 4 * optionMark(button).height() < 3 * QFontMetrics(button.font()).height();
}
inline bool optionMarkLarge(const QAbstractButton& button)
{
    return 2 * optionMark(button).height() > 3 * QFontMetrics(button.font()).height();
}

// A frame drawn by the window itself (not a grid, a label or a group box)
// that holds controls.
inline bool plainFrame(const QWidget* widget)
{
    return widget && widget->metaObject() == &QFrame::staticMetaObject;
}

// The box of the pixels `widget` paints on a clear picture of its size,
// drawn alone (none of its children, no background of its window); empty
// where it paints nothing.
inline QRect paintedBox(const QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const_cast<QWidget&>(widget).render(&image, {}, {}, QWidget::RenderFlags());
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                box |= QRect(x, y, 1, 1);
    return box;
}

// A frame painted with `flags` and none of its controls.
inline QImage paintedWithoutControls(const QGroupBox& box, QWidget::RenderFlags flags)
{
    QImage image(box.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const_cast<QGroupBox&>(box).render(&image, {}, {}, flags);
    return image;
}

// A frame painted alone: its background, caption and border, none of its
// controls; clear where it paints nothing.
inline QImage frameAlone(const QGroupBox& box)
{
    return paintedWithoutControls(box, QWidget::RenderFlags());
}

// A frame as the window shows it without its controls: the window's
// background, and the frame painted on it.
inline QImage frameWithoutControls(const QGroupBox& box)
{
    return paintedWithoutControls(box, QWidget::DrawWindowBackground);
}

// The inside of a frame's border as the frame draws it: the frame painted
// alone, the border's top and bottom lines found where a column near the
// right edge, clear of the caption, first and last meets paint, and its
// sides where a row halfway between them does.
inline QRect drawnFrameInside(const QGroupBox& box)
{
    const QImage image = frameAlone(box);
    const int x = std::max(0, box.width() - 10);
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        if (qAlpha(image.pixel(x, y)) == 0)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
    }
    if (top < 0)
        return box.contentsRect();
    const int y = (top + bottom) / 2;
    int left = 0;
    int right = box.width() - 1;
    while (left < right && qAlpha(image.pixel(left, y)) == 0)
        ++left;
    while (right > left && qAlpha(image.pixel(right, y)) == 0)
        --right;
    return QRect(QPoint(left + 1, top + 1), QPoint(right - 1, bottom - 1));
}

// The area a control holds its own controls in: a frame's inside its
// border and below its caption, or the whole of any other container.
inline QRect innerArea(const QWidget& container)
{
    if (const auto* box = qobject_cast<const QGroupBox*>(&container))
        return drawnFrameInside(*box);
    if (plainFrame(&container))
        return container.contentsRect();
    return container.rect();
}

inline bool groupBoxCut(const QGroupBox& box)
{
    if (box.title().isEmpty())
        return false;
    const int frame = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &box);
    return QFontMetrics(box.font()).horizontalAdvance(shownCaption(box.title())) + 4 * frame > box.width();
}

// The text area of an entry box: the box less its frame and the two pixels
// the box keeps clear on either side of its text, and a pixel for the
// cursor.
inline bool lineEditCut(const QLineEdit& box)
{
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    const QRect room = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    const QMargins margins = box.textMargins();
    const int width = room.width() - margins.left() - margins.right() - 2 * 2 - 1;
    return QFontMetrics(box.font()).horizontalAdvance(box.text()) > width;
}

inline QString describe(const QWidget& widget, const QString& text)
{
    return widget.objectName() + QStringLiteral(": ") + text;
}

// The area the window lays its controls on: a main window's central
// widget, or the window itself.
inline const QWidget& innerAreaOf(const QWidget& window)
{
    if (const auto* main = qobject_cast<const QMainWindow*>(&window); main && main->centralWidget())
        return *main->centralWidget();
    return window;
}

// A control the window places itself: one standing in its inner area or
// in a frame.
inline bool placedControl(const QWidget& window, const QWidget* control)
{
    const QWidget* parent = control->parentWidget();
    return parent
           && (qobject_cast<const QGroupBox*>(parent) || plainFrame(parent) || parent == &window
               || parent == &innerAreaOf(window) || parent->parentWidget() == &window);
}

// `rect` of `control` in `area`'s coordinates.
inline QRect mapped(const QWidget* control, const QRect& rect, const QWidget& area)
{
    return QRect(area.mapFromGlobal(control->mapToGlobal(rect.topLeft())), rect.size());
}

// Where a control's text is drawn, in the control: a label's text as its
// alignment sets it in its room, an option's caption beside its mark, a
// frame's caption, a button's caption in its middle and an entry box's text
// in its room. Empty for a control that shows no text.
inline QRect shownTextRect(const QWidget& control)
{
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
            return {};
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                          -label->margin());
        const QFontMetrics metrics(label->font());
        const QString text = label->buddy() ? shownCaption(label->text()) : label->text();
        if (label->wordWrap())
            return metrics.boundingRect(room, int(label->alignment()) | Qt::TextWordWrap, text);
        return QStyle::alignedRect(label->layoutDirection(), label->alignment(), textSize(metrics, text), room);
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control); button && isOption(button)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room = button->style()->subElementRect(
            qobject_cast<const QRadioButton*>(button) ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents,
            &option, button);
        const QSize text = textSize(QFontMetrics(button->font()), shownCaption(button->text()));
        return QStyle::alignedRect(button->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, text, room);
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(&control)) {
        if (box->title().isEmpty())
            return {};
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    }
    if (const auto* push = qobject_cast<const QPushButton*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = push->text();
        const QRect room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
        const QSize text = textSize(QFontMetrics(push->font()), shownCaption(push->text()));
        return QStyle::alignedRect(push->layoutDirection(), Qt::AlignCenter, text, room);
    }
    if (const auto* entry = qobject_cast<const QLineEdit*>(&control); entry && !entry->text().isEmpty()) {
        QStyleOptionFrame option;
        option.initFrom(entry);
        option.lineWidth = entry->hasFrame() ? entry->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, entry) : 0;
        const QRect room = entry->style()->subElementRect(QStyle::SE_LineEditContents, &option, entry);
        const QSize text = textSize(QFontMetrics(entry->font()), entry->text());
        return QStyle::alignedRect(entry->layoutDirection(), entry->alignment(), text, room);
    }
    return {};
}

// The text of `control` stands within two pixels of the inner area's edge.
inline bool textAtEdge(const QWidget& window, const QWidget& control)
{
    const QRect text = shownTextRect(control);
    if (text.isEmpty())
        return false;
    const QWidget& area = innerAreaOf(window);
    const QRect shown = mapped(&control, text, area);
    constexpr int kClearance = 2;
    return shown.left() <= kClearance || shown.top() <= kClearance
           || area.width() - 1 - shown.right() <= kClearance || area.height() - 1 - shown.bottom() <= kClearance;
}

// Whether a frame the control (an option) stands in paints its background
// over `other`, standing above it among the controls of one parent.
inline bool coveredByFrameOf(const QWidget& control, const QWidget& other, const QWidget& area)
{
    for (const QWidget* frame = control.parentWidget(); frame && frame != &area; frame = frame->parentWidget()) {
        const QWidget* parent = frame->parentWidget();
        if (frame->autoFillBackground() && parent && parent == other.parentWidget()
            && parent->children().indexOf(frame) > parent->children().indexOf(&other))
            return true;
    }
    return false;
}

// What an option's mark runs into: the border or caption of a frame it
// stands in, or another control of the window, as "... crosses ...".
inline QStringList markCrossings(const QWidget& window, const QAbstractButton& option)
{
    const QWidget& area = innerAreaOf(window);
    const QRect mark = mapped(&option, optionMark(option), area);
    QStringList crossings;
    for (const QWidget* frame = option.parentWidget(); frame && frame != &area; frame = frame->parentWidget()) {
        if (!mapped(frame, innerArea(*frame), area).contains(mark))
            crossings << describe(option, QStringLiteral("mark crosses the border or caption of ")
                                              + frame->objectName());
    }
    for (const QWidget* other : window.findChildren<QWidget*>()) {
        if (other == &option || !other->isVisibleTo(&window) || other->isWindow() || !placedControl(window, other)
            || other->isAncestorOf(&option) || coveredByFrameOf(option, *other, area))
            continue;
        if (mapped(other, other->rect(), area).intersects(mark))
            crossings << describe(option, QStringLiteral("mark crosses ") + other->objectName());
    }
    return crossings;
}

// An option's mark that stands inside its frame but closer under the
// frame's top line than a sixth of the option's line of text, as "... close
// under the line of ...": the line seems to run along the mark's top.
inline QStringList markUnderFrameLine(const QAbstractButton& option)
{
    const auto* frame = qobject_cast<const QGroupBox*>(option.parentWidget());
    if (!frame)
        return {};
    const int gap = optionMark(option).translated(option.pos()).top() - drawnFrameInside(*frame).top();
    const int needed = std::max(1, QFontMetrics(option.font()).height() / 6);
    if (gap < 0 || gap >= needed)
        return {};
    return {describe(option, QStringLiteral("mark close under the line of ") + frame->objectName())};
}

// The options of `frame` whose mark or caption, as they paint them, stand
// closer than `clearance` pixels to a line of the frame's border, as
// OptionsCloseToFrameLines lists them.
inline QStringList optionsCloseToLines(const QGroupBox& frame, int clearance)
{
    const QRect inside = drawnFrameInside(frame);
    QStringList close;
    for (const QAbstractButton* option : frame.findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        if (!isOption(option) || !option->isVisibleTo(&frame))
            continue;
        const QRect painted = paintedBox(*option).translated(option->pos());
        if (painted.isEmpty())
            continue;
        const struct {
            const char* line;
            int gap;
        } gaps[] = {
            {"the line under the caption", painted.top() - inside.top()},
            {"the foot", inside.bottom() - painted.bottom()},
            {"the left side", painted.left() - inside.left()},
            {"the right side", inside.right() - painted.right()},
        };
        for (const auto& g : gaps)
            if (g.gap < clearance)
                close << describe(*option, QStringLiteral("%1 pixels clear of %2 of %3")
                                               .arg(g.gap)
                                               .arg(QLatin1String(g.line), frame.objectName()));
    }
    return close;
}

// Where the text of `control` shows, in `area`'s coordinates: its place
// (shownTextRect) within the control, which clips it. Empty for a control
// that shows no text.
inline QRect shownTextIn(const QWidget& control, const QWidget& area)
{
    const QRect text = shownTextRect(control) & control.rect();
    return text.isEmpty() ? QRect() : mapped(&control, text, area);
}

// Whether `first` and `second` can hide one another: neither holds the
// other, and no frame that holds one covers the other.
inline bool canOverlap(const QWidget& first, const QWidget& second, const QWidget& area)
{
    return !first.isAncestorOf(&second) && !second.isAncestorOf(&first) && !coveredByFrameOf(first, second, area)
           && !coveredByFrameOf(second, first, area);
}

// The texts of the window drawn over one another or over a grid or a
// button, as "... text over the text of ..." and "... text over ...": a
// long name laid across a label beside it, a table run down over the
// label under it. A control's text is not compared with the controls it
// holds or stands in, nor with a control that a frame holding it covers.
inline QStringList textsOverTexts(const QWidget& window)
{
    const QWidget& area = innerAreaOf(window);
    QList<std::pair<const QWidget*, QRect>> texts;
    QList<const QWidget*> solids;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&window) || control->isWindow())
            continue;
        if (const QRect shown = shownTextIn(*control, area); !shown.isEmpty())
            texts.append({control, shown});
        if (qobject_cast<const FlexGrid*>(control) || qobject_cast<const QPushButton*>(control))
            solids << control;
    }
    QStringList over;
    for (qsizetype a = 0; a < texts.size(); ++a) {
        const auto& [first, text] = texts[a];
        for (qsizetype b = a + 1; b < texts.size(); ++b)
            if (canOverlap(*first, *texts[b].first, area) && text.intersects(texts[b].second))
                over << describe(*first, QStringLiteral("text over the text of ") + texts[b].first->objectName());
        for (const QWidget* solid : solids)
            if (solid != first && canOverlap(*first, *solid, area) && text.intersects(mapped(solid, solid->rect(), area)))
                over << describe(*first, QStringLiteral("text over ") + solid->objectName());
    }
    return over;
}

// The checks of the texts and marks of one control, as CutTexts lists them.
inline QStringList controlCut(const QWidget& window, const QWidget* control)
{
    QStringList cut;
    const auto* push = qobject_cast<const QPushButton*>(control);
    const auto* option = isOption(control) ? qobject_cast<const QAbstractButton*>(control) : nullptr;
    if (const auto* label = qobject_cast<const QLabel*>(control); label && labelCut(*label))
        cut << describe(*label, label->text());
    else if (push && pushButtonCut(*push))
        cut << describe(*push, push->text());
    else if (option && optionCut(*option))
        cut << describe(*option, option->text());
    else if (const auto* box = qobject_cast<const QGroupBox*>(control); box && groupBoxCut(*box))
        cut << describe(*box, box->title());
    else if (const auto* entry = qobject_cast<const QLineEdit*>(control);
             entry && !qobject_cast<const FlexGrid*>(control->parentWidget()) && lineEditCut(*entry))
        cut << describe(*entry, entry->text());
    if (option && optionMarkSmall(*option))
        cut << describe(*option, QStringLiteral("mark small beside its caption"));
    if (option && optionMarkLarge(*option))
        cut << describe(*option, QStringLiteral("mark large beside its caption"));
    if (option)
        cut << markCrossings(window, *option) << markUnderFrameLine(*option);
    if (const auto* box = qobject_cast<const QGroupBox*>(control))
        cut << optionsCloseToLines(*box, kLineClearance);
    if (const auto* grid = qobject_cast<const FlexGrid*>(control))
        for (const QString& cell : CutOffCells(*grid, grid->Cols()))
            cut << describe(*grid, cell);
    if (placedControl(window, control) && textAtEdge(window, *control))
        cut << describe(*control, QStringLiteral("text at the window's edge"));
    // Frames and the window's inner area hold their controls whole.
    const QWidget* parent = control->parentWidget();
    if (placedControl(window, control) && !qobject_cast<const FlexGrid*>(control)
        && !parent->rect().contains(control->geometry())
        && (qobject_cast<const QLabel*>(control) || qobject_cast<const QAbstractButton*>(control)
            || qobject_cast<const QLineEdit*>(control) || qobject_cast<const QGroupBox*>(control)
            || plainFrame(control)))
        cut << describe(*control, QStringLiteral("past its frame"));
    return cut;
}

}  // namespace cuttexts

// The texts `window` shows cut off, as "control: text"; the texts drawn
// over one another, as "control: text over the text of other"; the options whose
// marks are out of proportion to their captions, run into a frame's
// border or caption or another control or stand close under a frame's top
// line or close to any line of it; the texts at the window's edge; and
// the controls that reach past their frame or window, as "control: past
// its frame".
inline QStringList CutTexts(const QWidget& window)
{
    QStringList cut;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (control->isVisibleTo(&window) && !control->isWindow())
            cut << cuttexts::controlCut(window, control);
    }
    return cut << cuttexts::textsOverTexts(window);
}

// The options of `frame` whose mark or caption, as they paint them, stand
// closer than `clearance` pixels to a line of the frame's border drawn
// beside them, the line under its caption, its foot or a side, as "...: 1
// pixels clear of the foot of ...": a line that runs along a mark or a
// caption's letters seems to cut them. CutTexts lists them too.
inline QStringList OptionsCloseToFrameLines(const QGroupBox& frame, int clearance = cuttexts::kLineClearance)
{
    return cuttexts::optionsCloseToLines(frame, clearance);
}
