#include "tests/programs/tesselin/tesselintest.h"

#include "platform/updown.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

TesselinTest::~TesselinTest()
{
    program.reset();
    settle();
}

SettingsStore& TesselinTest::store()
{
    if (!store_)
        store_ = std::make_unique<SettingsStore>(QStringLiteral("Tesselin_Setup"));
    return *store_;
}

Form1* TesselinTest::start()
{
    store_.reset();  // what the test wrote is on disk for the program to read
    program = std::make_unique<TesselinProgram>();
    program->shell.endProgram = [this] { ended = true; };
    Main(*program, QCoreApplication::applicationDirPath());
    form = program->form1;
    settle();
    return form;
}

void TesselinTest::settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TesselinTest::typeInto(QLineEdit* box, const QString& text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, text);
}

void TesselinTest::answerFactor(int levels, const QString& name)
{
    typeInto(form->Text2, QString::number(levels));
    if (!name.isEmpty())
        typeInto(form->Text3, name);
    QTest::mouseClick(form->Command1, Qt::LeftButton);
}

void TesselinTest::answerDesign(const QList<int>& levels, const QStringList& names)
{
    typeInto(form->Text1, QString::number(levels.size()));
    for (int f = 0; f < levels.size(); ++f)
        answerFactor(levels[f], names.value(f));
}
