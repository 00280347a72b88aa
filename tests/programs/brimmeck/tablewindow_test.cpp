// The table window's commands on the table: the effect sizes of an
// independent-groups table, renaming sources, the error df adjustment of a
// repeated-measures table, and the table and selected rows on the
// clipboard.

#include "tests/programs/brimmeck/tablewindowtest.h"

#include "tests/support/blanks.h"
#include "tests/support/helptopics.h"
#include "tests/support/imagecolours.h"
#include "tests/support/screensizes.h"

#include "programs/brimmeck/design/nestingdialog.h"

#include "tests/common/results/gridtexts.h"
#include "tests/support/sourcefiles.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>

using namespace brimmeck;
using tablereference::Crossed;
using tablereference::exactFTail;
using tablereference::kDesign;
using tablereference::kScores;

namespace {


class TableCommandsTest : public TableWindowTest {
protected:
    BrimmeckTableWindow* independentGroups()
    {
        DesignWindow* design = acceptScores({2, 3, 2}, {"Age", "Block", "Reps"}, kScores);
        return design ? prepareTable(design, 0, 3) : nullptr;
    }
    BrimmeckTableWindow* repeatedMeasures()
    {
        DesignWindow* design = acceptScores({2, 3, 2}, {"Age", "Block", "Subj"}, kScores);
        return design ? prepareTable(design, 1, 3) : nullptr;
    }
};

}  // namespace

// Omega squared = (SS - df MSW) / (SS_Total + MSW) and partial omega
// squared = (SS - df MSW) / (SS + (N - df) MSW), from the reference sums;
// the powers are R's 1 - pf(qf(.95, df, 6), df, 6, ncp = (df + 1) phi^2)
// with phi^2 = 2 w / (1 - w): A (ncp 1.434) .1736, B (ncp 3.708) .2515.
TEST_F(TableCommandsTest, HaysThenRevertThenPartialShowTheEffectSizesOfTheFullTable)
{
    BrimmeckTableWindow* table = independentGroups();
    ASSERT_NE(table, nullptr);
    const QList<QStringList> plain = GridTexts(*table->tableGrid);
    const double msw = kDesign.withinSS(0b011) / 6, total = kDesign.withinSS(0);
    struct Effect { const char* source; int df; unsigned mask; const char* power; };
    const Effect effects[] = {{"A", 1, 0b001, ".17"}, {"B", 2, 0b010, ".25"}, {"AxB", 2, 0b011, ".00"}};

    table->OmegaChoice[0]->click();
    EXPECT_EQ(cell(table, 0, 3).trimmed(), QStringLiteral("Omega") + QChar(178));
    EXPECT_EQ(cell(table, 0, 4).trimmed(), QStringLiteral("P-h Pwr"));
    for (const Effect& e : effects) {
        SCOPED_TRACE(e.source);
        const int row = rowOf(table, e.source);
        const double ss = kDesign.effectSS(e.mask);
        EXPECT_NEAR(value(table, row, 3), (ss - e.df * msw) / (total + msw), 0.0005);
        EXPECT_EQ(cell(table, row, 4), QString::fromLatin1(e.power));
        EXPECT_EQ(cell(table, row, 5), plain[row][5]);  // p stays
    }
    EXPECT_EQ(cell(table, rowOf(table, "AxB"), 3), QStringLiteral("-.035"));
    for (const char* closing : {"Within", "Total"})
        for (int c : {3, 4})
            EXPECT_EQ(cell(table, rowOf(table, closing), c), QString()) << closing;
    EXPECT_FALSE(table->OmegaChoice[1]->isEnabled());
    EXPECT_TRUE(table->OmegaChoice[2]->isVisible());
    EXPECT_EQ(table->PrintItem->text(), QStringLiteral("&Print Table"));

    table->OmegaChoice[2]->click();
    EXPECT_EQ(GridTexts(*table->tableGrid), plain);
    EXPECT_TRUE(table->OmegaChoice[1]->isEnabled());
    EXPECT_EQ(table->PrintItem->text(), QStringLiteral("&Print Anova Table"));

    table->OmegaChoice[1]->click();
    EXPECT_EQ(cell(table, 0, 3).trimmed(), QStringLiteral("Partial O") + QChar(178));
    EXPECT_EQ(cell(table, 0, 4).trimmed(), QStringLiteral("F"));
    for (const Effect& e : effects) {
        SCOPED_TRACE(e.source);
        const int row = rowOf(table, e.source);
        const double ss = kDesign.effectSS(e.mask);
        EXPECT_NEAR(value(table, row, 3), (ss - e.df * msw) / (ss + (12 - e.df) * msw), 0.0005);
        EXPECT_EQ(cell(table, row, 4), plain[row][4]);
    }
    EXPECT_EQ(cell(table, rowOf(table, "AxB"), 4), QStringLiteral("<1"));
    EXPECT_FALSE(table->OmegaChoice[0]->isEnabled());
}

// The layout by hand: W = 10 (the widest source, "  Within", plus 2); df
// ends in column 13, SS in 26, MS in 37, F in 45 ("<1" in 43) and p in 52
// (54 after "<1"). The first line ends with CR alone, the legend's lines
// with LF, the legend block with LF CR, the table's lines with LF.
TEST_F(TableCommandsTest, CopyTablePutsTheFixedColumnTextWithItsLineEnds)
{
    BrimmeckTableWindow* table = independentGroups();
    ASSERT_NE(table, nullptr);
    const QString pA = cell(table, 1, 5), pB = cell(table, 2, 5), pAB = cell(table, 3, 5);
    const QString legend = sp(5) + "\r" + "  Factors\n" + "   Age" + sp(10) + " 2\n" + "   Block" + sp(8)
        + " 3\n" + "  (Reps)" + sp(8) + " 2\n" + "\n\r";
    const QString header = " Source" + sp(4) + "df" + sp(9) + "SS" + sp(9) + "MS" + sp(7) + "F" + sp(7) + "  p\n";
    auto p7 = [](const QString& p, int extra = 0) { return sp(7 - int(p.size()) + extra) + p; };
    const QString rows = " A" + sp(9) + " 1" + sp(8) + "21.33" + sp(6) + "21.33" + sp(4) + "9.14" + p7(pA) + "\n"
        + " B" + sp(9) + " 2" + sp(8) + "32.17" + sp(6) + "16.08" + sp(4) + "6.89" + p7(pB) + "\n" + " AxB"
        + sp(7) + " 2" + sp(9) + "2.17" + sp(7) + "1.08" + sp(4) + "<1" + p7(pAB, 2) + "\n" + "   Within" + sp(2)
        + " 6" + sp(8) + "14.00" + sp(7) + "2.33\n" + " Total" + sp(4) + " 11" + sp(8) + "69.67\n";
    table->copyitem->trigger();
    EXPECT_EQ(clipboardText(), legend + header + rows);

    // After Hays the effect sizes go as shown: 6 blanks before the omega
    // heading, each power below 1 in a field of 14 with its p two further.
    table->OmegaChoice[0]->click();
    table->copyitem->trigger();
    const QString haysHeader = " Source" + sp(4) + "df" + sp(9) + "SS" + sp(6) + "Omega" + QChar(178) + sp(7)
        + "P-h Pwr" + sp(7) + "  p\n";
    const QString haysA = " A" + sp(9) + " 1" + sp(8) + "21.33" + sp(7) + ".264" + sp(11) + ".17" + p7(pA, 2) + "\n";
    const QString haysAB = " AxB" + sp(7) + " 2" + sp(9) + "2.17" + sp(6) + "-.035" + sp(11) + ".00" + p7(pAB, 2) + "\n";
    const QString copied = clipboardText();
    EXPECT_TRUE(copied.startsWith(legend + haysHeader + haysA)) << copied.toStdString();
    EXPECT_TRUE(copied.contains(haysAB)) << copied.toStdString();
    EXPECT_TRUE(copied.endsWith("   Within" + sp(2) + " 6" + sp(8) + "14.00\n" + " Total" + sp(4) + " 11" + sp(8)
                                + "69.67\n"));
}

TEST_F(TableCommandsTest, RenamingTakesOnlyTheAllowedCharactersAndEndsWithFinished)
{
    BrimmeckTableWindow* table = independentGroups();
    ASSERT_NE(table, nullptr);
    prompts.answer(MsgBoxAnswer::OK);
    table->RenameItem->trigger();
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].title, QStringLiteral("Rename Source"));
    EXPECT_EQ(prompts.boxes()[0].buttonsAndIcon, MsgBoxStyle::OKCancel);
    for (QAction* item : {table->PrintItem, table->copyitem, table->NewWinword, table->ExistingWinword})
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();

    const int row = rowOf(table, "AxB");
    clickCell(table, row, 0);
    EXPECT_EQ(cell(table, row, 0), QString());
    EXPECT_FALSE(table->finishedrenamingitem->isEnabled());
    QTest::keyClicks(table->tableGrid, QStringLiteral("In t-,.("));
    EXPECT_EQ(cell(table, row, 0), QStringLiteral("Int("));
    QTest::keyClick(table->tableGrid, Qt::Key_Backspace);
    EXPECT_EQ(cell(table, row, 0), QStringLiteral("Int"));
    EXPECT_TRUE(table->finishedrenamingitem->isEnabled());

    // Another source keeps its name: keys go only to the cell being renamed.
    clickCell(table, rowOf(table, "A"), 1);
    QTest::keyClicks(table->tableGrid, QStringLiteral("x"));
    EXPECT_EQ(cell(table, 1, 0), QStringLiteral("A"));

    table->finishedrenamingitem->trigger();
    EXPECT_FALSE(table->finishedrenamingitem->isEnabled());
    for (QAction* item : {table->PrintItem, table->copyitem, table->NewWinword, table->ExistingWinword})
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
    // The copied table keeps the engine's name until a command rewrites it.
    table->copyitem->trigger();
    EXPECT_TRUE(clipboardText().contains(" AxB ")) << clipboardText().toStdString();
}

// A source emptied for renaming gets its name back with Esc, or when it is
// left empty for another source.
TEST_F(TableCommandsTest, ASourceLeftWithoutANewNameKeepsItsOldOne)
{
    BrimmeckTableWindow* table = independentGroups();
    ASSERT_NE(table, nullptr);
    prompts.answer(MsgBoxAnswer::OK);
    table->RenameItem->trigger();
    const int interaction = rowOf(table, "AxB"), a = rowOf(table, "A");
    clickCell(table, interaction, 0);
    QTest::keyClicks(table->tableGrid, QStringLiteral("Int"));
    QTest::keyClick(table->tableGrid, Qt::Key_Escape);
    EXPECT_EQ(cell(table, interaction, 0), QStringLiteral("AxB"));

    clickCell(table, interaction, 0);
    EXPECT_EQ(cell(table, interaction, 0), QString());
    clickCell(table, a, 0);  // another source: the first takes its name back
    EXPECT_EQ(cell(table, interaction, 0), QStringLiteral("AxB"));
    EXPECT_EQ(cell(table, a, 0), QString());
    QTest::keyClicks(table->tableGrid, QStringLiteral("Drug"));
    table->finishedrenamingitem->trigger();
    EXPECT_EQ(cell(table, a, 0), QStringLiteral("Drug"));
    EXPECT_EQ(cell(table, interaction, 0), QStringLiteral("AxB"));
}

// SxB: SS from the reference, 2 df; given 1 df (typed 1.4) its MS doubles, B's F is
// MS_B / (SS_SxB / 1), its p follows the exact tail with df 2 and 1, and
// the Total loses one df.
TEST_F(TableCommandsTest, AdjustingAnErrorTermsDfRecomputesItsTestAndTheTotal)
{
    BrimmeckTableWindow* table = repeatedMeasures();
    ASSERT_NE(table, nullptr);
    const int error = rowOf(table, "SxB"), tested = rowOf(table, "B");
    const QList<QStringList> before = GridTexts(*table->tableGrid);
    table->Adjustitem->trigger();
    prompts.answerInput(QStringLiteral("1.4"));  // rounded to 1, and 1 is what the table shows
    clickCell(table, error, 1);
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].title, QStringLiteral("Adjusted Error df"));
    EXPECT_EQ(prompts.boxes()[0].prompt,
              QStringLiteral("The current error df for   SxB is 2.  Enter the adjusted error df you wish to use."));

    const double sxb = kDesign.effectSS(0b110), msB = kDesign.effectSS(0b010) / 2;
    EXPECT_EQ(cell(table, error, 1).trimmed(), QStringLiteral("1"));
    EXPECT_NEAR(value(table, error, 3), sxb, 0.0051);
    const double f = msB / sxb;
    EXPECT_NEAR(value(table, tested, 4), f, 0.0051);
    EXPECT_NEAR(value(table, tested, 5), exactFTail(f, 2, 1), 0.03);
    EXPECT_EQ(cell(table, table->tableGrid->Rows() - 1, 1).trimmed(), QStringLiteral("10"));
    // Rows the error term does not test are as they were.
    for (const char* other : {"A", "SxA", "AxB", "SxAxB"})
        EXPECT_EQ(GridTexts(*table->tableGrid)[rowOf(table, other)], before[rowOf(table, other)]) << other;
}

TEST_F(TableCommandsTest, RefusedDfAnswersChangeNothing)
{
    BrimmeckTableWindow* table = repeatedMeasures();
    ASSERT_NE(table, nullptr);
    const int error = rowOf(table, "SxB");
    const QList<QStringList> before = GridTexts(*table->tableGrid);
    struct Refusal { const char* typed; const char* title; const char* secondLine; };
    const Refusal refusals[] = {
        {"two", "Impossible Value!", "Please enter a whole number of degrees of freedom."},
        {"0", "Impossible Value!", "Zero df does not permit the construction of an F-ratio."},
        {"-3", "Impossible Value!", "Negative df are not permitted."},
        {"2", "Error?", nullptr},
        {"99", "Impossible Value!", "An error term cannot have more df than the whole table has."},
    };
    table->Adjustitem->trigger();
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.typed);
        prompts.clear();
        prompts.answerInput(QString::fromLatin1(r.typed));
        prompts.answer(MsgBoxAnswer::OK);
        clickCell(table, error, 1);
        ASSERT_EQ(prompts.boxes().size(), 2);
        EXPECT_EQ(prompts.boxes()[1].title, QString::fromLatin1(r.title));
        if (r.secondLine) {
            EXPECT_TRUE(prompts.boxes()[1].prompt.endsWith(QString::fromLatin1(r.secondLine)));
        }
        EXPECT_EQ(GridTexts(*table->tableGrid), before);
    }
    // More df than before asks first; No keeps the table.
    prompts.clear();
    prompts.answerInput(QStringLiteral("5"));
    prompts.answer(MsgBoxAnswer::No);
    clickCell(table, error, 1);
    ASSERT_EQ(prompts.boxes().size(), 2);
    EXPECT_EQ(prompts.boxes()[1].buttonsAndIcon, MsgBoxStyle::YesNo);
    EXPECT_EQ(GridTexts(*table->tableGrid), before);
    // A source that is not an error term cannot be adjusted.
    prompts.clear();
    prompts.answer(MsgBoxAnswer::OK);
    clickCell(table, rowOf(table, "B"), 1);
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].title, QStringLiteral("Not a permitted adjustment!"));
    EXPECT_EQ(GridTexts(*table->tableGrid), before);
}

TEST_F(TableCommandsTest, IndependentGroupsRefuseTheAdjustment)
{
    BrimmeckTableWindow* table = independentGroups();
    ASSERT_NE(table, nullptr);
    const QList<QStringList> before = GridTexts(*table->tableGrid);
    prompts.answer(MsgBoxAnswer::OK);
    clickCell(table, rowOf(table, "Within"), 1, true);
    ASSERT_FALSE(prompts.boxes().isEmpty());
    EXPECT_EQ(prompts.boxes().last().prompt,
              QStringLiteral("Adjustment of the df is permitted only for repeated measures designs."));
    EXPECT_EQ(GridTexts(*table->tableGrid), before);
}

// A simple-effects table offers the selected rows, tab-separated.
TEST_F(TableCommandsTest, CopySelectedRowsPutsTheRowsAsShownWithTabs)
{
    DesignWindow* design = acceptScores({2, 3, 2}, {"Age", "Block", "Reps"}, kScores);
    ASSERT_NE(design, nullptr);
    choices().SimpleEffectsMode = true;
    BrimmeckTableWindow* table = prepareTable(design, 0, 3);
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->copyrowsitem->isVisible());
    EXPECT_EQ(table->copyitem->text(), QStringLiteral("&Copy Entire Table to Clipboard"));
    EXPECT_FALSE(table->copyrowsitem->isEnabled());
    clickCell(table, 1, 2);
    EXPECT_TRUE(table->copyrowsitem->isEnabled());
    table->tableGrid->setRow(1);
    table->tableGrid->setRowSel(2);
    table->copyrowsitem->trigger();
    const QString expected = "A\t 1\t21.33\t21.33\t9.14\t" + cell(table, 1, 5) + "\t\n" + "B\t 2\t32.17\t16.08\t6.89\t"
        + cell(table, 2, 5) + "\t\n";
    EXPECT_EQ(clipboardText(), expected);
    EXPECT_FALSE(table->copyrowsitem->isEnabled());
}

// A resize while Hays is shown keeps Revert over the Hays button, so the
// plain table can always be had back.
TEST_F(TableCommandsTest, AResizeKeepsRevertOverTheChosenEffectSize)
{
    BrimmeckTableWindow* table = independentGroups();
    ASSERT_NE(table, nullptr);
    const QList<QStringList> plain = GridTexts(*table->tableGrid);
    table->OmegaChoice[0]->click();
    table->onActivated();
    table->resize(table->width() + 120, table->height() + 60);
    startwindowdriver::Settle();
    table->onResized();
    EXPECT_TRUE(table->OmegaChoice[2]->isVisible());
    EXPECT_EQ(table->OmegaChoice[2]->geometry(), table->OmegaChoice[0]->geometry());
    EXPECT_FALSE(table->OmegaChoice[1]->isEnabled());
    table->OmegaChoice[2]->click();
    EXPECT_EQ(table->effectSizeMode(), EffectSizeMode::Reverted);
    EXPECT_EQ(GridTexts(*table->tableGrid), plain);
}

// One imputed score costs the highest-order error term one df: the window
// marks that df and notes the score under the legend.
TEST_F(TableCommandsTest, AnImputedScoreMarksTheReducedDfAndIsNoted)
{
    DesignWindow* design = acceptScores({2, 3, 2}, {"Age", "Block", "Subj"}, kScores, 4);
    ASSERT_NE(design, nullptr);
    ASSERT_EQ(program->problem.scores.ImputedScoreCount, 1);
    BrimmeckTableWindow* table = prepareTable(design, 1, 3);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(cell(table, rowOf(table, "SxAxB"), 1), QStringLiteral("* 1"));
    EXPECT_TRUE(table->legendLabel->text().endsWith(
        QStringLiteral("  There was 1 implanted score.  (* = df subtracted).")))
        << table->legendLabel->text().toStdString();
    // The error MS is its SS over the one df left, and AxB (F = 1.083 / 1.167,
    // below 1) is tested against it.
    EXPECT_NEAR(value(table, rowOf(table, "SxAxB"), 3), kDesign.effectSS(0b111) / 1, 0.0051);
    EXPECT_EQ(cell(table, rowOf(table, "AxB"), 4), QStringLiteral("<1"));
}

// Return takes the design window back with the table as it was loaded,
// whatever the window's commands changed.
TEST_F(TableCommandsTest, ReturnShowsTheDesignWindowAndKeepsTheLoadedTable)
{
    BrimmeckTableWindow* table = independentGroups();
    ASSERT_NE(table, nullptr);
    const QString loadedMs = program->results.AnovaTable.text(AnovaGrid::MS, 1);
    table->OmegaChoice[0]->click();
    QTest::mouseClick(table->CancelButton, Qt::LeftButton);
    startwindowdriver::Settle();
    EXPECT_EQ(program->shell.windows.find<BrimmeckTableWindow>(), nullptr);
    DesignWindow* design = program->shell.windows.find<DesignWindow>();
    ASSERT_NE(design, nullptr);
    EXPECT_TRUE(design->isVisible());
    EXPECT_TRUE(choices().TablePrepared);
    EXPECT_EQ(program->results.AnovaTable.text(AnovaGrid::MS, 1), loadedMs);
}

// New Problem asks to save the unsaved scores; Cancel keeps the table,
// No begins a new problem in the start window.
TEST_F(TableCommandsTest, NewProblemAsksToSaveAndCancelKeepsTheTable)
{
    BrimmeckTableWindow* table = independentGroups();
    ASSERT_NE(table, nullptr);
    prompts.clear();
    prompts.answer(MsgBoxAnswer::Cancel);
    QTest::mouseClick(table->RestartButton, Qt::LeftButton);
    startwindowdriver::Settle();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, QStringLiteral("Restart"));
    EXPECT_EQ(program->shell.windows.find<BrimmeckTableWindow>(), table);

    prompts.answer(MsgBoxAnswer::No);
    QTest::mouseClick(table->RestartButton, Qt::LeftButton);
    startwindowdriver::Settle();
    EXPECT_EQ(program->shell.windows.find<BrimmeckTableWindow>(), nullptr);
    ASSERT_NE(program->startWindow, nullptr);
    EXPECT_TRUE(program->startWindow->isVisible());
}

// The table's numbers in the table number form, worked by hand from its
// rule: at two decimals every text gets them (6.00); at three, a text with
// two decimals gets a zero (.07 gives .070), one of one or two characters
// gets ".000", and a text with one decimal stays as it is (1.5, 2.5).
// A x Reps, a1 = 1.5 2 2.5 and a2 = 2.5 3 3.5: means 2 and 3, SS A =
// 3 (.5^2 + .5^2) 2 = 1.5, within .5 + .5 = 1 on 4 df (MS .25, below 1, so
// SS and MS take three decimals), F = 6, p = 1 - s (1 + c / 2) with
// s = sqrt(6 / 10), c = .4: .0705.
TEST_F(TableCommandsTest, NumbersAreWrittenInTheTableNumberForm)
{
    DesignWindow* design = acceptScores({2, 3}, {"A", "Reps"}, {1.5, 2.5, 2, 3, 2.5, 3.5});
    ASSERT_NE(design, nullptr);
    BrimmeckTableWindow* table = prepareTable(design, 0, 2);
    ASSERT_NE(table, nullptr);
    const QList<QStringList> texts = GridTexts(*table->tableGrid);
    ASSERT_GE(texts.size(), 4);
    EXPECT_EQ(texts[1], (QStringList{"A", " 1", "1.5", "1.5", "6.00", ".070"}));
    EXPECT_EQ(texts[2].mid(2, 2), (QStringList{"1.000", ".250"}));
    EXPECT_EQ(texts[3].mid(1, 2), (QStringList{" 5", "2.5"}));
    table->copyitem->trigger();
    EXPECT_TRUE(clipboardText().contains(" A" + sp(9) + " 1" + sp(10) + "1.5" + sp(8) + "1.5" + sp(4) + "6.00"
                                         + sp(3) + ".070\n"))
        << clipboardText().toStdString();
}

// Subjects nested in groups, crossed with trials (the split-plot of the
// engine's tests): G, Error + (S within G, SS 20 on 2 df), T, GxT,
// Error + (TxS within G, SS 2 on 2 df), Total. The first error term tests
// G, which stands first in the table: given 1 df its MS becomes 20, and G's
// F is 24.5 / 20 = 1.225 with p from the exact tail on 1 and 1 df.
TEST_F(TableCommandsTest, AdjustingTheFirstErrorTermOfASplitPlotRecomputesTheSourceAboveIt)
{
    DesignWindow* design = acceptScores({2, 2, 2}, {"Group", "Subj", "Trial"}, {3, 6, 4, 9, 5, 7, 8, 12});
    ASSERT_NE(design, nullptr);
    design->AnovType[1]->click();
    design->Structype[1]->click();
    design->Designate[1]->click();
    QTest::mouseClick(design->NestButton, Qt::LeftButton);
    startwindowdriver::Settle();
    NestingDialog* dialog = program->shell.windows.find<NestingDialog>();
    ASSERT_NE(dialog, nullptr);
    const QList<QListWidgetItem*> found = dialog->choiceList->findItems(QStringLiteral("S nested under G"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    found[0]->setSelected(true);
    QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
    startwindowdriver::Settle();
    QTest::mouseClick(design->Calculate, Qt::LeftButton);
    startwindowdriver::Settle();
    BrimmeckTableWindow* table = program->shell.windows.find<BrimmeckTableWindow>();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(cell(table, 1, 0), QStringLiteral("G"));
    ASSERT_EQ(cell(table, 2, 0).trimmed(), QStringLiteral("Error +"));
    EXPECT_NEAR(value(table, 1, 4), 2.45, 0.0051);
    const QList<QStringList> before = GridTexts(*table->tableGrid);

    table->Adjustitem->trigger();
    prompts.answerInput(QStringLiteral("1"));
    clickCell(table, 2, 1);
    EXPECT_EQ(cell(table, 2, 1).trimmed(), QStringLiteral("1"));
    EXPECT_NEAR(value(table, 2, 3), 20, 0.0051);
    EXPECT_NEAR(value(table, 1, 4), 1.225, 0.0051);
    EXPECT_NEAR(value(table, 1, 5), exactFTail(1.225, 1, 1), 0.03);
    // The rows the second error term tests are as they were.
    for (int row : {3, 4, 5})
        EXPECT_EQ(GridTexts(*table->tableGrid)[row], before[row]) << row;
    EXPECT_EQ(cell(table, 6, 1).trimmed(), QStringLiteral("6"));
}

// The help names the print command as the File menu reads it, with the
// table as shown and with the effect sizes in its place.
TEST_F(TableCommandsTest, TheHelpNamesThePrintCommandAsTheMenuReadsIt)
{
    BrimmeckTableWindow* table = independentGroups();
    ASSERT_NE(table, nullptr);
    const QString help = helptopics::PlainText(
        helptopics::ReadText(SourcePath(QStringLiteral("programs/brimmeck/Brimmeck.html"))));
    ASSERT_FALSE(help.isEmpty());
    auto named = [&] {
        const QString item = QString(table->PrintItem->text()).remove(QLatin1Char('&'));
        EXPECT_TRUE(help.contains(item)) << item.toStdString();
    };
    named();
    table->OmegaChoice[0]->click();
    named();
    table->OmegaChoice[2]->click();
    named();
}

// Factor names of 36 and 49 characters: each level count stands on its
// factor's line, the counts in one column at least two blanks after the
// longest name and no further than a line of Word's table font reaches,
// and the window shows every line of the legend whole.
TEST_F(TableCommandsTest, TheLevelCountsOfLongFactorNamesShowOnTheirLines)
{
    using tablereference::kWordLineOfCourier;
    for (const QStringList& names : {tablereference::kNamesOf36, tablereference::kNamesOf49}) {
        SCOPED_TRACE(names[0].size());
        start();
        DesignWindow* design = acceptScores({2, 3, 2}, names, kScores);
        ASSERT_NE(design, nullptr);
        BrimmeckTableWindow* table = prepareTable(design, 0, 3);
        ASSERT_NE(table, nullptr);
        const QStringList lines = table->legendLabel->text().split(QLatin1Char('\n'));
        ASSERT_GE(lines.size(), 4);
        EXPECT_EQ(lines[0], "  Factors");
        const QStringList leads{"  " + names[0], "  " + names[1], "  (" + names[2] + ")"};
        const QStringList counts{" 2", " 3", " 2"};
        for (int i = 0; i < 3; ++i) {
            const QString& line = lines[i + 1];
            EXPECT_TRUE(line.startsWith(leads[i]) && line.endsWith(counts[i])) << line.toStdString();
            EXPECT_EQ(line.size(), kWordLineOfCourier) << line.toStdString();
            EXPECT_GE(line.size() - counts[i].size() - leads[2].size(), 2) << line.toStdString();
            EXPECT_EQ(line.mid(leads[i].size(), line.size() - leads[i].size() - counts[i].size()).trimmed(), "")
                << line.toStdString();
        }
        const QStringList cut = LegendCut(table);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(" | ").toStdString();
    }
}

// On a screen of each size the screen tests run on, as the table window
// opens, maximized and restored: the legend of factor names of 49
// characters shows every line whole, each level count on its factor's line.
TEST_F(TableCommandsTest, ScreenSizesShowTheLegendOfLongFactorNamesWhole)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    DesignWindow* design = acceptScores({2, 3, 2}, tablereference::kNamesOf49, kScores);
    ASSERT_NE(design, nullptr);
    BrimmeckTableWindow* table = prepareTable(design, 0, 3);
    ASSERT_NE(table, nullptr);
    const std::function<void()> stages[] = {[] {}, [table] { table->showMaximized(); },
                                            [table] { table->showNormal(); }};
    const char* names[] = {"opened", "maximized", "restored"};
    for (int i = 0; i < 3; ++i) {
        stages[i]();
        screensizes::settle();
        const QStringList cut = LegendCut(table);
        EXPECT_TRUE(cut.isEmpty()) << names[i] << ": " << cut.join(" | ").toStdString();
    }
}

// On the tests' own screen and on a screen of each size the screen tests
// run on, the effect-size panel as the table window opens, with Hays
// chosen (Revert over it), maximized and restored, then with Revert and
// Partial chosen: the omega stands two clear pixels or more inside the
// panel's left border line, read from the drawn pixels, and so does every
// text and mark of the panel from each side of the border; no control
// paints over a pixel of the border's lines (a tester found the options'
// yellow over 76 of the 96 pixels of the top line at 640 x 480, and over
// its foot); the panel's texts show whole within it, the omega clear of
// the square that lies over its label.
TEST_F(TableCommandsTest, ScreenSizesShowTheEffectSizeTextsClearOfTheirPanelsBorder)
{
    BrimmeckTableWindow* table = independentGroups();
    ASSERT_NE(table, nullptr);
    constexpr int kClearPixels = 2;
    const struct {
        const char* name;
        std::function<void()> step;
    } stages[] = {
        {"opened", [] {}},
        {"Hays chosen", [table] { QTest::mouseClick(table->OmegaChoice[0], Qt::LeftButton); }},
        {"maximized", [table] { table->showMaximized(); }},
        {"restored", [table] { table->showNormal(); }},
        {"Revert chosen", [table] { QTest::mouseClick(table->OmegaChoice[2], Qt::LeftButton); }},
        {"Partial chosen", [table] { QTest::mouseClick(table->OmegaChoice[1], Qt::LeftButton); }},
    };
    for (const auto& stage : stages) {
        SCOPED_TRACE(stage.name);
        stage.step();
        screensizes::settle();
        const QGroupBox& panel = *table->effectSizePanel;
        ASSERT_TRUE(panel.isVisible());
        const QImage shown = table->grab().toImage().copy(QRect(panel.mapTo(table, QPoint(0, 0)), panel.size()));
        const QImage alone = cuttexts::frameWithoutControls(panel);
        const QRect omega = table->omegaLabel->geometry();
        const BorderClearance left = clearanceFromBorder(shown, alone, Side::Left,
                                                         QRect(0, omega.top(), omega.right() + 1, omega.height()));
        ASSERT_TRUE(left.found()) << "no omega drawn";
        EXPECT_TRUE(omega.contains(left.ink)) << "the ink nearest the left border at " << left.ink.x() << ", "
                                              << left.ink.y() << " is not the omega's";
        EXPECT_GE(left.pixels, kClearPixels) << "the omega, " << left.pixels << " clear pixels inside the border";
        for (const Side side : {Side::Left, Side::Top, Side::Right, Side::Bottom}) {
            const BorderClearance clear = clearanceFromBorder(shown, alone, side);
            const QWidget* control = panel.childAt(clear.ink);
            EXPECT_GE(clear.pixels, kClearPixels)
                << (control ? control->objectName().toStdString() : "the panel") << " at " << clear.ink.x() << ", "
                << clear.ink.y() << ": " << clear.pixels << " clear pixels inside the " << sideName(side) << " border";
            const BorderCover cover = borderCover(shown, alone, side);
            EXPECT_GT(cover.drawn, 0) << "no " << sideName(side) << " line drawn";
            EXPECT_EQ(cover.covered, 0) << cover.covered << " of the " << cover.drawn << " pixels of the "
                                        << sideName(side) << " line covered";
        }
        for (const QLabel* label : panel.findChildren<QLabel*>()) {
            EXPECT_FALSE(cuttexts::labelCut(*label)) << label->objectName().toStdString() << " cut";
            EXPECT_TRUE(panel.rect().contains(label->geometry()))
                << label->objectName().toStdString() << " past the panel";
        }
        for (const QRadioButton* option : table->OmegaChoice) {
            if (option->isVisible()) {
                EXPECT_FALSE(cuttexts::optionCut(*option)) << option->objectName().toStdString() << " cut";
            }
        }
        const QRect omegaText = cuttexts::mapped(table->omegaLabel, cuttexts::shownTextRect(*table->omegaLabel), panel);
        EXPECT_FALSE(omegaText.intersects(table->omegaSquaredLabel->geometry()))
            << "the omega under the square, which lies over it";
    }
}
