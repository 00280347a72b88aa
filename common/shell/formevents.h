#pragma once
// The window events every window of the shell handles alike: activation
// (which ends a window's loading for the layout), Alt+F4, which reaches the
// window before any of its controls and ends the program, the close box,
// which does what the window's kind of close asks for, and the entry box
// that takes the focus as the window opens, which comes up with its text
// selected.

#include <QObject>

#include <functional>

class QCloseEvent;
class QLabel;
class QMainWindow;
class QWidget;
class Shell;

// What the close box of a loaded window does. Once the program has unloaded
// a window its close always goes through.
enum class CloseBox {
    EndsProgram,          // the exit routine; the window stays when the user cancels it
    RunsCancel,           // the window's cancel command, which unloads it or keeps it
    ClosesAndRunsCancel,  // the window closes and its cancel command runs
    Unloads,              // the window is unloaded; the next opening loads it again
};

class FormEvents : public QObject {
public:
    // Watches `window` and every control it holds now, so it is made once
    // the controls and menus exist. `cancel` is the window's cancel command
    // for the close boxes that run it. `activate` runs when the window is
    // activated and once after each time it is shown; by default it marks
    // the loading as over. An activation still waiting when the window is
    // hidden (as unloading does) or deleted never runs: by then the program
    // it would reach into may be gone.
    FormEvents(QWidget* window, Shell& shell, CloseBox closeBox, std::function<void()> cancel = {},
               std::function<void()> activate = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void close(QCloseEvent* event);
    void focusOnOpening(QObject* control, Qt::FocusReason reason);

    QWidget* window_;
    Shell& shell_;
    CloseBox closeBox_;
    std::function<void()> cancel_;
    std::function<void()> activate_;
    // The context of the activations that wait for the window's showing to
    // be done; deleting it cancels them.
    QObject* pendingActivations_;
    // Shown, and no control has taken the focus since.
    bool opening_ = false;
};

// Ends the program at the user's request from any window: Alt+F4 and the
// Exit items. The exit routine may give the user the chance to cancel.
void RunExitRoutine(Shell& shell);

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

// The label named "Instructions" that tells the user what to do in a
// window: its text wraps and starts at the top left.
QLabel* MakeInstructionsLabel(QWidget* area);
