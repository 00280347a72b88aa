// Two problems in one run of Darrowin, walked the way a researcher walks
// them: the first of three labelled groups of unequal size, through the
// table, Tukey's test, the graph and every way back, saved, then New
// Problem; the second of four unlabelled groups of other sizes, ended with
// the save question answered Yes; then the first problem reopened from the
// recent list. At every step the windows show the problem in hand and
// nothing of the other one.
//
// The first problem, "Pilot study": Placebo control group 2 4 6 | Low
// 5 7 6 10 | High 9 11. Means 4, 7, 10 about the grand mean 60/9 = 20/3;
// SS between 3(8/3)^2 + 4(1/3)^2 + 2(10/3)^2 = 396/9 = 44 on 2 df, SS
// within 8 + 14 + 2 = 24 on 6 df, so MSB 22, MSW 4, F 5.5 and
// p = (1 + 2F/6)^-3 = 216/4913 = .043965 (closed form for df1 = 2).
// Tukey's sqrt(2F) of a pair, F = (Mi - Mj)^2 ni nj / ((ni + nj) MSW):
// P-L 108/28 -> 2.7775, P-H 10.8 -> 4.6476, L-H 3 -> 2.4495; the
// studentized range for 3 means on 6 df is 4.34 at .05 and 6.33 at .01
// (published tables), so P-H alone differs, at .05.
//
// The second problem, "Replication": 1 3 | 4 5 6 | 7 9 | 2 3 4. Means 2,
// 5, 8, 3 about 4.4; SS between 2(2.4)^2 + 3(.6)^2 + 2(3.6)^2 + 3(1.4)^2
// = 44.4 on 3 df, SS within 2 + 2 + 2 + 2 = 8 on 6 df, so MSB 14.8,
// MSW 4/3, F 11.1 and p = .0073242 (R: pf(11.1, 3, 6, lower.tail =
// FALSE); the even-df2 series 1 - z^(3/2) sum_{j<3} Gamma(3/2 + j) /
// (Gamma(3/2) j!) (1 - z)^j, z = 33.3/39.3, agrees).

#include "tests/programs/darrowin/plottest.h"

#include "tests/support/filebytes.h"
#include "tests/support/scorecolumn.h"

#include "programs/darrowin/results/tukeywindow.h"

#include <QAction>
#include <QTemporaryDir>

using darrowin::DarrowinResultsWindow;
using darrowin::TukeyWindow;
using startwindowdriver::Settle;
using startwindowdriver::TypeInto;

namespace {

struct Journey {
    const char* label;
    QList<int> sizes;
    QStringList names;  // none: the groups go unlabelled
    QStringList scores;
    // The table's numbers, worked above.
    double ssBetween, ssWithin;
    int dfBetween, dfWithin;
    double p;
    // The group means and the groups' names as the windows show them.
    QList<double> means;
    QStringList shownNames;
    QStringList plotPlaces;
    // The first Tukey pairs' labels and values, worked above.
    QStringList pairLabels;
    QList<double> pairValues;
};

// Group names are cut to twelve characters in the grid and every window
// after it.
const Journey kPilot{"Pilot study",
                     {3, 4, 2},
                     {"Placebo control group", "Low", "High"},
                     {"2", "4", "6", "5", "7", "6", "10", "9", "11"},
                     44, 24, 2, 6, 216.0 / 4913,
                     {4, 7, 10},
                     {"Placebo cont", "Low", "High"},
                     {"P", "L", "H"},
                     {" Placebo cont vs Low", " Placebo cont vs High", " Low vs High"},
                     {2.7775, 4.6476, 2.4495}};

const Journey kReplication{"Replication",
                           {2, 3, 2, 3},
                           {},
                           {"1", "3", "4", "5", "6", "7", "9", "2", "3", "4"},
                           44.4, 8, 3, 6, 0.0073242,
                           {2, 5, 8, 3},
                           {"1", "2", "3", "4"},
                           {"1", "2", "3", "4"},
                           {" 1 vs 2", " 1 vs 3", " 1 vs 4"},
                           // sqrt(2F): 1-2 (9)(6)/(5)(4/3) = 8.1 -> 4.0249;
                           // 1-3 27 -> 7.3485; 1-4 0.9 -> 1.3416.
                           {4.0249, 7.3485, 1.3416}};

double tableNumber(const QString& text)
{
    return text.trimmed().toDouble();
}

}  // namespace

class DarrowinJourneyTest : public DarrowinPlotTest {
protected:
    // The start window's questions answered for `j`, with its label typed
    // first, and its scores typed into the grid, checked and calculated.
    DataGridWindow* enter(const Journey& j)
    {
        form = program ? program->startWindow.data() : nullptr;
        if (!form)
            start();
        TypeInto(form->problemLabelBox, QString::fromLatin1(j.label));
        QList<double> values;
        for (const QString& s : j.scores)
            values << s.toDouble();
        return calculate(j.sizes, values, j.names);
    }

    // What the grid shows: the problem's label, each group's name (or
    // "Group" and its number) on its first row, and the scores.
    static void expectGrid(DataGridWindow* grid, const Journey& j, const Journey& other)
    {
        ASSERT_NE(grid, nullptr);
        EXPECT_TRUE(grid->isVisible());
        EXPECT_TRUE(grid->headingLabel->text().endsWith(QStringLiteral(" for ") + j.label + ":"))
            << grid->headingLabel->text().toStdString();
        EXPECT_FALSE(grid->headingLabel->text().contains(QString::fromLatin1(other.label)));
        EXPECT_EQ(ScoreColumnTexts(grid), j.scores);
        int row = 0;
        for (int g = 0; g < j.sizes.size(); ++g) {
            SCOPED_TRACE(g + 1);
            const bool labelled = !j.names.isEmpty();
            EXPECT_EQ(grid->scoresGrid->TextMatrix(row, 0), labelled ? j.shownNames[g] : QStringLiteral("Group"));
            EXPECT_EQ(grid->scoresGrid->TextMatrix(row, 1).trimmed(), labelled ? QString() : j.shownNames[g]);
            row += j.sizes[g];
        }
    }

    // What the results window shows: the label and the one-way table.
    static void expectTable(DarrowinResultsWindow* window, const Journey& j)
    {
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->headingLabel->text(), j.label);
        EXPECT_TRUE(window->headingLabel->isVisible());
        FlexGrid* t = window->tableGrid;
        ASSERT_EQ(t->Rows(), 4);
        EXPECT_EQ(t->TextMatrix(1, 1).trimmed().toInt(), j.dfBetween);
        EXPECT_EQ(t->TextMatrix(2, 1).trimmed().toInt(), j.dfWithin);
        EXPECT_NEAR(tableNumber(t->TextMatrix(1, 2)), j.ssBetween, 0.005);
        EXPECT_NEAR(tableNumber(t->TextMatrix(2, 2)), j.ssWithin, 0.005);
        const double f = (j.ssBetween / j.dfBetween) / (j.ssWithin / j.dfWithin);
        EXPECT_NEAR(tableNumber(t->TextMatrix(1, 4)), f, 0.005);
        EXPECT_NEAR(tableNumber(t->TextMatrix(1, 5)), j.p, 0.002);
        EXPECT_EQ(window->TukeyButton->isEnabled(), j.sizes.size() > 2);
    }

    // The group information: each group's name (or number), size and mean.
    static void expectGroupInfo(DarrowinResultsWindow* window, const Journey& j)
    {
        ASSERT_TRUE(window->groupInfoGrid->isVisible());
        for (int g = 0; g < j.sizes.size(); ++g) {
            SCOPED_TRACE(g + 1);
            const QString name = window->groupInfoGrid->TextMatrix(g + 1, 0);
            EXPECT_EQ(name.trimmed(), j.shownNames[g]);
            EXPECT_EQ(window->groupInfoGrid->TextMatrix(g + 1, 1), QString::number(j.sizes[g]));
            EXPECT_NEAR(tableNumber(window->groupInfoGrid->TextMatrix(g + 1, 2)), j.means[g], 0.005);
        }
    }

    // Tukey's pairs named as the groups are, then Return to a fresh table.
    void walkTukey(const Journey& j)
    {
        QTest::mouseClick(results()->TukeyButton, Qt::LeftButton);
        Settle();
        TukeyWindow* window = program->shell.windows.find<TukeyWindow>();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        for (int i = 0; i < j.pairLabels.size(); ++i) {
            SCOPED_TRACE(j.pairLabels[i].toStdString());
            EXPECT_EQ(window->pairsGrid->TextMatrix(i + 1, 0), j.pairLabels[i]);
            const QString value = window->pairsGrid->TextMatrix(i + 1, 1);
            EXPECT_NEAR(value.trimmed().section(u' ', 0, 0).toDouble(), j.pairValues[i], 0.005) << value.toStdString();
        }
        QTest::mouseClick(window->Returnbutton, Qt::LeftButton);
        Settle();
        EXPECT_EQ(program->shell.windows.find<TukeyWindow>(), nullptr);
        expectTable(results(), j);
    }

    // The graph of the means under the problem's label, the places named
    // as the groups are, from its first view whatever the last plot chose;
    // its Return shows the table as it was left, group information and all.
    void walkGraph(const Journey& j, bool chooseBounds)
    {
        DarrowinResultsWindow* left = results();
        ASSERT_NE(left, nullptr);
        QTest::mouseClick(left->GraphButton, Qt::LeftButton);
        Settle();
        PlotWindow* window = grapher();
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(left->isVisible());
        EXPECT_EQ(window->plotChart->title(), j.label);
        EXPECT_TRUE(window->noneitem->isChecked());
        EXPECT_TRUE(window->plotChart->valueScale().automatic);
        EXPECT_EQ(window->Presetitem->text(), "&Designate Min and Max");
        ASSERT_EQ(window->plotChart->rowCount(), j.sizes.size());
        for (int g = 1; g <= j.sizes.size(); ++g) {
            EXPECT_NEAR(window->plotChart->data(g, 1), j.means[g - 1], 1e-12);
            EXPECT_EQ(window->plotChart->rowLabel(g), j.plotPlaces[g - 1]);
        }
        if (chooseBounds) {
            window->Ninetyfiveitem->trigger();
            EXPECT_EQ(window->plotChart->title(), QString::fromLatin1(j.label) + " (95% C.I.)");
            prompts.answerInput(QStringLiteral("-20"));
            prompts.answerInput(QStringLiteral("40"));
            window->Presetitem->trigger();
            EXPECT_FALSE(window->plotChart->valueScale().automatic);
        }
        window->CancelButton->click();
        Settle();
        EXPECT_EQ(grapher(), nullptr);
        EXPECT_EQ(results(), left);
        EXPECT_TRUE(left->isVisible());
        EXPECT_TRUE(left->groupInfoShown());
        EXPECT_FALSE(left->InfoButton->isEnabled());
        expectGroupInfo(left, j);
        expectTable(left, j);
    }

    // Return to Grid: the grid as it was left, its scores accepted.
    DataGridWindow* returnToGrid(const Journey& j, const Journey& other)
    {
        results()->ReturnButton->click();
        Settle();
        EXPECT_EQ(results(), nullptr);
        DataGridWindow* grid = program->dataEntry.dataGridWindow();
        expectGrid(grid, j, other);
        return grid;
    }

    QTemporaryDir dir;
};

TEST_F(DarrowinJourneyTest, TwoProblemsAndARecentFileEachShowOnlyTheirOwnDesignAndScores)
{
    const QString pilotPath = dir.filePath("pilot.dat");
    const QString replicationPath = dir.filePath("replication.dat");

    // The first problem: the table, Tukey and back, the graph and back,
    // Return to Grid, File > Save, New Problem without a question.
    DataGridWindow* grid = enter(kPilot);
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(grid->isVisible());
    expectTable(results(), kPilot);
    walkTukey(kPilot);
    results()->InfoButton->click();
    expectGroupInfo(results(), kPilot);
    walkGraph(kPilot, true);
    grid = returnToGrid(kPilot, kReplication);
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->AnovaButton->isEnabled());
    prompts.answerFile(pilotPath);
    grid->SaveItem->trigger();
    Settle();
    EXPECT_EQ(bytesOf(pilotPath), dataFileBytes(kPilot.scores));
    EXPECT_TRUE(messageBoxes().isEmpty());
    QTest::mouseClick(grid->CancelButton, Qt::LeftButton);
    Settle();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(program->dataEntry.dataGridWindow(), nullptr);
    ASSERT_NE(program->startWindow, nullptr);
    EXPECT_TRUE(program->startWindow->isVisible());
    EXPECT_TRUE(program->startWindow->problemLabelBox->text().isEmpty());

    // The second problem, of four unlabelled groups: nothing of the first.
    grid = enter(kReplication);
    ASSERT_NE(grid, nullptr);
    expectTable(results(), kReplication);
    walkTukey(kReplication);
    results()->InfoButton->click();
    expectGroupInfo(results(), kReplication);
    walkGraph(kReplication, false);
    grid = returnToGrid(kReplication, kPilot);
    ASSERT_NE(grid, nullptr);
    grid->DataOK->click();
    QTest::mouseClick(grid->AnovaButton, Qt::LeftButton);
    Settle();
    expectTable(results(), kReplication);

    // New Problem asks to save the second problem's scores; Yes writes them.
    prompts.clear();
    prompts.answer(MsgBoxAnswer::Yes);
    prompts.answerFile(replicationPath);
    results()->RestartButton->click();
    Settle();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].prompt, "The data have not been saved in a file.  Do you wish to save the data?");
    EXPECT_TRUE(prompts.allAnswersUsed());
    EXPECT_EQ(bytesOf(replicationPath), dataFileBytes(kReplication.scores));
    EXPECT_EQ(bytesOf(pilotPath), dataFileBytes(kPilot.scores));

    // The first problem reopened from the recent list, the second's file
    // being the newest entry: its own design, names, label and scores.
    form = program->startWindow;
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->recentFileActions[1]->isVisible());
    EXPECT_TRUE(form->recentFileActions[0]->text().contains("replication.dat"));
    EXPECT_TRUE(form->recentFileActions[1]->text().contains("pilot.dat"));
    prompts.clear();
    form->recentFileActions[1]->trigger();
    Settle();
    grid = program->dataEntry.dataGridWindow();
    expectGrid(grid, kPilot, kReplication);
    EXPECT_EQ(design().ScoresPerGroup, (std::vector<int>{3, 4, 2}));
    skipOutlierCheck();
    grid->DataOK->click();
    ASSERT_TRUE(grid->AnovaButton->isEnabled());
    QTest::mouseClick(grid->AnovaButton, Qt::LeftButton);
    Settle();
    EXPECT_TRUE(messageBoxes().isEmpty());
    expectTable(results(), kPilot);
    walkTukey(kPilot);
    results()->InfoButton->click();
    expectGroupInfo(results(), kPilot);
    walkGraph(kPilot, false);
}
