// Orvandel's input window through its own wiring: the options asked for,
// refused with their messages, and what reaches the table; the protection
// level and its refusals; the key filters.

#include "tests/programs/orvandel/orvandeltest.h"

#include "tests/support/deletekey.h"
#include "tests/support/qstringprint.h"

#include <QAction>
#include <QLabel>

using namespace orvandel;

TEST_F(OrvandelTest, StartsWithItsDefaultsAndOptionsOff)
{
    ProbabilityInputWindow* w = start();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Orvandel");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->defaultLevelsLabel->text(), "Significance levels of .05 and .01");
    for (QWidget* hidden : std::initializer_list<QWidget*>{w->extraLevelBox, w->specificTestsBox,
                                                          w->overallProbabilityBox, w->protectionButton})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_EQ(w->exitItem->text(), "E&xit          Alt + F4");
    EXPECT_FALSE(program->options.ExtraAlphaSet);
    EXPECT_FALSE(program->options.SpecificKSet);
}

// A level that is not strictly between 0 and 1 is refused, whatever the
// text; a number followed by letters counts as that number, and one beyond
// the range of any number is too large or too small like the others.
TEST_F(OrvandelTest, RefusesLevelsOutsideZeroToOneAndTakesTheOptionAway)
{
    const struct {
        const char* typed;
        bool tooSmall;
    } cases[] = {{"0", true},     {"", true},        {"abc", true},      {"-0.05", true}, {"1", false},
                 {"1.5", false},  {"5%", false},     {"1e999", false},   {"-1e999", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        start();
        askExtraLevel(QString::fromLatin1(c.typed));
        prompts.answer(MsgBoxAnswer::OK);
        click(form->displayTableButton);
        Settle();
        ASSERT_EQ(messageBoxes().size(), 1);
        EXPECT_EQ(messageBoxes()[0].title, "Input error!");
        EXPECT_EQ(messageBoxes()[0].buttonsAndIcon, MsgBoxStyle::Critical);
        EXPECT_EQ(messageBoxes()[0].prompt,
                  QStringLiteral("You have specified a probability that is too %1 (a probability must be between "
                                 "0 and 1).")
                      .arg(c.tooSmall ? "small" : "large"));
        // The window stays; the option is off and so is its box.
        EXPECT_EQ(program->tableWindow, nullptr);
        EXPECT_FALSE(program->options.ExtraAlphaSet);
        EXPECT_FALSE(form->extraLevelBox->isVisible());
        EXPECT_FALSE(form->extraLevelCancelButton->isVisible());
        EXPECT_EQ(form->extraLevelBox->text(), "");
        restart();
    }
}

// Never silently dropped: after a refusal the table opens without the
// column only when no box offers it; clicking the button again brings the
// box back and the level counts.
TEST_F(OrvandelTest, ARefusedLevelCountsOnlyWhenAskedForAgain)
{
    start();
    askExtraLevel("2");
    prompts.answer(MsgBoxAnswer::OK);
    click(form->displayTableButton);
    click(form->extraLevelButton);
    EXPECT_TRUE(form->extraLevelBox->isVisible());
    type(form->extraLevelBox, ".05xyz");
    ProbabilityTableWindow* table = display();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->probabilityGrid->TextMatrix(0, 4), " .05");
    EXPECT_EQ(table->probabilityGrid->TextMatrix(1, 4), ".098");
}

TEST_F(OrvandelTest, CancelTakesTheLevelBackAndLeavesItsPlaceholder)
{
    start();
    askExtraLevel(".1");
    click(form->extraLevelCancelButton);
    EXPECT_FALSE(form->extraLevelBox->isVisible());
    EXPECT_EQ(form->extraLevelBox->text(), ".___");
    ProbabilityTableWindow* table = display();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->probabilityGrid->TextMatrix(0, 4), "");
}

// 32 or less is asked about: Yes gives the box back empty, No keeps the
// number (and the table has no row for it); 33.5 is taken as it is.
TEST_F(OrvandelTest, ASpecificNumberOf32OrLessIsAskedAbout)
{
    start();
    askSpecificTests("32");
    prompts.answer(MsgBoxAnswer::Yes);
    click(form->displayTableButton);
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Possible Input Error");
    EXPECT_EQ(messageBoxes()[0].buttonsAndIcon, MsgBoxStyle::YesNo | MsgBoxStyle::Exclamation);
    EXPECT_EQ(messageBoxes()[0].prompt,
              "The number of tests you have specified is less than 32.  Probabilities for 2-32 tests are presented "
              "automatically.  Do you want to change the number specified?");
    EXPECT_TRUE(form->specificTestsBox->isVisible());
    EXPECT_EQ(form->specificTestsBox->text(), "");

    type(form->specificTestsBox, "0");
    prompts.answer(MsgBoxAnswer::No);
    ProbabilityTableWindow* table = display();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->probabilityGrid->Rows(), 33);
    EXPECT_TRUE(prompts.allAnswersUsed());
}

// Digits alone can make a number beyond every range: Enter takes it as a
// number, and Display table refuses it as no proper number of tests, the
// input window staying with the box emptied.
TEST_F(OrvandelTest, ANumberOfTestsBeyondEveryRangeIsRefused)
{
    start();
    askSpecificTests(QString(400, '9'));
    enter(form->specificTestsBox);
    EXPECT_TRUE(messageBoxes().isEmpty());
    prompts.answer(MsgBoxAnswer::OK);
    click(form->displayTableButton);
    Settle();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Incorrect input!");
    EXPECT_EQ(messageBoxes()[0].prompt,
              "Please enter a proper value for the number of tests (an integer greater than 1).");
    EXPECT_EQ(program->tableWindow, nullptr);
    EXPECT_TRUE(form->specificTestsBox->isVisible());
    EXPECT_EQ(form->specificTestsBox->text(), "");
}

TEST_F(OrvandelTest, BothOptionsGiveTheFifthColumnAndTheLastRow)
{
    start();
    askExtraLevel(".025");
    askSpecificTests("33.5");
    ProbabilityTableWindow* table = display();
    ASSERT_NE(table, nullptr);
    const FlexGrid* grid = table->probabilityGrid;
    ASSERT_EQ(grid->Rows(), 34);
    EXPECT_EQ(gridRow(grid, 0), (QStringList{"Number of tests", "Sig. Level", " .05", " .01", " .025"}));
    // 1 - .975^2 = .049375.
    EXPECT_EQ(grid->TextMatrix(1, 4), ".049");
    EXPECT_EQ(gridRow(grid, 32), QStringList(5));
    // 1 - .975^33.5 = .5717.
    EXPECT_EQ(gridRow(grid, 33), (QStringList{" 33.5", "", ".821", ".286", ".572"}));
    EXPECT_TRUE(messageBoxes().isEmpty());
}

// The box takes digits and the point; any other key empties it.
TEST_F(OrvandelTest, TheSpecificNumberBoxTakesDigitsOnly)
{
    start();
    click(form->specificTestsButton);
    QTest::keyClicks(form->specificTestsBox, "4.5");
    EXPECT_EQ(form->specificTestsBox->text(), "4.5");
    prompts.answer(MsgBoxAnswer::OK);
    QTest::keyClicks(form->specificTestsBox, "x");
    EXPECT_EQ(form->specificTestsBox->text(), "");
    prompts.answer(MsgBoxAnswer::OK);
    enter(form->specificTestsBox);
    ASSERT_EQ(messageBoxes().size(), 2);
    EXPECT_EQ(messageBoxes()[0].prompt, "Only numeric characters are permitted here");
    EXPECT_EQ(messageBoxes()[1].prompt, "Please enter a number");
    EXPECT_EQ(messageBoxes()[1].title, "Error!");
    QTest::keyClicks(form->specificTestsBox, ".5");
    enter(form->specificTestsBox);
    EXPECT_TRUE(form->displayTableButton->hasFocus() || !form->isActiveWindow());
}

TEST_F(OrvandelTest, FindAlphaGivesThePerTestLevel)
{
    const struct {
        const char* overall;
        const char* tests;
        const char* level;
    } examples[] = {{".05", "10", ".005"}, {".5", "2", ".293"}, {".5", "3", ".206"}, {".99", "2", ".900"},
                    {".01", "100", "0.000"}, {".05", "100000", "0.000"}};
    start();
    for (const auto& e : examples) {
        SCOPED_TRACE(e.level);
        click(form->protectionLevelButton);
        EXPECT_EQ(form->overallProbabilityBox->text(), "");
        type(form->overallProbabilityBox, e.overall);
        type(form->protectionTestsBox, e.tests);
        EXPECT_EQ(form->protectionButton->text(), "Find &Alpha");
        click(form->protectionButton);
        EXPECT_TRUE(form->perTestLevelLabel->isVisible());
        EXPECT_EQ(form->perTestLevelLabel->text(), QStringLiteral("Alpha = ") + e.level);
        EXPECT_EQ(form->protectionButton->text(), "&Restart");
        click(form->protectionButton);
        EXPECT_EQ(form->protectionButton->text(), "Cancel");
        EXPECT_FALSE(form->perTestLevelLabel->isVisible());
    }
    EXPECT_TRUE(messageBoxes().isEmpty());
}

// P outside (0, 1) empties its box; K of 1, 0, none or beyond the count
// range is improper: OK keeps the panel, Cancel closes it.
TEST_F(OrvandelTest, FindAlphaRefusesImproperInput)
{
    start();
    click(form->protectionLevelButton);
    type(form->overallProbabilityBox, "1");
    type(form->protectionTestsBox, "5");
    prompts.answer(MsgBoxAnswer::OK);
    click(form->protectionButton);
    EXPECT_EQ(form->overallProbabilityBox->text(), "");
    // The last has more digits than any number can hold.
    for (const QString& tests : {QString("1"), QString("0"), QString(), QString("99999999999"), QString(400, '9')}) {
        SCOPED_TRACE(tests.left(20).toStdString());
        type(form->overallProbabilityBox, ".05");
        form->protectionTestsBox->clear();
        QTest::keyClicks(form->protectionTestsBox, tests);
        form->protectionButton->setText("Find &Alpha");
        prompts.answer(MsgBoxAnswer::OK);
        click(form->protectionButton);
        EXPECT_TRUE(form->protectionTestsBox->isVisible());
        EXPECT_FALSE(form->perTestLevelLabel->isVisible());
    }
    prompts.answer(MsgBoxAnswer::Cancel);
    click(form->protectionButton);
    EXPECT_FALSE(form->protectionTestsBox->isVisible());
    EXPECT_EQ(form->protectionButton->text(), "Find &Alpha");

    const QList<RecordedBox> boxes = messageBoxes();
    ASSERT_EQ(boxes.size(), 7);
    EXPECT_EQ(boxes[0].prompt,
              "You have specified a probability that is too large (a probability must be between 0 and 1).");
    for (int i = 1; i < 7; ++i) {
        EXPECT_EQ(boxes[i].title, "Incorrect input!");
        EXPECT_EQ(boxes[i].prompt, "Please enter a proper value for the number of tests (an integer greater than 1).");
        EXPECT_EQ(boxes[i].buttonsAndIcon, MsgBoxStyle::OKCancel | MsgBoxStyle::Critical);
    }
}

TEST_F(OrvandelTest, TheTestsBoxRefusesThePointAndLetters)
{
    start();
    click(form->protectionLevelButton);
    QTest::keyClicks(form->protectionTestsBox, "12");
    prompts.answer(MsgBoxAnswer::OK);
    QTest::keyClicks(form->protectionTestsBox, ".");
    EXPECT_EQ(form->protectionTestsBox->text(), "");
    QTest::keyClicks(form->protectionTestsBox, "3");
    prompts.answer(MsgBoxAnswer::OK);
    QTest::keyClicks(form->protectionTestsBox, "k");
    EXPECT_EQ(form->protectionTestsBox->text(), "");
    const QList<RecordedBox> boxes = messageBoxes();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].prompt, "A decimal point is not permitted - the number of tests must be an integer");
    EXPECT_EQ(boxes[0].title, "Orvandel");
    EXPECT_EQ(boxes[0].buttonsAndIcon, MsgBoxStyle::OKOnly);
    EXPECT_EQ(boxes[1].prompt, "Only numeric characters are permitted here");
}

// Delete edits the two number boxes that take digits only: the digit
// after the cursor goes, with no message, and the rest of the number
// stands. The per-test level for K = 20 at P = .05 is
// 1 - .95^(1/20) = .00256, shown as .003; 40 tests give the last row.
TEST_F(OrvandelTest, DeleteEditsTheDigitBoxesWithoutAMessage)
{
    start();
    click(form->protectionLevelButton);
    QTest::keyClicks(form->overallProbabilityBox, ".05");
    QTest::keyClicks(form->protectionTestsBox, "120");
    form->protectionTestsBox->setCursorPosition(0);
    PressDeleteKey(form->protectionTestsBox);
    EXPECT_EQ(form->protectionTestsBox->text(), "20");
    click(form->protectionButton);
    EXPECT_EQ(form->perTestLevelLabel->text(), "Alpha = .003");
    click(form->specificTestsButton);
    QTest::keyClicks(form->specificTestsBox, "450");
    form->specificTestsBox->setCursorPosition(1);
    PressDeleteKey(form->specificTestsBox);
    EXPECT_EQ(form->specificTestsBox->text(), "40");
    EXPECT_TRUE(messageBoxes().isEmpty());
    ProbabilityTableWindow* table = display();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->probabilityGrid->TextMatrix(33, 0), " 40");
}

// The panel's Restart clears both table options and takes their boxes
// away, so that the table leaves out nothing the window still offers.
TEST_F(OrvandelTest, PanelRestartTurnsBothOptionsOff)
{
    start();
    askExtraLevel(".1");
    askSpecificTests("40");
    click(form->protectionLevelButton);
    type(form->overallProbabilityBox, ".05");
    type(form->protectionTestsBox, "4");
    click(form->protectionButton);
    click(form->protectionButton);
    EXPECT_FALSE(program->options.ExtraAlphaSet);
    EXPECT_FALSE(program->options.SpecificKSet);
    EXPECT_FALSE(form->extraLevelBox->isVisible());
    EXPECT_FALSE(form->specificTestsBox->isVisible());
    ProbabilityTableWindow* table = display();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->probabilityGrid->Rows(), 33);
    EXPECT_EQ(table->probabilityGrid->TextMatrix(0, 4), "");
}

TEST_F(OrvandelTest, PurposeSaysWhatTheProgramDoes)
{
    start();
    prompts.answer(MsgBoxAnswer::OK);
    form->purposeItem->trigger();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Purpose");
    EXPECT_EQ(messageBoxes()[0].buttonsAndIcon, MsgBoxStyle::Information);
    EXPECT_TRUE(messageBoxes()[0].prompt.startsWith(
        "This program calculates the probability of committing at least one Type I error, given that K "
        "independent"));
}
