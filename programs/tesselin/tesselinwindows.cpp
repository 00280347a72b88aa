#include "programs/tesselin/tesselinwindows.h"

#include "programs/tesselin/engine/workingcells.h"

void RestoreDesignAfterAnalysis(EngineState& engine)
{
    RestoreSubjectsFactor(engine);
    Design& d = engine.design;
    if (d.NamesShortened) {
        for (int f = 1; f <= d.NumFactors; ++f)
            d.FactorNames[size_t(f)] = d.FullFactorNames[size_t(f)];
        d.NamesShortened = false;
    }
    engine.analysis.StepLabel = d.BaseProblemLabel;
}
