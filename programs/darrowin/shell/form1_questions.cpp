// Darrowin's design questions: the number of groups, equal or unequal
// sizes, each group's size and label, the total and the hand-over of the
// confirmed design.

#include "programs/darrowin/shell/form1.h"

#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/busypointer.h"
#include "platform/prompter.h"
#include "platform/updown.h"
#include "programs/darrowin/darrowinprogram.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace darrowin {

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

// The design belongs to the program object; these steps write straight into it and keep no copy of
// their own.
GroupDesign& Form1::groups()
{
    return program_.groups;
}

// `count` groups of two scores with their generic names, group 1 asked.
void Form1::resetGroups(int count)
{
    groups().sizes.assign(size_t(count), 2);
    groups().names.clear();
    for (int j = 1; j <= count; ++j)
        groups().names << GenericGroupName(j, count);
    // CurrentGroup goes back to 1 before the boxes are filled, because Text2_Change files the
    // number it reads under CurrentGroup.
    CurrentGroup = 1;
    Text2->setText(QStringLiteral("2"));
    Text3->setText(groups().names[0]);
    SetTextColour(Text3, kGenericNameColour);
}

// Puts a count into Text1 without starting a new design: Text1_Change sees the flag and returns.
// The flag is cleared again afterwards because setting a text the box already holds sends no
// change, and a flag left standing would swallow the user's next edit.
void Form1::writeCount(int count)
{
    IgnoreNextCountChange = true;
    Text1->setText(QString::number(count));
    IgnoreNextCountChange = false;
}

// Turns a typed count into a fresh design. Going from 3 groups to 4 throws away the sizes and
// names entered so far, since resetGroups starts again with two scores a group and generic names.
void Form1::Text1_Change()
{
    if (IgnoreNextCountChange) {
        IgnoreNextCountChange = false;
        return;
    }
    int k = CountInBox(Text1->text()).value_or(0);
    const bool enough = k >= 2;
    for (QWidget* w : std::initializer_list<QWidget*>{Command1, Text2, UpDown2})
        w->setEnabled(enough);
    // Too small a count leaves the previous groups as they were, so the 1 typed on the way to 12
    // changes nothing in the design.
    if (!enough)
        return;
    if (k > kMaxGroups) {
        prompter().MsgBox(QStringLiteral("Sorry, the program only accommodates 300 groups."),
                          OKOnly | Exclamation, QStringLiteral("Program Limitation"));
        k = kMaxGroups;
        // The change sent by writing the limit back is ignored, so the groups are rebuilt once,
        // below, with the corrected k.
        writeCount(k);
    }
    design_.FactorLevels[1] = k;
    resetGroups(k);
}

// Files the size in Text2 under the group being asked, even when it is too small. Text that gives
// no number is stored as 0, and Command1 is disabled until the size is at least 2.
void Form1::Text2_Change()
{
    if (CurrentGroup < 1 || CurrentGroup > groups().count())
        return;
    const int n = CountInBox(Text2->text()).value_or(0);
    groups().sizes[size_t(CurrentGroup - 1)] = n;
    Command1->setEnabled(n > 1);
    // Writes the number in its plain form when the text differs from it. The change this sets off
    // finds text and number equal and goes no further.
    if (n > 1 && Text2->text() != QString::number(n))
        Text2->setText(QString::number(n));
}

// Index 0 is Yes and 1 is No, so 1 - index is the other button. Until this has run, Command1_Click
// and Option1_Click refuse to go on.
void Form1::Option2_Click(int index)
{
    Option2[size_t(index)]->setChecked(true);
    Option2[size_t(1 - index)]->setChecked(false);
    EqualScores = index == 0;
    Label3->setText(EqualScores ? QStringLiteral("How many scores are there per group?")
                                : QStringLiteral("How many scores are there for Group 1?"));
    EqualScoresAnswered = true;
    Frame1->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{Text2, UpDown2, Command1})
        w->show();
}

void Form1::Option1_Click(int index)
{
    // An answer given too early is turned back to No. The message comes once, until
    // StartOverButton_Click or Command3_Click clears AnswerOrderWarned.
    if (!EqualScoresAnswered) {
        Option1[0]->setChecked(false);
        Option1[1]->setChecked(true);
        if (!AnswerOrderWarned)
            prompter().MsgBox(kAnswerFirst, OKOnly | Critical, kAnswerFirstTitle);
        AnswerOrderWarned = true;
        return;
    }
    // With Yes, naming starts at group 1 even if the sizes were already asked up to the last
    // group; Command1_Click then walks through the groups again.
    CurrentGroup = 1;
    Option1[size_t(index)]->setChecked(true);
    Option1[size_t(1 - index)]->setChecked(false);
    groups().useLabels = index == 0;
    if (index == 0) {
        Label2->setText(GroupLabelCaption(1));
        Label2->show();
        Text3->setText(groups().names[0]);
        Text3->show();
        for (QWidget* w : std::initializer_list<QWidget*>{Option1[0], Option1[1], Label5})
            w->hide();
    } else {
        Label2->hide();
        Text3->hide();
    }
}

// Shows the labels question with No preselected and locks the count, because a change in Text1
// would reset the sizes just entered. LabelsQuestionAsked lets the next click on Command1 pass on
// instead of asking again.
void Form1::askLabelsQuestion()
{
    Label5->show();
    Option1[0]->show();
    Option1[1]->show();
    Option1[0]->setChecked(false);
    Option1[1]->setChecked(true);
    Text1->setEnabled(false);
    UpDown1->setEnabled(false);
    LabelsQuestionAsked = true;
}

// The confirmation of the expected total, or the program's limit and the
// questions from the start.
void Form1::showConfirmation()
{
    const int total = groups().scoreCount();
    if (total > kMaxScores) {
        prompter().MsgBox(QStringLiteral("You have specified") + Str(total)
                              + QStringLiteral(" scores, but the maximum allowed by the program "
                                               "is 16352 scores."),
                          OKOnly | Critical, QStringLiteral("Program Limitation!"));
        // Starting over replaces the oversized design with two groups of two scores; its total is
        // not written to design_.
        StartOverButton_Click();
        return;
    }
    design_.NumScores = total;
    design_.DesignScoreCount = total;
    Label4->setText(QStringLiteral("The program is expecting") + Str(total)
                    + QStringLiteral(" scores.  Is that correct?"));
    Label4->show();
    // The size entry is locked while the total awaits confirmation, so the sizes cannot drift from
    // the number shown. Command3_Click opens it again.
    Text2->setEnabled(false);
    UpDown2->setEnabled(false);
    Command3->show();
    Command1->hide();
    Command2->show();
    Command2->setFocus();
    StartOverButton->hide();
}

// Stores the current group's label with its first letter in upper case: "control" becomes
// "Control". While Text3 is hidden, as after Command3_Click, the names given earlier stand.
void Form1::keepTypedName()
{
    if (!groups().useLabels || Text3->isHidden())
        return;
    const QString text = Text3->text();
    groups().names[CurrentGroup - 1] = text.left(1).toUpper() + text.mid(1);
}

// Each click takes one step. With equal sizes, the first click asks about labels; the next goes to
// the confirmation, or through the groups if they are to be named. With unequal sizes and k = 3,
// two clicks bring up groups 2 and 3, the third asks about labels and the confirmation follows.
void Form1::Command1_Click()
{
    const int k = groups().count();
    if (!EqualScoresAnswered) {
        prompter().MsgBox(kAnswerFirst, OKOnly | Critical, kAnswerFirstTitle);
        return;
    }
    if (EqualScores) {
        const int n = CountInBox(Text2->text()).value_or(0);
        if (n <= 0) {
            error(QStringLiteral("There must be a score for a stimulus."));
            Text2->setText(QStringLiteral("1"));
            Text2->setFocus();
            return;
        }
        // The one size is copied to every group, so the later checks and the total need not know
        // how the sizes were entered.
        std::fill(groups().sizes.begin(), groups().sizes.end(), n);
        if (!LabelsQuestionAsked)
            return askLabelsQuestion();
        if (!groups().useLabels)
            return showConfirmation();
    }
    if (k < 2) {
        error(QStringLiteral("There must be at least 2 Groups."));
        Text1->setText(QStringLiteral("2"));
        Text1->setFocus();
        return;
    }
    for (int j = 1; j <= k; ++j) {
        if (groups().sizes[size_t(j - 1)] < 2) {
            error(QStringLiteral("Group") + Str(j) + QStringLiteral(" is specified incorrectly.  ")
                  + QStringLiteral("There must be at least 2 scores in a Group."));
            // CurrentGroup moves to the refused group first, so that Text2_Change stores the 2
            // there.
            CurrentGroup = j;
            Text2->setText(QStringLiteral("2"));
            return;
        }
    }
    if (groups().useLabels) {
        const QString name = Text3->text();
        // "low" passes and "3rd" is refused. An empty label passes too, and is tested first
        // because name[0] needs a character.
        if (!name.isEmpty() && !(name[0].toUpper() >= u'A' && name[0].toUpper() <= u'Z')) {
            prompter().MsgBox(QStringLiteral("The first character of the Group name must be a letter"),
                              OKCancel | Critical, QStringLiteral("Change required!"));
            return;
        }
        keepTypedName();
    } else {
        Label2->hide();
        Text3->hide();
    }
    Text1->setEnabled(false);
    UpDown1->setEnabled(false);
    if (CurrentGroup < k)
        return askGroup(CurrentGroup + 1);
    if (!LabelsQuestionAsked)
        return askLabelsQuestion();
    showConfirmation();
}

// Brings group g's stored size and name back into the boxes, so a second walk through the groups
// shows the earlier entries. CurrentGroup changes first; otherwise Text2_Change would store g's
// size under the previous group.
void Form1::askGroup(int g)
{
    CurrentGroup = g;
    const QString& name = groups().names[g - 1];
    Text2->setText(QString::number(groups().sizes[size_t(g - 1)]));
    Text3->setText(name);
    SetTextColour(Text3, IsGenericGroupName(name) ? kGenericNameColour : kNameColour);
    Label2->setText(GroupLabelCaption(g));
    Label3->setText(GroupSizeQuestion(g));
    if (!groups().useLabels)
        Label5->hide();
    Option1[0]->hide();
    Option1[1]->hide();
    if (!EqualScores) {
        Text2->setEnabled(true);
        Frame1->hide();
        Text2->show();
        Text2->setFocus();
    }
}

// Goes back from the confirmation to the equal-sizes question but keeps the count, sizes, names
// and labels answer. LabelsQuestionAsked stays set, so the labels question is not put a second
// time.
void Form1::Command3_Click()
{
    CurrentGroup = 1;
    Text2->setText(QString::number(groups().sizes[0]));
    Text3->setText(groups().names[0]);
    Option2[0]->setChecked(false);
    Option2[1]->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{Label5, Label2, Text3, Option1[0],
                                                      Option1[1], Label4, Command2, Command3})
        w->hide();
    Label3->setText(QStringLiteral("Is the number of scores the same for all groups?"));
    Command1->show();
    Text1->setEnabled(false);
    UpDown1->setEnabled(false);
    Text2->setEnabled(true);
    UpDown2->setEnabled(true);
    StartOverButton->show();
    placeFrame();
    Frame1->show();
    AnswerOrderWarned = false;
    EqualScores = false;
}

void Form1::StartOverButton_Click()
{
    AnswerOrderWarned = false;
    LabelsQuestionAsked = false;
    placeFrame();
    Frame1->show();
    Label3->show();
    Label3->setText(QStringLiteral("Is the number of scores the same for all groups?"));
    for (QRadioButton* b : Option2)
        b->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{Option1[0], Option1[1], Label5, Command1,
                                                      Text2, UpDown2, Label4, Command2, Command3,
                                                      Label2, Text3})
        w->hide();
    // writeCount keeps Text1_Change from acting, so the level count and the groups are reset by
    // hand here.
    writeCount(2);
    design_.FactorLevels[1] = 2;
    resetGroups(2);
    Option1[0]->setChecked(false);
    Option1[1]->setChecked(true);
    groups().useLabels = false;
    Label2->setText(GroupLabelCaption(1));
    Label5->setText(QStringLiteral("Do you want to assign Group labels?"));
    for (QWidget* w : std::initializer_list<QWidget*>{Text1, UpDown1, Text2, UpDown2, Command1})
        w->setEnabled(true);
    StartOverButton->show();
    // EqualScores keeps its old value, which Command1_Click does not read until the question is
    // answered again.
    EqualScoresAnswered = false;
}

}  // namespace darrowin
