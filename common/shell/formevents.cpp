#include "common/shell/formevents.h"

#include "common/shell/exitroutine.h"
#include "common/shell/shell.h"
#include "common/shell/windowregistry.h"

#include <QCloseEvent>
#include <QMainWindow>

#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

FormEvents::FormEvents(QWidget* window, std::function<void()> activate,
                       std::function<void()> altF4)
    : QObject(window), window_(window), activate_(std::move(activate)), altF4_(std::move(altF4))
{
    window->installEventFilter(this);
    for (QWidget* control : window->findChildren<QWidget*>())
        control->installEventFilter(this);
}

bool FormEvents::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        if (watched == window_)
            activate_();
        break;
    case QEvent::Show:
        // Activation may not come (another window keeps the focus); the
        // window counts as active once the events of its showing are done.
        if (watched == window_)
            QTimer::singleShot(0, window_, activate_);
        break;
    case QEvent::KeyPress:
        if (IsAltF4(static_cast<QKeyEvent*>(event))) {
            altF4_();
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

void CloseEndsProgram(Shell& shell, QWidget* window, QCloseEvent* event)
{
    shell.flags.ExitRequested = true;
    ExitProgram(shell);
    if (shell.windows.isLoaded(window))
        event->ignore();
    else
        event->accept();
}

QWidget* MakeInnerArea(QMainWindow* window)
{
    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("InnerArea"));
    window->setCentralWidget(area);
    return area;
}
