#pragma once
// Frames of option buttons as the design windows show them: a frame with a
// red caption over options in the window's colour, and option buttons
// named like the designed control arrays ("AnovType(0)").

#include <QString>

class QGroupBox;
class QRadioButton;
class QWidget;

// An option button of the control array `array` at `index`, its caption
// on its left when `textOnLeft`.
QRadioButton* MakeOption(QWidget* frame, const QString& caption, const char* array, int index,
                         bool textOnLeft = false);

// A frame whose caption is red while its options keep the window's colour
// (once KeepTextColour has run over them).
QGroupBox* MakeFrame(QWidget* parent, const char* name, const QString& caption);

// Gives the frame's own controls black text under its red caption.
void KeepTextColour(QGroupBox* box);

// Turns an option off without running anything, so that none of its
// array is on.
void DeselectOption(QRadioButton* option);
