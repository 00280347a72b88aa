// The design window's own events: resize and right-click help; selecting
// options from statements; showing the window.

#include "programs/tesselin/designwindow.h"

#include "common/shell/shell.h"
#include "programs/tesselin/engine/state.h"
#include "common/shell/optionframes.h"
#include "programs/tesselin/tesselinstartwindow.h"
#include "programs/tesselin/tesselinprogram.h"

#include <QEvent>
#include <QRadioButton>
#include <QSignalBlocker>

namespace tesselin {

void DesignWindow::onResized()
{
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(QStringLiteral("Arial"));
}

bool DesignWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == centralWidget())
        onResized();
    else if (showHelpTopicOnRightClick(watched, event))
        return true;  // the frame around the option shows no topic of its own
    return QMainWindow::eventFilter(watched, event);
}

void DesignWindow::Select(QRadioButton* option)
{
    if (!option->isChecked()) {
        option->setChecked(true);
        return;
    }
    // Already selected: run its handler as a new selection would.
    Q_EMIT option->toggled(true);
}

void DesignWindow::Deselect(QRadioButton* option)
{
    DeselectOption(option);
}

void DesignWindow::unloadSelf()
{
    shell_.windows.unload(this);
}

DesignWindow* ShowDesignWindow(TesselinProgram& program)
{
    DesignWindow* form = program.shell.windows.find<DesignWindow>();
    if (!form)
        form = new DesignWindow(program);
    form->show();
    form->raise();
    form->activateWindow();
    return form;
}

}  // namespace tesselin
