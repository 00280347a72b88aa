// From the start window to the ANOVA table, the way a user goes: the design
// questions, the scores typed into the grid and accepted, the design
// window's questions, and the table shown and copied.
//
// Reference values: every sum of squares is the definitional sum over the
// scores of the squared effect (the inclusion-exclusion of marginal means),
// worked in exact fractions in a separate calculation; for the components
// of the multiplicative model, n (sum of c_a d_b m_ab)^2 with the unit
// equal-spacing contrasts linear (-1, 0, 1)/sqrt 2 and quadratic
// (1, -2, 1)/sqrt 6, whose four products add up to the interaction. The p
// values are the exact upper tails of F (mpmath's regularized incomplete
// beta at 30 digits, computed separately). The shown and copied texts
// follow from those numbers by the table's rounding and column rules.

#include "tests/programs/tesselin/designtest.h"

#include "common/dataentry/dataentry.h"
#include "common/dataentry/datagridwindow.h"
#include "programs/tesselin/tesselintablewindow.h"
#include "platform/flexgrid.h"
#include "programs/tesselin/nestingdialog.h"
#include "tests/common/results/gridtexts.h"
#include "tests/support/blanks.h"

#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace tesselin;

namespace {

const QStringList kHeader{"Source", "df", "SS  ", "MS  ", "F  ", "  p  "};

class AnalysisEndToEnd : public DesignTest {
protected:
    // The start window's questions, then "Yes, proceed" to the grid.
    void enterDesign(const QString& label, const QList<int>& levels, const QStringList& names)
    {
        start();
        typeInto(form->problemLabelBox, label);
        answerDesign(levels, names);
        QTest::mouseClick(form->proceedButton, Qt::LeftButton);
        settle();
        grid = program->dataEntry.dataGridWindow();
        ASSERT_NE(grid, nullptr);
    }

    // Types every score and Enter into the grid, presses Data OK, then
    // "&Anova Design...".
    void enterScores(const std::vector<int>& scores)
    {
        for (int score : scores) {
            QTest::keyClicks(grid->scoresGrid, QString::number(score));
            QTest::keyClick(grid->scoresGrid, Qt::Key_Return);
        }
        const qsizetype asked = prompts.boxes().size();
        QTest::mouseClick(grid->DataOK, Qt::LeftButton);
        ASSERT_EQ(prompts.boxes().size(), asked) << "Data OK asked something";
        ASSERT_TRUE(grid->AnovaButton->isEnabled());
        openDesignWindow();
    }

    void openDesignWindow()
    {
        QTest::mouseClick(grid->AnovaButton, Qt::LeftButton);
        settle();
        designWindow = program->shell.windows.find<DesignWindow>();
        ASSERT_NE(designWindow, nullptr);
        ASSERT_TRUE(designWindow->isVisible());
    }

    static void click(QAbstractButton* button) { button->click(); }

    TesselinTableWindow* showTable()
    {
        click(designWindow->Calculate);
        settle();
        return program->shell.windows.find<TesselinTableWindow>();
    }

    static QString copied(TesselinTableWindow* table)
    {
        table->Copyitem->trigger();
        return QGuiApplication::clipboard()->text();
    }

    DataGridWindow* grid = nullptr;
};

}  // namespace

// Dose (3) x Time (2) with 3 replicates, group analysis.
TEST_F(AnalysisEndToEnd, BetweenGroupsDesignWithReplicates)
{
    enterDesign(QStringLiteral("Drug"), {3, 2, 3}, {"Dose", "Time", "Reps"});
    enterScores({4, 7, 9, 5, 10, 14, 6, 8, 12, 4, 11, 15, 5, 9, 10, 6, 13, 16});
    click(designWindow->Designate[6]);
    click(designWindow->Designate[2]);
    click(designWindow->AnovType[2]);
    click(designWindow->Model[0]);
    TesselinTableWindow* table = showTable();
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(designWindow->isVisible());
    EXPECT_EQ(table->headingLabel->text(), QStringLiteral("Drug  Group"));
    EXPECT_EQ(table->NextButton->text(), QStringLiteral("&New Problem"));
    EXPECT_EQ(table->legendLabel->text(), "  Factors\n  Dose" + sp(10) + " 3\n  Time" + sp(10) + " 2\n  (Reps)"
                                         + sp(8) + " 3");
    // SS: Dose 1612/9, Time 32, DxT 52/3, within 52/3 on 12 df, total
    // 2212/9. F(2, 12) = 62 (p 1.2e-5), F(1, 12) = 22.15 (p 0.0007),
    // F(2, 12) = 6 (p (1 + 2 x 6 / 12)^-6 = 1/64 = .015625, shown .016).
    EXPECT_EQ(GridTexts(*table->tableGrid), (QList<QStringList>{
                                            kHeader,
                                            {"D", " 2", "179.11", "89.56", "62.00", "<.001"},
                                            {"T", " 1", "32.00", "32.00", "22.15", "<.001"},
                                            {"DxT", " 2", "17.33", "8.67", "6.00", "0.016"},
                                            {"  Within", " 12", "17.33", "1.44", "", ""},
                                            {"Total", "17", "245.78", "", "", ""},
                                        }));
    EXPECT_EQ(copied(table), QStringLiteral("     Drug  Group\r  Factors\n"
                                            "   Dose    3\n"
                                            "   Time    2\n"
                                            "  (Reps)   3\n"
                                            "\n"
                                            "\r Source    df         SS         MS       F         p\n"
                                            " D          2       179.11      89.56   62.00  <.001\n"
                                            " T          1        32.00      32.00   22.15  <.001\n"
                                            " DxT        2        17.33       8.67    6.00  0.016\n"
                                            "   Within  12        17.33       1.44\n"
                                            " Total     17       245.78\n"));
}

// Every way between the grid, the design window, the table window and the
// start window, through the program's navigator.
TEST_F(AnalysisEndToEnd, TheWindowsHandTheProblemOnThroughTheProgram)
{
    enterDesign(QStringLiteral("Drug"), {3, 2, 3}, {"Dose", "Time", "Reps"});
    enterScores({4, 7, 9, 5, 10, 14, 6, 8, 12, 4, 11, 15, 5, 9, 10, 6, 13, 16});
    // The design window's way back to the grid, and the grid's way to it.
    click(designWindow->CancelButton);
    settle();
    EXPECT_EQ(program->shell.windows.find<DesignWindow>(), nullptr);
    EXPECT_TRUE(grid->isVisible());
    openDesignWindow();
    click(designWindow->Designate[6]);
    click(designWindow->Designate[2]);
    click(designWindow->AnovType[2]);
    click(designWindow->Model[0]);
    TesselinTableWindow* table = showTable();
    ASSERT_NE(table, nullptr);
    // The table window's way back to the design window.
    click(table->CancelButton);
    settle();
    EXPECT_EQ(program->shell.windows.find<TesselinTableWindow>(), nullptr);
    designWindow = program->shell.windows.find<DesignWindow>();
    ASSERT_NE(designWindow, nullptr);
    EXPECT_TRUE(designWindow->isVisible());
    click(designWindow->Designate[6]);
    click(designWindow->Designate[2]);
    click(designWindow->AnovType[2]);
    click(designWindow->Model[0]);
    table = showTable();
    ASSERT_NE(table, nullptr);
    // New Problem: the typed scores were never saved; declining the save
    // leads to the start window.
    prompts.answer(MsgBoxAnswer::No);
    click(table->NextButton);
    settle();
    ASSERT_NE(program->startWindow, nullptr);
    EXPECT_TRUE(program->startWindow->isVisible());
    EXPECT_EQ(program->shell.windows.find<TesselinTableWindow>(), nullptr);
}

// Area (2) x Color (3) x Subjects (3) x Trials (2): each subject's table
// with the trials as replicates, then the group's with Subjects error terms.
TEST_F(AnalysisEndToEnd, RepeatedMeasuresSubjectBySubjectThenGroup)
{
    enterDesign(QStringLiteral("Exp"), {2, 3, 3, 2}, {"Area", "Color", "Subjects", "Trials"});
    enterScores({5, 6, 9, 9, 9, 13, 6, 6, 8, 11, 10, 19, 8, 7, 9, 13, 14, 19,
                 3, 6, 6, 12, 9, 14, 4, 7, 9, 14, 11, 16, 7, 8, 8, 14, 13, 19});
    click(designWindow->Designate[2]);
    click(designWindow->Designate[3]);
    click(designWindow->AnovType[1]);
    click(designWindow->Model[0]);
    TesselinTableWindow* table = showTable();
    ASSERT_NE(table, nullptr);

    // Subject 1: SS 361/12, 481/6, 19/6, within 23/2 on 6 df.
    EXPECT_EQ(table->headingLabel->text(), QStringLiteral("Exp  Subject 1"));
    EXPECT_EQ(table->NextButton->text(), QStringLiteral("&Next Subject"));
    EXPECT_EQ(GridTexts(*table->tableGrid), (QList<QStringList>{
                                            kHeader,
                                            {"A", " 1", "30.08", "30.08", "15.70", "0.007"},
                                            {"C", " 2", "80.17", "40.08", "20.91", "0.002"},
                                            {"AxC", " 2", "3.17", "1.58", "<1", "0.482"},
                                            {"  Within", " 6", "11.50", "1.92", "", ""},
                                            {"Total", "11", "124.92", "", "", ""},
                                        }));

    click(table->NextButton);
    EXPECT_EQ(table->headingLabel->text(), QStringLiteral("Exp  Subject 2"));
    EXPECT_EQ(table->legendLabel->text(), "  Factors\n  Area" + sp(14) + " 2\n  Color" + sp(13)
                                         + " 3\n  (Trials)" + sp(10) + " 2");
    EXPECT_EQ(GridTexts(*table->tableGrid), (QList<QStringList>{
                                            kHeader,
                                            {"A", " 1", "52.08", "52.08", "25.00", "0.002"},
                                            {"C", " 2", "137.17", "68.58", "32.92", "<.001"},
                                            {"AxC", " 2", "15.17", "7.58", "3.64", "0.092"},
                                            {"  Within", " 6", "12.50", "2.08", "", ""},
                                            {"Total", "11", "216.92", "", "", ""},
                                        }));

    click(table->NextButton);
    EXPECT_EQ(table->headingLabel->text(), QStringLiteral("Exp  Subject 3"));
    EXPECT_EQ(table->NextButton->text(), QStringLiteral("&Group"));
    // A mean square below 1 (within 5/12): three decimals.
    EXPECT_EQ(GridTexts(*table->tableGrid), (QList<QStringList>{
                                            kHeader,
                                            {"A", " 1", "36.750", "36.750", "88.20", "<.001"},
                                            {"C", " 2", "155.167", "77.583", "186.20", "<.001"},
                                            {"AxC", " 2", "18.500", "9.250", "22.20", "0.002"},
                                            {"  Within", " 6", "2.500", "0.417", "", ""},
                                            {"Total", "11", "212.917", "", "", ""},
                                        }));

    // The group: each source against its interaction with the subjects;
    // F(1, 2) = 150.89, F(2, 4) = 61.25 and 10.75.
    click(table->NextButton);
    EXPECT_EQ(table->headingLabel->text(), QStringLiteral("Exp  Group"));
    EXPECT_EQ(table->NextButton->text(), QStringLiteral("&First Subject"));
    EXPECT_EQ(table->legendLabel->text(), "  Factors\n  Area" + sp(18) + " 2\n  Color" + sp(17)
                                         + " 3\n  (Subjects)" + sp(12) + " 3\n  Trials" + sp(16)
                                         + " 2 (not shown)");
    EXPECT_EQ(GridTexts(*table->tableGrid), (QList<QStringList>{
                                            kHeader,
                                            {"S", " 2", "60.222", "", "", ""},
                                            {"A", " 1", "117.361", "117.361", "150.89", "0.007"},
                                            {"  SxA", " 2", "1.556", "0.778", "", ""},
                                            {"C", " 2", "360.722", "180.361", "61.25", "<.001"},
                                            {"  SxC", " 4", "11.778", "2.944", "", ""},
                                            {"AxC", " 2", "31.056", "15.528", "10.75", "0.025"},
                                            {"  SxAxC", " 4", "5.778", "1.444", "", ""},
                                            {"Total", "35", "614.972", "", "", ""},
                                        }));
    EXPECT_EQ(copied(table), QStringLiteral("     Exp  Group\r  Factors\n"
                                            "   Area        2\n"
                                            "   Color       3\n"
                                            "  (Subjects)   3\n"
                                            "   Trials      2 (not shown)\n"
                                            "\n"
                                            "\r Source   df         SS         MS       F         p\n"
                                            " S         2       60.222\n"
                                            " A         1      117.361    117.361  150.89  0.007\n"
                                            "   SxA     2        1.556      0.778\n"
                                            " C         2      360.722    180.361   61.25  <.001\n"
                                            "   SxC     4       11.778      2.944\n"
                                            " AxC       2       31.056     15.528   10.75  0.025\n"
                                            "   SxAxC   4        5.778      1.444\n"
                                            " Total    35      614.972\n"));

    click(table->NextButton);
    EXPECT_EQ(table->headingLabel->text(), QStringLiteral("Exp  Subject 1"));
    EXPECT_EQ(table->tableGrid->TextMatrix(1, 2), QStringLiteral("30.08"));

    // Back in the design window the whole design is in force again.
    click(table->CancelButton);
    settle();
    EXPECT_TRUE(designWindow->isVisible());
    EXPECT_EQ(design().NumFactors, 4);
    EXPECT_EQ(design().NumScores, 36);
    EXPECT_EQ(program->engine.analysis.SubjectsFactor, 3);
    EXPECT_EQ(design().ProblemLabel, QStringLiteral("Exp"));
}

// Group (2) x Trial (3) x Subject (3 in each group), subjects nested in the
// groups: subjects within groups (S + GxS, 4 df) is the error of G, and
// T x subjects within groups (TxS + GxTxS, 8 df) the error of T and GxT.
TEST_F(AnalysisEndToEnd, SubjectsNestedInAGroupFactor)
{
    enterDesign(QStringLiteral("Nest"), {2, 3, 3}, {"Group", "Trial", "Subject"});
    enterScores({5, 9, 7, 11, 10, 15, 6, 8, 10, 12, 12, 16, 8, 9, 11, 13, 12, 15});
    click(designWindow->Designate[2]);
    click(designWindow->Designate[6]);
    click(designWindow->Structype[1]);
    click(designWindow->NestButton);
    settle();
    NestingDialog* nesting = program->shell.windows.find<NestingDialog>();
    ASSERT_NE(nesting, nullptr);
    ASSERT_EQ(nesting->choiceList->item(0)->text(), QStringLiteral("Subject nested under Group"));
    nesting->choiceList->item(0)->setSelected(true);
    click(nesting->OKButton);
    settle();
    ASSERT_TRUE(designWindow->isVisible());
    click(designWindow->Model[0]);
    TesselinTableWindow* table = showTable();
    ASSERT_NE(table, nullptr);
    // SS: G 81/2, S/G 44/3, T 307/3, GxT 7/3, TxS/G 14/3, total 329/2.
    // F(1, 4) = 11.05 (p .0293), F(2, 8) = 87.71 and 2.00 (p (1 + 2 x 2 / 8)^-4 = .1975).
    EXPECT_EQ(table->headingLabel->text(), QStringLiteral("Nest  Group"));
    EXPECT_EQ(table->legendLabel->text(), "  Factors\n  Group" + sp(15) + " 2\n  Trial" + sp(15)
                                         + " 3\n  (Subject)" + sp(11) + " 3\nSubject nested under Group");
    EXPECT_EQ(GridTexts(*table->tableGrid), (QList<QStringList>{
                                            kHeader,
                                            {"G", " 1", "40.500", "40.500", "11.05", "0.029"},
                                            {"  Error +", " 4", "14.667", "3.667", "", ""},
                                            {"T", " 2", "102.333", "51.167", "87.71", "<.001"},
                                            {"GxT", " 2", "2.333", "1.167", "2.00", "0.198"},
                                            {"  Error +", " 8", "4.667", "0.583", "", ""},
                                            {"Total", "17", "164.500", "", "", ""},
                                        }));
    EXPECT_EQ(copied(table), QStringLiteral("     Nest  Group\r  Factors\n"
                                            "   Group      2\n"
                                            "   Trial      3\n"
                                            "  (Subject)   3\n"
                                            "Subject nested under Group\n"
                                            "\n"
                                            "\r Source     df         SS         MS       F         p\n"
                                            " G           1       40.500     40.500   11.05  0.029\n"
                                            "   Error +   4       14.667      3.667\n"
                                            " T           2      102.333     51.167   87.71  <.001\n"
                                            " GxT         2        2.333      1.167    2.00  0.198\n"
                                            "   Error +   8        4.667      0.583\n"
                                            " Total      17      164.500\n"));
}

// Tone (3) x Size (3) with 2 replicates, multiplicative model, every
// product of the equal-spacing components tested against the replicates.
TEST_F(AnalysisEndToEnd, MultiplicativeModelWithComponents)
{
    enterDesign(QStringLiteral("Mult"), {3, 3, 2}, {"Tone", "Size", "Reps"});
    enterScores({4, 6, 6, 6, 7, 9, 5, 8, 14, 5, 5, 9, 3, 7, 9, 5, 11, 14});
    click(designWindow->Designate[6]);
    click(designWindow->Designate[2]);
    click(designWindow->AnovType[2]);
    click(designWindow->Model[1]);
    click(designWindow->Residual[1]);
    click(designWindow->Coefftype[3]);
    TesselinTableWindow* table = showTable();
    ASSERT_NE(table, nullptr);
    // SS: T 817/9, S 388/9, TxS 179/9 = 18 + 3/2 + 1/6 + 2/9, within 29/2
    // on 9 df; components below MS 1, so three decimals.
    EXPECT_EQ(GridTexts(*table->tableGrid), (QList<QStringList>{
                                            kHeader,
                                            {"T", " 2", "90.778", "45.389", "28.17", "<.001"},
                                            {"S", " 2", "43.111", "21.556", "13.38", "0.002"},
                                            {"TxS", " 4", "19.889", "4.972", "3.09", "0.074"},
                                            {"*Linear x Linear", " 1", "18.000", "18.000", "11.17", "0.009"},
                                            {"*Linear x Quad", " 1", "1.500", "1.500", "<1", "0.360"},
                                            {"*Quad x Linear", " 1", "0.167", "0.167", "<1", "0.755"},
                                            {"*Quad x Quad", " 1", "0.222", "0.222", "<1", "0.719"},
                                            {"  Within", " 9", "14.500", "1.611", "", ""},
                                            {"Total", "17", "168.278", "", "", ""},
                                        }));
    EXPECT_EQ(copied(table), QStringLiteral("     Mult  Group\r  Factors\n"
                                            "   Tone    3\n"
                                            "   Size    3\n"
                                            "  (Reps)   2\n"
                                            "\n"
                                            "\r Source            df         SS         MS       F         p\n"
                                            " T                  2       90.778     45.389   28.17  <.001\n"
                                            " S                  2       43.111     21.556   13.38  0.002\n"
                                            " TxS                4       19.889      4.972    3.09  0.074\n"
                                            " *Linear x Linear   1       18.000     18.000   11.17  0.009\n"
                                            " *Linear x Quad     1        1.500      1.500    <1    0.360\n"
                                            " *Quad x Linear     1        0.167      0.167    <1    0.755\n"
                                            " *Quad x Quad       1        0.222      0.222    <1    0.719\n"
                                            "   Within           9       14.500      1.611\n"
                                            " Total             17      168.278\n"));
}

// "No" at "Undefined F-ratio!" (subject 1's trials agree exactly): back in
// the grid with the whole design, and a new design window lists the full
// factor names again.
TEST_F(AnalysisEndToEnd, StoppedAnalysisReturnsToTheGridWithTheDesignRestored)
{
    enterDesign(QStringLiteral("Exp"), {2, 3, 3, 2}, {"Area", "Color", "Subjects", "Trials"});
    enterScores({1, 2, 3, 4, 5, 6, 6, 6, 8, 11, 10, 19, 8, 7, 9, 13, 14, 19,
                 1, 2, 3, 4, 5, 6, 4, 7, 9, 14, 11, 16, 7, 8, 8, 14, 13, 19});
    click(designWindow->Designate[2]);
    click(designWindow->Designate[3]);
    click(designWindow->AnovType[1]);
    click(designWindow->Model[0]);
    prompts.answer(MsgBoxAnswer::No);
    click(designWindow->Calculate);
    settle();
    ASSERT_EQ(prompts.titles().last(), QStringLiteral("Undefined F-ratio!"));
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(program->shell.windows.find<DesignWindow>(), nullptr);
    EXPECT_EQ(program->shell.windows.find<TesselinTableWindow>(), nullptr);
    EXPECT_EQ(design().NumFactors, 4);
    EXPECT_EQ(design().NumScores, 36);
    EXPECT_EQ(design().FactorLevels[3], 3);
    EXPECT_EQ(design().FactorNames[3], QStringLiteral("Subjects"));
    EXPECT_EQ(design().ProblemLabel, QStringLiteral("Exp"));
    EXPECT_EQ(program->engine.analysis.SubjectsFactor, 3);

    openDesignWindow();
    EXPECT_EQ(designWindow->Designate[2]->text(), QStringLiteral("Subjects"));
    EXPECT_EQ(designWindow->Designate[3]->text(), QStringLiteral("Trials"));
    EXPECT_TRUE(designWindow->Designate[2]->isEnabled());
}

// Four long names do not fit the grid on this screen: the grid shows them
// cut to three letters, while the design keeps the names as entered and
// the design window's options name the factors from them.
TEST_F(AnalysisEndToEnd, NamesCutByANarrowGridStayInTheGridAndWholeInTheDesign)
{
    const QStringList names{"Dosage", "Weekday", "Subjects", "Replicates"};
    enterDesign(QStringLiteral("Exp"), {2, 2, 2, 2}, names);
    const QStringList cut{"Dos", "Wee", "Sub", "Rep"};
    for (int f = 1; f <= 4; ++f)
        EXPECT_EQ(grid->scoresGrid->TextMatrix(0, 2 * (f - 1)), cut[f - 1]);
    enterScores({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    // The design window names the factors as entered, a name over eight
    // characters by its first three.
    const QStringList options{"Dosage", "Weekday", "Subjects", "Rep"};
    for (int f = 1; f <= 4; ++f) {
        EXPECT_EQ(designWindow->Designate[size_t(f - 1)]->text(), options[f - 1]);
        EXPECT_EQ(design().FactorNames[size_t(f)], names[f - 1]);
    }
    EXPECT_FALSE(design().NamesShortened);
}
