// Lisketh's start window at the keyboard: each answer puts the focus in the
// box it opens, its text selected, so that the keys typed next give the
// answer; Tab goes through the questions in their order; labels typed over
// the generic ones are kept exactly as typed, in the grid and in the recent
// files' record.

#include "tests/programs/lisketh/liskethtest.h"

#include <QTemporaryDir>

using groupsdriver::AnswerGroupsAtKeyboard;
using groupsdriver::PressKey;
using groupsdriver::TypeAndEnter;
using startwindowdriver::Settle;

// Choosing the design type, by mouse or by Space, puts the focus in the
// count box with its count selected: the digits typed next are the count.
TEST_F(LiskethTest, ChoosingTheDesignTypeThenTypingACountAnswersTheCount)
{
    struct Case { bool repeated; bool keyboard; const char* question; };
    for (const Case c : {Case{false, false, "How many Groups are there?"},
                         Case{true, false, "How many Treatments are there?"},
                         Case{false, true, "How many Groups are there?"},
                         Case{true, true, "How many Treatments are there?"}}) {
        SCOPED_TRACE(std::string(c.question) + (c.keyboard ? " at the keyboard" : " by mouse"));
        restart();
        start();
        ASSERT_EQ(form->focusWidget(), form->problemLabelBox);
        if (c.keyboard) {
            PressKey(form, Qt::Key_Tab);
            if (c.repeated)
                PressKey(form, Qt::Key_Tab);
            ASSERT_EQ(form->focusWidget(), form->designTypeAnswers[c.repeated ? 1 : 0]);
            PressKey(form, Qt::Key_Space);
        } else {
            click(form->designTypeAnswers[c.repeated ? 1 : 0]);
        }
        EXPECT_EQ(form->countQuestionLabel->text(), c.question);
        ASSERT_EQ(form->focusWidget(), form->countBox);
        EXPECT_EQ(form->countBox->selectedText(), "2");
        QTest::keyClicks(form->focusWidget(), "5");
        EXPECT_EQ(form->countBox->text(), "5");
        EXPECT_EQ(program->groups.count(), 5);
    }
}

// Tab goes from the problem label through the questions in the order they
// are asked, then to the buttons.
TEST_F(LiskethTest, TabFollowsTheOrderOfTheQuestions)
{
    start();
    const QList<QWidget*> order{form->problemLabelBox,     form->designTypeAnswers[0], form->designTypeAnswers[1],
                                form->countBox,            form->equalSizesAnswers[0], form->equalSizesAnswers[1],
                                form->answerBox,           form->labelsAnswers[0],     form->labelsAnswers[1],
                                form->nameBox,             form->okButton,             form->proceedButton,
                                form->adjustButton,        form->StartOverButton};
    QList<QWidget*> chain;
    for (QWidget* w = order[0]; chain.size() < order.size(); w = w->nextInFocusChain()) {
        if (order.contains(w) && !chain.contains(w))
            chain << w;
    }
    EXPECT_EQ(chain, order);
}

class LiskethLabelsTest : public LiskethTest {
protected:
    struct Road {
        bool repeated;
        bool equal;
        QList<int> sizes;
        QStringList names;
        const char* what;
    };

    // The road's questions at the keyboard, the labels typed over the
    // generic ones, then the grid; scores accepted and saved.
    DataGridWindow* answerAndSave(const Road& road)
    {
        start();
        click(form->designTypeAnswers[road.repeated ? 1 : 0]);
        AnswerGroupsAtKeyboard(form, road.sizes, road.equal, road.names, !road.repeated);
        EXPECT_TRUE(form->confirmationLabel->isVisible());
        EXPECT_EQ(form->focusWidget(), form->proceedButton);
        PressKey(form, Qt::Key_Return);
        Settle();
        DataGridWindow* grid = program->dataEntry.dataGridWindow();
        if (!grid)
            return nullptr;
        skipOutlierCheck();
        groupsdriver::AcceptAndSave(grid, road.sizes, prompts, dir.filePath("labels.dat"));
        return grid;
    }
    QTemporaryDir dir;
};

// The generic label comes up selected in turn for every group, on the
// equal-sizes road (and for treatments) as on the unequal one: each label
// typed replaces it whole.
TEST_F(LiskethLabelsTest, LabelsTypedInTurnAreKeptExactlyAsTyped)
{
    const Road roads[] = {
        {true, true, {3, 3, 3, 3}, {"T1", "U2", "V3", "W4"}, "four treatments"},
        {false, true, {2, 2, 2}, {"Placebo", "Low dose", "High dose"}, "equal groups"},
        {false, false, {2, 3, 2}, {"Slow", "Mid", "Fast"}, "unequal groups"},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        restart();
        DataGridWindow* grid = answerAndSave(road);
        ASSERT_NE(grid, nullptr);
        EXPECT_TRUE(messageBoxes().isEmpty()) << messageBoxes().value(0).prompt.toStdString();
        EXPECT_EQ(current().groups.names, road.names);
        EXPECT_EQ(groupsdriver::GridGroupLabels(grid, road.sizes), road.names);
        EXPECT_EQ(store().value("Recent_File1_GroupNames"), road.names.join(','));
        EXPECT_EQ(store().value("Recent_File1_Repmeasures"), road.repeated ? "Yes" : "No");
    }
}
