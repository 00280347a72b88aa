/*
 * Restyles one window's flags, background and font; call it before the window is shown, since
 * setting the flags hides one already visible.
 */
#include "common/shell/selectionlook.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

void SetSelectionDialogLook(QWidget* window)
{
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 224));
    window->setPalette(palette);
    QFont font = window->font();
    font.setBold(true);
    window->setFont(font);
}
