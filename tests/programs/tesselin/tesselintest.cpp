/*
 * Starts the program for a window test and plays the user at its windows, mostly through
 * startwindowdriver. start() sets program and form, which the answers and window look-ups need, so
 * it comes before them.
 */
#include "tests/programs/tesselin/tesselintest.h"

#include "common/plot/pairselectiondialog.h"
#include "common/plot/yaxismodedialog.h"
#include "platform/updown.h"
#include "tests/support/startwindowdriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace tesselin {

TesselinTest::~TesselinTest()
{
    // Destroyed and settled here, while the prompter and the sandbox still exist for events posted
    // on the way out.
    program.reset();
    settle();
}

SettingsStore& TesselinTest::store()
{
    // Made on first use, and again if a test asks for it after start() has let it go.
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

void TesselinTest::choosePlotsOfAllPairsBetween(const QString& lower, const QString& upper)
{
    // Call this before the command that plots: its modal dialogs hold up the test until these
    // handlers answer them.
    whenShown<PairSelectionDialog>([](PairSelectionDialog* dialog) {
        dialog->choiceList->item(0)->setSelected(true);  // all pairs
        dialog->OKButton->click();
    });
    whenShown<YAxisModeDialog>([](YAxisModeDialog* dialog) {
        dialog->rangeMethodOptions[2]->click();
        dialog->GraphButton->click();
    });
    prompts.answerInput(lower);
    prompts.answerInput(upper);
}

}  // namespace tesselin
