// The results window reached from the grid's Calculate: the one-way table,
// the group information and the ways back.

#include "tests/programs/darrowin/resultstest.h"

#include "programs/darrowin/results/darrowinresultswindow.h"

#include <QAction>
#include <QFontMetrics>

#include <cmath>

using startwindowdriver::Settle;

namespace {

struct TableCase {
    const char* name;
    QList<int> sizes;
    QList<double> scores;
    // Sums of squares from deviations about the group and grand means,
    // worked with exact fractions.
    double ssBetween, ssWithin;
    int dfBetween, dfWithin;
    // The upper tail of F(df1, df2): with even df2 it is 1 - z^(df1/2)
    // sum_{j<df2/2} Gamma(df1/2 + j) / (Gamma(df1/2) j!) (1 - z)^j,
    // z = df1 F / (df1 F + df2) (pf(F, df1, df2, lower.tail = FALSE) in R).
    double p;
    const char* pText;  // empty: compared as a number
};

const TableCase kTables[] = {
    // Means 4.5, 7, 2, 9.5 about the grand mean 97/16.
    {"UnequalGroups", {4, 5, 3, 4}, {3, 5, 4, 6, 7, 8, 6, 9, 5, 2, 3, 1, 10, 8, 9, 11},
     1775.0 / 16, 22, 3, 12, 0.0000558, "<.001  "},
    // Means 5.5, 6.5, 4.5, 6.5 about 5.75.
    {"EqualGroups", {4, 4, 4, 4}, {4, 6, 5, 7, 5, 7, 6, 8, 3, 5, 6, 4, 6, 7, 5, 8}, 11, 20, 3, 12, 0.14087,
     ""},
};

double shown(const QString& text)
{
    return text.trimmed().toDouble();
}

}  // namespace

TEST_F(DarrowinResultsTest, CalculateShowsTheOneWayTable)
{
    for (const TableCase& c : kTables) {
        SCOPED_TRACE(c.name);
        restart();
        calculate(c.sizes, c.scores);
        darrowin::DarrowinResultsWindow* window = results();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), "Analysis of Variance");
        EXPECT_TRUE(messageBoxes().isEmpty());
        FlexGrid* t = window->tableGrid;
        ASSERT_EQ(t->Rows(), 4);
        EXPECT_EQ(t->TextMatrix(1, 0).trimmed(), "Between Groups");
        EXPECT_EQ(t->TextMatrix(2, 0).trimmed(), "Within Groups");
        EXPECT_EQ(t->TextMatrix(3, 0).trimmed(), "Total");
        EXPECT_EQ(t->TextMatrix(1, 1).trimmed().toInt(), c.dfBetween);
        EXPECT_EQ(t->TextMatrix(2, 1).trimmed().toInt(), c.dfWithin);
        EXPECT_EQ(t->TextMatrix(3, 1).trimmed().toInt(), c.dfBetween + c.dfWithin);
        const double msb = c.ssBetween / c.dfBetween;
        const double msw = c.ssWithin / c.dfWithin;
        // Two decimals, the mean square within being above 1.
        EXPECT_NEAR(shown(t->TextMatrix(1, 2)), c.ssBetween, 0.005);
        EXPECT_NEAR(shown(t->TextMatrix(2, 2)), c.ssWithin, 0.005);
        EXPECT_NEAR(shown(t->TextMatrix(3, 2)), c.ssBetween + c.ssWithin, 0.005);
        EXPECT_NEAR(shown(t->TextMatrix(1, 3)), msb, 0.005);
        EXPECT_NEAR(shown(t->TextMatrix(2, 3)), msw, 0.005);
        EXPECT_NEAR(shown(t->TextMatrix(1, 4)), msb / msw, 0.005);
        EXPECT_TRUE(t->TextMatrix(2, 4).isEmpty());
        if (*c.pText)
            EXPECT_EQ(t->TextMatrix(1, 5), c.pText);
        else
            EXPECT_NEAR(shown(t->TextMatrix(1, 5)), c.p, 0.002);
        EXPECT_TRUE(window->TukeyButton->isEnabled());
    }
}

TEST_F(DarrowinResultsTest, TheGrandMeanIsTestedAgainstTheConstantEntered)
{
    store().setValue(darrowin::kMeanResponseKey, QStringLiteral("True"));
    prompts.answerInput(QStringLiteral(" 5 kg"));
    calculate({4, 5, 3, 4}, {3, 5, 4, 6, 7, 8, 6, 9, 5, 2, 3, 1, 10, 8, 9, 11});
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].title, "Test of Grand Mean");
    darrowin::DarrowinResultsWindow* window = results();
    ASSERT_NE(window, nullptr);
    FlexGrid* t = window->tableGrid;
    ASSERT_EQ(t->Rows(), 5);
    EXPECT_EQ(t->TextMatrix(2, 0).trimmed(), "Mean");
    EXPECT_EQ(t->TextMatrix(2, 1), "1");
    // SS = N (97/16 - 5)^2 = 16 (17/16)^2 = 289/16, tested against
    // MSW = 22/12: F = 9.8523, p = .00855 (the tail formula above).
    EXPECT_NEAR(shown(t->TextMatrix(2, 2)), 289.0 / 16, 0.005);
    EXPECT_NEAR(shown(t->TextMatrix(2, 3)), 289.0 / 16, 0.005);
    EXPECT_NEAR(shown(t->TextMatrix(2, 4)), 289.0 / 16 / (22.0 / 12), 0.005);
    EXPECT_NEAR(shown(t->TextMatrix(2, 5)), 0.00855, 0.002);
    EXPECT_EQ(t->TextMatrix(3, 0).trimmed(), "Within Groups");
    // The buttons move down to make room for the row.
    EXPECT_LE(t->geometry().bottom(), window->GraphButton->y());
}

// The test of the grand mean is unmoved by adding the same offset to the
// scores and to the constant. Groups 9 10 11 | 11 12 13 against 5, by hand:
// N = 6, mean 11, SS = 6 (11 - 5)^2 = 216 on 1 df; within SS 2 + 2 = 4 on
// 4 df, MSW = 1, so F = 216 and p far below .001. Reaction times near a
// million differ from the constant by the same 6.
TEST_F(DarrowinResultsTest, TheGrandMeanTestIsTheSameWhateverTheOffsetOfTheScores)
{
    const QList<int> offsets{0, 1000000, 10000000};
    for (const int offset : offsets) {
        SCOPED_TRACE(offset);
        restart();
        store().setValue(darrowin::kMeanResponseKey, QStringLiteral("True"));
        prompts.answerInput(QString::number(offset + 5));
        QStringList texts;
        for (int x : {9, 10, 11, 11, 12, 13})
            texts << QString::number(offset + x);
        calculate({3, 3}, texts);
        ASSERT_EQ(prompts.boxes().size(), 1) << "no question about a zero F";
        darrowin::DarrowinResultsWindow* window = results();
        ASSERT_NE(window, nullptr);
        FlexGrid* t = window->tableGrid;
        ASSERT_EQ(t->Rows(), 5);
        EXPECT_EQ(t->TextMatrix(2, 0).trimmed(), "Mean");
        EXPECT_EQ(t->TextMatrix(2, 2), "216.00");
        EXPECT_EQ(t->TextMatrix(2, 3), "216.00");
        EXPECT_EQ(t->TextMatrix(2, 4), "216.00");
        EXPECT_EQ(t->TextMatrix(2, 5).trimmed(), "<.001");
        EXPECT_EQ(t->TextMatrix(3, 2), "4.00");
    }
}

// Scores near 1E+20 give sums of squares beyond the single-precision range;
// the table writes them in seven digits, never as an overflow. Scores
// 1 2 3 | 4 5 6 times 1E+20, by hand: means 2 and 5, grand mean 3.5 (all
// times 1E+20); SS between 2 x 3 x 1.5^2 = 13.5, within 2 + 2 = 4, total
// 17.5, each times 1E+40; MS between 1.35E+41, MS within 1E+40, F 13.5.
TEST_F(DarrowinResultsTest, SumsOfSquaresBeyondTheSingleRangeAreWrittenInFull)
{
    QStringList texts;
    for (int x : {1, 2, 3, 4, 5, 6})
        texts << QString::number(x) + QString(20, QLatin1Char('0'));
    calculate({3, 3}, texts);
    darrowin::DarrowinResultsWindow* window = results();
    ASSERT_NE(window, nullptr);
    FlexGrid* t = window->tableGrid;
    const QStringList between{t->TextMatrix(1, 2), t->TextMatrix(1, 3), t->TextMatrix(1, 4)};
    EXPECT_EQ(between, (QStringList{"1.35E+41", "1.35E+41", "13.50"}));
    EXPECT_EQ(t->TextMatrix(2, 2), "4E+40");
    EXPECT_EQ(t->TextMatrix(2, 3), "1E+40");
    EXPECT_EQ(t->TextMatrix(3, 2), "1.75E+41");
    for (int r = 1; r < t->Rows(); ++r)
        for (int c = 0; c < t->Cols(); ++c)
            EXPECT_FALSE(t->TextMatrix(r, c).contains(QLatin1String("INF"), Qt::CaseInsensitive)) << r << ',' << c;
}

TEST_F(DarrowinResultsTest, GroupInfoShowsEachGroupAndTheHarmonicMean)
{
    calculate({4, 5, 3, 4}, {3, 5, 4, 6, 7, 8, 6, 9, 5, 2, 3, 1, 10, 8, 9, 11});
    darrowin::DarrowinResultsWindow* window = results();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->groupInfoGrid->isVisible());
    EXPECT_FALSE(window->PrintgItem->isEnabled());
    EXPECT_FALSE(window->CopyGItem->isEnabled());
    window->InfoButton->click();
    FlexGrid* g = window->groupInfoGrid;
    EXPECT_TRUE(g->isVisible());
    EXPECT_FALSE(window->InfoButton->isEnabled());
    EXPECT_TRUE(window->PrintgItem->isEnabled());
    EXPECT_TRUE(window->AddGtoWinword->isEnabled());
    EXPECT_TRUE(window->CopyGItem->isEnabled());
    ASSERT_EQ(g->Rows(), 6);
    EXPECT_EQ(g->TextMatrix(0, 4), "95% Conf. Int.");
    // Means and SDs (divisor n - 1) from the scores; the intervals are
    // M -+ t(.975, n - 1) SD / sqrt(n) with t 3.182446, 2.776445,
    // 4.302653 and 3.182446 (qt(.975, c(3, 4, 2, 3)) in R).
    struct Row {
        const char* label;
        const char* n;
        const char* mean;
        const char* sd;  // sqrt(5/3), sqrt(10/4), 1, sqrt(5/3)
        const char* interval;
    };
    const Row rows[] = {
        {" 1", "4", "4.50", "1.29", "2.45 to 6.55"},
        {" 2", "5", "7.00", "1.58", "5.04 to 8.96"},
        {" 3", "3", "2.00", "1.00", "-.48 to 4.48"},
        {" 4", "4", "9.50", "1.29", "7.45 to 11.55"},
    };
    for (int i = 1; i <= 4; ++i) {
        const Row& r = rows[i - 1];
        SCOPED_TRACE(i);
        EXPECT_EQ(g->TextMatrix(i, 0), r.label);
        EXPECT_EQ(g->TextMatrix(i, 1), r.n);
        EXPECT_EQ(g->TextMatrix(i, 2), r.mean);
        EXPECT_EQ(g->TextMatrix(i, 3), r.sd);
        EXPECT_EQ(g->TextMatrix(i, 4), r.interval);
    }
    // 4 / (1/4 + 1/5 + 1/3 + 1/4) = 240/62.
    EXPECT_EQ(g->TextMatrix(5, 0), "Harmonic mean n");
    EXPECT_EQ(g->TextMatrix(5, 1), "3.87");
}

// An interval's limits take two decimals below a width of 100, one up to
// 1000 and none above it. Groups of the two scores 0 and d have mean d/2
// and standard error d/2; on 1 df t(.975) = tan(.475 pi) = 12.7062047 (the
// Cauchy quantile), so the limits are d/2 -+ 6.3531024 d:
//   d = 1:   -5.8531 to 6.8531,     width 12.7
//   d = 40:  -234.1241 to 274.1241, width 508.2
//   d = 100: -585.3102 to 685.3102, width 1270.6
TEST_F(DarrowinResultsTest, GroupInfoDecimalsFollowTheIntervalsWidth)
{
    calculate({2, 2, 2}, {0, 1, 0, 40, 0, 100});
    darrowin::DarrowinResultsWindow* window = results();
    ASSERT_NE(window, nullptr);
    window->InfoButton->click();
    FlexGrid* g = window->groupInfoGrid;
    EXPECT_EQ(g->TextMatrix(1, 4), "-5.85 to 6.85");
    EXPECT_EQ(g->TextMatrix(2, 4), "-234.1 to 274.1");
    EXPECT_EQ(g->TextMatrix(3, 4), "-585 to 685");
    // The interval's column shows the longest interval whole.
    EXPECT_GT(g->columnWidth(4), QFontMetrics(g->font()).horizontalAdvance(QStringLiteral("-234.1 to 274.1")));
    int columns = 0;
    for (int c = 0; c < g->Cols(); ++c)
        columns += g->columnWidth(c);
    EXPECT_LE(columns, g->width());
}

TEST_F(DarrowinResultsTest, GroupLabelsStartWithTwoBlanks)
{
    calculate({2, 2}, {1, 2, 4, 6}, {"Apples", "Pears"});
    darrowin::DarrowinResultsWindow* window = results();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->TukeyButton->isEnabled());
    window->InfoButton->click();
    EXPECT_EQ(window->groupInfoGrid->TextMatrix(1, 0), "  Apples");
    EXPECT_EQ(window->groupInfoGrid->TextMatrix(2, 0), "  Pears");
}

TEST_F(DarrowinResultsTest, ZeroWithinGroupsReturnsToTheGrid)
{
    prompts.answer(MsgBoxAnswer::OK);
    DataGridWindow* grid = calculate({2, 2, 2, 2}, {1, 1, 2, 2, 3, 3, 4, 4});
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Undefined F-ratio!");
    EXPECT_EQ(results(), nullptr);
    EXPECT_TRUE(grid->isVisible());
}

TEST_F(DarrowinResultsTest, ReturnToGridUnloadsTheResults)
{
    DataGridWindow* grid = calculate({2, 2}, {1, 2, 4, 6});
    darrowin::DarrowinResultsWindow* window = results();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(grid->isVisible());
    window->ReturnButton->click();
    Settle();
    EXPECT_EQ(results(), nullptr);
    EXPECT_TRUE(grid->isVisible());
}

TEST_F(DarrowinResultsTest, NewProblemAsksToSaveAndCancelKeepsTheResults)
{
    calculate({2, 2}, {1, 2, 4, 6});
    darrowin::DarrowinResultsWindow* window = results();
    ASSERT_NE(window, nullptr);
    prompts.answer(MsgBoxAnswer::Cancel);
    window->RestartButton->click();
    Settle();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].prompt, "The data have not been saved in a file.  Do you wish to save the data?");
    EXPECT_EQ(results(), window);
    EXPECT_TRUE(window->isVisible());

    prompts.answer(MsgBoxAnswer::No);
    window->RestartButton->click();
    Settle();
    EXPECT_EQ(results(), nullptr);
    EXPECT_EQ(program->dataEntry.dataGridWindow(), nullptr);
    ASSERT_NE(program->startWindow, nullptr);
    EXPECT_TRUE(program->startWindow->isVisible());
}

TEST_F(DarrowinResultsTest, GroupInfoFitsBetweenTheButtonRows)
{
    calculate({4, 5, 3, 4}, {3, 5, 4, 6, 7, 8, 6, 9, 5, 2, 3, 1, 10, 8, 9, 11},
              {"Alpha", "Beta", "Gamma", "Delta"});
    darrowin::DarrowinResultsWindow* window = results();
    ASSERT_NE(window, nullptr);
    window->InfoButton->click();
    Settle();
    FlexGrid* g = window->groupInfoGrid;
    const QSize loaded = window->size();
    for (const QSize size : {loaded, loaded * 3 / 2, loaded * 2 / 3}) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        Settle();
        const QRect area = window->centralWidget()->rect();
        EXPECT_TRUE(area.contains(g->geometry())) << g->geometry().x() << " " << g->width();
        EXPECT_GE(g->y(), window->InfoButton->geometry().bottom());
        EXPECT_LE(g->geometry().bottom(), window->RestartButton->y());
        int columns = 0;
        for (int c = 0; c < g->Cols(); ++c)
            columns += g->columnWidth(c);
        EXPECT_LE(columns, g->width());
    }
    EXPECT_EQ(g->TextMatrix(3, 0), "  Gamma");
}

// A window made as small as the system allows, down to no inner area,
// lays itself out again when it grows back: the group information fits
// between the button rows once more.
TEST_F(DarrowinResultsTest, AWindowShrunkToNothingLaysItselfOutAgain)
{
    calculate({4, 5, 3, 4}, {3, 5, 4, 6, 7, 8, 6, 9, 5, 2, 3, 1, 10, 8, 9, 11});
    darrowin::DarrowinResultsWindow* window = results();
    ASSERT_NE(window, nullptr);
    window->InfoButton->click();
    Settle();
    const QSize loaded = window->size();
    for (const QSize tiny : {QSize(0, 0), QSize(1, 1), QSize(loaded.width(), 0), QSize(0, loaded.height())}) {
        window->resize(tiny);
        Settle();
    }
    window->resize(loaded);
    Settle();
    FlexGrid* g = window->groupInfoGrid;
    EXPECT_TRUE(window->centralWidget()->rect().contains(g->geometry()));
    EXPECT_GE(g->y(), window->InfoButton->geometry().bottom());
    EXPECT_LE(g->geometry().bottom(), window->RestartButton->y());
    EXPECT_GT(window->tableGrid->columnWidth(0), 0);
}

TEST_F(DarrowinResultsTest, EqualGroupMeansAskBeforeTheTableIsShown)
{
    // Every group's mean is 2: F is exactly 0.
    const struct {
        int answer;
        bool shown;
    } cases[] = {{MsgBoxAnswer::Yes, true}, {MsgBoxAnswer::No, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        restart();
        prompts.answer(c.answer);
        DataGridWindow* grid = calculate({2, 2, 2}, {1, 3, 1, 3, 0, 4});
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(messageBoxes().size(), 1);
        EXPECT_EQ(messageBoxes()[0].title, "Warning!!!");
        darrowin::DarrowinResultsWindow* window = results();
        EXPECT_EQ(window != nullptr, c.shown);
        EXPECT_EQ(grid->isVisible(), !c.shown);
        if (window) {
            EXPECT_EQ(window->tableGrid->TextMatrix(1, 2), "0");
            EXPECT_EQ(window->tableGrid->TextMatrix(1, 5).trimmed(), "1.");
        }
    }
}

TEST_F(DarrowinResultsTest, CancelAfterTheCloseBoxKeepsTheResultsOnTheScreen)
{
    calculate({2, 2}, {1, 2, 4, 6});
    darrowin::DarrowinResultsWindow* window = results();
    ASSERT_NE(window, nullptr);
    prompts.answer(MsgBoxAnswer::Cancel);
    window->close();
    Settle();
    EXPECT_FALSE(ended);
    ASSERT_EQ(results(), window);
    EXPECT_TRUE(window->isVisible());
    prompts.answer(MsgBoxAnswer::No);
    EXPECT_TRUE(window->close());
    Settle();
    EXPECT_TRUE(ended);
}

TEST_F(DarrowinResultsTest, ExitAsksTheSaveQuestionOnce)
{
    calculate({2, 2}, {1, 2, 4, 6});
    darrowin::DarrowinResultsWindow* window = results();
    ASSERT_NE(window, nullptr);
    prompts.answer(MsgBoxAnswer::No);
    window->Exititem->trigger();
    Settle();
    EXPECT_TRUE(ended);
    EXPECT_EQ(messageBoxes().size(), 1);
}

// The panels against omega squared and the power worked out elsewhere
// (mpmath, 30 digits): groups 3 5 4 6 | 7 8 6 9 5 | 2 3 1 | 10 8 9 11 give
// SSB 110.9375, SSW 22, omega squared .78235, harmonic n 3.87097 and the
// power of the noncentral F (3, 12, lambda = 4 w2 / (1 - w2) hn) .99988;
// groups 1 2 4 | 2 4 1.5 give omega squared -.19512 (F below 1) and no
// power. A click on any label of a panel acts as a click on the panel.
TEST_F(DarrowinResultsTest, ThePanelsShowOmegaSquaredAndThePowerOnAClick)
{
    const struct {
        QList<int> sizes;
        QList<double> scores;
        const char* omega;
        const char* power;
    } cases[] = {
        {{4, 5, 3, 4}, {3, 5, 4, 6, 7, 8, 6, 9, 5, 2, 3, 1, 10, 8, 9, 11}, "= .782", "= 1.00"},
        {{3, 3}, {1, 2, 4, 2, 4, 1.5}, "= -.195", "= 0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.omega);
        restart();
        calculate(c.sizes, c.scores);
        darrowin::DarrowinResultsWindow* window = results();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->omegaSquaredValueLabel->text(), QString());
        EXPECT_EQ(window->powerValueLabel->text(), QString());
        QTest::mouseClick(window->omegaExponentLabel, Qt::LeftButton);
        EXPECT_EQ(window->omegaSquaredValueLabel->text(), QLatin1String(c.omega));
        QTest::mouseClick(window->powerCaptionLabel, Qt::LeftButton);
        EXPECT_EQ(window->powerValueLabel->text(), QLatin1String(c.power));
        window->powerValueLabel->clear();
        QTest::mouseClick(window->powerPanel, Qt::LeftButton);
        EXPECT_EQ(window->powerValueLabel->text(), QLatin1String(c.power));
    }
}
