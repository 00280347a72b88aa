#pragma once
// The option buttons of the transformation windows, which come in control
// arrays: each is named "Array(index)" as designed and is exclusive within
// its frame.

#include <QString>

class QRadioButton;
class QWidget;

namespace tesselin {

QRadioButton* ArrayOption(QWidget* frame, const QString& caption, const char* array, int index);

}  // namespace tesselin
