// The unequal cell sizes window in its score phase: the score grid the
// analysis button lays out, the scores accepted into the program's arrays
// (checked against the entries typed here), the red marks of imputed
// scores, and the outlier question with each answer.

#include "tests/programs/brimmeck/cellsizestest.h"

#include "platform/beep.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

using namespace brimmeck;
using startwindowdriver::Settle;

class CellScoresTest : public CellSizesTest {
protected:
    // Unweighted means on A (2) x B (2) with four planned replicates; the
    // sizes accepted and the score grid laid out.
    CellSizeEntry* scoreGrid(const QStringList& sizes)
    {
        CellSizeEntry* w = openSizes(&BrimmeckStartWindow::unweightedMeansAction, {2, 2, 4}, {"A", "B", "Rep"}, 3, 0, MsgBoxAnswer::Yes);
        if (!w)
            return nullptr;
        typeEntries(w, sizes);
        w->DataOK->click();
        w->AnovaButton->click();
        return w;
    }
};

// The cell layout of sizes 2, 1, 1, 3: each cell's rows in cell order (A
// cycling fastest), the replicates numbered within the cell.
TEST_F(CellScoresTest, TheScoreGridListsEachCellsReplicates)
{
    CellSizeEntry* w = scoreGrid({"2", "1", "1", "3"});
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->scoreGrid());
    ASSERT_EQ(w->entryGrid->Rows(), 7);
    ASSERT_EQ(w->entryGrid->Cols(), 7);
    const char* rows[] = {"A 1 B 1 Score 1", "A 1 B 1 Score 2", "A 2 B 1 Score 1", "A 1 B 2 Score 1",
                          "A 2 B 2 Score 1", "A 2 B 2 Score 2", "A 2 B 2 Score 3"};
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(rowText(w, r), rows[r]) << "row " << r;
    EXPECT_EQ(entries(w), QStringList(7, QString()));
    EXPECT_EQ(w->DataOK->text(), "Data &OK");
    EXPECT_EQ(w->instructionLabel->text(), "Enter Data:");
    EXPECT_EQ(w->AnovaButton->text(), "Enter &Data for Unweighted Means Anova");
    EXPECT_FALSE(w->AnovaButton->isEnabled());
    EXPECT_TRUE(choices().UnweightedMeansMode);
    EXPECT_EQ(design().NumScores, 7);
    // The sizes by the levels of A and B.
    EXPECT_EQ(data().CellSizeArray.at({1, 1}), 2);
    EXPECT_EQ(data().CellSizeArray.at({2, 1}), 1);
    EXPECT_EQ(data().CellSizeArray.at({1, 2}), 1);
    EXPECT_EQ(data().CellSizeArray.at({2, 2}), 3);
}

TEST_F(CellScoresTest, AcceptedScoresFillTheCellArrayWithTheirMarks)
{
    CellSizeEntry* w = scoreGrid({"2", "1", "1", "3"});
    ASSERT_NE(w, nullptr);
    skipOutlierCheck();
    const QStringList typed{"4.5", "6", "-2", "8", "3.25", "7", "5"};
    typeEntries(w, typed);
    clickEntry(w, 4, true);  // the fifth score imputed
    EXPECT_TRUE(w->imputedMark(4));
    w->DataOK->click();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(w->AnovaButton->text(), "Anova &Table");
    EXPECT_TRUE(w->AnovaButton->isEnabled());
    EXPECT_TRUE(w->TransformButton->isEnabled());
    EXPECT_TRUE(w->saveitem->isEnabled());
    EXPECT_EQ(data().ScoreTexts, (QStringList{"4.5", "6", "-2", "8", "3.25I", "7", "5"}));
    EXPECT_EQ(data().ImputedScoreCount, 1);
    EXPECT_EQ(data().LargestScore, 8);
    EXPECT_EQ(data().SmallestScore, -2);
    // (A, B, replicate) of each row, from the grid's order above.
    const int at[7][3] = {{1, 1, 1}, {1, 1, 2}, {2, 1, 1}, {1, 2, 1}, {2, 2, 1}, {2, 2, 2}, {2, 2, 3}};
    const CellArray& cells = data().FullCellArray;
    ASSERT_EQ(cells.levels(), (std::vector<int>{2, 2, 4}));
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(cells.at(at[r]), typed[r].toDouble()) << "row " << r;
    // Replicates a cell does not have.
    EXPECT_EQ(cells.at({2, 1, 2}), 0.0);
    EXPECT_EQ(cells.at({1, 1, 4}), 0.0);
}

// Two groups of 2 and 1 subjects, each seen at both trials: rows by group,
// then trial, then subject.
TEST_F(CellScoresTest, TheGroupScoreGridAndItsCellArray)
{
    CellSizeEntry* w = openSizes(&BrimmeckStartWindow::unequalGroupSizeAction, {2, 3, 2}, {"G", "S", "T"}, 2, 1);
    ASSERT_NE(w, nullptr);
    typeEntries(w, {"2", "1"});
    w->DataOK->click();
    w->AnovaButton->click();
    ASSERT_EQ(w->entryGrid->Rows(), 6);
    const char* rows[] = {"G 1 T 1 S 1", "G 1 T 1 S 2", "G 1 T 2 S 1",
                          "G 1 T 2 S 2", "G 2 T 1 S 1", "G 2 T 2 S 1"};
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(rowText(w, r), rows[r]) << "row " << r;
    skipOutlierCheck();
    const QStringList typed{"11", "12", "13", "14", "15", "16"};
    typeEntries(w, typed);
    w->DataOK->click();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(w->AnovaButton->text(), "Anova &Table");
    EXPECT_FALSE(w->MeansButton->isEnabled());
    // The array by factor order G, S, T; the subject is the S level.
    const int at[6][3] = {{1, 1, 1}, {1, 2, 1}, {1, 1, 2}, {1, 2, 2}, {2, 1, 1}, {2, 1, 2}};
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(data().FullCellArray.at(at[r]), typed[r].toDouble()) << "row " << r;
}

// Eight factors of two levels, the eighth the replicates: 128 cells, the
// sizes 1 or 2 by a rule, the scores pasted; every score at its cell.
TEST_F(CellScoresTest, EightFactorsFillTheirArraysToTheData)
{
    CellSizeEntry* w = openSizes(&BrimmeckStartWindow::unweightedMeansAction, {2, 2, 2, 2, 2, 2, 2, 2},
                                 {"A", "B", "C", "D", "E", "F", "G", "R"}, 8, 0, MsgBoxAnswer::Yes);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->entryGrid->Rows(), 128);
    auto sizeOf = [](int cell) { return cell % 3 == 0 ? 1 : 2; };  // cell from 0
    QStringList sizes;
    for (int c = 0; c < 128; ++c)
        sizes << QString::number(sizeOf(c));
    QGuiApplication::clipboard()->setText(sizes.join(QLatin1Char('\n')));
    w->Pasteitem->trigger();
    w->DataOK->click();
    ASSERT_TRUE(messageBoxes().isEmpty());
    w->AnovaButton->click();
    QStringList scores;
    for (int r = 0; r < w->entryGrid->Rows(); ++r)
        scores << QString::number(r + 1);
    QGuiApplication::clipboard()->setText(scores.join(QLatin1Char('\n')));
    skipOutlierCheck();
    w->Pasteitem->trigger();
    w->DataOK->click();
    ASSERT_TRUE(messageBoxes().isEmpty());
    ASSERT_EQ(data().FullCellArray.levels(), (std::vector<int>(8, 2)));
    // Cell c (from 0) stands at levels (bit f of c) + 1 of factors 1 to 7;
    // its scores follow those of the cells before it.
    int score = 1;
    for (int c = 0; c < 128; ++c) {
        int levels[8];
        for (int f = 0; f < 7; ++f)
            levels[f] = ((c >> f) & 1) + 1;
        EXPECT_EQ(data().CellSizeArray.at(levels), sizeOf(c));
        for (int r = 1; r <= 2; ++r) {
            levels[7] = r;
            EXPECT_EQ(data().FullCellArray.at(levels), r <= sizeOf(c) ? score++ : 0) << "cell " << c;
        }
    }
}

namespace {

// Sizes 3, 3, 3, 2 and the scores 1 to 10 and 1000. Trimmed of the
// smallest and largest, 2 to 10 remain: n = 9, sum 54, sum of squares 384,
// mean 6, variance (9 x 384 - 54^2) / (9^2 - 1) = 6.75, sd 2.598; the band
// 6 -+ 10.39 holds every score but 1000, in row 10.
const QStringList kOutlierScores{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "1000"};
const QString kOutlierQuestion = QStringLiteral(
    "  The value entered, 1000, is more than 4 Standard Deviations from the (trimmed) Mean of the scores.  Is it "
    "correct?\r   Clicking the Cancel button will end the check for outliers.");

}  // namespace

TEST_F(CellScoresTest, TheOutlierQuestionStopsOnNoAndAcceptsOnYes)
{
    CellSizeEntry* w = scoreGrid({"3", "3", "3", "2"});
    ASSERT_NE(w, nullptr);
    program->shell.preferences.OutlierCheckSetting = QStringLiteral("True");
    typeEntries(w, kOutlierScores);
    prompts.answer(MsgBoxAnswer::No);
    w->DataOK->click();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Possible Data Entry Error?");
    EXPECT_EQ(messageBoxes()[0].prompt, kOutlierQuestion);
    EXPECT_EQ(w->entryGrid->Row(), 10);
    EXPECT_EQ(w->AnovaButton->text(), "Enter &Data for Unweighted Means Anova");
    EXPECT_FALSE(w->AnovaButton->isEnabled());
    EXPECT_EQ(entries(w), kOutlierScores);

    prompts.clear();
    prompts.answer(MsgBoxAnswer::Yes);
    w->DataOK->click();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(w->AnovaButton->text(), "Anova &Table");
    EXPECT_TRUE(w->AnovaButton->isEnabled());
    EXPECT_EQ(data().ScoreValues.back(), 1000);

    // A kept score is not asked about again.
    prompts.clear();
    w->DataOK->click();
    EXPECT_TRUE(messageBoxes().isEmpty());
}

TEST_F(CellScoresTest, CancelEndsTheOutlierCheckAndAccepts)
{
    CellSizeEntry* w = scoreGrid({"3", "3", "3", "2"});
    ASSERT_NE(w, nullptr);
    program->shell.preferences.OutlierCheckSetting = QStringLiteral("True");
    typeEntries(w, kOutlierScores);
    prompts.answer(MsgBoxAnswer::Cancel);
    w->DataOK->click();
    EXPECT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(w->AnovaButton->text(), "Anova &Table");
    EXPECT_EQ(program->shell.preferences.OutlierCheckSetting, "False");
}

// With only the smallest and largest and one score between there is no
// spread to judge by: nothing is questioned, and nothing divides by zero.
TEST_F(CellScoresTest, TooFewScoresForTheOutlierCheckAreAccepted)
{
    CellSizeEntry* w = scoreGrid({"1", "1", "1", "1"});
    ASSERT_NE(w, nullptr);
    program->shell.preferences.OutlierCheckSetting = QStringLiteral("True");
    typeEntries(w, {"1", "1", "1", "900"});
    w->DataOK->click();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(w->AnovaButton->text(), "Anova &Table");
}

TEST_F(CellScoresTest, AnEmptyOrUnreadableScoreIsReportedAtItsRowAndNothingIsStored)
{
    CellSizeEntry* w = scoreGrid({"1", "1", "1", "1"});
    ASSERT_NE(w, nullptr);
    skipOutlierCheck();
    typeEntries(w, {"1", "x", "3", ""});
    prompts.answer(MsgBoxAnswer::OK);
    w->DataOK->click();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].prompt, "   At least one score is missing from the data set.");
    EXPECT_EQ(w->entryGrid->Row(), 3);
    type(w, "4");
    prompts.clear();
    prompts.answer(MsgBoxAnswer::OK);
    w->DataOK->click();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].prompt, "   The entry in row 2 is not a number.");
    EXPECT_EQ(w->entryGrid->Row(), 1);
    EXPECT_TRUE(data().ScoreTexts.isEmpty());
    EXPECT_EQ(entries(w), (QStringList{"1", "x", "3", "4"}));
}

// After a test for random attrition with a significant source, moving on to
// the unweighted-means scores asks first; No leaves the sizes as they are.
TEST_F(CellScoresTest, ASignificantAttritionTestIsQuestionedBeforeTheScores)
{
    CellSizeEntry* w = openSizes(&BrimmeckStartWindow::unweightedMeansAction, {2, 2, 4}, {"A", "B", "Rep"}, 3, 0, MsgBoxAnswer::Yes);
    ASSERT_NE(w, nullptr);
    typeEntries(w, {"2", "3", "4", "4"});
    w->DataOK->click();
    program->results.AttritionSignificant = true;
    prompts.answer(MsgBoxAnswer::No);
    w->AnovaButton->click();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Possibly invalid procedure!");
    EXPECT_FALSE(w->scoreGrid());
    EXPECT_EQ(entries(w), (QStringList{"2", "3", "4", "4"}));

    prompts.clear();
    prompts.answer(MsgBoxAnswer::Yes);
    w->AnovaButton->click();
    EXPECT_TRUE(w->scoreGrid());
    EXPECT_EQ(w->entryGrid->Rows(), 13);
}

TEST_F(CellScoresTest, RestartLeavesForTheStartWindowWithTheDataDropped)
{
    CellSizeEntry* w = scoreGrid({"1", "1", "1", "1"});
    ASSERT_NE(w, nullptr);
    prompts.answer(MsgBoxAnswer::No);  // a save question, if one is asked
    w->RestartButton->click();
    Settle();
    EXPECT_EQ(program->shell.windows.find<CellSizeEntry>(), nullptr);
    ASSERT_NE(program->startWindow, nullptr);
    EXPECT_TRUE(program->startWindow->isVisible());
    EXPECT_TRUE(data().CellSizes.empty());
}
