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
    Text3 = new QLineEdit(centralWidget());
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Text3->setObjectName(QStringLiteral("Text3"));
    Picture1->hide();
    Text3->hide();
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
