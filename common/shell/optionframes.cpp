#include "common/shell/optionframes.h"

#include "common/shell/formevents.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

const QColor kFrameCaptionColour{255, 0, 0};

}  // namespace

QRadioButton* MakeOption(QWidget* frame, const QString& caption, const char* array, int index,
                         bool textOnLeft)
{
    auto* button = new QRadioButton(caption, frame);
    button->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index));
    if (textOnLeft)
        button->setLayoutDirection(Qt::RightToLeft);
    return button;
}

QGroupBox* MakeFrame(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = Named(new QGroupBox(caption, parent), name);
    QPalette palette = box->palette();
    palette.setColor(QPalette::WindowText, kFrameCaptionColour);
    box->setPalette(palette);
    return box;
}

void KeepTextColour(QGroupBox* box)
{
    for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QPalette palette = child->palette();
        palette.setColor(QPalette::WindowText, QColor(0, 0, 0));
        child->setPalette(palette);
    }
}

void DeselectOption(QRadioButton* option)
{
    const QSignalBlocker blocker(option);
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
}
