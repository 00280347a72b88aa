#include "programs/brimmeck/engine/brimmeckfprobability.h"

#include "common/stats/fprobability.h"

#include "platform/busypointer.h"
#include "platform/prompter.h"

#include <cmath>

namespace brimmeck {

namespace {

const char kZeroFPrompt[] =
    "The F-ratio is 0, causing the P-value to be one.  Although this result can occur by "
    "chance, the program issues a warning because the condition usually results from a "
    "specification or input error.  Do you wish to ignore the warning ";
const char kBackToGrid[] = "(No = Return to Data Entry Grid)?";
const char kBackToUnequal[] = "(No = Return to the Unequal Cell Size Window)?";

}  // namespace

double FProbability(double df1, double df2, double& f, const FProbabilityContext& context)
{
    const int d1 = int(std::nearbyint(df1));
    const int d2 = int(std::nearbyint(df2));
    if (df1 * df2 * f == 0.0 && !context.AttritionTestMode) {
        busyPointer().showDefault();
        const QString prompt = QString::fromLatin1(kZeroFPrompt)
            + QString::fromLatin1(context.UnequalCellSizeMode ? kBackToUnequal : kBackToGrid);
        const int answer = prompter().MsgBox(prompt, MsgBoxStyle::YesNo + MsgBoxStyle::Critical,
                                             QStringLiteral("Warning!!!"));
        if (context.LastAnswer)
            *context.LastAnswer = answer;
        if (answer == MsgBoxAnswer::Yes)
            return 1.0;
        if (context.ReturnToEntryRequested)
            *context.ReturnToEntryRequested = true;
        return 0.0;
    }
    if (d1 <= 0 || d2 <= 0)
        return 1.0;
    return stats::FUpperTail(d1, d2, f);
}

}  // namespace brimmeck
