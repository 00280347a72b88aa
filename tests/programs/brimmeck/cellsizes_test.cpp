// The unequal cell sizes window in its size phase: opened from the design
// window in each mode, the size grid, and the sizes accepted or refused with
// the cursor on the offending row.

#include "tests/programs/brimmeck/cellsizestest.h"

#include "programs/brimmeck/design/designwindow.h"

#include <QLabel>
#include <QMenu>

using namespace brimmeck;
using startwindowdriver::Settle;

namespace {

// One start mode and the captions its window must load with. The test below opens a new window for
// each entry and compares the captions as exact texts.
struct WindowModeCase {
    // A pointer to member, because the table is built before a start window exists;
    // openSizesFromStart applies it to the window of the program running at that moment.
    QAction* BrimmeckStartWindow::*item;
    int answer;  // to the mode's box: Yes skips the attrition test
    const char* anovaCaption;
    const char* dataOkCaption;
    const char* title;
    const char* prompt;
    // Whether the Design menu is shown. It is false for the proportional mode alone.
    bool designMenu;
};

// The captions each mode loads with (three factors, the third designated;
// no problem label, so the prompt ends in ":").
const WindowModeCase kWindowModes[] = {
    {&BrimmeckStartWindow::randomAttritionAction, MsgBoxAnswer::OK, "&Attrition Anova Table", "Cell Sizes &OK", "Unequal Cell Sizes",
     "Enter the number of scores present in each cell of the factorial design:", true},
    {&BrimmeckStartWindow::unweightedMeansAction, MsgBoxAnswer::Yes, "Enter &Data for Unweighted Means Anova", "Cell Sizes &OK",
     "Unequal Cell Sizes", "Enter the number of scores present in each cell of the factorial design:", true},
    {&BrimmeckStartWindow::proportionalCellSizeAction, MsgBoxAnswer::OK, "Enter &Data for Proportional-N Anova", "Cell Sizes &OK",
     "Proportional Cell Sizes", "Enter the number of scores present in each cell of the factorial design:",
     false},
};

}  // namespace

// Starts the program afresh for each mode with the same three factors, so differences between the
// rounds come from the mode and the answer to its box.
TEST_F(CellSizesTest, EnterCellNsOpensTheSizeGridOfEachMode)
{
    for (const WindowModeCase& c : kWindowModes) {
        SCOPED_TRACE(c.anovaCaption);
        // Rep is designated, so its 4 levels are the planned replicates and add no rows: the grid
        // has 2 x 3 = 6 cells.
        CellSizeEntry* w = openSizes(c.item, {2, 3, 4}, {"A", "B", "Rep"}, 3, 0, c.answer);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle(), c.title);
        EXPECT_EQ(w->AnovaButton->text(), c.anovaCaption);
        // Nothing has been typed yet, so neither the analysis button nor Data OK may be open.
        EXPECT_FALSE(w->AnovaButton->isEnabled());
        EXPECT_EQ(w->DataOK->text(), c.dataOkCaption);
        EXPECT_FALSE(w->DataOK->isEnabled());
        EXPECT_EQ(w->instructionLabel->text(), c.prompt);
        EXPECT_EQ(w->Designitem->menuAction()->isVisible(), c.designMenu);
        // One row per cell of A and B, A cycling fastest; sizes in column 4.
        ASSERT_EQ(w->entryGrid->Rows(), 6);
        // A name and a level column for each of A and B fill columns 0 to 3, which leaves column 4
        // for the size.
        ASSERT_EQ(w->entryGrid->Cols(), 5);
        EXPECT_EQ(w->entryColumn(), 4);
        const char* rows[] = {"A 1 B 1", "A 2 B 1", "A 1 B 2", "A 2 B 2", "A 1 B 3", "A 2 B 3"};
        for (int r = 0; r < 6; ++r)
            EXPECT_EQ(rowText(w, r), rows[r]) << "row " << r;
        // Taken from the levels of the designated factor, the third entry of {2, 3, 4}.
        EXPECT_EQ(program->unequal.PlannedScoresPerCell, 4);
        // The window was found through this program, so w must not be used past this point; the
        // next round starts another program and fetches its own pointer.
        program.reset();
        Settle();
    }
}

// Factor 2 (Subjects) is designated and nested under factor 1, so the rows run over the 3 groups
// and the trials add none.
TEST_F(CellSizesTest, EnterGroupSizesOpensOneRowPerGroup)
{
    CellSizeEntry* w = openSizes(&BrimmeckStartWindow::unequalGroupSizeAction, {3, 5, 2}, {"Groups", "Subjects", "Trials"}, 2, 1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Unequal Group Sizes");
    EXPECT_EQ(w->AnovaButton->text(), "Enter &Data for Unequal Group Size Anova");
    EXPECT_EQ(w->DataOK->text(), "Group Sizes &OK");
    EXPECT_EQ(w->instructionLabel->text(), "Enter the number of Subjects in each group:");
    // Name, level and size: a single factor labels the rows here.
    ASSERT_EQ(w->entryGrid->Cols(), 3);
    ASSERT_EQ(w->entryGrid->Rows(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(rowText(w, r), QStringLiteral("Groups %1").arg(r + 1));
    // Factors count from 1. The grouping factor is the one the subjects are nested under, and the
    // crossed factor is the one left over.
    EXPECT_EQ(data().GroupingFactor, 1);
    EXPECT_EQ(data().CrossedFactor, 3);
}

// Sizes 2, 3, 4, 4 of a 2 x 2 design with four planned replicates.
TEST_F(CellSizesTest, AcceptedSizesBecomeTheNumberOfScores)
{
    CellSizeEntry* w = openSizes(&BrimmeckStartWindow::unweightedMeansAction, {2, 2, 4}, {"A", "B", "Rep"}, 3, 0, MsgBoxAnswer::Yes);
    ASSERT_NE(w, nullptr);
    // A size equal to the planned 4 is still accepted; the refusal table below shows 5 turned down
    // in the same mode.
    typeEntries(w, {"2", "3", "4", "4"});
    w->DataOK->click();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(data().CellSizes, (std::vector<int>{2, 3, 4, 4}));
    // 2 + 3 + 4 + 4 = 13 scores present, against 2 x 2 x 4 = 16 in the full design, which
    // DesignNumScores keeps.
    EXPECT_EQ(data().UnequalNumScores, 13);
    EXPECT_EQ(design().NumScores, 13);
    EXPECT_EQ(data().DesignNumScores, 16);
    // True as soon as the sizes are accepted, although the score grid is laid out later, by the
    // analysis button.
    EXPECT_TRUE(w->ScorePhase);
    EXPECT_FALSE(w->DataOK->isEnabled());
    EXPECT_TRUE(w->AnovaButton->isEnabled());
    EXPECT_TRUE(w->Openitem->isEnabled());
}

namespace {

// One set of sizes that Data OK must refuse, with the message expected and the row the cursor must
// land on.
struct SizeRefusal {
    QAction* BrimmeckStartWindow::*item;
    int answer;
    QList<int> levels;
    QStringList sizes;
    // Counted from 0, while the messages count from 1: the x at row 2 is reported as row 3.
    int row;  // where the cursor must stand
    const char* title;
    // Null for the two long messages held in the constants below; the test then picks between them
    // by title.
    const char* prompt;
    const char* source;
};

// The 4 and the name Rep come from the levels and names the cases are opened with, so changing
// either there changes this text.
const QString kAbovePlanned = QStringLiteral(
    "   The number of scores for the indicated cell is larger than the maximum, 4, which by default is set as the "
    "number of levels of the replicates factor, Rep.\n\r   To adjust the maximum, use the Planned Scores Per Cell "
    "option accessed via the Design Menu.");
const QString kNotProportional = QStringLiteral(
    "   The cell sizes do not satisfy the definition of proportionality.\n\r   Each cell size must be the product "
    "of a proportionality constant for each level of each factor.");

// The four sizes stand for cells (1,1), (2,1), (1,2), (2,2). After 2, 3, 4 a proportional last
// size is 3 x 4 / 2 = 6, so 8 and 5 miss it from either side. Both exceed the planned 4 yet get
// the proportionality message, so that maximum does not bind in this mode. The four 5000s are
// proportional and fail by their total.
const SizeRefusal kSizeRefusals[] = {
    {&BrimmeckStartWindow::unweightedMeansAction, MsgBoxAnswer::Yes, {2, 2, 4}, {"2", "3", "", "4"}, 2, "Data Entry Error!",
     "   At least one score is missing from the data set.", "an empty size"},
    {&BrimmeckStartWindow::unweightedMeansAction, MsgBoxAnswer::Yes, {2, 2, 4}, {"2", "9", "", "4"}, 2, "Data Entry Error!",
     "   At least one score is missing from the data set.", "empty comes before too large"},
    {&BrimmeckStartWindow::unweightedMeansAction, MsgBoxAnswer::Yes, {2, 2, 4}, {"2", "3", "4", "5"}, 3,
     "Too many scores specified!", nullptr, "above the planned 4"},
    {&BrimmeckStartWindow::unweightedMeansAction, MsgBoxAnswer::Yes, {2, 2, 4}, {"2", "0", "4", "4"}, 1, "Data Entry Error!",
     "   The number of scores for the indicated cell must be at least 1.", "a cell without scores"},
    {&BrimmeckStartWindow::randomAttritionAction, MsgBoxAnswer::OK, {2, 2, 4}, {"2", "-1", "4", "4"}, 1, "Data Entry Error!",
     "   The number of scores for the indicated cell cannot be negative.", "attrition: a negative size"},
    // Far below anything a size can hold: refused as any size below the least.
    {&BrimmeckStartWindow::unweightedMeansAction, MsgBoxAnswer::Yes, {2, 2, 4}, {"2", "-40000", "4", "4"}, 1,
     "Data Entry Error!", "   The number of scores for the indicated cell must be at least 1.", "a size of -40000"},
    {&BrimmeckStartWindow::randomAttritionAction, MsgBoxAnswer::OK, {2, 2, 4}, {"2", "-99999999999", "4", "4"}, 1,
     "Data Entry Error!", "   The number of scores for the indicated cell cannot be negative.",
     "attrition: a size of -99999999999"},
    {&BrimmeckStartWindow::unweightedMeansAction, MsgBoxAnswer::Yes, {2, 2, 4}, {"2", "3", "x", "4"}, 2, "Data Entry Error!",
     "   The entry in row 3 is not a number.", "x in a size"},
    // n(a, b) row by row: 2, 3 / 4, 8 gives ratios 0.5 and 0.375.
    {&BrimmeckStartWindow::proportionalCellSizeAction, MsgBoxAnswer::OK, {2, 2, 4}, {"2", "3", "4", "8"}, 3,
     "Proportionality Violation!", nullptr, "not proportional: the cursor on the last size"},
    {&BrimmeckStartWindow::proportionalCellSizeAction, MsgBoxAnswer::OK, {2, 2, 4}, {"2", "3", "4", "5"}, 3,
     "Proportionality Violation!", nullptr, "not proportional the other way"},
    // 5000 + 5000 + 5000 = 15000, + 5000 = 20000 > 16352 at the fourth.
    {&BrimmeckStartWindow::proportionalCellSizeAction, MsgBoxAnswer::OK, {2, 2, 4}, {"5000", "5000", "5000", "5000"}, 3,
     "Too many scores specified!",
     "   The sizes add up to more than 16352 scores, the most a data set can hold.", "too many in all"},
};

}  // namespace

TEST_F(CellSizesTest, RefusedSizesPutTheCursorOnTheirRowAndKeepTheEntries)
{
    for (const SizeRefusal& c : kSizeRefusals) {
        SCOPED_TRACE(c.source);
        CellSizeEntry* w = openSizes(c.item, c.levels, {"A", "B", "Rep"}, 3, 0, c.answer);
        ASSERT_NE(w, nullptr);
        // An empty size sends Enter alone, which leaves its cell blank and moves on, so later
        // sizes still land on their own rows.
        for (const QString& size : c.sizes)
            type(w, size + QLatin1Char('\r'));
        // Drops what was recorded before, so that the count below covers the Data OK click alone.
        prompts.clear();
        prompts.answer(MsgBoxAnswer::OK);
        w->DataOK->click();
        // Exactly one box: the first problem found ends the check, even where a case holds two.
        ASSERT_EQ(messageBoxes().size(), 1);
        EXPECT_EQ(messageBoxes()[0].title, c.title);
        if (c.prompt)
            EXPECT_EQ(messageBoxes()[0].prompt, c.prompt);
        else if (QLatin1String(c.title) == QLatin1String("Too many scores specified!"))
            EXPECT_EQ(messageBoxes()[0].prompt, kAbovePlanned);
        else
            EXPECT_EQ(messageBoxes()[0].prompt, kNotProportional);
        // The grid's cursor and the window's own record of the row must agree, or the next typing
        // could go to another row than the one shown.
        EXPECT_EQ(w->entryGrid->Row(), c.row);
        EXPECT_EQ(w->EntryRow, c.row);
        EXPECT_EQ(entries(w), c.sizes);
        EXPECT_FALSE(w->ScorePhase);
        EXPECT_FALSE(w->AnovaButton->isEnabled());
        // A refusal must store nothing, including the sizes ahead of the offending row.
        EXPECT_TRUE(data().CellSizes.empty());
        program.reset();
        Settle();
    }
}

// n(1,1) = 2, n(2,1) = 3, n(1,2) = 4, n(2,2) = 6: each row's second cell is
// twice its first.
TEST_F(CellSizesTest, ProportionalSizesAreAccepted)
{
    CellSizeEntry* w = openSizes(&BrimmeckStartWindow::proportionalCellSizeAction, {2, 2, 4}, {"A", "B", "Rep"}, 3);
    ASSERT_NE(w, nullptr);
    // 3 x 4 / 2 = 6 makes the last size proportional, and it is accepted although the third factor
    // has 4 levels.
    typeEntries(w, {"2", "3", "4", "6"});
    w->DataOK->click();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(data().UnequalNumScores, 15);
    EXPECT_TRUE(w->AnovaButton->isEnabled());
}

// Three groups of 4, 5 and 6 subjects, each seen at both trials.
TEST_F(CellSizesTest, GroupSizesCountEveryScoreOfEverySubject)
{
    CellSizeEntry* w = openSizes(&BrimmeckStartWindow::unequalGroupSizeAction, {3, 6, 2}, {"Groups", "Subjects", "Trials"}, 2, 1);
    ASSERT_NE(w, nullptr);
    typeEntries(w, {"4", "5", "6"});
    w->DataOK->click();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(data().CellSizes, (std::vector<int>{4, 5, 6}));
    // (4 + 5 + 6) subjects x 2 trials = 30 scores.
    EXPECT_EQ(data().UnequalNumScores, 30);
    // Counts the groups, not the 3 x 2 combinations of group and trial.
    EXPECT_EQ(data().NumCells, 3);
    EXPECT_TRUE(w->AnovaButton->isEnabled());
}

// Names too long for the grid are shown cut to three letters in the size
// grid and the score grid; the design keeps them whole.
TEST_F(CellSizesTest, LongNamesAreCutInTheGridOnly)
{
    const QStringList names{"Treatment", "Condition", "Session", "Replicates"};
    // Four factors instead of three, so openSizes also types the factor count. Replicates is
    // designated, which leaves 2 x 2 x 2 = 8 cells to size.
    CellSizeEntry* w = openSizes(&BrimmeckStartWindow::unweightedMeansAction, {2, 2, 2, 2}, names, 4, 0, MsgBoxAnswer::Yes);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(rowText(w, 0), "Tre 1 Con 1 Ses 1");
    typeEntries(w, {"1", "2", "1", "2", "1", "2", "1", "2"});
    w->DataOK->click();
    w->AnovaButton->click();
    ASSERT_TRUE(w->scoreGrid());
    // The first cell has one score, at row 0, so row 1 is already the first score of the second
    // cell.
    EXPECT_EQ(rowText(w, 1), "Tre 2 Con 1 Ses 1 Score 1");
    // FactorNames is indexed from 1 and the list typed here from 0.
    for (int f = 1; f <= 4; ++f)
        EXPECT_EQ(design().FactorNames[size_t(f)], names[f - 1]);
    EXPECT_FALSE(design().NamesShortened);
    // The cut names are held apart from the design, also indexed from 1, so entry 1 is
    // Treatment's.
    ASSERT_TRUE(data().CutFactorNames.has_value());
    EXPECT_EQ((*data().CutFactorNames)[1], "Tre");
}
