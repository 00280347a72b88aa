#pragma once
// Shows a window modally to the whole program and returns once it is
// hidden or gone: the plot dialogs that have menus of their own are main
// windows, which Qt runs without a modal loop of their own.

class QWidget;

void ShowModally(QWidget* window);
