// The monotone transformation driven the user's way: the design window's
// MONANOVA choice, the MONANOVA window with its parameters, its Calculate
// through the subjects and the group, and the table of the transformed
// scores.

#include "tests/programs/tesselin/monanovatest.h"

#include "common/plot/plotwindow.h"
#include "programs/tesselin/tesselintablewindow.h"
#include "programs/tesselin/transformationgraphwindow.h"
#include "programs/tesselin/monanovawindow.h"
#include "programs/tesselin/sourceselectiondialog.h"

#include "platform/basic.h"
#include "platform/flexgrid.h"
#include "platform/graphcontrol.h"
#include "tests/support/screensizes.h"
#include "programs/tesselin/engine/state.h"

#include <QGroupBox>
#include <QListWidget>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <functional>
#include <set>

using namespace tesselin;

TEST_F(MonanovaTest, OpensWithTheDefaultsFromTheDesignWindow)
{
    MonanovaWindow* m = openMonanova(3, 3, 2, gridScores(3, 3, 2, additiveScore));
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->isVisible());
    EXPECT_FALSE(designWindow->isVisible());
    EXPECT_EQ(m->windowTitle(), "MONANOVA - Monotone Transformation");
    EXPECT_EQ(m->minimumStressBox->text(), "0.01");
    EXPECT_EQ(m->stressChangeBox->text(), "0.999");
    EXPECT_EQ(m->maximumIterationsBox->text(), " 100");
    EXPECT_FALSE(m->minimumStressBox->isEnabled());
    EXPECT_FALSE(m->tiesFrame->isEnabled());
    EXPECT_TRUE(m->Ties[0]->isChecked());
    EXPECT_EQ(m->PlotsButton->text(), "&Plot");
    EXPECT_TRUE(m->ReductionButton->isHidden());
    EXPECT_TRUE(m->Instructions->text().contains("The interaction is reduced.  "));
    EXPECT_TRUE(m->CalculateButton->isEnabled());
    for (QPushButton* b : {m->AnovaButton, m->PlotsButton, m->ViewButton})
        EXPECT_FALSE(b->isEnabled());
}

TEST_F(MonanovaTest, AMonotoneAdditiveDesignReachesSatisfactoryStressAndLosesItsInteraction)
{
    MonanovaWindow* m = openMonanova(3, 3, 2, gridScores(3, 3, 2, additiveScore));
    ASSERT_NE(m, nullptr);
    calculate(m);
    ASSERT_EQ(prompts.titles(), QStringList{"MONANOVA finished for Pilot  Group!"});
    EXPECT_TRUE(prompts.boxes().first().prompt.startsWith("Satisfactory stress value of 0.0"));
    EXPECT_EQ(prompts.boxes().first().buttonsAndIcon, MsgBoxStyle::Information);
    EXPECT_FALSE(m->CalculateButton->isEnabled());  // the group runs once
    EXPECT_TRUE(m->AnovaButton->isEnabled());

    // The replicates of a cell are equal, so the table asks about its
    // undefined F ratios.
    prompts.answer(MsgBoxAnswer::Yes);
    m->AnovaButton->click();
    settle();
    ASSERT_NE(table(), nullptr);
    EXPECT_TRUE(table()->isVisible());
    EXPECT_FALSE(m->isVisible());
    EXPECT_TRUE(table()->headingLabel->text().startsWith("Pilot  Group"));
    const double interaction = tableSS(QStringLiteral("AxB"));
    const double total = tableSS(QStringLiteral("A")) + tableSS(QStringLiteral("B")) + interaction;
    EXPECT_GT(total, 0);
    EXPECT_LT(interaction, 1e-3 * total);

    // The table's Return shows the window again with its state; the
    // scores go into the cells only once.
    const std::vector<double> cells = WorkingCellArray(program->step).values();
    table()->CancelButton->click();
    settle();
    EXPECT_TRUE(m->isVisible());
    EXPECT_TRUE(m->AnovaButton->isEnabled());
    prompts.answer(MsgBoxAnswer::Yes);
    m->AnovaButton->click();
    settle();
    EXPECT_EQ(WorkingCellArray(program->step).values(), cells);
}

TEST_F(MonanovaTest, ACrossoverEndsAtAMinimum)
{
    // Alpha's effect reverses at the second level of Beta: no monotone
    // transformation removes the interaction.
    const double cell[2][2] = {{1, 4}, {3, 2}};
    MonanovaWindow* m = openMonanova(2, 2, 3, gridScores(2, 2, 3, [&](int i, int j, int k) { return cell[i][j] + 0.1 * k; }));
    ASSERT_NE(m, nullptr);
    calculate(m);
    ASSERT_EQ(prompts.titles().size(), 1);
    EXPECT_TRUE(prompts.boxes().first().prompt.startsWith("Minimum was achieved.\n\r  Stress value of "))
        << prompts.boxes().first().prompt.toStdString();
}

TEST_F(MonanovaTest, TheTransformationGraphAndThePlotReturnToTheWindow)
{
    MonanovaWindow* m = openMonanova(3, 3, 2, gridScores(3, 3, 2, additiveScore));
    ASSERT_NE(m, nullptr);
    calculate(m);
    EXPECT_TRUE(m->ViewButton->isEnabled());
    m->ViewButton->click();
    settle();
    TransformationGraphWindow* graph = program->shell.windows.find<TransformationGraphWindow>();
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(graph->isVisible());
    EXPECT_FALSE(m->isVisible());
    EXPECT_EQ(graph->windowTitle(), "MONANOVA transformation");
    const QString title = graph->transformationChart->get(18).toString();
    ASSERT_TRUE(title.startsWith("  Stress = ")) << title.toStdString();
    EXPECT_NEAR(title.mid(11).toDouble(), program->step.transform.MonanovaStress, 5e-4);
    // The primary approach to ties: one point per distinct score.
    const std::vector<double> scores = gridScores(3, 3, 2, additiveScore);
    EXPECT_EQ(size_t(graph->transformationChart->pointCount()), std::set<double>(scores.begin(), scores.end()).size());
    graph->ReturnButton->click();
    settle();
    EXPECT_EQ(program->shell.windows.find<TransformationGraphWindow>(), nullptr);
    EXPECT_TRUE(m->isVisible());

    m->PlotsButton->click();
    settle();
    PlotWindow* plot = program->shell.windows.find<PlotWindow>();
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(plot->isVisible());
    EXPECT_FALSE(m->isVisible());
    EXPECT_EQ(plot->windowTitle(), "Two-way Plot with MONANOVA transformation");
    EXPECT_EQ(program->analysisWindows.AbscissaFactor, 1);
    EXPECT_EQ(program->analysisWindows.CurveFactor, 2);
    plot->CancelButton->click();
    settle();
    EXPECT_EQ(program->shell.windows.find<MonanovaWindow>(), m);
    EXPECT_TRUE(m->isVisible());
    EXPECT_TRUE(m->PlotsButton->isEnabled());
}

TEST_F(MonanovaTest, OneIterationStopsAtTheCap)
{
    // An interaction that a monotone transformation nearly removes, in
    // more steps than one.
    const double cell[3][3] = {{1, 2, 3}, {2, 4, 7}, {3, 5, 6}};
    MonanovaWindow* m = openMonanova(3, 3, 2, gridScores(3, 3, 2, [&](int i, int j, int k) { return cell[i][j] + 0.1 * k; }));
    ASSERT_NE(m, nullptr);
    adjust(m, m->maximumIterationsBox, QStringLiteral("1"));
    EXPECT_TRUE(prompts.titles().isEmpty());
    EXPECT_EQ(m->Adjustbutton->text(), "&Apply Defaults");
    calculate(m);
    ASSERT_EQ(prompts.titles().size(), 1);
    EXPECT_TRUE(prompts.boxes().first().prompt.startsWith("Maximum number of iterations (1) were used.\n\r   Stress value of "));
    EXPECT_FALSE(prompts.boxes().first().prompt.contains("Kelvorn"));  // two substantive factors
}

TEST_F(MonanovaTest, RefusesParametersOutsideTheirRanges)
{
    struct Case {
        int box;  // 1, 2, 3
        const char* text;
        const char* message;
    };
    const char* const stress = "The Minimum Stress must be greater than 0 and less than 1!";
    const char* const rate = "The Stress Change Rate must be greater then 0 and less than 1!";
    const char* const iterations = "The algorithm must carry out at least one iteration!";
    const Case cases[] = {
        {1, "0", stress},   {1, "1", stress},       {1, "x", stress},  {1, "", stress},
        {2, "0", rate},     {2, "-0.5", rate},      {2, "1.2", rate},
        {3, "0", iterations}, {3, "0.5", iterations}, {3, "-4", iterations},
        {3, "many", "The Maximum Iterations must be a whole number up to 32767!"},
    };
    MonanovaWindow* m = openMonanova(3, 3, 2, gridScores(3, 3, 2, additiveScore));
    ASSERT_NE(m, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in box " + std::to_string(c.box));
        QLineEdit* box = c.box == 1 ? m->minimumStressBox : c.box == 2 ? m->stressChangeBox : m->maximumIterationsBox;
        prompts.clear();
        prompts.answer(MsgBoxAnswer::OK);
        adjust(m, box, QString::fromLatin1(c.text));
        ASSERT_EQ(prompts.titles(), QStringList{"Incorrect Parameter"});
        EXPECT_EQ(prompts.boxes().first().prompt, c.message);
        EXPECT_EQ(prompts.boxes().first().buttonsAndIcon, MsgBoxStyle::Critical);
        EXPECT_TRUE(box->text().isEmpty());
        EXPECT_FALSE(m->Adjustbutton->isEnabled());
        EXPECT_FALSE(m->CalculateButton->isEnabled());
        // A key typed into a box allows the adjustment again; the defaults
        // come back through Apply Adjustment with good values and Apply
        // Defaults.
        typeInto(box, QStringLiteral("7"));
        EXPECT_TRUE(m->Adjustbutton->isEnabled());
        m->minimumStressBox->setText(QStringLiteral("0.01"));
        m->stressChangeBox->setText(QStringLiteral("0.999"));
        m->maximumIterationsBox->setText(QStringLiteral("1.5"));  // rounds to 2
        m->Adjustbutton->click();
        EXPECT_EQ(m->Adjustbutton->text(), "&Apply Defaults");
        m->Adjustbutton->click();
        EXPECT_EQ(m->Adjustbutton->text(), "&Adjust Parameters");
        EXPECT_EQ(m->maximumIterationsBox->text(), " 100");
    }
}

TEST_F(MonanovaTest, EqualScoresEndWithAMessageAndATableWithoutNaN)
{
    MonanovaWindow* m = openMonanova(3, 3, 2, std::vector<double>(18, 5.0));
    ASSERT_NE(m, nullptr);
    calculate(m);
    ASSERT_EQ(prompts.titles(), QStringList{"MONANOVA finished for Pilot  Group!"});
    EXPECT_TRUE(prompts.boxes().first().prompt.contains("no additive model"));
    prompts.answer(MsgBoxAnswer::Yes);  // an undefined F ratio may be asked about
    prompts.answer(MsgBoxAnswer::Yes);
    prompts.answer(MsgBoxAnswer::Yes);
    m->AnovaButton->click();
    settle();
    ASSERT_NE(table(), nullptr);
    FlexGrid* grid = table()->tableGrid;
    for (int row = 0; row < grid->Rows(); ++row)
        for (int col = 0; col < grid->Cols(); ++col)
            EXPECT_FALSE(grid->TextMatrix(row, col).contains("nan", Qt::CaseInsensitive)) << row << ", " << col;
}

TEST_F(MonanovaTest, ThreeFactorsWithTwoChosenLeaveTheThirdOut)
{
    // Alpha x Beta x Gamma x Rep; Gamma is not chosen.
    std::vector<double> scores;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            for (int b = 0; b < 2; ++b)
                for (int a = 0; a < 3; ++a)
                    scores.push_back(a * b + a + b + 0.5 * c + 0.1 * r);
    openOn({3, 2, 2, 2}, {"Alpha", "Beta", "Gamma", "Rep"}, scores, QStringLiteral("Pilot"));
    chooseMonanova(6, 3, 2);
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        SourceSelectionDialog* dialog = program->shell.windows.find<SourceSelectionDialog>();
        ASSERT_NE(dialog, nullptr);
        dialog->choiceList->item(1)->setSelected(true);
        dialog->choiceList->item(2)->setSelected(true);
        chosen = true;
        dialog->OKButton->click();
    });
    MonanovaWindow* m = applyTransformation();
    ASSERT_TRUE(chosen);
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->ReductionButton->isHidden());
    EXPECT_EQ(m->PlotsButton->text(), "&Plots");
    EXPECT_TRUE(m->Instructions->text().contains("All interactions among the specified factors are reduced.  "));
    EXPECT_TRUE(m->CalculateButton->isEnabled());

    adjust(m, m->maximumIterationsBox, QStringLiteral("1"));
    calculate(m);
    const TransformationState& t = program->step.transform;
    EXPECT_EQ(t.LeftOutFactorCount, 1);
    EXPECT_EQ(t.vectors.SubstantiveFactors, (std::vector<int>{3, 2}));
    ASSERT_EQ(prompts.titles(), QStringList{"MONANOVA finished for Pilot  Group!"});
    // Three substantive factors: the cap's message gives its advice.
    EXPECT_TRUE(prompts.boxes().first().prompt.contains("You may wish to try Kelvorn"));
    EXPECT_EQ(prompts.boxes().first().buttonsAndIcon, MsgBoxStyle::Exclamation);
    // Every transformed score goes back to the cell of its own score: in
    // the cells the transformed scores follow the order of the originals.
    // BxG's sum of squares in the transformed scores is zero within rounding
    // of the total: it shows as 0, and F = 0 asks the warning, answered Yes.
    prompts.clear();
    prompts.answer(MsgBoxAnswer::Yes);
    m->AnovaButton->click();
    settle();
    EXPECT_EQ(prompts.titles(), QStringList{"Warning!!!"});
    ASSERT_NE(table(), nullptr);
    const std::vector<double> cells = WorkingCellArray(program->step).values();
    ASSERT_EQ(cells.size(), scores.size());
    for (size_t p = 0; p < cells.size(); ++p)
        for (size_t q = 0; q < cells.size(); ++q)
            if (scores[p] > scores[q] + 0.0001) {
                ASSERT_GE(cells[p], cells[q] - 1e-9) << p << " over " << q;
            }
}

TEST_F(MonanovaTest, IndividualSubjectsAndGroupStepThroughTheCaptions)
{
    MonanovaWindow* m = openSubjects(2, 1, [](int i, int j, int s) { return additiveScore(i, j, 0) * (s + 1); });
    ASSERT_NE(m, nullptr);
    const QStringList titles = {"MONANOVA finished for Pilot  Subject 1!", "MONANOVA finished for Pilot  Subject 2!",
                                "MONANOVA finished for Pilot  Group!", "MONANOVA finished for Pilot  Subject 1!"};
    const QStringList captions = {"&Next Subject", "&Group", "&First Subject", "&Next Subject"};
    for (int press = 0; press < 4; ++press) {
        SCOPED_TRACE(press);
        prompts.clear();
        calculate(m);
        ASSERT_EQ(prompts.titles(), QStringList{titles[press]});
        EXPECT_EQ(m->CalculateButton->text(), captions[press]);
        EXPECT_TRUE(m->CalculateButton->isEnabled());
        EXPECT_EQ(program->step.transform.TransformedScores.size(), press == 2 ? 36u : 18u);
    }
    // Applying the defaults starts the subjects again.
    m->Adjustbutton->click();
    m->Adjustbutton->click();
    m->Adjustbutton->click();
    EXPECT_EQ(m->CalculateButton->text(), "&Calculate");
    EXPECT_EQ(program->step.design.NumFactors, 4);
    // The first subject's run again, its factors named by their letters.
    prompts.clear();
    calculate(m);
    EXPECT_EQ(prompts.titles(), QStringList{titles[0]});
    EXPECT_EQ(m->CalculateButton->text(), captions[0]);
    EXPECT_EQ(program->step.transform.TransformedScores.size(), 18u);
    EXPECT_EQ(program->step.design.NumFactors, 3);
    EXPECT_EQ(program->step.design.FactorNames[1], "A");
}

TEST_F(MonanovaTest, IndividualSubjectsStepOneAtATime)
{
    // Each subject's scores shifted by its number.
    MonanovaWindow* m = openSubjects(3, 0, [](int i, int j, int s) { return additiveScore(i, j, 0) + s; });
    ASSERT_NE(m, nullptr);
    const std::vector<double> scores = program->engine.scores.Scores;
    for (int subject = 1; subject <= 3; ++subject) {
        SCOPED_TRACE(subject);
        prompts.clear();
        calculate(m);
        ASSERT_EQ(prompts.titles(), QStringList{"MONANOVA finished for Pilot  Subject" + Str(subject) + "!"});
        EXPECT_EQ(m->CalculateButton->text(), "&Next Subject");
        EXPECT_EQ(m->CalculateButton->isEnabled(), subject < 3);
        EXPECT_EQ(program->step.transform.TransformedScores.size(), 18u);
    }
    m->CancelButton->click();
    settle();
    EXPECT_EQ(program->shell.windows.find<MonanovaWindow>(), nullptr);
    EXPECT_EQ(design().NumFactors, 4);
    EXPECT_EQ(WorkingCellArray(program->engine).values(), scores);
}

// On a screen of each size the screen tests run on, the MONANOVA window as
// a user reaches it from the grid on a 3 x 3 x 2 design with replicates,
// the group analysed under the additive model: its instructions and every
// other text show whole, opened, maximized and restored.
TEST_F(MonanovaTest, ScreenSizesShowTheInstructionsAndEveryTextWhole)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    enterProblem(QStringLiteral("Pilot"), {3, 3, 2}, {"A", "B", "C"}, counting(18));
    chooseMonanova(6, 2, 2);
    MonanovaWindow* m = applyTransformation();
    ASSERT_NE(m, nullptr);
    ASSERT_FALSE(m->Instructions->text().isEmpty());
    ExpectWholeOpenedAndMaximized(m, "the MONANOVA window");
}
