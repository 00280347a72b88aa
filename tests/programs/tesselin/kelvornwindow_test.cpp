// The polynomial transformation driven the user's way: the design window's
// Kelvorn choice, the Kelvorn window, the table window with the final
// degree or its step command. Expected coefficients come from the
// independent least-squares reference of the engine tests.

#include "tests/programs/tesselin/kelvorntest.h"

#include "common/plot/plotwindow.h"
#include "platform/chartcontrol.h"

#include "platform/basic.h"
#include "platform/flexgrid.h"
#include "programs/tesselin/engine/state.h"
#include "tests/support/labelfonts.h"
#include "tests/support/screensizes.h"

#include <QAction>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace tesselin;

TEST_F(KelvornTest, TwoFactorsOpenWithTheInteractionChosen)
{
    KelvornWindow* kelvorn = openKelvorn(CurvedDesign(3, 4, 2, 0.3));
    ASSERT_NE(kelvorn, nullptr);
    EXPECT_FALSE(designWindow->isVisible());
    EXPECT_EQ(kelvorn->windowTitle(), "Kelvorn - Polynomial transformation");
    EXPECT_FALSE(kelvorn->SelectButton->isEnabled());
    EXPECT_TRUE(kelvorn->ReturnButton->isEnabled());
    EXPECT_TRUE(kelvorn->Criterion[0]->isChecked());
    EXPECT_TRUE(kelvorn->View[0]->isChecked());
    EXPECT_EQ(kelvorn->criterionValueLabel->text(), "Enter Significance Level:");
    EXPECT_EQ(kelvorn->CriterionValue->text(), "0.05");
    const TransformationState& t = program->step.transform;
    EXPECT_EQ(t.SourcesToReduce.value(1), "Alpha x Beta");
    EXPECT_EQ(t.SourcesToReduceDf, 6);
    kelvorn->Criterion[2]->click();
    EXPECT_EQ(kelvorn->criterionValueLabel->text(), "Enter N:");
    EXPECT_EQ(kelvorn->CriterionValue->text(), " 6");
}

TEST_F(KelvornTest, FinalStepOnlyShowsTheTableOfTheRequestedDegree)
{
    const TwoWay w = CurvedDesign(3, 4, 2, 0.3);
    KelvornWindow* kelvorn = openKelvorn(w);
    ASSERT_NE(kelvorn, nullptr);
    runToDegree(kelvorn, QStringLiteral("3"));
    ASSERT_EQ(prompts.titles(), QStringList{"Final requested degree!"});
    EXPECT_EQ(prompts.boxes().first().prompt, "This is the result for a polynomial of degree 3");
    EXPECT_EQ(program->shell.windows.find<KelvornWindow>(), nullptr);
    ASSERT_NE(table(), nullptr);
    EXPECT_TRUE(table()->isVisible());
    EXPECT_TRUE(table()->KelvorngraphButton->isEnabled());
    EXPECT_TRUE(table()->KelvornButton->isHidden());
    EXPECT_EQ(table()->headingLabel->text(), "Pilot  Group");

    const int reduced = gridRow(QStringLiteral("-AxB"));
    ASSERT_GT(reduced, 0);
    EXPECT_EQ(table()->tableGrid->TextMatrix(reduced, 1), "4");
    const int transformation = gridRow(QStringLiteral("Transformation"));
    ASSERT_GT(transformation, 0);
    EXPECT_EQ(table()->tableGrid->TextMatrix(transformation, 1), " 2");
    const int polynomial = gridRow(QStringLiteral("Polynomial"));
    ASSERT_GT(polynomial, 0);
    const std::vector<Real> c = ReferenceCoefficients(w, 3);
    EXPECT_EQ(table()->tableGrid->TextMatrix(polynomial + 1, 0), "Coefficients");
    EXPECT_NEAR(CDbl(table()->tableGrid->TextMatrix(polynomial + 1, 2)), double(c[2]), 1e-6 * std::fabs(double(c[2])));
    EXPECT_NEAR(CDbl(table()->tableGrid->TextMatrix(polynomial + 2, 2)), double(c[3]), 1e-6 * std::fabs(double(c[3])));
}

TEST_F(KelvornTest, TheTablesPlotButtonPlotsTheReducedPairAndReturnsToTheTable)
{
    const TwoWay w = CurvedDesign(3, 4, 2, 0.3);
    KelvornWindow* kelvorn = openKelvorn(w);
    ASSERT_NE(kelvorn, nullptr);
    runToDegree(kelvorn, QStringLiteral("2"));
    ASSERT_NE(table(), nullptr);
    ASSERT_TRUE(table()->PlotsButton->isVisible());
    table()->PlotsButton->click();
    settle();
    PlotWindow* plot = program->shell.windows.find<PlotWindow>();
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(plot->isVisible());
    EXPECT_FALSE(table()->isVisible());
    EXPECT_EQ(program->analysisWindows.AbscissaFactor, 1);
    EXPECT_EQ(program->analysisWindows.CurveFactor, 2);
    EXPECT_EQ(plot->windowTitle(), "Two-way Plot with Kelvorn transformation");
    EXPECT_EQ(plot->plotChart->title(), "(Transf.) Means for A x B - Degree 2");
    plot->CancelButton->click();
    settle();
    EXPECT_EQ(program->shell.windows.find<PlotWindow>(), nullptr);
    ASSERT_NE(table(), nullptr);
    EXPECT_TRUE(table()->isVisible());
}

TEST_F(KelvornTest, ShowEachStepsFromTheTable)
{
    KelvornWindow* kelvorn = openKelvorn(CrossoverDesign(2, 4, 2));
    ASSERT_NE(kelvorn, nullptr);
    retype(kelvorn->CriterionValue, QStringLiteral("0.99"));
    kelvorn->ReturnButton->click();
    settle();
    EXPECT_TRUE(prompts.titles().isEmpty());
    ASSERT_NE(table(), nullptr);
    TesselinTableWindow* form = table();
    EXPECT_EQ(form->headingLabel->text(), "Pilot  Group; Prior to Kelvorn transformation");
    EXPECT_TRUE(form->KelvornButton->isVisible());
    EXPECT_TRUE(form->KelvornButton->isEnabled());
    EXPECT_FALSE(form->KelvorngraphButton->isEnabled());
    EXPECT_FALSE(form->Saveitem->isEnabled());
    EXPECT_GT(gridRow(QStringLiteral("AxB")), 0);

    form->KelvornButton->click();
    EXPECT_TRUE(prompts.titles().isEmpty());
    EXPECT_EQ(form->headingLabel->text(), "Pilot  Group; Transformed with polynomial of degree  2");
    EXPECT_GT(gridRow(QStringLiteral("-AxB")), 0);
    EXPECT_EQ(form->tableGrid->TextMatrix(gridRow(QStringLiteral("-AxB")), 1), "2");
    EXPECT_TRUE(form->KelvorngraphButton->isEnabled());
    EXPECT_TRUE(form->Saveitem->isEnabled());

    prompts.answer(MsgBoxAnswer::OK);
    form->KelvornButton->click();
    EXPECT_EQ(prompts.titles(), QStringList{"Final allowed degree!"});
    EXPECT_EQ(form->headingLabel->text(), "Pilot  Group; Transformed with polynomial of degree  3");
    EXPECT_FALSE(form->KelvornButton->isEnabled());
    EXPECT_EQ(program->step.transform.PolynomialDegree, 3);
}

TEST_F(KelvornTest, RefusesStoppingValuesOutOfRange)
{
    KelvornWindow* kelvorn = openKelvorn(CurvedDesign(3, 4, 2, 0.3));
    ASSERT_NE(kelvorn, nullptr);
    struct Case { int rule; const char* typed; const char* message; const char* reset; };
    const Case cases[] = {
        {0, "0.995", "The significance level must be between zero and one.", ".05"},
        {0, "abc", "The significance level must be between zero and one.", ".05"},
        {1, "0", "The proportion of variance must be between zero and one.", ".05"},
        {2, "1", "There must be at least 2 df for the polynomial.", " 10"},
        {2, "7", "The maximum allowable degree for the polynomial is  6, which is the number of df for the sources "
                 "to be reduced.", " 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        kelvorn->Criterion[size_t(c.rule)]->click();
        retype(kelvorn->CriterionValue, QString::fromLatin1(c.typed));
        prompts.answer(MsgBoxAnswer::OK);
        kelvorn->ReturnButton->click();
        ASSERT_FALSE(prompts.boxes().isEmpty());
        EXPECT_EQ(prompts.boxes().last().title, "Incorrect input value!");
        EXPECT_EQ(prompts.boxes().last().prompt, QString::fromLatin1(c.message));
        EXPECT_EQ(kelvorn->CriterionValue->text(), QString::fromLatin1(c.reset));
        EXPECT_TRUE(kelvorn->isVisible());
    }
    EXPECT_EQ(table(), nullptr);
    EXPECT_FALSE(program->step.transform.KelvornAborted);
    // The bounds themselves pass.
    kelvorn->Criterion[0]->click();
    retype(kelvorn->CriterionValue, QStringLiteral("0.99"));
    kelvorn->View[1]->click();
    prompts.answer(MsgBoxAnswer::OK);
    kelvorn->ReturnButton->click();
    settle();
    EXPECT_NE(table(), nullptr);
}

TEST_F(KelvornTest, EqualScoresGoBackToTheDesignWithTheScoresKept)
{
    TwoWay w = CurvedDesign(3, 4, 2, 0.3);
    std::fill(w.scores.begin(), w.scores.end(), 4.0);
    KelvornWindow* kelvorn = openKelvorn(w);
    ASSERT_NE(kelvorn, nullptr);
    kelvorn->View[1]->click();
    prompts.answer(MsgBoxAnswer::Yes);  // "Undefined F-ratio!": go on
    prompts.answer(MsgBoxAnswer::OK);
    kelvorn->ReturnButton->click();
    settle();
    ASSERT_EQ(prompts.titles().size(), 2);
    EXPECT_EQ(prompts.titles().last(), "Kelvorn error!");
    EXPECT_TRUE(prompts.boxes().last().prompt.startsWith("All the scores are equal"));
    EXPECT_EQ(table(), nullptr);
    EXPECT_TRUE(designWindow->isVisible());
    EXPECT_EQ(WorkingCellArray(program->engine).values(), w.scores);
    EXPECT_EQ(design().FactorNames[1], "Alpha");
    EXPECT_EQ(program->engine.transform.SourcesToReduceCount, 0);
}

// The plot of the transformed means is headed by the analysis it comes
// from, as the table above it is: one subject's, then the group's.
TEST_F(KelvornTest, TheTablesPlotOfASubjectOrTheGroupIsHeadedSo)
{
    const TwoWay w = CurvedDesign(3, 3, 4, 0.3);  // the replicates split into two subjects
    openOn({3, 3, 2, 2}, {"Alpha", "Beta", "Subj", "Rep"}, w.scores, QStringLiteral("Pilot"));
    designWindow->Designate[2]->click();
    designWindow->Designate[3]->click();
    designWindow->AnovType[1]->click();
    designWindow->Model[0]->click();
    designWindow->Residual[0]->click();
    designWindow->TransformationButton->click();
    settle();
    KelvornWindow* kelvorn = program->shell.windows.find<KelvornWindow>();
    ASSERT_NE(kelvorn, nullptr);
    runToDegree(kelvorn, QStringLiteral("2"));
    const QStringList headings{"Pilot  Subject 1", "Pilot  Subject 2", "Pilot  Group"};
    for (const QString& heading : headings) {
        ASSERT_NE(table(), nullptr);
        ASSERT_EQ(table()->headingLabel->text(), heading);
        ASSERT_TRUE(table()->PlotsButton->isVisible());
        table()->PlotsButton->click();
        settle();
        PlotWindow* plot = program->shell.windows.find<PlotWindow>();
        ASSERT_NE(plot, nullptr);
        EXPECT_EQ(plot->stepLabel->text(), heading);
        EXPECT_TRUE(plot->stepLabel->isVisible());
        plot->CancelButton->click();
        settle();
        ASSERT_TRUE(table()->isVisible());
        if (heading != headings.last()) {
            prompts.answer(MsgBoxAnswer::OK);
            table()->NextButton->click();
            settle();
        }
    }
}

// On a screen of each size the screen tests run on, the Kelvorn window as
// the design window's additive model opens it on A x B with replicates:
// the options of its stopping rule and of the polynomials to view stand
// clear of their frames' lines, opened, maximized and restored. A tester
// found the last option of either frame on its frame's foot at 640 x 480
// ("View Polynomials:" opened and maximized, "Choose Stopping Rule
// Criterion:" maximized).
TEST_F(KelvornTest, ScreenSizesKeepTheOptionsClearOfTheirFrameLines)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    KelvornWindow* kelvorn = openKelvorn(CurvedDesign(3, 4, 2, 0.3));
    ASSERT_NE(kelvorn, nullptr);
    ExpectOptionsClearOfFrameLines(kelvorn, {kelvorn->criterionFrame, kelvorn->viewFrame}, "the stopping rule");
}

// On a screen of each size the screen tests run on, the Kelvorn window as
// a user reaches it: the problem typed into the grid on a 3 x 3 x 2 design
// with the third factor as replicates, the group analysed under the
// additive model, Kelvorn chosen and applied. Every text of the window
// shows whole, the instructions' last line too, opened, maximized and
// restored. A tester found the instructions' last line, "used up (max
// 25).", cut under the label's foot at 1920 x 1080 maximized.
TEST_F(KelvornTest, ScreenSizesShowTheInstructionsAndEveryTextWhole)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    enterProblem(QStringLiteral("Pilot"), {3, 3, 2}, {"A", "B", "C"}, CurvedDesign(3, 3, 2, 0.3).scores);
    KelvornWindow* kelvorn = applyKelvorn();
    ASSERT_NE(kelvorn, nullptr);
    ASSERT_TRUE(kelvorn->Instructions->text().endsWith("used up (max 25)."));
    ExpectWholeOpenedAndMaximized(kelvorn, "the Kelvorn window");
}

// On a screen of each size the screen tests run on, the Kelvorn window's
// instructions, opened, maximized and restored: in the font of the
// window's other controls where their text fits the label at it, as the
// label wraps it, and otherwise in the largest font that fits. A user
// found them at 15 pixels a line on 640 x 480 maximized, where 17 fitted
// with room to spare.
TEST_F(KelvornTest, ScreenSizesShowTheInstructionsAtTheirOwnFontWhereItFits)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    enterProblem(QStringLiteral("Pilot"), {3, 3, 2}, {"A", "B", "C"}, CurvedDesign(3, 3, 2, 0.3).scores);
    KelvornWindow* kelvorn = applyKelvorn();
    ASSERT_NE(kelvorn, nullptr);
    CheckOpenedMaximizedAndRestored(kelvorn, "the Kelvorn window", [kelvorn](const std::string& where) {
        const double own = kelvorn->ReturnButton->font().pointSizeF();
        EXPECT_EQ(labelfonts::fontFault(*kelvorn->Instructions, own), QString()) << where;
    });
}

// On a screen of 640 x 480 a window manager leaves a maximized window 640
// x 461, its title bar taking the rest (the offscreen screen leaves 636 x
// 476 inside its thin frame); the test gives the maximized window that
// client. There the instructions show whole in the letters of the window's
// other controls, their last line close above "Select Source(s) to
// Reduce...". A user found them at 15 pixels a line there, with 24 pixels
// unused above the button, where the window's own font fitted.
TEST_F(KelvornTest, ScreenSizesShowTheInstructionsInTheirOwnFontUnderAWindowManagersTitleBar)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    const QSize screen = QGuiApplication::primaryScreen()->size();
    if (screen != QSize(640, 480))
        GTEST_SKIP() << "the window manager's client is measured on 640 x 480";
    enterProblem(QStringLiteral("Pilot"), {3, 3, 2}, {"A", "B", "C"}, CurvedDesign(3, 3, 2, 0.3).scores);
    KelvornWindow* kelvorn = applyKelvorn();
    ASSERT_NE(kelvorn, nullptr);
    kelvorn->showMaximized();
    settle();
    ASSERT_TRUE(kelvorn->isMaximized());
    constexpr int kTitleBarHeight = 19;
    kelvorn->resize(screen.width(), screen.height() - kTitleBarHeight);
    settle();
    ASSERT_EQ(kelvorn->size(), QSize(640, 461));

    const QLabel& instructions = *kelvorn->Instructions;
    ASSERT_TRUE(instructions.text().endsWith("used up (max 25)."));
    screensizes::expectWhole(*kelvorn, "the Kelvorn window maximized to 640 x 461");
    const QFont own = kelvorn->ReturnButton->font();
    EXPECT_EQ(QFontInfo(instructions.font()).pixelSize(), QFontInfo(own).pixelSize())
        << "instructions at " << instructions.font().pointSizeF() << " pt, the window's controls at "
        << own.pointSizeF() << " pt";
    EXPECT_EQ(QFontMetrics(instructions.font()).lineSpacing(), QFontMetrics(own).lineSpacing());
    // The band between the instructions' last line and the button under
    // them is less than a line of their text.
    const int textFoot = instructions.y() + labelfonts::heightAt(instructions, instructions.font().pointSizeF());
    const int unused = kelvorn->SelectButton->y() - textFoot;
    EXPECT_GE(unused, 0);
    EXPECT_LT(unused, QFontMetrics(instructions.font()).lineSpacing());
}
