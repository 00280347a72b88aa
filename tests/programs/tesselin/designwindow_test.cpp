// The design window's questions, answered as a user answers them.

#include "tests/programs/tesselin/designtest.h"

#include "programs/tesselin/tesselintablewindow.h"
#include "programs/tesselin/kelvornwindow.h"
#include "programs/tesselin/engine/state.h"
#include "platform/flexgrid.h"
#include "platform/helpwindow.h"
#include "tests/support/gridkeys.h"
#include "tests/support/imagecolours.h"
#include "tests/support/screensizes.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace tesselin;

namespace {

const QString kSubjectsQuestion =
    QStringLiteral("If there is more than one subject, designate the Subjects factor:");
const QString kReplicatesQuestion =
    QStringLiteral("If there is more than one replicate, designate the Replicates factor:");

}  // namespace

TEST_F(DesignTest, LoadListsTheFactorsForTheSubjectsQuestion)
{
    openOn({2, 2, 3, 2}, {"Dose", "Time", "Subjects", "Replicates"}, counting(24));
    EXPECT_EQ(designWindow->windowTitle(), QStringLiteral("Design Specification"));
    EXPECT_EQ(designWindow->designationFrame->title(), kSubjectsQuestion);
    EXPECT_EQ(designWindow->Designate[0]->text(), QStringLiteral("Dose"));
    EXPECT_EQ(designWindow->Designate[2]->text(), QStringLiteral("Subjects"));  // eight characters fit
    EXPECT_EQ(designWindow->Designate[3]->text(), QStringLiteral("Rep"));       // longer names show three
    EXPECT_TRUE(designWindow->Designate[4]->isHidden());
    EXPECT_TRUE(designWindow->Designate[5]->isHidden());
    EXPECT_EQ(designWindow->Designate[6]->text(), QStringLiteral("Not applicable"));
    for (QWidget* hidden : std::initializer_list<QWidget*>{designWindow->analysesFrame, designWindow->modelFrame, designWindow->coefficientsFrame,
                                                            designWindow->deviationsFrame, designWindow->NestButton,
                                                            designWindow->Coeffbutton, designWindow->TransformationButton})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    EXPECT_FALSE(designWindow->Calculate->isEnabled());
    EXPECT_FALSE(designWindow->ScaleValues->isEnabled());

    designWindow->ClearSettings->click();
    EXPECT_EQ(designWindow->Designate[3]->text(), QStringLiteral("Replicates"));
}

// The grid shortens the names for its own columns; the design window names
// the factors as entered (a name over eight characters by its first three)
// on the first visit and on every later one, and the grid's heading names
// the problem throughout.
TEST_F(DesignTest, TheFactorsAreNamedAlikeOnEveryVisit)
{
    enterProblem(QStringLiteral("Pilot"), {2, 2, 2}, {"Replicates", "Size", "Weight"}, counting(8));
    DataGridWindow* grid = program->dataEntry.dataGridWindow();
    ASSERT_EQ(grid->scoresGrid->TextMatrix(0, 2), QStringLiteral("Siz"));  // the grid's own cut
    const QStringList named{"Rep", "Size", "Weight"};
    auto captions = [this] {
        return QStringList{designWindow->Designate[0]->text(), designWindow->Designate[1]->text(),
                           designWindow->Designate[2]->text()};
    };
    auto backToGridAndAgain = [&](bool retype) {
        designWindow->CancelButton->click();
        settle();
        ASSERT_TRUE(grid->isVisible());
        EXPECT_TRUE(grid->headingLabel->isVisible());
        EXPECT_EQ(grid->headingLabel->text(), QStringLiteral("Enter Data for Pilot:"));
        if (retype) {
            QTest::mouseClick(grid->scoresGrid->viewport(), Qt::LeftButton, {},
                              grid->scoresGrid->visualRect(grid->scoresGrid->model()->index(0, grid->scoreColumn())).center());
            QTest::keyClick(grid->scoresGrid, Qt::Key_Backspace);
            QTest::keyClicks(grid->scoresGrid, QStringLiteral("9"));
            QTest::keyClick(grid->scoresGrid, Qt::Key_Return);
            grid->DataOK->click();
            EXPECT_TRUE(grid->headingLabel->isVisible());
            EXPECT_EQ(grid->headingLabel->text(), QStringLiteral("Enter Data for Pilot:"));
        }
        QTest::mouseClick(grid->AnovaButton, Qt::LeftButton);
        settle();
        designWindow = program->shell.windows.find<DesignWindow>();
        ASSERT_NE(designWindow, nullptr);
    };
    EXPECT_FALSE(grid->headingLabel->isHidden());  // Data OK left the heading in place
    EXPECT_EQ(captions(), named);
    backToGridAndAgain(false);
    EXPECT_EQ(captions(), named);
    backToGridAndAgain(true);
    EXPECT_EQ(captions(), named);
}

TEST_F(DesignTest, BothDesignationsOfferAllThreeAnalyses)
{
    openOn({2, 2, 3, 2}, {"Dose", "Time", "Subjects", "Replicates"}, counting(24));
    designWindow->Designate[2]->click();
    EXPECT_EQ(designWindow->designationFrame->title(), kReplicatesQuestion);
    EXPECT_FALSE(designWindow->Designate[2]->isEnabled());
    EXPECT_EQ(analysis().SubjectsFactor, 3);
    EXPECT_EQ(analysis().NumSubjects, 3);
    designWindow->Designate[3]->click();
    EXPECT_EQ(analysis().ReplicatesFactor, 4);
    EXPECT_EQ(analysis().NumSubstantiveFactors, 2);
    EXPECT_FALSE(designWindow->designationFrame->isEnabled());
    EXPECT_FALSE(designWindow->analysesFrame->isHidden());
    EXPECT_EQ(designWindow->analysesFrame->title(), QStringLiteral("Select Analyses:"));
    for (QRadioButton* b : designWindow->AnovType)
        EXPECT_FALSE(b->isHidden());

    designWindow->AnovType[1]->click();
    EXPECT_EQ(analysis().AnalysisChoice, AnalysisChoice::IndividualAndGroup);
    EXPECT_TRUE(analysis().IndividualAnalysis);
    EXPECT_TRUE(analysis().GroupAnalysis);
    EXPECT_EQ(analysis().ErrorFactor, 4);
    EXPECT_FALSE(designWindow->modelFrame->isHidden());
    EXPECT_TRUE(designWindow->structureFrame->isHidden());

    designWindow->Model[0]->click();
    EXPECT_EQ(analysis().ModelType, ModelKind::Additive);
    EXPECT_EQ(designWindow->deviationsFrame->title(), QStringLiteral("Increase Additivity?"));
    EXPECT_TRUE(designWindow->Residual[2]->isChecked());
    EXPECT_EQ(designWindow->Residual[0]->text(), QStringLiteral("Kelvorn"));
    EXPECT_TRUE(designWindow->Calculate->isEnabled());
    EXPECT_TRUE(designWindow->ScaleValues->isEnabled());
    EXPECT_EQ(designWindow->CancelButton->text(), QStringLiteral("&Return to Grid (Draw Graphs?)"));
    EXPECT_TRUE(program->shell.results.EnablePlotsOnReturn);
}

TEST_F(DesignTest, NoErrorTermRunsWithoutFRatiosOrAsksAgain)
{
    openOn({2, 3, 2}, {"A", "B", "C"}, counting(12));
    prompts.answer(MsgBoxAnswer::No);
    designWindow->Designate[6]->click();
    designWindow->Designate[6]->click();
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Possible Error!")});
    EXPECT_EQ(prompts.boxes().first().buttonsAndIcon, MsgBoxStyle::YesNo | MsgBoxStyle::Critical);
    EXPECT_EQ(designWindow->designationFrame->title(), kSubjectsQuestion);
    EXPECT_TRUE(designWindow->Designate[6]->isEnabled());
    EXPECT_FALSE(designWindow->Calculate->isEnabled());

    prompts.answer(MsgBoxAnswer::Yes);
    designWindow->Designate[6]->click();
    designWindow->Designate[6]->click();
    EXPECT_EQ(analysis().AnalysisMode, ErrorTerm::None);
    EXPECT_TRUE(analysis().GroupAnalysis);
    EXPECT_FALSE(designWindow->designationFrame->isEnabled());
    EXPECT_TRUE(designWindow->Calculate->isEnabled());
    EXPECT_TRUE(designWindow->analysesFrame->isHidden());
}

TEST_F(DesignTest, SubjectsWithoutReplicatesAskForTheStructure)
{
    openOn({2, 3, 4}, {"A", "B", "S"}, counting(24));
    designWindow->Designate[2]->click();
    designWindow->Designate[6]->click();
    EXPECT_EQ(analysis().AnalysisMode, ErrorTerm::Subjects);
    EXPECT_EQ(analysis().AnalysisChoice, AnalysisChoice::Group);
    EXPECT_EQ(analysis().ErrorFactor, 3);
    EXPECT_FALSE(designWindow->structureFrame->isHidden());
    EXPECT_EQ(designWindow->analysesFrame->title(), QString());
    for (QRadioButton* b : designWindow->AnovType)
        EXPECT_TRUE(b->isHidden());
    designWindow->Structype[1]->click();
    EXPECT_TRUE(analysis().IsNested);
    EXPECT_TRUE(designWindow->NestButton->isEnabled());
    designWindow->Model[1]->click();
    EXPECT_FALSE(designWindow->Residual[0]->isEnabled());  // no residual test for nested designs
    designWindow->Structype[0]->click();
    EXPECT_FALSE(analysis().IsNested);
    EXPECT_FALSE(designWindow->NestButton->isEnabled());
    EXPECT_TRUE(designWindow->Residual[0]->isEnabled());
}

TEST_F(DesignTest, SubjectsWithoutReplicatesShowTheStructureInTheAnalysesFrame)
{
    // The analyses question is skipped; its frame stays, without a
    // caption, for the structure question it holds.
    openOn({2, 3, 4}, {"A", "B", "S"}, counting(24));
    designWindow->Designate[2]->click();
    designWindow->Designate[6]->click();
    ASSERT_EQ(analysis().AnalysisMode, ErrorTerm::Subjects);
    EXPECT_TRUE(designWindow->analysesFrame->isVisible());
    EXPECT_TRUE(designWindow->analysesFrame->title().isEmpty());
    EXPECT_TRUE(designWindow->structureFrame->isVisible());
    EXPECT_TRUE(designWindow->Structype[0]->isVisible());
}

// The analyses frame without its caption, as the window draws it: its
// border runs along the frame's own edges, the top and the left as the
// right and the foot, with no band of the frame's white above or beside
// it, and just outside the window's own colour. The corners, which the
// border rounds, are left out.
TEST_F(DesignTest, TheAnalysesFrameWithoutACaptionDrawsItsBorderAtItsEdges)
{
    openOn({2, 3, 4}, {"A", "B", "S"}, counting(24));
    designWindow->Designate[2]->click();
    designWindow->Designate[6]->click();
    settle();
    const QGroupBox* frame = designWindow->analysesFrame;
    ASSERT_TRUE(frame->isVisible());
    ASSERT_TRUE(frame->title().isEmpty());
    const QImage image = designWindow->grab().toImage();
    const QRect place(frame->mapTo(designWindow, QPoint(0, 0)), frame->size());
    const QColor white(255, 255, 255);
    constexpr int kCorner = 8;
    const struct {
        const char* edge;
        QRect pixels;
    } edges[] = {
        {"top", QRect(place.left() + kCorner, place.top(), place.width() - 2 * kCorner, 1)},
        {"left", QRect(place.left(), place.top() + kCorner, 1, place.height() - 2 * kCorner)},
        {"right", QRect(place.right(), place.top() + kCorner, 1, place.height() - 2 * kCorner)},
        {"foot", QRect(place.left() + kCorner, place.bottom(), place.width() - 2 * kCorner, 1)},
    };
    for (const auto& e : edges)
        EXPECT_EQ(pixelsOfColourIn(image, white, e.pixels), 0) << "white along the frame's " << e.edge << " edge";
    EXPECT_EQ(pixelsOfColourIn(image, white, edges[0].pixels.translated(0, -1)), 0) << "above the frame";
    EXPECT_EQ(pixelsOfColourIn(image, white, edges[1].pixels.translated(-1, 0)), 0) << "beside the frame";
}

TEST_F(DesignTest, AModelNeedsTwoSubstantiveFactors)
{
    openOn({2, 3, 2}, {"A", "S", "R"}, counting(12));
    designWindow->Designate[1]->click();
    designWindow->Designate[2]->click();
    designWindow->AnovType[1]->click();
    prompts.answer(MsgBoxAnswer::OK);
    designWindow->Model[0]->click();
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Can't be done!")});
    EXPECT_EQ(prompts.boxes().first().prompt,
              QStringLiteral("There must be at least two substantive factors for a Functional Measurement "
                             "analysis.\rSubjects and Replicates are not substantive factors."));
    EXPECT_EQ(designWindow->designationFrame->title(), kSubjectsQuestion);
    EXPECT_TRUE(designWindow->analysesFrame->isHidden());
    EXPECT_TRUE(designWindow->modelFrame->isHidden());
    EXPECT_EQ(analysis().NumSubstantiveFactors, 3);
    EXPECT_TRUE(designWindow->Designate[1]->isEnabled());  // open for a new designation
}

TEST_F(DesignTest, MultiplicativeModelAnnouncesTwoByTwoPairs)
{
    openOn({2, 2, 3, 2}, {"A", "B", "C", "R"}, counting(24));
    designWindow->Designate[6]->click();
    designWindow->Designate[3]->click();
    designWindow->AnovType[2]->click();
    prompts.answer(MsgBoxAnswer::OK);
    designWindow->Model[1]->click();
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Can't be done!")});
    EXPECT_TRUE(prompts.boxes().first().prompt.startsWith(
        QStringLiteral("Factor 1, A, and Factor 2, B, both have only two levels")));
    EXPECT_EQ(prompts.boxes().first().buttonsAndIcon, MsgBoxStyle::OKCancel | MsgBoxStyle::Exclamation);
    EXPECT_EQ(designWindow->deviationsFrame->title(), QStringLiteral("Test Deviations:"));
    EXPECT_TRUE(designWindow->Residual[2]->isHidden());
    EXPECT_EQ(designWindow->Residual[1]->text(), QStringLiteral("Components"));
    EXPECT_EQ(analysis().MaxLevels, 3);

    designWindow->Residual[1]->click();
    EXPECT_FALSE(analysis().DeviationTest);
    EXPECT_FALSE(designWindow->coefficientsFrame->isHidden());
    designWindow->Coefftype[3]->click();
    EXPECT_EQ(analysis().CoefficientBasis, CoefficientBasis::EqualSpacing);
    EXPECT_TRUE(designWindow->Calculate->isEnabled());
    EXPECT_FALSE(designWindow->Coeffbutton->isHidden());
    // Equal spacing of 3 levels: linear (-1, 0, 1) / sqrt 2.
    EXPECT_NEAR(analysis().GroupCoefficients[3][1][1], -0.7071068, 1e-6);
    EXPECT_NEAR(analysis().GroupCoefficients[3][3][1], 0.7071068, 1e-6);
}

TEST_F(DesignTest, NoTestablePairLeavesTheModelUnchosen)
{
    openOn({2, 2, 2}, {"A", "B", "R"}, counting(8));
    designWindow->Designate[6]->click();
    designWindow->Designate[2]->click();
    designWindow->AnovType[2]->click();
    prompts.answer(MsgBoxAnswer::OK);
    prompts.answer(MsgBoxAnswer::OK);
    designWindow->Model[1]->click();
    EXPECT_EQ(prompts.titles(), (QStringList{QStringLiteral("Can't be done!"),
                                             QStringLiteral("A multiplicative model is not testable!")}));
    EXPECT_FALSE(designWindow->Model[1]->isChecked());
    EXPECT_TRUE(designWindow->deviationsFrame->isHidden());
}

TEST_F(DesignTest, CancelAtATwoByTwoPairStartsANewWindow)
{
    openOn({2, 2, 3, 2}, {"A", "B", "C", "R"}, counting(24));
    designWindow->Designate[6]->click();
    designWindow->Designate[3]->click();
    designWindow->AnovType[2]->click();
    prompts.answer(MsgBoxAnswer::Cancel);
    DesignWindow* first = designWindow;
    designWindow->Model[1]->click();
    settle();
    DesignWindow* now = program->shell.windows.find<DesignWindow>();
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, first);
    EXPECT_EQ(now->designationFrame->title(), kSubjectsQuestion);
    EXPECT_TRUE(now->designationFrame->isEnabled());
}

TEST_F(DesignTest, KelvornNeedsAnInteractionOfThreeDf)
{
    openOn({2, 2, 2}, {"A", "B", "R"}, counting(8));
    designWindow->Designate[6]->click();
    designWindow->Designate[2]->click();
    designWindow->AnovType[2]->click();
    designWindow->Model[0]->click();
    prompts.answer(MsgBoxAnswer::OK);
    designWindow->Residual[0]->click();
    EXPECT_EQ(prompts.titles(), QStringList{QStringLiteral("Transformation not possible!")});
    EXPECT_FALSE(designWindow->Residual[0]->isEnabled());
    EXPECT_FALSE(program->engine.transform.KelvornActive);

    openOn({2, 4, 2}, {"A", "B", "R"}, counting(16));
    designWindow->Designate[6]->click();
    designWindow->Designate[2]->click();
    designWindow->AnovType[2]->click();
    designWindow->Model[0]->click();
    designWindow->Residual[0]->click();
    EXPECT_TRUE(program->engine.transform.KelvornActive);
    EXPECT_FALSE(designWindow->TransformationButton->isHidden());
    EXPECT_TRUE(designWindow->CancelButton->isHidden());
    EXPECT_FALSE(designWindow->Calculate->isEnabled());
    designWindow->Residual[2]->click();
    EXPECT_FALSE(program->engine.transform.KelvornActive);
    EXPECT_TRUE(designWindow->Calculate->isEnabled());
    designWindow->Residual[0]->click();
    designWindow->TransformationButton->click();  // the Kelvorn window opens; its Cancel comes back here
    KelvornWindow* kelvorn = program->shell.windows.find<KelvornWindow>();
    ASSERT_NE(kelvorn, nullptr);
    kelvorn->CancelButton->click();
    settle();
    EXPECT_TRUE(designWindow->isVisible());
}

TEST_F(DesignTest, GeometricMeansShiftNonPositiveScoresAndTheGridShowsThem)
{
    // A (2) x B (3) x R (2): smallest score -2.5, so the shift is 3.5.
    std::vector<double> scores{-2.5, 0, 3, 4, 5, 6, 0.5, 2.25, 7, 8, 9, 10};
    DataGridWindow* grid = openOnBehindGrid({2, 3, 2}, {"A", "B", "R"}, scores);
    chooseMultiplicativeGroupAnalysis();
    ASSERT_TRUE(designWindow->Geomeans->isEnabled());
    prompts.answer(MsgBoxAnswer::Yes);
    designWindow->Geomeans->click();
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Data need adjustment!")});
    EXPECT_TRUE(analysis().UseGeometricMeans);
    EXPECT_TRUE(program->engine.scores.DataTransformed);
    EXPECT_EQ(program->engine.scores.AdjustedScores[0], -2.5);  // the scores from before the shift
    EXPECT_TRUE(designWindow->Calculate->isEnabled());
    designWindow->CancelButton->click();
    settle();
    // Three factors write small values without the leading zero.
    EXPECT_EQ(grid->scoreTexts().mid(0, 8), (QStringList{"1", "3.5", "6.5", "7.5", "8.5", "9.5", "4", "5.75"}));
    EXPECT_TRUE(grid->isVisible());
    EXPECT_FALSE(analysis().UseGeometricMeans);
    EXPECT_EQ(program->shell.windows.find<DesignWindow>(), nullptr);
}

// The shifted scores the grid shows to seven digits are accepted whole by
// the next Data OK, here after the last score is typed again.
TEST_F(DesignTest, DataOkAfterTheShiftTakesTheShiftedScoresWhole)
{
    std::vector<double> scores{-2.5, 0.123456789, 3, 4, 5, 6, 0.5, 2.25, 7, 8, 9, 10};
    DataGridWindow* grid = openOnBehindGrid({2, 3, 2}, {"A", "B", "R"}, scores);
    chooseMultiplicativeGroupAnalysis();
    prompts.answer(MsgBoxAnswer::Yes);
    designWindow->Geomeans->click();
    designWindow->CancelButton->click();
    settle();
    EXPECT_EQ(grid->scoreTexts().mid(0, 3), (QStringList{"1", "3.623457", "6.5"}));
    program->shell.preferences.OutlierCheckSetting = QStringLiteral("False");
    FlexGrid* cells = grid->scoresGrid;
    const QModelIndex last = cells->model()->index(11, grid->scoreColumn());
    cells->scrollTo(last);
    QTest::mouseClick(cells->viewport(), Qt::LeftButton, {}, cells->visualRect(last).center());
    TypeGridKeys(cells, QStringLiteral("\b\b\b\b13.5\r"));
    ASSERT_EQ(grid->scoreTexts().last(), QStringLiteral("13.5"));
    ASSERT_TRUE(grid->DataOK->isEnabled());
    grid->DataOK->click();
    settle();
    const std::vector<double>& accepted = program->engine.scores.Scores;
    ASSERT_EQ(accepted.size(), scores.size());
    for (size_t i = 0; i < scores.size(); ++i)
        EXPECT_NEAR(accepted[i], scores[i] + 3.5, 1e-14) << "score " << i + 1;
    EXPECT_EQ(program->engine.scores.ScoreTexts.mid(0, 3), (QStringList{"1", "3.623456789", "6.5"}));
    EXPECT_EQ(grid->scoreTexts().mid(0, 3), (QStringList{"1", "3.623457", "6.5"}));
}

TEST_F(DesignTest, GroupAnalysisShowsItsTable)
{
    // Dose x Time x Reps: the table of the table window's own tests.
    openOn({2, 2, 2}, {"Dose", "Time", "Reps"}, {1, 3, 5, 11, 3, 5, 7, 13}, QStringLiteral("Drug"));
    designWindow->Designate[6]->click();
    designWindow->Designate[2]->click();
    designWindow->AnovType[2]->click();
    designWindow->Model[0]->click();
    designWindow->Calculate->click();
    settle();
    EXPECT_FALSE(designWindow->isVisible());
    TesselinTableWindow* table = program->shell.windows.find<TesselinTableWindow>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->headingLabel->text(), QStringLiteral("Drug  Group"));
    const Design& shown = program->step.design;
    EXPECT_EQ(shown.FactorNames[1], QStringLiteral("D"));
    EXPECT_EQ(shown.FullFactorNames[1], QStringLiteral("Dose"));
    EXPECT_TRUE(shown.NamesShortened);
}

TEST_F(DesignTest, StoppedAnalysisReturnsToTheGridWithTheDesignRestored)
{
    // Subject 1 of three has equal replicates: no within variance.
    std::vector<double> scores;
    for (int r = 0; r < 2; ++r)
        for (int s = 1; s <= 3; ++s)
            for (int cell = 1; cell <= 4; ++cell)
                scores.push_back(s == 1 ? cell : cell + r);
    DataGridWindow* grid = openOnBehindGrid({2, 2, 3, 2}, {"Dose", "Time", "Subjects", "Reps"}, scores,
                                   QStringLiteral("Exp"));
    ASSERT_FALSE(grid->isVisible());
    designWindow->Designate[2]->click();
    designWindow->Designate[3]->click();
    designWindow->AnovType[1]->click();
    designWindow->Model[0]->click();
    prompts.answer(MsgBoxAnswer::No);
    designWindow->Calculate->click();
    settle();
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Undefined F-ratio!")});
    EXPECT_EQ(program->dataEntry.dataGridWindow(), grid);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(program->shell.windows.find<DesignWindow>(), nullptr);
    EXPECT_EQ(program->shell.windows.find<TesselinTableWindow>(), nullptr);
    const Design& d = design();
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
    design().FullFactorNames = design().FactorNames;
    design().FactorNames[1] = QStringLiteral("D");
    analysis().StepLabel = QStringLiteral("Exp  Group");
    WorkingCellArray(program->engine)[0] = 99;
    analysis().SubjectsFactor = 2;
    ResetDesignSpecification(*program);
    EXPECT_EQ(design().FactorNames[1], QStringLiteral("Dose"));
    EXPECT_EQ(design().ProblemLabel, QStringLiteral("Exp"));
    EXPECT_EQ(StepHeading(program->engine), QStringLiteral("Exp"));
    EXPECT_EQ(WorkingCellArray(program->engine)[0], 1);
    EXPECT_EQ(analysis().SubjectsFactor, 0);
    EXPECT_EQ(analysis().SavedSubjectsFactor, kNoFactor);
    EXPECT_TRUE(program->shell.results.CoefficientEntryCancelled);
}

TEST_F(DesignTest, RightClickShowsTheControlsHelpTopic)
{
    openOn({3, 3, 2}, {"A", "B", "R"}, counting(18));
    designWindow->Designate[6]->click();
    designWindow->Designate[2]->click();
    designWindow->AnovType[2]->click();
    designWindow->Model[1]->click();
    const struct {
        QWidget* control;
        int topic;
    } controls[] = {
        {designWindow->AnovType[2], 610}, {designWindow->Structype[0], 620}, {designWindow->Model[0], 630},
        {designWindow->Coefftype[0], 640}, {designWindow->coefficientsFrame, 650},      {designWindow->Calculate, 660},
        {designWindow->Coeffbutton, 670},  {designWindow->NestButton, 680},  {designWindow->ScaleValues, 690},
        {designWindow->Residual[0], 490},  {designWindow->Residual[1], 320},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.topic);
        QTest::mouseClick(c.control, Qt::RightButton);
        EXPECT_EQ(lastPopupTopic(), c.topic);
    }
    designWindow->Model[0]->click();
    QTest::mouseClick(designWindow->Residual[0], Qt::RightButton);
    EXPECT_EQ(lastPopupTopic(), 370);  // Kelvorn in the additive layout
    QTest::mouseClick(designWindow->Residual[1], Qt::RightButton);
    EXPECT_EQ(lastPopupTopic(), 440);
}

TEST_F(DesignTest, DeclinedShiftStillRewritesChangedScoresInTheGridsForm)
{
    std::vector<double> scores{-2.5, 0, 0.5, 2.25, 5, 6, 7, 8, 9, 10, 11, 12};
    DataGridWindow* grid = openOnBehindGrid({2, 3, 2}, {"A", "B", "R"}, scores);
    program->shell.flags.DataChanged = true;  // the scores were changed before
    chooseMultiplicativeGroupAnalysis();
    prompts.answer(MsgBoxAnswer::No);
    designWindow->Geomeans->click();
    EXPECT_FALSE(designWindow->Geomeans->isChecked());
    EXPECT_FALSE(analysis().UseGeometricMeans);
    EXPECT_FALSE(program->engine.scores.DataTransformed);
    designWindow->CancelButton->click();
    settle();
    // Three factors: values below 1 lose the zero before the point.
    EXPECT_EQ(grid->scoreTexts().mid(0, 4), (QStringList{"-2.5", ".00", ".50", "2.25"}));
}

// On a screen of each size the screen tests run on, the design window as
// the grid opens it on factors A, B and C, opened, maximized and restored:
// the options that name the factors stand below their frame's question,
// and the model's options and those the multiplicative model adds show
// whole inside their frames.
TEST_F(DesignTest, ScreenSizesShowTheDesignationsBelowTheirQuestion)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    enterProblem(QStringLiteral("Pilot"), {2, 3, 2}, {"A", "B", "C"}, counting(12));
    ExpectWholeOpenedAndMaximized(designWindow, "the design specification");
    designWindow->Designate[6]->click();
    ExpectWholeOpenedAndMaximized(designWindow, "the replicates question");
    designWindow->Designate[0]->click();
    ExpectWholeOpenedAndMaximized(designWindow, "the analyses");
    designWindow->AnovType[0]->click();
    ExpectWholeOpenedAndMaximized(designWindow, "the model");
    designWindow->Model[1]->click();
    ExpectWholeOpenedAndMaximized(designWindow, "the multiplicative model");
}

// On a screen of each size the screen tests run on, the design window on a
// 3 x 3 x 2 design with the third factor as replicates, analysed for the
// group, along the road to the coefficients of the multiplicative model:
// every option of the frames each step shows stands clear of its frame's
// lines, opened, maximized and restored. The steps and their frames, with
// where a tester found an option on a line of its frame:
//   the model ("Algebraic Model:"): "Multiplicative" on its foot at
//     640 x 480, opened and maximized, 1 pixel above it at 1920 x 1080
//     maximized;
//   the additive model ("Increase Additivity?"): at 640 x 480 maximized;
//   the multiplicative model ("Test Deviations:"): at 640 x 480 maximized;
//   the coefficients' basis ("Coefficients based on:"), after "Residual".
TEST_F(DesignTest, ScreenSizesKeepEveryOptionClearOfItsFrameLines)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    enterProblem(QStringLiteral("Pilot"), {3, 3, 2}, {"A", "B", "C"}, counting(18));
    DesignWindow* w = designWindow;
    w->Designate[6]->click();
    w->Designate[2]->click();
    w->AnovType[2]->click();
    const std::vector<FramesStep> steps = {
        {"the model", nullptr, {w->modelFrame}},
        {"the additive model", w->Model[0], {w->modelFrame, w->deviationsFrame}},
        {"the multiplicative model", w->Model[1], {w->modelFrame, w->deviationsFrame}},
        {"the coefficients' basis", w->Residual[0], {w->modelFrame, w->deviationsFrame, w->coefficientsFrame}},
    };
    ExpectOptionsClearOfFrameLinesAlong(w, steps);
}

// On a screen of each size the screen tests run on, the multiplicative
// model's road to the coefficients' basis on a 3 x 3 x 2 design, the group
// analysed: "Coefficients based on:" shows "  [Use geometric means]" whole
// beside its box, as every other text of the window, opened, maximized and
// restored. Its designed width holds the caption on most screens; on one of
// 640 x 480 the caption's font is wider than the frame's room.
TEST_F(DesignTest, ScreenSizesShowTheGeometricMeansChoiceWhole)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    enterProblem(QStringLiteral("Pilot"), {3, 3, 2}, {"A", "B", "C"}, counting(18));
    designWindow->Designate[6]->click();
    designWindow->Designate[2]->click();
    designWindow->AnovType[2]->click();
    designWindow->Model[1]->click();
    designWindow->Residual[0]->click();
    ASSERT_TRUE(designWindow->Geomeans->isVisible());
    ASSERT_TRUE(designWindow->Geomeans->isEnabled());
    ExpectWholeOpenedAndMaximized(designWindow, "the coefficients' basis");
}

// On a screen of each size the screen tests run on, the model's frame
// ("Algebraic Model:") on a 3 x 3 x 2 design with the third factor as
// replicates, the group analysed, opened, maximized and restored, before
// and after the additive model is chosen: the marks of "Additive" and
// "Multiplicative" stand four clear pixels apart or more, as the window
// places them, and both stand clear of the frame's lines. A tester found
// the marks a pixel apart at 640 x 480, drawn together to keep
// "Multiplicative" off the foot, where the frame has room below it to
// grow.
TEST_F(DesignTest, ScreenSizesKeepTheModelsMarksApartAndOffTheFoot)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    static constexpr int kMarksApart = 4;
    enterProblem(QStringLiteral("Pilot"), {3, 3, 2}, {"A", "B", "C"}, counting(18));
    DesignWindow* w = designWindow;
    w->Designate[6]->click();
    w->Designate[2]->click();
    w->AnovType[2]->click();
    const auto check = [w](const std::string& where) {
        const QRect upper = cuttexts::optionMark(*w->Model[0]).translated(w->Model[0]->pos());
        const QRect lower = cuttexts::optionMark(*w->Model[1]).translated(w->Model[1]->pos());
        EXPECT_GE(lower.top() - upper.bottom() - 1, kMarksApart)
            << where << ": marks at " << upper.top() << ".." << upper.bottom() << " and " << lower.top() << ".."
            << lower.bottom();
        const QStringList close = OptionsCloseToFrameLines(*w->modelFrame);
        EXPECT_TRUE(close.isEmpty()) << where << ": " << close.join(QStringLiteral(" | ")).toStdString();
    };
    CheckOpenedMaximizedAndRestored(w, "the model", check);
    w->Model[0]->click();
    CheckOpenedMaximizedAndRestored(w, "the additive model", check);
}
