// The design window's questions, answered as a user answers them.

#include "tests/programs/tesselin/designtest.h"

#include "programs/tesselin/form6.h"
#include "programs/tesselin/kelvorn.h"
#include "programs/tesselin/engine/state.h"
#include "platform/helpwindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace tesselin;

namespace {

// One frame with one set of buttons asks both questions in turn, so its title is how the tests
// tell which of them is open.
const QString kSubjectsQuestion =
    QStringLiteral("If there is more than one subject, designate the Subjects factor:");
const QString kReplicatesQuestion =
    QStringLiteral("If there is more than one replicate, designate the Replicates factor:");

}  // namespace

// Buttons 0 to 5 stand for factors 1 to 6 and button 6 is "Not applicable". Four factors therefore
// leave buttons 4 and 5 hidden, and the frames of the later questions stay hidden until the
// answers lead to them.
TEST_F(DesignTest, LoadListsTheFactorsForTheSubjectsQuestion)
{
    openOn({2, 2, 3, 2}, {"Dose", "Time", "Subjects", "Replicates"}, counting(24));
    EXPECT_EQ(form3->windowTitle(), QStringLiteral("Design Specification"));
    EXPECT_EQ(form3->Frame2->title(), kSubjectsQuestion);
    EXPECT_EQ(form3->Designate[0]->text(), QStringLiteral("Dose"));
    EXPECT_EQ(form3->Designate[2]->text(), QStringLiteral("Subjects"));  // eight characters fit
    EXPECT_EQ(form3->Designate[3]->text(), QStringLiteral("Rep"));       // longer names show three
    EXPECT_TRUE(form3->Designate[4]->isHidden());
    EXPECT_TRUE(form3->Designate[5]->isHidden());
    EXPECT_EQ(form3->Designate[6]->text(), QStringLiteral("Not applicable"));
    for (QWidget* hidden : std::initializer_list<QWidget*>{form3->Frame1, form3->Frame4, form3->Frame5,
                                                            form3->Frame6, form3->NestButton,
                                                            form3->Coeffbutton, form3->TransformationButton})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    EXPECT_FALSE(form3->Calculate->isEnabled());
    EXPECT_FALSE(form3->ScaleValues->isEnabled());

    // Clearing writes the whole name on the button, so the shortened text does not replace the
    // name itself.
    form3->ClearSettings->click();
    EXPECT_EQ(form3->Designate[3]->text(), QStringLiteral("Replicates"));
}

TEST_F(DesignTest, BothDesignationsOfferAllThreeAnalyses)
{
    openOn({2, 2, 3, 2}, {"Dose", "Time", "Subjects", "Replicates"}, counting(24));
    // Buttons count from 0 and factors from 1: button 2 designates factor 3, whose three levels
    // become the number of subjects. The button is then disabled so that the same factor can't be
    // the replicates too.
    form3->Designate[2]->click();
    EXPECT_EQ(form3->Frame2->title(), kReplicatesQuestion);
    EXPECT_FALSE(form3->Designate[2]->isEnabled());
    EXPECT_EQ(analysis().SubjectsFactor, 3);
    EXPECT_EQ(analysis().NumSubjects, 3);
    form3->Designate[3]->click();
    EXPECT_EQ(analysis().ReplicatesFactor, 4);
    // Subjects and Replicates are not counted: 4 - 2 = 2.
    EXPECT_EQ(analysis().NumSubstantiveFactors, 2);
    EXPECT_FALSE(form3->Frame2->isEnabled());
    EXPECT_FALSE(form3->Frame1->isHidden());
    EXPECT_EQ(form3->Frame1->title(), QStringLiteral("Select Analyses:"));
    for (QRadioButton* b : form3->AnovType)
        EXPECT_FALSE(b->isHidden());

    form3->AnovType[1]->click();
    EXPECT_EQ(analysis().AnalysisChoice, AnalysisChoice::IndividualAndGroup);
    EXPECT_TRUE(analysis().IndividualAnalysis);
    EXPECT_TRUE(analysis().GroupAnalysis);
    // With replicates designated, that factor supplies the error term, and the structure question
    // in Frame3 is passed over.
    EXPECT_EQ(analysis().ErrorFactor, 4);
    EXPECT_FALSE(form3->Frame4->isHidden());
    EXPECT_TRUE(form3->Frame3->isHidden());

    form3->Model[0]->click();
    EXPECT_EQ(analysis().ModelType, ModelKind::Additive);
    EXPECT_EQ(form3->Frame6->title(), QStringLiteral("Increase Additivity?"));
    // "Increase Additivity?" comes with an answer already chosen, so Calculate is open as soon as
    // the additive model is picked.
    EXPECT_TRUE(form3->Residual[2]->isChecked());
    EXPECT_EQ(form3->Residual[0]->text(), QStringLiteral("Kelvorn"));
    EXPECT_TRUE(form3->Calculate->isEnabled());
    EXPECT_TRUE(form3->ScaleValues->isEnabled());
    EXPECT_EQ(form3->CancelButton->text(), QStringLiteral("&Return to Grid (Draw Graphs?)"));
    EXPECT_TRUE(program->shell.results.EnablePlotsOnReturn);
}

// "Not applicable" to both questions leaves nothing to serve as error. No goes back to the
// Subjects question with its buttons open again; Yes goes straight to a group analysis without an
// error term and skips the choice of analyses.
TEST_F(DesignTest, NoErrorTermRunsWithoutFRatiosOrAsksAgain)
{
    openOn({2, 3, 2}, {"A", "B", "C"}, counting(12));
    // The answer has to be waiting before the click, because the box is asked and answered inside
    // it.
    prompts.answer(MsgBoxAnswer::No);
    form3->Designate[6]->click();
    form3->Designate[6]->click();
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Possible Error!")});
    EXPECT_EQ(prompts.boxes().first().buttonsAndIcon, MsgBoxStyle::YesNo | MsgBoxStyle::Critical);
    EXPECT_EQ(form3->Frame2->title(), kSubjectsQuestion);
    EXPECT_TRUE(form3->Designate[6]->isEnabled());
    EXPECT_FALSE(form3->Calculate->isEnabled());

    prompts.answer(MsgBoxAnswer::Yes);
    form3->Designate[6]->click();
    form3->Designate[6]->click();
    EXPECT_EQ(analysis().AnalysisMode, ErrorTerm::None);
    EXPECT_TRUE(analysis().GroupAnalysis);
    EXPECT_FALSE(form3->Frame2->isEnabled());
    EXPECT_TRUE(form3->Calculate->isEnabled());
    EXPECT_TRUE(form3->Frame1->isHidden());
}

// Without replicates the subjects are the only source of error, so the group analysis is chosen
// without asking and factor 3 becomes the error factor.
TEST_F(DesignTest, SubjectsWithoutReplicatesAskForTheStructure)
{
    openOn({2, 3, 4}, {"A", "B", "S"}, counting(24));
    form3->Designate[2]->click();
    form3->Designate[6]->click();
    EXPECT_EQ(analysis().AnalysisMode, ErrorTerm::Subjects);
    EXPECT_EQ(analysis().AnalysisChoice, AnalysisChoice::Group);
    EXPECT_EQ(analysis().ErrorFactor, 3);
    EXPECT_FALSE(form3->Frame3->isHidden());
    EXPECT_EQ(form3->Frame1->title(), QString());
    for (QRadioButton* b : form3->AnovType)
        EXPECT_TRUE(b->isHidden());
    // The nested choice must be fully reversible: going back to the first structure closes the
    // nesting button and opens the residual test again.
    form3->Structype[1]->click();
    EXPECT_TRUE(analysis().IsNested);
    EXPECT_TRUE(form3->NestButton->isEnabled());
    form3->Model[1]->click();
    EXPECT_FALSE(form3->Residual[0]->isEnabled());  // no residual test for nested designs
    form3->Structype[0]->click();
    EXPECT_FALSE(analysis().IsNested);
    EXPECT_FALSE(form3->NestButton->isEnabled());
    EXPECT_TRUE(form3->Residual[0]->isEnabled());
}

TEST_F(DesignTest, SubjectsWithoutReplicatesShowTheStructureInTheAnalysesFrame)
{
    // The analyses question is skipped; its frame stays, without a
    // caption, for the structure question it holds.
    openOn({2, 3, 4}, {"A", "B", "S"}, counting(24));
    form3->Designate[2]->click();
    form3->Designate[6]->click();
    ASSERT_EQ(analysis().AnalysisMode, ErrorTerm::Subjects);
    // isVisible is true only when the parents are shown as well, whereas isHidden tells about the
    // widget's own state. A structure frame shown inside a hidden analyses frame would pass a
    // check with isHidden but fails here.
    EXPECT_TRUE(form3->Frame1->isVisible());
    EXPECT_TRUE(form3->Frame1->title().isEmpty());
    EXPECT_TRUE(form3->Frame3->isVisible());
    EXPECT_TRUE(form3->Structype[0]->isVisible());
}

// With S and R designated only A is left, 3 - 2 = 1 substantive factor. The count is checked when
// a model is picked, so the earlier questions are answered as usual first.
TEST_F(DesignTest, AModelNeedsTwoSubstantiveFactors)
{
    openOn({2, 3, 2}, {"A", "S", "R"}, counting(12));
    form3->Designate[1]->click();
    form3->Designate[2]->click();
    form3->AnovType[1]->click();
    prompts.answer(MsgBoxAnswer::OK);
    form3->Model[0]->click();
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Can't be done!")});
    EXPECT_EQ(prompts.boxes().first().prompt,
              QStringLiteral("There must be at least two substantive factors for a Functional Measurement "
                             "analysis.\rSubjects and Replicates are not substantive factors."));
    EXPECT_EQ(form3->Frame2->title(), kSubjectsQuestion);
    EXPECT_TRUE(form3->Frame1->isHidden());
    EXPECT_TRUE(form3->Frame4->isHidden());
    // The designations are dropped with the refusal, so all three factors count again.
    EXPECT_EQ(analysis().NumSubstantiveFactors, 3);
    EXPECT_TRUE(form3->Designate[1]->isEnabled());  // open for a new designation
}

// A and B have two levels each, so their interaction has (2 - 1) * (2 - 1) = 1 degree of freedom.
// The pairs with C have 2, so OK goes on with the model and only the A by B pair is announced.
TEST_F(DesignTest, MultiplicativeModelAnnouncesTwoByTwoPairs)
{
    openOn({2, 2, 3, 2}, {"A", "B", "C", "R"}, counting(24));
    form3->Designate[6]->click();
    form3->Designate[3]->click();
    form3->AnovType[2]->click();
    prompts.answer(MsgBoxAnswer::OK);
    form3->Model[1]->click();
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Can't be done!")});
    EXPECT_TRUE(prompts.boxes().first().prompt.startsWith(
        QStringLiteral("Factor 1, A, and Factor 2, B, both have only two levels")));
    EXPECT_EQ(prompts.boxes().first().buttonsAndIcon, MsgBoxStyle::OKCancel | MsgBoxStyle::Exclamation);
    EXPECT_EQ(form3->Frame6->title(), QStringLiteral("Test Deviations:"));
    EXPECT_TRUE(form3->Residual[2]->isHidden());
    EXPECT_EQ(form3->Residual[1]->text(), QStringLiteral("Components"));
    // The largest level count among the factors, here that of C.
    EXPECT_EQ(analysis().MaxLevels, 3);

    form3->Residual[1]->click();
    // "Components" turns the deviation test off and opens the question about coefficients in
    // Frame5; Calculate is checked only after that is answered.
    EXPECT_FALSE(analysis().DeviationTest);
    EXPECT_FALSE(form3->Frame5->isHidden());
    form3->Coefftype[3]->click();
    EXPECT_EQ(analysis().CoefficientBasis, CoefficientBasis::EqualSpacing);
    EXPECT_TRUE(form3->Calculate->isEnabled());
    EXPECT_FALSE(form3->Coeffbutton->isHidden());
    // Equal spacing of 3 levels: linear (-1, 0, 1) / sqrt 2.
    EXPECT_NEAR(analysis().GroupCoefficients[3][1][1], -0.7071068, 1e-6);
    EXPECT_NEAR(analysis().GroupCoefficients[3][3][1], 0.7071068, 1e-6);
}

// A by B is the only pair and it is two by two, so after the first box nothing remains to test and
// a second box says so. The answers are used in the order given. The model button must not stay
// checked, or the window would show a choice that was refused.
TEST_F(DesignTest, NoTestablePairLeavesTheModelUnchosen)
{
    openOn({2, 2, 2}, {"A", "B", "R"}, counting(8));
    form3->Designate[6]->click();
    form3->Designate[2]->click();
    form3->AnovType[2]->click();
    prompts.answer(MsgBoxAnswer::OK);
    prompts.answer(MsgBoxAnswer::OK);
    form3->Model[1]->click();
    EXPECT_EQ(prompts.titles(), (QStringList{QStringLiteral("Can't be done!"),
                                             QStringLiteral("A multiplicative model is not testable!")}));
    EXPECT_FALSE(form3->Model[1]->isChecked());
    EXPECT_TRUE(form3->Frame6->isHidden());
}

TEST_F(DesignTest, CancelAtATwoByTwoPairStartsANewWindow)
{
    openOn({2, 2, 3, 2}, {"A", "B", "C", "R"}, counting(24));
    form3->Designate[6]->click();
    form3->Designate[3]->click();
    form3->AnovType[2]->click();
    prompts.answer(MsgBoxAnswer::Cancel);
    // Kept only to compare addresses. The old window may be gone after settle, so everything else
    // is read from the window found anew.
    Form3* first = form3;
    form3->Model[1]->click();
    settle();
    Form3* now = program->shell.windows.find<Form3>();
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, first);
    EXPECT_EQ(now->Frame2->title(), kSubjectsQuestion);
    EXPECT_TRUE(now->Frame2->isEnabled());
}

// The 2 by 2 design has an interaction of 1 * 1 = 1 degree of freedom and is refused; the 2 by 4
// design has 1 * 3 = 3, the fewest that will do.
TEST_F(DesignTest, KelvornNeedsAnInteractionOfThreeDf)
{
    openOn({2, 2, 2}, {"A", "B", "R"}, counting(8));
    form3->Designate[6]->click();
    form3->Designate[2]->click();
    form3->AnovType[2]->click();
    form3->Model[0]->click();
    prompts.answer(MsgBoxAnswer::OK);
    form3->Residual[0]->click();
    EXPECT_EQ(prompts.titles(), QStringList{QStringLiteral("Transformation not possible!")});
    EXPECT_FALSE(form3->Residual[0]->isEnabled());
    EXPECT_FALSE(program->engine.transform.KelvornActive);

    openOn({2, 4, 2}, {"A", "B", "R"}, counting(16));
    form3->Designate[6]->click();
    form3->Designate[2]->click();
    form3->AnovType[2]->click();
    form3->Model[0]->click();
    form3->Residual[0]->click();
    EXPECT_TRUE(program->engine.transform.KelvornActive);
    EXPECT_FALSE(form3->TransformationButton->isHidden());
    EXPECT_TRUE(form3->CancelButton->isHidden());
    // While Kelvorn is chosen the way on is through the transformation window, so Calculate is
    // closed. Choosing the last button switches the transformation off and opens Calculate again.
    EXPECT_FALSE(form3->Calculate->isEnabled());
    form3->Residual[2]->click();
    EXPECT_FALSE(program->engine.transform.KelvornActive);
    EXPECT_TRUE(form3->Calculate->isEnabled());
    form3->Residual[0]->click();
    form3->TransformationButton->click();  // the Kelvorn window opens; its Cancel comes back here
    Kelvorn* kelvorn = program->shell.windows.find<Kelvorn>();
    ASSERT_NE(kelvorn, nullptr);
    kelvorn->CancelButton->click();
    settle();
    // The window was only put out of sight while Kelvorn was open, so the same form3 can still be
    // used.
    EXPECT_TRUE(form3->isVisible());
}

// A geometric mean needs scores above zero. The shift is 1 - (-2.5) = 3.5, which makes the
// smallest score exactly 1.
TEST_F(DesignTest, GeometricMeansShiftNonPositiveScoresAndTheGridShowsThem)
{
    // A (2) x B (3) x R (2): smallest score -2.5, so the shift is 3.5.
    std::vector<double> scores{-2.5, 0, 3, 4, 5, 6, 0.5, 2.25, 7, 8, 9, 10};
    Form2* grid = openOnBehindGrid({2, 3, 2}, {"A", "B", "R"}, scores);
    form3->Designate[6]->click();
    form3->Designate[2]->click();
    // The geometric means button belongs to the components test of the multiplicative model, so
    // these three answers must come before it.
    form3->AnovType[2]->click();
    form3->Model[1]->click();
    form3->Residual[1]->click();
    ASSERT_TRUE(form3->Geomeans->isEnabled());
    prompts.answer(MsgBoxAnswer::Yes);
    form3->Geomeans->click();
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Data need adjustment!")});
    EXPECT_TRUE(analysis().UseGeometricMeans);
    EXPECT_TRUE(program->engine.scores.DataTransformed);
    EXPECT_EQ(program->engine.scores.AdjustedScores[0], -2.5);  // the scores from before the shift
    EXPECT_TRUE(form3->Calculate->isEnabled());
    // Returning to the grid closes this window and drops the choice of geometric means, but the
    // grid shows the shifted scores: 0 becomes 3.5 and 2.25 becomes 5.75.
    form3->CancelButton->click();
    settle();
    // Three factors write small values without the leading zero.
    EXPECT_EQ(grid->scoreTexts().mid(0, 8), (QStringList{"1", "3.5", "6.5", "7.5", "8.5", "9.5", "4", "5.75"}));
    EXPECT_TRUE(grid->isVisible());
    EXPECT_FALSE(analysis().UseGeometricMeans);
    EXPECT_EQ(program->shell.windows.find<Form3>(), nullptr);
}

TEST_F(DesignTest, GroupAnalysisShowsItsTable)
{
    // Dose x Time x Reps: the table of the table window's own tests.
    openOn({2, 2, 2}, {"Dose", "Time", "Reps"}, {1, 3, 5, 11, 3, 5, 7, 13}, QStringLiteral("Drug"));
    form3->Designate[6]->click();
    form3->Designate[2]->click();
    form3->AnovType[2]->click();
    form3->Model[0]->click();
    form3->Calculate->click();
    settle();
    EXPECT_FALSE(form3->isVisible());
    Form6* table = program->shell.windows.find<Form6>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Label1->text(), QStringLiteral("Drug  Group"));
    // The names are read from program->step, the design the table was made with, where the short
    // name and the full one stand side by side.
    const Design& shown = program->step.design;
    EXPECT_EQ(shown.FactorNames[1], QStringLiteral("D"));
    EXPECT_EQ(shown.FullFactorNames[1], QStringLiteral("Dose"));
    EXPECT_TRUE(shown.NamesShortened);
}

TEST_F(DesignTest, StoppedAnalysisReturnsToTheGridWithTheDesignRestored)
{
    // Subject 1 of three has equal replicates: no within variance.
    std::vector<double> scores;
    // Grid order: the four Dose by Time cells run fastest, then subjects, then replicates.
    // Subjects 2 and 3 score one point more in the second replicate, so only subject 1 lacks
    // within variance.
    for (int r = 0; r < 2; ++r)
        for (int s = 1; s <= 3; ++s)
            for (int cell = 1; cell <= 4; ++cell)
                scores.push_back(s == 1 ? cell : cell + r);
    Form2* grid = openOnBehindGrid({2, 2, 3, 2}, {"Dose", "Time", "Subjects", "Reps"}, scores,
                                   QStringLiteral("Exp"));
    // Checked first so that finding the grid visible at the end means that it came back.
    ASSERT_FALSE(grid->isVisible());
    form3->Designate[2]->click();
    form3->Designate[3]->click();
    form3->AnovType[1]->click();
    form3->Model[0]->click();
    // One answer is enough: No at subject 1 ends the whole run, so neither the other subjects nor
    // the group analysis ask anything.
    prompts.answer(MsgBoxAnswer::No);
    form3->Calculate->click();
    settle();
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Undefined F-ratio!")});
    EXPECT_EQ(program->dataEntry.form2(), grid);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(program->shell.windows.find<Form3>(), nullptr);
    EXPECT_EQ(program->shell.windows.find<Form6>(), nullptr);
    const Design& d = design();
    // The run stopped while it was working on one subject's three-factor data. The whole design
    // with its four factors, 24 scores, full names and designations must be back before the grid
    // is used again.
    EXPECT_EQ(d.NumFactors, 4);
    EXPECT_EQ(d.NumScores, 24);
    EXPECT_EQ(d.FactorLevels[3], 3);
    EXPECT_EQ(d.FactorLevels[4], 2);
    EXPECT_EQ(d.FactorNames[3], QStringLiteral("Subjects"));
    EXPECT_FALSE(d.NamesShortened);
    EXPECT_EQ(d.ProblemLabel, QStringLiteral("Exp"));
    EXPECT_EQ(analysis().SubjectsFactor, 3);
    EXPECT_EQ(analysis().ReplicatesFactor, 4);
    EXPECT_FALSE(analysis().SubjectExtracted);
}

TEST_F(DesignTest, ResetPutsTheFullNamesBackAndReloadsTheScores)
{
    start();
    setProblem({2, 3, 2}, {"Dose", "Time", "Reps"}, counting(12), QStringLiteral("Exp"));
    // The full names have to be saved before the next line cuts the first one to "D"; the other
    // way round "Dose" would be lost.
    design().FullFactorNames = design().FactorNames;
    design().FactorNames[1] = QStringLiteral("D");
    analysis().StepLabel = QStringLiteral("Exp  Group");
    // A value not among the scores 1 to 12, so reading 1 afterwards shows that the cells were
    // loaded again.
    WorkingCellArray(program->engine)[0] = 99;
    analysis().SubjectsFactor = 2;
    ResetDesignSpecification(*program);
    EXPECT_EQ(design().FactorNames[1], QStringLiteral("Dose"));
    EXPECT_EQ(design().ProblemLabel, QStringLiteral("Exp"));
    // With the step label cleared, the heading falls back to the problem label alone.
    EXPECT_EQ(StepHeading(program->engine), QStringLiteral("Exp"));
    EXPECT_EQ(WorkingCellArray(program->engine)[0], 1);
    EXPECT_EQ(analysis().SubjectsFactor, 0);
    EXPECT_EQ(analysis().SavedSubjectsFactor, kNoFactor);
    EXPECT_TRUE(program->shell.results.CoefficientEntryCancelled);
}

TEST_F(DesignTest, RightClickShowsTheControlsHelpTopic)
{
    // Neither A nor B has two levels, so picking the multiplicative model below opens no box that
    // would need an answer.
    openOn({3, 3, 2}, {"A", "B", "R"}, counting(18));
    form3->Designate[6]->click();
    form3->Designate[2]->click();
    form3->AnovType[2]->click();
    form3->Model[1]->click();
    const struct {
        QWidget* control;
        int topic;
    } controls[] = {
        {form3->AnovType[2], 610}, {form3->Structype[0], 620}, {form3->Model[0], 630},
        {form3->Coefftype[0], 640}, {form3->Frame5, 650},      {form3->Calculate, 660},
        {form3->Coeffbutton, 670},  {form3->NestButton, 680},  {form3->ScaleValues, 690},
        {form3->Residual[0], 490},  {form3->Residual[1], 320},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.topic);
        QTest::mouseClick(c.control, Qt::RightButton);
        EXPECT_EQ(lastPopupTopic(), c.topic);
    }
    form3->Model[0]->click();
    QTest::mouseClick(form3->Residual[0], Qt::RightButton);
    EXPECT_EQ(lastPopupTopic(), 370);  // Kelvorn in the additive layout
    QTest::mouseClick(form3->Residual[1], Qt::RightButton);
    EXPECT_EQ(lastPopupTopic(), 440);
}

// Answering No leaves the scores and the flags as they were and unchecks the button. The grid must
// still be rewritten on return, because the change flag was already set before this window asked
// anything.
TEST_F(DesignTest, DeclinedShiftStillRewritesChangedScoresInTheGridsForm)
{
    std::vector<double> scores{-2.5, 0, 0.5, 2.25, 5, 6, 7, 8, 9, 10, 11, 12};
    Form2* grid = openOnBehindGrid({2, 3, 2}, {"A", "B", "R"}, scores);
    program->shell.flags.DataChanged = true;  // the scores were changed before
    form3->Designate[6]->click();
    form3->Designate[2]->click();
    form3->AnovType[2]->click();
    form3->Model[1]->click();
    form3->Residual[1]->click();
    prompts.answer(MsgBoxAnswer::No);
    form3->Geomeans->click();
    EXPECT_FALSE(form3->Geomeans->isChecked());
    EXPECT_FALSE(analysis().UseGeometricMeans);
    EXPECT_FALSE(program->engine.scores.DataTransformed);
    form3->CancelButton->click();
    settle();
    // Three factors: values below 1 lose the zero before the point.
    EXPECT_EQ(grid->scoreTexts().mid(0, 4), (QStringList{"-2.5", ".00", ".50", "2.25"}));
}
