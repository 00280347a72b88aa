/*
 * Creates the shared helper objects and keeps them hidden. onLoad gives the file dialogs a common
 * starting folder, clearFileNames empties the proposed names without touching the folders, and
 * wordTextBox hands out the same box at later calls.
 */
#include "common/shell/hiddenhelperwindow.h"

#include <QLabel>
#include <QLineEdit>

HiddenHelperWindow::HiddenHelperWindow(Shell& shell) : ProgramWindow(shell)
{
    setObjectName(QStringLiteral("HiddenHelperWindow"));
    setWindowTitle(QStringLiteral("Dummy Form"));
    createControls();
    finishLoading(&HiddenHelperWindow::connectEvents, &HiddenHelperWindow::onLoad, CloseBox::Unloads);
}

void HiddenHelperWindow::createControls()
{
    setCentralWidget(new QWidget(this));
    pictureBox = new QLabel(centralWidget());
    pictureBox->setObjectName(QStringLiteral("pictureBox"));
    // Without this the label would appear if the window were ever shown.
    pictureBox->hide();
}

QLineEdit* HiddenHelperWindow::wordTextBox()
{
    if (!wordTextBox_) {
        wordTextBox_ = new QLineEdit(centralWidget());
        wordTextBox_->setObjectName(QStringLiteral("wordTextBox"));
        wordTextBox_->hide();
    }
    return wordTextBox_;
}

void HiddenHelperWindow::onLoad()
{
    const QString documents = DocumentsFolder();
    for (CommonDialog& dialog : fileDialogs_)
        dialog.InitDir = documents;
}

void HiddenHelperWindow::clearFileNames()
{
    printerDialog.FileName.clear();
    for (CommonDialog& dialog : fileDialogs_)
        dialog.FileName.clear();
}
