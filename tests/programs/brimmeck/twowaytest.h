#pragma once
// Brimmeck's data grid with typed scores, and its two-way views driven the
// user's way: the pair selection answered, the plot and the cell means
// window opened from the grid. Expected means are summed from the scores as
// typed, row by row in grid order (factor 1 cycling fastest), not through
// the program's cell array.

#include "tests/programs/brimmeck/brimmecktest.h"
#include "tests/support/gridmeans.h"
#include "tests/support/whenshown.h"

#include "common/plot/yaxismodedialog.h"
#include "common/plot/plotwindow.h"
#include "common/plot/pairselectiondialog.h"
#include "common/results/cellmeanswindow.h"
#include "programs/brimmeck/design/nestingdialog.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <utility>
#include <vector>

using namespace brimmeck;
using startwindowdriver::Settle;

using Pairs = std::vector<std::pair<int, int>>;

// Scores of a design with `count` cells: 3 + (7 r mod 11) + r / 4 for row r,
// so that no two pairs of factors have the same means.
inline std::vector<double> scoresFor(int count)
{
    std::vector<double> scores;
    for (int r = 0; r < count; ++r)
        scores.push_back(3 + (7 * r % 11) + r / 4.0);
    return scores;
}

class TwoWayTest : public BrimmeckTest {
protected:
    // The design questions answered (the problem's label typed first where
    // one is given), the scores typed into the grid and accepted by Data
    // OK; without scores given, those of scoresFor.
    void enterData(const std::vector<int>& levels, const QStringList& names, std::vector<double> scores = {},
                   const QString& problemLabel = {})
    {
        start();
        if (!problemLabel.isEmpty())
            startwindowdriver::TypeInto(form->problemLabelBox, problemLabel);
        program->shell.preferences.OutlierCheckSetting = QStringLiteral("False");
        grid = openGrid(QList<int>(levels.begin(), levels.end()), names);
        ASSERT_NE(grid, nullptr);
        levels_ = levels;
        int count = 1;
        for (int l : levels)
            count *= l;
        scores_ = scores.empty() ? scoresFor(count) : std::move(scores);
        for (double score : scores_)
            typeKeys(grid, QString::number(score, 'g', 15) + QLatin1Char('\r'));
        QTest::mouseClick(grid->DataOK, Qt::LeftButton);
        ASSERT_TRUE(prompts.boxes().isEmpty()) << "Data OK asked something";
        ASSERT_TRUE(grid->Graphs->isEnabled());
        ASSERT_TRUE(grid->Tables->isEnabled());
    }

    // In the design window opened from the grid: independent groups with
    // `replicates` as the Replicates factor, nested, with the nesting
    // statements given chosen; then back to the grid.
    void nest(int replicates, const QStringList& statements)
    {
        QTest::mouseClick(grid->AnovaButton, Qt::LeftButton);
        Settle();
        DesignWindow* design = program->shell.windows.find<DesignWindow>();
        ASSERT_NE(design, nullptr);
        design->AnovType[0]->click();
        design->Structype[1]->click();
        design->Designate[size_t(replicates - 1)]->click();
        QTest::mouseClick(design->NestButton, Qt::LeftButton);
        Settle();
        NestingDialog* dialog = program->shell.windows.find<NestingDialog>();
        ASSERT_NE(dialog, nullptr);
        for (const QString& statement : statements) {
            const QList<QListWidgetItem*> found = dialog->choiceList->findItems(statement, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << statement.toStdString();
            found[0]->setSelected(true);
        }
        QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
        Settle();
        ASSERT_TRUE(design->isVisible());
        QTest::mouseClick(design->CancelButton, Qt::LeftButton);
        Settle();
        ASSERT_TRUE(grid->isVisible());
        ASSERT_TRUE(grid->Graphs->isEnabled());
        prompts.clear();
    }

    // Runs `act` on the window of class T once it is on the screen (the
    // modal dialogs wait for the user inside the command that shows them).
    template <class T>
    void whenShown(std::function<void(T*)> act)
    {
        WhenShown<T>([this] { return program->shell.windows.find<T>(); }, std::move(act), &timers_);
    }

    // The pair selection answered with the list rows given, its entries
    // kept in `offered`; for plots of several pairs the first y-axis mode.
    void choosePairs(QList<int> rows, bool plots, QStringList* offered = nullptr)
    {
        whenShown<PairSelectionDialog>([rows, offered](PairSelectionDialog* dialog) {
            for (int row = 0; offered && row < dialog->choiceList->count(); ++row)
                *offered << dialog->choiceList->item(row)->text();
            for (int row : rows)
                dialog->choiceList->item(row)->setSelected(true);
            if (rows.isEmpty())
                dialog->CancelButton->click();
            else
                dialog->OKButton->click();
        });
        if (plots && (rows.size() > 1 || rows.contains(0)))
            whenShown<YAxisModeDialog>([](YAxisModeDialog* dialog) { dialog->GraphButton->click(); });
    }

    PlotWindow* showGraphs()
    {
        QTest::mouseClick(grid->Graphs, Qt::LeftButton);
        Settle();
        return program->shell.windows.find<PlotWindow>();
    }
    CellMeansWindow* showTables()
    {
        QTest::mouseClick(grid->Tables, Qt::LeftButton);
        Settle();
        return program->shell.windows.find<CellMeansWindow>();
    }

    // The pair list the command left, by factor number.
    Pairs pairList() const
    {
        const AnalysisWindows& w = program->analysisWindows;
        Pairs pairs;
        for (size_t i = 1; i < w.PairFirstFactors.size(); ++i)
            pairs.emplace_back(w.PairFirstFactors[i], w.PairSecondFactors[i]);
        return pairs;
    }

    // The plot window on the pair list `pairs`, its first pair drawn with
    // the means of the typed scores; its Return brings the grid back.
    void expectPlotAndReturn(PlotWindow* plot, const Pairs& pairs)
    {
        ASSERT_NE(plot, nullptr);
        EXPECT_FALSE(grid->isVisible());
        EXPECT_EQ(pairList(), pairs);
        ExpectChartMeans(plot, scores_, levels_, pairs[0].first, pairs[0].second);
        EXPECT_EQ(plot->Nextpair->isEnabled(), pairs.size() > 1);
        QTest::mouseClick(plot->CancelButton, Qt::LeftButton);
        Settle();
        EXPECT_EQ(program->shell.windows.find<PlotWindow>(), nullptr);
        ASSERT_TRUE(grid->isVisible());
        ASSERT_TRUE(grid->Graphs->isEnabled());
    }

    // The table's cells, as shown to two decimals, against the summed
    // means: columns the levels of `columns`, rows those of `rows`.
    void expectTableMeans(CellMeansWindow* table, int columns, int rows)
    {
        const int k = levels_[size_t(columns - 1)];
        const int m = levels_[size_t(rows - 1)];
        ASSERT_EQ(table->Means->Cols(), k + 2);
        ASSERT_EQ(table->Means->Rows(), m + 2);
        for (int j = 1; j <= k; ++j)
            for (int i = 1; i <= m; ++i)
                EXPECT_NEAR(table->Means->TextMatrix(i, j).toDouble(),
                            cellMean(scores_, levels_, columns, j, rows, i), 0.005 + 1e-9)
                    << "column " << j << " row " << i;
    }

    DataGridWindow* grid = nullptr;
    std::vector<double> scores_;
    std::vector<int> levels_;
    // The owner of the timers that wait for a dialog, so that none outlives
    // the test.
    QObject timers_;
};

