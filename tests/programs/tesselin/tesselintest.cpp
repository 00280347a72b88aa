#include "tests/programs/tesselin/tesselintest.h"

#include "platform/updown.h"
#include "tests/support/startwindowdriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace tesselin {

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

TesselinStartWindow* TesselinTest::start()
{
    store_.reset();  // what the test wrote is on disk for the program to read
    program = std::make_unique<TestedTesselin>(ended);
    Main(*program, QCoreApplication::applicationDirPath());
    form = program->startWindow;
    settle();
    return form;
}

void TesselinTest::settle()
{
    startwindowdriver::Settle();
}

void TesselinTest::typeInto(QLineEdit* box, const QString& text)
{
    startwindowdriver::TypeInto(box, text);
}

void TesselinTest::answerFactor(int levels, const QString& name)
{
    startwindowdriver::AnswerFactor(form, levels, name);
}

void TesselinTest::answerDesign(const QList<int>& levels, const QStringList& names)
{
    startwindowdriver::AnswerDesign(form, levels, names);
}

}  // namespace tesselin
