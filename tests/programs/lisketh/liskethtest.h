#pragma once
// A Lisketh run for a window test: settings in a sandbox, the scripted
// prompter answering every box, and the program started as from its
// executable, with the help file beside the test.

#include "common/dataentry/datagridwindow.h"
#include "platform/flexgrid.h"
#include "platform/prompter.h"
#include "platform/scriptedprompter.h"
#include "platform/settingsstore.h"
#include "programs/lisketh/liskethprogram.h"
#include "programs/lisketh/shell/liskethstartwindow.h"
#include "tests/support/gridkeys.h"
#include "tests/support/groupsstartdriver.h"
#include "tests/support/programtest.h"
#include "tests/support/sandbox.h"
#include "tests/support/startwindowdriver.h"
#include "tests/support/testedprogram.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

class LiskethTest : public ProgramTest<lisketh::LiskethProgram, lisketh::LiskethStartWindow, lisketh::Main> {
protected:
    LiskethTest() : ProgramTest(QStringLiteral("Lisketh_Setup")) {}

    void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void answer(int value) { groupsdriver::AnswerSize(form, value); }
    // Answers the questions of independent groups of `sizes` (equal sizes
    // when all are the same and `equal` is set), or of treatments with
    // `sizes[0]` subjects each, labelled when `names` are given; ends at
    // the confirmation.
    void answerDesign(bool repeated, const QList<int>& sizes, bool equal, const QStringList& names = {})
    {
        if (!form)
            start();
        click(form->designTypeAnswers[repeated ? 1 : 0]);
        startwindowdriver::TypeInto(form->countBox, QString::number(sizes.size()));
        groupsdriver::AnswerGroups(form, sizes, equal, names, !repeated);
    }
    DataGridWindow* openGrid(bool repeated, const QList<int>& sizes, bool equal, const QStringList& names = {})
    {
        answerDesign(repeated, sizes, equal, names);
        click(form->proceedButton);
        startwindowdriver::Settle();
        return program->dataEntry.dataGridWindow();
    }
    lisketh::LiskethProblem& current() { return program->current; }
};
