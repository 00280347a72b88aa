// The table window on a 2 x 3 x 2 design analysed three ways, reached
// through the start window, the grid and the design window; every row is
// checked against sums of squares worked from deviations of marginal means
// and against the exact F tail.

#include "tests/programs/brimmeck/tablewindowtest.h"

#include "common/results/cellmeanswindow.h"
#include "programs/brimmeck/design/nestingdialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

using namespace brimmeck;
using tablereference::Crossed;
using tablereference::exactFTail;
using tablereference::kDesign;
using tablereference::kScores;

namespace {


struct ReferenceRow {
    QString source;
    int df;
    double ss;
    int errorDf = 0;     // 0: no F
    double errorMs = 0;
    bool showsMs = true;  // the Subjects row shows df and SS only
};

class TableDesignsTest : public TableWindowTest {
protected:
    // Age x Block x Reps (named `replicates`) with Reps designated, the
    // nesting dialog's statement of Block nested under Age (listed as
    // `statement`) chosen, and the table prepared.
    void blockNestedUnderAge(DesignWindow*& design, BrimmeckTableWindow*& table,
                             const QString& replicates = QStringLiteral("Reps"),
                             const QString& statement = QStringLiteral("B nested under A"))
    {
        design = acceptScores({2, 3, 2}, {"Age", "Block", replicates}, kScores);
        ASSERT_NE(design, nullptr);
        design->AnovType[0]->click();
        design->Structype[1]->click();
        design->Designate[2]->click();
        QTest::mouseClick(design->NestButton, Qt::LeftButton);
        startwindowdriver::Settle();
        NestingDialog* dialog = program->shell.windows.find<NestingDialog>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->choiceList->item(1)->text(), statement);
        dialog->choiceList->item(1)->setSelected(true);
        QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
        startwindowdriver::Settle();
        QTest::mouseClick(design->Calculate, Qt::LeftButton);
        startwindowdriver::Settle();
        table = program->shell.windows.find<BrimmeckTableWindow>();
        ASSERT_NE(table, nullptr);
    }
    // The shown row against the reference: df, SS and MS to the decimals
    // shown, F to two ("<1" below 1) and p within the approximation's
    // reach of the exact tail.
    void expectRow(BrimmeckTableWindow* table, const ReferenceRow& ref)
    {
        SCOPED_TRACE(ref.source.toStdString());
        const int row = rowOf(table, ref.source);
        ASSERT_GT(row, 0);
        EXPECT_EQ(cell(table, row, 1).trimmed(), QString::number(ref.df));
        EXPECT_NEAR(value(table, row, 2), ref.ss, 0.0051);
        if (ref.source == QLatin1String("Total") || !ref.showsMs) {
            EXPECT_EQ(cell(table, row, 3), QString());
            return;
        }
        EXPECT_NEAR(value(table, row, 3), ref.ss / ref.df, 0.0051);
        if (ref.errorDf == 0) {
            EXPECT_EQ(cell(table, row, 4), QString());
            return;
        }
        const double f = ref.ss / ref.df / ref.errorMs;
        if (f < 1)
            EXPECT_EQ(cell(table, row, 4), QStringLiteral("<1"));
        else
            EXPECT_NEAR(value(table, row, 4), f, 0.0051);
        const double p = exactFTail(f, ref.df, ref.errorDf);
        EXPECT_NEAR(value(table, row, 5), p, 0.02) << "exact " << p;
    }
    // The reference table with factor 3 as Subjects: each source tested
    // against its interaction with S; the S row shows df and SS only.
    void expectRepeatedMeasuresRows(BrimmeckTableWindow* table)
    {
        const double sxa = kDesign.effectSS(0b101), sxb = kDesign.effectSS(0b110), sxab = kDesign.effectSS(0b111);
        for (const ReferenceRow& ref : {ReferenceRow{"S", 1, kDesign.effectSS(0b100), 0, 0, false},
                                        ReferenceRow{"A", 1, kDesign.effectSS(0b001), 1, sxa / 1},
                                        ReferenceRow{"SxA", 1, sxa},
                                        ReferenceRow{"B", 2, kDesign.effectSS(0b010), 2, sxb / 2},
                                        ReferenceRow{"SxB", 2, sxb},
                                        ReferenceRow{"AxB", 2, kDesign.effectSS(0b011), 2, sxab / 2},
                                        ReferenceRow{"SxAxB", 2, sxab},
                                        ReferenceRow{"Total", 11, kDesign.withinSS(0)}})
            expectRow(table, ref);
    }
};

}  // namespace

TEST_F(TableDesignsTest, IndependentGroupsTestEverySourceAgainstWithinCells)
{
    DesignWindow* design = acceptScores({2, 3, 2}, {"Age", "Block", "Reps"}, kScores);
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->Calculate->text(), QStringLiteral("&Prepare Table"));
    BrimmeckTableWindow* table = prepareTable(design, 0, 3);
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(table->windowTitle(), QStringLiteral("Analysis of Variance Table"));
    EXPECT_TRUE(table->effectSizePanel->isVisible());
    EXPECT_FALSE(table->Adjustitem->isVisible());

    const double within = kDesign.withinSS(0b011);
    const double ms = within / 6;
    for (const ReferenceRow& ref : {ReferenceRow{"A", 1, kDesign.effectSS(0b001), 6, ms},
                                    ReferenceRow{"B", 2, kDesign.effectSS(0b010), 6, ms},
                                    ReferenceRow{"AxB", 2, kDesign.effectSS(0b011), 6, ms},
                                    ReferenceRow{"Within", 6, within},
                                    ReferenceRow{"Total", 11, kDesign.withinSS(0)}})
        expectRow(table, ref);
    EXPECT_EQ(table->tableGrid->Rows(), 6);
}

TEST_F(TableDesignsTest, RepeatedMeasuresTestEachSourceAgainstItsInteractionWithSubjects)
{
    DesignWindow* design = acceptScores({2, 3, 2}, {"Age", "Block", "Subj"}, kScores);
    ASSERT_NE(design, nullptr);
    BrimmeckTableWindow* table = prepareTable(design, 1, 3);
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->effectSizePanel->isVisible());
    EXPECT_TRUE(table->Adjustitem->isVisible());

    expectRepeatedMeasuresRows(table);
}

// B nested under A: the B row carries B and AxB, the spread of the B means
// about their A mean.
TEST_F(TableDesignsTest, NestedDesignMergesTheNestedSource)
{
    DesignWindow* design = nullptr;
    BrimmeckTableWindow* table = nullptr;
    ASSERT_NO_FATAL_FAILURE(blockNestedUnderAge(design, table));
    EXPECT_FALSE(table->effectSizePanel->isVisible());  // no effect sizes for a nested design
    EXPECT_TRUE(table->legendLabel->text().contains(QStringLiteral("Block nested under Age")))
        << table->legendLabel->text().toStdString();

    double nestedSS = 0;  // 2 scores per cell: 2 sum (mean_ab - mean_a)^2
    for (size_t i = 0; i < kScores.size(); ++i) {
        const std::vector<int> at = kDesign.levelsOf(i);
        const double d = kDesign.mean(0b011, at) - kDesign.mean(0b001, at);
        nestedSS += d * d;
    }
    const double ms = kDesign.withinSS(0b011) / 6;
    for (const ReferenceRow& ref : {ReferenceRow{"A", 1, kDesign.effectSS(0b001), 6, ms},
                                    ReferenceRow{"B +", 4, nestedSS, 6, ms},
                                    ReferenceRow{"Within", 6, kDesign.withinSS(0b011)},
                                    ReferenceRow{"Total", 11, kDesign.withinSS(0)}})
        expectRow(table, ref);
}

// Three factors, Reps designated and B nested under A: the only pair of the
// other two is joined by the nesting, whose interaction is not defined.
TEST_F(TableDesignsTest, SimpleEffectsOfANestedPairAreNotAvailable)
{
    DesignWindow* design = nullptr;
    BrimmeckTableWindow* table = nullptr;
    ASSERT_NO_FATAL_FAILURE(blockNestedUnderAge(design, table));
    table->CancelButton->click();
    startwindowdriver::Settle();
    ASSERT_TRUE(design->isVisible());
    ASSERT_TRUE(design->SimpleButton->isEnabled());
    prompts.clear();
    prompts.answer(MsgBoxAnswer::OK);
    QTest::mouseClick(design->SimpleButton, Qt::LeftButton);
    startwindowdriver::Settle();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Not Available!");
    EXPECT_EQ(messageBoxes()[0].prompt,
              "It is not appropriate to examine simple effects in this case.  Recall that the interaction "
              "between a nested factor and the factor under which it is nested is not defined.");
    EXPECT_FALSE(design->SimpleButton->isEnabled());
    EXPECT_FALSE(program->choices.SimpleEffectsMode);
}

// Age, Block and Subjects are too long for the grid's name columns, which
// show them cut to three letters (Sub). The table's sources still take the
// names' first letters, so the repeated-measures table is the reference
// one, and its simple effects are reached as for short names.
TEST_F(TableDesignsTest, NamesTheGridCutsStillGiveTheTableOfTheirFirstLetters)
{
    DesignWindow* design = acceptScores({2, 3, 2}, {"Age", "Block", "Subjects"}, kScores);
    ASSERT_NE(design, nullptr);
    DataGridWindow* grid = program->dataEntry.dataGridWindow();
    ASSERT_EQ(grid->scoresGrid->TextMatrix(0, 4), QStringLiteral("Sub"));
    EXPECT_EQ(design->Designate[2]->text(), QStringLiteral("Sub"));
    BrimmeckTableWindow* table = prepareTable(design, 1, 3);
    EXPECT_TRUE(messageBoxes().isEmpty()) << messageBoxes().value(0).prompt.toStdString();
    ASSERT_NE(table, nullptr);
    expectRepeatedMeasuresRows(table);
    // The legend names the factors in full.
    EXPECT_TRUE(table->legendLabel->text().contains(QStringLiteral("(Subjects)")))
        << table->legendLabel->text().toStdString();

    QTest::mouseClick(table->CancelButton, Qt::LeftButton);
    startwindowdriver::Settle();
    ASSERT_TRUE(design->SimpleButton->isEnabled());
    QTest::mouseClick(design->SimpleButton, Qt::LeftButton);
    startwindowdriver::Settle();
    CellMeansWindow* means = program->shell.windows.find<CellMeansWindow>();
    ASSERT_NE(means, nullptr);
    QTest::mouseClick(means->SimpleButton, Qt::LeftButton);
    startwindowdriver::Settle();
    EXPECT_TRUE(messageBoxes().isEmpty()) << messageBoxes().value(0).prompt.toStdString();
    table = program->shell.windows.find<BrimmeckTableWindow>();
    ASSERT_NE(table, nullptr);
    EXPECT_GT(rowOf(table, "A at B 1"), 0);
}

// The nesting dialog states the relations in the names the grid showed
// (Blo nested under Age); the table is that of B nested under A.
TEST_F(TableDesignsTest, NestingStatementsUseTheCutNamesAndTheTableTheFirstLetters)
{
    DesignWindow* design = nullptr;
    BrimmeckTableWindow* table = nullptr;
    ASSERT_NO_FATAL_FAILURE(blockNestedUnderAge(design, table, QStringLiteral("Replicates"),
                                                QStringLiteral("Blo nested under Age")));
    EXPECT_TRUE(messageBoxes().isEmpty()) << messageBoxes().value(0).prompt.toStdString();
    EXPECT_GT(rowOf(table, "B +"), 0);
    EXPECT_NEAR(value(table, rowOf(table, "A"), 2), kDesign.effectSS(0b001), 0.0051);
}
