// Tesselin's navigator: each way between windows to the window that
// Tesselin has for it.

#include "programs/tesselin/tesselinprogram.h"

#include "common/dataentry/datagridwindow.h"
#include "common/plot/plotwindow.h"
#include "common/plot/twowaycommands.h"
#include "common/shell/recentfiles.h"
#include "programs/tesselin/tesselinstartwindow.h"
#include "programs/tesselin/designwindow.h"
#include "programs/tesselin/tesselintablewindow.h"
#include "programs/tesselin/scalevalueswindow.h"
#include "programs/tesselin/coefficiententrywindow.h"
#include "programs/tesselin/kelvornwindow.h"
#include "programs/tesselin/transformationgraphwindow.h"
#include "programs/tesselin/monanovawindow.h"
#include "programs/tesselin/polynomialrun.h"

#include <QPushButton>

namespace tesselin {

void TesselinWiring::showStartWindow()
{
    program_.showStartWindow();
}

// Back at the grid the scores in force are the grid's own: a
// transformation toward additivity lives in the windows that run it, and
// its return has put the original scores back. Its flags go with it, so
// that the grid's tables and plots name raw means as such and offer the x
// axis's options, as their printouts and Word copies do.
void TesselinWiring::showDataEntry()
{
    TransformationState& t = program_.engine.transform;
    t.KelvornActive = false;
    t.MonanovaActive = false;
    t.PolynomialDegree = 0;
    program_.dataEntry.show();
}

void TesselinWiring::showDesignWindow()
{
    ShowDesignWindow(program_);
}

void TesselinWiring::showAnalysisDesign()
{
    ShowDesignWindow(program_);
}

void TesselinWiring::resetAnalysisDesign()
{
    ResetDesignSpecification(program_);
}

void TesselinWiring::showPlots()
{
    const DataEntryState& state = program_.dataEntry.state;
    program_.step = program_.engine;
    ShowTwoWayPlotsFromGrid(program_.plots, program_.dataEntry.dataGridWindow(), state.SmallestScore,
                            state.LargestScore);
}

void TesselinWiring::showTables()
{
    program_.step = program_.engine;
    ShowTwoWayTablesFromGrid(program_.plots, program_.dataEntry.dataGridWindow());
}

// The pairs or sources chosen before belong to the scores replaced.
void TesselinWiring::scoresAccepted()
{
    program_.analysisWindows.SelectedItems = {QString()};
}

RecentFile TesselinWiring::currentDesignRecord() const
{
    return CurrentDesignRecord(program_.engine);
}

void TesselinWiring::enableGridResults()
{
    if (DataGridWindow* grid = program_.dataEntry.dataGridWindow()) {
        grid->Graphs->setEnabled(true);
        grid->Tables->setEnabled(true);
    }
}

void TesselinWiring::rewriteGridScores(const QStringList& texts, const std::vector<double>& values)
{
    if (DataGridWindow* grid = program_.dataEntry.dataGridWindow())
        grid->setWorkingScores(texts, values);
}

void TesselinWiring::showTwoWayPlot()
{
    program_.plots.OpenedFromGrid = false;
    ShowTwoWayPlot(program_.plots);
}

void TesselinWiring::showTableWindow()
{
    if (TesselinTableWindow* table = program_.shell.windows.find<TesselinTableWindow>())
        table->show();
}

void TesselinWiring::showMonotoneWindow()
{
    ShowMonanovaWindow(program_);
}

void TesselinWiring::showScaleValues()
{
    ShowScaleValuesWindow(program_.analysisWindows);
}

void TesselinWiring::enterCoefficients()
{
    EnterCoefficients(program_.analysisWindows);
}

void TesselinWiring::showKelvorn()
{
    ShowKelvornWindow(program_);
}

void TesselinWiring::showMonanova()
{
    ShowMonanovaWindow(program_);
}

// The graph's Return shows the window of the transformation in force again.
void TesselinWiring::showKelvornGraph()
{
    const EngineState& engine = program_.step;
    if (engine.transform.KelvornActive)
        ShowTransformationGraphWindow(program_.shell, *this, PolynomialGraphContent(engine));
    else
        ShowTransformationGraphWindow(program_.shell, *this, MonotoneGraphContent(engine));
}

void TesselinWiring::runPolynomialTransformation()
{
    RunPolynomialRun(program_.analysisWindows);
}

}  // namespace tesselin
