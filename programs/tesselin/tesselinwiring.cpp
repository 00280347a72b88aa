// Tesselin's navigator: each way between windows to the window that
// Tesselin has for it.

#include "programs/tesselin/tesselinprogram.h"

#include "common/dataentry/form2.h"
#include "common/plot/grapher.h"
#include "common/plot/twowaycommands.h"
#include "common/shell/recentfiles.h"
#include "programs/tesselin/form1.h"
#include "programs/tesselin/form3.h"
#include "programs/tesselin/form6.h"
#include "programs/tesselin/form7.h"
#include "programs/tesselin/form8.h"
#include "programs/tesselin/kelvorn.h"
#include "programs/tesselin/kelvorngraph.h"
#include "programs/tesselin/monanova.h"
#include "programs/tesselin/polynomialrun.h"

#include <QPushButton>

namespace tesselin {

void TesselinWiring::showStartWindow()
{
    program_.showStartWindow();
}

void TesselinWiring::showDataEntry()
{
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
    ShowTwoWayPlotsFromGrid(program_.plots, program_.dataEntry.form2(), state.SmallestScore,
                            state.LargestScore);
}

void TesselinWiring::showTables()
{
    program_.step = program_.engine;
    ShowTwoWayTablesFromGrid(program_.plots, program_.dataEntry.form2());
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
    if (Form2* grid = program_.dataEntry.form2()) {
        grid->Graphs->setEnabled(true);
        grid->Tables->setEnabled(true);
    }
}

void TesselinWiring::rewriteGridScores(const QStringList& texts)
{
    if (Form2* grid = program_.dataEntry.form2())
        grid->setScoreTexts(texts);
}

void TesselinWiring::showTwoWayPlot()
{
    program_.plots.OpenedFromGrid = false;
    ShowTwoWayPlot(program_.plots);
}

void TesselinWiring::showTableWindow()
{
    if (Form6* table = program_.shell.windows.find<Form6>())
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
        ShowKelvornGraph(program_.shell, *this, PolynomialGraphContent(engine));
    else
        ShowKelvornGraph(program_.shell, *this, MonotoneGraphContent(engine));
}

void TesselinWiring::runPolynomialTransformation()
{
    RunPolynomialRun(program_.analysisWindows);
}

}  // namespace tesselin
