#pragma once
// The user's way through a one-way start window's group questions, for the
// window tests of the one-way programs.

#include "common/shell/groupsstartwindow.h"
#include "tests/support/startwindowdriver.h"

#include <QRadioButton>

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

}  // namespace groupsdriver
