#pragma once
// The window events every window of the shell handles alike: activation
// (which ends a window's loading for the layout), and Alt+F4, which reaches
// the window before any of its controls and ends the program.

#include <QObject>

#include <functional>

class QWidget;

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

// Gives a control the object name its row in the window's table of
// designed positions uses.
template <class T>
T* Named(T* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}
