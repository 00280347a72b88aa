#pragma once
// What a window shows cut off: every visible label, button, option, frame
// caption, entry box and grid cell whose text is wider (or, wrapped, taller)
// than the room its control gives it, every option whose mark is small
// beside its caption's line, and every control that reaches past the edge
// of the frame or window it stands in. Read from the controls' own fonts
// and the style's margins, as the screen draws them.

#include "platform/flexgrid.h"
#include "tests/support/largescreen.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

namespace cuttexts {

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

// An option button's or check box's mark, drawn at the style's size, is
// less than three quarters of its caption's line high.
inline bool optionMarkSmall(const QAbstractButton& button)
{
    const bool radio = qobject_cast<const QRadioButton*>(&button) != nullptr;
    const int mark = button.style()->pixelMetric(
        radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, nullptr, &button);
    return 4 * mark < 3 * QFontMetrics(button.font()).height();
}

// A frame drawn by the window itself (not a grid, a label or a group box)
// that holds controls.
inline bool plainFrame(const QWidget* widget)
{
    return widget && widget->metaObject() == &QFrame::staticMetaObject;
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

}  // namespace cuttexts

// The texts `window` shows cut off, as "control: text", and the controls
// that reach past their frame or window, as "control: past its frame".
inline QStringList CutTexts(const QWidget& window)
{
    using namespace cuttexts;
    QStringList cut;
    const QList<QWidget*> controls = window.findChildren<QWidget*>();
    for (const QWidget* control : controls) {
        if (!control->isVisibleTo(&window) || control->isWindow())
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(control); label && labelCut(*label))
            cut << describe(*label, label->text());
        else if (const auto* push = qobject_cast<const QPushButton*>(control); push && pushButtonCut(*push))
            cut << describe(*push, push->text());
        else if (const auto* button = qobject_cast<const QAbstractButton*>(control);
                 button && !push && (qobject_cast<const QRadioButton*>(button) || qobject_cast<const QCheckBox*>(button))
                 && optionCut(*button))
            cut << describe(*button, button->text());
        if (const auto* button = qobject_cast<const QAbstractButton*>(control);
            button && (qobject_cast<const QRadioButton*>(button) || qobject_cast<const QCheckBox*>(button))
            && optionMarkSmall(*button))
            cut << describe(*button, QStringLiteral("mark small beside its caption"));
        else if (const auto* box = qobject_cast<const QGroupBox*>(control); box && groupBoxCut(*box))
            cut << describe(*box, box->title());
        else if (const auto* entry = qobject_cast<const QLineEdit*>(control);
                 entry && !qobject_cast<const FlexGrid*>(control->parentWidget()) && lineEditCut(*entry))
            cut << describe(*entry, entry->text());
        if (const auto* grid = qobject_cast<const FlexGrid*>(control))
            for (const QString& cell : CutOffCells(*grid, grid->Cols()))
                cut << describe(*grid, cell);
        // Frames and the window's inner area hold their controls whole.
        const QWidget* parent = control->parentWidget();
        const bool placed = qobject_cast<const QGroupBox*>(parent) || plainFrame(parent) || parent == &window
                            || (parent && parent->parentWidget() == &window);
        if (placed && !qobject_cast<const FlexGrid*>(control) && !parent->rect().contains(control->geometry())
            && (qobject_cast<const QLabel*>(control) || qobject_cast<const QAbstractButton*>(control)
                || qobject_cast<const QLineEdit*>(control) || qobject_cast<const QGroupBox*>(control)
                || plainFrame(control)))
            cut << describe(*control, QStringLiteral("past its frame"));
    }
    return cut;
}
