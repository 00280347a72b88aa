#pragma once
// The ways between Tesselin's windows: those of the shared windows (the data
// grid, the analysis windows, the plots) and Tesselin's own to its
// transformations and scale values. TesselinWiring implements every one.

#include "common/dataentry/dataentrynavigator.h"
#include "common/plot/plotnavigator.h"
#include "common/results/resultsnavigator.h"
#include "common/shell/startnavigator.h"

namespace tesselin {

class TesselinNavigator : public StartNavigator,
                          public DataEntryNavigator,
                          public ResultsNavigator,
                          public PlotNavigator {
public:
    // The grid and the analysis windows go to the same start window, the
    // start and the analysis windows to the same data entry grid.
    using ResultsNavigator::showStartWindow;
    using ResultsNavigator::showDataEntry;

    // The scale values window, in the mode ShowCoefficients chose.
    virtual void showScaleValues() = 0;
    // The coefficient entry, shown modally; CoefficientEntryCancelled tells
    // how it ended.
    virtual void enterCoefficients() = 0;
    // The Kelvorn (polynomial) and MONANOVA (monotone) transformation
    // windows, and the graph of the transformation in force.
    virtual void showKelvorn() = 0;
    virtual void showMonanova() = 0;
    virtual void showKelvornGraph() = 0;
    // The polynomial transformation of the current data from degree 1; it
    // runs the engine itself.
    virtual void runPolynomialTransformation() = 0;
};

}  // namespace tesselin
