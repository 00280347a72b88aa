/*
 * Sets up a helper window whose picture label and text box are hidden, together with the file
 * dialogs the program shares. Loading points those dialogs at the documents folder, and clearing
 * the names later leaves that folder setting alone.
 */
#include "common/shell/dummy.h"

#include <QLabel>
#include <QLineEdit>

Dummy::Dummy(Shell& shell) : ProgramWindow(shell)
{
    setObjectName(QStringLiteral("Dummy"));
    setWindowTitle(QStringLiteral("Dummy Form"));
    createControls();
    finishLoading(&Dummy::connectEvents, &Dummy::Form_Load, CloseBox::Unloads);
}

void Dummy::createControls()
{
    setCentralWidget(new QWidget(this));
    Picture1 = new QLabel(centralWidget());
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->hide();
}

QLineEdit* Dummy::Text3()
{
    // Made at the first request and kept; the central widget owns it and deletes it.
    if (!text3_) {
        text3_ = new QLineEdit(centralWidget());
        text3_->setObjectName(QStringLiteral("Text3"));
        text3_->hide();
    }
    return text3_;
}

void Dummy::Form_Load()
{
    const QString documents = DocumentsFolder();
    for (CommonDialog& dialog : fileDialogs_)
        dialog.InitDir = documents;
}

void Dummy::clearFileNames()
{
    CMDialog1.FileName.clear();
    for (CommonDialog& dialog : fileDialogs_)
        dialog.FileName.clear();
}
