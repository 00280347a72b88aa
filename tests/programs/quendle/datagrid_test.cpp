// Quendle's data grid, driven the user's way from the start window: the
// rows of designs with one to three between factors and unequal scores per
// subject, scores typed and pasted, Data OK, and the refusals of the score
// cell and of Data OK.

#include "tests/programs/quendle/quendletest.h"

#include "platform/beep.h"

#include <QApplication>
#include <QAction>
#include <QClipboard>

using startwindowdriver::Settle;

namespace {

// Score of row r: whole and half values, none far from the others.
double scoreOf(int r)
{
    // 37 * r % 23 runs through 0 to 22 without repeating in 23 consecutive rows, so swapped
    // neighbours show up. Row 1 gives 10 + 14 + 0.5 = 24.5. Halves are exact in binary, which lets
    // the test compare the accepted doubles with EXPECT_EQ.
    return 10 + (37 * r % 23) + (r % 2 ? 0.5 : 0.0);
}

}  // namespace

TEST_F(QuendleTest, TypedAndPastedScoresAreAcceptedInTheGridOrder)
{
    struct Case {
        QuendleDesign design;
        bool pasted;
        const char* source;
    };
    // Rows are the product of the levels times the sum of the scores per subject: 18, 24, 40 and
    // 42 here. The middle number equals the largest entry of the last list in each design.
    const Case cases[] = {
        {{{3}, 4, {4, 2}}, false, "one factor, typed"},
        {{{2, 3}, 3, {3, 1}}, false, "two factors, typed"},
        {{{2, 2, 2}, 2, {2, 1, 2}}, true, "three factors, pasted"},
        {{{3, 2}, 4, {1, 4, 2}}, true, "two factors, pasted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        program.reset();
        // The fixture's form can still point at the start window of the program just dropped, so
        // it is cleared with it before openGrid brings up the next one.
        form = nullptr;
        DataGridWindow* grid = openGrid(c.design);
        ASSERT_NE(grid, nullptr);
        // Scores carry no labels of their own when typed or pasted, so row order alone ties them
        // to subject, time and levels. The labels are checked against this list before a score is
        // entered.
        const QList<GridRowLevels> rows = GridOrderOf(c.design);
        ASSERT_EQ(grid->scoresGrid->Rows(), rows.size());
        const int b = int(c.design.levels.size());
        for (int r = 0; r < rows.size(); ++r) {
            SCOPED_TRACE(r);
            ASSERT_EQ(grid->scoresGrid->TextMatrix(r, 0), "Subj");
            ASSERT_EQ(grid->scoresGrid->TextMatrix(r, 1), QString::number(rows[r].subject));
            ASSERT_EQ(grid->scoresGrid->TextMatrix(r, 2), "Time");
            ASSERT_EQ(grid->scoresGrid->TextMatrix(r, 3), QString::number(rows[r].time));
            // Label and number columns alternate: 0 and 1 for the subject, 2 and 3 for the time,
            // then 2i + 2 and 2i + 3 for factor i. Factor 3 therefore has its letter C in column 8
            // and its level in column 9.
            for (int i = 1; i <= b; ++i) {
                ASSERT_EQ(grid->scoresGrid->TextMatrix(r, 2 * i + 2), QString(QChar(u'A' + i - 1)));
                ASSERT_EQ(grid->scoresGrid->TextMatrix(r, 2 * i + 3),
                          QString::number(rows[r].levels[i - 1]));
            }
        }
        QStringList texts;
        for (int r = 0; r < rows.size(); ++r)
            texts << QString::number(scoreOf(r));
        if (c.pasted) {
            // One score a line, with no line break after the last one.
            QApplication::clipboard()->setText(texts.join(QStringLiteral("\r\n")));
            grid->PasteItem->trigger();
            Settle();
        } else {
            // No cell is clicked first: this relies on the cursor starting in the top row and on
            // Return moving it down one row.
            for (const QString& t : texts)
                typeKeys(grid, t + QLatin1Char('\r'));
        }
        grid->DataOK->click();
        Settle();
        EXPECT_TRUE(messageBoxes().isEmpty());
        EXPECT_TRUE(grid->AnovaButton->isEnabled());
        EXPECT_TRUE(grid->Transform->isEnabled());
        EXPECT_TRUE(grid->screenDataButton->isEnabled());
        const std::vector<double> accepted = program->analysis.workingScores();
        // Must be an ASSERT, since the loop below indexes accepted by grid row.
        ASSERT_EQ(int(accepted.size()), rows.size());
        for (int r = 0; r < rows.size(); ++r)
            EXPECT_EQ(accepted[size_t(r)], scoreOf(r)) << "row " << r;
        EXPECT_EQ(program->problem.scores.ScoreTexts, texts);
    }
}

TEST_F(QuendleTest, TheScoreCellRefusesLettersAndASecondPeriod)
{
    struct KeyCase {
        const char* keys;
        const char* text;
        int beeps;
    };
    // A second period is dropped with a beep, a letter is dropped silently, and a leading minus or
    // period is kept.
    const KeyCase cases[] = {
        {"3.5.", "3.5", 1},
        {"a7", "7", 0},
        {"12b", "12", 0},
        {"-.25", "-.25", 0},
    };
    DataGridWindow* grid = openGrid({{2}, 3, {3, 2}});
    ASSERT_NE(grid, nullptr);
    int row = 0;
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.keys);
        // Each case gets a row of its own, so text from the case before cannot mix in. No Return
        // follows the keys, so the cell is read while the cursor is still on it.
        clickScore(grid, row);
        // Beeps are compared as a difference, so earlier ones do not count.
        const int before = beepCount();
        typeKeys(grid, QString::fromLatin1(c.keys));
        EXPECT_EQ(grid->scoresGrid->TextMatrix(row, grid->scoreColumn()), QString::fromLatin1(c.text));
        EXPECT_EQ(beepCount() - before, c.beeps);
        ++row;
    }
    EXPECT_TRUE(messageBoxes().isEmpty());
}

TEST_F(QuendleTest, DataOkStopsAtABlankScoreWithTheCursorOnItsRow)
{
    DataGridWindow* grid = openGrid({{2}, 3, {3, 2}});  // 10 rows
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    // Row 6 gets a bare Return and stays blank while rows 7 to 9 are still filled. The cursor has
    // thus left row 6 before Data OK, which has to bring it back.
    for (int r = 0; r < 10; ++r)
        typeKeys(grid, r == 6 ? QStringLiteral("\r") : QString::number(r + 1) + QLatin1Char('\r'));
    // The answer has to be queued before the click, because the box comes up while Data OK is
    // being handled.
    prompts.answer(MsgBoxAnswer::OK);
    grid->DataOK->click();
    Settle();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Data Entry Error!");
    EXPECT_EQ(messageBoxes()[0].prompt, "At least one score is missing from the data set.");
    EXPECT_EQ(grid->scoresGrid->Row(), 6);
    EXPECT_FALSE(grid->AnovaButton->isEnabled());
    EXPECT_FALSE(grid->Transform->isEnabled());
    // A refusal leaves neither the problem nor the analysis with a partial set of scores.
    EXPECT_TRUE(program->problem.scores.Scores.empty());
    EXPECT_TRUE(program->analysis.workingScores().empty());
}

TEST_F(QuendleTest, DataOkRefusesAScoreBeyondTheRangeOfScoresWithTheCursorOnIt)
{
    DataGridWindow* grid = openGrid({{2}, 2, {2, 1}});  // 6 rows
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    // 10^40 - 1, typed digit by digit: beyond the largest single-precision
    // value (about 3.4 x 10^38).
    const QString huge(40, QLatin1Char('9'));
    for (const QString& t : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                             QStringLiteral("4"), huge, QStringLiteral("6")})
        typeKeys(grid, t + QLatin1Char('\r'));
    // The cell itself takes all 40 digits, so the refusal below comes from Data OK and not from
    // the typing.
    ASSERT_EQ(grid->scoresGrid->TextMatrix(4, grid->scoreColumn()), huge);
    prompts.answer(MsgBoxAnswer::OK);
    grid->DataOK->click();
    Settle();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Data Entry Error!");
    EXPECT_TRUE(messageBoxes()[0].prompt.contains(huge)) << messageBoxes()[0].prompt.toStdString();
    EXPECT_EQ(grid->scoresGrid->Row(), 4);
    EXPECT_FALSE(grid->AnovaButton->isEnabled());
    EXPECT_TRUE(program->analysis.workingScores().empty());
}

// Were the extremes counted in the second case, the mean would be about 19.6 and the SD about 25,
// and a band of four SDs would reach past 100 and question nothing.
TEST_F(QuendleTest, TheOutlierCheckCountsOnlyTheScoresBetweenTheExtremes)
{
    // 12 scores (2 groups x (4 + 2)). Row one: only two values, so nothing
    // lies between the extremes and nothing is questioned. Row two: 10 and
    // 100 are the extremes; the ten scores between are 11 to 14 (ties
    // included): mean 12.5, SD by hand 1.08, band 8.18 to 16.82, so 100
    // alone is questioned (10 sits inside the band).
    struct Case {
        QStringList typed;
        QStringList questioned;
        const char* source;
    };
    const Case cases[] = {
        {{"10", "20", "10", "20", "10", "20", "10", "20", "10", "20", "10", "20"}, {},
         "two values: no scores between"},
        {{"10", "11", "12", "13", "14", "11", "12", "13", "14", "12", "13", "100"}, {"100"},
         "one score far from the others"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        program.reset();
        form = nullptr;
        prompts.clear();
        DataGridWindow* grid = openGrid({{2}, 4, {4, 2}});
        ASSERT_NE(grid, nullptr);
        // This can only be set once openGrid has run, as program is empty after the reset, and it
        // must be set before Data OK is clicked.
        program->shell.preferences.OutlierCheckSetting = QStringLiteral("True");
        for (const QString& t : c.typed)
            typeKeys(grid, t + QLatin1Char('\r'));
        for (int i = 0; i < c.questioned.size(); ++i)
            prompts.answer(MsgBoxAnswer::Yes);
        grid->DataOK->click();
        Settle();
        const QList<RecordedBox> boxes = messageBoxes();
        ASSERT_EQ(boxes.size(), c.questioned.size());
        for (int i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i].title, "Possible Data Entry Error?");
            // The comma ends the number, so a longer value that merely begins with the same digits
            // does not match.
            EXPECT_TRUE(boxes[i].prompt.startsWith("  The value entered, " + c.questioned[i] + ","))
                << boxes[i].prompt.toStdString();
        }
        // Answering Yes keeps the questioned score, and the data are accepted as a whole.
        EXPECT_TRUE(grid->AnovaButton->isEnabled());
    }
}

TEST_F(QuendleTest, RestartAsksToSaveAndStartsANewProblemFromTheQuestions)
{
    DataGridWindow* grid = openGrid({{2, 2}, 2, {2, 1}}, {"Drug", "Age"});
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    for (int r = 0; r < 12; ++r)
        typeKeys(grid, QString::number(r + 1) + QLatin1Char('\r'));
    grid->DataOK->click();
    // Queued after Data OK, so that it answers the question about saving that the Cancel button
    // raises.
    prompts.answer(MsgBoxAnswer::No);
    QTest::mouseClick(grid->CancelButton, Qt::LeftButton);
    Settle();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].prompt, "The data have not been saved in a file.  Do you wish to save the data?");
    EXPECT_EQ(program->dataEntry.dataGridWindow(), nullptr);
    form = program->startWindow;
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->countBox->text(), "1");
    EXPECT_EQ(form->answerQuestionLabel->text(), "How many levels are there in Factor 1?");
    EXPECT_TRUE(design().ProblemLabel.isEmpty());
    // The new problem's design is asked afresh.
    prompts.clear();
    // The program is not reset here, unlike between the cases above. The new design has 3 x (1 +
    // 2) = 9 rows against 12 before, so a design left over from the old problem would show.
    grid = openGrid({{3}, 2, {1, 2}});
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->scoresGrid->Rows(), 9);
}

// The grid's Word items as Quendle designs them: named for the data while
// no Word version names them, the version's number in both once one does,
// the existing document's item reading "Data Table to" from Word 6 on and
// "Append Data to" for Word 2; hidden without Word.
TEST_F(QuendleTest, TheGridsWordItemsReadAsQuendleNamesThem)
{
    struct Case {
        int version;
        bool shown;
        const char* newCaption;
        const char* existingCaption;
    };
    // Version -1 stands for Word being there without a known version, and 0 for no Word. The
    // hidden items of the last case still have their captions checked.
    const Case cases[] = {
        {16, true, "Print Data to &New Winword 16.0 Document", "Data Table to &Existing Winword 16.0 Document"},
        {8, true, "Print Data to &New Winword 8.0 Document", "Data Table to &Existing Winword 8.0 Document"},
        {6, true, "Print Data to &New Winword 6.0 Document", "Data Table to &Existing Winword 6.0 Document"},
        {2, true, "Print Data to &New Winword 2.0 Document", "Append Data to &Existing Winword 2.0 Document"},
        {-1, true, "Print Data to &New Winword Document", "Print Data to &Existing Winword Document"},
        {0, false, "Print Data to &New Winword Document", "Print Data to &Existing Winword Document"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        start();
        // Set between start and openGrid, so the grid already finds the version when it opens.
        program->shell.system.WordVersion = c.version;
        DataGridWindow* grid = openGrid({{2}, 2, {1, 2}});
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->NewWinword->isVisible(), c.shown);
        EXPECT_EQ(grid->ExistingWinword->isVisible(), c.shown);
        EXPECT_EQ(grid->NewWinword->text(), QLatin1String(c.newCaption));
        EXPECT_EQ(grid->ExistingWinword->text(), QLatin1String(c.existingCaption));
        restart();
    }
}
