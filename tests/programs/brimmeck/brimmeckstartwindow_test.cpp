// The start window's design questions with Brimmeck's limits: up to eight
// factors, at least two levels, unique first letters, at most 16352 scores.

#include "tests/programs/brimmeck/brimmecktest.h"
#include "tests/support/screensizes.h"

#include "common/dataentry/datagridwindow.h"
#include "platform/flexgrid.h"
#include "platform/prompter.h"
#include "programs/brimmeck/design/designwindow.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using namespace startwindowdriver;

// The state before any answer: OK takes the answers factor by factor, while the Yes and No buttons
// (proceedButton, adjustButton) stay hidden until the last factor is answered and the confirmation
// is shown.
TEST_F(BrimmeckTest, LoadsAskingForTwoFactorsOfTwoLevels)
{
    // form and program are null until start() has run, so it comes before any use of them; prompts
    // and store() can be used earlier.
    start();
    EXPECT_EQ(form->windowTitle(), "Factorial Analysis of Variance");
    // The count carries a leading blank on loading, but reads "2" without it once a refused entry
    // has been reset.
    EXPECT_EQ(form->countBox->text(), " 2");
    EXPECT_EQ(form->answerBox->text(), "2");
    EXPECT_EQ(form->nameBox->text(), "A   (Click here to replace this generic factor name)");
    EXPECT_EQ(form->answerQuestionLabel->text(), "How many levels are there in Factor 1?");
    EXPECT_TRUE(form->okButton->isVisible());
    EXPECT_TRUE(form->StartOverButton->isVisible());
    EXPECT_FALSE(form->proceedButton->isVisible());
    EXPECT_FALSE(form->adjustButton->isVisible());
    EXPECT_FALSE(form->specificComparisonsMenu->menuAction()->isVisible());
    EXPECT_TRUE(prompts.boxes().isEmpty());
}

TEST_F(BrimmeckTest, RefusesNineFactorsAndKeepsTwoGenericOnes)
{
    start();
    // The reply is queued before the typing because the box comes up while TypeInto is still
    // running.
    prompts.answer(MsgBoxAnswer::OK);
    TypeInto(form->countBox, "9");
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].title, "Program Limitation");
    EXPECT_EQ(prompts.boxes()[0].prompt, "Sorry, the program only accommodates 8 factors.");
    EXPECT_EQ(form->countBox->text(), "2");
    EXPECT_EQ(design().NumFactors, 2);
    // Factor names are indexed from 1, so [2] is the second factor. An unnamed factor holds the
    // whole invitation text in the design, not just its letter.
    EXPECT_EQ(design().FactorNames[2], "B   (Click here to replace this generic factor name)");
}

TEST_F(BrimmeckTest, AcceptsEightFactorsAndConfirmsTheirScores)
{
    start();
    // No names are passed, so the factors keep their generic names, whose letters differ and
    // cannot clash.
    answerDesign({2, 2, 2, 2, 2, 2, 2, 3});
    EXPECT_TRUE(prompts.boxes().isEmpty());
    EXPECT_EQ(design().NumFactors, 8);
    // 2^7 x 3 = 384
    EXPECT_EQ(form->confirmationLabel->text(), "The program is expecting 384 scores.  Is that correct?");
    EXPECT_TRUE(form->proceedButton->isVisible());
    EXPECT_TRUE(form->adjustButton->isVisible());
}

// Too few levels are refused by disabling OK rather than by a message. The button follows the text
// as it changes, so typing a valid number is enough to enable it again.
TEST_F(BrimmeckTest, OneLevelDisablesOkWithoutAMessage)
{
    start();
    TypeInto(form->answerBox, "1");
    EXPECT_FALSE(form->okButton->isEnabled());
    EXPECT_TRUE(prompts.boxes().isEmpty());
    TypeInto(form->answerBox, "3");
    EXPECT_TRUE(form->okButton->isEnabled());
}

TEST_F(BrimmeckTest, AcceptsTheScoreLimitAndRefusesOneStepBeyond)
{
    start();
    answerDesign({73, 7, 32});  // 73 x 7 x 32 = 16352
    EXPECT_TRUE(prompts.boxes().isEmpty());
    EXPECT_EQ(form->confirmationLabel->text(), "The program is expecting 16352 scores.  Is that correct?");

    QTest::mouseClick(form->adjustButton, Qt::LeftButton);  // No: back to factor 1
    // Queued for the box that the next design raises. The first design raised none, so the single
    // box counted below belongs to the second.
    prompts.answer(MsgBoxAnswer::OK);
    // 8 x 8 x 8 x 8 x 4 = 16384, which is 32 scores over the limit. The total is refused before
    // the confirmation, so the Yes button is hidden again.
    answerDesign({8, 8, 8, 8, 4});                        // 16384 scores
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].title, "Program Limitation!");
    EXPECT_EQ(prompts.boxes()[0].prompt, "You have specified 16384 scores, but the maximum "
                                         "allowed by the program is 16352 scores.");
    // As Start Over: two factors asked from factor 1.
    EXPECT_EQ(design().NumFactors, 2);
    EXPECT_EQ(form->countBox->text(), "2");
    EXPECT_FALSE(form->proceedButton->isVisible());
}

// The names are compared when Yes is clicked, not as they are typed. "anxiety" is typed in lower
// case but quoted as "Anxiety", and its A then clashes with that of Age.
TEST_F(BrimmeckTest, FirstLettersAreComparedAfterUpperCasing)
{
    start();
    answerDesign({2, 2, 2}, {"Age", "anxiety", "Block"});
    prompts.answer(MsgBoxAnswer::OK);
    QTest::mouseClick(form->proceedButton, Qt::LeftButton);
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].title, "Change required!");
    EXPECT_EQ(prompts.boxes()[0].prompt,
              "The program requires the first letter of all factor names to be unique.  Please "
              "change the name of either Age or Anxiety.");
    // The window returns to the questions at factor 1, one of the two clashing names, with OK
    // shown again so that the name can be replaced.
    EXPECT_EQ(form->AskedFactor, 1);
    EXPECT_EQ(form->nameBox->text(), "Age");
    EXPECT_TRUE(form->okButton->isVisible());
}

TEST_F(BrimmeckTest, GenericNamesBecomeLettersAndMayClashWithAName)
{
    start();
    // Only factor 1 is named. Factor 2 keeps its generic text, which is cut to "B" by the time the
    // names are compared, and that clashes with Block.
    answerDesign({2, 2}, {"Block"});
    prompts.answer(MsgBoxAnswer::OK);
    QTest::mouseClick(form->proceedButton, Qt::LeftButton);
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].prompt,
              "The program requires the first letter of all factor names to be unique.  Please "
              "change the name of either Block or B.");
}

// No steps back without clearing the design: the boxes are refilled from factor 1's stored
// answers, and factor 2's levels and name stay in the design although it is not being asked.
TEST_F(BrimmeckTest, NoKeepsLevelsAndNamesAndAsksFactorOneAgain)
{
    start();
    answerDesign({3, 4}, {"Dose", "Time"});
    QTest::mouseClick(form->adjustButton, Qt::LeftButton);
    EXPECT_EQ(form->AskedFactor, 1);
    EXPECT_EQ(form->answerBox->text(), "3");
    EXPECT_EQ(form->nameBox->text(), "Dose");
    EXPECT_TRUE(form->countBox->isEnabled());
    EXPECT_TRUE(form->randomAttritionAction->isEnabled());
    EXPECT_EQ(design().FactorLevels[2], 4);
    EXPECT_EQ(design().FactorNames[2], "Time");
}

TEST_F(BrimmeckTest, YesOpensTheDataGridWhoseScoresAreSavedWithTheDesign)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("pilot.dat");
    start();
    TypeInto(form->problemLabelBox, "Pilot");
    answerDesign({2, 2, 2}, {"Age", "Block", "Cues"});
    QTest::mouseClick(form->proceedButton, Qt::LeftButton);
    Settle();
    DataGridWindow* grid = program->dataEntry.dataGridWindow();
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(form->isVisible());
    // One row for each score, with the heading rows taken off: 2 x 2 x 2 = 8.
    EXPECT_EQ(grid->scoresGrid->Rows() - grid->scoresGrid->FixedRows(), 8);

    // Each score equals its row number, so a value found later in a cell or in the file tells
    // which row it came from. Single key presses limit this to one-digit scores.
    for (int score = 1; score <= 8; ++score) {
        QTest::keyClick(grid->scoresGrid, char('0' + score));
        QTest::keyClick(grid->scoresGrid, Qt::Key_Return);
    }
    grid->DataOK->click();
    EXPECT_TRUE(prompts.boxes().isEmpty());
    // The working cell array has factor 1 cycling fastest.
    EXPECT_EQ(program->analysis.cells().at({2, 1, 2}), 6.0);

    // The path has to be queued before Save is triggered, since the file prompt is answered during
    // that call.
    prompts.answerFile(path);
    grid->SaveItem->trigger();
    Settle();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds the scores alone, one to a line in grid order. It is opened without text
    // translation, so the CR LF endings are compared as written.
    EXPECT_EQ(file.readAll(), QByteArray("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n"));
    // The label, factor names and levels go to the settings next to the path, the lists joined by
    // commas. start() dropped the earlier store object, so this call opens a new one on what the
    // program wrote.
    EXPECT_EQ(store().value("Recent_File1"), path);
    EXPECT_EQ(store().value("Recent_File1_Probname"), "Pilot");
    EXPECT_EQ(store().value("Recent_File1_FactorNames"), "Age,Block,Cues");
    EXPECT_EQ(store().value("Recent_File1_Nlevels"), "2,2,2");

    // "Anova Design..." loads the design window afresh.
    grid->AnovaButton->click();
    Settle();
    EXPECT_NE(program->shell.windows.find<brimmeck::DesignWindow>(), nullptr);
    // The grid is hidden, not destroyed, when the design window takes over, so the pointer can
    // still be read.
    EXPECT_FALSE(grid->isVisible());
}

TEST_F(BrimmeckTest, PreferencesComeFromBrimmecksOwnSettingsByExactText)
{
    // Only "True" turns a switch on and only "False" turns the outlier
    // check off: "false" leaves it on and "true" leaves small F ratios off.
    store().setValue("OutlierCheck", "false");
    // Settings must be written before start(), which releases the store so that they are on disk
    // when the program reads them.
    store().setValue("ShowFsCheck", "true");
    store().setValue("Use_Level_Labels", "True");
    // If the program read this store, small F ratios would be on and the check below would fail.
    SettingsStore("Tesselin_Setup").setValue("ShowFsCheck", "True");  // another program's
    start();
    EXPECT_TRUE(form->outlierCheckAction->isChecked());
    EXPECT_TRUE(program->shell.preferences.OutlierCheck);
    EXPECT_FALSE(form->showSmallFsAction->isChecked());
    EXPECT_TRUE(form->levelLabelsAction->isChecked());
    // With level labels on, Yes leads to the label entry first, so its caption changes;
    // SavedProceedCaption has to hold the same text.
    EXPECT_EQ(form->proceedButton->text(), "Yes, Enter &Labels for Levels...");
    EXPECT_EQ(form->SavedProceedCaption, "Yes, Enter &Labels for Levels...");

    form->showSmallFsAction->trigger();
    // Read through a new store while the program is still running: the choice is saved when the
    // item is triggered, not on exit.
    EXPECT_EQ(SettingsStore("Brimmeck_Setup").value("ShowFsCheck"), "True");
}

// On a screen of each size the screen tests run on, opened and maximized:
// the design questions, the confirmation they end in, and the grid it
// opens.
TEST_F(BrimmeckTest, ScreenSizesShowTheQuestionsAndTheGridWholeOpenedAndMaximized)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    start();
    // The grid is passed as a function because it does not exist until the proceed button has been
    // clicked.
    ExpectStartWindowAndNextWhole(
        form, [this] { answerDesign({2, 3}); }, form->proceedButton,
        [this] { return program->dataEntry.dataGridWindow(); });
}
