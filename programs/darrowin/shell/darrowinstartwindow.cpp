/*
 * Runs the questions of the one-way start window with this program's own wording and one extra
 * preference, the test of the mean response. The constructor adds the menus and then calls onLoad,
 * which sets the texts, returns the questions to their beginning and restores the check marks.
 * Start over resets the questions, while adjust reopens them at group 1 with the sizes and names
 * already held in groups().
 */
#include "programs/darrowin/shell/darrowinstartwindow.h"

#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/prompter.h"
#include "platform/settingsstore.h"
#include "platform/updown.h"
#include "programs/darrowin/darrowinprogram.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

namespace darrowin {

namespace {

// Form1 uses the same key, so both windows read and write one stored choice.
const QString& kMeanKey = kMeanResponseKey;

}  // namespace

DarrowinStartWindow::DarrowinStartWindow(DarrowinProgram& program)
    : GroupsStartWindow(program.shell, program.problem.design, program.navigator,
                        OneWayStartWindowOptions(QStringLiteral("One-Way Analysis of Variance")),
                        program.groups, kMaxGroups),
      program_(program)
{
    firstUnequalQuestion_ = QStringLiteral("How many scores are there for Group 1?");
    // The action is assigned here; its help topic, its connection and onLoad all use it, so they
    // must follow.
    meanResponseAction = createPreferenceMenus(QStringLiteral("&Include Test of Mean Response"));
    setMenuHelpTopic(preferencesMenu->menuAction(), 5);
    setMenuHelpTopic(outlierCheckAction, 600);
    setMenuHelpTopic(meanResponseAction, 260);
    setMenuHelpTopic(showSmallFsAction, 753);
    connect(meanResponseAction, &QAction::triggered, this, &DarrowinStartWindow::onMeanResponseToggled);
    startWatching();
    onLoad();
}

void DarrowinStartWindow::onLoad()
{
    loadQuestions();
    countQuestionLabel->setText(QStringLiteral("How many Groups are there?"));
    cyclingNoteLabel->hide();
    proceedButton->setText(QStringLiteral("&Yes, proceed to data entry"));
    adjustButton->setText(QStringLiteral("&No, adjust Group information"));
    // The handler is virtual, but while the constructor runs, this call reaches this class's
    // version and not that of a further derived class.
    onStartOverClicked();
    showPreferences();
    // Text other than "True", an empty value included, leaves the item unchecked.
    meanResponseAction->setChecked(shell_.settings().value(kMeanKey) == QLatin1String("True"));
    showRecentFiles();
    problemLabelBox->setFocus();
}

void DarrowinStartWindow::onMeanResponseToggled()
{
    // Qt flips a checkable action before it emits triggered, so isChecked is already the new
    // choice. The setChecked in onLoad emits no triggered and so writes nothing back.
    shell_.settings().setValue(kMeanKey, meanResponseAction->isChecked() ? QStringLiteral("True")
                                                                : QStringLiteral("False"));
}

void DarrowinStartWindow::onPurposeTriggered()
{
    prompter().MsgBox(
        QStringLiteral(
            "This program provides group means, variances, and analysis of variance for a "
            "one-way, independent groups design.  A graph showing means and confidence intervals "
            "may be obtained.  Post-hoc comparisons using Tukey's HSD procedure are available.  A "
            "maximum of 16352 scores is permitted.  If you have a repeated-measures design with "
            "one substantive factor, use the Brimmeck program instead."),
        MsgBoxStyle::OKOnly | MsgBoxStyle::Information, QStringLiteral("Purpose"));
}

void DarrowinStartWindow::onAdjustClicked()
{
    // CurrentGroup counts from 1 and the arrays from 0, so group 1 is entry 0, which must exist by
    // now.
    CurrentGroup = 1;
    answerBox->setText(QString::number(groups().sizes[0]));
    nameBox->setText(groups().names[0]);
    equalSizesAnswers[0]->setChecked(false);
    equalSizesAnswers[1]->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{nameQuestionLabel, hintLabel, nameBox, labelsAnswers[0],
                                                      labelsAnswers[1], confirmationLabel, proceedButton, adjustButton})
        w->hide();
    answerQuestionLabel->setText(QStringLiteral("Is the number of scores the same for all groups?"));
    okButton->show();
    // The number of groups is closed to editing while the sizes are gone through again; the size
    // box takes the input instead.
    countBox->setEnabled(false);
    countUpDown->setEnabled(false);
    answerBox->setEnabled(true);
    answerUpDown->setEnabled(true);
    StartOverButton->show();
    showEqualSizesFrame();
    AnswerOrderWarned = false;
    EqualScores = false;
}

void DarrowinStartWindow::onStartOverClicked()
{
    resetQuestions();
    showEqualSizesFrame();
    answerQuestionLabel->show();
    answerQuestionLabel->setText(QStringLiteral("Is the number of scores the same for all groups?"));
}

}  // namespace darrowin
