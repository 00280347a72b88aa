/*
 * Lets the user decide what happens when an F ratio is exactly 0, and otherwise takes the p value
 * from the upper tail of F. A separate message reports a ratio that cannot be formed at all.
 */
#include "common/problem/zerofquestion.h"

#include "common/stats/fprobability.h"
#include "platform/busypointer.h"
#include "platform/prompter.h"

int AskZeroFQuestion(const QString& returnsTo)
{
    busyPointer().showDefault();
    return prompter().MsgBox(
        QStringLiteral("The F-ratio is 0, causing the P-value to be one.  Although this result can occur by "
                       "chance, the program issues a warning because the condition usually results from a "
                       "specification or input error.  Do you wish to ignore the warning (No = Return to ")
            + returnsTo + QStringLiteral(")?"),
        MsgBoxStyle::YesNo + MsgBoxStyle::Critical, QStringLiteral("Warning!!!"));
}

void ReportUndefinedFRatio()
{
    busyPointer().showDefault();
    prompter().MsgBox(QStringLiteral("The Mean Square for the denominator of the F-ratio is zero.  This "
                                     "condition prohibits evaluation of the F-ratio, and is usually the "
                                     "result of faulty input values.  Exit now and check the data."),
                      MsgBoxStyle::OKOnly + MsgBoxStyle::Critical, QStringLiteral("Undefined F-ratio!"));
}

double FProbabilityAskingAtZero(int df1, int df2, double f, bool& abandoned)
{
    // The comparison is exact, so a tiny positive F goes straight to FUpperTail without a
    // question.
    if (f == 0.0) {
        if (AskZeroFQuestion() == MsgBoxAnswer::Yes)
            return 1.0;
        // The flag is set here and not cleared on the other paths, so the caller starts it at
        // false and tests it before using the 0 as a probability.
        abandoned = true;
        return 0.0;
    }
    return stats::FUpperTail(df1, df2, f);
}
