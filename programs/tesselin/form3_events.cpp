// The design window's own events: resize and right-click help; selecting
// options from statements; showing the window.

#include "programs/tesselin/form3.h"

#include "common/shell/shell.h"
#include "programs/tesselin/engine/state.h"
#include "common/shell/optionframes.h"
#include "programs/tesselin/form1.h"
#include "programs/tesselin/tesselinprogram.h"

#include <QRadioButton>
#include <QSignalBlocker>

namespace tesselin {

void Form3::Form_Resize()
{
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(QStringLiteral("Arial"));
    recordResidualPlaces();
}

bool Form3::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == centralWidget())
        Form_Resize();
    else if (showHelpTopicOnRightClick(watched, event))
        return true;  // the frame around the option shows no topic of its own
    return QMainWindow::eventFilter(watched, event);
}

void Form3::Select(QRadioButton* option)
{
    if (!option->isChecked()) {
        option->setChecked(true);
        return;
    }
    // Already selected: run its handler as a new selection would.
    Q_EMIT option->toggled(true);
}

void Form3::Deselect(QRadioButton* option)
{
    DeselectOption(option);
}

void Form3::unloadSelf()
{
    shell_.windows.unload(this);
}

Form3* ShowDesignWindow(TesselinProgram& program)
{
    Form3* form = program.shell.windows.find<Form3>();
    if (!form)
        form = new Form3(program);
    form->show();
    form->raise();
    form->activateWindow();
    return form;
}

}  // namespace tesselin
