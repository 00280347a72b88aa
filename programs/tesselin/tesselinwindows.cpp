#include "programs/tesselin/tesselinwindows.h"

#include "common/problem/factornames.h"
#include "programs/tesselin/engine/workingcells.h"

namespace tesselin {

EngineState DesignAfterAnalysis(const EngineState& step)
{
    EngineState whole = WholeProblem(step);
    RestoreFactorNames(whole.design);
    whole.analysis.StepLabel = whole.design.BaseProblemLabel;
    return whole;
}

}  // namespace tesselin
