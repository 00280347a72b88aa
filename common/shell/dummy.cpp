#include "common/shell/dummy.h"

#include <QLabel>
#include <QLineEdit>

Dummy::Dummy() : Picture1(new QLabel(this)), Text3(new QLineEdit(this))
{
    setObjectName(QStringLiteral("Dummy"));
    setWindowTitle(QStringLiteral("Dummy Form"));
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Text3->setObjectName(QStringLiteral("Text3"));
    Picture1->hide();
    Text3->hide();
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
