// Darrowin's design questions, answered the user's way: the totals of
// equal and unequal groups, and every refusal with its message and nothing
// of the refused answer kept.

#include "tests/programs/darrowin/resultstest.h"

#include "programs/darrowin/results/tukeywindow.h"

#include "platform/updown.h"
#include "tests/support/cuttexts.h"
#include "tests/support/largescreen.h"
#include "tests/support/screensizes.h"

#include <QTemporaryDir>

using startwindowdriver::Settle;
using startwindowdriver::TypeInto;

namespace {

// Drives the start window through `form` and compares what its widgets show, what groups() holds
// and which message boxes were recorded. An answer for a box is queued in `prompts` before the
// step that raises it, since the box comes up inside that step. Tests that loop over cases call
// restart() first, so that one case's answers and boxes do not reach the next. A refusal is
// checked on two sides: the message, and the state left behind. The last tests go on past the
// confirmation to the grid, the saved record and the result windows.
QString expecting(int scores)
{
    // The comparison is exact, so the two spaces between the sentences count.
    return QStringLiteral("The program is expecting %1 scores.  Is that correct?").arg(scores);
}

}  // namespace

TEST_F(DarrowinTest, EqualAndUnequalGroupsAreTotalledForConfirmation)
{
    // `equal` is the answer given to the equal-sizes question and `scores` the total the
    // confirmation must name; `source` labels the case in a failure trace.
    struct Case {
        QList<int> sizes;
        bool equal;
        int scores;
        const char* source;
    };
    // Parentheses make 300 elements of 54, where braces would make a list of two numbers. The
    // total, 300 x 54 = 16200, stays under the limit of 16352; 55 each would give 16500 and be
    // refused.
    const QList<int> threeHundred(300, 54);
    const Case cases[] = {
        {{4, 4, 4}, true, 12, "3 x 4"},
        {{10, 10, 10, 10}, true, 40, "4 x 10"},
        {{2, 3, 4, 5, 6}, false, 20, "2 + 3 + 4 + 5 + 6"},
        {{8176, 8176}, true, 16352, "2 x 8176: the largest design"},
        {threeHundred, true, 16200, "300 x 54: the most groups"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        restart();
        // answerDesign() calls start() itself when `form` is null, so no start() stands before it.
        answerDesign(c.sizes, c.equal);
        EXPECT_TRUE(messageBoxes().isEmpty());
        EXPECT_TRUE(form->confirmationLabel->isVisible());
        EXPECT_EQ(form->confirmationLabel->text(), expecting(c.scores));
        EXPECT_FALSE(form->okButton->isVisible());
        // Copied into a QList so that both sides compare as the same type. Equal groups are held
        // one by one too: 3 x 4 must be kept as 4, 4, 4 and not as a single 4.
        EXPECT_EQ(QList<int>(groups().sizes.begin(), groups().sizes.end()), c.sizes);
    }
}

// Two groups are the least the window takes. Lower counts are refused silently, by disabled
// controls and not by a message box.
TEST_F(DarrowinTest, FewerThanTwoGroupsLeaveOkDisabled)
{
    start();
    for (const char* count : {"0", "1"}) {
        SCOPED_TRACE(count);
        TypeInto(form->countBox, QString::fromLatin1(count));
        EXPECT_FALSE(form->okButton->isEnabled());
        EXPECT_FALSE(form->answerBox->isEnabled());
        click(form->equalSizesAnswers[0]);
        // A disabled button ignores the mouse, so this click must not bring up the confirmation.
        click(form->okButton);
        EXPECT_FALSE(form->confirmationLabel->isVisible());
    }
    EXPECT_TRUE(messageBoxes().isEmpty());
    TypeInto(form->countBox, QStringLiteral("2"));
    EXPECT_TRUE(form->okButton->isEnabled());
}

TEST_F(DarrowinTest, MoreThanThreeHundredGroupsAreRefusedAndHeldAtThreeHundred)
{
    start();
    // Queued before the typing, because the box is raised while the count goes in and not by a
    // later OK.
    prompts.answer(MsgBoxAnswer::OK);
    TypeInto(form->countBox, QStringLiteral("301"));
    const QList<RecordedBox> boxes = messageBoxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, "Program Limitation");
    EXPECT_EQ(boxes[0].prompt, "Sorry, the program only accommodates 300 groups.");
    // The limit has to show in three places: the text is cut back from 301 to 300, the design
    // holds 300 groups, and the up-down control can go no higher.
    EXPECT_EQ(form->countBox->text(), "300");
    EXPECT_EQ(groups().count(), 300);
    EXPECT_EQ(form->countUpDown->Max(), 300);
}

TEST_F(DarrowinTest, AGroupSizeBelowTwoLeavesOkDisabled)
{
    start();
    TypeInto(form->countBox, QStringLiteral("3"));
    // The second answer says the sizes differ, so the window asks for them group by group.
    click(form->equalSizesAnswers[1]);
    // Group 1 gets five scores, which moves the question on to Group 2, where the refused sizes
    // are tried.
    answer(5);
    for (const char* size : {"0", "1"}) {
        SCOPED_TRACE(size);
        TypeInto(form->answerBox, QString::fromLatin1(size));
        EXPECT_FALSE(form->okButton->isEnabled());
        click(form->okButton);
        // The question still names Group 2, so neither the 0 nor the 1 was taken as its size.
        EXPECT_EQ(form->answerQuestionLabel->text(), "How many scores are there in Group 2?");
    }
    answer(3);
    answer(4);
    click(form->okButton);
    // 5 + 3 + 4 = 12: the refused sizes add nothing to the total.
    EXPECT_EQ(form->confirmationLabel->text(), expecting(12));
    EXPECT_TRUE(messageBoxes().isEmpty());
}

TEST_F(DarrowinTest, SizesAreRoundedHalfToEven)
{
    start();
    click(form->equalSizesAnswers[0]);
    // setText() hands over the whole number in one change; typed key by key, the box would see "3"
    // and "3." first.
    form->answerBox->setText(QStringLiteral("3.6"));
    EXPECT_EQ(form->answerBox->text(), "4");
    // 2.5 lies halfway and goes to the even 2; rounding halves up would give 3.
    form->answerBox->setText(QStringLiteral("2.5"));
    EXPECT_EQ(form->answerBox->text(), "2");
}

TEST_F(DarrowinTest, MoreThanTheLimitOfScoresStartsOver)
{
    prompts.answer(MsgBoxAnswer::OK);
    // 8177 + 8176 = 16353, one more than the limit and so the smallest total that is refused.
    answerDesign({8177, 8176}, false);
    const QList<RecordedBox> boxes = messageBoxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, "Program Limitation!");
    EXPECT_EQ(boxes[0].prompt, "You have specified 16353 scores, but the maximum allowed by the "
                               "program is 16352 scores.");
    EXPECT_FALSE(form->confirmationLabel->isVisible());
    // Starting over goes back to the equal-sizes question. The group count of 2 survives and can
    // be edited again.
    EXPECT_TRUE(form->equalSizesFrame->isVisible());
    EXPECT_EQ(form->countBox->text(), "2");
    EXPECT_TRUE(form->countBox->isEnabled());
}

TEST_F(DarrowinTest, OkAndTheLabelsAnswerWaitForTheEqualSizesAnswer)
{
    start();
    // Two answers for three clicks: one box belongs to the labels answer, which is clicked twice,
    // and one to OK.
    prompts.answer(MsgBoxAnswer::OK);
    prompts.answer(MsgBoxAnswer::OK);
    click(form->labelsAnswers[0]);
    click(form->labelsAnswers[0]);
    click(form->okButton);
    const QList<RecordedBox> boxes = messageBoxes();
    ASSERT_EQ(boxes.size(), 2) << "the labels answer warns once";
    for (const RecordedBox& box : boxes) {
        EXPECT_EQ(box.title, "Please answer the previous question!");
        EXPECT_EQ(box.prompt, "Please choose whether the number of scores is equal for all groups.");
    }
    // The refused choice falls back to the other answer, and the design does not record labels as
    // wanted.
    EXPECT_TRUE(form->labelsAnswers[1]->isChecked());
    EXPECT_FALSE(groups().useLabels);
}

TEST_F(DarrowinTest, LabelsWithTheSameFirstLetterAreRefusedOnProceeding)
{
    // The two labels share a first letter only when case is ignored. "apple" is quoted as "Apple"
    // in the message below, so its first letter has been capitalized by then.
    answerDesign({3, 3}, true, {QStringLiteral("apple"), QStringLiteral("Avocado")});
    // The clash does not stop the labels from being entered; it is found on proceeding.
    ASSERT_TRUE(form->confirmationLabel->isVisible());
    prompts.answer(MsgBoxAnswer::OK);
    click(form->proceedButton);
    const QList<RecordedBox> boxes = messageBoxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, "Change required!");
    EXPECT_EQ(boxes[0].prompt, "The program requires the first letter of all Group names to be "
                               "unique.  Please change the name of either Apple or Avocado.");
    // The window leaves the confirmation and asks for the label of Group 1 again, with OK back in
    // place.
    EXPECT_TRUE(form->okButton->isVisible());
    EXPECT_EQ(form->hintLabel->text(), "Group 1 label: (Please use a unique first letter for each label)");
}

TEST_F(DarrowinTest, AnEmptyLabelIsRefusedOnProceeding)
{
    answerDesign({3, 3, 3}, true, {QStringLiteral("Low"), QStringLiteral("Mid"), QString()});
    ASSERT_TRUE(form->confirmationLabel->isVisible());
    prompts.answer(MsgBoxAnswer::OK);
    click(form->proceedButton);
    const QList<RecordedBox> boxes = messageBoxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, "Error");
    EXPECT_EQ(boxes[0].prompt, "Please enter a name for Group 3");
    // The question returns straight to the group whose label is empty, not to Group 1.
    EXPECT_EQ(form->hintLabel->text(), "Group 3 label: (Please use a unique first letter for each label)");
    // Just the first two names are compared: they must outlive the refusal, while the third is
    // left open.
    EXPECT_EQ(groups().names.mid(0, 2), QStringList({"Low", "Mid"}));
}

TEST_F(DarrowinTest, AGroupLabelKeepsNoCommaForTheRecentFilesRecord)
{
    start();
    TypeInto(form->countBox, QStringLiteral("2"));
    click(form->equalSizesAnswers[0]);
    answer(3);
    click(form->labelsAnswers[0]);
    // The record joins the labels with commas, so "Lo,w" would read back as two names. The comma
    // is dropped with one message and the letters on both sides of it stay.
    prompts.answer(MsgBoxAnswer::OK);
    TypeInto(form->nameBox, QStringLiteral("Lo,w"));
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Error!");
    EXPECT_EQ(form->nameBox->text(), "Low");
    click(form->okButton);
    EXPECT_EQ(groups().names[0], "Low");
}

// A second problem on screens from 640 to 1920 pixels wide: after the
// equal-sizes question was answered and left, Start Over asks it again with
// its answers whole.
TEST_F(DarrowinTest, StartOverAsksTheEqualSizesQuestionWithItsAnswersWhole)
{
    for (const QSize screen : {QSize(640, 480), QSize(1280, 1024), QSize(1920, 1080)}) {
        SCOPED_TRACE(screen.width());
        restart();
        start();
        // UseScreen() works on the running program's layout, so it follows start() and comes
        // before the grid is opened.
        UseScreen(program->shell.layout, screen.width(), screen.height());
        DataGridWindow* grid = openGrid({2, 2}, true);
        ASSERT_NE(grid, nullptr);
        grid->CancelButton->click();
        Settle();
        // Cancelling the grid brings up a start window for the next problem, so `form` is taken
        // anew before it is used.
        form = program->startWindow;
        ASSERT_NE(form, nullptr);
        TypeInto(form->countBox, QStringLiteral("3"));
        // Pressed in place of clicked: the offscreen screen is smaller than
        // the window laid out for the larger screens.
        form->equalSizesAnswers[0]->click();
        EXPECT_FALSE(form->equalSizesFrame->isVisible());
        form->StartOverButton->click();
        EXPECT_TRUE(form->equalSizesFrame->isVisible());
        // Collects the texts that do not fit their widgets; the list is joined into the failure
        // message to show which ones.
        const QStringList cut = CutTexts(*form);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(" | ")).toStdString();
    }
}

// At the keyboard alone, on the equal-sizes road and on the unequal one,
// each label comes up selected in turn and the label typed replaces it
// whole: the grid and the recent files' record keep it exactly as typed.
TEST_F(DarrowinTest, LabelsTypedAtTheKeyboardAreKeptExactlyAsTyped)
{
    // `equal` picks the road, and `names` is what must come back letter for letter, spaces
    // included.
    struct Road { bool equal; QList<int> sizes; QStringList names; const char* what; };
    const Road roads[] = {
        {true, {2, 2, 2}, {"Placebo", "Low dose", "High dose"}, "equal sizes"},
        {false, {2, 3, 2}, {"Slow", "Mid", "Fast"}, "unequal sizes"},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        restart();
        start();
        // The keys go to whatever has the focus, so the test stops here if the window does not
        // open on the problem label.
        ASSERT_EQ(form->focusWidget(), form->problemLabelBox);
        groupsdriver::PressKey(form, Qt::Key_Tab);
        groupsdriver::AnswerGroupsAtKeyboard(form, road.sizes, road.equal, road.names, true);
        ASSERT_TRUE(form->confirmationLabel->isVisible());
        // Return at the confirmation does the work of a click on the proceed button and opens the
        // grid.
        groupsdriver::PressKey(form, Qt::Key_Return);
        Settle();
        DataGridWindow* grid = program->dataEntry.dataGridWindow();
        ASSERT_NE(grid, nullptr);
        skipOutlierCheck();
        QTemporaryDir dir;
        groupsdriver::AcceptAndSave(grid, road.sizes, prompts, dir.filePath("labels.dat"));
        EXPECT_TRUE(messageBoxes().isEmpty()) << messageBoxes().value(0).prompt.toStdString();
        EXPECT_EQ(groups().names, road.names);
        EXPECT_EQ(groupsdriver::GridGroupLabels(grid, road.sizes), road.names);
        // The record is one text, such as "Placebo,Low dose,High dose", so a label altered on the
        // way to the store shows here even if the grid has it right.
        EXPECT_EQ(store().value("Recent_File1_GroupNames"), road.names.join(','));
    }
}

// On a screen of each size the screen tests run on, opened and maximized:
// the design questions with the equal-sizes answers, the labels question,
// the grid the answers open, the results of its scores with the table's
// headings, and the Tukey window with its pairs' headings.
TEST_F(DarrowinResultsTest, ScreenSizesShowTheQuestionsTheGridAndTheResultsWholeOpenedAndMaximized)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    start();
    // The answers and the lookup of the next window are passed as functions because they must run
    // later: the grid does not exist until the proceed button is pressed.
    ExpectStartWindowAndNextWhole(
        form,
        [this] {
            TypeInto(form->countBox, QStringLiteral("3"));
            click(form->equalSizesAnswers[0]);
            answer(4);
        },
        form->proceedButton, [this] { return program->dataEntry.dataGridWindow(); });
    DataGridWindow* grid = program->dataEntry.dataGridWindow();
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    // Twelve scores for 3 x 4, filled group by group: the first group gets 3, 5, 4 and 6. The '\r'
    // ends a score and moves to the next row.
    for (const char* score : {"3", "5", "4", "6", "7.5", "8.5", "6.5", "9.5", "2", "3", "1", "2.5"})
        typeKeys(grid, QLatin1String(score) + QLatin1Char('\r'));
    grid->DataOK->click();
    click(grid->AnovaButton);
    Settle();
    ExpectWholeOpenedAndMaximized(results(), "the results");
    ASSERT_NE(results(), nullptr);
    click(results()->TukeyButton);
    Settle();
    ExpectWholeOpenedAndMaximized(program->shell.windows.find<darrowin::TukeyWindow>(), "the Tukey table");
}
