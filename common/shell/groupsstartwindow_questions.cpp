// The one-way design questions: the number of groups, equal or unequal
// sizes, each group's size and label, the total, and the checks of the
// names before the confirmed design is handed over.

#include "common/shell/groupsstartwindow.h"

#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/busypointer.h"
#include "platform/prompter.h"
#include "platform/updown.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

using namespace MsgBoxStyle;

const QString kAnswerFirst =
    QStringLiteral("Please choose whether the number of scores is equal for all groups.");
const QString kAnswerFirstTitle = QStringLiteral("Please answer the previous question!");

void error(const QString& text)
{
    prompter().MsgBox(text, OKOnly | Exclamation, QStringLiteral("Error"));
}

}  // namespace

// `count` groups of two scores with their generic names, group 1 asked.
void GroupsStartWindow::resetGroups(int count)
{
    // The names are rebuilt with the sizes because the generic ones depend on the count: letters
    // up to 26 groups, G and a number beyond. `count` must be at least 1, as names[0] is read
    // below.
    groups().sizes.assign(size_t(count), 2);
    groups().names.clear();
    for (int j = 1; j <= count; ++j)
        groups().names << GenericGroupName(j, count, unitWord());
    // Set before the size box is written: onAnswerEdited files the box's number under
    // CurrentGroup, so the 2 has to count for group 1.
    CurrentGroup = 1;
    answerBox->setText(QStringLiteral("2"));
    nameBox->setText(groups().names[0]);
    SetTextColour(nameBox, kGenericNameColour);
}

void GroupsStartWindow::writeCount(int count)
{
    // The flag makes onCountEdited pass over this write, which would otherwise reset the groups.
    // It is cleared afterwards because writing the text the box already holds sends no change, and
    // the flag would then swallow the user's next edit.
    IgnoreNextCountChange = true;
    countBox->setText(QString::number(count));
    IgnoreNextCountChange = false;
}

void GroupsStartWindow::onCountEdited()
{
    if (IgnoreNextCountChange) {
        IgnoreNextCountChange = false;
        return;
    }
    // Text that is no count reads as 0. On the way to 12 the first digit gives 1, which disables
    // OK and the size box but leaves the groups alone; the second gives 12 and makes twelve new
    // groups, discarding sizes and names entered before.
    int k = CountInBox(countBox->text()).value_or(0);
    const bool enough = k >= 2;
    for (QWidget* w : std::initializer_list<QWidget*>{okButton, answerBox, answerUpDown})
        w->setEnabled(enough);
    if (!enough)
        return;
    if (k > maxGroups_) {
        prompter().MsgBox(QStringLiteral("Sorry, the program only accommodates") + Str(maxGroups_)
                              + QStringLiteral(" groups."),
                          OKOnly | Exclamation, QStringLiteral("Program Limitation"));
        k = maxGroups_;
        writeCount(k);
    }
    design_.FactorLevels[1] = k;
    resetGroups(k);
}

void GroupsStartWindow::onAnswerEdited()
{
    if (CurrentGroup < 1 || CurrentGroup > groups().count())
        return;
    // The size is stored even when it is too small, with OK disabled until it reaches 2.
    const int n = CountInBox(answerBox->text()).value_or(0);
    groups().sizes[size_t(CurrentGroup - 1)] = n;
    okButton->setEnabled(n > 1);
    // Should this write run the handler again, the text then equals the number and the rewriting
    // stops.
    if (n > 1 && answerBox->text() != QString::number(n))
        answerBox->setText(QString::number(n));
}

void GroupsStartWindow::onEqualSizesAnswered(int index)
{
    // The answers are not exclusive, so clicking a ticked one unticks it; ticking it again keeps
    // the buttons in step with EqualScores.
    equalSizesAnswers[size_t(index)]->setChecked(true);
    equalSizesAnswers[size_t(1 - index)]->setChecked(false);
    EqualScores = index == 0;
    answerQuestionLabel->setText(EqualScores ? QStringLiteral("How many scores are there per group?")
                                             : firstUnequalQuestion_);
    EqualScoresAnswered = true;
    equalSizesFrame->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{answerBox, answerUpDown, okButton})
        w->show();
    focusAnswerBox(answerBox);
}

void GroupsStartWindow::onLabelsAnswered(int index)
{
    if (!EqualScoresAnswered) {
        // The answer does not count yet: No is put back, and the reminder comes once until
        // resetQuestions clears AnswerOrderWarned.
        labelsAnswers[0]->setChecked(false);
        labelsAnswers[1]->setChecked(true);
        if (!AnswerOrderWarned)
            prompter().MsgBox(kAnswerFirst, OKOnly | Critical, kAnswerFirstTitle);
        AnswerOrderWarned = true;
        return;
    }
    CurrentGroup = 1;
    labelsAnswers[size_t(index)]->setChecked(true);
    labelsAnswers[size_t(1 - index)]->setChecked(false);
    groups().useLabels = index == 0;
    // With Yes the labels start at group 1, even when the sizes have just been asked up to the
    // last group; OK then walks through the groups again for their names.
    if (index == 0) {
        hintLabel->setText(GroupLabelCaption(1, unitWord()));
        hintLabel->show();
        nameBox->setText(groups().names[0]);
        nameBox->show();
        for (QWidget* w : std::initializer_list<QWidget*>{labelsAnswers[0], labelsAnswers[1], nameQuestionLabel})
            w->hide();
        focusAnswerBox(nameBox);
    } else {
        hintLabel->hide();
        nameBox->hide();
    }
}

void GroupsStartWindow::askLabelsQuestion()
{
    nameQuestionLabel->show();
    labelsAnswers[0]->show();
    labelsAnswers[1]->show();
    // No stands ticked to match useLabels, false since the reset, so a plain OK goes on without
    // labels. The count is locked because a change would run resetGroups and lose the sizes.
    labelsAnswers[0]->setChecked(false);
    labelsAnswers[1]->setChecked(true);
    countBox->setEnabled(false);
    countUpDown->setEnabled(false);
    LabelsQuestionAsked = true;
}

// The confirmation of the expected total, or the program's limit and the
// questions from the start.
void GroupsStartWindow::showConfirmation()
{
    const int total = groups().scoreCount();
    if (total > shell_.profile.maxScores) {
        prompter().MsgBox(QStringLiteral("You have specified") + Str(total)
                              + QStringLiteral(" scores, but the maximum allowed by the program is ")
                              + QString::number(shell_.profile.maxScores) + QStringLiteral(" scores."),
                          OKOnly | Critical, QStringLiteral("Program Limitation!"));
        onStartOverClicked();
        return;
    }
    design_.NumScores = total;
    design_.DesignScoreCount = total;
    confirmationLabel->setText(QStringLiteral("The program is expecting") + Str(total)
                    + QStringLiteral(" scores.  Is that correct?"));
    confirmationLabel->show();
    // Locked because an edit now would change a group's size but not the total just stored in the
    // design.
    answerBox->setEnabled(false);
    answerUpDown->setEnabled(false);
    adjustButton->show();
    okButton->hide();
    proceedButton->show();
    proceedButton->setFocus();
    StartOverButton->hide();
    confirmationShown();
}

void GroupsStartWindow::keepTypedName()
{
    // The name goes to CurrentGroup, so this must run before that moves on. "drug x" is kept as
    // "Drug x", and an empty box stores an empty name.
    if (!groups().useLabels || nameBox->isHidden())
        return;
    const QString text = nameBox->text();
    groups().names[CurrentGroup - 1] = text.left(1).toUpper() + text.mid(1);
}

// The flags and CurrentGroup decide what an OK leads to. With three unequal groups the first two
// presses lead to groups 2 and 3, the third to the labels question and a fourth, with No left as
// it stands, to the confirmation. With equal sizes the first press asks about labels and the
// second confirms or, after Yes, takes the first name.
void GroupsStartWindow::onOkClicked()
{
    const int k = groups().count();
    if (!EqualScoresAnswered) {
        prompter().MsgBox(kAnswerFirst, OKOnly | Critical, answerFirstTitleAtOk_);
        return;
    }
    if (EqualScores) {
        const int n = CountInBox(answerBox->text()).value_or(0);
        if (n <= 0) {
            error(QStringLiteral("There must be a score for a stimulus."));
            answerBox->setText(QStringLiteral("1"));
            answerBox->setFocus();
            return;
        }
        // The fill is repeated at later presses of OK, so the box must still hold the common size
        // then.
        std::fill(groups().sizes.begin(), groups().sizes.end(), n);
        if (!LabelsQuestionAsked)
            return askLabelsQuestion();
        if (!groups().useLabels)
            return showConfirmation();
    }
    if (k < 2) {
        error(QStringLiteral("There must be at least 2 ") + unitWord() + QStringLiteral("s."));
        countBox->setText(QStringLiteral("2"));
        countBox->setFocus();
        return;
    }
    for (int j = 1; j <= k; ++j) {
        // Groups not asked yet still have the 2 from resetGroups and pass.
        if (groups().sizes[size_t(j - 1)] < 2) {
            error(QStringLiteral("Group") + Str(j) + QStringLiteral(" is specified incorrectly.  ")
                  + QStringLiteral("There must be at least 2 scores in a Group."));
            CurrentGroup = j;
            answerBox->setText(QStringLiteral("2"));
            return;
        }
    }
    if (groups().useLabels) {
        const QString name = nameBox->text();
        // toUpper lets small letters pass, while "3rd" or an accented initial is refused. An empty
        // name goes through here and is left to checkGroupNames.
        if (!name.isEmpty() && !(name[0].toUpper() >= u'A' && name[0].toUpper() <= u'Z')) {
            prompter().MsgBox(QStringLiteral("The first character of the ") + unitWord()
                                  + QStringLiteral(" name must be a letter"),
                              OKCancel | Critical, QStringLiteral("Change required!"));
            return;
        }
        // Has to come before askGroup, which overwrites the box with the next group's name.
        keepTypedName();
    } else {
        hintLabel->hide();
        nameBox->hide();
    }
    countBox->setEnabled(false);
    countUpDown->setEnabled(false);
    if (CurrentGroup < k)
        return askGroup(CurrentGroup + 1);
    if (!LabelsQuestionAsked)
        return askLabelsQuestion();
    showConfirmation();
}

void GroupsStartWindow::askGroup(int g)
{
    CurrentGroup = g;
    const QString& name = groups().names[g - 1];
    answerBox->setText(QString::number(groups().sizes[size_t(g - 1)]));
    nameBox->setText(name);
    SetTextColour(nameBox, IsGenericGroupName(name) ? kGenericNameColour : kNameColour);
    hintLabel->setText(GroupLabelCaption(g, unitWord()));
    answerQuestionLabel->setText(sizeQuestion(g));
    if (!groups().useLabels)
        nameQuestionLabel->hide();
    labelsAnswers[0]->hide();
    labelsAnswers[1]->hide();
    if (!EqualScores) {
        answerBox->setEnabled(true);
        equalSizesFrame->hide();
        answerBox->show();
        focusAnswerBox(answerBox);
    }
    // Comes last, so that while labels are typed the name box takes the focus from the size box.
    if (groups().useLabels && !nameBox->isHidden())
        focusAnswerBox(nameBox);
}

// The label entry of group g after a refused name.
void GroupsStartWindow::labelEntry(int g)
{
    CurrentGroup = g;
    // On the equal road OK reads the size from this box again, so it must hold the group's size.
    // After the correction OK goes on through the groups after g and back to the confirmation.
    answerBox->setText(QString::number(groups().sizes[size_t(g - 1)]));
    nameBox->setText(groups().names[g - 1]);
    hintLabel->setText(GroupLabelCaption(g, unitWord()));
    answerQuestionLabel->setText(sizeQuestion(g));
    for (QWidget* w : std::initializer_list<QWidget*>{confirmationLabel, proceedButton, adjustButton})
        w->hide();
    okButton->show();
    hintLabel->show();
    nameBox->show();
    focusAnswerBox(nameBox);
}

bool GroupsStartWindow::checkGroupNames()
{
    // CheckGroupNames tells the user of a refusal itself and may change the names in place, so
    // what remains here is to lead back to the group.
    const std::optional<RefusedGroupName> refused = CheckGroupNames(groups().names, unitWord());
    if (!refused)
        return true;
    labelEntry(refused->group);
    if (refused->empty)
        SetTextColour(nameBox, kNameColour);
    return false;
}
