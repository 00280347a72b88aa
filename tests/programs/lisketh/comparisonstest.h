#pragma once
// A Lisketh run carried to the comparisons set-up: the design answered,
// the scores typed into the grid and checked, and "Set up Comparisons"
// clicked; then the set-up window driven as the user drives it.

#include "tests/programs/lisketh/liskethtest.h"

#include "programs/lisketh/comparisons/comparisonsetupwindow.h"
#include "programs/lisketh/comparisons/comparisontablewindow.h"

#include <QLineEdit>
#include <QRadioButton>

class LiskethComparisonsTest : public LiskethTest {
protected:
    // The set-up window for the groups of `sizes` (treatments of sizes[0]
    // subjects when `repeated`) holding `scores` in grid order, labelled
    // when `names` are given.
    lisketh::ComparisonSetupWindow* setUp(bool repeated, const QList<int>& sizes, const QList<double>& scores,
                                          const QStringList& names = {})
    {
        const bool equal = std::all_of(sizes.begin(), sizes.end(), [&](int n) { return n == sizes[0]; });
        DataGridWindow* grid = openGrid(repeated, sizes, equal, names);
        EXPECT_NE(grid, nullptr);
        if (!grid)
            return nullptr;
        skipOutlierCheck();
        for (double x : scores)
            typeKeys(grid, QString::number(x) + QLatin1Char('\r'));
        grid->DataOK->click();
        EXPECT_TRUE(grid->AnovaButton->isEnabled());
        grid->AnovaButton->click();
        startwindowdriver::Settle();
        return setupWindow();
    }
    // The set-up window as the coefficients-only road opens it, for
    // independent groups of `sizes`; the preference is set on the way
    // (kept from an earlier run of the test, it stays set).
    lisketh::ComparisonSetupWindow* setUpCoefficientsOnly(const QList<int>& sizes)
    {
        start();
        if (!form->coefficientsOnlyAction->isChecked())
            form->coefficientsOnlyAction->trigger();
        const bool equal = std::all_of(sizes.begin(), sizes.end(), [&](int n) { return n == sizes[0]; });
        answerDesign(false, sizes, equal);
        click(form->proceedButton);
        startwindowdriver::Settle();
        return setupWindow();
    }
    // The coefficients of every trend component over `groups` independent
    // groups of `size`, at the abscissa values 1 to `groups`, displayed
    // through the coefficients-only road: the table window, or none.
    lisketh::ComparisonTableWindow* showTrendCoefficients(int groups, int size)
    {
        QStringList abscissas;
        for (int i = 1; i <= groups; ++i)
            abscissas << QString::number(i);
        return showTrendCoefficientsAt(abscissas, size);
    }
    // The same at the abscissa values typed as `abscissas`, one group
    // each.
    lisketh::ComparisonTableWindow* showTrendCoefficientsAt(const QStringList& abscissas, int size)
    {
        lisketh::ComparisonSetupWindow* w = setUpCoefficientsOnly(QList<int>(abscissas.size(), size));
        EXPECT_NE(w, nullptr);
        if (!w)
            return nullptr;
        chooseAllComponents(w);
        prompts.answer(MsgBoxAnswer::OK);
        enter(w, abscissas);
        w->DisplayButton->click();
        startwindowdriver::Settle();
        return tableWindow();
    }
    // Return to Grid from the set-up window: the window unloaded and the
    // grid shown; the grid, or none.
    DataGridWindow* returnToGrid(lisketh::ComparisonSetupWindow* w)
    {
        w->ReturnButton->click();
        startwindowdriver::Settle();
        EXPECT_EQ(setupWindow(), nullptr);
        DataGridWindow* grid = program->dataEntry.dataGridWindow();
        EXPECT_TRUE(grid && grid->isVisible());
        return grid;
    }
    lisketh::ComparisonSetupWindow* setupWindow()
    {
        return program->shell.windows.find<lisketh::ComparisonSetupWindow>();
    }
    lisketh::ComparisonTableWindow* tableWindow()
    {
        return program->shell.windows.find<lisketh::ComparisonTableWindow>();
    }
    // Inter-group comparisons: the count typed and accepted.
    static void chooseComparisons(lisketh::ComparisonSetupWindow* w, int count)
    {
        w->typeOptions[1]->click();
        w->countBox->setText(QString::number(count));
        w->OKButton->click();
    }
    // Trend tests of every component.
    static void chooseAllComponents(lisketh::ComparisonSetupWindow* w)
    {
        w->typeOptions[0]->click();
        w->typeOptions[1]->click();
    }
    // One value per group typed and Next pressed, then the check.
    static void enter(lisketh::ComparisonSetupWindow* w, const QStringList& values)
    {
        for (const QString& v : values) {
            w->valueBox->setText(v);
            w->NextButton->click();
        }
        w->NextButton->click();
    }
    // One typed comparison accepted (its "Valid Coefficients!" answered)
    // and computed: the comparison table window, or none.
    lisketh::ComparisonTableWindow* computeOneComparison(lisketh::ComparisonSetupWindow* w,
                                                         const QStringList& coefficients)
    {
        chooseComparisons(w, 1);
        prompts.answer(MsgBoxAnswer::OK);
        enter(w, coefficients);
        w->ComputeButton->click();
        startwindowdriver::Settle();
        return tableWindow();
    }
    // The table window's grid, row by row, each row's cells joined by "|".
    static QStringList gridRows(const FlexGrid* grid)
    {
        QStringList rows;
        for (int r = 0; r < grid->Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->Cols(); ++c)
                cells << grid->TextMatrix(r, c);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
};

// Three groups of three: 1 2 3 | 4 5 6 | 8 9 10, means 2, 5 and 9 about
// the grand mean 48/9; SS between 3 (11.11 + .11 + 13.44) = 74 on 2 df,
// SS within 3 x 2 = 6 on 6 df (MS 1), total 80 on 8 df.
inline const QList<double> kThreeByThree{1, 2, 3, 4, 5, 6, 8, 9, 10};
