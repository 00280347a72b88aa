// A transformation toward additivity run and left: back in the design
// window and then in the grid, the original scores are in force again, and
// the grid's tables and plots name them as raw means, with the plot's
// X-Axis Options menu back.
//
// Alpha (3) x Beta (3) x Rep (2); the scores are exp(a + b) plus a small
// replicate offset, so that either transformation has an interaction to
// reduce. The expected raw cell means are worked from the typed scores,
// not by the program.

#include "tests/programs/tesselin/twowayplotstest.h"

#include "common/plot/plotwindow.h"
#include "common/results/cellmeanswindow.h"
#include "programs/tesselin/kelvornwindow.h"
#include "programs/tesselin/monanovawindow.h"
#include "programs/tesselin/tesselintablewindow.h"
#include "programs/tesselin/engine/state.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include <cmath>

using namespace tesselin;

namespace {

std::vector<double> exponentialScores()
{
    const double a[] = {0, 0.7, 1.6};
    const double b[] = {0, 0.4, 1.3};
    std::vector<double> scores;
    for (int r = 0; r < 2; ++r)
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                scores.push_back(std::round(100 * std::exp(a[i] + b[j])) / 100 + 0.5 * r);
    return scores;
}

enum class Transformation { Monanova, Kelvorn };

class TransformedCaptionsTest : public TwoWayPlotsTest, public ::testing::WithParamInterface<Transformation> {
protected:
    // The design window from the grid: no Subjects factor, Rep the
    // replicates, the group, the additive model and the transformation,
    // applied.
    DesignWindow* chooseTransformation(Transformation t)
    {
        QTest::mouseClick(grid->AnovaButton, Qt::LeftButton);
        settle();
        DesignWindow* design = program->shell.windows.find<DesignWindow>();
        EXPECT_NE(design, nullptr);
        if (!design)
            return nullptr;
        design->Designate[6]->click();
        design->Designate[2]->click();
        design->AnovType[2]->click();
        design->Model[0]->click();
        design->Residual[t == Transformation::Monanova ? 1 : 0]->click();
        EXPECT_TRUE(design->CancelButton->isHidden());
        design->TransformationButton->click();
        settle();
        return design;
    }

    // The transformation run to its table, then its window's button back to
    // the design window, which puts the original scores back.
    void runAndReturn(Transformation t)
    {
        if (t == Transformation::Monanova) {
            MonanovaWindow* m = program->shell.windows.find<MonanovaWindow>();
            ASSERT_NE(m, nullptr);
            prompts.answer(MsgBoxAnswer::OK);
            m->CalculateButton->click();
            settle();
            ASSERT_TRUE(program->step.transform.MonanovaActive);
            m->CancelButton->click();
        } else {
            KelvornWindow* k = program->shell.windows.find<KelvornWindow>();
            ASSERT_NE(k, nullptr);
            k->Criterion[2]->click();
            k->CriterionValue->clear();
            typeInto(k->CriterionValue, QStringLiteral("2"));
            k->View[1]->click();
            prompts.answer(MsgBoxAnswer::OK);
            k->ReturnButton->click();
            settle();
            TesselinTableWindow* table = program->shell.windows.find<TesselinTableWindow>();
            ASSERT_NE(table, nullptr);
            ASSERT_EQ(program->step.transform.PolynomialDegree, 2);
            table->CancelButton->click();
        }
        settle();
        prompts.clear();
    }

    // Means of the typed scores of Alpha level i and Beta level j over Rep.
    double rawMean(int i, int j) const { return (scores_[size_t(3 * j + i)] + scores_[size_t(9 + 3 * j + i)]) / 2; }
};

}  // namespace

TEST_P(TransformedCaptionsTest, BackAtTheGridTablesAndPlotsNameTheRawMeans)
{
    enterData({3, 3, 2}, {"Alpha", "Beta", "Rep"}, exponentialScores(), QStringLiteral("Pilot"));
    DesignWindow* design = chooseTransformation(GetParam());
    ASSERT_NE(design, nullptr);
    runAndReturn(GetParam());
    ASSERT_TRUE(design->isVisible());
    ASSERT_TRUE(design->CancelButton->isVisible());
    design->CancelButton->click();
    settle();
    ASSERT_TRUE(grid->isVisible());
    ASSERT_TRUE(grid->Tables->isEnabled());

    // Alpha x Beta is the one pair of substantive factors: no pair is asked.
    QTest::mouseClick(grid->Tables, Qt::LeftButton);
    settle();
    CellMeansWindow* means = program->shell.windows.find<CellMeansWindow>();
    ASSERT_NE(means, nullptr);
    EXPECT_EQ(means->windowTitle(), QStringLiteral("Cell Means"));
    // Alpha along the columns, Beta down the rows: the raw means.
    ASSERT_EQ(means->columnFactorLabel->text(), QStringLiteral("Alpha"));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(means->Means->TextMatrix(j + 1, i + 1).toDouble(), rawMean(i, j), 0.006) << i << ' ' << j;
    means->CancelButton->click();
    settle();

    QTest::mouseClick(grid->Graphs, Qt::LeftButton);
    settle();
    PlotWindow* plot = program->shell.windows.find<PlotWindow>();
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->windowTitle(), QStringLiteral("Two-way Plot"));
    EXPECT_TRUE(plot->ChartTitle.startsWith(QStringLiteral("Cell Means for "))) << plot->ChartTitle.toStdString();
    EXPECT_TRUE(plot->adjustitem->menuAction()->isVisible());
    EXPECT_TRUE(plot->Cellitem->isChecked());
    EXPECT_NEAR(drawn(plot, 1, 1), rawMean(0, 0), 1e-9);
    EXPECT_NEAR(drawn(plot, 3, 3), rawMean(2, 2), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Transformations, TransformedCaptionsTest,
                         ::testing::Values(Transformation::Monanova, Transformation::Kelvorn),
                         [](const ::testing::TestParamInfo<Transformation>& info) {
                             return info.param == Transformation::Monanova ? "Monanova" : "Kelvorn";
                         });
