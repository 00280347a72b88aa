// Lisketh's data entry grid in its two layouts, the user's way from the
// start window: scores typed or pasted, Data OK and the scores it
// accepts, every problem starting clean, the refusals of bad scores, the
// editing commands, transformation and screening, printing and Word.

#include "tests/programs/lisketh/liskethtest.h"

#include "common/dataentry/datafile.h"
#include "common/dataentry/gridvariant.h"
#include "common/dataentry/screeningdialog.h"
#include "common/dataentry/transformationdialog.h"
#include "tests/common/output/windowoutputtest.h"
#include "tests/support/scorecolumn.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QTemporaryDir>

using startwindowdriver::Settle;

class LiskethGridTest : public LiskethTest {
protected:
    static void press(QPushButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        Settle();
    }
    QString cell(DataGridWindow* grid, int row, int col) { return grid->scoresGrid->TextMatrix(row, col); }
};

// Independent groups of 2, 3 and 2 scores typed key by key: the grid's
// columns as designed, and Data OK accepts the typed scores in grid order.
TEST_F(LiskethGridTest, TypedScoresOfUnequalGroupsAreAcceptedInGridOrder)
{
    DataGridWindow* grid = openGrid(false, {2, 3, 2}, false);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->windowTitle(), "Data Entry Grid");
    EXPECT_EQ(grid->AnovaButton->text(), "Set up &Comparisons");
    EXPECT_FALSE(grid->AnovaButton->isEnabled());
    EXPECT_FALSE(grid->DataOK->isEnabled());
    ASSERT_EQ(grid->scoresGrid->Rows(), 7);
    const QStringList groupColumn{"Group", "", "Group", "", "", "Group", ""};
    const QStringList numbers{" 1", " 1", " 2", " 2", " 2", " 3", " 3"};
    const QStringList positions{" 1", " 2", " 1", " 2", " 3", " 1", " 2"};
    for (int r = 0; r < 7; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(cell(grid, r, 0), groupColumn[r]);
        EXPECT_EQ(cell(grid, r, 1), numbers[r]);
        EXPECT_EQ(cell(grid, r, 2), "Score");
        EXPECT_EQ(cell(grid, r, 3), positions[r]);
    }
    // Widths in "W"s: the word columns 5 each; the numbers
    // Int(log10(3) + 2) x 0.9 = 1.8 each; the scores 10.
    FlexGrid* g = grid->scoresGrid;
    EXPECT_EQ(g->ColWidth(0), g->ColWidth(2));
    EXPECT_EQ(g->ColWidth(1), g->ColWidth(3));
    EXPECT_NEAR(g->ColWidth(1) / double(g->ColWidth(0)), 1.8 / 5, 0.01);
    EXPECT_NEAR(g->ColWidth(4) / double(g->ColWidth(0)), 2.0, 0.01);
    const QStringList typed{"12.5", "-3", "7", "8.25", "9", "10", ".5"};
    for (const QString& t : typed)
        typeKeys(grid, t + QLatin1Char('\r'));
    EXPECT_TRUE(grid->DataOK->isEnabled());
    grid->DataOK->click();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_TRUE(grid->AnovaButton->isEnabled());
    EXPECT_TRUE(grid->Transform->isEnabled());
    EXPECT_TRUE(grid->SaveItem->isEnabled());
    EXPECT_EQ(program->problem.scores.Scores, (std::vector<double>{12.5, -3, 7, 8.25, 9, 10, 0.5}));
    EXPECT_EQ(program->problem.scores.ScoreTexts, typed);
    // "Set up Comparisons" hides the grid for the comparisons set-up; the
    // scores stay in the grid.
    grid->AnovaButton->click();
    Settle();
    EXPECT_FALSE(grid->isVisible());
    EXPECT_EQ(ScoreColumnTexts(grid), typed);
}

// Three treatments of four subjects pasted: the treatments one after the
// other, subjects cycling first, and the pasted scores accepted.
TEST_F(LiskethGridTest, PastedRepeatedMeasuresAreAcceptedTreatmentByTreatment)
{
    DataGridWindow* grid = openGrid(true, {4, 4, 4}, true, {"Before", "During", "After"});
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->scoresGrid->Rows(), 12);
    EXPECT_EQ(cell(grid, 0, 0), "Before");
    EXPECT_EQ(cell(grid, 4, 0), "During");
    EXPECT_EQ(cell(grid, 8, 0), "After");
    EXPECT_EQ(cell(grid, 5, 1), "");
    EXPECT_EQ(cell(grid, 9, 2), "Subject");
    EXPECT_EQ(cell(grid, 9, 3), " 2");
    const QStringList pasted{"3", "4", "5", "6", "4", "5", "6", "7", "8", "8", "9", "9"};
    PasteScores(grid, pasted);
    grid->DataOK->click();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(program->problem.scores.Scores,
              (std::vector<double>{3, 4, 5, 6, 4, 5, 6, 7, 8, 8, 9, 9}));
    EXPECT_TRUE(grid->AnovaButton->isEnabled());
}

TEST_F(LiskethGridTest, TreatmentsWithoutLabelsAreNamedByWordAndNumber)
{
    DataGridWindow* grid = openGrid(true, {2, 2}, true);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(cell(grid, 0, 0), "Treatment");
    EXPECT_EQ(cell(grid, 2, 0), "Treatment");
    EXPECT_EQ(cell(grid, 3, 1), " 2");
    EXPECT_EQ(cell(grid, 3, 2), "Subject");
    // "Treatment" takes 6.5 "W"s, "Subject" 6.
    FlexGrid* g = grid->scoresGrid;
    EXPECT_NEAR(g->ColWidth(2) / double(g->ColWidth(0)), 6.0 / 6.5, 0.01);
}

// After a problem of unequal groups, a repeated-measures problem follows
// the equal-size rule; an outlier check cancelled in one problem is on
// again in the next.
TEST_F(LiskethGridTest, EveryProblemStartsClean)
{
    DataGridWindow* grid = openGrid(false, {3, 5}, false);
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(current().UnequalN);
    // Nine scores near 10 and one of 1000: more than 4 standard deviations
    // from the mean of the others (the smallest and largest left out).
    for (const char* t : {"10", "11", "10", "12", "11", "10", "9", "1000"})
        typeKeys(grid, QString::fromLatin1(t) + QLatin1Char('\r'));
    prompts.answer(MsgBoxAnswer::Cancel);
    grid->DataOK->click();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Possible Data Entry Error?");
    EXPECT_FALSE(grid->AnovaButton->isEnabled());
    grid->DataOK->click();  // the check is off for this problem
    EXPECT_EQ(messageBoxes().size(), 1);
    EXPECT_TRUE(grid->AnovaButton->isEnabled());

    prompts.answer(MsgBoxAnswer::No);  // not saved
    press(grid->CancelButton);        // Restart
    form = program->startWindow;
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->isVisible());
    grid = openGrid(true, {4, 4}, true);
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(current().RepeatedMeasures);
    EXPECT_FALSE(current().UnequalN);
    EXPECT_EQ(cell(grid, 0, 2), "Subject");
    for (const char* t : {"10", "11", "10", "12", "11", "10", "9", "1000"})
        typeKeys(grid, QString::fromLatin1(t) + QLatin1Char('\r'));
    prompts.answer(MsgBoxAnswer::No);
    grid->DataOK->click();
    ASSERT_EQ(messageBoxes().size(), 3);
    EXPECT_EQ(messageBoxes()[2].title, "Possible Data Entry Error?");
    EXPECT_FALSE(grid->AnovaButton->isEnabled());
}

TEST_F(LiskethGridTest, BadScoresAreRefusedAndNothingIsAccepted)
{
    DataGridWindow* grid = openGrid(false, {2, 2}, true);
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    // Letters are not taken by the score column.
    typeKeys(grid, "4x\r");
    EXPECT_EQ(cell(grid, 0, 4), "4");
    // A blank score.
    typeKeys(grid, "5\r\r6\r");
    prompts.answer(MsgBoxAnswer::OK);
    grid->DataOK->click();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Data Entry Error!");
    EXPECT_EQ(messageBoxes()[0].prompt, "At least one score is missing from the data set.");
    EXPECT_FALSE(grid->AnovaButton->isEnabled());
    EXPECT_TRUE(program->problem.scores.Scores.empty());
    // Letters on the clipboard, pasted into the emptied column: refused
    // whole, the column as it was.
    grid->Clearitem->trigger();
    prompts.answer(MsgBoxAnswer::OK);
    PasteScores(grid, {"4", "five", "6", "7"});
    ASSERT_EQ(messageBoxes().size(), 2);
    EXPECT_EQ(messageBoxes()[1].title, "Error");
    EXPECT_TRUE(messageBoxes()[1].prompt.startsWith("The clipboard contains non-numerical characters."));
    EXPECT_EQ(ScoreColumnTexts(grid), (QStringList{"", "", "", ""}));
}

// Insert and Remove move the scores across group boundaries and ask for a
// selected score first; Clear empties the column and disables what needs
// accepted data.
TEST_F(LiskethGridTest, InsertRemoveAndClearWorkOnTheWholeColumn)
{
    DataGridWindow* grid = openGrid(false, {2, 3}, false);
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    typeKeys(grid, "1\r2\r3\r4\r5\r");
    grid->DataOK->click();
    ASSERT_TRUE(grid->Transform->isEnabled());
    prompts.answer(MsgBoxAnswer::OK);
    grid->InsertItem->trigger();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Wait");
    EXPECT_EQ(messageBoxes()[0].prompt, "You must select a score before which the new score will be inserted.");
    // Remove the last score of group 1: group 2's first moves up.
    clickScore(grid, 1);
    grid->RemovalItem->trigger();
    EXPECT_EQ(ScoreColumnTexts(grid), (QStringList{"1", "3", "4", "5", ""}));
    EXPECT_FALSE(grid->Transform->isEnabled());
    EXPECT_FALSE(grid->AnovaButton->isEnabled());
    // Insert before it again; the empty last row makes room without a word.
    clickScore(grid, 1);
    grid->InsertItem->trigger();
    EXPECT_EQ(ScoreColumnTexts(grid), (QStringList{"1", "", "3", "4", "5"}));
    EXPECT_EQ(messageBoxes().size(), 1);
    grid->Clearitem->trigger();
    EXPECT_EQ(ScoreColumnTexts(grid), (QStringList{"", "", "", "", ""}));
    EXPECT_FALSE(grid->DataOK->isEnabled());
    EXPECT_FALSE(grid->screenDataButton->isEnabled());
}

// Rank order over all seven scores of groups of 2, 3 and 2, whatever their
// group; Revert brings back the accepted scores.
TEST_F(LiskethGridTest, RankOrderRanksEveryScoreTogetherAndRevertRestores)
{
    DataGridWindow* grid = openGrid(false, {2, 3, 2}, false);
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    typeKeys(grid, "4\r1\r2\r9\r2\r6\r4\r");
    grid->DataOK->click();
    press(grid->Transform);
    auto* t = program->shell.windows.find<TransformationDialog>();
    ASSERT_NE(t, nullptr);
    QTest::mouseClick(t->transformationOptions[1], Qt::LeftButton);
    press(t->ApplyButton);
    // By hand: 1 -> 1; the 2s share 2 and 3 (2.5); the 4s share 4 and 5
    // (4.5); 6 -> 6; 9 -> 7.
    EXPECT_EQ(program->analysis.workingScores(), (std::vector<double>{4.5, 1, 2.5, 7, 2.5, 6, 4.5}));
    press(t->CancelButton);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(program->analysis.workingScores(), (std::vector<double>{4, 1, 2, 9, 2, 6, 4}));
}

// Between 2 and 4, strictly: 3 is replaced, 2 and 4 are not.
TEST_F(LiskethGridTest, TheBetweenScreenReplacesOnlyScoresStrictlyInside)
{
    DataGridWindow* grid = openGrid(true, {3, 3}, true);
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    typeKeys(grid, "2\r3\r4\r5\r3.5\r1\r");
    grid->DataOK->click();
    press(grid->screenDataButton);
    auto* s = program->shell.windows.find<ScreeningDialog>();
    ASSERT_NE(s, nullptr);
    QTest::mouseClick(s->ruleOptions[3], Qt::LeftButton);
    s->firstLimitBox->setFocus();
    QTest::keyClicks(s->firstLimitBox, "2");
    s->secondLimitBox->setFocus();
    QTest::keyClicks(s->secondLimitBox, "4");
    s->replacementBox->setFocus();
    QTest::keyClicks(s->replacementBox, "0");
    press(s->ApplyButton);
    EXPECT_EQ(program->analysis.workingScores(), (std::vector<double>{2, 0, 4, 5, 0, 1}));
}

TEST_F(LiskethGridTest, PrintDataPrintsEachScoreWithItsTreatmentAndSubject)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("grid.pdf");
    outputtest::printToPdf(pdf);
    DataGridWindow* grid = openGrid(true, {2, 2}, true);
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    typeKeys(grid, "12.5\r3\r4\r5\r");
    grid->DataOK->click();
    prompts.answerPrinter(true);
    grid->PrintItem->trigger();
    EXPECT_EQ(outputtest::printedLines(pdf),
              QStringList({"Raw Data", "Treatment 1 Subject 1 12.5", "1 Subject 2 3", "Treatment 2 Subject 1 4",
                           "2 Subject 2 5"}));
}

TEST_F(LiskethGridTest, TheGridGoesToANewWordDocumentAsATable)
{
    SystemState probe;
    outputtest::WordVersionScope word(probe, 12);
    QTemporaryDir dir;
    DataGridWindow* grid = openGrid(false, {2, 2}, true, {"Low", "High"});
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    typeKeys(grid, "4\r5\r6\r7\r");
    grid->DataOK->click();
    const QString path = dir.filePath("scores.docx");
    prompts.answerFile(path);
    grid->NewWinword->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty());
    ASSERT_TRUE(QFile::exists(path));
    const QStringList outline = docxtest::outline(*docxtest::reopen(path));
    EXPECT_TRUE(outline.contains(QStringLiteral("T:Low||Score| 1|4/||Score| 2|5/High||Score| 1|6/||Score| 2|7")))
        << outline.join(" ; ").toStdString();
}

// Scores below one written back by Finished keep their digits: times
// .0001, then Data OK again, accepts .0004 and .00025 rather than the
// three decimals (0.00) a rounded text would give.
TEST_F(LiskethGridTest, SmallTransformedScoresAreAcceptedAgainWhole)
{
    DataGridWindow* grid = openGrid(false, {2, 2}, true);
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    typeKeys(grid, "4\r2.5\r12\r8\r");
    grid->DataOK->click();
    press(grid->Transform);
    auto* t = program->shell.windows.find<TransformationDialog>();
    ASSERT_NE(t, nullptr);
    QTest::mouseClick(t->transformationOptions[4], Qt::LeftButton);  // multiply
    t->constantBox->setFocus();
    QTest::keyClicks(t->constantBox, ".0001");
    press(t->ApplyButton);
    press(t->FinishedButton);
    ASSERT_TRUE(grid->isVisible());
    grid->DataOK->click();
    const std::vector<double> accepted = program->problem.scores.Scores;
    const double expected[] = {0.0004, 0.00025, 0.0012, 0.0008};
    ASSERT_EQ(accepted.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(accepted[i], expected[i], 1e-12) << i;
}

// Screen Data's value boxes take numbers only: a letter typed after a
// digit ("9x") or a pasted text that is no number ("abc90") is refused with
// the message of the other number boxes and the box emptied; the screen
// then runs on the numbers typed again.
TEST_F(LiskethGridTest, ScreenDataRefusesLettersInItsValueBoxes)
{
    DataGridWindow* grid = openGrid(false, {2, 2}, true);
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    typeKeys(grid, "4\r2.5\r12\r8\r");
    grid->DataOK->click();
    press(grid->screenDataButton);
    auto* s = program->shell.windows.find<ScreeningDialog>();
    ASSERT_NE(s, nullptr);
    QTest::mouseClick(s->ruleOptions[2], Qt::LeftButton);  // greater than
    prompts.answer(MsgBoxAnswer::OK);
    s->firstLimitBox->setFocus();
    QTest::keyClicks(s->firstLimitBox, "9x");
    EXPECT_EQ(s->firstLimitBox->text(), "");
    QTest::keyClicks(s->firstLimitBox, "9");
    prompts.answer(MsgBoxAnswer::OK);
    s->replacementBox->setText("abc90");
    EXPECT_EQ(s->replacementBox->text(), "");
    EXPECT_FALSE(s->ApplyButton->isEnabled());
    ASSERT_EQ(messageBoxes().size(), 2);
    for (const RecordedBox& box : messageBoxes()) {
        EXPECT_EQ(box.prompt, "Only numeric characters are permitted here");
        EXPECT_EQ(box.title, "Error!");
    }
    s->replacementBox->setText("-1");
    ASSERT_TRUE(s->ApplyButton->isEnabled());
    press(s->ApplyButton);
    EXPECT_EQ(program->analysis.workingScores(), (std::vector<double>{4, 2.5, -1, 8}));
}

// A recent data file that ends before the design's scores are read is
// refused in the words of groups and their scores, for groups and for
// treatments alike; the factorial programs name the number of levels.
TEST(LiskethGridOptions, AFileEndingEarlyIsSaidToHaveAWrongNumberOfScoresPerGroup)
{
    for (const GridVariant variant : {GridVariant::LiskethGroups, GridVariant::LiskethTreatments})
        EXPECT_EQ(GridVariantOptions(variant).corruptedFileText,
                  "The file parameters are not correct (for example, the number of scores per group is wrong).  "
                  "You will have to start over.");
    EXPECT_TRUE(GridVariantOptions(GridVariant::Darrowin).corruptedFileText.isEmpty());
    EXPECT_EQ(kCorruptedFileText, "The file parameters are not correct (for example, the number of levels is "
                                  "wrong).  You will have to start over.");
}
