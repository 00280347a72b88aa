#include "programs/tesselin/tesselinwindows.h"

#include "common/problem/factornames.h"
#include "programs/tesselin/engine/workingcells.h"

namespace tesselin {

void RestoreDesignAfterAnalysis(EngineState& engine)
{
    engine = WholeProblem(engine);
    RestoreFactorNames(engine.design);
    engine.analysis.StepLabel = engine.design.BaseProblemLabel;
}

}  // namespace tesselin
