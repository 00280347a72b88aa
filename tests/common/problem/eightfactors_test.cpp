// A second program profile against the shared framework: eight factors,
// the fake analysis and no program's code linked. The data grid and the
// cell means window must serve it as they serve Tesselin.

#include "common/dataentry/dataentry.h"
#include "common/dataentry/datagridwindow.h"
#include "common/problem/analysis.h"
#include "common/problem/problem.h"
#include "common/results/analysiswindows.h"
#include "common/results/cellmeanswindow.h"
#include "common/shell/recentfiles.h"
#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/flexgrid.h"
#include "platform/scriptedprompter.h"
#include "tests/support/fakeanalysis.h"
#include "tests/support/recordingnavigator.h"
#include "tests/support/sandbox.h"
#include "tests/support/testshellprogram.h"

#include <QApplication>
#include <QPushButton>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int kFactors = 8;
constexpr int kScores = 1 << kFactors;

ProgramProfile toyProfile()
{
    ProgramProfile profile;
    profile.programName = QStringLiteral("Toy");
    profile.settingsApplication = QStringLiteral("Toy_Setup");
    profile.helpFileName = QStringLiteral("Toy.html");
    profile.maxScores = kScores;
    profile.maxFactors = kFactors;
    return profile;
}

class EightFactors : public ::testing::Test {
protected:
    EightFactors()
    {
        setDecimalSeparator(QLatin1Char('.'));
        shell.loadHelperWindow();
        Design& d = problem.design;
        d.NumFactors = kFactors;
        d.NumScores = d.DesignScoreCount = kScores;
        d.DesignMaxLevels = 2;
        d.ProblemLabel = QStringLiteral("Toy");
        for (int f = 1; f <= kFactors; ++f) {
            d.FactorLevels[size_t(f)] = d.DesignLevels[size_t(f)] = 2;
            d.FactorNames[size_t(f)] = d.FullFactorNames[size_t(f)] = QString(QChar(char16_t('A' + f - 1)));
        }
        analysis.caption = QStringLiteral("Toy Means");
    }
    ~EightFactors() override
    {
        for (QWidget* window : shell.windows.windows())
            shell.windows.unload(window);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Score of grid row r is r: factor f is at level 2 exactly where bit
    // f - 1 of r is set, since factor 1 cycles fastest.
    static QStringList rowNumbers()
    {
        QStringList texts;
        for (int r = 0; r < kScores; ++r)
            texts << QString::number(r);
        return texts;
    }

    SettingsSandbox sandbox;
    ScriptedPrompter prompts;
    TestShellProgram program;
    Shell shell{toyProfile(), program};
    Problem problem;
    FakeAnalysis analysis{problem};
    RecordingNavigator navigator;
    DataEntry dataEntry{shell, problem, analysis, navigator};
    AnalysisWindows windows{shell, problem, analysis, navigator};
};

TEST_F(EightFactors, TheGridShowsEveryFactorAndHandsAcceptedScoresToTheProgram)
{
    DataGridWindow* grid = dataEntry.show();
    QApplication::processEvents();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->scoresGrid->Rows() - grid->scoresGrid->FixedRows(), kScores);
    // The last row has every factor at level 2.
    const int last = grid->scoresGrid->Rows() - 1;
    for (int f = 1; f <= kFactors; ++f)
        EXPECT_EQ(grid->scoresGrid->TextMatrix(last, 2 * f - 1), QStringLiteral("2")) << "factor " << f;

    // The user types every score and Enter, from the first row.
    for (const QString& score : rowNumbers()) {
        for (QChar c : score)
            QTest::keyClick(grid->scoresGrid, c.toLatin1());
        QTest::keyClick(grid->scoresGrid, Qt::Key_Return);
    }
    ASSERT_TRUE(grid->DataOK->isEnabled());
    grid->DataOK->click();
    EXPECT_TRUE(prompts.boxes().isEmpty());
    ASSERT_EQ(problem.scores.Scores.size(), size_t(kScores));
    EXPECT_EQ(problem.scores.Scores.back(), 255.0);
    EXPECT_EQ(analysis.loads, 1);
    EXPECT_EQ(analysis.workingScores(), problem.scores.Scores);
}

TEST_F(EightFactors, TheCellMeansWindowShowsAPairOfTheLastFactors)
{
    problem.scores.Scores.clear();
    for (int r = 0; r < kScores; ++r)
        problem.scores.Scores.push_back(r);
    analysis.loadScores();
    windows.PairFirstFactors = {0, 7};
    windows.PairSecondFactors = {0, 8};
    windows.CurrentPairIndex = 1;
    windows.AbscissaFactor = 7;
    windows.CurveFactor = 8;
    shell.results.NumSelectedItems = 1;
    CellMeansWindow* means = ShowCellMeansWindow(windows);
    ASSERT_NE(means, nullptr);
    EXPECT_EQ(means->windowTitle(), QStringLiteral("Toy Means"));
    EXPECT_EQ(means->columnFactorLabel->text(), QStringLiteral("G"));
    EXPECT_EQ(means->rowFactorLabel->text(), QStringLiteral("H"));
    EXPECT_EQ(means->headingLabel->text(), QStringLiteral("Toy  Group"));
    // Mean of r over the cells with G at level g and H at level h: the two
    // top bits give 64 (g - 1) + 128 (h - 1), the six free bits average
    // (1 + 2 + 4 + 8 + 16 + 32) / 2 = 31.5.
    EXPECT_EQ(means->Means->TextMatrix(1, 1), QStringLiteral("31.5"));   // g = 1, h = 1
    EXPECT_EQ(means->Means->TextMatrix(1, 2), QStringLiteral("95.5"));   // g = 2, h = 1
    EXPECT_EQ(means->Means->TextMatrix(2, 1), QStringLiteral("159.5"));  // g = 1, h = 2
    EXPECT_EQ(means->Means->TextMatrix(2, 2), QStringLiteral("223.5"));  // g = 2, h = 2
    EXPECT_EQ(means->Means->TextMatrix(3, 1), QStringLiteral("(95.5)"));
}

}  // namespace
