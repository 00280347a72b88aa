/*
 * Sets and removes one wait cursor; busy_ keeps repeated calls from stacking or removing more, as
 * Qt stacks override cursors.
 */
#include "platform/guibusypointer.h"

#include <QApplication>
#include <QCursor>

void GuiBusyPointer::showBusy()
{
    if (busy_)
        return;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    busy_ = true;
}

void GuiBusyPointer::showDefault()
{
    if (!busy_)
        return;
    QApplication::restoreOverrideCursor();
    busy_ = false;
}
