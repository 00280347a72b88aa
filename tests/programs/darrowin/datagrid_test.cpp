// Darrowin's data grid, driven the user's way from the start window: the
// rows of equal and unequal groups, scores typed and pasted, Data OK with
// its outlier question, and the refusals of the score cell and of Data OK.

#include "tests/programs/darrowin/darrowintest.h"

#include <QApplication>
#include <QAction>
#include <QClipboard>

#include <cmath>

using startwindowdriver::Settle;

namespace {

// Score of row r: whole and half values, none far from the others.
double scoreOf(int r)
{
    // The remainder runs through 23 different values before it repeats, so a score in the wrong
    // row is noticed: row 1 gives 10 + 14 + 0.5 = 24.5 and row 2 gives 10 + 5 = 15. Halves are
    // exact in binary, which allows the accepted scores to be compared without a tolerance.
    return 10 + (37 * r % 23) + (r % 2 ? 0.5 : 0.0);
}

}  // namespace

TEST_F(DarrowinTest, TypedAndPastedScoresAreAcceptedGroupByGroup)
{
    // Empty `names` means groups without labels; `pasted` chooses between the clipboard and the
    // keyboard for the same scores.
    struct Case {
        QList<int> sizes;
        bool equal;
        QStringList names;
        bool pasted;
        const char* source;
    };
    const Case cases[] = {
        {{4, 4, 4}, true, {}, false, "3 equal groups, typed"},
        {{4, 4, 4}, true, {"Low", "Mid", "High"}, true, "3 equal labelled groups, pasted"},
        {{2, 5, 3, 4, 2}, false, {}, true, "5 unequal groups, pasted"},
        {{3, 2, 4, 2, 5}, false, {}, false, "5 unequal groups, typed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        restart();
        DataGridWindow* grid = openGrid(c.sizes, c.equal, c.names);
        ASSERT_NE(grid, nullptr);
        skipOutlierCheck();
        int total = 0;
        for (int n : c.sizes)
            total += n;
        ASSERT_EQ(grid->scoresGrid->Rows(), total);
        // Columns 0 and 1 name the group, columns 2 and 3 the score within it, and column 4 takes
        // the score itself.
        ASSERT_EQ(grid->scoresGrid->Cols(), 5);
        ASSERT_EQ(grid->scoreColumn(), 4);
        // `r` runs on over all groups while `m` starts again in each one: with sizes 2, 5, 3, 4, 2
        // the second group covers rows 2 to 6.
        int r = 0;
        for (int g = 1; g <= c.sizes.size(); ++g) {
            for (int m = 1; m <= c.sizes[g - 1]; ++m, ++r) {
                SCOPED_TRACE(r);
                const QString first = c.names.isEmpty() ? QStringLiteral("Group") : c.names[g - 1];
                // The group's name stands only on its first row.
                ASSERT_EQ(grid->scoresGrid->TextMatrix(r, 0), m == 1 ? first : QString());
                // The number is on every row of an unlabelled group, and the column is blank when
                // labels are used, since the label then replaces "Group" and its number.
                ASSERT_EQ(grid->scoresGrid->TextMatrix(r, 1),
                          c.names.isEmpty() ? " " + QString::number(g) : QString());
                ASSERT_EQ(grid->scoresGrid->TextMatrix(r, 2), "Score");
                ASSERT_EQ(grid->scoresGrid->TextMatrix(r, 3), " " + QString::number(m));
            }
        }
        QStringList texts;
        for (int i = 0; i < total; ++i)
            texts << QString::number(scoreOf(i));
        if (c.pasted) {
            // The lines are parted by CR LF with none after the last score, so the paste must also
            // take a final line that has no end.
            QApplication::clipboard()->setText(texts.join(QStringLiteral("\r\n")));
            grid->PasteItem->trigger();
            Settle();
        } else {
            for (const QString& t : texts)
                typeKeys(grid, t + QLatin1Char('\r'));
        }
        grid->DataOK->click();
        Settle();
        EXPECT_TRUE(messageBoxes().isEmpty());
        EXPECT_TRUE(grid->AnovaButton->isEnabled());
        EXPECT_EQ(grid->AnovaButton->text(), "&Calculate");
        EXPECT_TRUE(grid->Transform->isEnabled());
        EXPECT_TRUE(grid->screenDataButton->isEnabled());
        // Accepting the data opens the way to the calculation, but the tables and graphs are not
        // offered yet.
        EXPECT_FALSE(grid->Tables->isVisible());
        EXPECT_FALSE(grid->Graphs->isVisible());
        const std::vector<double> accepted = program->analysis.workingScores();
        // Stops here on a wrong count, because the loop below indexes up to `total`.
        ASSERT_EQ(int(accepted.size()), total);
        for (int i = 0; i < total; ++i)
            EXPECT_EQ(accepted[size_t(i)], scoreOf(i)) << "row " << i;
        // The program keeps the scores twice, as numbers for the analysis and as the texts
        // entered; both must match.
        EXPECT_EQ(program->problem.scores.ScoreTexts, texts);
    }
}

// 300 groups of two filled by Ctrl+V from 600 one-digit lines. The program
// that filled the clipboard may leave NULs after the text, where the text
// ends: every score is pasted and accepted, and nothing is said. A tab before
// the last line end is a character of the text and is still refused.
TEST_F(DarrowinTest, ALongListPastesWholeWhateverEndsTheClipboardText)
{
    // The clipboard text is the digits joined by `lineEnd`, then `tail`, then `nuls` NUL
    // characters.
    struct Case {
        const char* lineEnd;
        const char* tail;  // after the last score
        int nuls;          // NULs after that
        bool refused;
    };
    const Case cases[] = {
        {"\n", "\n", 0, false},
        {"\n", "\n", 2, false},
        {"\r\n", "\r\n", 3, false},
        {"\n", "", 2, false},
        {"\n", "\t\n", 0, true},
    };
    for (const Case& c : cases) {
        // The line end is traced as a character code, 10 or 13, because the character itself would
        // break the message.
        SCOPED_TRACE(testing::Message() << "line end " << int(c.lineEnd[0]) << ", " << c.nuls << " NULs");
        restart();
        DataGridWindow* grid = openGrid(QList<int>(300, 2), true);
        ASSERT_NE(grid, nullptr);
        skipOutlierCheck();
        QStringList digits;
        // The digits run 0, 7, 4, 1, 8 and so on, so neighbouring rows differ and a list shifted
        // by one row does not pass.
        for (int r = 0; r < 600; ++r)
            digits << QString::number(r * 7 % 10);
        // The NULs come from the constructor taking a count and a character; a C string would end
        // at the first of them and add nothing.
        QApplication::clipboard()->setText(digits.join(QString::fromLatin1(c.lineEnd))
                                           + QString::fromLatin1(c.tail) + QString(c.nuls, QChar(u'\0')));
        // An answer is queued only where a box is expected, and the accepted cases check that none
        // was recorded.
        if (c.refused)
            prompts.answer(MsgBoxAnswer::OK);
        grid->scoresGrid->setFocus();
        QTest::keyClick(grid->scoresGrid, Qt::Key_V, Qt::ControlModifier);
        Settle();
        if (c.refused) {
            ASSERT_EQ(messageBoxes().size(), 1);
            EXPECT_EQ(messageBoxes()[0].title, "Error");
            EXPECT_TRUE(messageBoxes()[0].prompt.startsWith("The clipboard contains non-numerical characters."))
                << messageBoxes()[0].prompt.toStdString();
            // The checks below are for accepted text; a refused paste has no scores to compare.
            continue;
        }
        EXPECT_TRUE(messageBoxes().isEmpty());
        for (int r = 0; r < 600; ++r)
            ASSERT_EQ(grid->scoresGrid->TextMatrix(r, grid->scoreColumn()), digits[r]) << "row " << r;
        grid->DataOK->click();
        Settle();
        EXPECT_TRUE(messageBoxes().isEmpty());
        EXPECT_TRUE(grid->AnovaButton->isEnabled());
        EXPECT_EQ(program->problem.scores.ScoreTexts, digits);
    }
}

TEST_F(DarrowinTest, TheScoreCellRefusesLetters)
{
    DataGridWindow* grid = openGrid({3, 3}, true);
    ASSERT_NE(grid, nullptr);
    // The letters are dropped one at a time and the digits around them stay: "a7" leaves 7, and
    // "x" leaves an empty cell. No message is shown.
    const std::pair<const char*, const char*> cases[] = {{"a7", "7"}, {"12b", "12"}, {"x", ""}};
    int row = 0;
    for (const auto& [keys, text] : cases) {
        SCOPED_TRACE(keys);
        // The keys hold no '\r' to move on, so each case clicks its own row.
        clickScore(grid, row);
        typeKeys(grid, QString::fromLatin1(keys));
        EXPECT_EQ(grid->scoresGrid->TextMatrix(row, grid->scoreColumn()), QString::fromLatin1(text));
        ++row;
    }
    EXPECT_TRUE(messageBoxes().isEmpty());
}

TEST_F(DarrowinTest, DataOkStopsAtABlankScoreWithTheCursorOnItsRow)
{
    DataGridWindow* grid = openGrid({3, 4, 3}, false);
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    // At row 5 a lone '\r' passes over the cell and leaves it blank; the other rows get their row
    // number plus one.
    for (int r = 0; r < 10; ++r)
        typeKeys(grid, r == 5 ? QStringLiteral("\r") : QString::number(r + 1) + QLatin1Char('\r'));
    prompts.answer(MsgBoxAnswer::OK);
    grid->DataOK->click();
    Settle();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Data Entry Error!");
    EXPECT_EQ(messageBoxes()[0].prompt, "At least one score is missing from the data set.");
    // Typing ended at the last row, so the cursor stands on row 5 only because Data OK moved it to
    // the blank score, which lies in the second group.
    EXPECT_EQ(grid->scoresGrid->Row(), 5);
    EXPECT_FALSE(grid->AnovaButton->isEnabled());
    EXPECT_FALSE(grid->Transform->isEnabled());
    // Nine good scores are present, but none is handed to the analysis while one is missing.
    EXPECT_TRUE(program->analysis.workingScores().empty());
}

// A spreadsheet's row pasted as it is: one line of scores between commas,
// every character one a score may hold, so the paste takes it into the
// first cell. Data OK refuses that cell and quotes its first 64
// characters, never the whole line, which would stretch the message box far
// beyond the screen.
TEST_F(DarrowinTest, DataOkQuotesTheStartOfALongLinePastedIntoOneScore)
{
    DataGridWindow* grid = openGrid({3, 3}, true);
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    QStringList row;
    // 400 numbers of two digits, 10 to 26, with 399 commas between them make a line of 1199
    // characters.
    for (int i = 0; i < 400; ++i)
        row << QString::number(10 + i % 17);
    const QString line = row.join(u',');
    // The long line and the five short ones make six lines for the six rows of 3 x 2 scores, so
    // the paste fits the grid.
    QApplication::clipboard()->setText(line + QStringLiteral("\r\n5\r\n6\r\n7\r\n8\r\n9\r\n"));
    grid->PasteItem->trigger();
    Settle();
    ASSERT_TRUE(messageBoxes().isEmpty());
    // The line must sit in the cell whole and unsplit, or the refusal below would be about some
    // other text.
    ASSERT_EQ(grid->scoresGrid->TextMatrix(0, grid->scoreColumn()), line);
    prompts.answer(MsgBoxAnswer::OK);
    grid->DataOK->click();
    Settle();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Data Entry Error!");
    // The message counts rows from 1 while the grid counts from 0, so "row 1" is Row() 0. The 64
    // characters hold 21 numbers with their commas and the first digit of the next; the dots mark
    // the cut.
    EXPECT_EQ(messageBoxes()[0].prompt, QStringLiteral("The score in row 1, \"") + line.left(64)
                                            + QStringLiteral("...\", is not a number.  Please correct it before "
                                                             "the data are accepted."));
    EXPECT_EQ(grid->scoresGrid->Row(), 0);
    EXPECT_FALSE(grid->AnovaButton->isEnabled());
}

TEST_F(DarrowinTest, TheOutlierBandDividesByTheSquareOfTheScoresBetweenLessOne)
{
    // Between the extremes 7 and the largest: five 10s and five 12s, m = 10,
    // S1 = 110, S2 = 1220. Mean 11; variance (10 x 1220 - 110^2) / (10^2 - 1)
    // = 100 / 99, upper bound 11 + 4 x 1.00504 = 15.020 (with m (m - 1) it
    // would be 15.216), lower bound 6.980, so 7 is never asked about.
    const double m = 10, s1 = 110, s2 = 1220;
    const double upper = s1 / m + 4 * std::sqrt((m * s2 - s1 * s1) / (m * m - 1));
    // Ties the formula to the figure worked out by hand above, so a slip in either one shows
    // before the grid is tried.
    ASSERT_NEAR(upper, 15.0201, 1e-4);
    struct Case {
        const char* largest;
        bool asked;
    };
    // 15.1 lies above the bound of 15.020 but below 15.216, so it is questioned only if the
    // divisor is the square less one. 15 lies under both bounds and must pass without a question.
    for (const Case& c : {Case{"15.1", true}, Case{"15", false}}) {
        SCOPED_TRACE(c.largest);
        restart();
        DataGridWindow* grid = openGrid({4, 4, 4}, true);
        ASSERT_NE(grid, nullptr);
        // Switched on for each fresh program, as the other grid tests work with the check out of
        // the way.
        program->shell.preferences.OutlierCheckSetting = QStringLiteral("True");
        // The largest score is the eleventh entry, so it lies in row 10, where the cursor must
        // stop when it is questioned.
        const QStringList typed = {"10", "12", "7",  "10", "12",     "10",
                                   "12", "10", "12", "10", c.largest, "12"};
        for (const QString& t : typed)
            typeKeys(grid, t + QLatin1Char('\r'));
        if (c.asked)
            prompts.answer(MsgBoxAnswer::No);
        grid->DataOK->click();
        Settle();
        const QList<RecordedBox> boxes = messageBoxes();
        ASSERT_EQ(boxes.size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(boxes[0].title, "Possible Data Entry Error?");
            EXPECT_TRUE(boxes[0].prompt.startsWith("  The value entered, 15.1,"))
                << boxes[0].prompt.toStdString();
            EXPECT_EQ(grid->scoresGrid->Row(), 10);
        }
        // Answering No leaves the scores unaccepted, so the calculation stays disabled; without a
        // question Data OK goes straight through.
        EXPECT_EQ(grid->AnovaButton->isEnabled(), !c.asked);
    }
}

TEST_F(DarrowinTest, ScoresAtTwoValuesAreNotQuestioned)
{
    // Nothing lies between the extremes 10 and 20: there is no spread to
    // measure, and no score is asked about.
    DataGridWindow* grid = openGrid({3, 3}, true);
    ASSERT_NE(grid, nullptr);
    program->shell.preferences.OutlierCheckSetting = QStringLiteral("True");
    // With the extremes left out, no score remains to measure: the count m would be 0, and the
    // mean and variance would have no value.
    for (const char* t : {"10", "20", "10", "20", "10", "20"})
        typeKeys(grid, QString::fromLatin1(t) + QLatin1Char('\r'));
    grid->DataOK->click();
    Settle();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_TRUE(grid->AnovaButton->isEnabled());
}

TEST_F(DarrowinTest, InsertAsksBeforePushingTheLastScoreOut)
{
    DataGridWindow* grid = openGrid({2, 2}, true);
    ASSERT_NE(grid, nullptr);
    // Three scores in four rows leave the last one blank, which gives the first insert room to
    // push into.
    typeKeys(grid, "1\r2\r3\r");

    // With the last row empty nothing is lost and nothing is asked.
    clickScore(grid, 0);
    grid->InsertItem->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(grid->scoreTexts(), QStringList({"", "1", "2", "3"}));

    // The last row now holds 3, so a further insert would lose it and has to ask first.
    clickScore(grid, 1);
    prompts.answer(MsgBoxAnswer::Cancel);
    grid->InsertItem->trigger();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Score Will Be Lost!");
    EXPECT_TRUE(messageBoxes()[0].prompt.startsWith("The last score, 3, will be pushed out"));
    // After Cancel the column is as it was; the question comes before anything is moved.
    EXPECT_EQ(grid->scoreTexts(), QStringList({"", "1", "2", "3"}));

    // Clears the recorded boxes as well, so the count below is for the second try alone.
    prompts.clear();
    clickScore(grid, 1);
    prompts.answer(MsgBoxAnswer::OK);
    grid->InsertItem->trigger();
    EXPECT_EQ(messageBoxes().size(), 1);
    // The blank goes in at the clicked row 1: 1 and 2 each move down a row and 3 falls off the
    // end.
    EXPECT_EQ(grid->scoreTexts(), QStringList({"", "", "1", "2"}));
}

TEST_F(DarrowinTest, RestartAsksToSaveAndStartsANewProblemFromTheQuestions)
{
    DataGridWindow* grid = openGrid({2, 3}, false, {"Low", "High"});
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    typeKeys(grid, "1\r2\r3\r4\r5\r");
    grid->DataOK->click();
    // The accepted scores were never saved, so leaving the grid raises the question; No goes on
    // without a file prompt.
    prompts.answer(MsgBoxAnswer::No);
    QTest::mouseClick(grid->CancelButton, Qt::LeftButton);
    Settle();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].prompt,
              "The data have not been saved in a file.  Do you wish to save the data?");
    EXPECT_EQ(program->dataEntry.dataGridWindow(), nullptr);
    // The grid is gone and a new start window is up. openGrid() below works through `form`, so the
    // pointer has to be renewed first.
    form = program->startWindow;
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->countBox->text(), "2");
    EXPECT_EQ(form->answerQuestionLabel->text(), "Is the number of scores the same for all groups?");
    EXPECT_TRUE(form->equalSizesFrame->isVisible());
    // The first problem used labels, so this shows that the choice was reset and not carried over.
    EXPECT_FALSE(groups().useLabels);
    EXPECT_TRUE(design().ProblemLabel.isEmpty());
    prompts.clear();
    // Since `form` is set, answerDesign() does not call start() again: the second problem runs in
    // the same program as the first.
    grid = openGrid({4, 4, 4, 4}, true);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->scoresGrid->Rows(), 16);
    // "Group" in place of "Low" shows that no label of the first problem is left, and 4 x 4 = 16
    // rows that its sizes are gone too.
    EXPECT_EQ(grid->scoresGrid->TextMatrix(0, 0), "Group");
}
