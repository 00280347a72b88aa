#include "common/shell/formevents.h"

#include "common/shell/exitroutine.h"
#include "common/shell/shell.h"
#include "common/shell/windowregistry.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTimer>
#include <QWidget>

namespace {

// The close box of a window whose closing ends the program: the exit
// routine runs, and when the user cancels it at the save question (the
// window is still loaded) the window stays on the screen.
void CloseEndsProgram(Shell& shell, QWidget* window, QCloseEvent* event)
{
    RunExitRoutine(shell);
    if (shell.windows.isLoaded(window))
        event->ignore();
    else
        event->accept();
}

}  // namespace

FormEvents::FormEvents(QWidget* window, Shell& shell, CloseBox closeBox, std::function<void()> cancel,
                       std::function<void()> activate)
    : QObject(window),
      window_(window),
      shell_(shell),
      closeBox_(closeBox),
      cancel_(std::move(cancel)),
      activate_(std::move(activate)),
      pendingActivations_(new QObject(this))
{
    Q_ASSERT(cancel_ || (closeBox != CloseBox::RunsCancel && closeBox != CloseBox::ClosesAndRunsCancel));
    if (!activate_)
        activate_ = [this] { shell_.layout.LoadingForm = false; };
    window->installEventFilter(this);
    for (QWidget* control : window->findChildren<QWidget*>())
        control->installEventFilter(this);
}

bool FormEvents::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        // The activation the system delivers late, once the window has been
        // hidden or unloaded, is not the window's.
        if (watched == window_ && window_->isVisible())
            activate_();
        break;
    case QEvent::Show:
        // Activation may not come (another window keeps the focus); the
        // window counts as active once the events of its showing are done.
        if (watched == window_) {
            opening_ = true;
            QTimer::singleShot(0, pendingActivations_, activate_);
        }
        break;
    case QEvent::FocusIn:
        if (opening_ && watched != window_)
            focusOnOpening(watched, static_cast<QFocusEvent*>(event)->reason());
        break;
    case QEvent::Hide:
        if (watched == window_) {
            delete pendingActivations_;
            pendingActivations_ = new QObject(this);
        }
        break;
    case QEvent::KeyPress:
        if (IsAltF4(static_cast<QKeyEvent*>(event))) {
            RunExitRoutine(shell_);
            return true;
        }
        break;
    case QEvent::Close:
        if (watched == window_) {
            close(static_cast<QCloseEvent*>(event));
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

// The box the window's opening gives the focus comes up with its text
// selected, so that a number typed there takes the place of the one it
// shows rather than joining it (5 typed over 2 is 5, not 25). The focus
// coming back from a message box, or moved by the program or the user,
// leaves the box as it was.
void FormEvents::focusOnOpening(QObject* control, Qt::FocusReason reason)
{
    opening_ = false;
    auto* box = qobject_cast<QLineEdit*>(control);
    if (box && reason == Qt::ActiveWindowFocusReason && !box->isReadOnly())
        box->selectAll();
}

void FormEvents::close(QCloseEvent* event)
{
    if (!shell_.windows.isLoaded(window_)) {
        event->accept();
        return;
    }
    switch (closeBox_) {
    case CloseBox::EndsProgram:
        CloseEndsProgram(shell_, window_, event);
        break;
    case CloseBox::RunsCancel:
        event->ignore();
        cancel_();
        break;
    case CloseBox::ClosesAndRunsCancel:
        event->accept();
        cancel_();
        break;
    case CloseBox::Unloads:
        event->accept();
        shell_.windows.unload(window_);
        break;
    }
}

void RunExitRoutine(Shell& shell)
{
    shell.flags.ExitRequested = true;
    ExitProgram(shell);
}

QWidget* MakeInnerArea(QMainWindow* window)
{
    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("InnerArea"));
    window->setCentralWidget(area);
    return area;
}

QLabel* MakeInstructionsLabel(QWidget* area)
{
    auto* label = Named(new QLabel(area), "Instructions");
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}
