#pragma once
// A Darrowin run carried to its results window: the design answered, the
// scores typed into the grid, checked and calculated.

#include "tests/programs/darrowin/darrowintest.h"

#include "programs/darrowin/results/darrowinresultswindow.h"

#include <algorithm>

class DarrowinResultsTest : public DarrowinTest {
protected:
    // Types `scores` into a grid for groups of `sizes`, checks them and
    // clicks Calculate.
    DataGridWindow* calculate(const QList<int>& sizes, const QList<double>& scores, const QStringList& names = {})
    {
        QStringList texts;
        for (double x : scores)
            texts << QString::number(x);
        return calculate(sizes, texts, names);
    }
    // The same with the scores typed as written in `texts`.
    DataGridWindow* calculate(const QList<int>& sizes, const QStringList& texts, const QStringList& names = {})
    {
        const bool equal = std::all_of(sizes.begin(), sizes.end(), [&](int n) { return n == sizes[0]; });
        DataGridWindow* grid = openGrid(sizes, equal, names);
        EXPECT_NE(grid, nullptr);
        if (!grid)
            return nullptr;
        skipOutlierCheck();
        for (const QString& text : texts)
            typeKeys(grid, text + QLatin1Char('\r'));
        grid->DataOK->click();
        EXPECT_TRUE(grid->AnovaButton->isEnabled());
        QTest::mouseClick(grid->AnovaButton, Qt::LeftButton);
        startwindowdriver::Settle();
        return grid;
    }
    darrowin::DarrowinResultsWindow* results() { return program->shell.windows.find<darrowin::DarrowinResultsWindow>(); }
};

