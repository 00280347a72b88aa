#pragma once
// The two-way plots the way a user reaches them: the design and scores
// typed into the start window and the grid, Data OK, the analysis chosen,
// then "Show Two-Way &Plots..." in the grid.
//
// Expected means are worked out here from the scores as typed, by summing
// the grid rows of each cell (factor 1 cycling fastest), not through the
// program's cell arrays.

#include "tests/programs/tesselin/tesselintest.h"
#include "tests/support/gridmeans.h"
#include "tests/support/imagecolours.h"
#include "tests/support/whenshown.h"

#include "common/dataentry/datagridwindow.h"
#include "common/plot/yaxismodedialog.h"
#include "common/plot/plotwindow.h"
#include "common/plot/pairselectiondialog.h"
#include "platform/chartcontrol.h"
#include "programs/tesselin/designwindow.h"
#include "platform/flexgrid.h"

#include <QColor>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

namespace tesselin {

using Levels = std::vector<int>;

class TwoWayPlotsTest : public TesselinTest {
protected:
    // The problem label and design questions, the scores typed into the
    // grid and Data OK.
    void enterData(const QList<int>& levels, const QStringList& names, const std::vector<double>& scores,
                   const QString& label = QStringLiteral("Exp"))
    {
        start();
        typeInto(form->problemLabelBox, label);
        answerDesign(levels, names);
        QTest::mouseClick(form->proceedButton, Qt::LeftButton);
        settle();
        grid = program->dataEntry.dataGridWindow();
        ASSERT_NE(grid, nullptr);
        for (double score : scores) {
            QTest::keyClicks(grid->scoresGrid, QString::number(score));
            QTest::keyClick(grid->scoresGrid, Qt::Key_Return);
        }
        QTest::mouseClick(grid->DataOK, Qt::LeftButton);
        ASSERT_TRUE(prompts.boxes().isEmpty()) << "Data OK asked something";
        scores_ = scores;
        for (int l : levels)
            levels_.push_back(l);
    }

    // The analysis chosen in the design window, opened from the grid: the
    // Subjects and Replicates factors (0 for none), the analyses and the
    // model; its Return enables the grid's plot and table buttons.
    void analyse(AnalysisChoice choice, int subjects = 0, int replicates = 0, bool multiplicative = false)
    {
        QTest::mouseClick(grid->AnovaButton, Qt::LeftButton);
        settle();
        DesignWindow* design = program->shell.windows.find<DesignWindow>();
        ASSERT_NE(design, nullptr);
        const size_t none = design->Designate.size() - 1;
        design->Designate[subjects ? size_t(subjects - 1) : none]->click();
        if (!subjects && !replicates)
            prompts.answer(MsgBoxAnswer::Yes);  // on without F ratios
        design->Designate[replicates ? size_t(replicates - 1) : none]->click();
        if (design->AnovType[size_t(choice) - 1]->isVisible())
            design->AnovType[size_t(choice) - 1]->click();
        design->Model[multiplicative ? 1 : 0]->click();
        if (multiplicative)
            design->Coefftype[0]->click();
        design->CancelButton->click();
        settle();
        // Without an error term the analysis runs with no F ratios, as one
        // group.
        ASSERT_EQ(program->engine.analysis.AnalysisChoice,
                  subjects || replicates ? choice : AnalysisChoice::None);
        ASSERT_TRUE(grid->Graphs->isEnabled());
        ASSERT_TRUE(prompts.allAnswersUsed());
        prompts.clear();
    }

    // "Show Two-Way &Plots..." choosing the list rows given (none: the
    // dialog is not expected) and, for several pairs, the first y-axis mode.
    PlotWindow* showPlots(std::initializer_list<int> rows = {})
    {
        if (rows.size() > 0) {
            QList<int> chosen(rows);
            whenShown<PairSelectionDialog>([chosen](PairSelectionDialog* dialog) {
                for (int row : chosen)
                    dialog->choiceList->item(row)->setSelected(true);
                dialog->OKButton->click();
            });
            if (chosen.size() > 1 || chosen.contains(0))
                whenShown<YAxisModeDialog>([](YAxisModeDialog* dialog) { dialog->GraphButton->click(); });
        }
        QTest::mouseClick(grid->Graphs, Qt::LeftButton);
        settle();
        return program->shell.windows.find<PlotWindow>();
    }

    // The chart's data as drawn: [abscissa level][curve], both from 1.
    static double drawn(PlotWindow* plot, int a, int c) { return plot->plotChart->data(a, c); }

    void expectChartMeans(PlotWindow* plot, int abscissa, int curve, int subjectFactor = 0, int subject = 0)
    {
        ExpectChartMeans(plot, scores_, levels_, abscissa, curve, subjectFactor, subject);
    }

    DataGridWindow* grid = nullptr;
    std::vector<double> scores_;
    Levels levels_;
};

// Dose (3) x Time (4) x Light (2), all substantive, the group analysed.
std::vector<double> betweenScores();

}  // namespace tesselin
