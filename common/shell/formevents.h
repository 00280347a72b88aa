#pragma once
// The window events every window of the shell handles alike: activation
// (which ends a window's loading for the layout), and Alt+F4, which reaches
// the window before any of its controls and ends the program.

#include <QObject>

#include <functional>

class QCloseEvent;
class QMainWindow;
class QWidget;
class Shell;

class FormEvents : public QObject {
public:
    // Watches `window` and every control it holds now. `activate` runs when
    // the window is activated and once after each time it is shown; `altF4`
    // when the user presses Alt+F4 anywhere in it (the key goes no further).
    FormEvents(QWidget* window, std::function<void()> activate, std::function<void()> altF4);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::function<void()> activate_;
    std::function<void()> altF4_;
};

// The close box of a window whose closing ends the program: the exit
// routine runs, and when the user cancels it at the save question (the
// window is still loaded) the window stays on the screen.
void CloseEndsProgram(Shell& shell, QWidget* window, QCloseEvent* event);

// The inner area of a main window, below its menu bar, named "InnerArea"
// for the layout.
QWidget* MakeInnerArea(QMainWindow* window);

// Gives a control the object name its row in the window's table of
// designed positions uses.
template <class T>
T* Named(T* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}
