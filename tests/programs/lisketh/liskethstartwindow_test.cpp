// Lisketh's start window, the user's way: the design type, the number of
// groups or treatments, their sizes and labels, the confirmation and the
// hand-over to the grid; every refusal of the questions with its message;
// the coefficients-only preference and the Purpose message.

#include "programs/lisketh/comparisons/comparisonsetupwindow.h"
#include "tests/programs/lisketh/liskethtest.h"

#include <QAction>

using startwindowdriver::Settle;
using startwindowdriver::TypeInto;

TEST_F(LiskethTest, IndependentGroupsOfUnequalSizeReachTheGrid)
{
    start();
    EXPECT_EQ(form->windowTitle(), "Specific Comparisons");
    EXPECT_TRUE(form->designTypeFrame->isVisible());
    EXPECT_FALSE(form->countBox->isVisible());
    click(form->designTypeAnswers[0]);
    EXPECT_EQ(form->countQuestionLabel->text(), "How many Groups are there?");
    TypeInto(form->countBox, "3");
    click(form->equalSizesAnswers[1]);
    EXPECT_FALSE(form->designTypeFrame->isVisible());
    EXPECT_EQ(form->answerQuestionLabel->text(), "How many scores are there in Group 1?");
    answer(4);
    EXPECT_EQ(form->answerQuestionLabel->text(), "How many scores are there in Group 2?");
    EXPECT_EQ(form->answerBox->text(), "2");
    answer(6);
    answer(5);
    EXPECT_TRUE(form->nameQuestionLabel->isVisible());
    EXPECT_EQ(form->nameQuestionLabel->text(), "Do you want to assign Group labels?");
    EXPECT_TRUE(form->labelsAnswers[1]->isChecked());
    click(form->okButton);
    ASSERT_TRUE(form->confirmationLabel->isVisible());
    // 4 + 6 + 5 scores.
    EXPECT_EQ(form->confirmationLabel->text(), "The program is expecting 15 scores.  Is that correct?");
    EXPECT_EQ(form->proceedButton->text(), "&Yes, proceed to data entry");
    EXPECT_EQ(form->adjustButton->text(), "&No, adjust scores information");
    click(form->proceedButton);
    Settle();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(current().UnequalN);
    EXPECT_FALSE(current().RepeatedMeasures);
    EXPECT_EQ(design().ScoresPerGroup, (std::vector<int>{4, 6, 5}));
    EXPECT_EQ(design().NumScores, 15);
    DataGridWindow* grid = program->dataEntry.dataGridWindow();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isVisible());
}

TEST_F(LiskethTest, RepeatedMeasuresAskSubjectsPerTreatmentAndTheirLabels)
{
    start();
    click(form->designTypeAnswers[1]);
    EXPECT_EQ(form->countQuestionLabel->text(), "How many Treatments are there?");
    EXPECT_EQ(form->answerQuestionLabel->text(), "How many subjects are there in each Treatment?");
    EXPECT_FALSE(form->equalSizesFrame->isVisible());
    // The design type can still be changed.
    EXPECT_TRUE(form->designTypeFrame->isVisible());
    TypeInto(form->countBox, "3");
    answer(4);
    EXPECT_EQ(form->nameQuestionLabel->text(), "Do you want to assign Treatment labels?");
    click(form->labelsAnswers[0]);
    EXPECT_EQ(form->nameBox->text(), "A   (Click here to replace this generic Treatment label)");
    TypeInto(form->nameBox, "placebo");
    click(form->okButton);
    EXPECT_EQ(form->hintLabel->text(), "Treatment 2 label: (Please use a unique first letter for each label)");
    TypeInto(form->nameBox, "Low");
    click(form->okButton);
    TypeInto(form->nameBox, "High");
    click(form->okButton);
    ASSERT_TRUE(form->confirmationLabel->isVisible());
    EXPECT_EQ(form->confirmationLabel->text(), "The program is expecting 12 scores.  Is that correct?");
    EXPECT_EQ(form->adjustButton->text(), "&No, adjust subject information");
    click(form->proceedButton);
    Settle();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_TRUE(current().RepeatedMeasures);
    EXPECT_FALSE(current().UnequalN);
    EXPECT_EQ(design().ScoresPerGroup, (std::vector<int>{4, 4, 4}));
    EXPECT_EQ(design().LevelLabels[1], (QStringList{QString(), "Placebo", "Low", "High"}));
}

// Adjust after the confirmation of unequal sizes asks group 1's size again
// with its stored count, steps through the groups with theirs and comes
// back to the confirmation without the labels question.
TEST_F(LiskethTest, AdjustAsksTheSizesAgainWithTheStoredCounts)
{
    answerDesign(false, {4, 6, 5}, false);
    ASSERT_TRUE(form->adjustButton->isVisible());
    click(form->adjustButton);
    EXPECT_EQ(form->answerQuestionLabel->text(), "How many scores are there in Group 1?");
    EXPECT_EQ(form->answerBox->text(), "4");
    click(form->okButton);
    EXPECT_EQ(form->answerBox->text(), "6");
    answer(7);
    EXPECT_EQ(form->answerBox->text(), "5");
    click(form->okButton);
    EXPECT_FALSE(form->labelsAnswers[0]->isVisible());
    ASSERT_TRUE(form->confirmationLabel->isVisible());
    EXPECT_EQ(form->confirmationLabel->text(), "The program is expecting 16 scores.  Is that correct?");
}

// Each refusal of the questions, with the message the user sees; nothing
// moves on.
TEST_F(LiskethTest, EachQuestionRefusesWhatItCannotTake)
{
    start();
    click(form->designTypeAnswers[0]);
    // A count below 2 disables OK without a word.
    TypeInto(form->countBox, "1");
    EXPECT_FALSE(form->okButton->isEnabled());
    TypeInto(form->countBox, "2");
    EXPECT_TRUE(form->okButton->isEnabled());
    // OK before the equal-sizes question is answered.
    prompts.answer(MsgBoxAnswer::OK);
    click(form->okButton);
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Please answer a previous question!");
    EXPECT_EQ(messageBoxes()[0].prompt, "Please choose whether the number of scores is equal for all groups.");
    click(form->equalSizesAnswers[0]);
    // A size below 2 disables OK.
    TypeInto(form->answerBox, "1");
    EXPECT_FALSE(form->okButton->isEnabled());
    answer(3);
    click(form->labelsAnswers[0]);
    // A label that does not begin with a letter, and one with a comma.
    prompts.answer(MsgBoxAnswer::OK);
    TypeInto(form->nameBox, "1");
    ASSERT_EQ(messageBoxes().size(), 2);
    EXPECT_EQ(messageBoxes()[1].title, "Error");
    EXPECT_EQ(messageBoxes()[1].prompt, "The Group name must begin with an alphabetic character!");
    EXPECT_EQ(form->nameBox->text(), "");
    prompts.answer(MsgBoxAnswer::OK);
    TypeInto(form->nameBox, "Lo,w");
    ASSERT_EQ(messageBoxes().size(), 3);
    EXPECT_EQ(messageBoxes()[2].prompt, "A Group name cannot contain a comma.");
    EXPECT_EQ(form->nameBox->text(), "Low");
    click(form->okButton);
    TypeInto(form->nameBox, "last");
    click(form->okButton);
    ASSERT_TRUE(form->proceedButton->isVisible());
    // Two labels with the same first letter, in either case.
    prompts.answer(MsgBoxAnswer::OK);
    click(form->proceedButton);
    ASSERT_EQ(messageBoxes().size(), 4);
    EXPECT_EQ(messageBoxes()[3].title, "Change required!");
    EXPECT_EQ(messageBoxes()[3].prompt, "The program requires the first letter of all Group names to be unique.  "
                                        "Please change the name of either Low or Last.");
    EXPECT_EQ(form->hintLabel->text(), "Group 1 label: (Please use a unique first letter for each label)");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(program->dataEntry.dataGridWindow(), nullptr);
}

TEST_F(LiskethTest, ATreatmentLabelMustBeginWithALetterAndBeGiven)
{
    start();
    click(form->designTypeAnswers[1]);
    TypeInto(form->countBox, "2");
    answer(3);
    click(form->labelsAnswers[0]);
    prompts.answer(MsgBoxAnswer::OK);
    TypeInto(form->nameBox, "9");
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].prompt, "The Treatment name must begin with an alphabetic character!");
    TypeInto(form->nameBox, "Drug");
    click(form->okButton);
    form->nameBox->clear();
    click(form->okButton);
    prompts.answer(MsgBoxAnswer::OK);
    click(form->proceedButton);
    ASSERT_EQ(messageBoxes().size(), 2);
    EXPECT_EQ(messageBoxes()[1].title, "Error");
    EXPECT_EQ(messageBoxes()[1].prompt, "Please enter a name for Treatment 2");
}

// 2 groups of 9000 scores are more than the 16352 the program takes: the
// message, then the questions from the start.
TEST_F(LiskethTest, MoreScoresThanTheProgramTakesStartOver)
{
    start();
    click(form->designTypeAnswers[0]);
    TypeInto(form->countBox, "2");
    click(form->equalSizesAnswers[0]);
    answer(9000);
    prompts.answer(MsgBoxAnswer::OK);
    click(form->okButton);
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Program Limitation!");
    EXPECT_EQ(messageBoxes()[0].prompt,
              "You have specified 18000 scores, but the maximum allowed by the program is 16352 scores.");
    EXPECT_TRUE(form->designTypeFrame->isVisible());
    EXPECT_FALSE(form->designTypeAnswers[0]->isChecked());
    EXPECT_FALSE(form->countBox->isVisible());
    EXPECT_FALSE(form->confirmationLabel->isVisible());
}

TEST_F(LiskethTest, CoefficientsOnlyIsStoredAndNeedsThreeGroups)
{
    start();
    ASSERT_FALSE(form->coefficientsOnlyAction->isChecked());
    form->coefficientsOnlyAction->trigger();
    EXPECT_EQ(store().value("Coefficients_Only"), "True");
    EXPECT_EQ(form->proceedButton->text(), "&Set up Trend tests");
    answerDesign(true, {3, 3}, true);
    ASSERT_TRUE(form->proceedButton->isVisible());
    EXPECT_FALSE(form->confirmationLabel->isVisible());
    EXPECT_FALSE(form->adjustButton->isVisible());
    prompts.answer(MsgBoxAnswer::OK);
    click(form->proceedButton);
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Error!");
    EXPECT_EQ(messageBoxes()[0].prompt,
              "There must be at least three treatments to allow trend coefficients to be defined.");
    EXPECT_TRUE(form->designTypeFrame->isVisible());
    EXPECT_EQ(program->dataEntry.dataGridWindow(), nullptr);

    // The preference holds at the next start; switched off, it is stored so.
    restart();
    start();
    EXPECT_TRUE(form->coefficientsOnlyAction->isChecked());
    form->coefficientsOnlyAction->trigger();
    EXPECT_EQ(store().value("Coefficients_Only"), "False");
    EXPECT_EQ(form->proceedButton->text(), "&Yes, proceed to data entry");
}

TEST_F(LiskethTest, PurposeSaysWhatTheProgramDoes)
{
    start();
    prompts.answer(MsgBoxAnswer::OK);
    form->PurposeItem->trigger();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Purpose");
    EXPECT_TRUE(messageBoxes()[0].prompt.startsWith("This program carries out specific comparisons"));
    EXPECT_TRUE(messageBoxes()[0].prompt.endsWith(
        "\n\rTo carry out post-hoc comparisons employing Tukey's HSD method, use Darrowin or Brimmeck."));
}

// Coefficients without data for three groups of different sizes: no
// message, the groups' inequality noted for this problem's weights, and
// the comparisons set-up opens in place of the start window, with no grid.
TEST_F(LiskethTest, CoefficientsOnlyForThreeUnequalGroupsNotesTheirSizes)
{
    start();
    form->coefficientsOnlyAction->trigger();
    answerDesign(false, {4, 6, 5}, false);
    ASSERT_TRUE(form->proceedButton->isVisible());
    click(form->proceedButton);
    Settle();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_TRUE(current().UnequalN);
    EXPECT_FALSE(form->isVisible());
    auto* setup = program->shell.windows.find<lisketh::ComparisonSetupWindow>();
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(setup->isVisible());
    EXPECT_EQ(program->dataEntry.dataGridWindow(), nullptr);
    EXPECT_EQ(current().comparisons.sizes, (std::vector<int>{4, 6, 5}));
}

// Each answer that opens a box puts the focus in it, its text selected:
// the keys typed next give the count or the label, and the problem label
// typed first stays as it was.
TEST_F(LiskethTest, TheFocusGoesToTheBoxEachAnswerOpens)
{
    struct Case { int equalAnswer; const char* question; };
    for (const Case c : {Case{0, "How many scores are there per group?"},
                         Case{1, "How many scores are there in Group 1?"}}) {
        SCOPED_TRACE(c.question);
        restart();
        start();
        TypeInto(form->problemLabelBox, "Walk study");
        click(form->designTypeAnswers[0]);
        TypeInto(form->countBox, "3");
        click(form->equalSizesAnswers[size_t(c.equalAnswer)]);
        EXPECT_EQ(form->answerQuestionLabel->text(), c.question);
        ASSERT_EQ(form->focusWidget(), form->answerBox);
        QTest::keyClicks(form->focusWidget(), "5");
        EXPECT_EQ(form->answerBox->text(), "5");
        EXPECT_EQ(form->problemLabelBox->text(), "Walk study");
    }
    // Equal sizes of 5, then Yes to the labels question: the first label.
    restart();
    start();
    TypeInto(form->problemLabelBox, "Walk study");
    click(form->designTypeAnswers[0]);
    TypeInto(form->countBox, "3");
    click(form->equalSizesAnswers[0]);
    answer(5);
    ASSERT_TRUE(form->labelsAnswers[0]->isVisible());
    click(form->labelsAnswers[0]);
    ASSERT_EQ(form->focusWidget(), form->nameBox);
    QTest::keyClicks(form->focusWidget(), "Slow");
    EXPECT_EQ(form->nameBox->text(), "Slow");
    EXPECT_EQ(form->problemLabelBox->text(), "Walk study");
    EXPECT_EQ(design().ProblemLabel, "Walk study");
}

// One Enter answers: in the group count box it moves to the equal-sizes
// answers, in the size box and in the label box it takes the answer as OK
// does.
TEST_F(LiskethTest, OneEnterAnswersTheCountsAndEachLabel)
{
    start();
    click(form->designTypeAnswers[0]);
    TypeInto(form->countBox, "3");
    QTest::keyClick(form->countBox, Qt::Key_Return);
    EXPECT_EQ(form->focusWidget(), form->equalSizesAnswers[0]);
    click(form->equalSizesAnswers[1]);
    for (const char* next : {"How many scores are there in Group 2?", "How many scores are there in Group 3?"}) {
        TypeInto(form->answerBox, "4");
        QTest::keyClick(form->answerBox, Qt::Key_Return);
        EXPECT_EQ(form->answerQuestionLabel->text(), next);
    }
    TypeInto(form->answerBox, "6");
    QTest::keyClick(form->answerBox, Qt::Key_Return);
    ASSERT_TRUE(form->labelsAnswers[0]->isVisible());
    click(form->labelsAnswers[0]);
    for (const char* name : {"Slow", "Mid", "Fast"}) {
        TypeInto(form->nameBox, name);
        QTest::keyClick(form->nameBox, Qt::Key_Return);
    }
    ASSERT_TRUE(form->confirmationLabel->isVisible());
    // 4 + 4 + 6 scores.
    EXPECT_EQ(form->confirmationLabel->text(), "The program is expecting 14 scores.  Is that correct?");
    EXPECT_EQ(current().groups.names, (QStringList{"Slow", "Mid", "Fast"}));
    EXPECT_TRUE(messageBoxes().isEmpty());
}
