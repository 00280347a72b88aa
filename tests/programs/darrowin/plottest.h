#pragma once
// Darrowin's group-means plot reached through the program's own wiring:
// the scores typed and accepted, Calculate, then Show Graph; with the
// four groups' means, standard errors and critical values of t worked
// outside the program.

#include "tests/programs/darrowin/resultstest.h"

#include "common/plot/plotwindow.h"
#include "platform/chartcontrol.h"

#include <QColor>

#include <cmath>

inline const QColor kPlotRed(255, 0, 0);
inline const QColor kPlotGreen(0, 255, 0);
inline const QColor kPlotBlack(0, 0, 0);

// Four groups whose means are 4.5, 7, 2 and 9.5, with standard errors
// sd / sqrt(n) of sqrt(5/3)/2, sqrt(2.5/5), 1/sqrt(3) and sqrt(5/3)/2.
inline const QList<int> kPlotSizes{4, 5, 3, 4};
inline const QList<double> kPlotScores{3, 5, 4, 6, 7, 8, 6, 9, 5, 2, 3, 1, 10, 8, 9, 11};
inline const double kPlotMeans[] = {4.5, 7, 2, 9.5};
inline const double kPlotErrors[] = {std::sqrt(5.0 / 3) / 2, std::sqrt(0.5), 1 / std::sqrt(3.0),
                                     std::sqrt(5.0 / 3) / 2};
// Two-tailed critical values of t on n - 1 df = 3, 4, 2, 3 (R: qt(.975, df),
// qt(.995, df)); mpmath at 30 digits agrees to 1e-9: the root t of
// 1 - betainc(df/2, 1/2, 0, df/(df + t^2), regularized=True)/2 = .975
// (.995) gives 3.1824463053, 2.7764451052, 4.3026527297 and 5.8409093097,
// 4.6040948713, 9.9248432009.
inline const double kPlotT95[] = {3.182446305284263, 2.776445105197799, 4.302652729911275, 3.182446305284263};
inline const double kPlotT99[] = {5.840909309733355, 4.604094871415897, 9.924843200918278, 5.840909309733355};

class DarrowinPlotTest : public DarrowinResultsTest {
protected:
    // The scores typed and accepted, Calculate, then Show Graph.
    PlotWindow* plot(const QList<int>& sizes = kPlotSizes, const QList<double>& scores = kPlotScores,
                  const QStringList& names = {})
    {
        calculate(sizes, scores, names);
        table = results();
        if (!table)
            return nullptr;
        QTest::mouseClick(table->GraphButton, Qt::LeftButton);
        startwindowdriver::Settle();
        return grapher();
    }
    PlotWindow* grapher() { return program->shell.windows.find<PlotWindow>(); }
    // The limits on show against mean -+ t sd / sqrt(n); the program's t
    // comes from a table of three decimals.
    static void expectLimits(PlotWindow* window, const double (&t)[4])
    {
        ASSERT_EQ(window->plotChart->columnCount(), 3);
        for (int j = 1; j <= 4; ++j) {
            const double half = t[j - 1] * kPlotErrors[j - 1];
            const double tolerance = 0.0006 * kPlotErrors[j - 1];
            EXPECT_NEAR(window->plotChart->data(j, 2), kPlotMeans[j - 1] + half, tolerance) << "group " << j;
            EXPECT_NEAR(window->plotChart->data(j, 3), kPlotMeans[j - 1] - half, tolerance) << "group " << j;
        }
    }

    darrowin::DarrowinResultsWindow* table = nullptr;
};

