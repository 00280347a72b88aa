/*
 * Puts the zero-F question in front of the shared tail approximation, which gets every other F.
 */
#include "programs/quendle/engine/quendlefprobability.h"

#include "common/stats/fprobability.h"
#include "platform/busypointer.h"
#include "platform/prompter.h"

namespace quendle {

double FProbability(int df1, int df2, double& f, bool& aborted)
{
    // The test is exact, so a tiny F such as 1e-12 goes on to the approximation unasked.
    if (f == 0.0) {
        busyPointer().showDefault();
        const int answer = prompter().MsgBox(
            QStringLiteral("The F-ratio is 0, causing the P-value to be one.  Although this result can occur "
                           "by chance, the program issues a warning because the condition usually results "
                           "from a specification or input error.  Do you wish to ignore the warning (No = "
                           "Return to Data Entry Grid)?"),
            MsgBoxStyle::YesNo + MsgBoxStyle::Critical, QStringLiteral("Warning!!!"));
        if (answer == MsgBoxAnswer::Yes)
            return 1.0;
        // Nothing here clears `aborted`, so it must come in false for the caller to tell this 0
        // from a real probability.
        aborted = true;
        return 0.0;
    }
    return stats::FUpperTail(df1, df2, f);
}

}  // namespace quendle
