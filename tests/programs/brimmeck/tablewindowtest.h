#pragma once
// The way to Brimmeck's ANOVA table window as the user goes: the design
// answered in the start window, the scores pasted into the grid and
// accepted, the design window opened from the grid, the kind of analysis
// and the designated factor chosen, and "Prepare Table" clicked.

#include "programs/brimmeck/table/brimmecktablewindow.h"
#include "tests/programs/brimmeck/brimmecktest.h"

#include "programs/brimmeck/design/designwindow.h"
#include "platform/flexgrid.h"
#include "tests/support/cuttexts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <vector>

// The run is shared (a virtual base), so that a journey can walk this way
// and the unequal cell sizes window's in one run.
class TableWindowTest : public virtual BrimmeckTest {
protected:
    // The scores, factor 1 fastest, accepted in a grid of `levels` (the
    // score of `imputedRow` marked as imputed by a double-click); the
    // design window opened by the grid's "Anova Design".
    brimmeck::DesignWindow* acceptScores(const QList<int>& levels, const QStringList& names,
                                  const std::vector<double>& scores, int imputedRow = -1)
    {
        DataGridWindow* grid = openGrid(levels, names);
        if (!grid)
            return nullptr;
        skipOutlierCheck();
        QString list;
        for (double s : scores)
            list += QString::number(s) + QStringLiteral("\r\n");
        QGuiApplication::clipboard()->setText(list);
        grid->PasteItem->trigger();
        if (imputedRow >= 0)
            clickScore(grid, imputedRow, true);
        grid->DataOK->click();
        return anovaDesignFromGrid();
    }
    // The grid's "Anova Design" clicked: the design window it loads; none
    // while the grid is not on the screen.
    brimmeck::DesignWindow* anovaDesignFromGrid()
    {
        DataGridWindow* grid = program->dataEntry.dataGridWindow();
        if (!grid || !grid->isVisible())
            return nullptr;
        QTest::mouseClick(grid->AnovaButton, Qt::LeftButton);
        startwindowdriver::Settle();
        return program->shell.windows.find<brimmeck::DesignWindow>();
    }
    // The kind (0 independent groups, 1 repeated measures) and the
    // designated factor (from 1) chosen, and "Prepare Table" clicked.
    brimmeck::BrimmeckTableWindow* prepareTable(brimmeck::DesignWindow* design, int kind, int designated)
    {
        design->AnovType[size_t(kind)]->click();
        design->Designate[size_t(designated - 1)]->click();
        QTest::mouseClick(design->Calculate, Qt::LeftButton);
        startwindowdriver::Settle();
        return program->shell.windows.find<brimmeck::BrimmeckTableWindow>();
    }
    // The grid row whose source reads `source` (blanks around it ignored).
    static int rowOf(brimmeck::BrimmeckTableWindow* table, const QString& source)
    {
        for (int r = 1; r < table->tableGrid->Rows(); ++r)
            if (table->tableGrid->TextMatrix(r, 0).trimmed() == source)
                return r;
        return -1;
    }
    static QString cell(brimmeck::BrimmeckTableWindow* table, int row, int column)
    {
        return table->tableGrid->TextMatrix(row, column);
    }
    static double value(brimmeck::BrimmeckTableWindow* table, int row, int column)
    {
        return cell(table, row, column).trimmed().toDouble();
    }
    // Clicks (or double-clicks) a cell of the table grid as the user does;
    // `row` counts the heading row as 0, as the grid does.
    static void clickCell(brimmeck::BrimmeckTableWindow* table, int row, int column, bool twice = false)
    {
        FlexGrid* g = table->tableGrid;
        const QModelIndex index = g->model()->index(row - g->FixedRows(), column);
        g->scrollTo(index);
        const QPoint at = g->visualRect(index).center();
        if (twice)
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
    }
    static QString clipboardText() { return QGuiApplication::clipboard()->text(); }
    // What of the legend the window does not show: lines wider than the
    // legend, a legend reaching past the window's inner area, or its text
    // within two pixels of the area's right edge.
    static QStringList LegendCut(const brimmeck::BrimmeckTableWindow* table)
    {
        const QLabel& legend = *table->legendLabel;
        const QWidget& area = *table->centralWidget();
        QStringList cut;
        if (cuttexts::labelCut(legend))
            cut << QStringLiteral("lines wider than the legend");
        if (!area.rect().contains(legend.geometry()))
            cut << QStringLiteral("legend past the window");
        const QRect text = cuttexts::mapped(&legend, cuttexts::shownTextRect(legend), area);
        if (area.width() - 1 - text.right() <= 2)
            cut << QStringLiteral("text at the window's right edge");
        return cut;
    }
};

namespace tablereference {

// Factor names of 36 and of 49 characters, each beginning with a letter of
// its own.
inline const QStringList kNamesOf36{"Anxiety rating before first training", "Block of trials in the morning tests",
                                    "Replicate observers scoring each rat"};
inline const QStringList kNamesOf49{"Anxiety ratings before the first training session",
                                    "Blocks of trials within the morning test sessions",
                                    "Replicate observers scoring every videotaped rats"};

// The characters of 12-point Courier New that a line of Word's Letter page
// holds between its margins of an inch: 6.5 inches are 468 points, and a
// character is 1229/2048 of the font's size wide (the font's advance in
// its units per em), 7.2012 points; 64 characters take 460.9 points and
// 65 take 468.1.
inline constexpr int kWordLineOfCourier = 64;

// Upper tail of the central F by its closed forms (Abramowitz and Stegun
// 26.6.4, 26.6.5, 26.6.8): n even, m even, or m = n = 1.
inline double exactFTail(double f, int m, int n)
{
    if (m == 1 && n == 1)
        return 1 - 2 / M_PI * std::atan(std::sqrt(f));
    if (n % 2 == 0) {
        const double x = m * f / (m * f + n);  // P(F > f) = 1 - I_x(m/2, n/2)
        double term = std::pow(x, m / 2.0), sum = term;
        for (int k = 1; k < n / 2; ++k) {
            term *= (m / 2.0 + k - 1) / k * (1 - x);
            sum += term;
        }
        return 1 - sum;
    }
    const double x = n / (m * f + n);
    double term = std::pow(x, n / 2.0), sum = term;
    for (int k = 1; k < m / 2; ++k) {
        term *= (n / 2.0 + k - 1) / k * (1 - x);
        sum += term;
    }
    return sum;
}

// A crossed design's scores, factor 1 fastest, and the sums of squares of
// its effects worked from deviations of the marginal means: the effect of
// a set of factors at a score is the alternating sum of the marginal means
// of all its subsets (the grand mean for the empty set), and its sum of
// squares is the sum of the squared effects over the scores.
struct Crossed {
    std::vector<int> levels;
    std::vector<double> scores;

    std::vector<int> levelsOf(size_t i) const
    {
        std::vector<int> at;
        for (int l : levels) {
            at.push_back(int(i % size_t(l)));
            i /= size_t(l);
        }
        return at;
    }
    double mean(unsigned factors, const std::vector<int>& at) const
    {
        double sum = 0;
        int count = 0;
        for (size_t i = 0; i < scores.size(); ++i) {
            const std::vector<int> l = levelsOf(i);
            bool same = true;
            for (size_t f = 0; f < levels.size(); ++f)
                if ((factors >> f & 1) && l[f] != at[f])
                    same = false;
            if (same) {
                sum += scores[i];
                ++count;
            }
        }
        return sum / count;
    }
    double effectSS(unsigned factors) const
    {
        double ss = 0;
        for (size_t i = 0; i < scores.size(); ++i) {
            const std::vector<int> at = levelsOf(i);
            double effect = 0;
            for (unsigned sub = factors;; sub = (sub - 1) & factors) {
                const int sign = (std::popcount(factors) - std::popcount(sub)) % 2 ? -1 : 1;
                effect += sign * mean(sub, at);
                if (sub == 0)
                    break;
            }
            ss += effect * effect;
        }
        return ss;
    }
    // The scores' deviations from the means of the cells of `factors`.
    double withinSS(unsigned factors) const
    {
        double ss = 0;
        for (size_t i = 0; i < scores.size(); ++i) {
            const double d = scores[i] - mean(factors, levelsOf(i));
            ss += d * d;
        }
        return ss;
    }
};

// Scores of a 2 x 3 x 2 design, factor 1 fastest. Worked from deviations
// of marginal means: SS of factor 1 21.333, factor 2 32.167, their
// interaction 2.167, within the cells of both 14 (df 6), total 69.667.
inline const std::vector<double> kScores{3, 5, 4, 8, 6, 9, 5, 6, 7, 9, 8, 12};
inline const Crossed kDesign{{2, 3, 2}, kScores};

// Three subjects score every cell of A x B, factor 1 fastest (a1b1 a2b1
// a1b2 a2b2): S1 3 5 6 9, S2 4 6 8 12, S3 2 5 7 10. Worked by hand: the
// subjects' a2 - a1 totals are 5, 6, 6, so SS(A) = 17^2 / 12 = 24.083.
// Subjects repeated: SS(SxA) = (25 + 36 + 36 - 17^2 / 3) / 4 = 1/6 on 2 df,
// F 289. Subjects as replicates: the cells about their means give within
// SS 2 + 2/3 + 2 + 14/3 = 28/3 on 8 df, F 20.64.
inline const std::vector<double> kSubjectScores{3, 5, 6, 9, 4, 6, 8, 12, 2, 5, 7, 10};

}  // namespace tablereference
