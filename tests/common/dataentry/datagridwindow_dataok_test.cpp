// Data OK: refusing missing and non-numeric scores with the cursor on them,
// the outlier questions, and what acceptance stores and offers.

#include "tests/common/dataentry/datagridtest.h"

#include "common/shell/preferences.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

const QString kOutlierTail = QStringLiteral(
    ", is more than 4 Standard Deviations from the (trimmed) Mean of the scores.  Is it "
    "correct?\r   Clicking the Cancel button will end the check for outliers.");

}  // namespace

TEST_F(DataGridTest, DataOKRefusesAMissingScoreAndShowsIt)
{
    open({3, 2});
    typeScores({"1", "2", "3"});
    type(QStringLiteral("\r"));  // row 3 left empty
    typeScores({"5", "6"});
    prompts.answer(MsgBoxAnswer::OK);
    form->DataOK->click();
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].title, QStringLiteral("Data Entry Error!"));
    EXPECT_EQ(prompts.boxes()[0].prompt, QStringLiteral("At least one score is missing from the data set."));
    EXPECT_EQ(prompts.boxes()[0].buttonsAndIcon, MsgBoxStyle::OKOnly | MsgBoxStyle::Critical);
    EXPECT_EQ(form->CurrentRow, 3);
    EXPECT_EQ(form->scoresGrid->Row(), 3);
    EXPECT_FALSE(form->AnovaButton->isEnabled());
    EXPECT_TRUE(flags().NoDataAccepted);
    EXPECT_TRUE(problem.scores.ScoreTexts.isEmpty());
}

TEST_F(DataGridTest, DataOKRefusesAScoreThatIsNotANumberNamingItsRow)
{
    open({2, 2});
    acceptScores({"1", "2", "3", "4"});
    clickRow(2);
    type(QStringLiteral("\b,5"));  // "3" becomes ",5"
    QTest::keyClick(form->scoresGrid, Qt::Key_Up);
    type(QStringLiteral("\b-"));  // "2" becomes "-"
    prompts.answer(MsgBoxAnswer::OK);
    form->DataOK->click();
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].title, QStringLiteral("Data Entry Error!"));
    EXPECT_EQ(prompts.boxes()[0].prompt,
              QStringLiteral("The score in row 2, \"-\", is not a number.  Please correct it "
                             "before the data are accepted."));
    EXPECT_EQ(form->CurrentRow, 1);
    // The accepted scores are as they were: nothing became 0.
    EXPECT_EQ(problem.scores.Scores, (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(analysis.cells().values(), (std::vector<double>{1, 2, 3, 4}));
    EXPECT_FALSE(form->AnovaButton->isEnabled());
}

TEST_F(DataGridTest, DataOKRefusesAScoreBeyondTheRangeNamingItsRow)
{
    // The grid takes digits, signs and separators only: 1E+200 is typed
    // as a one and two hundred zeros, of which the message quotes the
    // first 64 characters.
    const QString huge = QStringLiteral("1") + QString(200, QLatin1Char('0'));
    open({2, 2});
    typeScores({"1", "2", huge, "4"});
    prompts.answer(MsgBoxAnswer::OK);
    form->DataOK->click();
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].title, QStringLiteral("Data Entry Error!"));
    EXPECT_TRUE(prompts.boxes()[0].prompt.startsWith(
        QStringLiteral("The score in row 3, \"%1...\", is beyond the range of scores").arg(huge.left(64))))
        << prompts.boxes()[0].prompt.toStdString();
    EXPECT_EQ(form->CurrentRow, 2);
    EXPECT_FALSE(form->AnovaButton->isEnabled());
    EXPECT_TRUE(flags().NoDataAccepted);
}

TEST_F(DataGridTest, TheHeadingStaysAfterARefusedDataOK)
{
    struct Case {
        QStringList scores;
        int answer;
        const char* refusal;
    };
    // Rows of six scores: one left empty, one not a number, one far from
    // the others (the band of the outlier test above) kept for correction.
    const Case cases[] = {
        {{"10", "11", "", "13", "14", "15"}, MsgBoxAnswer::OK, "missing score"},
        {{"10", "11", "-", "13", "14", "15"}, MsgBoxAnswer::OK, "not a number"},
        {{"10", "11", "12", "13", "14", "100"}, MsgBoxAnswer::No, "outlier to correct"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        design().ProblemLabel = QStringLiteral("Pilot");
        flags().GridNeedsReload = true;  // a fresh window
        open({3, 2});
        ASSERT_TRUE(form->headingLabel->isVisible());
        typeScores(c.scores);
        prompts.answer(c.answer);
        form->DataOK->click();
        ASSERT_EQ(prompts.boxes().size(), 1);
        EXPECT_TRUE(flags().NoDataAccepted);
        EXPECT_TRUE(form->headingLabel->isVisible());
        EXPECT_EQ(form->headingLabel->text(), QStringLiteral("Enter Data for Pilot:"));
        prompts.clear();
    }
}

// Two factors are filled like any other design.
TEST_F(DataGridTest, AcceptedScoresFillTheCellsInGridOrder)
{
    open({3, 2});
    acceptScores({"3.50", "-2", ".5", "15", "7", "8"});
    const ScoreData& s = problem.scores;
    EXPECT_EQ(s.ScoreTexts, (QStringList{"3.50", "-2", ".5", "15", "7", "8"}));
    EXPECT_EQ(s.Scores, (std::vector<double>{3.5, -2, 0.5, 15, 7, 8}));
    ASSERT_EQ(analysis.cells().levels(), (std::vector<int>{3, 2}));
    EXPECT_EQ(analysis.cells().at({3, 1}), 0.5);  // row 2: level 3 of A, level 1 of B
    EXPECT_EQ(analysis.cells().at({1, 2}), 15);   // row 3: level 1 of A, level 2 of B
    EXPECT_FALSE(flags().NoDataAccepted);
    EXPECT_EQ(dataEntry.state.SmallestScore, -2);
    EXPECT_EQ(dataEntry.state.LargestScore, 15);
    for (QPushButton* b : {form->AnovaButton, form->Transform, form->screenDataButton})
        EXPECT_TRUE(b->isEnabled());
    for (QAction* a : {form->CopyItem, form->SaveItem, form->PrintItem, form->NewWinword,
                       form->ExistingWinword})
        EXPECT_TRUE(a->isEnabled());
    EXPECT_FALSE(form->PasteItem->isEnabled());
    EXPECT_FALSE(form->Graphs->isEnabled());  // kept as they were
    EXPECT_EQ(form->CurrentRow, 5);
}

TEST_F(DataGridTest, AFarScoreIsQuestionedUntilConfirmed)
{
    open({3, 2});
    typeScores({"10", "11", "12", "13", "14", "100"});
    // Trimmed set 11 to 14: mean 12.5, SD sqrt(5/3) = 1.29: the band is
    // 7.34 to 17.66, so only 100 is questioned.
    prompts.answer(MsgBoxAnswer::No);
    form->DataOK->click();
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].title, QStringLiteral("Possible Data Entry Error?"));
    EXPECT_EQ(prompts.boxes()[0].prompt, QStringLiteral("  The value entered,100") + kOutlierTail);
    EXPECT_EQ(prompts.boxes()[0].buttonsAndIcon,
              MsgBoxStyle::YesNoCancel | MsgBoxStyle::Exclamation);
    EXPECT_EQ(form->CurrentRow, 5);
    EXPECT_TRUE(flags().NoDataAccepted);

    prompts.answer(MsgBoxAnswer::Yes);
    form->DataOK->click();
    EXPECT_EQ(prompts.boxes().size(), 2);
    EXPECT_FALSE(flags().NoDataAccepted);
    EXPECT_TRUE(form->AnovaButton->isEnabled());
    EXPECT_FALSE(form->Graphs->isEnabled());

    form->DataOK->click();  // confirmed once, not asked again
    EXPECT_EQ(prompts.boxes().size(), 2);
}

TEST_F(DataGridTest, AFreshInstallationScreensTypedScores)
{
    // Nothing stored yet: the check is on, as the start window's menu shows it.
    ReadPreferences(shell.settings(), QStringLiteral("."), shell.preferences);
    ASSERT_TRUE(shell.preferences.OutlierCheck);
    open({3, 2});
    typeScores({"10", "11", "12", "13", "14", "100"});
    prompts.answer(MsgBoxAnswer::No);
    form->DataOK->click();
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Possible Data Entry Error?")});
    EXPECT_TRUE(flags().NoDataAccepted);
}

TEST_F(DataGridTest, CancelEndsTheOutlierCheckForTheProblem)
{
    open({3, 2});
    typeScores({"10", "11", "12", "13", "14", "100"});
    prompts.answer(MsgBoxAnswer::Cancel);
    form->DataOK->click();
    EXPECT_EQ(shell.preferences.OutlierCheckSetting, QStringLiteral("False"));
    EXPECT_TRUE(flags().NoDataAccepted);
    form->DataOK->click();
    EXPECT_EQ(prompts.boxes().size(), 1);
    EXPECT_FALSE(flags().NoDataAccepted);
}

TEST_F(DataGridTest, EqualScoresAreQuestionedAgainstAUnitSpreadAboutZero)
{
    // Nothing lies strictly between the extremes, so the screening's mean is
    // 0 and its SD 1: each 50 is questioned; Yes confirms them one by one.
    open({2, 2});
    for (int i = 0; i < 4; ++i)
        prompts.answer(MsgBoxAnswer::Yes);
    typeScores({"50", "50", "50", "50"});
    form->DataOK->click();
    EXPECT_EQ(prompts.titles(), QStringList(4, QStringLiteral("Possible Data Entry Error?")));
    EXPECT_TRUE(form->AnovaButton->isEnabled());
}

TEST_F(DataGridTest, DataOKAfterATransformationTakesTheGridAsTheData)
{
    open({2, 2});
    acceptScores({"1", "2", "3", "4"});
    problem.scores.DataTransformed = true;
    problem.scores.AdjustedScores = {9, 9, 9, 9};
    form->DataOK->click();
    EXPECT_FALSE(problem.scores.DataTransformed);
    EXPECT_EQ(analysis.cells().values(), (std::vector<double>{1, 2, 3, 4}));
}
