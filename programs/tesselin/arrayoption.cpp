/*
 * Builds a radio button as a child of its frame; array "Scale" with index 2 gives the object name
 * "Scale(2)".
 */
#include "programs/tesselin/arrayoption.h"

#include <QRadioButton>

namespace tesselin {

QRadioButton* ArrayOption(QWidget* frame, const QString& caption, const char* array, int index)
{
    auto* button = new QRadioButton(caption, frame);
    button->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index));
    button->setAutoExclusive(true);
    return button;
}

}  // namespace tesselin
