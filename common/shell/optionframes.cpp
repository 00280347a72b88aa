/*
 * Builds frames and option buttons and adjusts their colours, state and captions. MakeOption puts
 * each button into a QButtonGroup owned by its frame and found again by the array's name, so
 * exclusiveness follows the array and not the parent widget. KeepTextColour has to run after a
 * frame's options are made, since it recolours the children it finds then.
 */
#include "common/shell/optionframes.h"

#include "common/shell/formevents.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

const QColor kFrameCaptionColour{255, 0, 0};
const QColor kOptionTextColour{0, 0, 0};

// The group of the options of `array` in `frame`, made with its first
// option.
QButtonGroup* arrayGroup(QWidget* frame, const char* array)
{
    const QString name = QLatin1String(array);
    // Direct children only: a frame nested inside may hold a group of the same name, which must
    // stay separate.
    auto* group = frame->findChild<QButtonGroup*>(name, Qt::FindDirectChildrenOnly);
    if (!group) {
        group = new QButtonGroup(frame);
        group->setObjectName(name);
    }
    return group;
}

}  // namespace

void SetEnabledTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    // Inactive is set too, or the text would change colour when the window loses the focus.
    // Disabled is left out on purpose.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, colour);
    widget->setPalette(palette);
}

QRadioButton* MakeOption(QWidget* frame, const QString& caption, const char* array, int index,
                         bool textOnLeft)
{
    auto* button = new QRadioButton(caption, frame);
    button->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index));
    if (textOnLeft)
        button->setLayoutDirection(Qt::RightToLeft);
    // The index becomes the button's id in the group.
    arrayGroup(frame, array)->addButton(button, index);
    return button;
}

QGroupBox* MakeFrame(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = Named(new QGroupBox(caption, parent), name);
    SetEnabledTextColour(box, kFrameCaptionColour);
    return box;
}

// Children inherit the frame's red through its palette, so each needs a colour of its own.
void KeepTextColour(QGroupBox* box)
{
    for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        SetEnabledTextColour(child, kOptionTextColour);
}

void DeselectOption(QRadioButton* option)
{
    // Holds back the option's toggled signal until the method returns, by either path.
    const QSignalBlocker blocker(option);
    QButtonGroup* group = option->group();
    if (!group) {
        // Without a group, auto-exclusiveness among sibling buttons keeps the chosen one on in the
        // same way.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
        return;
    }
    // An exclusive group keeps its chosen option on; for a moment it is not.
    const bool exclusive = group->exclusive();
    group->setExclusive(false);
    option->setChecked(false);
    group->setExclusive(exclusive);
}

// Fills lines greedily: with room for 70 pixels, words of 50 and 55 go on two lines. A word wider
// than the room keeps a line to itself, unbroken. Pass the original caption each time, since line
// breaks already in it are not removed.
void WrapOptionCaption(QRadioButton* option, const QString& caption)
{
    QStyleOptionButton style;
    style.initFrom(option);
    const int room = option->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, option).width();
    const QFontMetrics metrics(option->font());
    QStringList lines;
    for (const QString& word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() && metrics.horizontalAdvance(lines.last() + QLatin1Char(' ') + word) <= room)
            lines.last() += QLatin1Char(' ') + word;
        else
            lines << word;
    }
    option->setText(lines.join(QLatin1Char('\n')));
}
