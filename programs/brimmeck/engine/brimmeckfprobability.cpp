/*
 * Screens out the cases that have no usable F tail, asking the user about a zero product, before
 * handing over to the shared approximation.
 */
#include "programs/brimmeck/engine/brimmeckfprobability.h"

#include "common/problem/zerofquestion.h"
#include "common/stats/fprobability.h"

#include "platform/prompter.h"

#include <cmath>

namespace brimmeck {

double FProbability(double df1, double df2, double& f, const FProbabilityContext& context)
{
    const int d1 = int(std::nearbyint(df1));
    const int d2 = int(std::nearbyint(df2));
    // Tests the unrounded values: df1 = 0.4 raises no question, but rounds to 0 and gives 1 below.
    if (df1 * df2 * f == 0.0 && !context.AttritionTestMode) {
        const int answer = AskZeroFQuestion(context.UnequalCellSizeMode
                                                ? QStringLiteral("the Unequal Cell Size Window")
                                                : QStringLiteral("Data Entry Grid"));
        if (context.LastAnswer)
            *context.LastAnswer = answer;
        if (answer == MsgBoxAnswer::Yes)
            return 1.0;
        if (context.ReturnToEntryRequested)
            *context.ReturnToEntryRequested = true;
        // This 0 is not a probability; callers must look at the request flag.
        return 0.0;
    }
    if (d1 <= 0 || d2 <= 0)
        return 1.0;
    return stats::FUpperTail(d1, d2, f);
}

}  // namespace brimmeck
