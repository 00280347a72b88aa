#pragma once
// The design window and its dialogs on a problem set up as the data grid
// leaves it after Data OK, without going through the grid.

#include "tests/support/qstringprint.h"

#include "tests/programs/tesselin/tesselintest.h"
#include "tests/common/results/qstringprint.h"

#include "programs/tesselin/engine/workingcells.h"
#include "common/dataentry/datagridwindow.h"
#include "platform/flexgrid.h"
#include "programs/tesselin/designwindow.h"

#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QTest>

#include <ostream>
#include <vector>

namespace tesselin {

class DesignTest : public TesselinTest {
protected:
    // Levels and names of the design, scores in grid order (factor 1
    // fastest); the problem label is the base label as the grid sets it.
    void setProblem(const std::vector<int>& levels, const QStringList& names, const std::vector<double>& scores,
                    const QString& label = {})
    {
        Design& d = design();
        d.NumFactors = int(levels.size());
        d.NumScores = 1;
        d.NamesShortened = false;
        for (int f = 1; f <= d.NumFactors; ++f) {
            d.FactorLevels[size_t(f)] = d.DesignLevels[size_t(f)] = levels[size_t(f - 1)];
            d.FactorNames[size_t(f)] = names[f - 1];
            d.FullFactorNames[size_t(f)].clear();
            d.NumScores *= levels[size_t(f - 1)];
        }
        d.DesignScoreCount = d.NumScores;
        d.ProblemLabel = label;
        program->engine.scores.Scores = scores;
        program->engine.scores.DataTransformed = false;
        FillCellsFromScores(program->engine);
    }

    // The user's way to the design window: the start window's questions
    // with the problem label, the scores typed into the grid and accepted,
    // then "&Anova Design...". `designWindow` is the design window shown.
    void enterProblem(const QString& label, const QList<int>& levels, const QStringList& names,
                      const std::vector<double>& scores)
    {
        start();
        typeInto(form->problemLabelBox, label);
        answerDesign(levels, names);
        QTest::mouseClick(form->proceedButton, Qt::LeftButton);
        settle();
        DataGridWindow* grid = program->dataEntry.dataGridWindow();
        ASSERT_NE(grid, nullptr);
        for (double score : scores) {
            QTest::keyClicks(grid->scoresGrid, QString::number(score));
            QTest::keyClick(grid->scoresGrid, Qt::Key_Return);
        }
        QTest::mouseClick(grid->DataOK, Qt::LeftButton);
        ASSERT_TRUE(grid->AnovaButton->isEnabled());
        QTest::mouseClick(grid->AnovaButton, Qt::LeftButton);
        settle();
        designWindow = program->shell.windows.find<DesignWindow>();
        ASSERT_NE(designWindow, nullptr);
        ASSERT_TRUE(designWindow->isVisible());
    }

    // Scores 1, 2, 3 ... for a design of `count` cells.
    static std::vector<double> counting(int count)
    {
        std::vector<double> scores;
        for (int i = 1; i <= count; ++i)
            scores.push_back(i);
        return scores;
    }

    DesignWindow* openDesign()
    {
        designWindow = ShowDesignWindow(*program);
        settle();
        return designWindow;
    }

    // Starts the program and opens the design window on the problem.
    DesignWindow* openOn(const std::vector<int>& levels, const QStringList& names, const std::vector<double>& scores,
                  const QString& label = {})
    {
        start();
        setProblem(levels, names, scores, label);
        return openDesign();
    }

    AnalysisSpec& analysis() { return program->engine.analysis; }

    // Starts the program with the data grid loaded on the problem and
    // hidden, as its "Anova Design..." leaves it, and opens the design
    // window; the problem is set again after the grid's loading.
    DataGridWindow* openOnBehindGrid(const std::vector<int>& levels, const QStringList& names,
                            const std::vector<double>& scores, const QString& label = {})
    {
        start();
        setProblem(levels, names, scores, label);
        DataGridWindow* grid = program->dataEntry.show();
        settle();
        grid->hide();
        setProblem(levels, names, scores, label);
        openDesign();
        return grid;
    }

    // The designation, analysis, model and residual choices after which the
    // window offers geometric means, which may shift the scores.
    void chooseMultiplicativeGroupAnalysis()
    {
        designWindow->Designate[6]->click();
        designWindow->Designate[2]->click();
        designWindow->AnovType[2]->click();
        designWindow->Model[1]->click();
        designWindow->Residual[1]->click();
    }

    DesignWindow* designWindow = nullptr;
};

}  // namespace tesselin
