#pragma once
// A Darrowin run for a window test: settings in a sandbox, the scripted
// prompter answering every box, and the program started as from its
// executable, with the help file beside the test.

#include "common/dataentry/datagridwindow.h"
#include "platform/flexgrid.h"
#include "platform/prompter.h"
#include "platform/scriptedprompter.h"
#include "platform/settingsstore.h"
#include "programs/darrowin/darrowinprogram.h"
#include "programs/darrowin/shell/darrowinstartwindow.h"
#include "tests/support/gridkeys.h"
#include "tests/support/groupsstartdriver.h"
#include "tests/support/programtest.h"
#include "tests/support/testedprogram.h"
#include "tests/support/sandbox.h"
#include "tests/support/startwindowdriver.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

using TestedDarrowin = TestedProgram<darrowin::DarrowinProgram>;

class DarrowinTest : public ProgramTest<darrowin::DarrowinProgram, darrowin::DarrowinStartWindow, darrowin::Main> {
protected:
    DarrowinTest() : ProgramTest(QStringLiteral("Darrowin_Setup")) {}

    void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void answer(int value) { groupsdriver::AnswerSize(form, value); }
    // Answers the questions for groups of `sizes`: equal sizes when all
    // are the same and `equal` is set, labels when `names` are given.
    void answerDesign(const QList<int>& sizes, bool equal, const QStringList& names = {})
    {
        if (!form)
            start();
        startwindowdriver::TypeInto(form->countBox, QString::number(sizes.size()));
        groupsdriver::AnswerGroups(form, sizes, equal, names);
    }
    DataGridWindow* openGrid(const QList<int>& sizes, bool equal, const QStringList& names = {})
    {
        answerDesign(sizes, equal, names);
        click(form->proceedButton);
        startwindowdriver::Settle();
        return program->dataEntry.dataGridWindow();
    }
    GroupDesign& groups() { return program->groups; }
};
