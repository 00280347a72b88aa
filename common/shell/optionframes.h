#pragma once
// Frames of option buttons as the design windows show them: a frame with a
// red caption over options in the window's colour, and option buttons
// named like the designed control arrays ("AnovType(0)"). Each control
// array is one group of options: turning one on turns the others of its
// array off and leaves every other array alone, even where one frame sits
// inside another.

#include <QColor>
#include <QRadioButton>
#include <QString>

#include <array>

class QGroupBox;
class QWidget;

// An option button of the control array `array` at `index`, its caption
// on its left when `textOnLeft`. It joins the array's group of options in
// `frame`.
QRadioButton* MakeOption(QWidget* frame, const QString& caption, const char* array, int index,
                         bool textOnLeft = false);

// A frame whose caption is red while its options keep the window's colour
// (once KeepTextColour has run over them). Disabled, the frame and its
// options are drawn in the style's disabled colour.
QGroupBox* MakeFrame(QWidget* parent, const char* name, const QString& caption);

// Gives the frame's own controls black text under its red caption, and
// the style's disabled text while they are disabled.
void KeepTextColour(QGroupBox* box);

// Gives a control the text colour `colour` while it is enabled; disabled,
// it keeps the colour its parent passes down, the style's disabled text.
void SetEnabledTextColour(QWidget* widget, const QColor& colour);

// Runs the window's `handler` with an option's index whenever an option
// of the array is turned on, by the user or by the program.
template <class Window, size_t N>
void ConnectOptionArray(Window* window, const std::array<QRadioButton*, N>& options,
                        void (Window::*handler)(int))
{
    for (int i = 0; i < int(N); ++i)
        QObject::connect(options[size_t(i)], &QRadioButton::toggled, window,
                         [window, handler, i](bool on) {
                             if (on)
                                 (window->*handler)(i);
                         });
}

// Turns an option off without running anything, so that none of its
// array may be on.
void DeselectOption(QRadioButton* option);

// Gives an option button `caption` broken into lines at its blanks where
// it does not fit the room beside the button's indicator in its font, as
// option buttons of a designed height of two lines show a long caption
// ("Repeated-" over "measures"). Run again whenever the button's font or
// width changes.
void WrapOptionCaption(QRadioButton* option, const QString& caption);
