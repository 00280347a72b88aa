// Brimmeck's data grid, driven the user's way from the start window: the
// keys of a score cell, the imputed-score mark, Data OK filling the working
// cell array, and the mark kept through the data file.

#include "tests/programs/brimmeck/brimmecktest.h"

#include "platform/beep.h"
#include "platform/prompter.h"
#include "tests/support/largescreen.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

using startwindowdriver::Settle;

TEST_F(BrimmeckTest, ScoreCellTakesNumbersAndAnXOnlyInAnEmptyCell)
{
    // Keys typed into an empty cell: the text left and the refusals (beeps).
    struct KeyCase {
        const char* keys;
        const char* text;
        int beeps;
    };
    const KeyCase cases[] = {
        {"X", "X", 0},        // a placeholder in an empty cell
        {"x", "x", 0},
        {"5X", "5", 1},       // not in a cell that holds anything
        {"XX", "X", 1},
        {"X5", "X5", 0},      // digits go on after it
        {"-3", "-3", 0},
        {"3-", "3", 1},       // a sign only first
        {"3.5.", "3.5", 1},   // one period
        {"12\b", "1", 0},
        {"\b", "", 1},        // nothing to take back
        {"a ", "", 0},        // other letters and the blank change nothing
    };
    DataGridWindow* grid = openGrid({4, 4});
    ASSERT_NE(grid, nullptr);
    const int col = grid->scoreColumn();
    int row = 0;
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.keys);
        clickScore(grid, row);
        const int before = beepCount();
        typeKeys(grid, QString::fromLatin1(c.keys));
        EXPECT_EQ(grid->scoresGrid->TextMatrix(row, col), QString::fromLatin1(c.text));
        EXPECT_EQ(beepCount() - before, c.beeps);
        ++row;
    }
    // No key gave a message: refusals only beep.
    EXPECT_TRUE(prompts.boxes().isEmpty());
    EXPECT_TRUE(grid->DataOK->isEnabled());
    EXPECT_FALSE(grid->AnovaButton->isEnabled());
}

TEST_F(BrimmeckTest, DoubleClickMarksAScoreImputedAndAnyKeyTakesTheMarkOff)
{
    DataGridWindow* grid = openGrid({2, 2});
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    for (const char* score : {"4\r", "5\r", "6\r", "7\r"})
        typeKeys(grid, QString::fromLatin1(score));
    grid->DataOK->click();
    ASSERT_TRUE(grid->AnovaButton->isEnabled());
    program->shell.flags.DataChanged = false;

    clickScore(grid, 1, true);
    EXPECT_TRUE(grid->imputedMark(1));
    EXPECT_EQ(grid->scoresGrid->TextMatrix(1, grid->scoreColumn()), "5");  // the score stays
    EXPECT_FALSE(grid->AnovaButton->isEnabled());
    EXPECT_TRUE(program->shell.flags.DataChanged);
    clickScore(grid, 1, true);
    EXPECT_FALSE(grid->imputedMark(1));

    // An empty cell can be marked too; typing into it takes the mark off,
    // even a key that is refused.
    clickScore(grid, 2, true);
    ASSERT_TRUE(grid->imputedMark(2));
    typeKeys(grid, "-");  // a sign after "6" is refused
    EXPECT_FALSE(grid->imputedMark(2));
    EXPECT_EQ(grid->scoresGrid->TextMatrix(2, grid->scoreColumn()), "6");
    clickScore(grid, 3, true);
    typeKeys(grid, "\r");
    EXPECT_FALSE(grid->imputedMark(3));
}

TEST_F(BrimmeckTest, DataOkFillsTheCellArrayOfEightFactorsInGridOrderAndCountsTheMarks)
{
    DataGridWindow* grid = openGrid({2, 2, 2, 2, 2, 2, 2, 2});
    ASSERT_NE(grid, nullptr);
    // Score of row r: 10 + (37 r mod 23), whole and half values alike.
    auto scoreOf = [](int r) { return 10 + (37 * r % 23) + (r % 2 ? 0.5 : 0.0); };
    for (int r = 0; r < 256; ++r)
        typeKeys(grid, QString::number(scoreOf(r)) + QLatin1Char('\r'));
    clickScore(grid, 3, true);
    clickScore(grid, 200, true);
    grid->DataOK->click();
    ASSERT_TRUE(prompts.boxes().isEmpty());
    ASSERT_TRUE(grid->AnovaButton->isEnabled());

    EXPECT_EQ(rowsOffTheirCells(scoreOf), QList<int>());
    const ScoreData& scores = program->problem.scores;
    EXPECT_EQ(scores.ImputedScoreCount, 2);
    EXPECT_EQ(scores.ScoreTexts[3], QString::number(scoreOf(3)) + "I");
    EXPECT_EQ(scores.ScoreTexts[200], QString::number(scoreOf(200)) + "I");
    EXPECT_EQ(scores.ScoreTexts[4], QString::number(scoreOf(4)));
    EXPECT_EQ(scores.Scores[200], scoreOf(200));
}

TEST_F(BrimmeckTest, DataOkRefusesAnXLeftInPlaceOfAScore)
{
    DataGridWindow* grid = openGrid({2, 2});
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    typeKeys(grid, "4\rX\r6\r7\r");
    prompts.answer(MsgBoxAnswer::OK);
    grid->DataOK->click();
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].title, "Data Entry Error!");
    EXPECT_EQ(prompts.boxes()[0].prompt,
              "The score in row 2, \"X\", is not a number.  Please correct it before the data "
              "are accepted.");
    EXPECT_EQ(grid->CurrentRow, 1);  // the cursor waits on the X
    EXPECT_FALSE(grid->AnovaButton->isEnabled());
    EXPECT_EQ(grid->scoresGrid->TextMatrix(1, grid->scoreColumn()), "X");
}

TEST_F(BrimmeckTest, AnImputedScoreIsSavedWithItsIAndReopensMarked)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("marked.dat");
    DataGridWindow* grid = openGrid({2, 2}, {"Dose", "Time"});
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    typeKeys(grid, "1\r2.5\r3\r4\r");
    clickScore(grid, 1, true);
    grid->DataOK->click();
    prompts.answerFile(path);
    grid->SaveItem->trigger();
    Settle();
    EXPECT_EQ(readBytes(path), QByteArray("1\r\n2.5I\r\n3\r\n4\r\n"));

    // Restart, and the file again from the recent-files list.
    grid->CancelButton->click();
    Settle();
    form = program->startWindow;
    ASSERT_NE(form, nullptr);
    form->recentFileActions[0]->trigger();
    Settle();
    grid = program->dataEntry.dataGridWindow();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(messageBoxes().isEmpty());
    skipOutlierCheck();
    EXPECT_EQ(grid->scoreTexts(), QStringList({"1", "2.5", "3", "4"}));
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(grid->imputedMark(r), r == 1) << "row " << r;
    grid->DataOK->click();
    EXPECT_EQ(program->problem.scores.ScoreTexts, QStringList({"1", "2.5I", "3", "4"}));
    EXPECT_EQ(program->problem.scores.ImputedScoreCount, 1);
}

TEST_F(BrimmeckTest, OpenMarksTheImputedScoresOfAFileAndRefusesTheOtherLayout)
{
    QTemporaryDir dir;
    const QString marked = dir.filePath("marked.dat");
    const QString unequal = dir.filePath("unequal.dat");
    writeFile(marked, "7I\r\n8\n9\r\n10I\r\n");
    writeFile(unequal, "Unequal N\r\n 1 \r\n 2 \r\n 1 \r\n 1 \r\n1\r\n2\r\n");
    DataGridWindow* grid = openGrid({2, 2});
    ASSERT_NE(grid, nullptr);

    prompts.answerFile(unequal);
    prompts.answer(MsgBoxAnswer::OK);
    grid->Openitem->trigger();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "File Corrupted!");
    EXPECT_TRUE(messageBoxes()[0].prompt.startsWith("Line 1 of " + unequal));
    EXPECT_EQ(grid->scoreTexts(), QStringList(4, QString()));  // nothing taken from it

    prompts.clear();
    prompts.answerFile(marked);
    grid->Openitem->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(grid->scoreTexts(), QStringList({"7", "8", "9", "10"}));
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(grid->imputedMark(r), r == 0 || r == 3) << "row " << r;
}

TEST_F(BrimmeckTest, DataOkRefusesAMissingScoreAndWaitsOnItsRow)
{
    DataGridWindow* grid = openGrid({2, 2});
    ASSERT_NE(grid, nullptr);
    typeKeys(grid, "4\r5\r\r7\r");  // the third score left out
    prompts.answer(MsgBoxAnswer::OK);
    grid->DataOK->click();
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].title, "Data Entry Error!");
    EXPECT_EQ(prompts.boxes()[0].prompt, "At least one score is missing from the data set.");
    EXPECT_EQ(grid->CurrentRow, 2);
    EXPECT_FALSE(grid->AnovaButton->isEnabled());
    EXPECT_EQ(grid->scoreTexts(), QStringList({"4", "5", "", "7"}));
}

TEST_F(BrimmeckTest, TheOutlierCheckDividesByNTimesNLessOneAndRunsOnlyWhenSetToTrue)
{
    // Eight scores; between the extremes 9.5 and the largest lie 10 (five
    // times) and 11: n = N - 2 = 6, S = 61, Q = 621, mean 61/6 = 10.16667,
    // variance (6 x 621 - 61^2) / (6 x 5) = 1/6, SD 0.408248, so the band
    // is 8.53368 to 11.79966. Dividing by 6^2 - 1 instead would give the
    // upper bound 11.67853 and question 11.7.
    struct OutlierCase {
        const char* largest;
        const char* setting;
        bool asked;
    };
    const OutlierCase cases[] = {
        {"11.7", "True", false},
        {"11.9", "True", true},
        {"11.9", "true", false},  // only the exact text "True" runs the check
        {"11.9", "False", false},
    };
    DataGridWindow* grid = openGrid({2, 2, 2});
    ASSERT_NE(grid, nullptr);
    for (const OutlierCase& c : cases) {
        SCOPED_TRACE(std::string(c.largest) + " " + c.setting);
        prompts.clear();
        grid->Clearitem->trigger();
        program->shell.preferences.OutlierCheckSetting = QString::fromLatin1(c.setting);
        choices().TablePrepared = true;
        typeKeys(grid, QStringLiteral("10\r10\r10\r%1\r10\r11\r9.5\r10\r").arg(c.largest));
        if (c.asked)
            prompts.answer(MsgBoxAnswer::No);
        grid->DataOK->click();
        if (c.asked) {
            ASSERT_EQ(prompts.boxes().size(), 1);
            EXPECT_EQ(prompts.boxes()[0].title, "Possible Data Entry Error?");
            EXPECT_EQ(prompts.boxes()[0].prompt,
                      "  The value entered, 11.9, is more than 4 Standard Deviations from the "
                      "(trimmed) Mean of the scores.  Is it correct?\r   Clicking the Cancel "
                      "button will end the check for outliers.");
            EXPECT_EQ(grid->CurrentRow, 3);  // No: the cursor waits on the score
            EXPECT_FALSE(grid->AnovaButton->isEnabled());
            EXPECT_TRUE(choices().TablePrepared);
        } else {
            EXPECT_TRUE(prompts.boxes().isEmpty());
            EXPECT_TRUE(grid->AnovaButton->isEnabled());
            // The two-way commands come with the accepted data; no table
            // belongs to them yet.
            EXPECT_TRUE(grid->Tables->isEnabled());
            EXPECT_TRUE(grid->Graphs->isEnabled());
            EXPECT_FALSE(choices().TablePrepared);
        }
    }
}

// The layout draws the grid in a font that grows with the screen, while the
// window keeps its own; the name and level columns are measured in the
// grid's font, so every name and label shows whole, and the names are
// shortened on no screen where they are whole on another.
TEST_F(BrimmeckTest, TheNameAndLevelColumnsShowTheirTextsWholeOnEveryScreen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doses.dat");
    writeFile(path, "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
    store().setValue("Use_Level_Labels", "True");
    store().setValue("Recent_File1", path);
    store().setValue("Recent_File1_Probname", "Doses");
    store().setValue("Recent_File1_NFactors", "2");
    store().setValue("Recent_File1_FactorNames", "Dosage,Weekday");
    store().setValue("Recent_File1_Nlevels", "2,3");
    store().setValue("Recent_File1_LevLabels", "True");
    // A one-letter first label before a wide two-letter one.
    store().setValue("Recent_File1_LevelLabels", "a,WW,W,MM,lo");
    for (const QSize screen : {QSize(800, 600), QSize(1600, 1000)}) {
        SCOPED_TRACE(screen.width());
        program.reset();
        Settle();
        start();
        UseScreen(program->shell.layout, screen.width(), screen.height());
        form->recentFileActions[0]->trigger();
        Settle();
        DataGridWindow* grid = program->dataEntry.dataGridWindow();
        ASSERT_NE(grid, nullptr);
        const QStringList cut = CutOffFixedCells(*grid->scoresGrid);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(" | ").toStdString();
        EXPECT_EQ(grid->scoresGrid->TextMatrix(0, 0), "Dosage");
        EXPECT_EQ(grid->scoresGrid->TextMatrix(0, 2), "Weekday");
        EXPECT_EQ(grid->scoresGrid->TextMatrix(5, 3), "lo");
    }
}
