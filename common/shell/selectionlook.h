#pragma once
// The look of the selection dialogs: no close, minimize or maximize box,
// a light yellow background, bold captions.

class QWidget;

void SetSelectionDialogLook(QWidget* window);
