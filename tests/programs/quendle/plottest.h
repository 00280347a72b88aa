#pragma once
// Quendle's plot window as the user reaches it: the design answered, every
// score typed into the grid and accepted, then the grid's graphs command.
// Expected means are summed here from the scores as typed, row by row in
// grid order, never through the program's engine.

#include "tests/programs/quendle/quendletest.h"

#include "tests/support/imagecolours.h"
#include "tests/support/whenshown.h"

#include "common/plot/yaxismodedialog.h"
#include "common/plot/plotwindow.h"
#include "common/plot/pairselectiondialog.h"
#include "platform/chartcontrol.h"

#include <QListWidget>
#include <QRadioButton>

#include <functional>
#include <optional>
#include <utility>

class QuendlePlotTest : public QuendleTest {
protected:
    // The colours of the first two curves and the group means' markers, and
    // the group means' line.
    static inline const QColor kRed{255, 0, 0};
    static inline const QColor kBlue{0, 0, 255};
    static inline const QColor kWhite{255, 255, 255};

    // A score for grid row r: irregular, so that no two cells share a mean.
    static double ScoreOfRow(int r) { return 3 + (r * 37) % 19 + 0.25 * (r % 4); }

    // The design opened, the scores typed (ScoreOfRow, or `score` for
    // every row when given) and accepted.
    DataGridWindow* enter(const QuendleDesign& d, std::optional<double> score = std::nullopt)
    {
        design_ = d;
        rows_ = GridOrderOf(d);
        grid = openGrid(d);
        if (!grid)
            return nullptr;
        skipOutlierCheck();
        scores_.clear();
        for (int r = 0; r < rows_.size(); ++r)
            scores_ << (score ? *score : ScoreOfRow(r));
        for (double x : scores_)
            typeKeys(grid, QString::number(x) + QLatin1Char('\r'));
        grid->DataOK->click();
        return grid;
    }
    template <class T>
    void whenShown(std::function<void(T*)> act)
    {
        WhenShown<T>([this] { return program->shell.windows.find<T>(); }, std::move(act), &timers_);
    }
    // The graphs command; with three between factors the pair list rows
    // chosen and, for more than one pair, the y-axis method (1 to 3).
    PlotWindow* showPlot(QList<int> chosenRows = {}, int method = 1)
    {
        if (!chosenRows.isEmpty()) {
            whenShown<PairSelectionDialog>([chosenRows](PairSelectionDialog* dialog) {
                for (int row : chosenRows)
                    dialog->choiceList->item(row)->setSelected(true);
                dialog->OKButton->click();
            });
            if (chosenRows.size() > 1 || chosenRows.contains(0))
                whenShown<YAxisModeDialog>([method](YAxisModeDialog* dialog) {
                    dialog->rangeMethodOptions[size_t(method - 1)]->click();
                    dialog->GraphButton->click();
                });
        }
        QTest::mouseClick(grid->Graphs, Qt::LeftButton);
        startwindowdriver::Settle();
        return program->shell.windows.find<PlotWindow>();
    }

    // The mean of every typed score whose levels match the given (factor,
    // level) conditions.
    double meanOf(std::initializer_list<std::pair<int, int>> where) const
    {
        return MeanOfRows(rows_, [this](int r) { return scores_[r]; }, where);
    }

    // The chart shows, at row i and column j, the mean of level i of
    // `abscissa` and level j of `curve`.
    void expectPairMeans(PlotWindow* plot, int abscissa, int curve)
    {
        SCOPED_TRACE(testing::Message() << "abscissa " << abscissa << ", curve " << curve);
        const int k = design_.levels[abscissa - 1];
        const int m = design_.levels[curve - 1];
        ASSERT_EQ(plot->plotChart->rowCount(), k);
        ASSERT_EQ(plot->plotChart->columnCount(), m);
        for (int i = 1; i <= k; ++i)
            for (int j = 1; j <= m; ++j)
                EXPECT_NEAR(plot->plotChart->data(i, j), meanOf({{abscissa, i}, {curve, j}}), 1e-12)
                    << "row " << i << " column " << j;
    }

    DataGridWindow* grid = nullptr;
    QuendleDesign design_;
    QList<GridRowLevels> rows_;
    QList<double> scores_;
    QObject timers_;
};
