#pragma once
// The user's way through a one-way start window's group questions, for the
// window tests of the one-way programs.

#include "common/dataentry/datagridwindow.h"
#include "common/shell/groupsstartwindow.h"
#include "platform/flexgrid.h"
#include "platform/scriptedprompter.h"
#include "tests/support/filebytes.h"
#include "tests/support/scorecolumn.h"
#include "tests/support/startwindowdriver.h"

#include <QRadioButton>

#include <gtest/gtest.h>

namespace groupsdriver {

// Types `value` into the size box and clicks OK.
inline void AnswerSize(GroupsStartWindow* form, int value)
{
    startwindowdriver::TypeInto(form->answerBox, QString::number(value));
    QTest::mouseClick(form->okButton, Qt::LeftButton);
}

// Once the number of groups is given: the sizes of `sizes` (equal sizes
// when all are the same and `equal` is set; one size for all when the
// window does not ask whether they are equal), then no labels, or the
// labels `names`. Ends at the confirmation.
inline void AnswerGroups(GroupsStartWindow* form, const QList<int>& sizes, bool equal,
                         const QStringList& names = {}, bool equalSizesAsked = true)
{
    if (equalSizesAsked)
        QTest::mouseClick(form->equalSizesAnswers[equal ? 0 : 1], Qt::LeftButton);
    if (equal || !equalSizesAsked) {
        AnswerSize(form, sizes[0]);
    } else {
        for (int n : sizes)
            AnswerSize(form, n);
    }
    if (names.isEmpty()) {
        QTest::mouseClick(form->okButton, Qt::LeftButton);
        return;
    }
    QTest::mouseClick(form->labelsAnswers[0], Qt::LeftButton);
    for (const QString& name : names) {
        startwindowdriver::TypeInto(form->nameBox, name);
        QTest::mouseClick(form->okButton, Qt::LeftButton);
    }
}

// A key pressed, and text typed then Enter, where the focus is, as a user
// at the keyboard alone does.
inline void PressKey(QWidget* form, Qt::Key key)
{
    QTest::keyClick(form->focusWidget(), key);
}
inline void TypeAndEnter(QWidget* form, const QString& text)
{
    QTest::keyClicks(form->focusWidget(), text);
    PressKey(form, Qt::Key_Return);
}

// The questions from the group count on, at the keyboard alone, each
// answer typed into the box the one before put the focus in: the count,
// Space on the equal-sizes answer (after Tab for No) where it is asked, the
// sizes (one for all when equal), Tab to Yes on the labels question and
// Space, then each of `names` typed over the label shown. Ends at the
// confirmation.
inline void AnswerGroupsAtKeyboard(GroupsStartWindow* form, const QList<int>& sizes, bool equal,
                                   const QStringList& names, bool equalSizesAsked)
{
    ASSERT_EQ(form->focusWidget(), form->countBox);
    TypeAndEnter(form, QString::number(sizes.size()));
    if (equalSizesAsked) {
        ASSERT_EQ(form->focusWidget(), form->equalSizesAnswers[0]);
        if (!equal)
            PressKey(form, Qt::Key_Tab);
        PressKey(form, Qt::Key_Space);
    }
    for (int n : equal ? sizes.mid(0, 1) : sizes) {
        ASSERT_EQ(form->focusWidget(), form->answerBox);
        TypeAndEnter(form, QString::number(n));
    }
    ASSERT_TRUE(form->labelsAnswers[0]->isVisible());
    PressKey(form, Qt::Key_Tab);
    ASSERT_EQ(form->focusWidget(), form->labelsAnswers[0]);
    PressKey(form, Qt::Key_Space);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(form->focusWidget(), form->nameBox);
        EXPECT_EQ(form->nameBox->selectedText(), form->nameBox->text());
        TypeAndEnter(form, name);
    }
}

// The labels each group's first row shows in the grid's first column.
inline QStringList GridGroupLabels(const DataGridWindow* grid, const QList<int>& sizes)
{
    QStringList labels;
    int row = 0;
    for (int n : sizes) {
        labels << grid->scoresGrid->TextMatrix(row, 0);
        row += n;
    }
    return labels;
}

// Sample scores for groups of `sizes` pasted into the grid, accepted and
// saved as `path` (the outlier check turned off first).
inline void AcceptAndSave(DataGridWindow* grid, const QList<int>& sizes, ScriptedPrompter& prompts,
                          const QString& path)
{
    int total = 0;
    for (int n : sizes)
        total += n;
    PasteScores(grid, SampleScoreTexts(total));
    grid->DataOK->click();
    prompts.answerFile(path);
    grid->SaveItem->trigger();
    startwindowdriver::Settle();
}

}  // namespace groupsdriver
