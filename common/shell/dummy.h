#pragma once
// The hidden helper window, loaded at start-up and unloaded last, never
// shown. It holds what every window shares: the common dialog for file and
// printer dialogs, a hidden picture box for window pictures, a hidden text
// box for conversations with the word processor, and the program's icon.

#include "platform/commondialog.h"

#include <QWidget>

class QLabel;
class QLineEdit;

class Dummy : public QWidget {
    Q_OBJECT
public:
    Dummy();

    CommonDialog CMDialog1;
    QLabel* Picture1;
    QLineEdit* Text3;
};
