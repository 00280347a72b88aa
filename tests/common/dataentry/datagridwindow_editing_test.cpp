// The data grid window: how it lists the cells of the design, and how typing
// and the editing commands change the score column and the commands offered.

#include "tests/common/dataentry/datagridtest.h"

#include "platform/beep.h"
#include "tests/support/largescreen.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// Levels 3 and 4 give 3 × 4 = 12 rows. Columns 0 to 3 are the fixed labels, with the first
// factor's name in column 0 and the two levels in columns 1 and 3, which leaves column 4 for the
// scores.
TEST_F(DataGridTest, ListsEveryCellWithFactorOneCyclingFastest)
{
    design().ProblemLabel = QStringLiteral("Pilot");
    open({3, 4}, {QStringLiteral("Size"), QStringLiteral("Time")});
    FlexGrid* grid = form->scoresGrid;
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Data Entry Grid"));
    EXPECT_EQ(grid->Rows(), 12);
    EXPECT_EQ(grid->Cols(), 5);
    EXPECT_EQ(grid->FixedCols(), 4);
    QStringList first;
    QStringList second;
    // Row r stands for level r % 3 + 1 of factor 1 and level r / 3 + 1 of factor 2, so row 7 reads
    // 2 and 3. Scores are matched to cells by row alone, so a change in this order would assign
    // data to the wrong cells.
    for (int r = 0; r < 12; ++r) {
        first << grid->TextMatrix(r, 1);
        second << grid->TextMatrix(r, 3);
        EXPECT_EQ(grid->TextMatrix(r, 0), QStringLiteral("Size"));
    }
    // Factor 1 changes on every row, factor 2 every third row.
    EXPECT_EQ(first.join(QLatin1Char(' ')), QStringLiteral("1 2 3 1 2 3 1 2 3 1 2 3"));
    EXPECT_EQ(second.join(QLatin1Char(' ')), QStringLiteral("1 1 1 2 2 2 3 3 3 4 4 4"));
    EXPECT_EQ(form->headingLabel->text(), QStringLiteral("Enter Data for Pilot:"));
    EXPECT_EQ(gridScores(), QStringList(12, QString()));
}

// No problem label is set here, so the heading drops the "for" part. Commands that work on scores
// wait until there are some.
TEST_F(DataGridTest, StartsWithOnlyTheEntryCommandsOffered)
{
    open({2, 2});
    EXPECT_EQ(form->headingLabel->text(), QStringLiteral("Enter Data:"));
    for (QPushButton* b : {form->DataOK, form->Transform, form->screenDataButton,
                           form->AnovaButton, form->Tables, form->Graphs})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_TRUE(form->CancelButton->isEnabled());
    for (QAction* a : {form->SaveItem, form->CopyItem, form->PrintItem, form->NewWinword,
                       form->ExistingWinword, form->Clearitem, form->InsertItem,
                       form->RemovalItem})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    // These need no scores: two of them bring scores in, and the others concern the printer and
    // the column width.
    for (QAction* a : {form->Openitem, form->PasteItem, form->printsetup, form->WidenItem})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
}

// Versions 8 and 2 have captions of their own. Other values fall back to the general caption, and
// 0 also hides the item.
TEST_F(DataGridTest, WordCaptionsFollowTheVersion)
{
    struct Case {
        int version;
        bool shown;
        const char* caption;
    };
    const Case cases[] = {
        {8, true, "Print Data to &New Winword 8.0 Document"},
        {2, true, "Print Data to &New Winword 2.0 Document"},
        {-1, true, "Print &New"},
        {5, true, "Print &New"},
        {0, false, "Print &New"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // The version is set before the window opens, because the checks below read the item
        // straight after opening.
        shell.system.WordVersion = c.version;
        flags().GridNeedsReload = true;  // a fresh window
        open({2, 2});
        // QAction::isVisible reports the action's own flag, so the menu need not be open.
        EXPECT_EQ(form->NewWinword->isVisible(), c.shown);
        EXPECT_EQ(form->NewWinword->text(), QLatin1String(c.caption));
    }
}

TEST_F(DataGridTest, KeysFollowTheEntryRules)
{
    struct Case {
        const char* keys;
        const char* text;
        int beeps;
        // True as soon as one key of the run changed the cell: "1/a*" counts as changed because of
        // its 1, while "a" alone does not.
        bool changed;
        const char* why;
    };
    const Case cases[] = {
        {"-1.5", "-1.5", 0, true, "minus, 1, period, 5"},
        {"1.5.", "1.5", 1, true, "a second period beeps"},
        {"1-", "1", 1, true, "a sign after the first character beeps"},
        {"1+", "1", 1, true, "a plus after the first character beeps"},
        {"+2", "+2", 0, true, "a leading plus is taken"},
        {"1,2,3", "1,2,3", 0, true, "commas are not counted"},
        {"1/a*", "1", 0, true, "letters, slash and asterisk change nothing"},
        {"12\b", "1", 0, true, "Backspace takes off the last character"},
        {"\b", "", 1, false, "Backspace in an empty cell beeps"},
        {"a", "", 0, false, "a letter alone changes nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        flags().GridNeedsReload = true;
        // Cleared for each case, or a change made in the case before would show up in this one.
        flags().DataChanged = false;
        open({2, 2});
        // The beep count runs on from case to case, so the difference is what gets compared.
        const int beeps = beepCount();
        type(QLatin1String(c.keys));
        EXPECT_EQ(cell(0), QLatin1String(c.text));
        EXPECT_EQ(beepCount() - beeps, c.beeps);
        EXPECT_EQ(flags().DataChanged, c.changed);
    }
}

// Acceptance is withdrawn by the keystroke itself, not by a change in the text: "x" leaves the
// cell as it was, yet the analysis, printing and saving commands go off until Data OK is pressed
// again.
TEST_F(DataGridTest, AnyTypedCharacterAsksForDataOKAgain)
{
    open({2, 2});
    acceptScores({"1", "2", "3", "4"});
    EXPECT_TRUE(form->SaveItem->isEnabled());
    clickRow(0);
    type(QStringLiteral("x"));  // changes nothing in the cell
    EXPECT_TRUE(form->DataOK->isEnabled());
    for (QPushButton* b : {form->Transform, form->screenDataButton, form->AnovaButton,
                           form->Tables, form->Graphs})
        EXPECT_FALSE(b->isEnabled());
    for (QAction* a : {form->PrintItem, form->NewWinword, form->ExistingWinword, form->SaveItem})
        EXPECT_FALSE(a->isEnabled());
}

// Ten characters need 10 × 125 = 1250 twips and eleven need 11 × 125 = 1375. Backspace brings the
// score back to ten characters, but the column keeps 1375.
TEST_F(DataGridTest, ALongScoreWidensItsColumn)
{
    open({2, 2});
    type(QStringLiteral("123456789"));
    const int nine = form->scoresGrid->ColWidth(4);
    type(QStringLiteral("0"));
    EXPECT_EQ(form->scoresGrid->ColWidth(4), 1250);  // 125 twips a character
    type(QStringLiteral("1"));
    EXPECT_EQ(form->scoresGrid->ColWidth(4), 1375);
    type(QStringLiteral("\b"));
    EXPECT_EQ(form->scoresGrid->ColWidth(4), 1375);  // it does not narrow again
    // Nine characters must give another width, or the 1250 seen at ten would not show that the
    // column grew.
    EXPECT_NE(nine, 1250);
}

// On a large screen the grid's font is larger and the score column starts
// wider than 125 twips a character would make it: a long score typed there
// keeps the column as wide as it was, or widens it, and shows whole, as do
// the scores typed before it.
class DataGridScreenTest : public DataGridTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(DataGridScreenTest, ALongScoreNeverNarrowsItsColumn)
{
    // The screen is chosen before the window opens, so that the grid is laid out for it.
    UseScreen(shell.layout, GetParam().width(), GetParam().height());
    open({2, 2});
    const int before = form->scoresGrid->ColWidth(4);
    // Enter ends the ten-digit score, so the longer one lands in the next row and the last check
    // covers both cells.
    type(QStringLiteral("1000000000\r"));
    const int ten = form->scoresGrid->ColWidth(4);
    EXPECT_GE(ten, before);
    EXPECT_GE(ten, 1250);
    type(QStringLiteral("12345678901234"));
    EXPECT_GE(form->scoresGrid->ColWidth(4), ten);
    const QStringList cut = CutOffCells(*form->scoresGrid, 5);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(" | ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, DataGridScreenTest,
                         ::testing::Values(QSize(800, 600), QSize(1920, 1080), QSize(2560, 1440)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             // Gives names such as 800x600. Test name suffixes may hold letters,
                             // digits and underscores, so the sizes are joined with an x.
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

// The design has 10 × 10 = 100 rows, more than the window shows, so moving down has to scroll the
// grid.
TEST_F(DataGridTest, EnterMovesDownAndKeepsTheRowInView)
{
    open({10, 10});
    const int v = form->VisibleGridRows;
    ASSERT_GT(v, 3);
    ASSERT_LT(v, 60);
    // After v - 1 scores the entry row has index v - 1, the last one in view, so nothing has
    // scrolled yet.
    for (int r = 0; r < v - 1; ++r)
        type(QStringLiteral("5\r"));
    EXPECT_EQ(form->CurrentRow, v - 1);
    EXPECT_EQ(form->GridTopRow, 0);  // not scrolled while the rows shown at first last
    type(QStringLiteral("5\r"));
    EXPECT_EQ(form->CurrentRow, v);
    // With 20 visible rows, reaching row 20 puts row 18 at the top: two finished scores stay in
    // sight above the entry row.
    EXPECT_EQ(form->GridTopRow, v - 2);  // the current row third from the top
    EXPECT_EQ(form->scoresGrid->TopRow(), v - 2);
    while (form->CurrentRow < 99)
        type(QStringLiteral("5\r"));
    // With 20 visible rows the top would be row 80, showing rows 80 to 99 with no blank space
    // below them.
    EXPECT_EQ(form->GridTopRow, 100 - v);  // the last rows fill the view
    // Enter on the last row keeps the cursor there.
    type(QStringLiteral("5\r"));
    EXPECT_EQ(form->CurrentRow, 99);
    EXPECT_EQ(form->scoresGrid->Row(), 99);
    EXPECT_TRUE(form->DataOK->isEnabled());
    EXPECT_TRUE(form->CopyItem->isEnabled());
}

// The design has six rows, 0 to 5. Up, Down, Home and End move the entry row, while Page Up moves
// the grid's own cell and leaves the entry row alone.
TEST_F(DataGridTest, ArrowKeysMoveTheEntryRowAndDeleteEmptiesTheCell)
{
    open({2, 3});
    typeScores({"1", "2", "3"});
    EXPECT_EQ(form->CurrentRow, 3);
    QTest::keyClick(form->scoresGrid, Qt::Key_Up);
    EXPECT_EQ(form->CurrentRow, 2);
    QTest::keyClick(form->scoresGrid, Qt::Key_Home);
    EXPECT_EQ(form->CurrentRow, 0);
    QTest::keyClick(form->scoresGrid, Qt::Key_Down);
    // Both are reset just before the key, so that what is seen afterwards is the work of Delete.
    // The entry row is 1 here, which holds "2".
    flags().DataChanged = false;
    form->DataOK->setEnabled(false);
    QTest::keyClick(form->scoresGrid, Qt::Key_Delete);
    EXPECT_EQ(cell(1), QString());
    EXPECT_TRUE(flags().DataChanged);
    EXPECT_FALSE(form->DataOK->isEnabled());  // Delete alone does not offer Data OK
    QTest::keyClick(form->scoresGrid, Qt::Key_End);
    EXPECT_EQ(form->CurrentRow, 5);
    QTest::keyClick(form->scoresGrid, Qt::Key_Up);
    QTest::keyClick(form->scoresGrid, Qt::Key_PageUp);  // the grid's own move
    EXPECT_EQ(form->CurrentRow, 4);
    type(QStringLiteral("9"));  // typing goes back to the entry row
    EXPECT_EQ(cell(4), QStringLiteral("9"));
}

// All twenty rows are filled, so inserting at row 3 gives 0 1 2, a blank, then 3 to 18, and 19 is
// lost. Removing the blank moves the scores up again, but 19 does not return: the last row stays
// empty.
TEST_F(DataGridTest, InsertAndRemoveActOnTheClickedScore)
{
    open({10, 2});
    QStringList scores;
    for (int i = 0; i < 20; ++i)
        scores << QString::number(i);
    typeScores(scores);
    clickRow(3);
    EXPECT_EQ(form->SelectedRow, 3);
    form->InsertItem->trigger();
    QStringList expected = scores;
    expected.insert(3, QString());
    expected.removeLast();  // the last score is pushed out
    EXPECT_EQ(gridScores(), expected);
    form->RemovalItem->trigger();
    expected.removeAt(3);
    expected << QString();
    EXPECT_EQ(gridScores(), expected);
    EXPECT_TRUE(prompts.boxes().isEmpty());
}

// Enter leaves SelectedRow at 3 while CurrentRow goes to 4. Both commands refuse when the two
// differ, so a score is not inserted or removed at a row the user has already left.
TEST_F(DataGridTest, InsertAndRemoveNeedTheClickedScoreToBeTheEntryRow)
{
    open({5, 2});
    typeScores({"1", "2", "3", "4", "5"});
    clickRow(3);
    type(QStringLiteral("\r"));  // the entry row moves on, the clicked row stays
    EXPECT_EQ(form->CurrentRow, 4);
    const QStringList before = gridScores();
    // The reply is given before the command, because the message box needs it while trigger() is
    // still running.
    prompts.answer(MsgBoxAnswer::OK);
    form->InsertItem->trigger();
    prompts.answer(MsgBoxAnswer::OK);
    form->RemovalItem->trigger();
    ASSERT_EQ(prompts.boxes().size(), 2);
    EXPECT_EQ(prompts.boxes()[0].title, QStringLiteral("Wait"));
    EXPECT_EQ(prompts.boxes()[0].prompt,
              QStringLiteral("You must select a score before which the new score will be "
                             "inserted."));
    EXPECT_EQ(prompts.boxes()[1].prompt, QStringLiteral("You must select a score to be removed."));
    EXPECT_EQ(gridScores(), before);
}

// Clearing empties the grid and sets the analysis cells to zero, but the texts accepted earlier
// stay in the problem. With no scores left to accept, Data OK is off as well.
TEST_F(DataGridTest, ClearAllDataEmptiesTheColumnAndTheCells)
{
    open({2, 2});
    acceptScores({"1", "2", "3", "4"});
    form->Clearitem->trigger();
    EXPECT_EQ(gridScores(), QStringList(4, QString()));
    EXPECT_EQ(analysis.cells().values(), (std::vector<double>{0, 0, 0, 0}));
    EXPECT_EQ(problem.scores.ScoreTexts, (QStringList{"1", "2", "3", "4"}));  // kept
    EXPECT_FALSE(form->DataOK->isEnabled());
    EXPECT_FALSE(form->AnovaButton->isEnabled());
    EXPECT_EQ(form->CurrentRow, 0);
}
