// The comparisons set-up window, its entry and checks, the comparison table
// and the coefficient display, reached from the grid, and the ways back.

#include "tests/programs/lisketh/comparisonstest.h"

#include "common/plot/plotwindow.h"
#include "programs/lisketh/comparisons/comparisonsetup.h"

#include "platform/basic.h"

#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>

#include <cmath>

using startwindowdriver::Settle;

namespace {

// The p value of F on 1 and 6 df: with df1 = 1, F = t^2 and
// p = 2 P(T6 > t), whose closed form for 6 df is
// 1 - x (1 + (1 - x^2)/2 + 3 (1 - x^2)^2 / 8) with x = t / sqrt(t^2 + 6)
// (the Student t series for even df).
double pOneAndSix(double f)
{
    const double x = std::sqrt(f / (f + 6));
    const double u = 1 - x * x;
    return 1 - x * (1 + u / 2 + 3 * u * u / 8);
}

}  // namespace

// Contrasts (1, -1, 0) and (1, 1, -2) of the means 2, 5 and 9: L = -3 and
// -11, SS = L^2 / (sum c^2 / n) = 9 / (2/3) = 13.5 and 121 / 2 = 60.5,
// which add up to SS between 74; each against MS within 1, F = SS.
TEST_F(LiskethComparisonsTest, TypedComparisonsGiveTheirTableAndCopy)
{
    lisketh::ComparisonSetupWindow* w = setUp(false, {3, 3, 3}, kThreeByThree);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Set up Comparisons");
    EXPECT_FALSE(program->dataEntry.dataGridWindow()->isVisible());
    EXPECT_FALSE(w->ComputeButton->isEnabled());
    chooseComparisons(w, 2);
    EXPECT_EQ(w->setPromptLabel->text(), "Enter coefficients for Comparison 1:");
    EXPECT_EQ(w->groupPromptLabel->text(), "Coefficient for Group 1:");
    EXPECT_EQ(w->NextButton->text(), "&Next Coefficient");
    w->valueBox->setText("1");
    w->NextButton->click();
    EXPECT_EQ(w->NextButton->text(), "&Next Coefficient");
    w->valueBox->setText("-1");
    w->NextButton->click();
    EXPECT_EQ(w->NextButton->text(), "&Last Coefficient");
    EXPECT_EQ(w->groupPromptLabel->text(), "Coefficient for Group 3:");
    w->valueBox->setText("0");
    w->NextButton->click();
    EXPECT_EQ(w->NextButton->text(), "&Check Coefficients");
    w->NextButton->click();
    EXPECT_EQ(w->setPromptLabel->text(), "Enter coefficients for Comparison 2:");
    prompts.answer(MsgBoxAnswer::OK);
    enter(w, {"1", "1", "-2"});
    EXPECT_EQ(prompts.titles(), QStringList{"Valid Coefficients!"});
    EXPECT_TRUE(w->ComputeButton->isEnabled());
    EXPECT_TRUE(w->DisplayButton->isEnabled());
    EXPECT_TRUE(w->NextButton->isHidden());

    w->ComputeButton->click();
    Settle();
    lisketh::ComparisonTableWindow* t = tableWindow();
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(t->windowTitle(), "Analysis of Variance");
    const QStringList rows = gridRows(t->tableGrid);
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0], "Source|df|SS  |MS  |F  |p  ");
    EXPECT_EQ(rows[1], "(Between Groups)| 2|74.00|||");
    EXPECT_TRUE(rows[2].startsWith("Comp. 1| 1|13.50|13.50|13.50|")) << rows[2].toStdString();
    EXPECT_TRUE(rows[3].startsWith("Comp. 2| 1|60.50|60.50|60.50|")) << rows[3].toStdString();
    EXPECT_EQ(rows[4], "Within Groups| 6|6.00|1.00||");
    EXPECT_EQ(rows[5], "Total| 8|80.00|||");
    // The p values of the approximation, against the closed form.
    EXPECT_NEAR(t->tableGrid->TextMatrix(2, 5).toDouble(), pOneAndSix(13.5), 0.002);
    EXPECT_NEAR(pOneAndSix(13.5), 0.0104, 0.0001);
    EXPECT_EQ(t->tableGrid->TextMatrix(3, 5).trimmed(), "<.001");
    EXPECT_LT(pOneAndSix(60.5), 0.001);

    EXPECT_TRUE(t->CopyItem->isEnabled());
    EXPECT_FALSE(t->CopyCItem->isEnabled());
    t->CopyItem->trigger();
    QString copied;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c)
            copied += t->tableGrid->TextMatrix(r, c) + '\t';
        copied += '\n';
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), copied);
    EXPECT_TRUE(copied.startsWith("Source\tdf\tSS  \tMS  \tF  \tp  \t\n(Between Groups)\t 2\t74.00\t\t\t\t\n"));
}

// A comparison's sum of squares does not depend on the scale of its
// coefficients: (c, -c, 0) gives the table of (1, -1, 0) above (SS 13.5 of
// independent groups; for the treatments below SS 6.25 and F = 25 on the
// error .25, both with three decimals as the error mean square is below 1)
// also where c squared is beyond the range of doubles or below it.
TEST_F(LiskethComparisonsTest, CoefficientsOfAnyScaleGiveTheSameTable)
{
    // The table grid of the comparison (c, -c, 0) computed on `scores`.
    auto tableOf = [this](bool repeated, const QList<int>& sizes, const QList<double>& scores,
                          const QString& c) -> const FlexGrid* {
        restart();
        lisketh::ComparisonSetupWindow* w = setUp(repeated, sizes, scores);
        if (!w)
            return nullptr;
        chooseComparisons(w, 1);
        prompts.answer(MsgBoxAnswer::OK);
        enter(w, {c, "-" + c, "0"});
        EXPECT_TRUE(w->ComputeButton->isEnabled());
        w->ComputeButton->click();
        Settle();
        return tableWindow() ? tableWindow()->tableGrid : nullptr;
    };
    for (const char* c : {"1e300", "3e200", "1e-160", "1e-320"}) {
        SCOPED_TRACE(c);
        const FlexGrid* g = tableOf(false, {3, 3, 3}, kThreeByThree, QString::fromLatin1(c));
        ASSERT_NE(g, nullptr);
        const QStringList rows = gridRows(g);
        ASSERT_EQ(rows.size(), 5);
        EXPECT_TRUE(rows[2].startsWith("Comp. 1| 1|13.50|13.50|13.50|")) << rows[2].toStdString();

        g = tableOf(true, {2, 2, 2}, {1, 2, 3, 5, 6, 9}, QString::fromLatin1(c));
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->TextMatrix(3, 2), "6.250");
        EXPECT_NEAR(Val(g->TextMatrix(3, 4)), 25, 1e-9);
        EXPECT_EQ(g->TextMatrix(4, 2), ".250");
    }
}

// Abscissa values 1, 2 and 4 over groups of three: the linear set is
// proportional to x - 7/3, that is (-4, -1, 5), the quadratic one to
// (2, -3, 1) (orthogonal to both); with sum n c^2 = 1 they are
// (-4, -1, 5) / sqrt(126) and (2, -3, 1) / sqrt(42). On the means 2, 5, 9:
// linear SS = 32^2 / (42/3) = 73.142857, quadratic 2^2 / (14/3) = .857143,
// together SS between 74; the quadratic F below 1 shows "<1".
TEST_F(LiskethComparisonsTest, TrendsOverUnequalSpacingShowTheirCoefficientsAndTable)
{
    lisketh::ComparisonSetupWindow* w = setUp(false, {3, 3, 3}, kThreeByThree);
    ASSERT_NE(w, nullptr);
    chooseAllComponents(w);
    EXPECT_EQ(w->setPromptLabel->text(), "Enter abscissa values (numerical values of the independent variable):");
    EXPECT_EQ(w->groupPromptLabel->text(), "Abscissa value for Group 1:");
    EXPECT_EQ(w->NextButton->text(), "&Next Abscissa Value");
    prompts.answer(MsgBoxAnswer::OK);
    enter(w, {"1", "2", "4"});
    EXPECT_EQ(prompts.titles(), QStringList{"Valid Abscissa Values!"});
    EXPECT_TRUE(w->ComputeButton->isEnabled());

    w->DisplayButton->click();
    Settle();
    lisketh::ComparisonTableWindow* t = tableWindow();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), "Show Coefficients");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(gridRows(t->coefficientGrid),
              (QStringList{"Deg.| 1| 2| 4", " 1|-.356|-.089|.445", " 2|.309|-.463|.154"}));
    EXPECT_FALSE(t->CopyItem->isEnabled());
    t->CopyCItem->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Deg.\t 1\t 2\t 4\t\n 1\t-.356\t-.089\t.445\t\n 2\t.309\t-.463\t.154\t\n");

    w->ComputeButton->click();
    Settle();
    t = tableWindow();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), "Analysis of Variance");
    const QStringList rows = gridRows(t->tableGrid);
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[1], "(Between Groups)| 2|74.00|||");
    EXPECT_TRUE(rows[2].startsWith("Linear| 1|73.14|73.14|73.14|")) << rows[2].toStdString();
    EXPECT_TRUE(rows[3].startsWith("Quad.| 1|.86|.86|<1|")) << rows[3].toStdString();
}

// The trends do not depend on the abscissas' scale: 1, 2 and 4 times
// 1e300 (whose squares are beyond the range of doubles) or times 1e-170
// (whose squares are below it) give the table of 1, 2 and 4 above, and
// the graph over the abscissa values opens.
TEST_F(LiskethComparisonsTest, AbscissasOfAnyScaleGiveTheSameTrends)
{
    for (const char* scale : {"e300", "e-170"}) {
        SCOPED_TRACE(scale);
        restart();
        lisketh::ComparisonSetupWindow* w = setUp(false, {3, 3, 3}, kThreeByThree);
        ASSERT_NE(w, nullptr);
        chooseAllComponents(w);
        prompts.answer(MsgBoxAnswer::OK);
        enter(w, {QStringLiteral("1") + scale, QStringLiteral("2") + scale, QStringLiteral("4") + scale});
        EXPECT_EQ(prompts.titles(), QStringList{"Valid Abscissa Values!"});
        ASSERT_TRUE(w->ComputeButton->isEnabled());
        w->ComputeButton->click();
        Settle();
        lisketh::ComparisonTableWindow* t = tableWindow();
        ASSERT_NE(t, nullptr);
        const QStringList rows = gridRows(t->tableGrid);
        ASSERT_EQ(rows.size(), 6);
        EXPECT_TRUE(rows[2].startsWith("Linear| 1|73.14|73.14|73.14|")) << rows[2].toStdString();
        EXPECT_TRUE(rows[3].startsWith("Quad.| 1|.86|.86|<1|")) << rows[3].toStdString();
        QTest::mouseClick(t->GraphButton, Qt::LeftButton);
        Settle();
        EXPECT_NE(program->shell.windows.find<PlotWindow>(), nullptr);
    }
}

// Refused input changes nothing: a set that does not sum to zero is entered
// again from group 1, a text that is no number is asked for again at the
// same group, and abscissa values that are not monotone are entered again.
TEST_F(LiskethComparisonsTest, RefusedEntriesAreAskedForAgain)
{
    lisketh::ComparisonSetupWindow* w = setUp(false, {3, 3, 3}, kThreeByThree);
    ASSERT_NE(w, nullptr);
    chooseComparisons(w, 1);
    w->valueBox->setText("1");
    w->NextButton->click();
    prompts.answer(MsgBoxAnswer::OK);
    w->valueBox->setText("abc");
    w->NextButton->click();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Input Error!");
    EXPECT_EQ(w->groupPromptLabel->text(), "Coefficient for Group 2:");
    EXPECT_EQ(w->NextButton->text(), "&Next Coefficient");
    EXPECT_EQ(program->current.comparisons.sets[0], (std::vector<double>{1, 0, 0}));
    prompts.clear();
    w->valueBox->setText("1");
    w->NextButton->click();
    w->valueBox->setText("1");
    w->NextButton->click();
    prompts.answer(MsgBoxAnswer::OK);
    w->NextButton->click();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Coefficient Error!");
    EXPECT_EQ(messageBoxes()[0].prompt,
              "The set of coefficients entered is not a proper comparison (the sum of the coefficients must be "
              "zero).  Please re-enter the set.");
    EXPECT_EQ(w->groupPromptLabel->text(), "Coefficient for Group 1:");
    EXPECT_EQ(w->NextButton->text(), "&Next Coefficient");
    EXPECT_FALSE(w->ComputeButton->isEnabled());

    w->onRedefineClicked();
    prompts.clear();
    chooseAllComponents(w);
    prompts.answer(MsgBoxAnswer::OK);
    enter(w, {"1", "3", "2"});
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Improper Abscissa Values!");
    EXPECT_EQ(w->groupPromptLabel->text(), "Abscissa value for Group 1:");
    EXPECT_EQ(w->NextButton->text(), "&Next Abscissa Value");
    EXPECT_FALSE(w->ComputeButton->isEnabled());
    EXPECT_FALSE(w->DisplayButton->isEnabled());
    EXPECT_TRUE(prompts.allAnswersUsed());
}

// Return from the table shows the set-up as it was left, Compute disabled;
// Return to Grid shows the grid with its scores; the next "Set up
// Comparisons" starts from the type choice, and a new problem starts with
// nothing of the last one's comparisons.
TEST_F(LiskethComparisonsTest, ReturnsKeepTheSetUpAndANewProblemStartsClean)
{
    lisketh::ComparisonSetupWindow* w = setUp(false, {3, 3, 3}, kThreeByThree);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(computeOneComparison(w, {"1", "-1", "0"}), nullptr);
    tableWindow()->ReturnButton->click();
    Settle();
    EXPECT_EQ(tableWindow(), nullptr);
    ASSERT_EQ(setupWindow(), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->ComputeButton->isEnabled());
    EXPECT_TRUE(w->DisplayButton->isEnabled());

    DataGridWindow* grid = returnToGrid(w);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(program->problem.scores.Scores, (std::vector<double>{1, 2, 3, 4, 5, 6, 8, 9, 10}));
    grid->AnovaButton->click();
    Settle();
    w = setupWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->comparisonTypeFrame->isEnabled());
    EXPECT_TRUE(w->countBox->isHidden());
    EXPECT_FALSE(w->DisplayButton->isEnabled());

    prompts.answer(MsgBoxAnswer::No);  // the scores are not saved
    w->RestartButton->click();
    Settle();
    EXPECT_EQ(setupWindow(), nullptr);
    EXPECT_TRUE(program->current.comparisons.sets.empty());
    form = program->startWindow;
    ASSERT_NE(form, nullptr);
    prompts.clear();
    w = setUp(true, {2, 2, 2}, {1, 2, 3, 5, 6, 9});
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->ComputeButton->isEnabled());
    EXPECT_EQ(program->current.comparisons.sums.design, lisketh::Design::RepeatedMeasures);
    chooseComparisons(w, 1);
    EXPECT_EQ(w->groupPromptLabel->text(), "Coefficient for Treatment 1:");
}

// A zero error term ends the build with its message and the grid, every
// score kept.
TEST_F(LiskethComparisonsTest, AZeroErrorTermGoesBackToTheGrid)
{
    lisketh::ComparisonSetupWindow* w = setUp(false, {2, 2}, {1, 1, 3, 3});
    ASSERT_NE(w, nullptr);
    chooseComparisons(w, 1);
    prompts.answer(MsgBoxAnswer::OK);
    enter(w, {"1", "-1"});
    prompts.answer(MsgBoxAnswer::OK);
    w->ComputeButton->click();
    Settle();
    EXPECT_EQ(prompts.titles(), (QStringList{"Valid Coefficients!", "Undefined F-ratio!"}));
    EXPECT_EQ(tableWindow(), nullptr);
    EXPECT_EQ(setupWindow(), nullptr);
    ASSERT_NE(program->dataEntry.dataGridWindow(), nullptr);
    EXPECT_TRUE(program->dataEntry.dataGridWindow()->isVisible());
    EXPECT_EQ(program->problem.scores.Scores, (std::vector<double>{1, 1, 3, 3}));
}

// Treatments 1 2 | 3 5 | 6 9 of two subjects (subject 1: 1, 3, 6; subject
// 2: 2, 5, 9). The contrast (1, -1, 0) gives the subjects' scores -2 and
// -3 (mean -2.5): SS = n mean^2 / sum c^2 = 2 x 6.25 / 2 = 6.25, its error
// sum (.25 + .25) / 2 = .25 on n - 1 = 1 df, F = 25. Subjects SS
// 3 (1 + 1) = 6, treatments SS 2 (2.833^2 + .333^2 + 3.167^2) = 36.333,
// total 43.333 on 5 df.
TEST_F(LiskethComparisonsTest, RepeatedMeasuresTestEachComparisonAgainstItsOwnError)
{
    lisketh::ComparisonSetupWindow* w = setUp(true, {2, 2, 2}, {1, 2, 3, 5, 6, 9});
    ASSERT_NE(w, nullptr);
    lisketh::ComparisonTableWindow* t = computeOneComparison(w, {"1", "-1", "0"});
    ASSERT_NE(t, nullptr);
    const FlexGrid* g = t->tableGrid;
    ASSERT_EQ(g->Rows(), 6);
    const QStringList sources{"Subjects", "(Treatments)", "Comp. 1"};
    const QStringList dfs{" 1", " 2", " 1", " 1", " 5"};
    const double ss[] = {6, 36.333, 6.25, 0.25, 43.333};
    for (int r = 1; r <= 5; ++r) {
        SCOPED_TRACE(r);
        if (r <= 3) {
            EXPECT_EQ(g->TextMatrix(r, 0), sources[r - 1]);
        }
        EXPECT_EQ(g->TextMatrix(r, 1), dfs[r - 1]);
        EXPECT_NEAR(Val(g->TextMatrix(r, 2)), ss[r - 1], 0.001);
    }
    EXPECT_EQ(g->TextMatrix(5, 0), "Total");
    EXPECT_NEAR(Val(g->TextMatrix(3, 4)), 25, 1e-9);
    EXPECT_EQ(g->TextMatrix(4, 4), "");
    // The error mean square .25 is below 1: three decimals.
    EXPECT_EQ(g->TextMatrix(4, 3), ".250");
}

// Three treatments of five subjects, 11 13 12 12 12 | 10 10 10 10 10 |
// 20 21 22 23 24. The contrast (1, -1, 0) gives the subjects' scores
// 1 3 2 2 2 (mean 2, squared deviations 2): SS = 5 x 4 / 2 = 10, error SS
// 2 / 2 = 1 on 4 df, F = 40. F(1, 4) is t^2 on 4 df, whose two-sided tail
// 1 - (3x - x^3) / 2 at x = sqrt(40 / 44) is .0031982: p shows as .003.
TEST_F(LiskethComparisonsTest, RepeatedMeasuresComparisonShowsItsExactP)
{
    lisketh::ComparisonSetupWindow* w =
        setUp(true, {5, 5, 5}, {11, 13, 12, 12, 12, 10, 10, 10, 10, 10, 20, 21, 22, 23, 24});
    ASSERT_NE(w, nullptr);
    lisketh::ComparisonTableWindow* t = computeOneComparison(w, {"1", "-1", "0"});
    ASSERT_NE(t, nullptr);
    const FlexGrid* g = t->tableGrid;
    ASSERT_EQ(g->TextMatrix(3, 0), "Comp. 1");
    EXPECT_EQ(g->TextMatrix(3, 1), " 1");
    EXPECT_EQ(g->TextMatrix(4, 1), " 4");
    EXPECT_NEAR(Val(g->TextMatrix(3, 4)), 40, 1e-9);
    EXPECT_EQ(g->TextMatrix(3, 5), ".003");
}

// With only the coefficients wanted, the start window opens the set-up in
// the entry of abscissa values: no type choice, no Compute, no message
// for valid values, and the coefficients over the sizes answered there:
// for 1, 2, 4 over groups of two, (-4, -1, 5) / sqrt(84) and
// (2, -3, 1) / sqrt(28).
TEST_F(LiskethComparisonsTest, CoefficientsOnlyOpensTheAbscissaEntry)
{
    lisketh::ComparisonSetupWindow* w = setUpCoefficientsOnly({2, 2, 2});
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->comparisonTypeFrame->isHidden());
    EXPECT_TRUE(w->ComputeButton->isHidden());
    EXPECT_TRUE(w->RedefineButton->isHidden());
    EXPECT_EQ(w->groupPromptLabel->text(), "Abscissa value for Group 1:");
    enter(w, {"1", "2", "4"});
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_TRUE(w->DisplayButton->isEnabled());
    w->DisplayButton->click();
    Settle();
    ASSERT_NE(tableWindow(), nullptr);
    EXPECT_EQ(gridRows(tableWindow()->coefficientGrid),
              (QStringList{"Deg.| 1| 2| 4", " 1|-.436|-.109|.546", " 2|.378|-.567|.189"}));
    form->coefficientsOnlyAction->trigger();
}

// The coefficients-only road walked from the keyboard, over 26 groups:
// each abscissa value typed and Return pressed, Return on "Check Abscissa
// Values", and Return again. The check leaves the focus on the next step,
// "Display Coefficients ", never on "Return to Grid": the second Return
// shows the coefficients under the 26 values typed, over the set-up window
// that still holds them.
TEST_F(LiskethComparisonsTest, ReturnAfterTheAbscissaCheckGoesOnToTheCoefficients)
{
    constexpr int kGroups = 26;
    lisketh::ComparisonSetupWindow* w = setUpCoefficientsOnly(QList<int>(kGroups, 2));
    ASSERT_NE(w, nullptr);
    const auto typeReturn = [&](const QString& keys) {
        QWidget* focused = w->focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClicks(focused, keys);
        QTest::keyClick(focused, Qt::Key_Return);
        Settle();
    };
    std::vector<double> typed;
    for (int i = 1; i <= kGroups; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(w->focusWidget(), w->valueBox);
        typeReturn(QString::number(i));
        typed.push_back(i);
    }
    ASSERT_EQ(w->NextButton->text(), "&Check Abscissa Values");
    ASSERT_EQ(w->focusWidget(), w->NextButton);
    typeReturn({});
    EXPECT_TRUE(messageBoxes().isEmpty());
    ASSERT_EQ(setupWindow(), w);
    EXPECT_TRUE(w->DisplayButton->isEnabled());
    EXPECT_EQ(w->focusWidget(), w->DisplayButton);
    EXPECT_EQ(program->current.comparisons.abscissas, typed);

    typeReturn({});
    ASSERT_EQ(setupWindow(), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(program->current.comparisons.abscissas, typed);
    lisketh::ComparisonTableWindow* t = tableWindow();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isVisible());
    const FlexGrid* g = t->coefficientGrid;
    ASSERT_EQ(g->Cols(), kGroups + 1);
    EXPECT_EQ(g->TextMatrix(0, 1), " 1");
    EXPECT_EQ(g->TextMatrix(0, kGroups), " 26");
    EXPECT_EQ(g->Rows(), kGroups);
    form->coefficientsOnlyAction->trigger();
}

// With only the coefficients wanted the groups are still the problem's
// design: the set-up window's Return to Grid opens an empty grid of the
// groups answered (2 + 3 + 4 = 9 rows), group after group, whose scores
// then lead to the set-up like any others.
TEST_F(LiskethComparisonsTest, CoefficientsOnlyReturnToGridOpensAnEmptyGridOfTheGroups)
{
    lisketh::ComparisonSetupWindow* w = setUpCoefficientsOnly({2, 3, 4});
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->ReturnButton->isVisible());
    DataGridWindow* grid = returnToGrid(w);
    ASSERT_NE(grid, nullptr);
    const FlexGrid* g = grid->scoresGrid;
    ASSERT_EQ(g->Rows(), 9);
    const int score = grid->scoreColumn();
    const QString groupOfRow[] = {" 1", " 1", " 2", " 2", " 2", " 3", " 3", " 3", " 3"};
    for (int r = 0; r < 9; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(g->TextMatrix(r, 1), groupOfRow[r]);
        EXPECT_EQ(g->TextMatrix(r, score), "");
    }
    skipOutlierCheck();
    for (int x : {1, 2, 3, 4, 5, 6, 7, 8, 9})
        typeKeys(grid, QString::number(x) + QLatin1Char('\r'));
    grid->DataOK->click();
    ASSERT_TRUE(grid->AnovaButton->isEnabled());
    grid->AnovaButton->click();
    Settle();
    w = setupWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(program->current.comparisons.sums.sizes, (std::vector<int>{2, 3, 4}));
    EXPECT_TRUE(messageBoxes().isEmpty());
    form->coefficientsOnlyAction->trigger();
}

// The count's questions, with three groups: each answer leaves the window
// where the table says.
TEST_F(LiskethComparisonsTest, CountsOutsideTheDegreesOfFreedomAreQuestioned)
{
    struct Case {
        bool trends;
        const char* count;
        int answer;
        const char* title;
        bool entryOpen;
        const char* countAfter;
    };
    const Case cases[] = {
        {false, "0", MsgBoxAnswer::OK, "Improper number of tests requested!", false, "0"},
        {false, "3", MsgBoxAnswer::Cancel, "Too many comparions?", false, "1"},
        {false, "3", MsgBoxAnswer::OK, "Too many comparions?", true, "3"},
        {true, "3", MsgBoxAnswer::OK, "Too many comparisons!", true, "3"},
        {true, "3", MsgBoxAnswer::Cancel, "Too many comparisons!", false, "1"},
        {true, "abc", MsgBoxAnswer::Cancel, "Improper number of tests requested!", false, " 1"},
    };
    lisketh::ComparisonSetupWindow* w = setUp(false, {3, 3, 3}, kThreeByThree);
    ASSERT_NE(w, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " " + c.count);
        w->onRedefineClicked();
        if (c.trends) {
            w->typeOptions[0]->click();
            w->typeOptions[0]->click();
        } else {
            w->typeOptions[1]->click();
        }
        prompts.clear();
        prompts.answer(c.answer);
        w->countBox->setText(QString::fromLatin1(c.count));
        w->OKButton->click();
        EXPECT_EQ(prompts.titles(), QStringList{QString::fromLatin1(c.title)});
        EXPECT_EQ(w->valueBox->isVisible(), c.entryOpen);
        EXPECT_EQ(w->countBox->text(), QString::fromLatin1(c.countAfter));
    }
    EXPECT_FALSE(program->current.comparisons.coefficientsOnly);
}

// "An unlikely number" answered OK: only the coefficients for this
// problem; the valid abscissa values then bring no message and no Compute.
// The next problem computes again.
TEST_F(LiskethComparisonsTest, OnlyTheCoefficientsIsAnsweredForThisProblemAlone)
{
    lisketh::ComparisonSetupWindow* w = setUp(false, {3, 3, 3}, kThreeByThree);
    ASSERT_NE(w, nullptr);
    w->typeOptions[0]->click();
    w->typeOptions[0]->click();
    prompts.answer(MsgBoxAnswer::OK);
    w->countBox->setText("0");
    w->OKButton->click();
    EXPECT_TRUE(program->current.comparisons.coefficientsOnly);
    w->countBox->setText("2");
    w->OKButton->click();
    enter(w, {"1", "2", "4"});
    EXPECT_EQ(prompts.titles(), QStringList{"Improper number of tests requested!"});
    EXPECT_TRUE(w->DisplayButton->isEnabled());
    EXPECT_FALSE(w->ComputeButton->isEnabled());
    EXPECT_NE(store().value("Coefficients_Only"), "True");

    prompts.answer(MsgBoxAnswer::No);  // the scores are not saved
    w->RestartButton->click();
    Settle();
    EXPECT_FALSE(program->current.comparisons.coefficientsOnly);
    form = program->startWindow;
    prompts.clear();
    w = setUp(false, {3, 3, 3}, kThreeByThree);
    ASSERT_NE(w, nullptr);
    chooseAllComponents(w);
    prompts.answer(MsgBoxAnswer::OK);
    enter(w, {"1", "2", "4"});
    EXPECT_EQ(prompts.titles(), QStringList{"Valid Abscissa Values!"});
    EXPECT_TRUE(w->ComputeButton->isEnabled());
}

// Sizes 2, 4 and 4: the sets (1, -1, 0) and (1, 1, -2) are orthogonal as
// they stand (1 - 1 + 0 = 0) but not over the sizes (1/2 - 1/4 = .25), so
// the question says so; Yes to redefine starts again from the count.
// No keeps them: the ready state without "Valid Coefficients!".
TEST_F(LiskethComparisonsTest, NonorthogonalSetsAreOfferedForRedefinition)
{
    lisketh::ComparisonSetupWindow* w = setUp(false, {2, 4, 4}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    ASSERT_NE(w, nullptr);
    for (int answer : {MsgBoxAnswer::Yes, MsgBoxAnswer::No}) {
        SCOPED_TRACE(answer);
        w->onRedefineClicked();
        prompts.clear();
        chooseComparisons(w, 2);
        enter(w, {"1", "-1", "0"});
        prompts.answer(answer);
        enter(w, {"1", "1", "-2"});
        ASSERT_EQ(messageBoxes().size(), 1);
        EXPECT_EQ(messageBoxes()[0].title, "Nonorthogonal comparisons!");
        EXPECT_TRUE(messageBoxes()[0].prompt.contains("Comparisons 1 and 2 are not orthogonal."));
        EXPECT_TRUE(messageBoxes()[0].prompt.contains("associated with the unequal group sizes"));
        if (answer == MsgBoxAnswer::Yes) {
            EXPECT_EQ(w->countBox->text(), "1");
            EXPECT_TRUE(w->valueBox->isHidden());
            EXPECT_FALSE(w->ComputeButton->isEnabled());
        } else {
            EXPECT_TRUE(w->ComputeButton->isEnabled());
            EXPECT_TRUE(w->NextButton->isHidden());
        }
    }
}

// The count and the degree typed at the keyboard, as a researcher answers
// them: each box comes up focused with its "1" selected, so the digit typed
// replaces it, and Enter accepts it. Five groups allow four comparisons:
// 3 is taken without a question, as is the degree 2; a count of 7 is
// questioned, and after Cancel the "1" put back is selected again, so 2
// typed over it is taken.
TEST_F(LiskethComparisonsTest, TypedCountsReplaceTheDefaultTheBoxOpensWith)
{
    lisketh::ComparisonSetupWindow* w = setUp(false, {3, 3, 3, 3, 3}, {1, 2, 3, 4, 5, 6, 8, 9, 10, 2, 4, 6, 3, 5, 9});
    ASSERT_NE(w, nullptr);
    const auto typeCount = [&](const char* keys) {
        EXPECT_EQ(w->focusWidget(), w->countBox);
        EXPECT_EQ(w->countBox->selectedText(), w->countBox->text());
        QTest::keyClicks(w->focusWidget(), QString::fromLatin1(keys));
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
        startwindowdriver::Settle();
    };
    {
        SCOPED_TRACE("comparisons");
        w->typeOptions[1]->click();
        typeCount("3");
        EXPECT_EQ(w->countBox->text(), "3");
        EXPECT_TRUE(messageBoxes().isEmpty());
        EXPECT_EQ(w->focusWidget(), w->valueBox);
        EXPECT_EQ(w->setPromptLabel->text(), "Enter coefficients for Comparison 1:");
        EXPECT_EQ(program->current.comparisons.count, 3);
    }
    {
        SCOPED_TRACE("too many, cancelled");
        click(w->RedefineButton);
        w->typeOptions[1]->click();
        prompts.answer(MsgBoxAnswer::Cancel);
        typeCount("7");
        EXPECT_EQ(prompts.titles(), QStringList{"Too many comparions?"});
        EXPECT_EQ(w->countBox->text(), "1");
        typeCount("2");
        EXPECT_EQ(w->countBox->text(), "2");
        EXPECT_EQ(prompts.titles(), QStringList{"Too many comparions?"});
        EXPECT_EQ(program->current.comparisons.count, 2);
    }
    {
        SCOPED_TRACE("degree");
        prompts.clear();
        click(w->RedefineButton);
        w->typeOptions[0]->click();
        w->typeOptions[0]->click();
        typeCount("2");
        EXPECT_EQ(w->countBox->text(), "2");
        EXPECT_TRUE(messageBoxes().isEmpty());
        EXPECT_EQ(w->NextButton->text(), "&Next Abscissa Value");
        EXPECT_EQ(program->current.comparisons.degree, 2);
    }
}
