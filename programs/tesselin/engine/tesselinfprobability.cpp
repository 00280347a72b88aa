/*
 * Puts a question to the user in front of the shared F tail function when the ratio or its degrees
 * of freedom are unusable.
 */
#include "programs/tesselin/engine/tesselinfprobability.h"

#include "common/problem/zerofquestion.h"
#include "common/stats/fprobability.h"
#include "platform/busypointer.h"
#include "platform/prompter.h"

#include <cmath>

namespace tesselin {

namespace {

// Yes: go on with p = 1. No: the analysis is to stop.
bool userIgnoresZeroF()
{
    const int answer = AskZeroFQuestion();
    busyPointer().showBusy();
    return answer == MsgBoxAnswer::Yes;
}

}  // namespace

double FProbability(double df1, double df2, double& f, bool& abortAnalysis)
{
    int d1 = int(std::nearbyint(df1));
    int d2 = int(std::nearbyint(df2));
    // The rounded values are tested as well: a df1 of 0.4 passes the product test but rounds to 0.
    if (df1 * df2 * f == 0.0 || d1 <= 0 || d2 <= 0) {
        if (userIgnoresZeroF())
            return 1.0;
        abortAnalysis = true;
        return 0.0;
    }
    return stats::FUpperTail(d1, d2, f);
}

}  // namespace tesselin
