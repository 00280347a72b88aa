// The usual repeated-measures design, a Subjects factor without a
// Replicates factor, from the start window to the ANOVA table, clicking
// only what the user sees.
//
// Reference values: Arm (2) x Beat (2) x Subject (3), one score a cell.
// Each sum of squares is the sum over the twelve scores of the squared
// effect (the inclusion-exclusion of marginal means), worked in exact
// fractions by hand: S 49/6, A 243/4, SxA 1/2, B 529/12, SxB 1/6,
// AxB 27/4, SxAxB 9/2, total 1499/12. Each effect is tested against its
// interaction with the subjects: F = 243/4 / (1/4) = 243,
// 529/12 / (1/12) = 529 and 27/4 / (9/4) = 3.
//
// The subjects nested under Arm pool S and SxA into the error of A,
// 49/6 + 1/2 = 26/3 on 4 df (MS 13/6), and SxB and SxAxB into the error
// of B and AxB, 1/6 + 9/2 = 14/3 on 4 df (MS 7/6): F = 243/4 / (13/6) =
// 28.04, 529/12 / (7/6) = 529/14 = 37.79 and 27/4 / (7/6) = 81/14 = 5.79.

#include "tests/programs/tesselin/designtest.h"

#include "common/dataentry/dataentry.h"
#include "common/dataentry/datagridwindow.h"
#include "platform/flexgrid.h"
#include "programs/tesselin/tesselintablewindow.h"
#include "programs/tesselin/monanovawindow.h"
#include "programs/tesselin/nestingdialog.h"
#include "tests/common/results/gridtexts.h"
#include "tests/support/optiongroups.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace tesselin;

namespace {

class RepeatedMeasures : public DesignTest {
protected:
    void enterProblem(const QList<int>& levels, const QStringList& names, const std::vector<int>& scores)
    {
        DesignTest::enterProblem(QStringLiteral("Taps"), levels, names,
                                 std::vector<double>(scores.begin(), scores.end()));
    }

    // The user chooses an option or presses a button, which must be on
    // the screen and enabled.
    static void choose(QRadioButton* option)
    {
        ASSERT_TRUE(option->isVisible()) << option->objectName().toStdString() << " is not shown";
        ASSERT_TRUE(option->isEnabled()) << option->objectName().toStdString() << " is disabled";
        QTest::mouseClick(option, Qt::LeftButton, {}, optiongroups::ClickPoint(option));
    }
    static void press(QPushButton* button)
    {
        ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString() << " is not shown";
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString() << " is disabled";
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }

    // Arm x Beat x Subject, the subjects designated and no replicates.
    void designateSubjectsOnly()
    {
        enterProblem({2, 2, 3}, {"Arm", "Beat", "Subject"}, {4, 7, 6, 12, 6, 8, 7, 15, 5, 9, 9, 13});
        choose(designWindow->Designate[2]);
        choose(designWindow->Designate[6]);
    }

    // The message that asks for the nesting, alone, with the design window
    // still open on its choices and no table or transformation window.
    void expectAskedForTheNesting()
    {
        ASSERT_EQ(prompts.messageBoxes().size(), 1);
        EXPECT_EQ(prompts.messageBoxes()[0].title, QStringLiteral("Select factors involved in nesting!"));
        EXPECT_TRUE(designWindow->isVisible());
        EXPECT_TRUE(designWindow->Structype[1]->isChecked());
        EXPECT_TRUE(designWindow->NestButton->isEnabled());
        for (QWidget* window : {static_cast<QWidget*>(program->shell.windows.find<TesselinTableWindow>()),
                                static_cast<QWidget*>(program->shell.windows.find<MonanovaWindow>())})
            EXPECT_TRUE(!window || !window->isVisible()) << window->objectName().toStdString();
    }

    // "&Nesting...", Subject nested under Arm, OK, and the table.
    void declareTheNestingAndCalculate()
    {
        press(designWindow->NestButton);
        NestingDialog* nesting = program->shell.windows.find<NestingDialog>();
        ASSERT_NE(nesting, nullptr);
        ASSERT_EQ(nesting->choiceList->item(0)->text(), QStringLiteral("Subject nested under Arm"));
        nesting->choiceList->item(0)->setSelected(true);
        press(nesting->OKButton);
        ASSERT_TRUE(designWindow->isVisible());
        press(designWindow->Calculate);
    }

    // The nested table's sources, df and F ratios (SS, MS and p follow the
    // program's formats and approximation).
    QList<QStringList> shownSourcesDfAndF()
    {
        TesselinTableWindow* table = program->shell.windows.find<TesselinTableWindow>();
        if (!table || !table->isVisible())
            return {};
        QList<QStringList> shown;
        for (const QStringList& row : GridTexts(*table->tableGrid))
            shown << QStringList{row[0], row[1], row[4]};
        return shown;
    }

    const QList<QStringList> kNestedSourcesDfAndF{
        {"Source", "df", "F  "},
        {"A", " 1", "28.04"},
        {"  Error +", " 4", ""},
        {"B", " 1", "37.79"},
        {"AxB", " 1", "5.79"},
        {"  Error +", " 4", ""},
        {"Total", "11", ""},
    };
};

}  // namespace

TEST_F(RepeatedMeasures, SubjectsWithoutReplicatesAskCrossedOrNested)
{
    designateSubjectsOnly();
    EXPECT_TRUE(designWindow->structureFrame->isVisible());
    EXPECT_EQ(designWindow->structureFrame->title(), QStringLiteral("Design is:"));
    EXPECT_TRUE(designWindow->Structype[0]->isVisible());
    EXPECT_TRUE(designWindow->Structype[1]->isVisible());
    EXPECT_EQ(designWindow->analysesFrame->title(), QString());  // the analyses question is skipped
    for (QRadioButton* b : designWindow->AnovType)
        EXPECT_FALSE(b->isVisible());
}

TEST_F(RepeatedMeasures, FullyCrossedSubjectsGoOnToTheTable)
{
    designateSubjectsOnly();
    choose(designWindow->Structype[0]);
    choose(designWindow->Model[0]);
    press(designWindow->Calculate);
    TesselinTableWindow* table = program->shell.windows.find<TesselinTableWindow>();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(table->headingLabel->text(), QStringLiteral("Taps  Group"));
    // A mean square below 1 gives every number three decimals.
    const QList<QStringList> expected{
        {"Source", "df", "SS  ", "MS  ", "F  "},
        {"S", " 2", "8.167", "", ""},
        {"A", " 1", "60.750", "60.750", "243.00"},
        {"  SxA", " 2", "0.500", "0.250", ""},
        {"B", " 1", "44.083", "44.083", "529.00"},
        {"  SxB", " 2", "0.167", "0.083", ""},
        {"AxB", " 1", "6.750", "6.750", "3.00"},
        {"  SxAxB", " 2", "4.500", "2.250", ""},
        {"Total", "11", "124.917", "", ""},
    };
    QList<QStringList> shown = GridTexts(*table->tableGrid);
    for (QStringList& row : shown)
        row = row.mid(0, 5);  // the p values follow the program's approximation
    EXPECT_EQ(shown, expected);
}

TEST_F(RepeatedMeasures, NestedSubjectsGoOnThroughTheNestingDialog)
{
    designateSubjectsOnly();
    choose(designWindow->Structype[1]);
    press(designWindow->NestButton);
    NestingDialog* nesting = program->shell.windows.find<NestingDialog>();
    ASSERT_NE(nesting, nullptr);
    ASSERT_EQ(nesting->choiceList->item(0)->text(), QStringLiteral("Subject nested under Arm"));
    nesting->choiceList->item(0)->setSelected(true);
    press(nesting->OKButton);
    ASSERT_TRUE(designWindow->isVisible());
    choose(designWindow->Model[0]);
    press(designWindow->Calculate);
    TesselinTableWindow* table = program->shell.windows.find<TesselinTableWindow>();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    EXPECT_TRUE(analysis().IsNested);
}

// "Nested" chosen after "Fully crossed" leaves the model question on the
// screen; the nesting must still be declared before the table, which
// without it would have no error terms and no F ratios. Both orders of the
// structure and the model.
TEST_F(RepeatedMeasures, NestedWithoutItsNestingAsksForItBeforeTheTable)
{
    designateSubjectsOnly();
    choose(designWindow->Structype[0]);
    choose(designWindow->Structype[1]);
    choose(designWindow->Model[0]);
    prompts.answer(MsgBoxAnswer::OK);
    press(designWindow->Calculate);
    expectAskedForTheNesting();
    declareTheNestingAndCalculate();
    EXPECT_EQ(shownSourcesDfAndF(), kNestedSourcesDfAndF);
    EXPECT_EQ(prompts.messageBoxes().size(), 1);
}

TEST_F(RepeatedMeasures, NestedAfterTheModelAsksForTheNestingBeforeTheTable)
{
    designateSubjectsOnly();
    choose(designWindow->Structype[0]);
    choose(designWindow->Model[0]);
    choose(designWindow->Structype[1]);
    prompts.answer(MsgBoxAnswer::OK);
    press(designWindow->Calculate);
    expectAskedForTheNesting();
    declareTheNestingAndCalculate();
    EXPECT_EQ(shownSourcesDfAndF(), kNestedSourcesDfAndF);
}

// The monotone transformation runs the nested analysis too: it asks for
// the nesting the same way.
TEST_F(RepeatedMeasures, NestedWithoutItsNestingAsksForItBeforeATransformation)
{
    designateSubjectsOnly();
    choose(designWindow->Structype[0]);
    choose(designWindow->Structype[1]);
    choose(designWindow->Model[0]);
    choose(designWindow->Residual[1]);  // MONANOVA
    prompts.answer(MsgBoxAnswer::OK);
    press(designWindow->TransformationButton);
    expectAskedForTheNesting();
    EXPECT_TRUE(designWindow->TransformationButton->isVisible());
}
